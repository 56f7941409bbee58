// The Service Observer tool, loaded from the build's plug-in folder as the
// program loads it: its plug-in and agent selector, the choice of the observed
// party and the options in the instance's data (undoable, saved with the
// system, converted from the older form and from previous-generation platform
// files), the decoding of the replies the program receives, the bounded
// history and its display rows, the CSV export and the painting for exports.
// The bus part runs real agents on the loopback device: an orvtestagent
// "pump" and a second agent "valve" driven through the library's C API.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <orvalink.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <callwatchermanager.h>
#include <callwatcherplugin.h>
#include <qmlsortfilteragents.h>
#include <serviceargumentinfo.h>
#include <serviceinfo.h>
#include <serviceinfovm.h>

#include "networktestsupport.h"
#include "orvtestports.h"
#include "paintrecorder.h"

namespace {

using Families = ReservedAgentAndToolFamilies;

// The agents of the tests. The pump answers "start" with "started" (the call's
// integer and text come back); "report" declares three arguments.
const char* const s_callwatchertest_pump = R"({"definition": {"name": "pump", "family": "test",
  "services": [
    {"name": "start", "description": "<html><body><p>Starts <b>the</b> pump</p></body></html>",
     "arguments": [{"name": "speed", "type": "INTEGER"}, {"name": "mode", "type": "STRING"}],
     "replies": [{"name": "started", "description": "Pump started",
                  "arguments": [{"name": "speed", "type": "INTEGER"}, {"name": "mode", "type": "STRING"}]}]},
    {"name": "probe",
     "replies": [{"name": "report", "description": "Three values",
                  "arguments": [{"name": "a", "type": "INTEGER"}, {"name": "b", "type": "STRING"},
                                {"name": "c", "type": "BOOL"}]},
                 {"name": "values", "description": "One of each",
                  "arguments": [{"name": "i", "type": "INTEGER"}, {"name": "d", "type": "DOUBLE"},
                                {"name": "s", "type": "STRING"}, {"name": "b", "type": "BOOL"},
                                {"name": "x", "type": "IMPULSION"}, {"name": "raw", "type": "DATA"}]}]}]}})";
// The valve declares one service and no reply. That makes it a valid callee for "valve.open",
// while a lookup of "started" among its services finds nothing, which is what the outgoing reply
// row of the notifications relies on.
const char* const s_callwatchertest_valve = R"({"definition": {"name": "valve", "family": "test",
  "services": [{"name": "open", "description": "Opens the valve"}]}})";

// Parses the text and keeps only the inner "definition" object, the form from which addAgent and
// addRunningRecord build. The bus test writes the same texts whole to files instead. Parse errors
// are not reported here: a malformed text gives an empty object.
QJsonObject s_callwatchertest_definition(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object().value(QStringLiteral("definition")).toObject();
}

// An integer frame is the four raw bytes of the value in the byte order of the machine, so 7 is 07
// 00 00 00 on a little-endian one. The array copies the bytes, so taking the address of the
// parameter is fine.
QByteArray s_callwatchertest_int(qint32 value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// A double frame is the eight raw bytes of the value; the short frame case of the replies leaves
// one out to get "7 byte(s) received, 8 expected".
QByteArray s_callwatchertest_double(double value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// A text as a string frame: with its terminating zero.
QByteArray s_callwatchertest_string(const QByteArray& text)
{
    // Appending the character adds one byte even though it is zero: "fast" becomes five bytes and
    // an empty text becomes one byte, not an empty frame.
    return text + '\0';
}

// Gives a row as a tag, a colon and its value, such as "ARG:7". A type that is not in the table
// gives an empty tag, so the text starts with the colon and matches no expected row.
QString s_callwatchertest_rowText(const ServiceInfoVM* row)
{
    static const QHash<int, QString> kinds{{ServiceInfoType::ARGUMENT, QStringLiteral("ARG")},
                                           {ServiceInfoType::ARGUMENT_ERROR, QStringLiteral("ERR")},
                                           {ServiceInfoType::TIMESTAMP, QStringLiteral("TIME")},
                                           {ServiceInfoType::INFO, QStringLiteral("INFO")}};
    return kinds.value(row->type()) + QLatin1Char(':') + row->value();
}

// The rows as the list shows them; timestamps as "TIME".
QStringList s_callwatchertest_visibleRows(ZqSortFilterProxyModel* proxy)
{
    QStringList rows;
    // Walks the proxy by its own indexes, so the result has the proxy's order and leaves out what
    // it filters. The same rows read from the controller's source list come in creation order.
    for (qsizetype i = 0; i < proxy->count(); ++i) {
        const auto* row = qobject_cast<const ServiceInfoVM*>(proxy->get(i));
        // An item that is not a row becomes "?", which makes the list comparison fail with a
        // readable text instead of dereferencing null. Times differ from run to run, so they are
        // reduced to a fixed word.
        rows.append(row == nullptr                                ? QStringLiteral("?")
                    : (row->type() == ServiceInfoType::TIMESTAMP) ? QStringLiteral("TIME")
                                                                  : s_callwatchertest_rowText(row));
    }
    return rows;
}

// Returns the lines of a text file without their line feeds. An unreadable file or one without a
// final line feed gives a single marker entry, so the reason shows up in the failed comparison.
QStringList s_callwatchertest_lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QString text = QString::fromUtf8(file.readAll());
    if (!text.endsWith(QLatin1Char('\n')))
        return {QStringLiteral("<no final line feed>")};
    // The last line feed ends a line rather than starting another. Left in place, "a\nb\n" would
    // split into three entries, the last one empty.
    text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Reads one CSV line written with "; " between fields and double quotes around
// the fields that need them.
QStringList s_callwatchertest_csvFields(const QString& line)
{
    // Reads character by character with one state, inside or outside quotes. The line mode; "a; b"
    // gives the two fields mode and a; b, since a separator inside quotes is plain text.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, so this case has to be
            // tested before the closing quote. The length check keeps the look ahead within the
            // line when the closing quote is its last character.
            if (c == QLatin1Char('"') && (i + 1 < line.size()) && (line.at(i + 1) == QLatin1Char('"'))) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            // A quote opens a quoted field only while the field is still empty. Later in an
            // unquoted field it falls through to the last branch and is kept as it is.
            quoted = true;
        } else if (line.mid(i, 2) == QLatin1String("; ")) {
            fields.append(field);
            field.clear();
            // The separator has two characters; the loop's own step passes the semicolon and this
            // one the blank, which would otherwise begin the next field.
            ++i;
        } else {
            field += c;
        }
    }
    // No separator follows the last field, so it is added after the loop. A line of n separators
    // therefore gives n + 1 fields, and an empty line gives one empty field.
    fields.append(field);
    return fields;
}

void s_callwatchertest_fillPalette(SystemViewThemePalette& palette)
{
    // Only these two colours are set; the rest stay as the palette constructs them. The text
    // colour differs slightly from a painter's default black pen, so the recorded pens can tell
    // the two apart.
    palette.setwindowColor(QColor(255, 255, 255));
    palette.settextColor(QColor(1, 2, 3));
}

} // namespace

// The table of replies has a column of frame lists, and QTest needs the type of a column to be
// known to the meta-type system. The macro specialises a Qt template, so it stands outside the
// anonymous namespace.
Q_DECLARE_METATYPE(QList<QByteArray>)

class TestCallWatcher : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name. The first and the last run once, while init and cleanup
    // run around each test function and, for a test with a table, around each row of it. Every row
    // thus gets a new document and a new tool.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pluginIsTheServiceObserverTool();
    void agentSelectorListsTheProgramFirst();
    void choosingAnAgent();
    void options();
    void olderSelectionKeyIsConverted();
    void selectionRestoredAfterReload();
    // A slot with the suffix _data fills the table for the test of the same name; QFETCH in the
    // test then reads the columns by name and type. Both must agree with addColumn, or the run
    // aborts.
    void platformFileGivesAServiceObserver_data();
    void platformFileGivesAServiceObserver();
    void notifications_data();
    void notifications();
    void replies_data();
    void replies();
    void historyBounds();
    void rows_data();
    void rows();
    void csvExport();
    void csvExportFailures();
    void painting_data();
    void painting();

    // Slots run in the order of declaration, so this comes last. It connects the program to a
    // network, whereas the tests above emit the notifications themselves and compare complete
    // lists of recorded calls.
    void callsOnTheBus();

private:
    // The document handler and the undo stack are singletons that live through all tests. What one
    // test leaves in them would reach the next, which is why init and cleanup both reset them.
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    static BaseTarnelSystemViewToolPlugin* plugin()
    {
        return PluginManager::instance().getSystemViewToolPlugin(Families::SERVICEOBSERVER);
    }
    /// A new Service Observer in the current view.
    SystemViewToolInstance* addTool();
    static CallWatcherManager* controllerOf(SystemViewToolInstance* tool)
    {
        // Accepts null and gives null for a tool whose controller is of another class, so a failed
        // lookup or cast can be passed straight in and checked once at the end.
        return (tool != nullptr) ? qobject_cast<CallWatcherManager*>(tool->controller()) : nullptr;
    }
    /// An agent instance named @p name of a class made from @p definition.
    SystemViewClassInstance* addAgent(const QString& name, const QJsonObject& definition);
    /// A running record of @p agentUuid on @p instance, with @p definition.
    RunningAgentInfo* addRunningRecord(SystemViewClassInstance* instance, const QString& agentUuid,
                                       const QJsonObject& definition);
    /// @p count calls of the program to the pump, each of two rows of @p infoLength characters.
    static void recordProgramCalls(CallWatcherManager* controller, int count);

    // Created in initTestCase and kept until this object goes, so that messages are captured
    // during all tests. They are read and cleared through static functions of the class.
    std::unique_ptr<nettest::LogCapture> _logs;
    // One temporary folder for the whole run, removed with this object. Files written by one test
    // are still there in the next ones, so tests must not rely on it being empty.
    QTemporaryDir _dir;
    // These three pointers are borrowed, and nothing in this class deletes through them. They are
    // valid for the document set in init and are nulled in cleanup; a test that replaces the
    // document has to renew them itself.
    SystemView* _view = nullptr;
    SystemViewToolInstance* _tool = nullptr;
    CallWatcherManager* _controller = nullptr;
    // Declared before the peer on purpose of lifetime: the peer is constructed with this host's
    // pointer, and members are destroyed in reverse order, so the peer goes first.
    std::unique_ptr<Host> _host;
    std::unique_ptr<Peer> _peer;
    QString _ownName;
};


