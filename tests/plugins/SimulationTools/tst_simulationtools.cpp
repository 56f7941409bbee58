// The Start and End tools, loaded from the build's plug-in folder as the program
// loads them: their toolbar entries and metadata, their fixed size, the new
// simulation context that START sends along the trigger links of a view of the
// handler's document, the report that the End tool prints to the program's log
// (read through a message handler of the test) and their painting for exports.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemsimulationcontext.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <haltruncontroller.h>
#include <haltrunplugin.h>
#include <launchruncontroller.h>
#include <launchrunplugin.h>

namespace {

using Families = ReservedAgentAndToolFamilies;

// The messages of the program's log, as the message handler of the test saw them.
struct SimulationToolsLogLine
{
    // Kept with the text because the End tool's report is read from the info messages and the
    // Start tool's notes from the debug messages.
    QtMsgType type;
    QString text;
};

// One list for the whole program run: the handler appends to it, and init() empties it so that
// each test counts only its own messages.
QList<SimulationToolsLogLine>& s_simulationtools_log()
{
    static QList<SimulationToolsLogLine> lines;
    return lines;
}

// Set by initTestCase() and put back by cleanupTestCase(); in between, the handler below forwards
// to it.
QtMessageHandler s_simulationtools_previousHandler = nullptr;

// Records every message, whatever its type, and then forwards it, so QtTest still sees and prints
// what the tests read.
void s_simulationtools_handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    s_simulationtools_log().append({type, message});
    if (s_simulationtools_previousHandler != nullptr)
        s_simulationtools_previousHandler(type, context, message);
}

// Returns the texts of one type in the order they were logged, as a separate list that later
// messages do not change.
QStringList s_simulationtools_lines(QtMsgType type)
{
    QStringList lines;
    for (const SimulationToolsLogLine& line : s_simulationtools_log()) {
        if (line.type == type)
            lines.append(line.text);
    }
    return lines;
}

// Colours of the painting tests, told apart from every fixed colour of the tools.
const QColor s_simulationtools_trigger(200, 20, 30);
const QColor s_simulationtools_hollow(20, 190, 40);
// This colour and the next are not set in the palette by the test: they are what the tools are
// expected to paint by themselves, the bar while there is no link and the disc in either state.
const QColor s_simulationtools_bar(120, 125, 134);
const QColor s_simulationtools_disc(78, 81, 86);

// Allows a difference of 2 per colour channel but none in alpha: (202, 18, 30) is near (200, 20,
// 30), while (203, 20, 30) or a partly transparent pixel is not.
bool s_simulationtools_near(const QColor& a, const QColor& b)
{
    return (qAbs(a.red() - b.red()) <= 2) && (qAbs(a.green() - b.green()) <= 2) && (qAbs(a.blue() - b.blue()) <= 2)
        && (a.alpha() == b.alpha());
}

} // namespace

// Plug-ins are loaded once for all tests, while each test and each data row gets an empty document
// and an empty log. The tests build their scene with addTool() and link(), press Start through its
// controller and then read the log.
class TestSimulationTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pluginsAreTheStartAndEndTools_data();
    void pluginsAreTheStartAndEndTools();
    void instancesHaveAFixedSizeAndOneTrigger_data();
    void instancesHaveAFixedSizeAndOneTrigger();
    void startAloneSendsANewContextOnItsOutput();
    void endPrintsTheReportOfTheContextThatReachesIt();
    void twoStartsGiveTwoReports();
    void endWithoutContextStillReports();
    void linkedToolsWorkAfterReload();
    void deletedEndToolAndItsUndo();
    void painting_data();
    void painting();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static TarnelSystemViewToolPlugin* plugin(const QString& toolUuid);
    SystemViewToolInstance* addTool(const QString& toolUuid, const QPointF& position = QPointF());
    // Returns true only if exactly one link was added to the view. The order of the arguments
    // matters: the first tool gives the trigger output, the second the trigger input.
    static bool link(SystemViewToolInstance* start, SystemViewToolInstance* end);

    QTemporaryDir _dir;
    // Belongs to the current document, so it has to be set again whenever another document takes
    // its place, and it is null between tests.
    SystemView* _view = nullptr;
};


