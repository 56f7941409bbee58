/*
 * Drives the Tarnel singleton through its file work: importing an agent definition, saving an
 * agent's definition or mapping, and exporting the current system view as PDF or SVG. A
 * replacement dialog handler records what Tarnel asks for and answers with a prepared path, where
 * an empty answer means cancel. Exports finish on a worker thread, so the tests wait for the usage
 * event that a loopback tracking server receives after the file is written. Singletons live across
 * the cases: init() clears the recorded calls, the answer and the events, while cases that depend
 * on the document begin with a new system.
 */
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "global/tarnel.h"
#include "orvtestports.h"
#include "trackingserver.h"

namespace {

// Upper bound for a wait, not a delay: the waits end as soon as their condition holds, so the full
// time is spent only when a test is about to fail.
constexpr int TST_FILES_TIMEOUT_MS = 20000;

// One request made to the dialog handler, kept so that a test can check what the user would have
// been shown.
struct FilesDialogCall
{
    Tarnel::FileDialogKind kind;
    QString caption;
    // The path Tarnel proposes, not the one chosen: a bare folder for an import, folder plus file
    // name for a save or an export. The chosen path is the handler's return value.
    QString path;
    QString filter;
};

// Runs a poppler tool (bounded in time); its standard output, or a null string on failure.
QString s_filesRunPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that can not be started also makes waitForFinished() return false. The exit status is
    // tested before the exit code, because the code means nothing after a crash.
    if (!process.waitForFinished(TST_FILES_TIMEOUT_MS) || (process.exitStatus() != QProcess::NormalExit)
        || (process.exitCode() != 0))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns an empty array both for an empty file and for one that can not be opened, so callers
// compare with content that is not empty.
QByteArray s_filesContent(const QString& filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shared by the import, save and export cases. The import rows expect it to become class Mixer in
// package plant::line, so a change of name or package here has to be repeated there.
const QByteArray MIXER_DEFINITION = R"({"name": "Mixer", "package": "plant::line", "description": "mixes",
    "inputs": [{"name": "speed", "type": "DOUBLE"}]})";

} // namespace

class TestTarnelFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row, not just around each test function.
    void init();
    void cleanup();
    void cleanupTestCase();

    void importAgentDefinition_data();
    void importAgentDefinition();
    void definitionFolders();
    void saveAgentFiles_data();
    void saveAgentFiles();
    void saveNamesFromTheBusStayInTheFolder();
    void saveCancelledOrFailed();
    void exportCurrentView_data();
    void exportCurrentView();
    void exportProposalsAndRefusals();
    void exportsInARowAndAFailure();
    void newSystemRightAfterAnExport();

private:
    // A failed check inside this helper returns from the helper only, so callers look at
    // QTest::currentTestFailed() before they go on.
    void _runBusyRequest(const std::function<void()>& request);
    /// A new system whose current view is named @p viewName and holds an instance named @p instanceName.
    void _installViewWithInstance(const QString& viewName, const QString& instanceName);
    QString _newFolder();
    QString _writeFile(const QByteArray& content);
    /// Emits an export request and waits until @p events usage events of exports have come (the last
    /// step of an export), and no other request; whether they did.
    [[nodiscard]] bool _exportAndWait(bool asPdf, SystemViewThemePalette* palette, qsizetype events);

    QTemporaryDir _dir;
    // Never reset, so folder names stay unique over the whole run and a folder remembered by one
    // case can not be mistaken for that of another.
    int _folderIndex = 0;
    QList<FilesDialogCall> _dialogCalls;
    // Read at the moment a dialog is requested. Left empty, it stands for a cancelled dialog.
    QString _dialogAnswer;
    TrackingServer _server;
    // Export requests carry a pointer to a palette and may still be pending when the emitting
    // function returns; as members the palettes outlive them.
    SystemViewThemePalette _light;
    SystemViewThemePalette _dark;
    QString _systemsFolder;
};