void TestCallWatcher::initTestCase()
{
    // Has to come before the first use of a standard path. Test mode moves the configuration, data
    // and cache locations away from the user's own, and the names set next become part of such
    // paths.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_callwatcher"));
    QVERIFY(_dir.isValid());
    _logs = std::make_unique<nettest::LogCapture>();
    // As the program does: its agent name is set before any tool exists.
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    _ownName = QString::fromLatin1(OrvalinkInterface::TARNEL_AGENT_NAME);

    PluginManager& manager = PluginManager::instance();
    // The folder comes from the build definition. It is added before the manager initialises and
    // loads, and all this happens once per run because the manager is a singleton.
    manager.addPluginPath(QStringLiteral(CALLWATCHER_PLUGIN_DIR));
    manager.initPlugins();
    manager.loadPlugins();
    // A failure in initTestCase ends the run before any test starts, so addTool can pass plugin()
    // on without testing it again.
    QVERIFY(plugin() != nullptr);
    // The host and the peer are plain records needed by addRunningRecord. With them a reply can be
    // attributed to a running agent although these tests start no process for it.
    _host = std::make_unique<Host>(QStringLiteral("10.0.0.9"), QStringLiteral("box"));
    _peer = std::make_unique<Peer>(_host.get(), QStringLiteral("pump --verbose"));
}


void TestCallWatcher::init()
{
    // Commands on the stack were recorded on instances of the earlier document, so the stack is
    // emptied before that document is replaced.
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
    // A new tool with default options and no selection is the starting point of every test. The
    // view has to be taken from the new document first, as addTool works on _view.
    _tool = addTool();
    _controller = controllerOf(_tool);
    QVERIFY(_controller != nullptr);
    // Done last, so that messages from building the document and the tool are not counted by tests
    // that expect no warning at all.
    nettest::LogCapture::clear();
}


void TestCallWatcher::cleanup()
{
    stack().clear();
    handler().clearCurrentDocument();
    _view = nullptr;
    _tool = nullptr;
    _controller = nullptr;
    // The tests store lambdas here that capture their local variables by reference. The function
    // object is shared by all controllers and outlives the test, so it is emptied before anything
    // could call a lambda whose variables are gone.
    CallWatcherManager::saveFileDialog() = nullptr;
}


void TestCallWatcher::cleanupTestCase()
{
    // The handler outlives this test object. It is left without a document before _host and _peer,
    // to which running records were given pointers, are destroyed.
    handler().setdocument(nullptr);
}


// Creates the tool through the plug-in, as opposed to constructing it, with an empty data object,
// so its controller starts with the default options. Returns null, with nothing added to the view,
// when no tool instance results.
SystemViewToolInstance* TestCallWatcher::addTool()
{
    auto* tool = qobject_cast<SystemViewToolInstance*>(
        _view->createInstanceFromToolPlugin(plugin(), QString(), true, QJsonObject()));
    if (tool != nullptr)
        _view->addInstance(tool);
    return tool;
}


// Makes a class from the definition, puts it in the document's library and then creates an
// instance of it in the view. Returns null when the definition yields no class, so callers check
// the result before using it.
SystemViewClassInstance* TestCallWatcher::addAgent(const QString& name, const QJsonObject& definition)
{
    Library* library = handler().document()->library();
    Class* agentClass = library->createClassFromOrvalinkDefinition(definition, true);
    if (agentClass == nullptr)
        return nullptr;
    library->addClass(agentClass);
    const QString uuid = handler().createInstanceFromClass(_view, nullptr, QPointF(400, 10), false, agentClass,
                                                           SystemDocumentColor::GREY, SystemDocumentIcon::ICON_CLASS,
                                                           name, true);
    // Creating the instance returns its uuid and not the object, hence the lookup in the view. The
    // cast also turns an instance of another kind into null.
    return qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(uuid));
}


RunningAgentInfo* TestCallWatcher::addRunningRecord(SystemViewClassInstance* instance, const QString& agentUuid,
                                                    const QJsonObject& definition)
{
    // Replies carry only the uuid of the sending agent. This record links such a uuid, for example
    // "P1", to the instance and its definition; without it a reply cannot be interpreted, as the
    // last row of the replies shows.
    return _view->getOrCreateRunningAgentInfo(instance, _peer.get(), _host.get(), agentUuid, instance->name(),
                                              definition, false);
}


void TestCallWatcher::recordProgramCalls(CallWatcherManager* controller, int count)
{
    // Calls the controller's handler directly, so only the given tool takes part and not every
    // tool listening to the document handler. The caller named in the message is the program
    // itself, which makes each one an outgoing call "pump.start" with a time row when the program
    // is selected, and nothing when no agent is.
    for (int i = 0; i < count; ++i)
        controller->_onServiceEmitted(QStringLiteral("pump"), QStringLiteral("start from %1 (u1)").arg(
                                                                 QString::fromLatin1(OrvalinkInterface::TARNEL_AGENT_NAME)));
}


//
// Plug-in and selector
//

void TestCallWatcher::pluginIsTheServiceObserverTool()
{
    BaseTarnelSystemViewToolPlugin* tool = plugin();
    QVERIFY(qobject_cast<CallWatcherPlugin*>(tool) != nullptr);
    QCOMPARE(tool->uuid(), QStringLiteral("com.orvalink.tarnel.tool.serviceobserver"));
    QCOMPARE(tool->name(), QStringLiteral("Service Observer"));
    QVERIFY(tool->isInToolbar());
    QCOMPARE(tool->toolbarGroup(), 1u);
    QCOMPARE(tool->toolbarIndexInGroup(), 3);
    QVERIFY(!tool->isUsableInPatterns());
    QCOMPARE(tool->toolbarIcon(), QUrl(QStringLiteral("image://orvtoolsfont/iconService-observer")));
    QCOMPARE(tool->systemViewItemUrl(), QUrl(QStringLiteral("qrc:/qml/CallWatcher/CallWatcherSystemView.qml")));

    // The plug-in's metadata, as the plug-in manager reads it.
    QPluginLoader loader(QDir(QStringLiteral(CALLWATCHER_PLUGIN_DIR)).filePath(QStringLiteral("libCallWatcher.so")));
    // The metadata is read from the library without asking the loader for an instance, so no
    // second plug-in object is made. A file that is missing or is no plug-in gives an empty
    // object, and the comparisons fail.
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(),
             QStringLiteral("com.orvalink.tarnel.SystemViewToolPlugin/1.0"));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("CallWatcherPlugin"));
    // The identifier and the class name are written by Qt's meta-object compiler; what the
    // plug-in's own JSON file contains sits one level deeper, under "MetaData".
    const QJsonObject own = metaData.value(QStringLiteral("MetaData")).toObject();
    QCOMPARE(own.value(QStringLiteral("name")).toString(), QStringLiteral("CallWatcher"));
    QCOMPARE(own.value(QStringLiteral("version")).toString(), QStringLiteral("0.0.0"));
    QCOMPARE(own.value(QStringLiteral("description")).toString(), QString());

    // One program entry, shared by every tool.
    auto* watcher = static_cast<CallWatcherPlugin*>(tool);
    // The static cast just before is valid because the first check of this test already proved the
    // type with qobject_cast.
    QCOMPARE(watcher->fakeTarnelList()->count(), 1);
    TarnelClass* tarnel = watcher->fakeTarnelListAsReference().toList().constFirst();
    QCOMPARE(tarnel->name(), QStringLiteral("Orvalink Tarnel"));
    // The entry is one object shared by all controllers and also handed to QML. With C++ ownership
    // the JavaScript garbage collector cannot delete it while the tools still point to it.
    QCOMPARE(QQmlEngine::objectOwnership(tarnel), QQmlEngine::CppOwnership);
    QCOMPARE(_controller->fakeTarnel(), tarnel);
    // A second tool must get the very same object, because the selection of the program is
    // recognised by comparing pointers with this entry.
    QCOMPARE(controllerOf(addTool())->fakeTarnel(), tarnel);
    QCOMPARE(_tool->toolUuid(), Families::SERVICEOBSERVER);

    // The module's types, from QML.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The import works in a new engine because loading the plug-in has registered the module's
    // types for the whole process. The source is given as text, so no file is needed.
    component.setData("import QtQml 2.15\nimport CallWatcherManager 1.0\n"
                      "QtObject { property int info: ServiceInfoType.INFO; property int error: ServiceInfoType.ARGUMENT_ERROR;"
                      " property var proxy: SortFilterAgents {} }",
                      QUrl());
    // The created object belongs to the caller, hence the unique_ptr. On an error in the QML text
    // it is null, and the component's error string tells why.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object != nullptr, qPrintable(component.errorString()));
    // The plain numbers fix the enum values as QML sees them; inserting a new type before INFO
    // would change them and fail here.
    QCOMPARE(object->property("info").toInt(), 3);
    QCOMPARE(object->property("error").toInt(), 1);
    QVERIFY(qobject_cast<QmlSortFilterAgents*>(object->property("proxy").value<QObject*>()) != nullptr);
    QQmlComponent creatingManager(&engine);
    creatingManager.setData("import CallWatcherManager 1.0\nCallWatcherManager {}", QUrl());
    // The controller's type is known to QML but cannot be created there: the component is already
    // in error after its text is set, with the message given at registration.
    QVERIFY(creatingManager.isError());
    QVERIFY(creatingManager.errorString().contains(QLatin1String("Internal class")));
}