void TestSimulationTools::initTestCase()
{
    // Test mode and the application's names come before the plug-ins are loaded, so that standard
    // paths asked for by the framework lead to test locations and not to the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_simulationtools"));
    QVERIFY(_dir.isValid());
    // Installed before the plug-ins load; the returned handler is the one QtTest uses, and it is
    // needed for forwarding and for the restore at the end.
    s_simulationtools_previousHandler = qInstallMessageHandler(&s_simulationtools_handler);
    // The font of the painted labels, from the framework's resources.
    QVERIFY(QFontDatabase::addApplicationFont(
                QStringLiteral(":/resources/fonts/asapcondensed/AsapCondensed-Bold.ttf")) >= 0);

    PluginManager& manager = PluginManager::instance();
    manager.addPluginPath(QStringLiteral(SIMULATIONTOOLS_PLUGIN_DIR));
    manager.initPlugins();
    manager.loadPlugins();
    // A failure here ends the whole run, which is why the tests can pass plugin() results on
    // without checking them again.
    QVERIFY(plugin(Families::LAUNCH_RUN) != nullptr);
    QVERIFY(plugin(Families::HALT_RUN) != nullptr);
}


void TestSimulationTools::init()
{
    // Commands left on the stack would refer to objects of an earlier document, so they go before
    // the new one is set.
    UndoRedo::instance().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
    // Emptied as the last step, because the tests compare exact message counts and messages logged
    // while the document is set up must not be among them.
    s_simulationtools_log().clear();
}


void TestSimulationTools::cleanup()
{
    // Undo commands and the view manager can refer to objects of the document, so both are cleared
    // before the document itself.
    UndoRedo::instance().clear();
    SystemViewManager::instance().clearAll();
    handler().clearCurrentDocument();
    _view = nullptr;
}


void TestSimulationTools::cleanupTestCase()
{
    handler().setdocument(nullptr);
    // Ends the recording, so that messages logged during shutdown go straight to the earlier
    // handler.
    qInstallMessageHandler(s_simulationtools_previousHandler);
}


TarnelSystemViewToolPlugin* TestSimulationTools::plugin(const QString& toolUuid)
{
    // Gives null both when the manager has no plug-in with this identifier and when the plug-in
    // found is of another type, since qobject_cast accepts null.
    return qobject_cast<TarnelSystemViewToolPlugin*>(PluginManager::instance().getSystemViewToolPlugin(toolUuid));
}


SystemViewToolInstance* TestSimulationTools::addTool(const QString& toolUuid, const QPointF& position)
{
    // The cast gives null when no tool instance was made; in that case nothing is added to the
    // view and the caller gets the null.
    auto* tool = qobject_cast<SystemViewToolInstance*>(
        _view->createInstanceFromToolPlugin(plugin(toolUuid), QString(), true, QJsonObject()));
    if (tool != nullptr) {
        // The position is set before the tool joins the view, so the view receives it in its final
        // place.
        tool->setposition(position);
        _view->addInstance(tool);
    }
    return tool;
}


// A trigger link from the Start tool's output to the End tool's input, through the handler.
bool TestSimulationTools::link(SystemViewToolInstance* start, SystemViewToolInstance* end)
{
    // Counted beforehand, so the result reflects this call alone even if the view already has
    // links, as in the test with two Start tools.
    const int links = static_cast<int>(start->systemView()->links().size());
    handler().createLink(start, start->controller()->triggerOut(), end, end->controller()->triggerIn());
    return start->systemView()->links().size() == links + 1;
}