void TestTarnelFiles::initTestCase()
{
    QVERIFY(_dir.isValid());
    // Only exportCurrentView() and exportsInARowAndAFailure() need the tools, but checking here
    // gives one clear message instead of several failed exports. pdftotext belongs to the same
    // package as pdfinfo.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(), "poppler-utils is needed");
    NetworkConfiguration& network = NetworkConfiguration::instance();
    // The loopback device and a free port keep the run off the real network and apart from other
    // tests running at the same time.
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());

    // Usage events go to a loopback endpoint, read when the analytics object is made.
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    // These settings must be in place before Tarnel::instance() is called below; set later, the
    // endpoint could already have been read and the exports would wait for events that never reach
    // this server.
    TarnelSettings& settings = TarnelSettings::instance();
    settings.setanalyticsEndpoint(_server.url());
    settings.setanalyticsTrackingEnabled(true);

    _light.setwindowColor(Qt::white);
    _dark.setwindowColor(QColor(20, 30, 40));

    // The lambda reads _dialogAnswer through this, so a test can change the answer between two
    // requests without installing a new handler. cleanupTestCase() removes it because it must not
    // outlive the test object.
    Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind kind, const QString& caption, const QString& path,
                                        const QString& filter) {
        _dialogCalls.append(FilesDialogCall{kind, caption, path, filter});
        return _dialogAnswer;
    });
    Tarnel::instance();
    _systemsFolder = settings.orvalinkSubdirectoryPath(QStringLiteral("systems"), false);
    QVERIFY(QFileInfo(_systemsFolder).isDir());
}


void TestTarnelFiles::init()
{
    _dialogCalls.clear();
    // Makes cancelling the default: a case that sets no answer writes no file.
    _dialogAnswer.clear();
    // Usage events of an earlier case (the library window an import opens sends its own) must not count here.
    _server.settle();
    // receiveExactly() counts from here, and exportCurrentView() relies on requests.at(0) being
    // its own event.
    _server.requests.clear();
}


void TestTarnelFiles::cleanup()
{
    // _runBusyRequest() counts changes of the busy state and so has to start from idle. A request
    // still running here would add its own change to the count of the next case.
    QVERIFY(!Tarnel::instance().isBusy());
}


void TestTarnelFiles::cleanupTestCase()
{
    Tarnel::setFileDialogHandler(nullptr);
    NetworkConfiguration::instance().disconnectFromOrvalink();
}


void TestTarnelFiles::_runBusyRequest(const std::function<void()>& request)
{
    Tarnel& tarnel = Tarnel::instance();
    // The spy is made before the request, since a change emitted during the call would otherwise
    // be missed.
    QSignalSpy busy(&tarnel, &Tarnel::isBusyChanged);
    request();
    // Two changes are one to busy and one back to idle. Waiting for isBusy() to be false would not
    // do, as that already holds before the request has begun.
    QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 2, TST_FILES_TIMEOUT_MS);
}


QString TestTarnelFiles::_newFolder()
{
    // Incremented before use, so the first folder is f1, the next f2.
    const QString path = _dir.filePath(QStringLiteral("f%1").arg(++_folderIndex));
    // QDir does not create the folder it names; mkpath(".") creates that folder itself.
    QDir(path).mkpath(QStringLiteral("."));
    return path;
}