void TestCallWatcher::agentSelectorListsTheProgramFirst()
{
    // The names are added out of alphabetical order and with mixed case, so the order of insertion
    // cannot pass for a sorted list.
    for (const QString& name : {QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("gamma")})
        QVERIFY(addAgent(name, s_callwatchertest_definition(s_callwatchertest_valve)) != nullptr);
    // Three agents and the program's entry make four. The entry is first in the unsorted source
    // list too.
    QCOMPARE(_controller->agentsWithTarnel()->count(), 4);
    QCOMPARE(_controller->agentsWithTarnel()->get(0), _controller->fakeTarnel());

    QmlSortFilterAgents agents;
    // A proxy of the test's own is used, not one owned by the tool, so the patterns set below
    // leave the controller as it is.
    agents.setSourceModel(_controller->agentsWithTarnel());
    const auto names = [&agents] {
        QStringList result;
        for (qsizetype i = 0; i < agents.count(); ++i) {
            QObject* item = agents.get(i);
            result.append(item->property("name").toString());
        }
        return result;
    };
    // Sorted by name alone, "Orvalink Tarnel" would come after "Alpha"; its first place shows that
    // the proxy treats the program apart from the agents.
    QCOMPARE(names(), (QStringList{"Orvalink Tarnel", "Alpha", "beta", "gamma"}));
    // The selector reads the role "name" (the program's entry and the agents come from
    // lists whose roles are numbered differently).
    const int nameRole = agents.roleNames().key(QByteArrayLiteral("name"), -1);
    // The lookup gives -1 when no role has this name. Stopping here keeps an invalid role number
    // out of the calls of data() below.
    QVERIFY(nameRole >= 0);
    QStringList roleNames;
    for (int row = 0; row < agents.rowCount(); ++row)
        roleNames.append(agents.data(agents.index(row, 0), nameRole).toString());
    QCOMPARE(roleNames, names());

    // The pattern may stand anywhere in a name and case does not matter: "a" is in all four names
    // and "TARNEL" finds the program. The program is filtered like the others, so "gam" leaves
    // only gamma. The last, empty pattern opens the filter again.
    const QList<std::pair<QString, QStringList>> searches{
        {"a", {"Orvalink Tarnel", "Alpha", "beta", "gamma"}},
        {"gam", {"gamma"}},
        {"TARNEL", {"Orvalink Tarnel"}},
        {"orvalink tar", {"Orvalink Tarnel"}},
        {"delta", {}},
        {"", {"Orvalink Tarnel", "Alpha", "beta", "gamma"}},
    };
    for (const auto& [pattern, expected] : searches) {
        agents.setsearchPattern(pattern);
        QVERIFY2(names() == expected, qPrintable(pattern + ": " + names().join(',')));
    }

    // A new agent joins the list in its place.
    QVERIFY(addAgent(QStringLiteral("Able"), s_callwatchertest_definition(s_callwatchertest_valve)) != nullptr);
    // The filter is open at this point, since the table ended with the empty pattern. The proxy
    // places the new row by itself, without setting the source model again.
    QCOMPARE(names(), (QStringList{"Orvalink Tarnel", "Able", "Alpha", "beta", "gamma"}));
}


//
// Selection and options
//

void TestCallWatcher::choosingAnAgent()
{
    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    // Adding the agent may leave commands on the stack. Cleared here, the counts below are exactly
    // the steps made by the selections.
    stack().clear();
    // Without a selection the tool is only the box with the selector: its height of 64 is also its
    // minimum.
    QCOMPARE(_tool->minimumHeight(), 64.0);
    QCOMPARE(_tool->height(), 64.0);
    QCOMPARE(_tool->width(), 350.0);
    QCOMPARE(_tool->minimumWidth(), 250.0);

    recordProgramCalls(_controller, 1); // nothing selected: nothing recorded
    QCOMPARE(_controller->serviceInfosAsReference().count(), 0);

    // The program entry, with a recorded call; then the pump.
    _controller->updateSelectedAgent(_controller->fakeTarnel());
    // One step holds both the selection and the growth of the box from 64 to 175, so a single undo
    // takes back both.
    QCOMPARE(stack().count(), 1);
    QVERIFY(_controller->selectedAgentIsTarnel());
    QCOMPARE(_tool->minimumHeight(), 100.0);
    QCOMPARE(_tool->height(), 175.0);
    recordProgramCalls(_controller, 2);
    QCOMPARE(_controller->serviceInfosAsReference().count(), 2);
    // The length is a number of characters over all rows, not a number of calls; the test of the
    // history bounds compares it with the sum.
    QVERIFY(_controller->currentHistoryLength() > 0);

    // A height of 300 is above the new minimum of 100, so the next selection has no reason to
    // resize. The stack count of 2 further on also shows that this direct resize is not an undo
    // step.
    _tool->setsize(350, 300);
    QSignalSpy changed(_controller, &CallWatcherManager::selectedAgentChanged);
    _controller->updateSelectedAgent(pump);
    QCOMPARE(stack().count(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(_controller->selectedAgent(), pump);
    QVERIFY(!_controller->selectedAgentIsTarnel());
    QCOMPARE(_tool->data().value("selectedAgentUuid").toString(), pump->uuid());
    QCOMPARE(_tool->height(), 300.0); // already tall enough
    // Calls recorded for one party mean nothing for another. A new selection therefore empties the
    // calls, the rows and the length together.
    QCOMPARE(_controller->serviceInfosAsReference().count(), 0);
    QCOMPARE(_controller->serviceInfoVMsAsReference().count(), 0);
    QCOMPARE(_controller->currentHistoryLength(), 0);

    // The same agent again adds nothing.
    _controller->updateSelectedAgent(pump);
    QCOMPARE(stack().count(), 2);

    // Undoing both steps goes back to no selection and the small box.
    stack().undo();
    // The first undo returns to the program, the selection before the pump, and only the second to
    // no selection at all.
    QVERIFY(_controller->selectedAgentIsTarnel());
    stack().undo();
    QCOMPARE(_controller->selectedAgent(), nullptr);
    QCOMPARE(_tool->minimumHeight(), 64.0);
    QCOMPARE(_tool->data().value("selectedAgentUuid").toString(), QString());
    stack().redo();
    stack().redo();
    QCOMPARE(_controller->selectedAgent(), pump);

    // The agent's deletion leaves no selection behind.
    changed.clear();
    QVERIFY(_view->deleteInstance(pump));
    // The selection may be dropped only when the event loop runs, so the check repeats for up to
    // five seconds. The spy was cleared before the deletion, and exactly one signal may follow.
    QTRY_COMPARE_WITH_TIMEOUT(_controller->selectedAgent(), nullptr, 5000);
    QCOMPARE(changed.count(), 1);
    // What would be saved must not name the deleted agent either, or a reload would search for a
    // uuid that no longer exists.
    QCOMPARE(_controller->exportData().value("selectedAgentUuid").toString(), QString());
}


void TestCallWatcher::options()
{
    const QJsonObject defaults{{"selectedAgentUuid", ""}, {"mostRecentFirst", true}, {"showTimestamps", true},
                               {"showArguments", false}};
    QCOMPARE(_tool->exportData(), defaults);
    // Each option exists twice, in the controller and in the proxy that orders and filters the
    // rows. The test follows both, since the list shows only what the proxy has.
    QCOMPARE(_controller->serviceInfoVMsSorted()->mostRecentFirst(), true);
    QCOMPARE(_controller->serviceInfoVMsSorted()->showTimestamp(), true);
    QCOMPARE(_controller->serviceInfoVMsSorted()->showArgs(), false);

    // Describes one option by its key in the data, its setter and the two places where its value
    // can be read, so that one loop checks all three options alike.
    struct Toggle
    {
        const char* key;
        std::function<void(bool)> update;
        std::function<bool()> value;
        std::function<bool()> proxyValue;
    };
    // A lambda cannot capture a data member by name, so the pointer is copied into a local
    // variable first.
    CallWatcherManager* controller = _controller;
    const QList<Toggle> toggles{
        {"mostRecentFirst", [controller](bool v) { controller->updateMostRecentFirst(v); },
         [controller] { return controller->mostRecentFirst(); },
         [controller] { return controller->serviceInfoVMsSorted()->mostRecentFirst(); }},
        {"showTimestamps", [controller](bool v) { controller->updateShowTimestamps(v); },
         [controller] { return controller->showTimestamps(); },
         [controller] { return controller->serviceInfoVMsSorted()->showTimestamp(); }},
        {"showArguments", [controller](bool v) { controller->updateShowArguments(v); },
         [controller] { return controller->showArguments(); },
         [controller] { return controller->serviceInfoVMsSorted()->showArgs(); }},
    };
    for (const Toggle& toggle : toggles) {
        stack().clear();
        const bool before = toggle.value();
        // Setting the present value again must not leave an empty step on the stack, which the
        // user would have to undo without seeing an effect.
        toggle.update(before); // unchanged: nothing recorded
        QCOMPARE(stack().count(), 0);
        toggle.update(!before);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(toggle.value(), !before);
        QCOMPARE(toggle.proxyValue(), !before);
        QCOMPARE(_tool->data().value(QLatin1String(toggle.key)).toBool(), !before);
        stack().undo();
        QCOMPARE(toggle.value(), before);
        QCOMPARE(toggle.proxyValue(), before);
        // The undo brings back the complete defaults, so the next option starts from the same
        // state as this one did.
        QCOMPARE(_tool->exportData(), defaults);
    }

    // Data without the flags gives the defaults; other values are taken.
    _tool->setdata(QJsonObject{{"mostRecentFirst", false}, {"showArguments", true}}, true);
    // The data leaves out "showTimestamps" and the selection. Those take their defaults, true and
    // none, while the two given flags are used as they are.
    QVERIFY(!_controller->mostRecentFirst());
    QVERIFY(_controller->showTimestamps());
    QVERIFY(_controller->showArguments());
    QCOMPARE(_controller->selectedAgent(), nullptr);
}


void TestCallWatcher::olderSelectionKeyIsConverted()
{
    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    stack().clear();

    // One older selection name with the object it should select, whether the data is converted,
    // and the uuid that replaces the name.
    struct Case
    {
        QString selectedAgent;
        QObject* expected;
        bool rewritten;
        QString uuid;
    };
    // The older key holds a name. "pump" becomes the uuid of that instance and the program gets
    // the fixed word "Tarnel", as it has no instance in the view. "ghost" matches nothing, so its
    // data is left as it was and the name is not lost.
    const QList<Case> cases{{QStringLiteral("Orvalink Tarnel"), _controller->fakeTarnel(), true, QStringLiteral("Tarnel")},
                            {QStringLiteral("pump"), pump, true, pump->uuid()},
                            {QString(), nullptr, true, QString()},
                            {QStringLiteral("ghost"), nullptr, false, QString()}};
    for (const Case& c : cases) {
        // Set back for each case, so that hasChanges() below tells only whether this conversion
        // changed the document.
        handler().resetChangesCount();
        const QJsonObject old{{"selectedAgent", c.selectedAgent}, {"showTimestamps", false}};
        _tool->setdata(old, false);
        // A name can be resolved only when the agents exist. The test calls this itself because
        // the document is not being loaded here.
        _controller->onAllInstancesReady();
        QCOMPARE(_controller->selectedAgent(), c.expected);
        QCOMPARE(_controller->selectedAgentIsTarnel(), c.expected == _controller->fakeTarnel());
        QVERIFY(!_controller->showTimestamps());
        if (c.rewritten) {
            QCOMPARE(_tool->data(), (QJsonObject{{"selectedAgentUuid", c.uuid}, {"mostRecentFirst", true},
                                                 {"showTimestamps", false}, {"showArguments", false}}));
            // The conversion counts as a change, so the new form is offered for saving, but the
            // check after the branches shows that it leaves no undo step.
            QVERIFY(handler().hasChanges());
        } else {
            QCOMPARE(_tool->data(), old);
            QVERIFY(!handler().hasChanges());
        }
        QCOMPARE(stack().count(), 0);
    }
}


void TestCallWatcher::selectionRestoredAfterReload()
{
    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    const QString pumpUuid = pump->uuid();
    _controller->updateSelectedAgent(pump);
    _controller->updateShowArguments(true);
    // A second tool with the program selected goes through the same file, as its selection is
    // saved as a fixed word and not as the uuid of an instance.
    SystemViewToolInstance* second = addTool();
    controllerOf(second)->updateSelectedAgent(controllerOf(second)->fakeTarnel());
    // Only the uuids survive the change of document; the pointers to both tools end with the old
    // one.
    const QString toolUuid = _tool->uuid();
    const QString secondUuid = second->uuid();

    const QJsonDocument saved = handler().toJsonDocument();
    QList<JsonDocumentError> errors;
    // Loading builds a second document beside the current one, without making it current. Errors
    // are collected in the list, so both the result and the list are checked.
    SystemDocument* loaded = handler().loadDocumentFromSystemJson(saved, errors, QString());
    QVERIFY(loaded != nullptr);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.first().message));
    stack().clear();
    // Takes over the old document, which is deleted only after the handler has the new one.
    // Deleting it first would leave the handler pointing to a destroyed document in between.
    std::unique_ptr<SystemDocument> saver(handler().document());
    handler().setdocument(loaded);
    saver.reset();
    // These pointed into the deleted document. They are cleared at once and the view is renewed,
    // so nothing below can use the old objects by mistake.
    _tool = nullptr;
    _controller = nullptr;
    _view = loaded->currentSystemView();

    CallWatcherManager* first = controllerOf(qobject_cast<SystemViewToolInstance*>(_view->getInstanceByUuid(toolUuid)));
    CallWatcherManager* other = controllerOf(qobject_cast<SystemViewToolInstance*>(_view->getInstanceByUuid(secondUuid)));
    QVERIFY(first != nullptr && other != nullptr);
    auto* restored = qobject_cast<SystemViewClassInstance*>(first->selectedAgent());
    QVERIFY(restored != nullptr);
    QCOMPARE(restored->uuid(), pumpUuid);
    QVERIFY(first->showArguments());
    // The larger minimum height is not only set by a user's choice: a selection restored from a
    // file brings it along as well.
    QCOMPARE(first->instance()->minimumHeight(), 100.0);
    QVERIFY(other->selectedAgentIsTarnel());
    QCOMPARE(other->selectedAgent(), other->fakeTarnel());
}