void TestSimulationTools::pluginsAreTheStartAndEndTools_data()
{
    QTest::addColumn<QString>("toolUuid");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("reason");

    // The identifiers are spelled out here, while initTestCase() looks the plug-ins up by the
    // Families constants. Both ways have to find a plug-in, so a change to either side shows up.
    QTest::newRow("Start") << QStringLiteral("com.orvalink.tarnel.tool.launchrun") << QStringLiteral("LaunchRun")
                           << QStringLiteral("LaunchRunPlugin") << QStringLiteral("Start") << 5
                           << QStringLiteral("image://orvtoolsfont/iconStart")
                           << QStringLiteral("qrc:/qml/LaunchRun/LaunchRunSystemViewItem.qml")
                           << QStringLiteral("LaunchRun") << QStringLiteral("internal class");
    // The reasons of the two rows differ in the case of their first letter, and the search for
    // them in the error text is case-sensitive.
    QTest::newRow("End") << QStringLiteral("com.orvalink.tarnel.tool.haltrun") << QStringLiteral("HaltRun")
                         << QStringLiteral("HaltRunPlugin") << QStringLiteral("End") << 6
                         << QStringLiteral("image://orvtoolsfont/iconEnd")
                         << QStringLiteral("qrc:/qml/HaltRun/HaltRunSystemViewItem.qml")
                         << QStringLiteral("HaltRun") << QStringLiteral("Internal class");
}


void TestSimulationTools::pluginsAreTheStartAndEndTools()
{
    QFETCH(QString, toolUuid);
    QFETCH(QString, library);
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, icon);
    QFETCH(QString, item);
    QFETCH(QString, module);
    QFETCH(QString, reason);

    TarnelSystemViewToolPlugin* tool = plugin(toolUuid);
    QVERIFY(tool != nullptr);
    QCOMPARE(QString::fromLatin1(tool->metaObject()->className()), className);
    QCOMPARE(tool->uuid(), toolUuid);
    QCOMPARE(tool->name(), name);
    QVERIFY(tool->isInToolbar());
    // Compared with the number as well as with the constant on the next line, so a changed
    // constant is noticed too.
    QCOMPARE(tool->toolbarGroup(), 10u);
    QCOMPARE(tool->toolbarGroup(), Families::TOOLBARGROUP_BUSINESS_PROCESS);
    QCOMPARE(tool->toolbarIndexInGroup(), index);
    QCOMPARE(tool->toolbarIcon(), QUrl(icon));
    QCOMPARE(tool->systemViewItemUrl(), QUrl(item));
    // Turns the URL into a resource path that QFile can open:
    // qrc:/qml/HaltRun/HaltRunSystemViewItem.qml becomes :/qml/HaltRun/HaltRunSystemViewItem.qml.
    QVERIFY(QFile::exists(QLatin1Char(':') + QUrl(item).path()));

    // The metadata, as the plug-in manager reads it.
    QPluginLoader loader(QDir(QStringLiteral(SIMULATIONTOOLS_PLUGIN_DIR)).filePath(QStringLiteral("lib%1.so").arg(library)));
    // Reading the metadata does not load the library. The file name is built from the library
    // column, for example libHaltRun.so.
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(),
             QStringLiteral("com.orvalink.tarnel.SystemViewToolPlugin/1.0"));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), className);
    // Qt stores the plug-in's own JSON under this key, next to the IID and class name that it
    // writes itself.
    const QJsonObject own = metaData.value(QStringLiteral("MetaData")).toObject();
    QCOMPARE(own.value(QStringLiteral("name")).toString(), library);
    QCOMPARE(own.value(QStringLiteral("version")).toString(), QStringLiteral("0.0.0"));
    QCOMPARE(own.value(QStringLiteral("description")).toString(), QStringLiteral("TODO"));

    // The controller type is known to QML but cannot be created there.
    QQmlEngine engine;
    // A new engine is enough to see the modules, because QML type registrations hold for the whole
    // process.
    QQmlComponent component(&engine);
    // Both markers take the module name, so the Start row compiles "import LaunchRun 1.0" followed
    // by "LaunchRunController {}".
    component.setData(QStringLiteral("import QtQml 2.15\nimport %1 1.0\n%1Controller {}").arg(module).toUtf8(), QUrl());
    QVERIFY(component.isError());
    // An error alone would prove little, since an unknown module gives one as well. The reason
    // text shows that the type was found and its creation refused.
    QVERIFY2(component.errorString().contains(reason), qPrintable(component.errorString()));
}