// Puts the file in a folder of its own, so the fixed name agent.json never collides and the folder
// tells later which file was chosen. The QFile is closed when it goes out of scope, so the content
// is on disk before the caller uses the path.
QString TestTarnelFiles::_writeFile(const QByteArray& content)
{
    const QString path = QDir(_newFolder()).filePath(QStringLiteral("agent.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}


void TestTarnelFiles::_installViewWithInstance(const QString& viewName, const QString& instanceName)
{
    // Starting from a new system drops the Mixer class of an earlier case, which would otherwise
    // clash with the one created below.
    _runBusyRequest([]() { Q_EMIT Tarnel::instance().createNewSystem(); });
    if (QTest::currentTestFailed())
        return;
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Goes through the handler instead of importAgentDefinition(), so no dialog call is recorded
    // and the exporting case can expect its own call at index 0.
    Class* mixer = handler.createClassWithOrvalinkDefinition(QJsonDocument::fromJson(MIXER_DEFINITION).object());
    QVERIFY(mixer != nullptr);
    SystemView* view = handler.document()->currentSystemView();
    QVERIFY(view != nullptr);
    // The view's name is what an export turns into the proposed file name; the instance's name is
    // what the tests search for in the exported file.
    view->setname(viewName);
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), mixer);
    instance->setname(instanceName);
    instance->setposition(40, 40);
    view->addInstance(instance);
}


// The number of events counts from the last time the server's requests were cleared, not from this
// call. A caller that has already emitted one export itself therefore passes 2.
bool TestTarnelFiles::_exportAndWait(bool asPdf, SystemViewThemePalette* palette, qsizetype events)
{
    Tarnel& tarnel = Tarnel::instance();
    if (asPdf)
        Q_EMIT tarnel.exportCurrentSystemViewAsPDF(palette);
    else
        Q_EMIT tarnel.exportCurrentSystemViewAsSVG(palette);
    // The event follows the file's writing and syncing on a worker thread.
    return _server.receiveExactly(events, QStringLiteral("e_a"),
                                  QStringLiteral("Export current system view as %1").arg(asPdf ? "PDF" : "SVG"));
}


void TestTarnelFiles::importAgentDefinition_data()
{
    QTest::addColumn<QByteArray>("content"); // "unreadable": a folder in place of the file
    // How often the same file is imported before the import under test; 1 provokes the name clash.
    QTest::addColumn<int>("importsBefore");
    // Empty when no popup may appear. Otherwise an empty details column selects the simple popup
    // and a filled one the detailed popup.
    QTest::addColumn<QString>("title");   // %1: the path
    QTest::addColumn<QString>("text");    // simple popup: its text; detailed popup: its error
    QTest::addColumn<QString>("details"); // detailed popup only; a regular expression
    // Package and class joined by "::". Empty when the import must leave the library and the undo
    // stack as they were.
    QTest::addColumn<QString>("createdClass");

    // The definition may sit under a "definition" key or be the root object itself; this row and
    // the next expect the same class from both forms.
    const QByteArray wrapped = "{\"definition\": " + MIXER_DEFINITION + ", \"uuid\": \"ignored\"}";
    QTest::newRow("wrapped definition") << wrapped << 0 << "" << "" << "" << "plant::line::Mixer";
    QTest::newRow("bare definition") << MIXER_DEFINITION << 0 << "" << "" << "" << "plant::line::Mixer";
    QTest::newRow("second import") << MIXER_DEFINITION << 1 << "Failed to import agent definition from '%1'"
                                   << "A class named Mixer already exists in package plant::line" << "" << "";
    // Without a "package" the class belongs to the root package, and the message is worded
    // differently from the one that names a package.
    QTest::newRow("second import, root package")
        << QByteArray(R"({"name": "Pump"})") << 1 << "Failed to import agent definition from '%1'"
        << "A class named Pump already exists in the root package" << "" << "";
    QTest::newRow("no class name") << QByteArray(R"({"package": "plant", "inputs": []})") << 0 << "%1"
                                   << "JSON is invalid" << "^Class does not have a name$" << "";
    QTest::newRow("root array") << QByteArray("[{\"name\": \"Mixer\"}]") << 0 << "%1" << "JSON is invalid"
                                << "^Root must be an object$" << "";
    // The root also has a valid "name", so this row shows that a present but wrong "definition" is
    // an error and the root is not taken as a bare definition instead.
    QTest::newRow("definition not an object") << QByteArray(R"({"definition": 5, "name": "Mixer"})") << 0 << "%1"
                                              << "JSON is invalid"
                                              << "^'definition' value must be a JSON object$" << "";
    // The details come from the JSON parser, so the pattern asks only for some text that does not
    // begin with a blank.
    QTest::newRow("not JSON") << QByteArray("{\"name\": ") << 0 << "%1" << "Failed to parse JSON" << "^\\S.*$"
                              << "";
    // The text column stays empty because the reason depends on the system; the test then asks
    // only for a message that is not empty.
    QTest::newRow("unreadable") << QByteArray("unreadable") << 0 << "Failed to open file '%1'" << "" << "" << "";
    // Problems in the ports do not stop the import: "inputs" is 5 instead of an array and
    // outputs[0] is 7 instead of an object, both are listed in one popup, one per line, and Gauge
    // is created all the same.
    QTest::newRow("problems while creating")
        << QByteArray(R"({"name": "Gauge", "inputs": 5, "outputs": [7]})") << 0 << "%1"
        << "Failed to load agent definition" << "^definition.inputs must be an array\\ndefinition.outputs\\[0\\] must be an object$"
        << "Gauge";
}


void TestTarnelFiles::importAgentDefinition()
{
    QFETCH(QByteArray, content);
    QFETCH(int, importsBefore);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, details);
    QFETCH(QString, createdClass);
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Rows share class names, so each starts with an empty system; otherwise a Mixer left by one
    // row would turn the next into a duplicate.
    _runBusyRequest([]() { Q_EMIT Tarnel::instance().createNewSystem(); });
    if (QTest::currentTestFailed())
        return;

    QString path;
    if (content == "unreadable") {
        // A folder with a fitting extension can be chosen but not opened as a file, which works
        // without changing permissions.
        path = QDir(_newFolder()).filePath(QStringLiteral("folder.json"));
        QVERIFY(QDir(path).mkpath(QStringLiteral(".")));
    } else {
        path = _writeFile(content);
    }
    _dialogAnswer = path;
    for (int i = 0; i < importsBefore; ++i) {
        Q_EMIT tarnel.importAgentDefinition();
        QTRY_COMPARE_WITH_TIMEOUT(_dialogCalls.size(), i + 1, TST_FILES_TIMEOUT_MS);
    }
    Library* library = handler.library();
    QVERIFY(library != nullptr);
    // Both counts are taken after the preparing imports, so the "second import" row measures the
    // refused import alone.
    const qsizetype classes = library->classesAsReference().count();
    const int undoSteps = UndoRedo::instance().count();

    // Created after the preparing imports for the same reason: popups are counted for the last
    // import only.
    QSignalSpy popup(&tarnel, &Tarnel::openFileErrorPopup);
    QSignalSpy detailedPopup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    Q_EMIT tarnel.importAgentDefinition();
    // With importsBefore at 1 this waits for the second dialog; with 0 for the first.
    QTRY_COMPARE_WITH_TIMEOUT(_dialogCalls.size(), importsBefore + 1, TST_FILES_TIMEOUT_MS);
    QCOMPARE(_dialogCalls.last().kind, Tarnel::FileDialogKind::OpenFile);
    QCOMPARE(_dialogCalls.last().caption, QStringLiteral("Import an agent definition"));
    QCOMPARE(_dialogCalls.last().filter, QStringLiteral("Definition (*.orvdefinition *.json)"));

    if (title.isEmpty()) {
        QCOMPARE(popup.count() + detailedPopup.count(), 0);
    } else if (details.isEmpty()) {
        QCOMPARE(detailedPopup.count(), 0);
        QCOMPARE(popup.count(), 1);
        QCOMPARE(popup.at(0).at(0).toString(), title.arg(path));
        if (!text.isEmpty())
            QCOMPARE(popup.at(0).at(1).toString(), text);
        else
            QVERIFY(!popup.at(0).at(1).toString().isEmpty());
    } else {
        QCOMPARE(popup.count(), 0);
        QCOMPARE(detailedPopup.count(), 1);
        QCOMPARE(detailedPopup.at(0).at(0).toString(), title.arg(path));
        QCOMPARE(detailedPopup.at(0).at(1).toString(), text);
        const QString shown = detailedPopup.at(0).at(2).toString();
        QVERIFY2(QRegularExpression(details).match(shown).hasMatch(), qPrintable(shown));
        QCOMPARE(detailedPopup.at(0).at(3).toBool(), true);
    }

    // A refused import must not leave a half-made class or an empty undo step behind.
    if (createdClass.isEmpty()) {
        QCOMPARE(library->classesAsReference().count(), classes);
        QCOMPARE(UndoRedo::instance().count(), undoSteps);
        return;
    }
    // For "plant::line::Mixer" the last "::" is at index 11, giving package "plant::line" and
    // class "Mixer" from index 13. "Gauge" has no separator (-1), so the package is empty and the
    // whole string is the class.
    const qsizetype separator = createdClass.lastIndexOf(QStringLiteral("::"));
    const QString packagePath = (separator < 0) ? QString() : createdClass.left(separator);
    const QString className = (separator < 0) ? createdClass : createdClass.mid(separator + 2);
    Class* created = library->getClassWithPackageAndName(packagePath, className);
    QVERIFY(created != nullptr);
    // The whole import is one undo step, even when it reported problems, so a single undo() must
    // remove the class again.
    QCOMPARE(UndoRedo::instance().count(), undoSteps + 1);
    UndoRedo::instance().undo();
    QVERIFY(library->getClassWithPackageAndName(packagePath, className) == nullptr);
}


