// The "Events & Timeline" extension, loaded from the build's plug-in folder as the
// program loads it: its identity and QML module, the timeline of the handler's
// document (saved under "extensions"."chronoBoard", reloaded, imported from a
// previous-generation platform file, re-bound to each new document's agents), the
// player's part in the document's life cycle, and the module view of a timeline
// window with its selection, merge, current timeline, lists and drag payloads, all
// on real events, patterns and timelines of the framework's Chronoboard.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPluginLoader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <abstractlinesortfilter.h>
#include <chronoboardmoduleview.h>
#include <chronoboardplugin.h>
#include <eventorpatternmimedataitem.h>
#include <eventspatternssortfilter.h>

#include "oversizedtimeline.h"

namespace {

// Events 1 "Hold" (PERMANENT), 2 "Open" (IMMEDIATE), 3 "Fill" (DURATION), 4 "Late"
// (PERMANENT) and 5 "Spare" (IMMEDIATE); the pattern 6 "Start" of Open and Fill, whose
// reference events are 7 and 8. Timeline "Main" (0): Hold at 500, Open at 1000 and 3000,
// Fill at 2000, Late at 4000, Start at 10000; timeline "Night" (1): Open at 0. Open acts
// on the agent "pump" and on "ghost", which no document has.
const char* const s_chronoboardPluginModel = R"({
    "events": [
        {"name": "Hold", "orderId": 1, "effects": [], "conditions": [],
         "triggering": {"duration": 0, "random": false, "randomMax": 0, "randomMin": 0, "repeat": false,
                        "repeatInterval": 0, "temporality": "PERMANENT"}},
        {"name": "Open", "orderId": 2,
         "effects": [{"agent": "pump", "io": "in", "ioValueType": "INTEGER", "order": 1, "type": "IOP", "value": 3},
                     {"agent": "ghost", "io": "in", "ioValueType": "INTEGER", "order": 2, "type": "IOP", "value": 1}],
         "conditions": [{"agent": "pump", "order": 1, "shallBeStarted": true, "type": "AGENT"}],
         "triggering": {"duration": 0, "random": false, "randomMax": 0, "randomMin": 0, "repeat": false,
                        "repeatInterval": 0, "temporality": "IMMEDIATE"}},
        {"name": "Fill", "orderId": 3, "effects": [], "conditions": [],
         "triggering": {"duration": 800, "random": false, "randomMax": 0, "randomMin": 0, "repeat": false,
                        "repeatInterval": 0, "temporality": "DURATION"}},
        {"name": "Late", "orderId": 4, "effects": [], "conditions": [],
         "triggering": {"duration": 0, "random": false, "randomMax": 0, "randomMin": 0, "repeat": false,
                        "repeatInterval": 0, "temporality": "PERMANENT"}},
        {"name": "Spare", "orderId": 5, "effects": [], "conditions": [],
         "triggering": {"duration": 0, "random": false, "randomMax": 0, "randomMin": 0, "repeat": false,
                        "repeatInterval": 0, "temporality": "IMMEDIATE"}}
    ],
    "patterns": [
        {"masterPattern": [{"refId": 2, "startTime": 0}, {"refId": 3, "startTime": 1500}],
         "name": "Start", "orderId": 6}
    ],
    "timelines": [
        {"name": "Main", "order": 0,
         "eventInstances": [{"refId": 1, "startTime": 500}, {"refId": 2, "startTime": 1000},
                            {"refId": 2, "startTime": 3000}, {"refId": 3, "startTime": 2000},
                            {"refId": 4, "startTime": 4000}],
         "patternInstances": [{"eventInstances": [{"refId": 2, "startTime": 10000}, {"refId": 3, "startTime": 11500}],
                               "refId": 6, "startTime": 10000}]},
        {"name": "Night", "order": 1, "eventInstances": [{"refId": 2, "startTime": 0}], "patternInstances": []}
    ]
})";

// Parses a JSON literal of this test. A typing error ends the whole program through qFatal with
// the parser's message, so callers never go on with a half-read object. A text whose top level is
// not an object would come back as an empty one.
QJsonObject s_chronoboardPluginJson(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("Bad JSON in the test: %s", qPrintable(error.errorString()));
    return document.object();
}

// A previous-generation agent of the platform file: "in" and "out", both integers.
QJsonObject s_chronoboardPluginAgent(const QString& name, const QString& identity)
{
    // The input name "in" is the one that the model's effects give as their "io". Without it the
    // effect on "pump" could find its agent but not its input.
    const QJsonObject definition{
        {"name", name},
        {"inputs", QJsonArray{QJsonObject{{"name", "in"}, {"type", "INTEGER"}}}},
        {"outputs", QJsonArray{QJsonObject{{"name", "out"}, {"type", "INTEGER"}}}},
    };
    // The identity has to differ between the agents of one platform file. The caller derives it
    // from the name: "pump" gets "pumpId".
    return {{"definition", definition}, {"identity", identity}};
}

// A platform file with the agents @p agentNames and the timeline model.
QJsonDocument s_chronoboardPluginPlatformFile(const QStringList& agentNames)
{
    // Only the listed names become agents. An effect of the model that names another agent, as the
    // one on "ghost" does, stays without a target.
    QJsonArray agents;
    for (const QString& name : agentNames)
        agents.append(s_chronoboardPluginAgent(name, name + QStringLiteral("Id")));
    return QJsonDocument(QJsonObject{{"platform", QJsonObject{{"agents", agents}}},
                                     {"chronoBoard", s_chronoboardPluginJson(s_chronoboardPluginModel)}});
}

} // namespace