void TestSimulationTools::instancesHaveAFixedSizeAndOneTrigger_data()
{
    QTest::addColumn<QString>("toolUuid");
    QTest::addColumn<bool>("hasInput");

    // One flag describes both sides: a tool with a trigger input must have no trigger output, and
    // the other way round.
    QTest::newRow("Start") << Families::LAUNCH_RUN << false;
    QTest::newRow("End") << Families::HALT_RUN << true;
}


void TestSimulationTools::instancesHaveAFixedSizeAndOneTrigger()
{
    QFETCH(QString, toolUuid);
    QFETCH(bool, hasInput);

    SystemViewToolInstance* tool = addTool(toolUuid, QPointF(100, 100));
    QVERIFY(tool != nullptr);
    SystemViewToolInstanceController* controller = tool->controller();
    QVERIFY(controller != nullptr);
    QCOMPARE(tool->toolUuid(), toolUuid);
    QCOMPARE(tool->size(), QSizeF(80, 80));
    // Minimum and maximum equal to the size are what make it fixed; the size alone would only show
    // the starting value.
    QCOMPARE(tool->minimumSize(), QSizeF(80, 80));
    QCOMPARE(tool->maximumSize(), QSizeF(80, 80));
    QVERIFY(controller->hasCustomPaint());
    QCOMPARE(controller->triggerIn() != nullptr, hasInput);
    QCOMPARE(controller->triggerOut() != nullptr, !hasInput);
    // The data inputs and outputs are empty for both tools, although each has a trigger: triggers
    // are not listed among them.
    QCOMPARE(controller->inputsAsReference().count(), 0);
    QCOMPARE(controller->outputsAsReference().count(), 0);

    QCOMPARE(tool->geometry(), QRectF(100, 100, 80, 80));
}


void TestSimulationTools::startAloneSendsANewContextOnItsOutput()
{
    SystemViewToolInstance* start = addTool(Families::LAUNCH_RUN);
    QVERIFY(start != nullptr);
    auto* controller = qobject_cast<LaunchRunController*>(start->controller());
    QVERIFY(controller != nullptr);
    SystemViewTriggerIO* output = controller->triggerOut();
    // Read before the press, because the output already has a context then and the test must show
    // that another one replaces it.
    const QString before = output->currentSimulationContext().uuid();
    // Watches the output itself, so the write is seen although no link leads anywhere.
    QSignalSpy written(output, &SystemViewBaseIO::written);
    const int undoCount = UndoRedo::instance().count();

    controller->sendNewSimulationContext();
    QCOMPARE(written.count(), 1);
    const SystemSimulationContext context = output->currentSimulationContext();
    QVERIFY(!context.uuid().isEmpty());
    QVERIFY(context.uuid() != before);
    // A log entry is a pair whose second part is the text; a new context starts with this single
    // entry.
    QCOMPARE(context.log().size(), 1);
    QCOMPARE(context.log().constFirst().second, QStringLiteral("New context initialized"));
    // The press writes the trigger but carries only the context: there is still no valid value and
    // no timestamp.
    QVERIFY(!output->currentValue().isValid());
    QCOMPARE(output->currentTimestamp(), SystemViewBaseIO::NO_TIMESTAMP);
    // Compares the complete list of debug messages since init(), letter for letter and in order,
    // so one more debug message from anywhere makes it fail.
    QCOMPARE(s_simulationtools_lines(QtDebugMsg),
             QStringList({QStringLiteral("//TODO: Initialize a new context"),
                          QStringLiteral("//TODO: Then send that context along an implusion on the output")}));
    QVERIFY(s_simulationtools_lines(QtInfoMsg).isEmpty());
    // Starting a run is not an edit of the document, so it must leave no undo step.
    QCOMPARE(UndoRedo::instance().count(), undoCount);

    // Each press is a new run.
    controller->sendNewSimulationContext();
    // The spy keeps counting from the first press, hence 2 and not 1.
    QCOMPARE(written.count(), 2);
    QVERIFY(output->currentSimulationContext().uuid() != context.uuid());
}


