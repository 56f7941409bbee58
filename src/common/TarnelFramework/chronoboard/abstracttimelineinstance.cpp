/*
 * Keeps the type, selection and start time of a placement, with signals sent after the new value
 * is stored, so a slot that reads the property back gets the new value.
 */
#include "abstracttimelineinstance.h"

#include <QJSEngine>

const QString AbstractTimelineInstance::JSON_KEY_START_TIME = QStringLiteral("startTime");
const QString AbstractTimelineInstance::JSON_KEY_REF_ID = QStringLiteral("refId");

AbstractTimelineInstance::AbstractTimelineInstance(TimelineItemType::Value type, qint64 startTime, QObject* parent)
    : QObject(parent)
    , _type(type)
    , _startTime(startTime)
{
    // Keeps a QML engine from deleting the instance, which its C++ holder still points to.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AbstractTimelineInstance::~AbstractTimelineInstance() = default;

void AbstractTimelineInstance::settype(TimelineItemType::Value value)
{
    if (_type == value)
        return;
    _type = value;
    Q_EMIT typeChanged();
}

void AbstractTimelineInstance::setselected(bool value)
{
    if (_selected == value)
        return;
    _selected = value;
    Q_EMIT selectedChanged();
}

// The value is stored as given, negative times included: limits are up to the caller.
void AbstractTimelineInstance::setstartTime(qint64 value)
{
    if (_startTime == value)
        return;
    _startTime = value;
    Q_EMIT startTimeChanged();
}