// The tests work on the program's real singletons (document handler, board, plug-in manager, undo
// stack), so state would leak from one test into the next. init() and cleanup() reset it around
// each test function, and around each data row of mergeAllowed(). A test that starts the player,
// connects to the board or selects instances has to count on that shared state.
class TstChronoboardPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the next four slots by name: the first and last run once for the whole class,
    // the middle two around each test. Renamed, they would run as ordinary tests.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void identity();
    void qmlModule();

    void savedTimelineOfAnEmptyDocument();
    void platformImportAndSystemReload();
    void documentWithoutTimeline();
    void loadingProblemsReachTheLoader();
    void oversizedTimelineIsRefusedAndTheRestOpens();
    void newDocumentStopsThePlayerFirst();
    void sleepStopsThePlayer();

    // Qt Test pairs a data function with its test through the suffix "_data"; the two names have
    // to change together.
    void mergeAllowed_data();
    void mergeAllowed();
    void wholeLineSelection();
    void singleInstanceClicks();
    void mergeSelection();
    void currentTimeline();
    void destroyingTheViewStopsAndDeselects();

    void sortedLists();
    void dragPayload();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static Chronoboard& board() { return Chronoboard::instance(); }
    // The cast gives null when no plug-in is registered under the identifier, or when it is of
    // another class. initTestCase() checks this once for the tests that follow.
    static ChronoboardPlugin* plugin()
    {
        return qobject_cast<ChronoboardPlugin*>(
            PluginManager::instance().getExtensionPlugin(ReservedExtensions::EVENTS_AND_TIMELINE));
    }
    /// Installs the platform file with @p agentNames and the timeline model; false on a read problem.
    static bool installModel(const QStringList& agentNames = {QStringLiteral("pump")});
    // Looked up afresh at each call, because installing a document destroys the old timelines. A
    // pointer kept across installModel() or setdocument() would dangle.
    static Timeline* mainTimeline() { return board().getTimeline(0); }
    /// The instance of @p eventId at @p startTime on the timeline "Main", or null.
    static EventInstance* eventInstance(qint64 eventId, qint64 startTime)
    {
        EventLine* line = board().getEventLine(mainTimeline(), eventId);
        return (line != nullptr) ? line->getEventInstanceAtTime(startTime) : nullptr;
    }
    /// "id@time" (an event instance), "P@time" (the pattern's instance) or "R" (the first
    /// instance of the first reference-event line of "Main").
    static AbstractTimelineInstance* instanceNamed(const QString& name);
    /// The selected instances of "Main" (pattern lines' nested lines left out), as instanceNamed names.
    static QStringList selectedNames();
};

// Reads first, installs afterwards: when the file yields no document, the current one stays in
// place. A document that was read with problems is still installed, but the result is then false
// and the problems are printed, so that the QVERIFY around the call fails with its cause in the
// log.
bool TstChronoboardPlugin::installModel(const QStringList& agentNames)
{
    QList<JsonDocumentError> errors;
    SystemDocument* document = handler().loadDocumentFromTarnelV3PlatformJson(
        s_chronoboardPluginPlatformFile(agentNames), errors);
    if (document == nullptr)
        return false;
    // The previous document goes only after the new one has been read. The timeline that was read
    // is not lost by this: it reaches the board with setdocument() below.
    handler().clearCurrentDocument();
    handler().setdocument(document);
    for (const JsonDocumentError& error : std::as_const(errors))
        qWarning().noquote() << "read problem:" << error.message;
    return errors.isEmpty();
}

// Turns the short names of the test data into instances of the current "Main". For example,
// "2@1000" splits into the event id 2 and the time 1000, and gives the first instance of "Open".
// An unknown name gives null, which the callers with free names check before use.
AbstractTimelineInstance* TstChronoboardPlugin::instanceNamed(const QString& name)
{
    if (name == QLatin1String("R")) {
        // The search ends at the first reference-event line it meets, even if that line is empty:
        // the result is then null, and later lines are not tried.
        for (AbstractLine* line : mainTimeline()->linesAsReference())
            if (auto* referenceEventLine = qobject_cast<ReferenceEventLine*>(line))
                return referenceEventLine->instancesAsReference().isEmpty()
                    ? nullptr
                    : referenceEventLine->instancesAsReference().toList().constFirst();
        return nullptr;
    }
    // Exactly one "@" is expected. Without it, or with two of them, the name has no meaning and
    // the result is null.
    const QStringList parts = name.split(QLatin1Char('@'));
    if (parts.size() != 2)
        return nullptr;
    // toLongLong() gives 0 for text that is not a number, so a mistyped time becomes a search at
    // time 0 rather than an error of its own.
    const qint64 time = parts.at(1).toLongLong();
    if (parts.at(0) == QLatin1String("P")) {
        // The pattern is fixed to order id 6, "Start", the only one in the model. The lookup holds
        // as long as no move has renumbered the items.
        PatternLine* line = mainTimeline()->getPatternLine(board().getPattern(6));
        return (line != nullptr) ? line->getPatternInstanceAtTime(time) : nullptr;
    }
    return eventInstance(parts.at(0).toLongLong(), time);
}

// Reads the selection from the instances themselves and not from a module view, so it can check
// what a view left behind, even after the view is gone. It looks at "Main" alone; a selected
// instance of "Night" would not show.
QStringList TstChronoboardPlugin::selectedNames()
{
    QStringList names;
    // The line's class decides how its instances are written. Each selected reference-event
    // instance gives a plain "R", so two of them give "R" twice and can't be told apart.
    for (AbstractLine* line : mainTimeline()->linesAsReference()) {
        if (auto* eventLine = qobject_cast<EventLine*>(line)) {
            for (EventInstance* instance : eventLine->instancesAsReference())
                if (instance->selected())
                    names.append(QStringLiteral("%1@%2").arg(eventLine->orderId()).arg(instance->startTime()));
        } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
            for (PatternInstance* instance : patternLine->instancesAsReference())
                if (instance->selected())
                    names.append(QStringLiteral("P@%1").arg(instance->startTime()));
        } else if (auto* referenceEventLine = qobject_cast<ReferenceEventLine*>(line)) {
            for (ReferenceEventInstance* instance : referenceEventLine->instancesAsReference())
                if (instance->selected())
                    names.append(QStringLiteral("R"));
        }
    }
    // The names are sorted as text, so the expected lists don't depend on the order of the lines.
    // Text order is not time order: "2@10000" would come before "2@3000". Expected lists have to
    // be written in text order.
    std::sort(names.begin(), names.end());
    return names;
}

// Loads the extension once for all tests, by the same steps of the plug-in manager as for other
// plug-ins: folder, initialisation, loading. When a check fails here, Qt Test runs none of the
// test functions.
void TstChronoboardPlugin::initTestCase()
{
    // Comes before the plug-in manager is first touched, so that whatever asks QStandardPaths for
    // a folder gets a test location and not the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    PluginManager& manager = PluginManager::instance();
    manager.addPluginPath(QStringLiteral(CHRONOBOARD_PLUGIN_DIR));
    manager.initPlugins();
    manager.loadPlugins();
    QVERIFY(plugin() != nullptr);
}

// Gives each test a fresh empty document, and with it a board that holds just the default
// timeline. Tests that need events call installModel() on top of this.
void TstChronoboardPlugin::init()
{
    // Undo steps may refer to events and timelines of the document before, so they go before that
    // document is replaced.
    UndoRedo::instance().clear();
    handler().setdocument(handler().createEmptySystemDocument());
}

// Also runs after a failed test, which may have returned in the middle with the player running.
// The player is stopped before the document and its timelines are taken away.
void TstChronoboardPlugin::cleanup()
{
    board().stopTimer();
    UndoRedo::instance().clear();
    handler().clearCurrentDocument();
}

