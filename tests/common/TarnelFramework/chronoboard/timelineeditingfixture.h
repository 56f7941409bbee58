#ifndef TIMELINEEDITINGFIXTURE_H
#define TIMELINEEDITINGFIXTURE_H

// What the tests of the timeline editing share: an open document with a current view,
// the timeline data emptied, the undo stack cleared, and a tool plug-in of the event
// family whose instances name an event by order id under "event" in their data.
//
// A test executable imports the plug-in once with Q_IMPORT_PLUGIN(TimelineEventToolPlugin)
// and loads the plug-ins (PluginManager::initPlugins() and loadPlugins()) in initTestCase.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QtPlugin>

#include <algorithm>

#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/undoredo/undoredo.h>

class TimelineEventToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;
};

/// The event tool as far as the timeline needs it: its family and instances with data.
class TimelineEventToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    TimelineEventToolPlugin() { setname(QStringLiteral("Event")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::EVENT; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new TimelineEventToolController(instance);
    }
};

struct TimelineEditingFixture
{
    TimelineEditingFixture()
    {
        stack().clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(handler.createEmptySystemDocument());
        view = handler.document()->currentSystemView();
        board().clear();
    }
    ~TimelineEditingFixture()
    {
        stack().clear();
        board().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }
    TimelineEditingFixture(const TimelineEditingFixture&) = delete;
    TimelineEditingFixture& operator=(const TimelineEditingFixture&) = delete;

    static Chronoboard& board() { return Chronoboard::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    /// Replaces the timeline data by @p json (the system file's form) and ties the
    /// patterns to their events, as the document does after a load; false on a read error.
    static bool load(const char* json)
    {
        QList<JsonDocumentError> errors;
        board().loadFrom(QJsonDocument::fromJson(json).object(), errors);
        for (Pattern* pattern : board().patternsAsReference())
            board().updatePatternReferences(pattern);
        return errors.isEmpty();
    }

    /// An instance of the event tool in the current view whose data is @p data.
    SystemViewToolInstance* addEventTool(const QJsonObject& data)
    {
        SystemViewBaseInstance* made = view->createInstanceForTool(ReservedAgentAndToolFamilies::EVENT, QString(),
                                                                   false, data);
        auto* tool = qobject_cast<SystemViewToolInstance*>(made);
        if (tool != nullptr)
            view->addInstance(tool);
        return tool;
    }

    static Event* eventNamed(const QString& name)
    {
        for (Event* event : board().eventsAsReference())
            if (event->name() == name)
                return event;
        return nullptr;
    }

    /// The start times of the instances on @p eventId's line of @p timeline, sorted; {-1} without a line.
    static QList<qint64> startTimes(Timeline* timeline, qint64 eventId)
    {
        EventLine* line = board().getEventLine(timeline, eventId);
        if (line == nullptr)
            return {-1};
        QList<qint64> times;
        for (EventInstance* instance : line->instancesAsReference())
            times.append(instance->startTime());
        std::sort(times.begin(), times.end());
        return times;
    }

    /// Every event, pattern and reference event by order id: "name" for an event,
    /// "=name" for a pattern, "name>event" for a reference event of a pattern.
    static QStringList itemsInOrder()
    {
        QList<std::pair<qint64, QString>> items;
        for (Event* event : board().eventsAsReference())
            items.append({event->orderId(), event->name()});
        for (Pattern* pattern : board().patternsAsReference()) {
            items.append({pattern->orderId(), QLatin1Char('=') + pattern->name()});
            for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
                items.append({referenceEvent->orderId(),
                              pattern->name() + QLatin1Char('>')
                                  + (referenceEvent->baseEvent() ? referenceEvent->baseEvent()->name() : QString())});
        }
        std::sort(items.begin(), items.end());
        QStringList names;
        for (const auto& item : std::as_const(items))
            names.append(QString::number(item.first) + QLatin1Char(':') + item.second);
        return names;
    }

    /// Whether every timeline has exactly one line per event, pattern and reference event,
    /// each reference-event line also under its pattern's line.
    static bool linesMatchItems()
    {
        for (Timeline* timeline : board().timelinesAsReference()) {
            qsizetype expected = board().eventsAsReference().count();
            for (Event* event : board().eventsAsReference())
                if (timeline->getEventLine(event) == nullptr)
                    return false;
            for (Pattern* pattern : board().patternsAsReference()) {
                PatternLine* patternLine = timeline->getPatternLine(pattern);
                if (patternLine == nullptr)
                    return false;
                expected += 1 + pattern->referenceEventsAsReference().count();
                for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference()) {
                    ReferenceEventLine* line = timeline->getReferenceEventLine(referenceEvent);
                    if ((line == nullptr) || !patternLine->referenceEventLinesAsReference().contains(line))
                        return false;
                }
            }
            if (timeline->linesAsReference().count() != expected)
                return false;
        }
        return true;
    }

    SystemView* view = nullptr;
};

#endif // TIMELINEEDITINGFIXTURE_H