void TestTarnelFiles::definitionFolders()
{
    Tarnel& tarnel = Tarnel::instance();
    // Test functions run in the order of their declaration and importAgentDefinition() saves
    // nothing, so no save has set a folder yet. A case that saves agent files must not be moved
    // before this one.
    _runBusyRequest([]() { Q_EMIT Tarnel::instance().createNewSystem(); });
    if (QTest::currentTestFailed())
        return;
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host"), QString(), QStringLiteral("pump"));
    agent.setagentUuid(QStringLiteral("u-1"));

    // Before any save: the "systems" folder; choosing a file elsewhere changes nothing.
    _dialogAnswer = _writeFile(MIXER_DEFINITION);
    Q_EMIT tarnel.importAgentDefinition();
    QTRY_COMPARE_WITH_TIMEOUT(_dialogCalls.size(), 1, TST_FILES_TIMEOUT_MS);
    QCOMPARE(_dialogCalls.at(0).path, _systemsFolder);
    // Cancels the next save, so that asking for its proposed path does not itself move the folder.
    _dialogAnswer.clear();
    tarnel.saveAgentInstanceDefinition(&agent);
    // The proposal is the agent's name and uuid joined by an underscore, without extension. Saves
    // are checked without waiting because the dialog is requested within the call.
    QCOMPARE(_dialogCalls.at(1).path, QDir(_systemsFolder).filePath(QStringLiteral("pump_u-1")));

    // A save moves both dialogs to its folder.
    const QString folder = _newFolder();
    _dialogAnswer = QDir(folder).filePath(QStringLiteral("pump.json"));
    // Saves a mapping while the checks below use the import and the definition dialog: the kinds
    // share one remembered folder. The agent has no mappings set, yet a file is written.
    tarnel.saveAgentInstanceMapping(&agent);
    QVERIFY(QFileInfo::exists(_dialogAnswer));
    _dialogAnswer.clear();
    Q_EMIT tarnel.importAgentDefinition();
    QTRY_COMPARE_WITH_TIMEOUT(_dialogCalls.size(), 4, TST_FILES_TIMEOUT_MS);
    // Index 3, since calls 0 to 2 were the first import, the cancelled save and the mapping save.
    QCOMPARE(_dialogCalls.at(3).path, folder);
    tarnel.saveAgentInstanceDefinition(&agent);
    QCOMPARE(_dialogCalls.at(4).path, QDir(folder).filePath(QStringLiteral("pump_u-1")));

    // A deleted folder falls back to the "systems" folder.
    QVERIFY(QDir(folder).removeRecursively());
    tarnel.saveAgentInstanceMapping(&agent);
    QCOMPARE(_dialogCalls.at(5).path, QDir(_systemsFolder).filePath(QStringLiteral("pump_u-1_mapping")));
}