// Takes the last document out while the application object still exists, rather than leaving it to
// the destruction of the singletons at program exit.
void TstChronoboardPlugin::cleanupTestCase()
{
    handler().setdocument(nullptr);
}

//
// The plug-in
//

void TstChronoboardPlugin::identity()
{
    // The registry has to hand out one and the same object by identifier, in its list and by JSON
    // tag. The tag matters most: it is the key under which the timeline is found in a saved
    // system.
    ChronoboardPlugin* extension = plugin();
    QVERIFY(PluginManager::instance().extensionPluginsAsReference().contains(extension));
    QCOMPARE(PluginManager::instance().getExtensionPluginFromJsonTag(QStringLiteral("chronoBoard")), extension);
    QCOMPARE(extension->name(), QStringLiteral("Events & Timeline"));
    QCOMPARE(extension->modulesMenuLabel(), QStringLiteral("Events & Timeline"));
    QCOMPARE(extension->uuid(), QStringLiteral("com.orvalink.tarnel.extension.chronoboard"));
    QCOMPARE(extension->jsonTag(), QStringLiteral("chronoBoard"));
    QCOMPARE(extension->shortcutIndex(), 1);
    QCOMPARE(extension->modulesMenuIcon(), QUrl(QStringLiteral("qrc:/resources/Chronoboard/ChronoboardLogo.svg")));
    QCOMPARE(extension->shortcutQmlItemUrl(),
             QUrl(QStringLiteral("qrc:/qml/Chronoboard/shortcut/ChronoboardExtensionShortcut.qml")));
    QVERIFY(extension->hasShortcut());
    // Comparing URLs only compares text. The ":/" path looks the resource up, so an image or QML
    // file left out of the resources is noticed here and not first when a window opens.
    QVERIFY(QFile::exists(QStringLiteral(":/qml/Chronoboard/shortcut/ChronoboardExtensionShortcut.qml")));
    QCOMPARE(extension->qmlItemUrl(), QUrl(QStringLiteral("qrc:/qml/Chronoboard/Main.qml")));
    // The images are resources of the library.
    QVERIFY(QFile::exists(QStringLiteral(":/resources/Chronoboard/ChronoboardLogo.svg")));
    // No getter of the plug-in names this image, so its presence is checked by path alone.
    QVERIFY(QFile::exists(QStringLiteral(":/resources/Chronoboard/timelinelogo.svg")));

    // Metadata read without running the library's code: interface, class, and "Keys" only.
    QPluginLoader loader(QStringLiteral(CHRONOBOARD_PLUGIN_DIR "/libChronoboard.so"));
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(),
             QStringLiteral("io.corvanta.TarnelModulePluginInterface/1.0"));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("ChronoboardPlugin"));
    // The whole object is compared, so any further entry in the plug-in's metadata makes this
    // fail, not just a change of "Keys".
    QCOMPARE(metaData.value(QStringLiteral("MetaData")).toObject(), QJsonObject({{"Keys", QJsonArray()}}));

    // Each window gets a module view of its own, without parent.
    std::unique_ptr<TarnelModule> module(extension->createTarnelModule(true));
    // The module has no parent that would delete it, so the caller owns it; here the unique_ptr
    // does.
    QVERIFY(qobject_cast<ChronoboardModuleView*>(module.get()) != nullptr);
    QCOMPARE(module->parent(), nullptr);
}

// Checks the QML side of the library: which types the import offers, and that the module view can
// be named there but not created. No import path is set up, since the types are registered from
// C++ when the plug-in loads.
void TstChronoboardPlugin::qmlModule()
{
    // The engine is declared first and so destroyed last. The components and the objects created
    // from them need it as long as they live.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import ChronoboardModule 1.0
Item {
    property QtObject board: Chronoboard
    property QtObject events: EventsPatternsSortFilter {}
    property QtObject lines: AbstractLineSortFilter {}
    property QtObject payload: EventOrPatternMimeDataItem {}
    TimelineBackgroundItem { objectName: "ruler" }
}
)",
                      QUrl(QStringLiteral("qrc:/chronoboardmodule.qml")));
    // A failed creation gives null; the component's error text then says which type or property
    // was not accepted.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root != nullptr, qPrintable(component.errorString()));
    // QML has to see the very board that C++ uses. A second object of the same class would pass a
    // type check but show none of the document's events.
    QCOMPARE(root->property("board").value<QObject*>(), &board());
    QVERIFY(qobject_cast<EventsPatternsSortFilter*>(root->property("events").value<QObject*>()) != nullptr);
    QVERIFY(qobject_cast<AbstractLineSortFilter*>(root->property("lines").value<QObject*>()) != nullptr);
    QVERIFY(qobject_cast<EventOrPatternMimeDataItem*>(root->property("payload").value<QObject*>()) != nullptr);
    // The ruler is a visual type, so it is declared as a child item and found through its
    // objectName instead of a property.
    QVERIFY(root->findChild<TimelineBackgroundItem*>(QStringLiteral("ruler")) != nullptr);

    // The module view comes from the plug-in only.
    QQmlComponent refused(&engine);
    // The source needs no real address, as it is given as text and imports nothing relative to
    // itself.
    refused.setData("import ChronoboardModule 1.0\nChronoboardModuleView {}\n", QUrl());
    std::unique_ptr<QObject> none(refused.create());
    // Null alone would also result from a spelling error. The text "Internal class", the reason
    // given at registration, shows that the type is known and refused on purpose.
    QVERIFY(none == nullptr);
    QVERIFY2(refused.errorString().contains(QStringLiteral("Internal class")), qPrintable(refused.errorString()));
}

//
// The timeline of the document
//

void TstChronoboardPlugin::savedTimelineOfAnEmptyDocument()
{
    // A new document gets its default timeline once it is installed.
    QCOMPARE(board().timelinesAsReference().count(), 1);
    QCOMPARE(board().timelinesAsReference().toList().constFirst()->name(), QStringLiteral("Timeline_1"));

    // Even an empty timeline is written, with its three arrays.
    board().clear();
    const QJsonObject extensions =
        handler().toJsonDocument().object().value(SystemDocument::JSON_KEY_EXTENSIONS).toObject();
    // Comparing the whole object fails on a missing array as well as on an extra key.
    QCOMPARE(extensions.value(QStringLiteral("chronoBoard")).toObject(),
             QJsonObject({{"events", QJsonArray()}, {"patterns", QJsonArray()}, {"timelines", QJsonArray()}}));
}

