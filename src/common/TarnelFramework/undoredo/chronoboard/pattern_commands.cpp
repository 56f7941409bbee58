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
    _unresolvedRows.clear();
    _unresolvedReferences.clear();
    if (pattern == nullptr)
        return;
    _pattern = pattern->exportToJson();
    const QList<EventInstance*> rows = pattern->masterPatternAsReference().toList();
    for (qsizetype row = 0; row < rows.size(); ++row)
        if (rows.at(row)->baseEvent() == nullptr)
            _unresolvedRows.append(row);
    for (const ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
        if (referenceEvent->baseEvent() == nullptr)
            _unresolvedReferences.append(referenceEvent->orderId());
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
    // An id that named nothing may name an item made since: it is not taken for it.
    const QList<EventInstance*> rows = pattern->masterPatternAsReference().toList();
    for (qsizetype row : std::as_const(_unresolvedRows))
        if (row < rows.size())
            rows.at(row)->setbaseEvent(nullptr);
    for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
        if (_unresolvedReferences.contains(referenceEvent->orderId()))
            referenceEvent->setbaseEvent(nullptr);
    for (Timeline* timeline : board.timelinesAsReference())
        for (const QJsonObject& json : _instances.value(timeline->orderId()))
            board.doRestorePatternInstance(timeline->orderId(), pattern->orderId(), json, -1);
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
    _masterRows.clear();
    _instances.clear();
    // What is put back must be found again by identity: its pattern and its event.
    Pattern* pattern = (referenceEvent != nullptr) ? referenceEvent->pattern() : nullptr;
    Event* event = (referenceEvent != nullptr) ? referenceEvent->baseEvent() : nullptr;
    if ((pattern == nullptr) || (event == nullptr)) {
        _patternOrderId = 0;
        return;
    }
    _patternOrderId = pattern->orderId();
    _baseEventOrderId = event->orderId();
    const QList<EventInstance*> rows = pattern->masterPatternAsReference().toList();
    for (qsizetype row = 0; row < rows.size(); ++row)
        if (rows.at(row)->baseEventId() == referenceEvent->baseEventOrderId())
            _masterRows.append({row, rows.at(row)->startTime()});
    for (Timeline* timeline : board.timelinesAsReference()) {
        PatternLine* line = timeline->getPatternLine(pattern);
        if (line == nullptr)
            continue;
        QMap<qsizetype, QList<std::pair<qsizetype, qint64>>> byPatternInstance;
        const QList<PatternInstance*> patternInstances = line->instancesAsReference().toList();
        for (qsizetype row = 0; row < patternInstances.size(); ++row) {
            QList<std::pair<qsizetype, qint64>> held;
            const QList<ReferenceEventInstance*> instances =
                patternInstances.at(row)->eventInstancesAsReference().toList();
            for (qsizetype place = 0; place < instances.size(); ++place)
                if (instances.at(place)->referenceEvent() == referenceEvent)
                    held.append({place, instances.at(place)->startTime()});
            if (!held.isEmpty())
                byPatternInstance.insert(row, held);
        }
        _instances.insert(timeline->orderId(), byPatternInstance);
    }
    board.doDeleteReferenceEvent(_referenceEventOrderId);
}

void DeleteReferenceEventFromPattern::_undo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    if (_patternOrderId == 0)
        return;
    ReferenceEvent* referenceEvent =
        board.doRestoreReferenceEvent(_referenceEventOrderId, _patternOrderId, _baseEventOrderId);
    Pattern* pattern = board.getPattern(_patternOrderId);
    if ((pattern == nullptr) || (referenceEvent == nullptr))
        return;
    Event* event = referenceEvent->baseEvent();
    // Rows and instances go back in ascending places: each one where it was.
    for (const auto& [row, startTime] : std::as_const(_masterRows)) {
        auto* instance = new EventInstance(event, startTime);
        instance->setbaseEventId(_baseEventOrderId);
        if (row < pattern->masterPatternAsReference().count())
            pattern->masterPatternAsReference().insert(row, instance);
        else
            pattern->masterPatternAsReference().append(instance);
    }
    for (auto timelineIt = _instances.cbegin(); timelineIt != _instances.cend(); ++timelineIt) {
        Timeline* timeline = board.getTimeline(timelineIt.key());
        PatternLine* line = (timeline != nullptr) ? timeline->getPatternLine(pattern) : nullptr;
        ReferenceEventLine* referenceLine = (timeline != nullptr) ? timeline->getReferenceEventLine(referenceEvent) : nullptr;
        if ((line == nullptr) || (referenceLine == nullptr))
            continue;
        const QList<PatternInstance*> patternInstances = line->instancesAsReference().toList();
        for (auto it = timelineIt->cbegin(); it != timelineIt->cend(); ++it) {
            if (it.key() >= patternInstances.size())
                continue;
            PatternInstance* patternInstance = patternInstances.at(it.key());
            for (const auto& [place, startTime] : it.value()) {
                auto* instance = new ReferenceEventInstance(referenceEvent, startTime, patternInstance);
                patternInstance->insertReferenceEventInstance(place, instance);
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