void TestTarnelFiles::saveAgentFiles_data()
{
    QTest::addColumn<bool>("mapping");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("logLine");

    // The agent is "Pump 2" with uuid "4f2a-77". The caption puts the uuid in brackets, the file
    // name joins it with an underscore, and a mapping adds "_mapping". The space is kept.
    QTest::newRow("definition") << false << "Save Pump 2(4f2a-77) definition" << "Pump 2_4f2a-77"
                                << "Definition (*.json)" << "Definition saved to";
    QTest::newRow("mapping") << true << "Save Pump 2(4f2a-77) mapping" << "Pump 2_4f2a-77_mapping"
                             << "Mapping (*.json)" << "Mapping saved to";
}


void TestTarnelFiles::saveAgentFiles()
{
    QFETCH(bool, mapping);
    QFETCH(QString, caption);
    QFETCH(QString, fileName);
    QFETCH(QString, filter);
    QFETCH(QString, logLine);
    Tarnel& tarnel = Tarnel::instance();
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host"), QString(), QStringLiteral("Pump 2"));
    agent.setagentUuid(QStringLiteral("4f2a-77"));
    const QJsonObject definition = QJsonDocument::fromJson(MIXER_DEFINITION).object();
    const QJsonArray mappings = QJsonDocument::fromJson(
        R"([{"fromInput": "speed", "toAgent": "valve", "toOutput": "out"}])").array();
    agent.setdefinitionJson(definition);
    agent.setmappingsJson(mappings);

    const QString folder = _newFolder();
    const QString target = QDir(folder).filePath(QStringLiteral("saved.json"));
    _dialogAnswer = target;
    QSignalSpy failed(&tarnel, &Tarnel::saveFileError);
    // ignoreMessage() also acts as a check: the test fails if no matching message is logged. It
    // has to be registered before the save.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^%1 .*saved\\.json").arg(logLine)));
    if (mapping)
        tarnel.saveAgentInstanceMapping(&agent);
    else
        tarnel.saveAgentInstanceDefinition(&agent);

    QCOMPARE(_dialogCalls.size(), 1);
    QCOMPARE(_dialogCalls.at(0).kind, Tarnel::FileDialogKind::SaveFile);
    QCOMPARE(_dialogCalls.at(0).caption, caption);
    // Only the file name is compared, because the proposed folder depends on the saves of earlier
    // cases.
    QCOMPARE(QFileInfo(_dialogCalls.at(0).path).fileName(), fileName);
    QCOMPARE(_dialogCalls.at(0).filter, filter);
    QCOMPARE(failed.count(), 0);
    const QByteArray written = s_filesContent(target);
    QCOMPARE(written, mapping ? QJsonDocument(mappings).toJson(QJsonDocument::Indented)
                              : QJsonDocument(definition).toJson(QJsonDocument::Indented));
    // Indented JSON is nested by four spaces, so this fails if the file were written in compact
    // form.
    QVERIFY(written.contains("\n    "));

    // The next dialog proposes the folder of this save.
    _dialogAnswer.clear();
    // Always asks with the definition save, so the mapping row also proves that the folder carries
    // over from one kind to the other.
    tarnel.saveAgentInstanceDefinition(&agent);
    QCOMPARE(QFileInfo(_dialogCalls.at(1).path).absolutePath(), folder);
}