void TestCallWatcher::platformFileGivesAServiceObserver_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QString>("selected"); // name of the selection, "" for none
    QTest::addColumn<QJsonObject>("expectedData");

    const QJsonObject defaults{{"selectedAgentUuid", ""}, {"mostRecentFirst", true}, {"showTimestamps", true},
                               {"showArguments", false}};
    QTest::newRow("no data: the defaults") << QJsonValue() << QString() << defaults;
    QTest::newRow("options kept") << QJsonValue(QJsonObject{{"mostRecentFirst", false}, {"showArguments", true}})
                                  << QString()
                                  << QJsonObject{{"selectedAgentUuid", ""}, {"mostRecentFirst", false},
                                                 {"showTimestamps", true}, {"showArguments", true}};
    QTest::newRow("the program selected by name")
        << QJsonValue(QJsonObject{{"selectedAgent", "Orvalink Tarnel"}}) << QStringLiteral("Orvalink Tarnel")
        << QJsonObject{{"selectedAgentUuid", "Tarnel"}, {"mostRecentFirst", true}, {"showTimestamps", true},
                       {"showArguments", false}};
    // The empty object is a marker. The uuid of the pump is created during loading and cannot be
    // written in the table, so the test fills in the expected data afterwards.
    QTest::newRow("an agent selected by name") << QJsonValue(QJsonObject{{"selectedAgent", "pump"}})
                                               << QStringLiteral("pump") << QJsonObject();
}


void TestCallWatcher::platformFileGivesAServiceObserver()
{
    QFETCH(QJsonValue, data);
    QFETCH(QString, selected);
    QFETCH(QJsonObject, expectedData);

    // In this format a tool is recognised by the family in its definition, which differs from the
    // uuid of the tool class that the loaded instance reports.
    QJsonObject tool{{"definition", QJsonObject{{"family", Families::ORVPLATFORM_SERVICEOBSERVER}}},
                     {"identity", "observer"}};
    if (!data.isUndefined())
        tool.insert("data", data);
    // The agent is in every file, also when no row selects it, so that a selection by the name
    // "pump" has something to find.
    const QJsonObject pump{{"definition", QJsonObject{{"name", "pump"}}}, {"identity", "pumpId"}};
    const QJsonObject root{{"platform", QJsonObject{{"agents", QJsonArray{pump}}, {"tools", QJsonArray{tool}}}}};
    QList<JsonDocumentError> errors;
    // The loaded document is not set on the handler. The test owns it, and it goes with its
    // instances at the end of the test.
    std::unique_ptr<SystemDocument> document(handler().loadDocumentFromTarnelV3PlatformJson(QJsonDocument(root), errors));
    QVERIFY(document != nullptr);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.first().message));

    SystemViewToolInstance* observer = nullptr;
    // The file holds one agent and one tool, so the only tool instance found at the root is the
    // converted observer.
    for (SystemViewBaseInstance* instance : document->currentSystemView()->rootInstance()->instancesAsReference()) {
        if (auto* candidate = qobject_cast<SystemViewToolInstance*>(instance))
            observer = candidate;
    }
    QVERIFY(observer != nullptr);
    QCOMPARE(observer->toolUuid(), Families::SERVICEOBSERVER);
    CallWatcherManager* controller = controllerOf(observer);
    QVERIFY(controller != nullptr);
    // The selection is either the program's entry or an agent instance, two different classes.
    // Both have the property "name", which is read here without a cast.
    QCOMPARE(controller->selectedAgent() != nullptr ? controller->selectedAgent()->property("name").toString()
                                                    : QString(),
             selected);
    if (expectedData.isEmpty()) {
        auto* agent = qobject_cast<SystemViewClassInstance*>(controller->selectedAgent());
        QVERIFY(agent != nullptr);
        expectedData = QJsonObject{{"selectedAgentUuid", agent->uuid()}, {"mostRecentFirst", true},
                                   {"showTimestamps", true}, {"showArguments", false}};
    }
    QCOMPARE(observer->exportData(), expectedData);
}


//
// Recording
//

void TestCallWatcher::notifications_data()
{
    QTest::addColumn<QString>("selection"); // "program", an agent name, or "" for none
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("calls"); // "in"/"out" "|" agent "|" service "|" description
    QTest::addColumn<QString>("warning");

    const QString own = QString::fromLatin1(OrvalinkInterface::TARNEL_AGENT_NAME);
    // An incoming call arrives on the channel of the called agent as "service from caller (uuid)".
    // The caller "valve" is recorded, and the description is that of the pump's own service.
    QTest::newRow("incoming call of the selected agent")
        << "pump" << "pump" << "start from valve (A1b2)" << QStringList{"in|valve|start|Starts the pump"} << "";
    // The selected agent's class must declare the called service. "stop" is not declared, so the
    // call is not recorded and a warning is written.
    QTest::newRow("incoming call of a service the class lacks")
        << "pump" << "pump" << "stop from valve (A1)" << QStringList() << "getService returned nullptr for";
    // The outgoing form arrives on the caller's channel as "caller(uuid) calls
    // callee.service(uuid)". The agent recorded is the callee, and the text comes from the
    // callee's class.
    QTest::newRow("outgoing call: the callee's service describes it")
        << "valve" << "valve" << "valve(V1) calls pump.start(P1)" << QStringList{"out|pump|start|Starts the pump"}
        << "";
    QTest::newRow("outgoing: any character after calls")
        << "valve" << "valve" << "valve(V1) calls_pump.start(P1)" << QStringList{"out|pump|start|Starts the pump"}
        << "";
    QTest::newRow("outgoing: called") << "valve" << "valve" << "valve(V1) called pump.start(P1)"
                                      << QStringList{"out|pump|start|Starts the pump"} << "";
    // A reply is notified like an outgoing call. The valve has no service "started", which causes
    // the warning, yet the call is recorded with the description from the pump's own reply. A
    // warning alone thus does not mean that nothing was recorded.
    QTest::newRow("outgoing reply of the selected agent")
        << "pump" << "pump" << "pump(P1) calls valve.started(V1)" << QStringList{"out|valve|started|Pump started"}
        << "No service named";
    // An agent missing from the view does not prevent recording; only the description stays empty,
    // without a warning.
    QTest::newRow("outgoing call to an unknown agent") << "valve" << "valve" << "valve(V1) calls ghost.run(G1)"
                                                       << QStringList{"out|ghost|run|"} << "";
    // The message is well formed, but it comes on the valve's channel while the pump is selected,
    // so it is passed over in silence.
    QTest::newRow("another agent's channel") << "pump" << "valve" << "start from valve (A1)" << QStringList() << "";
    QTest::newRow("bad format") << "pump" << "pump" << "hello" << QStringList() << "Received message has bad format";
    // The uuid in the parentheses takes letters and digits as in "A1b2"; the hyphen makes the
    // whole message a bad format.
    QTest::newRow("uuid with other characters") << "pump" << "pump" << "start from valve (a-1)" << QStringList()
                                                << "Received message has bad format";
    QTest::newRow("empty message") << "pump" << "pump" << "" << QStringList() << "";
    QTest::newRow("nothing selected") << "" << "pump" << "start from valve (A1)" << QStringList() << "";
    // With the program selected, its calls are seen on the channels of the agents it calls. The
    // message has the incoming form, but the caller is the program itself, so it is recorded as
    // outgoing to the pump.
    QTest::newRow("program: its call to the pump")
        << "program" << "pump" << "start from " + own + " (U1)" << QStringList{"out|pump|start|Starts the pump"}
        << "";
    QTest::newRow("program: a call from another agent") << "program" << "pump" << "start from valve (U1)"
                                                        << QStringList() << "";
    // The program's calls are taken from the incoming form only; the outgoing form of any agent is
    // ignored while the program is selected.
    QTest::newRow("program: an outgoing notification") << "program" << "pump"
                                                       << "pump(P1) calls valve.open(V1)" << QStringList() << "";
    QTest::newRow("program: an agent not in the view") << "program" << "ghost" << "start from " + own + " (U1)"
                                                       << QStringList() << "";
    QTest::newRow("program: a service the class lacks") << "program" << "pump" << "stop from " + own + " (U1)"
                                                        << QStringList() << "getService returned nullptr for";
}


