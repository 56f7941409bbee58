#ifndef CONFLICT_P_H
#define CONFLICT_P_H

#include <QDebug>
#include <QObject>

namespace ConflictInternal {

/**
 * @brief Points @p member at @p value, following its destruction through
 * @p onDestroyed (which clears the member), and emits @p notify on a real change.
 *
 * The conflicts keep raw pointers to library objects and to their own copies:
 * whoever deletes one of those first, the pointer never dangles.
 */
template<typename Owner, typename Target>
void trackPointer(Owner* owner, Target*& member, Target* value, void (Owner::*onDestroyed)(QObject*),
                  void (Owner::*notify)())
{
    if (member == value)
        return;
    if (member != nullptr)
        QObject::disconnect(member, &QObject::destroyed, owner, onDestroyed);
    member = value;
    if (member != nullptr)
        QObject::connect(member, &QObject::destroyed, owner, onDestroyed);
    Q_EMIT (owner->*notify)();
}

/// Clears @p member, whose object is being destroyed (each member has its own
/// slot, so the object is not looked at: it is no longer a Target by now).
template<typename Owner, typename Target>
void forgetPointer(Owner* owner, Target*& member, void (Owner::*notify)())
{
    if (member == nullptr)
        return;
    member = nullptr;
    Q_EMIT (owner->*notify)();
}

/// Applying a conflict whose library object was deleted meanwhile (by another
/// conflict or an edit of the library) changes nothing: says so.
inline void warnNothingApplied(const char* function, const char* what)
{
    qWarning().noquote() << function << "warning:" << what << "of the class is gone, nothing is applied";
}

} // namespace ConflictInternal

#endif // CONFLICT_P_H
