#ifndef TRACKEDPOINTER_P_H
#define TRACKEDPOINTER_P_H

#include <QObject>

namespace TarnelInternal {

/**
 * @brief Points @p member of @p owner to @p value, moving the connection of the
 * pointed object's `destroyed` signal to @p onDestroyed (which clears the
 * pointer) from the old object to the new one.
 * @return whether the pointer changed, so that the caller emits its signal.
 */
template <typename Owner, typename Target>
bool setTrackedPointer(Owner* owner, Target*& member, Target* value, void (Owner::*onDestroyed)(QObject*))
{
    if (member == value)
        return false;
    if (member != nullptr)
        QObject::disconnect(member, &QObject::destroyed, owner, onDestroyed);
    member = value;
    if (member != nullptr)
        QObject::connect(member, &QObject::destroyed, owner, onDestroyed);
    return true;
}

} // namespace TarnelInternal

#endif // TRACKEDPOINTER_P_H