void TestCallWatcher::notifications()
{
    QFETCH(QString, selection);
    QFETCH(QString, channel);
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    QFETCH(QString, warning);

    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    SystemViewClassInstance* valve = addAgent(QStringLiteral("valve"), s_callwatchertest_definition(s_callwatchertest_valve));
    QVERIFY(pump != nullptr && valve != nullptr);
    // The word "program" in the table stands for the fixed entry and is not the name of an agent,
    // so it is handled before the lookup by name.
    if (selection == QLatin1String("program"))
        _controller->updateSelectedAgent(_controller->fakeTarnel());
    else if (!selection.isEmpty())
        _controller->updateSelectedAgent(_view->getAgentByName(selection));
    // Cleared after the agents and the selection are in place, so the warnings counted below come
    // from the notification alone.
    nettest::LogCapture::clear();
    QSignalSpy updated(_controller, &CallWatcherManager::modelUpdated);

    // As the bus interface relays it.
    Q_EMIT handler().serviceEmitted(channel, message);

    QStringList recorded;
    for (const ServiceInfo* call : _controller->serviceInfosAsReference())
        recorded.append(QStringList{call->isIncoming() ? "in" : "out", call->agentName(), call->serviceName(),
                                    call->serviceDescription()}
                            .join('|'));
    QCOMPARE(recorded, calls);
    // The signal comes once for a recorded call and not at all for a message that is dropped.
    QCOMPARE(updated.count(), calls.size());
    if (warning.isEmpty())
        QCOMPARE(nettest::LogCapture::count(QtWarningMsg), 0);
    else
        QVERIFY2(nettest::LogCapture::find({warning}), qPrintable(warning));
    if (!calls.isEmpty()) {
        const ServiceInfo* call = _controller->serviceInfosAsReference().toList().constFirst();
        QVERIFY(call->time().isValid());
        // The time is set on arrival. A whole minute of tolerance lets a slow machine pass while
        // still catching a wrong date or time zone.
        QVERIFY(qAbs(call->time().msecsTo(QDateTime::currentDateTime())) < 60000);
        QCOMPARE(call->timeLabel(), call->time().toString("hh:mm:ss:zzz"));
        // The two directions read differently in the list: "start from valve" for a call received
        // and "pump.start" for a call made.
        const QString info = call->isIncoming() ? call->serviceName() + " from " + call->agentName()
                                                : call->agentName() + "." + call->serviceName();
        QCOMPARE(s_callwatchertest_visibleRows(_controller->serviceInfoVMsSorted()),
                 (QStringList{"INFO:" + info, "TIME"}));
    }
}


void TestCallWatcher::replies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QStringList>("rows"); // all rows but the time, in order
    QTest::addColumn<QStringList>("prefixes"); // of the arguments
    QTest::addColumn<QString>("warning");

    using Frames = QList<QByteArray>;
    // There is one frame per declared argument, in the order of the declaration. The types come
    // from the declaration as well, since the frames themselves carry only bytes.
    QTest::newRow("two frames for two arguments")
        << "started" << Frames{s_callwatchertest_int(7), s_callwatchertest_string("fast")}
        << QStringList{"INFO:started from pump", "ARG:7", "ARG:fast"} << QStringList{"", ""} << "";
    // When the numbers differ, no frame is decoded: one error row replaces the arguments, even
    // though the first frame alone would be readable.
    QTest::newRow("two frames for three arguments")
        << "report" << Frames{s_callwatchertest_int(1), s_callwatchertest_string("x")}
        << QStringList{"INFO:report from pump", "ERR:2 argument(s) received (3 argument(s) were expected)"}
        << QStringList() << "";
    QTest::newRow("no frame for three arguments")
        << "report" << Frames()
        << QStringList{"INFO:report from pump", "ERR:0 argument(s) received (3 argument(s) were expected)"}
        << QStringList() << "";
    // Any nonzero byte is true, here 2. An impulsion carries no value and gives an empty text, and
    // raw data is shown as UTF-8, so the two bytes c3 a9 become one letter.
    QTest::newRow("every type") << "values"
                                << Frames{s_callwatchertest_int(-3), s_callwatchertest_double(2.5),
                                          s_callwatchertest_string("t\xc3\xa9"), QByteArray("\x02", 1), QByteArray(),
                                          QByteArray("raw\xc3\xa9")}
                                << QStringList{"INFO:values from pump", "ARG:-3", "ARG:2.5", QString("ARG:t\u00e9"),
                                               "ARG:true", "ARG:", QString("ARG:raw\u00e9")}
                                << QStringList{"", "", "", "", "", ""} << "";
    // Bytes beyond what a type needs are ignored. The first frame has six bytes, of which four
    // give 5, and the bool looks only at its first zero byte. The impulsion drops its content too.
    QTest::newRow("longer frames than the values need")
        << "values"
        << Frames{s_callwatchertest_int(5) + "xx", s_callwatchertest_double(1) + "y", s_callwatchertest_string(""),
                  QByteArray(2, '\0'), QByteArray("i"), QByteArray()}
        << QStringList{"INFO:values from pump", "ARG:5", "ARG:1", "ARG:", "ARG:false", "ARG:", "ARG:"}
        << QStringList{"", "", "", "", "", ""} << "";
    // The last byte of a string frame is taken as its terminator, whatever it is. From the single
    // byte "z" nothing remains, and this is an empty text, not an error.
    QTest::newRow("a string frame of one byte")
        << "started" << Frames{s_callwatchertest_int(1), QByteArray("z")}
        << QStringList{"INFO:started from pump", "ARG:1", "ARG:"} << QStringList{"", ""} << "";
    // A frame shorter than its type is an error. The message counts arguments from 1, and none of
    // them is kept, not even the valid string after it.
    QTest::newRow("short integer frame") << "started" << Frames{QByteArray("\x01\x02", 2), s_callwatchertest_string("a")}
                                         << QStringList{"INFO:started from pump",
                                                        "ERR:argument 1: 2 byte(s) received, 4 expected"}
                                         << QStringList() << "";
    QTest::newRow("short double frame")
        << "values"
        << Frames{s_callwatchertest_int(1), QByteArray(7, 'd'), s_callwatchertest_string("s"), QByteArray(1, '\1'),
                  QByteArray(), QByteArray()}
        << QStringList{"INFO:values from pump", "ERR:argument 2: 7 byte(s) received, 8 expected"} << QStringList()
        << "";
    QTest::newRow("empty bool frame")
        << "values"
        << Frames{s_callwatchertest_int(1), s_callwatchertest_double(1), s_callwatchertest_string("s"), QByteArray(),
                  QByteArray(), QByteArray()}
        << QStringList{"INFO:values from pump", "ERR:argument 4: 0 byte(s) received, 1 expected"} << QStringList()
        << "";
    // The sender is known but neither its definition nor its class declares the reply, so there is
    // no way to tell the types and nothing is recorded.
    QTest::newRow("a reply nobody declares") << "unknown" << Frames() << QStringList() << QStringList()
                                             << "is not defined in agent defintion or agent class";
    // The title of this row matters: the test looks for "without running record" in it to choose
    // an unknown sender. Renaming the row would make it send from the known one.
    QTest::newRow("a sender without running record")
        << "started" << Frames{s_callwatchertest_int(7), s_callwatchertest_string("fast")} << QStringList()
        << QStringList() << "doesn't have running agent info in system view. Can't interpret reply";
}


void TestCallWatcher::replies()
{
    QFETCH(QString, reply);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, prefixes);
    QFETCH(QString, warning);

    // The running pump's definition declares "report" with two arguments only:
    // the class's declaration comes first.
    const QJsonObject classDefinition = s_callwatchertest_definition(s_callwatchertest_pump);
    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), classDefinition);
    QVERIFY(pump != nullptr);
    QVERIFY(addRunningRecord(pump, QStringLiteral("P1"), classDefinition) != nullptr);
    QVERIFY(_view->getExistingRunningAgentInfo(QStringLiteral("P1")) != nullptr);
    _controller->updateSelectedAgent(_controller->fakeTarnel());
    // Arguments shown, times hidden and oldest first: the visible rows are then the information
    // row followed by the arguments in their order, without anything that changes between runs.
    _controller->updateShowArguments(true);
    _controller->updateShowTimestamps(false);
    _controller->updateMostRecentFirst(false);
    nettest::LogCapture::clear();
    QSignalSpy updated(_controller, &CallWatcherManager::modelUpdated);

    const bool knownSender = !QByteArray(QTest::currentDataTag()).contains("without running record");
    Q_EMIT handler().serviceEmittedWithArgs(knownSender ? QStringLiteral("P1") : QStringLiteral("X9"), reply,
                                            QStringLiteral("tok"), frames);

    // The signal depends on the sender and not on the outcome. For the undeclared reply it is
    // still emitted once although no call is recorded, unlike for the notifications.
    QCOMPARE(updated.count(), knownSender ? 1 : 0);
    QCOMPARE(s_callwatchertest_visibleRows(_controller->serviceInfoVMsSorted()), rows);
    if (warning.isEmpty())
        QCOMPARE(nettest::LogCapture::count(QtWarningMsg), 0);
    else
        QVERIFY2(nettest::LogCapture::find({warning, reply}), qPrintable(warning));
    // With nothing recorded there is no first call to look at, so the test ends before taking it
    // from an empty list.
    if (rows.isEmpty()) {
        QCOMPARE(_controller->serviceInfosAsReference().count(), 0);
        return;
    }
    const ServiceInfo* call = _controller->serviceInfosAsReference().toList().constFirst();
    QVERIFY(call->isIncoming());
    QCOMPARE(call->agentName(), QStringLiteral("pump"));
    QCOMPARE(call->hasArgumentsError(), rows.last().startsWith(QLatin1String("ERR:")));
    // A call with an error holds no arguments at all, and such rows of the table have an empty
    // list of prefixes.
    QCOMPARE(call->argumentsAsReference().count(), prefixes.size());
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        const ServiceArgumentInfo* argument = call->argumentsAsReference().toList().at(i);
        QCOMPARE(argument->tooltipPrefix(), prefixes.at(i));
        // Each value keeps a link to its declaration, from which the CSV export takes the
        // argument's name.
        QVERIFY(argument->argument() != nullptr);
    }
}


