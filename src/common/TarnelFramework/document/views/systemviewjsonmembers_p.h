#ifndef SYSTEMVIEWJSONMEMBERS_P_H
#define SYSTEMVIEWJSONMEMBERS_P_H

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVarLengthArray>

#include <utility>

/**
 * @brief The members of an instance's JSON object, taken in one pass while the instance is read.
 *
 * The readers of one instance (the view's factory, the instance, its class part, its geometry) ask its
 * object for some twenty keys, most of them absent from a file, and each look-up in a QJsonObject is a
 * search of its sorted keys comparing strings. While a scope is open for an object, value() looks the keys
 * of that very object (the same QJsonObject, by address) up among its members taken once; any other object,
 * and an object with many members, is searched as usual. Scopes nest: children are read inside their
 * parent's. Per thread.
 */
class SystemViewJsonMembersScope
{
public:
    explicit SystemViewJsonMembersScope(const QJsonObject& object)
        : _object(object)
        , _outer(s_innermost)
        , _taken(object.size() <= s_maxMembers)
    {
        if (_taken) {
            for (auto member = object.constBegin(); member != object.constEnd(); ++member)
                _members.append({member.key(), member.value()});
        }
        s_innermost = this;
    }
    ~SystemViewJsonMembersScope() { s_innermost = _outer; }
    SystemViewJsonMembersScope(const SystemViewJsonMembersScope&) = delete;
    SystemViewJsonMembersScope& operator=(const SystemViewJsonMembersScope&) = delete;

    /// The member @p key of @p object, as QJsonObject::value() gives it (undefined when absent).
    static QJsonValue value(const QJsonObject& object, const QString& key)
    {
        for (const SystemViewJsonMembersScope* scope = s_innermost; scope != nullptr; scope = scope->_outer) {
            if ((&scope->_object == &object) && scope->_taken)
                return scope->_find(key);
        }
        return object.value(key);
    }

private:
    static constexpr qsizetype s_maxMembers = 16;

    QJsonValue _find(const QString& key) const
    {
        // The object's keys are unique: the first match is the member. Keys of the same length are told apart
        // by their last character before the whole comparison ("uuid" and "name", "x" and "y").
        const qsizetype size = key.size();
        const QChar last = (size > 0) ? key.constData()[size - 1] : QChar();
        for (const auto& [memberKey, memberValue] : _members) {
            if ((memberKey.size() == size) && ((size == 0) || (memberKey.constData()[size - 1] == last))
                && (memberKey == key))
                return memberValue;
        }
        return QJsonValue(QJsonValue::Undefined);
    }

    const QJsonObject& _object;
    const SystemViewJsonMembersScope* _outer;
    const bool _taken;
    QVarLengthArray<std::pair<QString, QJsonValue>, s_maxMembers> _members;

    static inline thread_local const SystemViewJsonMembersScope* s_innermost = nullptr;
};

#endif // SYSTEMVIEWJSONMEMBERS_P_H