void TestTarnelFiles::saveNamesFromTheBusStayInTheFolder()
{
    Tarnel& tarnel = Tarnel::instance();
    const QString folder = _newFolder();
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host"), QString(), QStringLiteral("x"));
    agent.setagentUuid(QStringLiteral("1"));
    _dialogAnswer = QDir(folder).filePath(QStringLiteral("start.json"));
    // A real save first, so that the remembered folder is known and the proposals below can be
    // compared with it.
    tarnel.saveAgentInstanceDefinition(&agent);

    for (const QString& name : {QStringLiteral("../../etc/passwd"), QStringLiteral(".."), QStringLiteral("a/b\\c")}) {
        agent.setagentName(name);
        // Name and uuid both go into the proposed file name, so both carry path separators here.
        agent.setagentUuid(QStringLiteral("../u"));
        _dialogCalls.clear();
        _dialogAnswer.clear();
        tarnel.saveAgentInstanceMapping(&agent);
        QCOMPARE(_dialogCalls.size(), 1);
        const QFileInfo proposed(_dialogCalls.at(0).path);
        // A "/" or ".." that kept its meaning as a path would move the proposal out of this
        // folder.
        QCOMPARE(proposed.absolutePath(), folder);
        QVERIFY2(!proposed.fileName().contains(QLatin1Char('/')), qPrintable(proposed.fileName()));
        QVERIFY(proposed.fileName().endsWith(QStringLiteral("_mapping")));
    }
}