void TstChronoboardPlugin::platformImportAndSystemReload()
{
    // No event uses "valve". It is there to show that the agents offered to the editors come from
    // the system view and not from the effects.
    QVERIFY(installModel({QStringLiteral("pump"), QStringLiteral("valve")}));
    QCOMPARE(board().eventsAsReference().count(), 5);
    QCOMPARE(board().patternsAsReference().count(), 1);
    QCOMPARE(board().timelinesAsReference().count(), 2);
    // One reference event for each entry of the master pattern of "Start", Open at 0 and Fill at
    // 1500, which gives two.
    QCOMPARE(board().referenceEventsAsReference().count(), 2);

    // Re-bound to the new document: the pump resolves, the ghost does not.
    auto check = [](const QString& when) {
        // Taken from the handler at each call, because the second round, after the reload, has
        // another document and another view.
        SystemView* view = handler().document()->currentSystemView();
        Event* open = board().getEvent(2);
        QVERIFY2(open != nullptr, qPrintable(when));
        // The numbers are the "order" values of the effects in the model: 1 acts on the pump, 2 on
        // the ghost.
        auto* onPump = qobject_cast<IOPEffect*>(open->getEffect(1));
        auto* onGhost = qobject_cast<IOPEffect*>(open->getEffect(2));
        QVERIFY2((onPump != nullptr) && (onGhost != nullptr), qPrintable(when));
        QVERIFY2(onPump->instance() != nullptr, qPrintable(when));
        QCOMPARE(onPump->instance()->name(), QStringLiteral("pump"));
        // A name would also match a leftover of an earlier document. Finding the same object by
        // uuid in the current view shows that the effect points into the installed document.
        QCOMPARE(view->getInstanceByUuid(onPump->instance()->uuid()), onPump->instance());
        QVERIFY2(onPump->io() != nullptr, qPrintable(when));
        // The effect on the missing agent is kept with a null target instead of being dropped, so
        // it is still there to be written when the system is saved.
        QCOMPARE(onGhost->instance(), nullptr);
        auto* condition = qobject_cast<AgentCondition*>(open->getCondition(1));
        QVERIFY2((condition != nullptr) && (condition->instance() == onPump->instance()), qPrintable(when));
        // Patterns and their reference-event lines are tied to their events.
        Pattern* start = board().getPattern(6);
        // The first entry of the master pattern has refId 2, so its base event must be the very
        // object that getEvent(2) returned.
        QCOMPARE(start->referenceEventsAsReference().toList().constFirst()->baseEvent(), open);
        ReferenceEventLine* line = mainTimeline()->getReferenceEventLine(start->referenceEventsAsReference().toList().constFirst());
        QVERIFY2(line != nullptr, qPrintable(when));
        QCOMPARE(line->referenceEvent(), start->referenceEventsAsReference().toList().constFirst());
        // The editors are offered the new view's agents.
        QStringList agents;
        for (QObject* agent : board().agentInstancesAsReference().toList())
            agents.append(qobject_cast<SystemViewClassInstance*>(agent)->name());
        // The order counts as well. "ghost" must not appear, although an effect names it.
        QCOMPARE(agents, QStringList({QStringLiteral("pump"), QStringLiteral("valve")}));
    };
    check(QStringLiteral("imported"));
    // A failed check inside the lambda leaves only the lambda. Without this test the function
    // would go on with a board that is already known to be wrong.
    if (QTest::currentTestFailed())
        return;

    // Saved with the system and read back whole.
    const QJsonDocument saved = handler().toJsonDocument();
    const QJsonObject timeline =
        saved.object().value(SystemDocument::JSON_KEY_EXTENSIONS).toObject().value(QStringLiteral("chronoBoard")).toObject();
    // What the handler wrote under the tag has to be exactly the board's own export, with nothing
    // added or lost on the way into the system file.
    QCOMPARE(timeline, board().exportToJson());
    QCOMPARE(timeline.value(QStringLiteral("events")).toArray().size(), 5);

    // The board is emptied before the reload. Otherwise the comparison below could pass on events
    // that had never left it.
    handler().clearCurrentDocument();
    QCOMPARE(board().eventsAsReference().count(), 0);
    QList<JsonDocumentError> errors;
    SystemDocument* reloaded = handler().loadDocumentFromSystemJson(saved, errors, QString());
    QVERIFY(reloaded != nullptr);
    // The message may be built even when the check passes, and constFirst() must not be called on
    // an empty list; hence the second isEmpty().
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.constFirst().message));
    handler().setdocument(reloaded);
    // Compared with the export taken before the clearing, so the round trip covers each value that
    // is written, including the effect whose agent does not exist.
    QCOMPARE(board().exportToJson(), timeline);
    check(QStringLiteral("reloaded"));
}

void TstChronoboardPlugin::documentWithoutTimeline()
{
    // Fills the board first, so that the counts of 0 further down show a real removal.
    QVERIFY(installModel());
    QCOMPARE(board().eventsAsReference().count(), 5);

    // A system without the key: the old timeline goes, the default one comes.
    QList<JsonDocumentError> errors;
    SystemDocument* document =
        handler().loadDocumentFromSystemJson(QJsonDocument(QJsonObject{{"systemViews", QJsonArray()}}), errors, QString());
    QVERIFY(document != nullptr);
    handler().setdocument(document);
    QCOMPARE(board().eventsAsReference().count(), 0);
    QCOMPARE(board().patternsAsReference().count(), 0);
    QCOMPARE(board().timelinesAsReference().count(), 1);
    QCOMPARE(board().timelinesAsReference().toList().constFirst()->name(), QStringLiteral("Timeline_1"));
    // The pump of the previous document must no longer be offered, since its instance belongs to a
    // view that is gone.
    QCOMPARE(board().agentInstancesAsReference().count(), 0);
}

void TstChronoboardPlugin::loadingProblemsReachTheLoader()
{
    // An instance of an event that the file does not hold is dropped; the rest loads.
    const QJsonObject timeline = s_chronoboardPluginJson(R"({
        "events": [{"name": "Open", "orderId": 1, "effects": [], "conditions": []}],
        "patterns": [],
        "timelines": [{"name": "Main", "order": 0, "patternInstances": [],
                       "eventInstances": [{"refId": 1, "startTime": 100}, {"refId": 9, "startTime": 200}]}]})");
    // The root holds nothing but the extension's part. The event has no "triggering" either; as a
    // single problem is expected below, both omissions are accepted in silence.
    const QJsonObject root{{"extensions", QJsonObject{{"chronoBoard", timeline}}}};
    QList<JsonDocumentError> errors;
    // The pattern "." matches any non-empty warning. One warning is swallowed, and Qt Test fails
    // the test if none comes, so the log output is checked as well as the list.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    SystemDocument* document = handler().loadDocumentFromSystemJson(QJsonDocument(root), errors, QString());
    QVERIFY(document != nullptr);
    // The unknown refId 9 gives exactly one problem, and it arrives in the list that the caller
    // handed to the handler.
    QCOMPARE(errors.size(), 1);
    handler().setdocument(document);
    QCOMPARE(board().eventsAsReference().count(), 1);
    QCOMPARE(board().timelinesAsReference().count(), 1);
    QCOMPARE(board().timelinesAsReference().toList().constFirst()->name(), QStringLiteral("Main"));
    // Of the two instances in the file, the one at 100 stays and the one at 200 is dropped with
    // its unknown event.
    QCOMPARE(board().getEventLine(board().getTimeline(0), 1)->instancesAsReference().count(), 1);
}