void TestSimulationTools::endPrintsTheReportOfTheContextThatReachesIt()
{
    SystemViewToolInstance* start = addTool(Families::LAUNCH_RUN, QPointF(0, 0));
    SystemViewToolInstance* end = addTool(Families::HALT_RUN, QPointF(300, 0));
    QVERIFY(start != nullptr && end != nullptr);
    QVERIFY(link(start, end));
    auto* controller = qobject_cast<LaunchRunController*>(start->controller());
    QVERIFY(controller != nullptr);
    SystemViewTriggerIO* input = end->controller()->triggerIn();

    // The context travels along the link within this call; the log is read right after it without
    // running an event loop.
    controller->sendNewSimulationContext();
    const SystemSimulationContext sent = controller->triggerOut()->currentSimulationContext();
    const QStringList info = s_simulationtools_lines(QtInfoMsg);
    // One header, the "Report:" line and two log entries.
    QCOMPARE(info.size(), 4);
    QCOMPARE(info.at(0), QStringLiteral("Simulation %1 ended").arg(sent.uuid()));
    QCOMPARE(info.at(1), QStringLiteral("Report:"));
    // An entry reads as context identifier, ISO time with milliseconds and an optional zone
    // suffix, then the text. The three captures let the test check identifier and text while
    // leaving the time open.
    const QRegularExpression entry(QStringLiteral("^(.+) - (\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\S*) - (.+)$"));
    QStringList texts;
    // Starts at 2 to skip the header and the "Report:" line, which do not have the form of an
    // entry.
    for (qsizetype i = 2; i < info.size(); ++i) {
        const QRegularExpressionMatch match = entry.match(info.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(info.at(i)));
        QCOMPARE(match.captured(1), sent.uuid());
        texts.append(match.captured(3));
    }
    QCOMPARE(texts, QStringList({QStringLiteral("New context initialized"), QStringLiteral("End of simulation")}));
    // The first printed entry must equal the sender's own formatted entry, time included, which
    // shows that the entry was passed on and not made again on arrival.
    QCOMPARE(info.at(2), sent.getLogRepport().constFirst());

    // The input keeps the run as it arrived: the closing entry went only into the printed copy.
    const SystemSimulationContext held = input->currentSimulationContext();
    QCOMPARE(held.uuid(), sent.uuid());
    // Two entries were printed but one is held. If the End tool wrote its closing entry into the
    // input's context, this would be 2.
    QCOMPARE(held.log().size(), 1);
    QCOMPARE(held.log().constFirst().second, QStringLiteral("New context initialized"));
}


void TestSimulationTools::twoStartsGiveTwoReports()
{
    SystemViewToolInstance* first = addTool(Families::LAUNCH_RUN, QPointF(0, 0));
    SystemViewToolInstance* second = addTool(Families::LAUNCH_RUN, QPointF(0, 200));
    SystemViewToolInstance* end = addTool(Families::HALT_RUN, QPointF(300, 100));
    QVERIFY(link(first, end));
    QVERIFY(link(second, end));

    qobject_cast<LaunchRunController*>(first->controller())->sendNewSimulationContext();
    qobject_cast<LaunchRunController*>(second->controller())->sendNewSimulationContext();
    // Each Start tool's output keeps its own last context, so both identifiers can still be read
    // after the second press.
    const QString firstId = first->controller()->triggerOut()->currentSimulationContext().uuid();
    const QString secondId = second->controller()->triggerOut()->currentSimulationContext().uuid();
    QVERIFY(firstId != secondId);

    const QStringList info = s_simulationtools_lines(QtInfoMsg);
    // Entry lines begin with a context identifier and "Report:" with another word, so the pattern
    // keeps just the headers, in the order of the presses.
    const QStringList headers = info.filter(QRegularExpression(QStringLiteral("^Simulation ")));
    QCOMPARE(headers, QStringList({QStringLiteral("Simulation %1 ended").arg(firstId),
                                   QStringLiteral("Simulation %1 ended").arg(secondId)}));
    QCOMPARE(info.count(QStringLiteral("Report:")), 2);
    // Two reports of four lines: the first fills indexes 0 to 3 and the second 4 to 7, so 3 and 7
    // are the closing entries. A context that gathered entries from both runs would give more
    // lines.
    QCOMPARE(info.size(), 8);
    QVERIFY(info.at(3).startsWith(firstId + QStringLiteral(" - ")));
    QVERIFY(info.at(7).startsWith(secondId + QStringLiteral(" - ")));
    QVERIFY(info.at(7).endsWith(QStringLiteral(" - End of simulation")));
}


