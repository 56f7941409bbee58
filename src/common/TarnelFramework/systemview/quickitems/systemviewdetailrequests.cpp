/*
 * Keeps a bit mask of reasons per instance and, for the groups above it, a count of descendants
 * holding one, so isRequested() needs two hash lookups and no walk of the tree. Setting a first
 * reason or clearing the last one updates the counts and then emits requestsChanged();
 * releaseAll() takes the same path for each holder.
 */
#include "systemviewdetailrequests.h"

#include <QQmlEngine>

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>

SystemViewDetailRequests::SystemViewDetailRequests(QObject* parent)
    : QObject(parent)
{
}


SystemViewDetailRequests& SystemViewDetailRequests::instance()
{
    static SystemViewDetailRequests requests;
    return requests;
}


QObject* SystemViewDetailRequests::qmlSingleton(QQmlEngine* engine, QJSEngine* /*scriptEngine*/)
{
    SystemViewDetailRequests* requests = &instance();
    // The object is a function-local static, so the engine must not delete it.
    if (engine != nullptr)
        QQmlEngine::setObjectOwnership(requests, QQmlEngine::CppOwnership);
    return requests;
}


void SystemViewDetailRequests::setRequested(SystemViewBaseInstance* instance, int reason, bool requested)
{
    if ((instance == nullptr) || (reason == 0))
        return;
    const auto found = _reasons.find(instance);
    const int before = (found == _reasons.end()) ? 0 : found.value();
    const int after = requested ? (before | reason) : (before & ~reason);
    if (before == after)
        return;
    // Zero here means the last reason went: before was not zero, so found is valid to erase. With
    // 0x1 and 0x4 held, taking 0x1 leaves 0x4 and reaches the last branch, which emits nothing
    // because isRequested() stays true.
    if (after == 0) {
        _reasons.erase(found);
        disconnect(instance, &QObject::destroyed, this, &SystemViewDetailRequests::_onInstanceDestroyed);
        _countInAncestors(instance, -1);
    } else if (before == 0) {
        _reasons.insert(instance, after);
        connect(instance, &QObject::destroyed, this, &SystemViewDetailRequests::_onInstanceDestroyed,
                Qt::UniqueConnection);
        _countInAncestors(instance, 1);
    } else {
        found.value() = after;
        return;
    }
    Q_EMIT requestsChanged(instance);
}


void SystemViewDetailRequests::releaseAll(int reason)
{
    // Collected first because setRequested() erases from _reasons, which would break the
    // iteration.
    QList<SystemViewBaseInstance*> holders;
    for (auto it = _reasons.cbegin(); it != _reasons.cend(); ++it) {
        if ((it.value() & reason) != 0)
            holders.append(const_cast<SystemViewBaseInstance*>(it.key()));
    }
    for (SystemViewBaseInstance* holder : std::as_const(holders))
        setRequested(holder, reason, false);
}


bool SystemViewDetailRequests::isRequested(const SystemViewBaseInstance* instance) const
{
    return (instance != nullptr) && (_reasons.contains(instance) || _requestedDescendants.contains(instance));
}


void SystemViewDetailRequests::_countInAncestors(const SystemViewBaseInstance* instance, int delta)
{
    // An instance in group A inside group B adds one to both. If it is moved elsewhere before its
    // release, the saved list still takes one from A and B.
    if (delta > 0) {
        QList<const SystemViewBaseInstance*> ancestors;
        for (const SystemViewBaseGroupInstance* group = instance->parentGroup(); group != nullptr;
             group = group->parentGroup())
            ancestors.append(group);
        for (const SystemViewBaseInstance* ancestor : std::as_const(ancestors))
            ++_requestedDescendants[ancestor];
        _countedAncestors.insert(instance, ancestors);
        return;
    }
    const QList<const SystemViewBaseInstance*> ancestors = _countedAncestors.take(instance);
    for (const SystemViewBaseInstance* ancestor : ancestors) {
        const auto count = _requestedDescendants.find(ancestor);
        if (count == _requestedDescendants.end())
            continue;
        // A zero count must go, since isRequested() only checks that the key exists.
        if (--count.value() <= 0)
            _requestedDescendants.erase(count);
    }
}


void SystemViewDetailRequests::_onInstanceDestroyed(QObject* object)
{
    // Only the address is left: the instance is not looked into.
    const auto* instance = static_cast<const SystemViewBaseInstance*>(object);
    _requestedDescendants.remove(instance);
    if (_reasons.remove(instance) == 0)
        return;
    _countInAncestors(instance, -1);
    // Null because a receiver can no longer use the instance.
    Q_EMIT requestsChanged(nullptr);
}