void TstChronoboardPlugin::oversizedTimelineIsRefusedAndTheRestOpens()
{
    // The example system, and the same with a timeline of a million instances of one event.
    QFile example(QStringLiteral(CHRONOBOARD_EXAMPLE_SYSTEM));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(example.readAll()).object();
    QList<JsonDocumentError> errors;
    // The example is opened and saved once without changes. This gives an expected result that
    // went through the same reading and writing as the large file will, so differences of form
    // don't count.
    SystemDocument* plain = handler().loadDocumentFromSystemJson(QJsonDocument(root), errors, QString());
    QVERIFY(plain != nullptr);
    QVERIFY(errors.isEmpty());
    handler().setdocument(plain);
    QJsonObject expected = handler().toJsonDocument().object();
    // The extensions are left out on both sides, because they are the part that is meant to
    // differ.
    expected.remove(SystemDocument::JSON_KEY_EXTENSIONS);

    // A million instances is ten times the bound of 100000 named in the expected message.
    const QByteArray text = oversizedTimelineSystemFile(QStringLiteral(CHRONOBOARD_EXAMPLE_SYSTEM), 1000000);
    // An empty text means that the large system could not be built from the example.
    QVERIFY(!text.isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Big.orvsystem")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
    // Closed before it is read by name, so that the buffered end of the text is on disk.
    file.close();

    // Read as the program reads a file: the timeline is refused with the bound named,
    // the rest of the system opens as it is.
    QString readError;
    const QJsonObject read = SystemDocumentHandler::readSystemFile(file.fileName(), &readError);
    QVERIFY2(readError.isEmpty(), qPrintable(readError));
    // The list was used for the plain example; cleared, it counts the problems of the second load
    // alone.
    errors.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("more than 100000 instances")));
    SystemDocument* document = handler().loadDocumentFromSystemJson(QJsonDocument(read), errors, file.fileName());
    // A refused timeline is a problem to report and not a reason to refuse the system: the
    // document must still come.
    QVERIFY(document != nullptr);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.constFirst().message, QStringLiteral("timelines hold more than 100000 instances, the most that a "
                                                         "timeline may hold: the timeline was not read"));
    handler().setdocument(document);
    QJsonObject opened = handler().toJsonDocument().object();
    opened.remove(SystemDocument::JSON_KEY_EXTENSIONS);
    QCOMPARE(opened, expected);
    // The timeline is refused as a whole and not cut at the bound, so not even its event remains.
    // The default timeline takes its place, as with a system that has none.
    QCOMPARE(board().eventsAsReference().count(), 0);
    QCOMPARE(board().timelinesAsReference().count(), 1);
    QCOMPARE(board().timelinesAsReference().toList().constFirst()->name(), QStringLiteral("Timeline_1"));
}

void TstChronoboardPlugin::newDocumentStopsThePlayerFirst()
{
    // The order matters because the player works on a timeline: stopping it after that timeline is
    // destroyed would leave it running on a dead object. The test records both moments in one list
    // and compares their sequence.
    QVERIFY(installModel());
    QStringList steps;
    // runningChanged is sent on starting too, so the lambda looks at the new state and notes only
    // the stops.
    connect(board().timeManager(), &TimeManager::runningChanged, this, [&steps]() {
        if (!board().timeManagerAsReference().running())
            steps.append(QStringLiteral("stopped"));
    });
    // Bound to this one timeline, so the connection ends with the object. A later "Main" has to be
    // connected anew.
    connect(mainTimeline(), &QObject::destroyed, this, [&steps]() { steps.append(QStringLiteral("cleared")); });

    // An empty document installed while "Main" plays.
    board().startTimer(mainTimeline());
    QVERIFY(board().timerRunning());
    handler().setdocument(handler().createEmptySystemDocument());
    QVERIFY(!board().timerRunning());
    // The exact list also shows that the player was stopped once and not again when the empty
    // document arrived.
    QCOMPARE(steps, QStringList({QStringLiteral("stopped"), QStringLiteral("cleared")}));
    QCOMPARE(board().eventsAsReference().count(), 0);

    // A loaded document replaces a playing timeline the same way.
    QVERIFY(installModel());
    // Emptied after the model is in place, so that only the replacement of the playing timeline is
    // recorded.
    steps.clear();
    // The first connection to the player is still alive. Left in place, it would note each stop a
    // second time, and the list would begin with "stopped", "stopped".
    disconnect(board().timeManager(), nullptr, this, nullptr);
    connect(board().timeManager(), &TimeManager::runningChanged, this, [&steps]() {
        if (!board().timeManagerAsReference().running())
            steps.append(QStringLiteral("stopped"));
    });
    connect(mainTimeline(), &QObject::destroyed, this, [&steps]() { steps.append(QStringLiteral("cleared")); });
    board().startTimer(mainTimeline());
    QVERIFY(board().timerRunning());
    QVERIFY(installModel());
    QVERIFY(!board().timerRunning());
    // Only the first two steps are compared; installModel() clears one document and then sets
    // another, and steps after these two are not judged.
    QCOMPARE(steps.mid(0, 2), QStringList({QStringLiteral("stopped"), QStringLiteral("cleared")}));
    QCOMPARE(board().eventsAsReference().count(), 5);
    // The lambda refers to the local list. Still connected, it would write to a dead variable the
    // next time a test stopped the player.
    disconnect(board().timeManager(), nullptr, this, nullptr);
}

void TstChronoboardPlugin::sleepStopsThePlayer()
{
    QVERIFY(installModel());
    board().startTimer(mainTimeline());
    QVERIFY(board().timerRunning());
    // Goes through the plug-in manager, the way the news of the system's sleep reaches an
    // extension, and not directly to the board.
    PluginManager::instance().onSystemSleep();
    QVERIFY(!board().timerRunning());
    PluginManager::instance().onSystemWake();
    // Waking does not resume the play: a timeline that acts on agents starts again only when
    // someone starts it.
    QVERIFY(!board().timerRunning());
    // The timeline itself stays.
    QCOMPARE(board().eventsAsReference().count(), 5);
}

//
// The module view
//