// A value written on the input without a run sent with it (as the program writes
// values observed on the network) reports the run the input holds.
void TestSimulationTools::endWithoutContextStillReports()
{
    SystemViewToolInstance* end = addTool(Families::HALT_RUN);
    SystemViewTriggerIO* input = end->controller()->triggerIn();
    // The input has a context from the start, before any run reaches it; the report must name this
    // one.
    const QString held = input->currentSimulationContext().uuid();
    input->write();
    const QStringList info = s_simulationtools_lines(QtInfoMsg);
    // Header, "Report:" and two entries, so the held context already has one entry of its own
    // before the closing one is added.
    QCOMPARE(info.size(), 4);
    QCOMPARE(info.constFirst(), QStringLiteral("Simulation %1 ended").arg(held));
    QVERIFY(info.constLast().endsWith(QStringLiteral(" - End of simulation")));
    QCOMPARE(input->currentSimulationContext().log().size(), 1);
}


// A saved view with a Start tool linked to an End tool, loaded again: the tools come
// back at their size with their trigger link, and a press still reaches the End tool.
void TestSimulationTools::linkedToolsWorkAfterReload()
{
    SystemViewToolInstance* start = addTool(Families::LAUNCH_RUN, QPointF(0, 0));
    SystemViewToolInstance* end = addTool(Families::HALT_RUN, QPointF(300, 0));
    QVERIFY(link(start, end));
    // The identifiers are kept because the tool pointers become invalid once the old document is
    // deleted below.
    const QString startUuid = start->uuid();
    const QString endUuid = end->uuid();

    const QJsonDocument saved = handler().toJsonDocument();
    QList<JsonDocumentError> errors;
    // Loading only builds the document; it becomes the current one with setdocument() further
    // down.
    SystemDocument* loaded = handler().loadDocumentFromSystemJson(saved, errors, QString());
    QVERIFY(loaded != nullptr);
    // The message may be evaluated even when the check passes, and first() must not be called on
    // an empty list, hence the inner test.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.first().message));
    UndoRedo::instance().clear();
    // Takes over the old document so that it is deleted here, but only after the handler has
    // switched to the loaded one; until then the handler still points to it. The undo stack was
    // emptied first because its commands belong to the old document.
    std::unique_ptr<SystemDocument> previous(handler().document());
    handler().setdocument(loaded);
    previous.reset();
    // The former view went with the old document, so the lookups below have to use the new one.
    _view = loaded->currentSystemView();

    auto* restoredStart = qobject_cast<SystemViewToolInstance*>(_view->getInstanceByUuid(startUuid));
    auto* restoredEnd = qobject_cast<SystemViewToolInstance*>(_view->getInstanceByUuid(endUuid));
    QVERIFY(restoredStart != nullptr && restoredEnd != nullptr);
    QCOMPARE(restoredStart->size(), QSizeF(80, 80));
    QCOMPARE(restoredEnd->maximumSize(), QSizeF(80, 80));
    QCOMPARE(_view->links().size(), 1);
    QVERIFY(restoredEnd->controller()->triggerIn()->hasLinks());

    // Drops whatever was logged while saving and loading, so that the four lines counted below
    // come from the press alone.
    s_simulationtools_log().clear();
    auto* controller = qobject_cast<LaunchRunController*>(restoredStart->controller());
    QVERIFY(controller != nullptr);
    controller->sendNewSimulationContext();
    const QStringList info = s_simulationtools_lines(QtInfoMsg);
    QCOMPARE(info.size(), 4);
    QCOMPARE(info.constFirst(),
             QStringLiteral("Simulation %1 ended").arg(controller->triggerOut()->currentSimulationContext().uuid()));
}


