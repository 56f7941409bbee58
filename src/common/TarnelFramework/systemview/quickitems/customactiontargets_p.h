#ifndef CUSTOMACTIONTARGETS_P_H
#define CUSTOMACTIONTARGETS_P_H

#include <QMetaObject>
#include <QObject>

#include <functional>

#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/model/systemviewinteractioncontext.h>

/**
 * @brief The action and the interaction context a custom action item works
 * with, for its two properties: neither is owned, and each becomes null when
 * it is destroyed. @p changed runs after every change of either, with true
 * for the action and false for the context.
 */
class CustomActionTargets
{
public:
    CustomActionTargets(QObject* owner, std::function<void(bool)> changed)
        : _owner(owner)
        , _changed(std::move(changed))
    {
    }

    ~CustomActionTargets()
    {
        QObject::disconnect(_actionDestroyed);
        QObject::disconnect(_contextDestroyed);
    }

    Q_DISABLE_COPY_MOVE(CustomActionTargets)

    SystemViewAction* action() const { return _action; }
    SystemViewInteractionContext* context() const { return _context; }

    void setAction(SystemViewAction* value) { _set(_action, value, _actionDestroyed, true); }
    void setContext(SystemViewInteractionContext* value) { _set(_context, value, _contextDestroyed, false); }

private:
    template <typename T>
    void _set(T*& member, T* value, QMetaObject::Connection& destroyed, bool isAction)
    {
        if (member == value)
            return;
        QObject::disconnect(destroyed);
        member = value;
        if (value != nullptr)
            destroyed = QObject::connect(value, &QObject::destroyed, _owner, [this, &member, isAction] {
                member = nullptr;
                _changed(isAction);
            });
        _changed(isAction);
    }

    QObject* const _owner;
    const std::function<void(bool)> _changed;
    SystemViewAction* _action = nullptr;
    SystemViewInteractionContext* _context = nullptr;
    QMetaObject::Connection _actionDestroyed;
    QMetaObject::Connection _contextDestroyed;
};

#endif // CUSTOMACTIONTARGETS_P_H
