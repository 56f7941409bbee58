#include "timeline.h"

#include <QJSEngine>

#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>

Timeline::Timeline(const QString& name, qint64 orderId, QObject* parent)
    : QObject(parent)
    , _orderId(orderId)
    , _name(name)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

Timeline::~Timeline()
{
    _lines.deleteAllItems();
}

void Timeline::setorderId(qint64 value)
{
    if (_orderId == value)
        return;
    _orderId = value;
    Q_EMIT orderIdChanged();
}

void Timeline::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged();
}

void Timeline::setduration(quint64 value)
{
    if (_duration == value)
        return;
    _duration = value;
    Q_EMIT durationChanged();
}

EventLine* Timeline::getEventLine(Event* event) const
{
    for (AbstractLine* line : _lines)
        if (auto* eventLine = qobject_cast<EventLine*>(line); (eventLine != nullptr) && (eventLine->baseEvent() == event))
            return eventLine;
    return nullptr;
}

PatternLine* Timeline::getPatternLine(Pattern* pattern) const
{
    for (AbstractLine* line : _lines)
        if (auto* patternLine = qobject_cast<PatternLine*>(line);
            (patternLine != nullptr) && (patternLine->pattern() == pattern))
            return patternLine;
    return nullptr;
}

ReferenceEventLine* Timeline::getReferenceEventLine(ReferenceEvent* referenceEvent) const
{
    for (AbstractLine* line : _lines)
        if (auto* referenceLine = qobject_cast<ReferenceEventLine*>(line);
            (referenceLine != nullptr) && (referenceLine->referenceEvent() == referenceEvent))
            return referenceLine;
    return nullptr;
}