// The End tool deleted through the handler takes its link with it: a press reports
// nothing. Undone, tool and link are back and the next press is reported.
void TestSimulationTools::deletedEndToolAndItsUndo()
{
    SystemViewToolInstance* start = addTool(Families::LAUNCH_RUN, QPointF(0, 0));
    SystemViewToolInstance* end = addTool(Families::HALT_RUN, QPointF(300, 0));
    QVERIFY(link(start, end));
    const QString endUuid = end->uuid();
    auto* controller = qobject_cast<LaunchRunController*>(start->controller());
    QVERIFY(controller != nullptr);

    // From here on the End tool is looked up by its identifier and the old pointer is not used
    // again.
    handler().deleteInstance(end);
    QVERIFY(_view->getInstanceByUuid(endUuid) == nullptr);
    QCOMPARE(_view->links().size(), 0);
    QVERIFY(!controller->triggerOut()->hasLinks());
    // A press without any link must still work; it just reaches no End tool, so no info line
    // appears.
    controller->sendNewSimulationContext();
    QVERIFY(s_simulationtools_lines(QtInfoMsg).isEmpty());

    // A single undo has to bring back both the tool and its link, as the deletion is one step.
    UndoRedo::instance().undo();
    QVERIFY(_view->getInstanceByUuid(endUuid) != nullptr);
    QCOMPARE(_view->links().size(), 1);
    controller->sendNewSimulationContext();
    const QStringList info = s_simulationtools_lines(QtInfoMsg);
    // The log was not emptied after the press without link, so 4 and not 8 also shows that this
    // earlier press is not reported late.
    QCOMPARE(info.size(), 4);
    QCOMPARE(info.constFirst(),
             QStringLiteral("Simulation %1 ended").arg(controller->triggerOut()->currentSimulationContext().uuid()));
}


void TestSimulationTools::painting_data()
{
    QTest::addColumn<QString>("toolUuid");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("label");
    // Local x of a point of the bar, of the side without bar, and of the trigger point.
    QTest::addColumn<int>("barX");
    // The two tools mirror each other. The disc covers x from 15 to 65, so 70 lies on the Start
    // tool's bar towards its trigger at 80, and 10 on the End tool's bar towards its trigger at 0.
    QTest::addColumn<int>("emptyX");
    QTest::addColumn<int>("triggerX");

    QTest::newRow("Start") << Families::LAUNCH_RUN << false << QStringLiteral("START") << 70 << 10 << 80;
    QTest::newRow("Start, linked") << Families::LAUNCH_RUN << true << QStringLiteral("START") << 70 << 10 << 80;
    QTest::newRow("End") << Families::HALT_RUN << false << QStringLiteral("END") << 10 << 70 << 0;
    QTest::newRow("End, linked") << Families::HALT_RUN << true << QStringLiteral("END") << 10 << 70 << 0;
}