void TestCallWatcher::historyBounds()
{
    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    QVERIFY(addRunningRecord(pump, QStringLiteral("P1"), s_callwatchertest_definition(s_callwatchertest_pump)) != nullptr);
    _controller->updateSelectedAgent(_controller->fakeTarnel());

    // 7 500 calls of two rows each: 15 000 rows.
    recordProgramCalls(_controller, 7500);
    const ZqCustomItemListModel<ServiceInfoVM>& rows = _controller->serviceInfoVMsAsReference();
    // This is exactly the largest number of rows, so nothing has been removed yet and the next
    // call must push something out.
    QCOMPARE(rows.count(), 15000);
    const auto sumOfLengths = [&rows] {
        // Adds up the characters of all rows afresh. Compared with the controller's own total
        // after each step, it reveals any row that was added or removed without being counted.
        qsizetype sum = 0;
        for (const ServiceInfoVM* row : rows)
            sum += row->value().size();
        return sum;
    };
    QCOMPARE(_controller->currentHistoryLength(), sumOfLengths());

    // A reply of four rows: the two oldest calls go, whole.
    const ServiceInfo* third = _controller->serviceInfosAsReference().toList().at(2);
    // The reply makes an information row, a time row and two arguments. 15 000 + 4 is four too
    // many, so two calls of two rows are removed, and 7 500 + 1 - 2 leaves 7 499 calls.
    Q_EMIT handler().serviceEmittedWithArgs(
        QStringLiteral("P1"), QStringLiteral("started"), QString(),
        {s_callwatchertest_int(1), s_callwatchertest_string("fast")});
    QCOMPARE(rows.count(), 15000);
    QCOMPARE(_controller->serviceInfosAsReference().count(), 7499);
    QCOMPARE(_controller->serviceInfosAsReference().toList().constFirst(), third);
    // The oldest row must belong to the oldest call. This shows that both lists were cut at the
    // same place, with no rows left over from a removed call.
    QCOMPARE(rows.toList().constFirst()->serviceInfo(), third);
    QCOMPARE(_controller->currentHistoryLength(), sumOfLengths());
    // A new call of two rows takes the place of one.
    recordProgramCalls(_controller, 1);
    QCOMPARE(rows.count(), 15000);
    QCOMPARE(_controller->serviceInfosAsReference().count(), 7499);

    // Huge payloads are cut to 4 096 characters: the calls fit.
    _controller->clear();
    QCOMPARE(_controller->currentHistoryLength(), 0);
    recordProgramCalls(_controller, 3);
    // Uncut, the two replies would add 1 200 000 characters to the history; cut, each adds little
    // more than 4 096, and all 3 + 2 calls stay.
    const QByteArray huge(600000, 'h');
    for (int i = 0; i < 2; ++i) {
        Q_EMIT handler().serviceEmittedWithArgs(QStringLiteral("P1"), QStringLiteral("started"), QString(),
                                                {s_callwatchertest_int(1), s_callwatchertest_string(huge)});
    }
    QCOMPARE(_controller->serviceInfosAsReference().count(), 5);
    QCOMPARE(_controller->currentHistoryLength(), sumOfLengths());

    // One call larger than the whole history is still recorded, alone.
    QJsonArray many;
    QList<QByteArray> frames;
    // A cut text has 4 096 characters and an ellipsis, 4 097 in all. The division rounds down, so
    // one argument more always takes the sum above the maximum, whatever its value.
    const qsizetype count = CallWatcherManager::MAXIMUM_HISTORY_LENGTH / 4097 + 1;
    for (qsizetype i = 0; i < count; ++i) {
        many.append(QJsonObject{{"name", QStringLiteral("t%1").arg(i)}, {"type", "STRING"}});
        // 5 000 characters are more than the cut allows, so every argument reaches the full 4 097
        // on which the count is based.
        frames.append(s_callwatchertest_string(QByteArray(5000, 'm')));
    }
    const QJsonObject tankDefinition{
        {"name", "tank"},
        {"services", QJsonArray{QJsonObject{{"name", "dump"},
                                            {"replies", QJsonArray{QJsonObject{{"name", "bulk"}, {"arguments", many}}}}}}}};
    SystemViewClassInstance* tank = addAgent(QStringLiteral("tank"), tankDefinition);
    QVERIFY(tank != nullptr);
    QVERIFY(addRunningRecord(tank, QStringLiteral("T1"), tankDefinition) != nullptr);
    Q_EMIT handler().serviceEmittedWithArgs(QStringLiteral("T1"), QStringLiteral("bulk"), QString(), frames);
    QCOMPARE(_controller->serviceInfosAsReference().count(), 1);
    // One row for each argument, plus the information row and the time row.
    QCOMPARE(rows.count(), count + 2);
    QVERIFY(_controller->currentHistoryLength() > CallWatcherManager::MAXIMUM_HISTORY_LENGTH);
    QCOMPARE(_controller->currentHistoryLength(), sumOfLengths());
    // The next call pushes it out.
    recordProgramCalls(_controller, 1);
    // The history is still too long with both calls, so the large one goes although only two rows
    // are new. The newest call is the one that is never dropped here.
    QCOMPARE(_controller->serviceInfosAsReference().count(), 1);
    QCOMPARE(rows.count(), 2);
    QCOMPARE(_controller->currentHistoryLength(), sumOfLengths());
}


void TestCallWatcher::rows_data()
{
    QTest::addColumn<bool>("mostRecentFirst");
    QTest::addColumn<bool>("showTimestamps");
    QTest::addColumn<bool>("showArguments");
    QTest::addColumn<QStringList>("rows");

    const QString own = QString::fromLatin1(OrvalinkInterface::TARNEL_AGENT_NAME);
    // Newest first turns round the order of the calls only. Inside a call the information row
    // still comes first and the arguments keep their order.
    QTest::newRow("arguments, no timestamps, newest first")
        << true << false << true
        << QStringList{"INFO:report from pump", "ERR:1 argument(s) received (3 argument(s) were expected)",
                       "INFO:started from pump", "ARG:2", "ARG:b", "INFO:pump.start"};
    QTest::newRow("arguments, no timestamps, oldest first")
        << false << false << true
        << QStringList{"INFO:pump.start", "INFO:started from pump", "ARG:2", "ARG:b", "INFO:report from pump",
                       "ERR:1 argument(s) received (3 argument(s) were expected)"};
    QTest::newRow("everything, newest first")
        << true << true << true
        << QStringList{"INFO:report from pump", "TIME", "ERR:1 argument(s) received (3 argument(s) were expected)",
                       "INFO:started from pump", "TIME", "ARG:2", "ARG:b", "INFO:pump.start", "TIME"};
    // Hiding the arguments hides "ARG:2" and "ARG:b" but not the error row, so a reply that could
    // not be read stays visible with the default options.
    QTest::newRow("defaults: timestamps, no arguments")
        << true << true << false
        << QStringList{"INFO:report from pump", "TIME", "ERR:1 argument(s) received (3 argument(s) were expected)",
                       "INFO:started from pump", "TIME", "INFO:pump.start", "TIME"};
    QTest::newRow("neither, oldest first")
        << false << false << false
        << QStringList{"INFO:pump.start", "INFO:started from pump", "INFO:report from pump",
                       "ERR:1 argument(s) received (3 argument(s) were expected)"};
}


void TestCallWatcher::rows()
{
    QFETCH(bool, mostRecentFirst);
    QFETCH(bool, showTimestamps);
    QFETCH(bool, showArguments);
    QFETCH(QStringList, rows);

    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    QVERIFY(addRunningRecord(pump, QStringLiteral("P1"), s_callwatchertest_definition(s_callwatchertest_pump)) != nullptr);
    _controller->updateSelectedAgent(_controller->fakeTarnel());
    // Three calls in a fixed order: one made by the program, one complete reply, and one reply
    // with a single frame where three are declared. They may fall within the same millisecond, so
    // the expected order cannot rest on the times alone.
    recordProgramCalls(_controller, 1);
    Q_EMIT handler().serviceEmittedWithArgs(QStringLiteral("P1"), QStringLiteral("started"), QString(),
                                            {s_callwatchertest_int(2), s_callwatchertest_string("b")});
    Q_EMIT handler().serviceEmittedWithArgs(QStringLiteral("P1"), QStringLiteral("report"), QString(),
                                            {s_callwatchertest_int(2)});

    // Options changed after the calls, as the user does.
    _controller->updateMostRecentFirst(mostRecentFirst);
    _controller->updateShowTimestamps(showTimestamps);
    _controller->updateShowArguments(showArguments);
    QCOMPARE(s_callwatchertest_visibleRows(_controller->serviceInfoVMsSorted()), rows);

    // All rows in creation order, whatever is shown.
    QStringList all;
    // Reads the source list behind the proxy. The options only filter and sort, so all nine rows
    // are there in each case and an option can be switched back without loss.
    for (const ServiceInfoVM* row : _controller->serviceInfoVMsAsReference())
        all.append(row->type() == ServiceInfoType::TIMESTAMP ? QStringLiteral("TIME") : s_callwatchertest_rowText(row));
    QCOMPARE(all, (QStringList{"INFO:pump.start", "TIME", "INFO:started from pump", "TIME", "ARG:2", "ARG:b",
                               "INFO:report from pump", "TIME",
                               "ERR:1 argument(s) received (3 argument(s) were expected)"}));
    // A time row shows the call's time.
    const ServiceInfoVM* time = _controller->serviceInfoVMsAsReference().toList().at(1);
    QCOMPARE(time->value(), QDateTime::fromMSecsSinceEpoch(time->timestamp()).toString("hh:mm:ss:zzz"));
    // The row takes over the time of its call and not the moment at which the row was made.
    QCOMPARE(time->timestamp(), _controller->serviceInfosAsReference().toList().at(0)->time().toMSecsSinceEpoch());
}