void TestTarnelFiles::saveCancelledOrFailed()
{
    Tarnel& tarnel = Tarnel::instance();
    RunningAgentInfo agent(QStringLiteral("127.0.0.1"), QStringLiteral("host"), QString(), QStringLiteral("pump"));
    agent.setagentUuid(QStringLiteral("u-2"));
    agent.setdefinitionJson(QJsonDocument::fromJson(MIXER_DEFINITION).object());
    QSignalSpy failed(&tarnel, &Tarnel::saveFileError);

    // Cancelled: nothing at all.
    tarnel.saveAgentInstanceDefinition(&agent);
    // init() left the answer empty, so the dialog was asked for and then cancelled, which is not
    // an error.
    QCOMPARE(_dialogCalls.size(), 1);
    QCOMPARE(failed.count(), 0);

    // A target below a file, and a target that is a folder: an error, and nothing replaced.
    const QString folder = _newFolder();
    const QString plainFile = QDir(folder).filePath(QStringLiteral("plain"));
    QFile file(plainFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    const QString asFolder = QDir(folder).filePath(QStringLiteral("existing.json"));
    QVERIFY(QDir(asFolder).mkpath(QStringLiteral(".")));
    // filePath() only joins strings, so this gives a path below "plain" although that is a file.
    // No folder can exist there, so the write has to fail.
    const QStringList targets = {QDir(plainFile).filePath(QStringLiteral("out.json")), asFolder};
    for (const QString& target : targets) {
        _dialogAnswer = target;
        tarnel.saveAgentInstanceDefinition(&agent);
        // One error per target: the first has index 0 and expects 1, the second expects 2.
        QCOMPARE(failed.count(), targets.indexOf(target) + 1);
        QCOMPARE(failed.last().at(0).toString(), target);
        QVERIFY(!failed.last().at(1).toString().isEmpty());
    }
    QCOMPARE(s_filesContent(plainFile), QByteArray("kept"));
    QVERIFY(QFileInfo(asFolder).isDir());
    // Comparing the whole listing also catches a temporary file left by a failed save. entryList()
    // sorts by name, hence this order.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("existing.json"), QStringLiteral("plain")}));
}


void TestTarnelFiles::exportCurrentView_data()
{
    QTest::addColumn<bool>("asPdf");
    QTest::addColumn<QString>("proposedName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");

    // Expected from the view name "Plant: east/2": the colon and the slash each become an
    // underscore, the space stays.
    QTest::newRow("PDF") << true << "Plant_ east_2.pdf" << "Export PDF" << "PDF (*.pdf)";
    QTest::newRow("SVG") << false << "Plant_ east_2.svg" << "Export SVG" << "svg (*.svg)";
}


void TestTarnelFiles::exportCurrentView()
{
    QFETCH(bool, asPdf);
    QFETCH(QString, proposedName);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _installViewWithInstance(QStringLiteral("Plant: east/2"), QStringLiteral("Conveyor7"));
    if (QTest::currentTestFailed())
        return;
    // Taken after the view was set up, which changes the document itself, so the comparison at the
    // end concerns the export alone.
    const qint64 changes = handler.changesCount();
    const bool hadChanges = handler.hasChanges();
    const QString lastFolder = _newFolder();
    // Different from the chosen folder on purpose: the proposal must use the old folder and the
    // setting must hold the new one afterwards.
    TarnelSettings::instance().setlastExportDirPathUsed(lastFolder);

    const QString chosenFolder = _newFolder();
    const QString target = QDir(chosenFolder).filePath(asPdf ? QStringLiteral("out.pdf") : QStringLiteral("out.svg"));
    _dialogAnswer = target;
    const QString format = asPdf ? QStringLiteral("PDF") : QStringLiteral("SVG");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                                        "^Export as %1 completed successfully - file path: .*out\\.").arg(format)));
    // Created after _installViewWithInstance(), whose new system changes the busy state twice. The
    // export must not change it at all, which is why its end is seen through the event.
    QSignalSpy busy(&tarnel, &Tarnel::isBusyChanged);
    // Once this returns true the file is complete and can be read below.
    QVERIFY(_exportAndWait(asPdf, &_light, 1));

    QCOMPARE(_dialogCalls.size(), 1);
    QCOMPARE(_dialogCalls.at(0).kind, Tarnel::FileDialogKind::SaveFile);
    QCOMPARE(_dialogCalls.at(0).caption, caption);
    QCOMPARE(_dialogCalls.at(0).filter, filter);
    QCOMPARE(_dialogCalls.at(0).path, QDir(lastFolder).filePath(proposedName));
    QCOMPARE(TarnelSettings::instance().lastExportDirPathUsed(), chosenFolder);
    QCOMPARE(_server.requests.at(0).value(QStringLiteral("e_a")),
             QStringLiteral("Export current system view as %1").arg(format));
    QCOMPARE(_server.requests.at(0).value(QStringLiteral("e_c")), QStringLiteral("General"));

    if (asPdf) {
        const QString info = s_filesRunPoppler(QStringLiteral("pdfinfo"), {target});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("(^|\\n)Pages:\\s+1\\n"))), qPrintable(info));
        // The "-" sends the text to standard output. Finding the name shows that it is stored as
        // text in the PDF and not only as drawn shapes.
        const QString text = s_filesRunPoppler(QStringLiteral("pdftotext"), {target, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Conveyor7")), qPrintable(text));
    } else {
        QDomDocument svg;
        // setContent() fails on XML that is not well formed, so a truncated file is caught here.
        QVERIFY(svg.setContent(s_filesContent(target)));
        QCOMPARE(svg.documentElement().tagName(), QStringLiteral("svg"));
        QVERIFY(svg.toString().contains(QStringLiteral("Conveyor7")));
    }
    QCOMPARE(busy.count(), 0);
    QCOMPARE(handler.changesCount(), changes);
    QCOMPARE(handler.hasChanges(), hadChanges);
}


void TestTarnelFiles::exportProposalsAndRefusals()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _installViewWithInstance(QString(), QStringLiteral("Conveyor7"));
    if (QTest::currentTestFailed())
        return;
    const QString lastFolder = _newFolder();
    TarnelSettings::instance().setlastExportDirPathUsed(lastFolder);

    // A view without name: the document's name; cancelling keeps the remembered folder.
    Q_EMIT tarnel.exportCurrentSystemViewAsSVG(&_dark);
    // The answer is still empty, so this export is cancelled after its dialog.
    QTRY_COMPARE_WITH_TIMEOUT(_dialogCalls.size(), 1, TST_FILES_TIMEOUT_MS);
    QCOMPARE(_dialogCalls.at(0).path,
             QDir(lastFolder).filePath(handler.document()->name() + QStringLiteral(".svg")));
    QCOMPARE(TarnelSettings::instance().lastExportDirPathUsed(), lastFolder);

    // Without a palette: a warning and no dialog.
    for (bool asPdf : {true, false}) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Can not export %1 without a palette")
                                                          .arg(asPdf ? QStringLiteral("PDF") : QStringLiteral("SVG"))));
        if (asPdf)
            Q_EMIT tarnel.exportCurrentSystemViewAsPDF(nullptr);
        else
            Q_EMIT tarnel.exportCurrentSystemViewAsSVG(nullptr);
        // Runs the event loop for a moment, so a dialog requested late would still be recorded
        // before the count below.
        QTest::qWait(50);
    }
    // Still the one call of the cancelled export; neither request without a palette added another.
    QCOMPARE(_dialogCalls.size(), 1);
    // Neither the cancelled export nor the refused ones may send a usage event.
    QVERIFY(_server.receiveExactly(0));
}