void TstChronoboardPlugin::mergeAllowed_data()
{
    // Each row lists instances by the names that instanceNamed() understands. They are selected in
    // the listed order.
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("nothing selected") << QStringList() << false;
    QTest::newRow("one immediate instance") << QStringList{"2@1000"} << false;
    QTest::newRow("two immediate instances of one line") << QStringList{"2@1000", "2@3000"} << true;
    QTest::newRow("immediate and duration") << QStringList{"2@1000", "3@2000"} << true;
    // Two mergeable instances don't outweigh a pattern instance: it forbids the merge although
    // Open and Fill come before it.
    QTest::newRow("with a pattern instance") << QStringList{"2@1000", "3@2000", "P@10000"} << false;
    QTest::newRow("a pattern instance alone") << QStringList{"P@10000"} << false;
    QTest::newRow("with a reference-event instance") << QStringList{"2@1000", "3@2000", "R"} << false;
    // The last three rows belong together. "Hold" and "Late" are both permanent, but Hold's line
    // (1) comes before Open (2) and Fill (3), and Late's line (4) after them. The outcome thus
    // depends on how many other instances are met before the permanent one: none or one forbids
    // the merge, two allow it.
    QTest::newRow("permanent in the first event line") << QStringList{"1@500", "2@1000", "3@2000"} << false;
    QTest::newRow("permanent reached after two others") << QStringList{"2@1000", "3@2000", "4@4000"} << true;
    QTest::newRow("permanent reached after one other") << QStringList{"2@1000", "4@4000"} << false;
}

void TstChronoboardPlugin::mergeAllowed()
{
    QFETCH(QStringList, selection);
    QFETCH(bool, allowed);

    QVERIFY(installModel());
    // Created after the model is installed, since a new view takes the first timeline of the board
    // at that moment. The same order is kept in the tests below.
    ChronoboardModuleView view;
    QCOMPARE(view.currentTimeline(), mainTimeline());
    QSignalSpy forced(&view, &ChronoboardModuleView::forceSelectionUpdateChanged);
    for (const QString& name : std::as_const(selection)) {
        AbstractTimelineInstance* instance = instanceNamed(name);
        // Names the instance in the failure, so that a mistake in a data row isn't taken for one
        // in the merge rule.
        QVERIFY2(instance != nullptr, qPrintable(name));
        view.toggleInstanceToSelection(instance);
    }
    QCOMPARE(view.mergeSelectionAllowed(), allowed);
    // Every update tells the bindings on the selection, whatever the result.
    QVERIFY(forced.count() >= selection.size());
    // The property carries no information in its value. Its change signal is what makes QML
    // evaluate the bindings on the selection again.
    QCOMPARE(view.forceSelectionUpdate(), false);

    // Clearing the selection forbids the merge again.
    view.deselectAllInstances();
    QVERIFY(!view.mergeSelectionAllowed());
    QCOMPARE(selectedNames(), QStringList());
}

void TstChronoboardPlugin::wholeLineSelection()
{
    QVERIFY(installModel());
    ChronoboardModuleView view;
    EventLine* open = board().getEventLine(mainTimeline(), 2);
    QVERIFY(open != nullptr);

    // Another instance selected: the line takes its place.
    view.toggleInstanceToSelection(instanceNamed(QStringLiteral("3@2000")));
    // Replaces the selection: Fill at 2000 is dropped and both instances of Open are taken.
    view.selectWholeLine(open);
    QCOMPARE(selectedNames(), QStringList({QStringLiteral("2@1000"), QStringLiteral("2@3000")}));
    // Two immediate instances are enough for a merge, even when they come from a single line.
    QVERIFY(view.mergeSelectionAllowed());

    // The same line again: nothing is left selected.
    view.selectWholeLine(open);
    QCOMPARE(selectedNames(), QStringList());
    QVERIFY(!view.mergeSelectionAllowed());

    // Adding lines keeps what is selected.
    view.selectWholeLine(board().getEventLine(mainTimeline(), 1));
    // The adding call leaves Hold at 500 selected, where selectWholeLine() would have replaced it.
    view.addWholeLineToSelection(open);
    QCOMPARE(selectedNames(),
             QStringList({QStringLiteral("1@500"), QStringLiteral("2@1000"), QStringLiteral("2@3000")}));

    // A pattern line: its instances, not its nested lines.
    PatternLine* start = mainTimeline()->getPatternLine(board().getPattern(6));
    // Replaces the three instances selected before. A single pattern instance remains, and a
    // pattern can't be merged into another.
    view.selectWholeLine(start);
    QCOMPARE(selectedNames(), QStringList({QStringLiteral("P@10000")}));
    QVERIFY(!view.mergeSelectionAllowed());
}

void TstChronoboardPlugin::singleInstanceClicks()
{
    QVERIFY(installModel());
    ChronoboardModuleView view;
    AbstractTimelineInstance* first = instanceNamed(QStringLiteral("2@1000"));
    AbstractTimelineInstance* second = instanceNamed(QStringLiteral("3@2000"));

    // Two kinds of click are told apart here: toggleSingleInstanceSelection() is the plain one and
    // leaves at most one instance selected, while toggleInstanceToSelection() adds to what is
    // there.
    view.toggleSingleInstanceSelection(first);
    QCOMPARE(selectedNames(), QStringList({QStringLiteral("2@1000")}));
    QVERIFY(view.singleInstanceSelected(first, false));
    QVERIFY(!view.singleInstanceSelected(second, false));

    // A plain click on another instance leaves exactly that one.
    view.toggleSingleInstanceSelection(second);
    QCOMPARE(selectedNames(), QStringList({QStringLiteral("3@2000")}));
    QVERIFY(view.singleInstanceSelected(second, false));

    // Two selected: a plain click on one of them keeps it alone.
    view.toggleInstanceToSelection(first);
    QCOMPARE(selectedNames(), QStringList({QStringLiteral("2@1000"), QStringLiteral("3@2000")}));
    // "Single" means selected and alone. The first instance is selected here, but the second one
    // is too.
    QVERIFY(!view.singleInstanceSelected(first, false));
    QVERIFY(view.mergeSelectionAllowed());
    // The instance is already selected, yet the click doesn't clear it, because another one is
    // selected with it. The same call clears it below, where it stands alone.
    view.toggleSingleInstanceSelection(first);
    QCOMPARE(selectedNames(), QStringList({QStringLiteral("2@1000")}));
    QVERIFY(!view.mergeSelectionAllowed());

    // A plain click on the only selected instance clears it.
    view.toggleSingleInstanceSelection(first);
    QCOMPARE(selectedNames(), QStringList());
    QVERIFY(!view.singleInstanceSelected(first, false));

    // Without a timeline nothing is single.
    view.toggleInstanceToSelection(first);
    // With no current timeline the view has no lines to search, so the answer is false whatever
    // the instance's own state is.
    view.setcurrentTimeline(nullptr);
    QVERIFY(!view.singleInstanceSelected(first, false));
    // Reset on the instance itself, since the view has no timeline left to work through.
    first->setselected(false);
}

