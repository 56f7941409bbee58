#include "pattern_commands.h"

#include <algorithm>

#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

// CreatePatternCommand -------------------------------------------------------------------

CreatePatternCommand::CreatePatternCommand(qint64 timelineOrderId,
                                           const QList<std::pair<qint64, qint64>>& eventInstances,
                                           QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _timelineOrderId(timelineOrderId)
    , _eventInstances(eventInstances)
{
}

CreatePatternCommand::~CreatePatternCommand() = default;

void CreatePatternCommand::_redo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    Timeline* timeline = board.getTimeline(_timelineOrderId);
    if ((timeline == nullptr) || _eventInstances.isEmpty())
        return;
    QList<EventInstance*> instances;
    qint64 maximumOrderId = -1;
    qint64 earliestStart = -1;
    bool hasEarliest = false;
    for (const auto& [eventOrderId, startTime] : std::as_const(_eventInstances)) {
        Event* event = board.getEvent(eventOrderId);
        EventLine* line = (event != nullptr) ? timeline->getEventLine(event) : nullptr;
        EventInstance* instance = (line != nullptr) ? line->getEventInstanceAtTime(startTime) : nullptr;
        if (instance == nullptr)
            continue;
        instances.append(instance);
        maximumOrderId = std::max(maximumOrderId, event->orderId());
        earliestStart = hasEarliest ? std::min(earliestStart, instance->startTime()) : instance->startTime();
        hasEarliest = true;
    }
    if (!instances.isEmpty())
        _patternOrderId =
            board.doCreatePatternFromEventInstanceList(_timelineOrderId, instances, maximumOrderId, earliestStart);
}

void CreatePatternCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doDeletePattern(_patternOrderId);
}

// DeletePatternCommand -------------------------------------------------------------------

DeletePatternCommand::DeletePatternCommand(qint64 patternOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _orderId(patternOrderId)
{
}

DeletePatternCommand::~DeletePatternCommand() = default;

void DeletePatternCommand::_redo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    Pattern* pattern = board.getPattern(_orderId);
    _pattern = QJsonObject();
    _instances.clear();
    if (pattern == nullptr)
        return;
    _pattern = pattern->exportToJson();
    for (Timeline* timeline : board.timelinesAsReference()) {
        PatternLine* line = timeline->getPatternLine(pattern);
        if (line == nullptr)
            continue;
        QList<QJsonObject> instances;
        for (PatternInstance* instance : line->instancesAsReference())
            instances.append(instance->exportToJson());
        _instances.insert(timeline->orderId(), instances);
    }
    board.doDeletePattern(_orderId);
}

void DeletePatternCommand::_undo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    if (_pattern.isEmpty())
        return;
    Pattern* pattern = board.doAddPattern(_pattern);
    if (pattern == nullptr)
        return;
    for (Timeline* timeline : board.timelinesAsReference()) {
        PatternLine* line = timeline->getPatternLine(pattern);
        if (line == nullptr)
            continue;
        for (const QJsonObject& json : _instances.value(timeline->orderId())) {
            PatternInstance* instance = line->addPatternInstance(json);
            if (instance == nullptr)
                continue;
            for (ReferenceEventLine* referenceLine : line->referenceEventLinesAsReference()) {
                const ReferenceEvent* referenceEvent = referenceLine->referenceEvent();
                const qint64 baseEventId =
                    (referenceEvent != nullptr) ? referenceEvent->baseEventOrderId() : referenceLine->baseEventId();
                for (ReferenceEventInstance* referenceInstance : instance->eventInstancesAsReference())
                    if (referenceInstance->baseEventId() == baseEventId)
                        referenceLine->addInstance(referenceInstance);
            }
        }
        board.updateEventInstancesReferences(timeline);
    }
}

// DeleteReferenceEventFromPattern --------------------------------------------------------

DeleteReferenceEventFromPattern::DeleteReferenceEventFromPattern(qint64 referenceEventOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _referenceEventOrderId(referenceEventOrderId)
{
}

DeleteReferenceEventFromPattern::~DeleteReferenceEventFromPattern() = default;

void DeleteReferenceEventFromPattern::_redo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    ReferenceEvent* referenceEvent = board.getReferenceEvent(_referenceEventOrderId);
    if (referenceEvent == nullptr)
        return;
    Pattern* pattern = referenceEvent->pattern();
    _patternOrderId = (pattern != nullptr) ? pattern->orderId() : referenceEvent->patternOrderId();
    _baseEventOrderId = referenceEvent->baseEventOrderId();
    _instances.clear();
    for (Timeline* timeline : board.timelinesAsReference()) {
        PatternLine* line = timeline->getPatternLine(pattern);
        if ((pattern == nullptr) || (line == nullptr))
            continue;
        QMap<qint64, QList<qint64>> byPatternInstance;
        for (PatternInstance* patternInstance : line->instancesAsReference()) {
            QList<qint64> starts;
            for (ReferenceEventInstance* instance : patternInstance->eventInstancesAsReference())
                if (instance->referenceEvent() == referenceEvent)
                    starts.append(instance->startTime());
            std::sort(starts.begin(), starts.end());
            byPatternInstance.insert(patternInstance->startTime(), starts);
        }
        _instances.insert(timeline->orderId(), byPatternInstance);
    }
    board.doDeleteReferenceEvent(_referenceEventOrderId);
}

void DeleteReferenceEventFromPattern::_undo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    board.doRestoreReferenceEvent(_referenceEventOrderId, _patternOrderId, _baseEventOrderId);
    Pattern* pattern = board.getPattern(_patternOrderId);
    ReferenceEvent* referenceEvent = board.getReferenceEvent(_referenceEventOrderId);
    if ((pattern == nullptr) || (referenceEvent == nullptr))
        return;
    for (auto timelineIt = _instances.cbegin(); timelineIt != _instances.cend(); ++timelineIt) {
        Timeline* timeline = board.getTimeline(timelineIt.key());
        if (timeline == nullptr)
            continue;
        PatternLine* line = timeline->getPatternLine(pattern);
        ReferenceEventLine* referenceLine = timeline->getReferenceEventLine(referenceEvent);
        if ((line == nullptr) || (referenceLine == nullptr))
            continue;
        for (auto it = timelineIt->cbegin(); it != timelineIt->cend(); ++it) {
            PatternInstance* patternInstance = line->getPatternInstanceAtTime(it.key());
            if (patternInstance == nullptr)
                continue;
            for (qint64 startTime : it.value()) {
                auto* instance = new ReferenceEventInstance(referenceEvent, startTime, patternInstance);
                patternInstance->addReferenceEventInstance(instance);
                referenceLine->addInstance(instance);
            }
        }
    }
}

// RenamePatternCommand -------------------------------------------------------------------

RenamePatternCommand::RenamePatternCommand(qint64 patternOrderId, const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _orderId(patternOrderId)
    , _name(name)
{
}

RenamePatternCommand::~RenamePatternCommand() = default;

void RenamePatternCommand::_redo()
{
    Pattern* pattern = TarnelInternal::chronoboardForChange().getPattern(_orderId);
    if (pattern == nullptr)
        return;
    _previousName = pattern->name();
    pattern->setname(_name);
}

void RenamePatternCommand::_undo()
{
    if (Pattern* pattern = TarnelInternal::chronoboardForChange().getPattern(_orderId))
        pattern->setname(_previousName);
}