void TestTarnelFiles::exportsInARowAndAFailure()
{
    Tarnel& tarnel = Tarnel::instance();
    _installViewWithInstance(QStringLiteral("Row"), QStringLiteral("Conveyor7"));
    if (QTest::currentTestFailed())
        return;
    const QString folder = _newFolder();

    // Two requests before either has run: two files and two events.
    QStringList answers = {QDir(folder).filePath(QStringLiteral("first.pdf")),
                           QDir(folder).filePath(QStringLiteral("second.pdf"))};
    // Hands out one path per dialog, in order, and cancels any further one. It holds a reference
    // to the local list, so it must be replaced before this function returns.
    Tarnel::setFileDialogHandler([&](Tarnel::FileDialogKind kind, const QString& caption, const QString& path,
                                     const QString& filter) {
        _dialogCalls.append(FilesDialogCall{kind, caption, path, filter});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    Q_EMIT tarnel.exportCurrentSystemViewAsPDF(&_light);
    // The result is stored instead of verified at once, because a failing QVERIFY would return
    // with the handler still pointing at the local list. Two events are expected: one from the
    // request above, one from this call.
    const bool bothCame = _exportAndWait(true, &_dark, 2);
    Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind kind, const QString& caption, const QString& path,
                                        const QString& filter) {
        _dialogCalls.append(FilesDialogCall{kind, caption, path, filter});
        return _dialogAnswer;
    });
    QVERIFY(bothCame);
    for (const QString& name : {QStringLiteral("first.pdf"), QStringLiteral("second.pdf")}) {
        const QString info = s_filesRunPoppler(QStringLiteral("pdfinfo"), {QDir(folder).filePath(name)});
        // A tool failure gives a null string, which does not contain "Pages:", so a damaged file
        // fails here too.
        QVERIFY2(info.contains(QStringLiteral("Pages:")), qPrintable(name));
    }

    // A file that can not be written: a warning, and the event all the same.
    _server.requests.clear();
    const QString plainFile = QDir(folder).filePath(QStringLiteral("first.pdf"));
    // Below first.pdf, which is now an existing file, so the path can not be created.
    _dialogAnswer = QDir(plainFile).filePath(QStringLiteral("below.pdf"));
    QTest::ignoreMessage(QtWarningMsg, "Export as PDF failed");
    QVERIFY(_exportAndWait(true, &_light, 1));
}


void TestTarnelFiles::newSystemRightAfterAnExport()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _installViewWithInstance(QStringLiteral("Before"), QStringLiteral("Conveyor7"));
    if (QTest::currentTestFailed())
        return;
    const QString target = QDir(_newFolder()).filePath(QStringLiteral("asked.svg"));
    _dialogAnswer = target;

    // The new system is installed while the export may still be writing.
    Q_EMIT tarnel.exportCurrentSystemViewAsSVG(&_light);
    // Emitted without returning to the event loop in between, so the export gets no chance to
    // finish first through queued work.
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });
    if (QTest::currentTestFailed())
        return;
    // The event follows the file's writing.
    QVERIFY(_server.receiveExactly(1, QStringLiteral("e_a"), QStringLiteral("Export current system view as SVG")));
    // The current view belongs to the new system and has no instances, so the names found below
    // can only come from the earlier view.
    QVERIFY(handler.document()->currentSystemView()->rootInstance()->findChildren<SystemViewClassInstance*>().isEmpty());
    const QByteArray svg = s_filesContent(target);
    QVERIFY(svg.contains("Conveyor7"));
    // The instance and the view's name must both be those from the time of the request, although
    // the document has been replaced since.
    QVERIFY(svg.contains("Before"));
}

// The class with Q_OBJECT is declared in this source file, so moc's output is included right
// after; without it the slots could not be found and the program would not link.
QTEST_MAIN(TestTarnelFiles)
#include "tst_tarnel_files.moc"