void TestSimulationTools::painting()
{
    QFETCH(QString, toolUuid);
    QFETCH(bool, linked);
    QFETCH(QString, label);
    QFETCH(int, barX);
    QFETCH(int, emptyX);
    QFETCH(int, triggerX);

    // The 80 px tool sits in a 120 px image with a margin of 20 on each side, so that a trigger
    // point centred on the tool's edge is not cut off.
    const QPoint origin(20, 20);
    SystemViewToolInstance* tool = addTool(toolUuid, origin);
    QVERIFY(tool != nullptr);
    if (linked) {
        const bool isStart = (toolUuid == Families::LAUNCH_RUN);
        // A link needs a Start and an End, so the partner is always the other kind.
        SystemViewToolInstance* other = addTool(isStart ? Families::HALT_RUN : Families::LAUNCH_RUN, QPointF(400, 0));
        QVERIFY(isStart ? link(tool, other) : link(other, tool));
    }
    SystemViewThemePalette palette;
    palette.setioTrigger(s_simulationtools_trigger);
    palette.settriggerHollowedColor(s_simulationtools_hollow);

    QImage image(120, 120, QImage::Format_ARGB32);
    // A new image has undefined pixels. With a transparent ground, alpha 0 later proves that
    // nothing was painted at a point.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        tool->renderToPainter(painter, palette);
    }
    // Takes coordinates local to the tool and adds its position in the view, where it is painted:
    // local (80, 40) is image pixel (100, 60).
    const auto pixel = [&image, &origin](int x, int y) { return image.pixelColor(origin + QPoint(x, y)); };

    // The bar, mid height, on one side only.
    const QColor bar = linked ? s_simulationtools_trigger : s_simulationtools_bar;
    QVERIFY2(s_simulationtools_near(pixel(barX, 39), bar), qPrintable(pixel(barX, 39).name(QColor::HexArgb)));
    QVERIFY(s_simulationtools_near(pixel(barX, 40), bar));
    // Rows 39 and 40 are painted while 36 and 43 are empty, so the bar is centred and at most six
    // rows thick.
    QCOMPARE(pixel(barX, 36).alpha(), 0);
    QCOMPARE(pixel(barX, 43).alpha(), 0);
    QCOMPARE(pixel(emptyX, 39).alpha(), 0);

    // The disc of 50 px, centred.
    QVERIFY(s_simulationtools_near(pixel(40, 17), s_simulationtools_disc));
    // With the centre at (40, 40) and a radius of 25, the points (40, 17) and (20, 30) lie about
    // 23 and 22 px away, inside the disc and clear of the label; rows 13 and 67 are 27 px away,
    // outside it.
    QVERIFY(s_simulationtools_near(pixel(20, 30), s_simulationtools_disc));
    QCOMPARE(pixel(40, 13).alpha(), 0);
    QCOMPARE(pixel(40, 67).alpha(), 0);

    // The trigger point at the middle of its edge: filled once linked, hollow otherwise.
    const QColor point = linked ? s_simulationtools_trigger : s_simulationtools_hollow;
    QVERIFY2(s_simulationtools_near(pixel(triggerX, 40), point), qPrintable(pixel(triggerX, 40).name(QColor::HexArgb)));

    // The label, white, inside the disc, as wide as its text in the tools' font.
    int left = 80;
    // The start values are crossed, 80 and -1, so that without any white pixel right stays below
    // left and the check after the loop fails.
    int right = -1;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QColor color = pixel(x, y);
            // Only nearly white, opaque pixels count as label; the disc, the bar and both trigger
            // colours have at least one channel well below 220.
            if ((color.red() > 220) && (color.green() > 220) && (color.blue() > 220) && (color.alpha() == 255)) {
                left = qMin(left, x);
                right = qMax(right, x);
                // Compares squared distances: (60, 50) gives 400 + 100 = 500, less than 625, and
                // is inside the disc. The first pixel outside ends the test.
                QVERIFY((x - 40) * (x - 40) + (y - 40) * (y - 40) < 25 * 25);
            }
        }
    }
    QVERIFY2(right >= left, "no white label");
    // The middle of the label may be 2 px off the centre: from 20 to 59 it is 39 in whole numbers,
    // 1 px away.
    QVERIFY(qAbs((left + right) / 2 - 40) <= 2);
    QFont font(QStringLiteral("Asap Condensed"));
    // Family, size and weight have to match what the tools paint with. The family is available
    // through the font file added in initTestCase(); without it Qt would measure a substitute
    // font.
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    const int advance = QFontMetrics(font).horizontalAdvance(label);
    // Pixels from 24 to 55 make a width of 32, both ends included. The 4 px of room are needed
    // because the advance also counts the blank space beside the letters and faint edge pixels are
    // left out.
    QVERIFY2(qAbs(right - left + 1 - advance) <= 4, qPrintable(QStringLiteral("%1 %2").arg(right - left + 1).arg(advance)));
}

// Fonts and font metrics need a GUI application object, which this main function creates before
// the tests run.
QTEST_MAIN(TestSimulationTools)

#include "tst_simulationtools.moc"