void TstChronoboardPlugin::mergeSelection()
{
    QVERIFY(installModel());
    ChronoboardModuleView view;
    // Selected out of order: merged in line order, then instance order.
    for (const char* name : {"3@2000", "2@3000", "2@1000"})
        view.toggleInstanceToSelection(instanceNamed(QString::fromLatin1(name)));
    QVERIFY(view.mergeSelectionAllowed());
    // Only the growth is checked, so steps that were already on the stack don't matter.
    const int steps = UndoRedo::instance().count();
    view.mergeSelection();
    // The merge has to be one step, so that a single undo() takes back the whole pattern.
    QCOMPARE(UndoRedo::instance().count(), steps + 1);
    QCOMPARE(board().patternsAsReference().count(), 2);

    Pattern* merged = nullptr;
    // The name given to the new pattern isn't assumed: it is found as the one that isn't "Start".
    for (Pattern* pattern : board().patternsAsReference())
        if (pattern->name() != QLatin1String("Start"))
            merged = pattern;
    QVERIFY(merged != nullptr);
    QStringList master;
    for (EventInstance* instance : merged->masterPatternAsReference())
        master.append(QStringLiteral("%1@%2").arg(instance->baseEventId()).arg(instance->startTime()));
    // Times count from the earliest selected instance, at 1000: 1000 becomes 0, 3000 becomes 2000
    // and 2000 becomes 1000. Fill at 1000 stands last, although it is earlier than the second
    // Open, because the lines come before the times in the order.
    QCOMPARE(master, QStringList({QStringLiteral("2@0"), QStringLiteral("2@2000"), QStringLiteral("3@1000")}));

    UndoRedo::instance().undo();
    QCOMPARE(board().patternsAsReference().count(), 1);
    QCOMPARE(board().patternsAsReference().toList().constFirst()->name(), QStringLiteral("Start"));

    // Nothing to merge without a timeline.
    view.setcurrentTimeline(nullptr);
    view.mergeSelection();
    // Taking a step back doesn't remove it from the stack's count, so the number is still one
    // above the start, and the call without a timeline must not change it.
    QCOMPARE(UndoRedo::instance().count(), steps + 1);
}

void TstChronoboardPlugin::currentTimeline()
{
    QVERIFY(installModel());
    ChronoboardModuleView view;
    QCOMPARE(view.width(), 1128.0);
    QCOMPARE(view.height(), 638.0);
    QCOMPARE(view.currentTimeline(), mainTimeline());

    // Another timeline: the player stops and its clock goes back to 0.
    board().setClockTo(5000);
    QCOMPARE(board().timeManagerAsReference().clock(), 5000);
    view.setcurrentTimeline(board().getTimeline(1));
    QCOMPARE(board().timeManagerAsReference().clock(), 0);
    // The clock was reset with the player at rest; now the change comes while "Night" is playing,
    // and the player has to stop.
    board().startTimer(view.currentTimeline());
    QVERIFY(board().timerRunning());
    view.setcurrentTimeline(mainTimeline());
    QVERIFY(!board().timerRunning());

    // Deleted: no current timeline until the number of timelines changes again.
    QSignalSpy changed(&view, &ChronoboardModuleView::currentTimelineChanged);
    board().doDeleteTimeline(mainTimeline());
    // The view doesn't move on to "Night" by itself, though it still exists. It only must not keep
    // a pointer to the deleted timeline.
    QCOMPARE(view.currentTimeline(), nullptr);
    QVERIFY(changed.count() >= 1);
    QVERIFY(!view.mergeSelectionAllowed());
    // The new timeline is just the occasion: the view takes the first of the list, which is
    // "Night" and not "Evening".
    board().doCreateEmptyTimeline(QStringLiteral("Evening"));
    QCOMPARE(view.currentTimeline(), board().timelinesAsReference().toList().constFirst());
    QCOMPARE(view.currentTimeline()->name(), QStringLiteral("Night"));

    // A view opened on a document without timelines takes the first one that comes.
    board().clear();
    // A second view, opened on an empty board, has no timeline to start with and must wait for one
    // without failing.
    ChronoboardModuleView empty;
    QCOMPARE(empty.currentTimeline(), nullptr);
    board().createDefaultTimelineIfNeeded();
    QCOMPARE(empty.currentTimeline(), board().timelinesAsReference().toList().constFirst());

    // The ruler of the window is forgotten with its item.
    auto* ruler = new TimelineBackgroundItem;
    // The view only refers to the ruler and doesn't own it; in a window the item goes when QML
    // removes it. The pointer must then read as null and not dangle.
    empty.settimelineBackgroundItem(ruler);
    QCOMPARE(empty.timelineBackgroundItem(), ruler);
    delete ruler;
    QCOMPARE(empty.timelineBackgroundItem(), nullptr);
}

void TstChronoboardPlugin::destroyingTheViewStopsAndDeselects()
{
    QVERIFY(installModel());
    // Held by pointer so that the view can be destroyed in the middle of the test, while the board
    // and the timeline live on.
    auto view = std::make_unique<ChronoboardModuleView>();
    view->toggleInstanceToSelection(instanceNamed(QStringLiteral("2@1000")));
    // An event instance and a pattern instance, so that the clearing is shown for both kinds of
    // line.
    view->toggleInstanceToSelection(instanceNamed(QStringLiteral("P@10000")));
    board().startTimer(mainTimeline());
    QVERIFY(board().timerRunning());
    view.reset();
    QVERIFY(!board().timerRunning());
    // The selected state is kept in the instances, not in the view. Without clearing, the next
    // window on this timeline would open with a selection it never made.
    QCOMPARE(selectedNames(), QStringList());
}

//
// Lists and payloads
//

