/*
 * Implements a trigger whose name and sub type follow from one input/output flag, and which
 * reports its events to an optional owner. Changes in the descendant link count are reported by
 * the counting methods themselves, the other events through the base class's notification hook.
 * The owner may be null, so each call to it is guarded.
 */
#include "systemviewtriggerio.h"

#include <QDebug>
#include <QThread>

#include <cassert>


SystemViewTriggerIO::SystemViewTriggerIO(bool isInput, QObject* parent)
    : SystemViewBaseIO(parent)
    , _isInput(isInput)
{
}


SystemViewTriggerIO::~SystemViewTriggerIO()
{
    // Here the object is still a complete SystemViewTriggerIO; once the base destructor starts,
    // the owner could no longer use it as one.
    if (_owner != nullptr)
        _owner->triggerDestroyed(this);
}


QString SystemViewTriggerIO::name() const
{
    return _isInput ? QStringLiteral("TRIGGER_IN") : QStringLiteral("TRIGGER_OUT");
}


void SystemViewTriggerIO::setname(const QString& name)
{
    qWarning().nospace() << "Can not set the name of a SystemViewTriggerIO (value=" << name << ")";
}


void SystemViewTriggerIO::setvalueType(IOValueType::Value valueType)
{
    qWarning() << "Can not set value type of a SystemViewTriggerIO - value="
               << IOValueType::instance().enumToKey(valueType);
}


SystemViewIOSubType::Value SystemViewTriggerIO::subType() const
{
    return _isInput ? SystemViewIOSubType::TRIGGER_IN : SystemViewIOSubType::TRIGGER_OUT;
}


void SystemViewTriggerIO::incrementLinksToDescendantCount()
{
    ++_linksToDescendantCount;
    // Only the step from 0 to 1 is reported: three increments in a row give one notification.
    if (_linksToDescendantCount == 1) {
        if (_owner != nullptr)
            _owner->triggerIsLinkedToDescendantChanged(this);
        Q_EMIT isLinkedToDescendantChanged();
    }
}


void SystemViewTriggerIO::decrementLinksToDescendantCount()
{
    assert(_linksToDescendantCount > 0 && "_linksToDescendantCount > 0");
    --_linksToDescendantCount;
    // Calls pair with increments: from 2, the first decrement leaves 1 silently and the second
    // reaches 0 and notifies.
    if (_linksToDescendantCount == 0) {
        if (_owner != nullptr)
            _owner->triggerIsLinkedToDescendantChanged(this);
        Q_EMIT isLinkedToDescendantChanged();
    }
}


void SystemViewTriggerIO::_aboutToNotify(Notice notice)
{
    if (_owner == nullptr)
        return;
    if (notice == Notice::HasLinksChanged) {
        // Called directly, without the thread check that a write gets below.
        _owner->triggerHasLinksChanged(this);
    } else if (thread() == QThread::currentThread()) {
        _owner->triggerWritten(this);
    } else {
        // The owner is asked again when the call arrives: it may have left in the meantime.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                // The trigger is the context object of this queued call, so Qt drops the call if
                // the trigger is destroyed first.
                if (_owner != nullptr)
                    _owner->triggerWritten(this);
            },
            Qt::QueuedConnection);
    }
}