//
// Export and painting
//

void TestCallWatcher::csvExport()
{
    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    QVERIFY(addRunningRecord(pump, QStringLiteral("P1"), s_callwatchertest_definition(s_callwatchertest_pump)) != nullptr);
    _controller->updateSelectedAgent(_controller->fakeTarnel());

    QStringList proposed;
    QString answer;
    // Stands in for the file dialog. It notes the caption, the path and the filter of each opening
    // and returns what "answer" holds at that moment; an empty answer is a cancelled dialog.
    CallWatcherManager::saveFileDialog() = [&proposed, &answer](const QString& caption, const QString& path,
                                                                 const QString& filter) {
        proposed << caption << path << filter;
        return answer;
    };

    // Without call no dialog opens.
    _controller->download(QStringLiteral("Orvalink Tarnel"));
    QVERIFY(proposed.isEmpty());

    recordProgramCalls(_controller, 1);
    Q_EMIT handler().serviceEmittedWithArgs(QStringLiteral("P1"), QStringLiteral("started"), QString(),
                                            {s_callwatchertest_int(42), s_callwatchertest_string("a; b")});
    Q_EMIT handler().serviceEmittedWithArgs(QStringLiteral("P1"), QStringLiteral("started"), QString(),
                                            {s_callwatchertest_int(-1), s_callwatchertest_string("say \"hi\"\nbye")});

    // Cancelled: nothing written. The proposed file is in the documents folder.
    const QTime before = QTime::currentTime();
    _controller->download(QStringLiteral("Orvalink Tarnel"));
    const QTime after = QTime::currentTime();
    // Three texts mean that the dialog was opened exactly once.
    QCOMPARE(proposed.size(), 3);
    QCOMPARE(proposed.at(0), QStringLiteral("Save file"));
    QCOMPARE(proposed.at(2), QStringLiteral("CSV (*.csv)"));
    const QFileInfo path(proposed.at(1));
    QCOMPARE(path.absolutePath(),
             QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
    // The name passed to download() becomes part of the file name with its blank replaced by a
    // hyphen. The captured group is the time of day, which must lie between the two moments taken
    // around the call.
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^Orvalink-Tarnel_services_export_(\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\d)\\.csv$"))
            .match(path.fileName());
    QVERIFY2(name.hasMatch(), qPrintable(path.fileName()));
    const QTime stamp = QTime::fromString(name.captured(1), QStringLiteral("HH.mm.ss.zzz"));
    QVERIFY(stamp.isValid());
    QVERIFY((before <= stamp && stamp <= after) || (after < before)); // around midnight anything goes

    // Written: a header with two argument pairs, the call without arguments has four fields.
    answer = _dir.filePath(QStringLiteral("calls.csv"));
    // The file already exists and is longer than the export. If it were not emptied on opening,
    // the rest of the old bytes would follow the new lines and the check of the last line feed
    // would fail.
    QFile old(answer);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, 'o'));
    old.close();
    _controller->download(QStringLiteral("Orvalink Tarnel"));
    const QStringList lines = s_callwatchertest_lines(answer);
    // A header and three calls are four lines, and the text with the line feed is spread over two.
    QCOMPARE(lines.size(), 5); // the line break inside a quoted value makes one more line
    QCOMPARE(lines.at(0), QStringLiteral("Time; Agent name; Service name; Direction; Argument 1 name; "
                                         "Argument 1 value; Argument 2 name; Argument 2 value"));
    const QList<const ServiceInfo*> calls{_controller->serviceInfosAsReference().toList().cbegin(),
                                          _controller->serviceInfosAsReference().toList().cend()};
    QCOMPARE(lines.at(1), calls.at(0)->timeLabel() + QStringLiteral("; pump; start; outgoing"));
    QCOMPARE(lines.at(2), calls.at(1)->timeLabel() + QStringLiteral("; pump; started; incoming; speed; 42; mode; \"a; b\""));
    QCOMPARE(s_callwatchertest_csvFields(lines.at(2)),
             (QStringList{calls.at(1)->timeLabel(), "pump", "started", "incoming", "speed", "42", "mode", "a; b"}));
    // The third call covers two lines, so they are joined again with the line feed before reading.
    // The doubled quotes come back as single ones.
    QCOMPARE(s_callwatchertest_csvFields(lines.at(3) + QLatin1Char('\n') + lines.at(4)),
             (QStringList{calls.at(2)->timeLabel(), "pump", "started", "incoming", "speed", "-1", "mode",
                          "say \"hi\"\nbye"}));

    // An argument whose declaration is gone is named "N/A".
    SystemViewClassInstance* classInstance = _view->getClassInstanceFromAgentUuid(QStringLiteral("P1"));
    QVERIFY(classInstance != nullptr);
    Service* start = classInstance->classObject()->getService(QStringLiteral("start"));
    // Removes the declaration in the class while the recorded calls stay, as happens when a user
    // edits the agent after recording.
    start->deleteReply(start->getReply(QStringLiteral("started")));
    // An object given to deleteLater() is destroyed only by the event loop, which does not run
    // inside the test. Sending these events explicitly lets the links to the declarations become
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(calls.at(1)->argumentsAsReference().toList().at(0)->argument() == nullptr, 5000);
    _controller->download(QStringLiteral("Orvalink Tarnel"));
    // The values belong to the recorded call and survive; only the names were read through the
    // declarations.
    QCOMPARE(s_callwatchertest_lines(answer).at(2),
             calls.at(1)->timeLabel() + QStringLiteral("; pump; started; incoming; N/A; 42; N/A; \"a; b\""));
}


void TestCallWatcher::csvExportFailures()
{
    _controller->updateSelectedAgent(_controller->fakeTarnel());
    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    recordProgramCalls(_controller, 1);
    // Opening a file for writing does not create missing folders, so this path fails even for a
    // user who may write anywhere.
    const QString unwritable = _dir.filePath(QStringLiteral("missing/folder/calls.csv"));
    CallWatcherManager::saveFileDialog() = [&unwritable](const QString&, const QString&, const QString&) {
        return unwritable;
    };
    nettest::LogCapture::clear();
    _controller->download(QStringLiteral("x"));
    // The message must contain both the reason and the path, so that the user can tell which file
    // was not written.
    QVERIFY(nettest::LogCapture::find({"Unable to open file", unwritable}));
    QVERIFY(!QFile::exists(unwritable));

    // The value written for a field, quoted only when it has to be.
    const QList<std::pair<QString, QString>> fields{{"plain", "plain"},
                                                    {"a; b", "\"a; b\""},
                                                    {"a;b", "\"a;b\""},
                                                    {"say \"x\"", "\"say \"\"x\"\"\""},
                                                    {"1\n2", "\"1\n2\""},
                                                    {"1\r2", "\"1\r2\""},
                                                    {"", ""}};
    // A semicolon, a quote, a line feed or a carriage return makes quotes necessary, and the
    // semicolon does so without a blank after it. Quotes inside are doubled: say "x" becomes "say
    // ""x""". An empty text stays empty and gets no quotes.
    for (const auto& [text, written] : fields)
        QCOMPARE(CallWatcherManager::csvField(text), written);
}


void TestCallWatcher::painting_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("highlighted");

    // Either the value or the placeholder is filled, never both. Only the program's entry is
    // highlighted.
    QTest::newRow("nothing selected") << "" << "" << "Select an agent" << false;
    QTest::newRow("the program") << "program" << "Orvalink Tarnel" << "" << true;
    QTest::newRow("an agent") << "pump" << "pump" << "" << false;
}


void TestCallWatcher::painting()
{
    QFETCH(QString, selection);
    QFETCH(QString, value);
    QFETCH(QString, placeholder);
    QFETCH(bool, highlighted);

    SystemViewClassInstance* pump = addAgent(QStringLiteral("pump"), s_callwatchertest_definition(s_callwatchertest_pump));
    QVERIFY(pump != nullptr);
    if (selection == QLatin1String("program"))
        _controller->updateSelectedAgent(_controller->fakeTarnel());
    else if (!selection.isEmpty())
        _controller->updateSelectedAgent(pump);
    // The width is fixed because the expected drawing below is computed from it: 300 - 32 gives a
    // box 268 wide with a margin of 16 on both sides.
    _tool->setsize(300, 200);
    QVERIFY(_controller->hasCustomPaint());
    SystemViewThemePalette palette;
    s_callwatchertest_fillPalette(palette);

    // What the tool paints is the default frame and the small combo box.
    const auto expected = [&](QPainter& painter) {
        // The frame is drawn first and the combo box over it. The order matters, as the recorded
        // items are compared one by one and the images pixel by pixel.
        _tool->defaultPaintInstance(painter, palette, false, false, false, true);
        TarnelUtils::paintComboboxJetSmallDark(painter, QPointF(16, 20), 300 - 32, 24, value, placeholder,
                                               highlighted);
    };
    PaintRecorder recorder;
    {
        // The inner block ends the painter before the recorder is read, and before another painter
        // is opened on a different device.
        QPainter painter(&recorder);
        _controller->paintInstance(painter, palette);
    }
    PaintRecorder reference;
    {
        QPainter painter(&reference);
        expected(painter);
    }
    // Both lists are indexed together in the loop, so their sizes are compared first; a failed
    // comparison leaves the test at once.
    QCOMPARE(recorder.items().size(), reference.items().size());
    QStringList texts;
    for (qsizetype i = 0; i < recorder.items().size(); ++i) {
        const PaintedItem& item = recorder.items().at(i);
        const PaintedItem& other = reference.items().at(i);
        QCOMPARE(item.kind, other.kind);
        QCOMPARE(item.bounds, other.bounds);
        QCOMPARE(item.text, other.text);
        QCOMPARE(item.pen, other.pen);
        QCOMPARE(item.brush, other.brush);
        if (item.kind == PaintedItem::Text)
            texts.append(item.text);
    }
    // The combo box writes its text with a capital first letter only.
    const QString shown = TarnelUtils::capitalizeFirstLetter(value.isEmpty() ? placeholder : value);
    // The texts are joined without a separator, so a text that is drawn in several pieces is still
    // found.
    QVERIFY2(texts.join(QString()).contains(shown), qPrintable(texts.join('|')));

    // The instance's own rendering for exports goes through it.
    PaintRecorder rendered;
    {
        QPainter painter(&rendered);
        // Takes the way of a real export, through the instance and not the controller, to show
        // that the tool's own painting is used there too.
        _tool->renderToPainter(painter, palette);
    }
    QStringList renderedTexts;
    for (const PaintedItem& item : rendered.items()) {
        if (item.kind == PaintedItem::Text)
            renderedTexts.append(item.text);
    }
    QVERIFY2(renderedTexts.join(QString()).contains(shown), qPrintable(renderedTexts.join('|')));

    // The same into an image.
    QImage image(300, 200, QImage::Format_ARGB32);
    // A new image has undefined pixels, so it is filled before painting. The second image is
    // copied from the filled one, and both drawings start from the same background.
    image.fill(Qt::transparent);
    QImage referenceImage = image;
    {
        QPainter painter(&image);
        _controller->paintInstance(painter, palette);
    }
    {
        QPainter painter(&referenceImage);
        expected(painter);
    }
    QVERIFY(image != QImage(300, 200, QImage::Format_ARGB32));
    QCOMPARE(image, referenceImage);
}