void TstChronoboardPlugin::sortedLists()
{
    QVERIFY(installModel());
    ChronoboardModuleView view;
    // Events, patterns and reference events, in that order; the sorted list leaves the reference events out.
    QCOMPARE(view.eventsAndPatterns()->count(), 8);
    auto orderIds = [&view]() {
        // itemAtIndex() gives the order id at a row of the sorted list, and indexOfItem() is its
        // inverse. The loops further down check that they agree for each row.
        QList<qint64> ids;
        for (qsizetype i = 0; i < view.sortedEventsPatterns()->count(); ++i)
            ids.append(view.itemAtIndex(i));
        return ids;
    };
    QCOMPARE(orderIds(), QList<qint64>({1, 2, 3, 4, 5, 6}));
    for (qsizetype i = 0; i < view.sortedEventsPatterns()->count(); ++i)
        QCOMPARE(view.indexOfItem(view.itemAtIndex(i)), i);
    // Both give -1, for different reasons: 7 is a reference event, present in the source list but
    // filtered out, while 99 is no item at all.
    QCOMPARE(view.indexOfItem(7), -1);
    QCOMPARE(view.indexOfItem(99), -1);

    // The pattern moved to the top: the list follows the order ids once re-sorted.
    board().doMoveTimelineItemInList(6, 1);
    // Makes the proxy filter and sort anew. The move changes the order ids of items that are
    // already in the list.
    view.sortedEventsPatterns()->invalidate();
    QStringList names;
    for (QObject* item : view.sortedEventsPatterns()->toList())
        names.append(qobject_cast<AbstractTimelineItem*>(item)->name());
    // Checked by name, since the move may give the items new ids. Of the ids themselves only the
    // rising order is required.
    QCOMPARE(names.constFirst(), QStringLiteral("Start"));
    QList<qint64> ids = orderIds();
    QVERIFY(std::is_sorted(ids.begin(), ids.end()));
    for (qsizetype i = 0; i < ids.size(); ++i)
        QCOMPARE(view.indexOfItem(ids.at(i)), i);

    // The lines of a timeline: event and pattern lines, by order id, whatever their place.
    AbstractLineSortFilter lines;
    // The source list remains the timeline's own; the filter only shows it in another order.
    lines.setSourceModel(mainTimeline()->lines());
    QList<qint64> sourceOrder;
    for (AbstractLine* line : mainTimeline()->linesAsReference())
        if (qobject_cast<ReferenceEventLine*>(line) == nullptr)
            sourceOrder.append(line->orderId());
    QList<qint64> lineOrder;
    for (QObject* item : lines.toList()) {
        QVERIFY(qobject_cast<ReferenceEventLine*>(item) == nullptr);
        lineOrder.append(qobject_cast<AbstractLine*>(item)->orderId());
    }
    // Guards the test itself: were the source already in order, a filter that doesn't sort would
    // pass the comparison below.
    QVERIFY2(!std::is_sorted(sourceOrder.begin(), sourceOrder.end()), "the move must unsort the lines");
    std::sort(sourceOrder.begin(), sourceOrder.end());
    QCOMPARE(lineOrder, sourceOrder);
    // Five event lines and one pattern line. "Spare" counts too: it has a line in "Main" although
    // no instance of it is placed there.
    QCOMPARE(lines.count(), 6);
}

void TstChronoboardPlugin::dragPayload()
{
    QVERIFY(installModel());
    EventOrPatternMimeDataItem payload;
    QSignalSpy changed(&payload, &EventOrPatternMimeDataItem::mimeDataChanged);
    const QString mimeType = QStringLiteral("application/vnd.orvalink.tarnel.chronoboard.eventorpattern");

    // An event: its order id, and the event tool of the system view with the event's data.
    Event* spare = board().getEvent(5);
    payload.seteventOrPattern(spare);
    // A QPointer becomes null when its object is deleted, so the later checks can see that an old
    // payload is really gone and not just replaced.
    QPointer<QMimeData> eventData = payload.mimeData();
    QVERIFY(eventData != nullptr);
    // The payload belongs to the item, which deletes it when another one takes its place.
    QCOMPARE(eventData->parent(), &payload);
    // Compared byte for byte, so the JSON has to be in compact form, without spaces.
    QCOMPARE(eventData->data(mimeType), QByteArray(R"({"event":5})"));
    // Built a second time with the system view's own helper, to compare with. No parent is given
    // to it here, so the unique_ptr deletes it.
    std::unique_ptr<QMimeData> tool(
        DragNDropUtils::mimeDataForSystemViewToolInstance(ReservedAgentAndToolFamilies::EVENT, spare->data(), false));
    for (const QString& format : tool->formats())
        QCOMPARE(eventData->data(format), tool->data(format));
    // One format more than the event tool has: the timeline's own type and nothing else.
    QCOMPARE(eventData->formats().size(), tool->formats().size() + 1);
    // The event's line takes it.
    QVERIFY(board().getEventLine(mainTimeline(), 5)->dragNDropManagerAsReference().canHandleMimeData(eventData));

    // A pattern: "pattern"; the previous payload is deleted.
    Pattern* start = board().getPattern(6);
    payload.seteventOrPattern(start);
    // The change of item deletes the old data at once, so no one may keep the raw pointer from
    // mimeData() across it.
    QVERIFY(eventData.isNull());
    QCOMPARE(payload.mimeData()->data(mimeType), QByteArray(R"({"pattern":6})"));
    std::unique_ptr<QMimeData> patternTool(
        DragNDropUtils::mimeDataForSystemViewToolInstance(ReservedAgentAndToolFamilies::EVENT, start->data(), false));
    for (const QString& format : patternTool->formats())
        QCOMPARE(payload.mimeData()->data(format), patternTool->data(format));
    // The right line has to accept the payload too; equal bytes alone would not show that the two
    // sides agree on the format.
    QVERIFY(mainTimeline()->getPatternLine(start)->dragNDropManagerAsReference().canHandleMimeData(payload.mimeData()));

    // A reference event: a warning and no payload.
    QPointer<QMimeData> patternData = payload.mimeData();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Non supported AbstractTimelineItem type")));
    payload.seteventOrPattern(board().getReferenceEvent(7));
    // An item that can't be dragged must not leave the former payload behind, or a drag would drop
    // the pattern that was set before.
    QCOMPARE(payload.mimeData(), nullptr);
    QVERIFY(patternData.isNull());

    // Cleared, or the item deleted: no payload.
    payload.seteventOrPattern(spare);
    eventData = payload.mimeData();
    QVERIFY(eventData != nullptr);
    payload.seteventOrPattern(nullptr);
    QCOMPARE(payload.mimeData(), nullptr);
    QVERIFY(eventData.isNull());
    payload.seteventOrPattern(spare);
    // The event goes while it is still set. The item has to notice this itself, for nobody sets it
    // to null here.
    board().doDeleteEvent(5);
    QCOMPARE(payload.eventOrPattern(), nullptr);
    QCOMPARE(payload.mimeData(), nullptr);
    // Seven changes were made above, from the first event to its deletion, and at least six
    // signals are required.
    QVERIFY(changed.count() >= 6);
}

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file, so the moc output has to be included after it, or its meta-object would be missing at link
// time.
QTEST_MAIN(TstChronoboardPlugin)
#include "tst_chronoboardplugin.moc"