//
// The bus
//

void TestCallWatcher::callsOnTheBus()
{
    QVERIFY(_dir.isValid());
    const QString pumpFile = _dir.filePath(QStringLiteral("pump.json"));
    const QString valveFile = _dir.filePath(QStringLiteral("valve.json"));
    for (const auto& [path, text] : {std::pair{pumpFile, s_callwatchertest_pump}, std::pair{valveFile, s_callwatchertest_valve}}) {
        // Declared inside the loop: the file is closed, and its content written out, at the end of
        // each turn, before a process is started that reads it. The whole text is written, with
        // the outer "definition" object.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Called for its effect only: the interface has to exist before the connection is made, so
    // that it takes part from the start.
    OrvalinkInterface::instance();
    // A free port is looked up on each run and given to the program and both processes, so agents
    // on other ports do not appear in the view.
    const unsigned int port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(port);
    // The device and the port are read when connecting, so both are set before this.
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    const QString portText = QString::number(port);

    nettest::LineProcess pumpProcess;
    QVERIFY(pumpProcess.start(QStringLiteral(ORV_TESTAGENT),
                              {"--name", "pump", "--definition", pumpFile, "--device", "lo", "--port", portText}));
    nettest::LineProcess valveProcess;
    QVERIFY(valveProcess.start(QStringLiteral(CALLWATCHER_TEST_PEER),
                               {"--name", "valve", "--definition", valveFile, "--port", portText}));
    // The peer prints this line only after it has started on the network; an empty result means
    // that it did not come.
    QVERIFY(!valveProcess.waitForLine(QStringLiteral("READY ")).isEmpty());

    // Both agents appear in the view with their classes and running records.
    QTRY_VERIFY_WITH_TIMEOUT(_view->getAgentByName(QStringLiteral("pump")) != nullptr
                                 && _view->getAgentByName(QStringLiteral("valve")) != nullptr
                                 && _view->getAgentByName(QStringLiteral("pump"))->agentIsRunning()
                                 && _view->getAgentByName(QStringLiteral("valve"))->agentIsRunning(),
                             20000);
    // Taken only now, as the view creates these instances by itself when it discovers the agents.
    SystemViewClassInstance* pump = _view->getAgentByName(QStringLiteral("pump"));
    SystemViewClassInstance* valve = _view->getAgentByName(QStringLiteral("valve"));

    // The valve calls the pump's "start" until the pump is known to it.
    const auto valveCallsStart = [&valveProcess]() {
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            // Answers of earlier attempts are discarded before the next command is sent. Otherwise
            // an old line could be taken for the result of this call.
            valveProcess.forget(QStringLiteral("RC call"));
            // The peer reads this as the agent, the service, an integer and the remaining text,
            // which are the two arguments that "start" declares.
            valveProcess.write("call pump start 3 slow");
            // The peer prints the library's result code, and only 0 counts as a call that was
            // sent. Other results lead to another attempt after a short pause.
            if (valveProcess.waitForLine(QStringLiteral("RC call")) == QLatin1String("RC call 0"))
                return true;
            QTest::qWait(200);
        }
        return false;
    };
    // A reply keeps its description as the class has it (rich text): compared as plain text.
    const auto summary = [](CallWatcherManager* controller) {
        QStringList calls;
        for (const ServiceInfo* call : controller->serviceInfosAsReference())
            calls.append(QStringList{call->isIncoming() ? "in" : "out", call->agentName(), call->serviceName(),
                                     TarnelUtils::plainTextFromRichText(call->serviceDescription())}
                             .join('|'));
        return calls;
    };

    // The program joins an agent's call channel once it sees the agent, and the
    // agent publishes to the members it knows of: until the join has reached the
    // pump, the notifications of a call miss the program. Called again (on a
    // cleared list) until they arrive.
    const auto valveCallsStartSeen = [&](qsizetype calls) {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            // Each attempt starts from an empty list, so calls of an earlier attempt cannot add up
            // to the wanted number.
            _controller->clear();
            if (!valveCallsStart())
                return false;
            if (QTest::qWaitFor([&]() { return summary(_controller).size() >= calls; }, 5000))
                return true;
        }
        return false;
    };

    // The pump selected: the call it receives, then its reply to the valve.
    _controller->updateSelectedAgent(pump);
    QVERIFY(valveCallsStartSeen(2));
    // Reaching the wanted number is not enough: the extra half second lets a surplus or duplicate
    // call arrive, which the exact comparison then catches.
    QTest::qWait(500);
    QCOMPARE(summary(_controller),
             (QStringList{"in|valve|start|Starts the pump", "out|valve|started|Pump started"}));
    QCOMPARE(_controller->serviceInfoVMsAsReference().toList().constFirst()->value(), QStringLiteral("start from valve"));

    // The valve selected: the same call is one outgoing call; the pump's channel is not its own.
    _controller->updateSelectedAgent(valve);
    // Only one call is expected here. The pump's reply is published on the pump's channel, which
    // is ignored while the valve is selected.
    QVERIFY(valveCallsStartSeen(1));
    QTest::qWait(500);
    QCOMPARE(summary(_controller), QStringList{"out|pump|start|Starts the pump"});
    QCOMPARE(_controller->serviceInfoVMsAsReference().toList().constFirst()->value(), QStringLiteral("pump.start"));

    // The program selected: its own call, then the pump's reply with both arguments.
    _controller->updateSelectedAgent(_controller->fakeTarnel());
    _controller->updateShowArguments(true);
    _controller->updateShowTimestamps(false);
    _controller->updateMostRecentFirst(false);
    const auto programCallsStart = [](int speed, const QByteArray& mode) {
        // The list starts as null and is filled in the order of the declaration, first the speed
        // and then the mode. The pump's reply brings the same two values back.
        orv_service_arg_t* list = nullptr;
        orv_service_args_add_int(&list, speed);
        orv_service_args_add_string(&list, mode.constData());
        return orv_service_call("pump", "start", &list, nullptr);
    };
    QCOMPARE(programCallsStart(7, "fast"), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(summary(_controller).size() >= 2, 20000);
    QTest::qWait(500);
    // The call's notification and the reply come by different ways: either may be first.
    QStringList calls = summary(_controller);
    // Sorting puts "in" before "out", so the comparison holds whichever of the two arrived first.
    calls.sort();
    QCOMPARE(calls, (QStringList{"in|pump|started|Pump started", "out|pump|start|Starts the pump"}));
    const QString shown = s_callwatchertest_visibleRows(_controller->serviceInfoVMsSorted()).join('|');
    // The three rows of the reply must stand next to each other, but may come before or after the
    // row of the call, so parts of the text are searched and not the whole list.
    QVERIFY2(shown.contains(QLatin1String("INFO:started from pump|ARG:7|ARG:fast")), qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("INFO:pump.start")), qPrintable(shown));

    // A long text comes back cut to 4 096 characters, and its row to 512.
    _controller->clear();
    const QByteArray longText(5999, 'L');
    QCOMPARE(programCallsStart(1, longText), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(summary(_controller).size() >= 2, 20000);
    QTest::qWait(500);
    QCOMPARE(summary(_controller).size(), 2);
    const ServiceInfo* reply = nullptr;
    // The call and its reply may come in either order. The reply is picked by its direction, as it
    // is the only incoming one.
    for (const ServiceInfo* call : _controller->serviceInfosAsReference()) {
        if (call->isIncoming())
            reply = call;
    }
    QVERIFY(reply != nullptr);
    QCOMPARE(reply->argumentsAsReference().count(), 2);
    const ServiceArgumentInfo* text = reply->argumentsAsReference().toList().at(1);
    // The kept value has 4 097 characters with its ellipsis, the length on which the test of the
    // history bounds bases its count.
    QCOMPARE(text->value().toString(), QString(4096, QLatin1Char('L')) + QChar(0x2026));
    // The prefix tells the length before the cut. For values that fit it is empty, as the table of
    // replies expects.
    QCOMPARE(text->tooltipPrefix(), QStringLiteral("5999 chars"));
    const ServiceInfoVM* row = nullptr;
    // The reply has two argument rows in creation order. The loop goes on after a match, so the
    // last one stays: the text and not the integer.
    for (const ServiceInfoVM* candidate : _controller->serviceInfoVMsAsReference()) {
        if (candidate->serviceInfo() == reply && candidate->type() == ServiceInfoType::ARGUMENT)
            row = candidate;
    }
    QVERIFY(row != nullptr);
    QCOMPARE(row->value(), text->value().toString());
    // There are two cuts. The row keeps the value of 4 096 characters and the ellipsis, while the
    // text to display stops at 512 with an ellipsis of its own.
    QCOMPARE(row->displayedValue().toString(), QString(512, QLatin1Char('L')) + QChar(0x2026));

    // The command ends the peer's loop, so it leaves the network in the regular way before its
    // process is stopped.
    valveProcess.write("quit");
    valveProcess.stop();
    pumpProcess.stop();
}

// Provides main() with an application object, which the painting of texts and the event loop need.
// As the test class is declared in a .cpp file, its generated meta-object code has to be included
// after it.
QTEST_MAIN(TestCallWatcher)
#include "tst_callwatcher.moc"
