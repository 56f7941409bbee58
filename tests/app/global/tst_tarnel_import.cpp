// Importing into the current system (from the dialog, SysML v2 models converted
// by our converter, and through the bus's "importSystem" service, which the user
// answers first) and the drops on the canvas: acceptability, receiving group and
// where a drop goes.

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/dragndrop/zqdropareadrag.h>
#include <ZqQuick/dragndrop/zqdropareaevent.h>

#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "orvtestports.h"

namespace {

// Upper limit for one wait, not a fixed delay: the QTRY checks given this value go on as soon as
// their condition holds. It covers whole requests, including a run of the SysML converter, and
// connecting to the bus.
constexpr int TST_IMPORT_TIMEOUT_MS = 20000;

// A drop-area event over @p mimeData at @p position; keeps its raw event alive.
struct ImportTestDrop
{
    // Members are initialised in the order of their declaration, so data and raw have to stay
    // declared before event, which is built on the address of raw. The drop takes ownership of
    // mimeData.
    ImportTestDrop(QMimeData* mimeData, const QPointF& position)
        : data(mimeData)
        , raw(position, Qt::CopyAction, mimeData, Qt::LeftButton, Qt::NoModifier)
        , event(&raw, position)
    {
    }

    // Owns the payload, because a QDropEvent only points to its mime data. Being declared first,
    // it is destroyed last, after both events that refer to it.
    std::unique_ptr<QMimeData> data;
    QDropEvent raw;
    ZqDropAreaEvent event;
};

// The caller owns the result. The tests hand it to an ImportTestDrop, which deletes it, so each
// drop needs a payload of its own.
QMimeData* s_importTestUrls(const QList<QUrl>& urls)
{
    auto* data = new QMimeData();
    data->setUrls(urls);
    return data;
}

} // namespace

// The test functions run in the order of their declaration and share the application's singletons:
// the current document, the undo stack, the settings and the network. Tests that look at the
// document therefore begin with a new saved system and compare counts with values taken just after
// that, not with absolute numbers.
class TestTarnelImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs this after every test function and also after every data row, while
    // initTestCase() and cleanupTestCase() run once around them all.
    void cleanup();
    void cleanupTestCase();

    void importFromTheDialog();
    void importingTheOwnFileMergesNoLibrary();
    void failedImportsChangeNothing_data();
    void failedImportsChangeNothing();
    void importWhileConnectedDisconnects();
    void importAskedOverTheBus();
    void invalidJsonOverTheBus();
    void acceptability();
    void receiverFilter();
    void handlingDrops();
    void importingSysmlModels();
    void droppingSysmlModels();

private:
    // Runs a request that must make Tarnel busy and then idle again, and returns once it is idle.
    // Requests that are refused before any work starts must not go through here, because the wait
    // for the two changes would time out.
    void _runBusyRequest(const std::function<void()>& request);
    /// A new current system holding one instance of a new class @p className at (100, 200), saved as @p fileName.
    QString _savedSystemWithClass(const QString& className, const QString& fileName);
    // Writes content to a new file called name in a numbered folder of its own and returns the
    // full path. The name stays exactly as given, which matters because the code under test judges
    // files by their suffix.
    QString _file(const QString& name, const QByteArray& content);
    // Looked up on every call instead of being kept, since creating a new system changes which
    // view is current.
    static SystemView* _view() { return SystemDocumentHandler::instance().document()->currentSystemView(); }
    static QList<SystemViewBaseInstance*> _rootInstances() { return _view()->rootInstance()->instancesAsReference().toList(); }
    // Returns the first direct child of the root instance with this name, or null if there is
    // none. Nested instances are not searched, and tests also use the null result to prove that an
    // import was undone.
    static SystemViewBaseInstance* _rootInstanceNamed(const QString& name)
    {
        for (SystemViewBaseInstance* instance : _rootInstances()) {
            if (instance->name() == name)
                return instance;
        }
        return nullptr;
    }
    // Sorted, so that comparisons with a fixed list do not depend on the order of the library.
    static QStringList _classNames()
    {
        QStringList names;
        // The user's classes: not the document's copies of the plug-ins' built-in classes.
        for (Class* classObject : SystemDocumentHandler::instance().library()->classesAsReference()) {
            if (!classObject->immutable())
                names.append(classObject->name());
        }
        names.sort();
        return names;
    }

    QTemporaryDir _dir;
    // Shared by _file() and _savedSystemWithClass() and raised before each use, so every file gets
    // its own folder and equal file names do not clash. In a full run the first test saves
    // s1/cell.orvsystem and then s2/host.orvsystem.
    int _fileIndex = 0;
    // The path that the replaced file dialog returns. It is read when the dialog is asked for, so
    // a test has to set it before it emits the request.
    QString _dialogAnswer;
    // One entry per dialog request, as "caption | filter", in the order of the requests.
    QStringList _dialogCaptions;
};


// Sets up network, file dialog, converter path and plug-in path before the first call of
// Tarnel::instance(), and looks for the plug-ins after it. Keep that order when adding settings
// that Tarnel may read at its start. A failed check here makes Qt Test skip the test functions.
void TestTarnelImport::initTestCase()
{
    QVERIFY(_dir.isValid());
    NetworkConfiguration& network = NetworkConfiguration::instance();
    // The loopback device and a free port keep the bus traffic of the tests on this machine and
    // away from other users of a fixed port.
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());
    // Replaces the file dialog, which would otherwise wait for a user. The handler captures this
    // test object and so must be removed before the object is gone, which cleanupTestCase() does.
    Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind, const QString& caption, const QString&,
                                        const QString& filter) {
        _dialogCaptions.append(caption + QStringLiteral(" | ") + filter);
        return _dialogAnswer;
    });
    // Our SysML v2 converter, found once with the import's first use.
    qputenv("TARNEL_ORVSYML", ORVSYML_PROGRAM);
    // A class plug-in making agents opens ".cell" files, a tool ".tune" files.
    PluginManager::instance().addPluginPath(QStringLiteral(TST_TARNEL_IMPORT_PLUGINS));
    Tarnel::instance();
    // receiverFilter() depends on both plug-ins. Checking them here makes a wrong plug-in path
    // fail at once instead of as a puzzling filter value later.
    QVERIFY(PluginManager::instance().getSystemViewPlugin(QStringLiteral("tst-app-cell")) != nullptr);
    QVERIFY(PluginManager::instance().getSystemViewPlugin(QStringLiteral("tst.app.tune")) != nullptr);
}


void TestTarnelImport::cleanup()
{
    // An action still running here would go on into the next test and change the document that
    // test has just set up.
    QVERIFY(!Tarnel::instance().isBusy());
    _dialogAnswer.clear();
    _dialogCaptions.clear();
}


void TestTarnelImport::cleanupTestCase()
{
    // The handler refers to the test object, a local variable of main(), so it is taken out while
    // that object still exists.
    Tarnel::setFileDialogHandler(nullptr);
    NetworkConfiguration::instance().disconnectFromOrvalink();
}


void TestTarnelImport::_runBusyRequest(const std::function<void()>& request)
{
    Tarnel& tarnel = Tarnel::instance();
    QVERIFY(!tarnel.isBusy());
    // The spy has to exist before the request runs, or a change to busy made directly inside the
    // request would be missed.
    QSignalSpy busy(&tarnel, &Tarnel::isBusyChanged);
    request();
    // Two changes make one full cycle: idle to busy, then busy to idle. Waiting for isBusy() to be
    // false instead would succeed at once if the action starts with a delay.
    QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 2, TST_IMPORT_TIMEOUT_MS);
    QVERIFY(!tarnel.isBusy());
}


// Returns the path of the saved file, or an empty string unless exactly one save was reported. The
// new system stays the current one, so when a test calls this twice the second system is the host
// and the first is just a file to import. The base name matters: an imported "cell.orvsystem"
// becomes a group called "cell".
QString TestTarnelImport::_savedSystemWithClass(const QString& className, const QString& fileName)
{
    Tarnel& tarnel = Tarnel::instance();
    // Starts from a system without earlier content, so the class made below is the user's only
    // class in it.
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    Class* classObject = handler.createClass(QString(), className, SystemDocumentColor::GREY,
                                             SystemDocumentIcon::ICON_CLASS);
    // Fetched after the new system was created, because the view of the previous document is no
    // longer the current one.
    SystemView* view = _view();
    handler.createInstanceFromClass(view, view->rootInstance(), QPointF(100, 200), false, classObject,
                                    SystemDocumentColor::GREY, SystemDocumentIcon::ICON_CLASS, className.toLower(),
                                    false);
    const QString path = QDir(_dir.path()).filePath(QStringLiteral("s%1/%2").arg(++_fileIndex).arg(fileName));
    // Neither saving nor QFile creates missing folders, so the numbered folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // saveAs() asks the file dialog for its target, and this is the answer it gets.
    _dialogAnswer = path;
    QSignalSpy saved(&tarnel, &Tarnel::systemSaved);
    _runBusyRequest([&]() { Q_EMIT tarnel.saveAs(); });
    // The path of this save must not be left as the answer to a dialog that a later request opens.
    _dialogAnswer.clear();
    return saved.count() == 1 ? path : QString();
}


QString TestTarnelImport::_file(const QString& name, const QByteArray& content)
{
    const QString path = QDir(_dir.path()).filePath(QStringLiteral("f%1/%2").arg(++_fileIndex).arg(name));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}


void TestTarnelImport::importFromTheDialog()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The order matters: "cell" is saved first and then only exists as a file, while "host", saved
    // second, is the system that receives the import.
    const QString cell = _savedSystemWithClass(QStringLiteral("Valve"), QStringLiteral("cell.orvsystem"));
    QVERIFY(!cell.isEmpty());
    const QString host = _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("host.orvsystem"));
    QVERIFY(!host.isEmpty());
    // Taken after the host was saved, so its own entry is already in the list and any difference
    // later comes from the import.
    const QStringList recentFiles = TarnelSettings::instance().recentFiles();
    const QString documentName = handler.document()->name();
    // Must be read before the import, since the imported group itself enlarges the view's bounding
    // box.
    const QRectF box = _view()->boundingBox();
    const int instances = _rootInstances().size();
    const int entries = UndoRedo::instance().count();

    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    _dialogAnswer = cell;
    _runBusyRequest([&]() { Q_EMIT tarnel.importSystem(); });
    QCOMPARE(_dialogCaptions.last(), QStringLiteral("Import a system | System (*.orvsystem)"));
    // The signal for an opened document is also sent once for an import, although the current
    // system stays the same document.
    QCOMPARE(opened.count(), 1);

    SystemViewBaseInstance* group = _rootInstanceNamed(QStringLiteral("cell"));
    QVERIFY(group != nullptr);
    QCOMPARE(_rootInstances().size(), instances + 1);
    // The group goes 50 units to the right of the old content, level with its top. If the content
    // ended at x = 180 with its top at y = 200, the group would be at (230, 200).
    QCOMPARE(group->position(), QPointF(box.right() + 50, box.top()));
    QCOMPARE(_classNames(), (QStringList{QStringLiteral("Pump"), QStringLiteral("Valve")}));
    // Importing adds to the host but must not take over the identity of the imported file: path,
    // document name and recent files all stay.
    QCOMPARE(tarnel.currentSystemFilePath(), host);
    QCOMPARE(handler.document()->name(), documentName);
    QCOMPARE(TarnelSettings::instance().recentFiles(), recentFiles);

    // One step takes it all back.
    QCOMPARE(UndoRedo::instance().count(), entries + 1);
    // The group and the merged class "Valve" have to vanish together. If the import pushed
    // separate entries, this single undo would leave one of them behind.
    UndoRedo::instance().undo();
    QCOMPARE(_rootInstanceNamed(QStringLiteral("cell")), nullptr);
    QCOMPARE(_rootInstances().size(), instances);
    QCOMPARE(_classNames(), QStringList{QStringLiteral("Pump")});
}


// Importing a system into itself adds its content as a group, but the class it brings is the one
// already in the library, so there is still one "Pump" and not two.
void TestTarnelImport::importingTheOwnFileMergesNoLibrary()
{
    Tarnel& tarnel = Tarnel::instance();
    const QString host = _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("own.orvsystem"));
    QVERIFY(!host.isEmpty());
    _dialogAnswer = host;
    _runBusyRequest([&]() { Q_EMIT tarnel.importSystem(); });
    QVERIFY(_rootInstanceNamed(QStringLiteral("own")) != nullptr);
    QCOMPARE(_classNames(), QStringList{QStringLiteral("Pump")});
}


void TestTarnelImport::failedImportsChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    // Chooses the popup to expect. Detailed rows go through the busy action and report numbered
    // messages, while the others are refused before Tarnel becomes busy.
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("title");      // %1: the path
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details");    // detailed popups only: how the numbered messages begin
    // Whether the content arrives in spite of the popup. If so, one instance, one undo entry and
    // one opened signal are expected, otherwise none of them.
    QTest::addColumn<bool>("imported");

    QTest::newRow("missing file") << "gone.orvsystem" << QByteArray() << false << "Can not import '%1'"
                                  << "File does not exist" << QString() << false;
    // The content is a valid JSON object, so the refusal can only come from the file's suffix.
    QTest::newRow("platform file") << "old.orvplatform" << QByteArray("{}") << false << "Can not import '%1'"
                                   << "File type is not supported" << QString() << false;
    // Valid JSON with the wrong root type: the file passes the first checks and fails when its
    // structure is read.
    QTest::newRow("refused by the handler") << "array.orvsystem" << QByteArray("[1, 2]") << true << "%1"
                                            << "Failed to parse file"
                                            << "1) Root value of JSON structure must be an object" << false;
    // The one row that does import: the view "Solo" is usable, and the library given as an array
    // instead of an object is only reported.
    QTest::newRow("with problems") << "problems.orvsystem"
                                   << QByteArray(R"({"systemViews": [{"name": "Solo"}], "library": []})") << true
                                   << "%1" << "File imported with errors and/or warnings"
                                   << "1) library must be an object" << true;
}


void TestTarnelImport::failedImportsChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, detailed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, details);
    QFETCH(bool, imported);
    Tarnel& tarnel = Tarnel::instance();
    const QString host = _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("kept.orvsystem"));
    const int instances = _rootInstances().size();
    const int entries = UndoRedo::instance().count();

    QString path = _file(name, content);
    // _file() creates a file even for empty content, so it is deleted again here. The path keeps
    // its folder and suffix and only the file is missing.
    if (content.isEmpty())
        QFile::remove(path);
    QSignalSpy popup(&tarnel, &Tarnel::openFileErrorPopup);
    QSignalSpy detailedPopup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    _dialogAnswer = path;
    // Only the detailed cases become busy. For the others _runBusyRequest() would wait in vain for
    // its two changes, so the popup itself is awaited.
    if (detailed) {
        _runBusyRequest([&]() { Q_EMIT tarnel.importSystem(); });
        QCOMPARE(detailedPopup.count(), 1);
        // The title column holds a pattern. "%1" alone becomes the bare path, and "Can not import
        // '%1'" becomes that sentence with the path in it.
        QCOMPARE(detailedPopup.at(0).at(0).toString(), title.arg(path));
        QCOMPARE(detailedPopup.at(0).at(1).toString(), text);
        const QString shownDetails = detailedPopup.at(0).at(2).toString();
        // Only the beginning is compared, so further messages may follow the first one. On failure
        // the full text is printed.
        QVERIFY2(shownDetails.startsWith(details), qPrintable(shownDetails));
        QCOMPARE(detailedPopup.at(0).at(3).toBool(), true);
    } else {
        Q_EMIT tarnel.importSystem();
        QTRY_COMPARE(popup.count(), 1);
        QCOMPARE(popup.at(0).at(0).toString(), title.arg(path));
        QCOMPARE(popup.at(0).at(1).toString(), text);
        QVERIFY(!tarnel.isBusy());
    }
    QCOMPARE(opened.count(), imported ? 1 : 0);
    QCOMPARE(_rootInstances().size(), instances + (imported ? 1 : 0));
    // A refused import must not leave an empty undo step, which the user would meet as an undo
    // without effect.
    QCOMPARE(UndoRedo::instance().count(), entries + (imported ? 1 : 0));
    QCOMPARE(tarnel.currentSystemFilePath(), host);
}


void TestTarnelImport::importWhileConnectedDisconnects()
{
    Tarnel& tarnel = Tarnel::instance();
    NetworkConfiguration& network = NetworkConfiguration::instance();
    const QString cell = _savedSystemWithClass(QStringLiteral("Valve"), QStringLiteral("wired.orvsystem"));
    // Makes a different system current, so "wired" is imported into a host that does not contain
    // it yet. The path is not needed here.
    _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("base.orvsystem"));
    network.connectToOrvalink();
    // Connecting finishes in the event loop, and without this wait the last check could pass
    // simply because there was no connection yet.
    QTRY_VERIFY_WITH_TIMEOUT(network.isConnected(), TST_IMPORT_TIMEOUT_MS);
    _dialogAnswer = cell;
    _runBusyRequest([&]() { Q_EMIT tarnel.importSystem(); });
    QVERIFY(_rootInstanceNamed(QStringLiteral("wired")) != nullptr);
    // An import the user starts from the dialog ends the connection. An import asked for over the
    // bus keeps it, as importAskedOverTheBus() checks.
    QVERIFY(!network.isConnected());
}


void TestTarnelImport::importAskedOverTheBus()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QString host = _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("bus.orvsystem"));
    // The host was just saved, which gives the later checks of hasChanges() a known start: still
    // false after a refusal, true after an accepted import.
    QVERIFY(!handler.hasChanges());
    const int instances = _rootInstances().size();
    const int entries = UndoRedo::instance().count();
    const QString json = QStringLiteral(R"({"systemViews": [{"name": "Sent"}]})");

    QSignalSpy asked(&tarnel, &Tarnel::importSystemConfirmationRequested);
    // Emitting the interface's signal stands in for a remote service call. Its arguments are the
    // name for the group, the JSON text, and the caller's name and id.
    Q_EMIT OrvalinkInterface::instance().importSystem(QStringLiteral("sent"), json, QStringLiteral("remote"),
                                                      QStringLiteral("uuid-remote"));
    QTRY_COMPARE(asked.count(), 1);
    // The question to the user carries the name and the caller, but not the JSON text.
    QCOMPARE(asked.at(0), (QVariantList{QStringLiteral("sent"), QStringLiteral("remote"), QStringLiteral("uuid-remote")}));
    // Waits twice the delay of busy actions, long enough for an import that did not wait for the
    // answer to start and show up in the count below.
    QTest::qWait(2 * Tarnel::BUSY_ACTION_DELAY_MS);
    QCOMPARE(_rootInstances().size(), instances);

    // A second request while the first waits is refused, naming its caller.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("'importSystem' request from other "
                                                                         "\\( uuid-other \\) refused")));
    Q_EMIT OrvalinkInterface::instance().importSystem(QStringLiteral("more"), json, QStringLiteral("other"),
                                                      QStringLiteral("uuid-other"));
    // Lets the event loop run briefly, so that a second question, if it were sent with a delay,
    // would be counted.
    QTest::qWait(10);
    QCOMPARE(asked.count(), 1);

    // Refused by the user: nothing changes.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("from remote \\( uuid-remote \\) refused")));
    // The answer also frees the place of the waiting request, as the next request being asked
    // about shows. The expected log message is registered before the call, and Qt Test fails the
    // test if it does not appear.
    tarnel.rejectImportSystem();
    QTest::qWait(2 * Tarnel::BUSY_ACTION_DELAY_MS);
    QCOMPARE(_rootInstances().size(), instances);
    QVERIFY(!handler.hasChanges());

    // Asked again and accepted: one undoable group named as the caller asked.
    Q_EMIT OrvalinkInterface::instance().importSystem(QStringLiteral("sent"), json, QStringLiteral("remote"),
                                                      QStringLiteral("uuid-remote"));
    // The spy still holds the first question, so the new one makes two. The refused request of
    // "other" added none.
    QTRY_COMPARE(asked.count(), 2);
    NetworkConfiguration& network = NetworkConfiguration::instance();
    // Connected just before accepting, so the check after the import shows that accepting itself
    // leaves the connection alone.
    network.connectToOrvalink();
    QTRY_VERIFY_WITH_TIMEOUT(network.isConnected(), TST_IMPORT_TIMEOUT_MS);
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    _runBusyRequest([&]() { tarnel.acceptImportSystem(); });
    QCOMPARE(opened.count(), 1);
    // The connection stays: the service call comes from the bus.
    QVERIFY(network.isConnected());
    // The network configuration is shared, so the connection is closed here and not left to the
    // tests that follow.
    network.disconnectFromOrvalink();
    QVERIFY(_rootInstanceNamed(QStringLiteral("sent")) != nullptr);
    QVERIFY(handler.hasChanges());
    QCOMPARE(UndoRedo::instance().count(), entries + 1);
    // The import marks the host as changed, but its file stays the one it was saved to.
    QCOMPARE(tarnel.currentSystemFilePath(), host);
    UndoRedo::instance().undo();
    QCOMPARE(_rootInstanceNamed(QStringLiteral("sent")), nullptr);
    // Nothing waits any more.
    tarnel.acceptImportSystem();
    // With no request waiting, accepting must not start a busy action.
    QVERIFY(!tarnel.isBusy());
}


// Broken JSON is not refused on arrival: the user is asked first, and the text turns out to be
// invalid only once the request is accepted.
void TestTarnelImport::invalidJsonOverTheBus()
{
    Tarnel& tarnel = Tarnel::instance();
    _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("invalid.orvsystem"));
    const int instances = _rootInstances().size();
    QSignalSpy asked(&tarnel, &Tarnel::importSystemConfirmationRequested);
    // The array and the object are left open, so the text ends too early for any JSON parser.
    Q_EMIT OrvalinkInterface::instance().importSystem(QStringLiteral("broken"), QStringLiteral("{\"systemViews\": ["),
                                                      QStringLiteral("remote"), QStringLiteral("uuid-remote"));
    QTRY_COMPARE(asked.count(), 1);
    QSignalSpy popup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    _runBusyRequest([&]() { tarnel.acceptImportSystem(); });
    QCOMPARE(popup.count(), 1);
    QCOMPARE(popup.at(0).at(0).toString(), QStringLiteral("'importSystem' service call"));
    QCOMPARE(popup.at(0).at(1).toString(), QStringLiteral("Invalid JSON"));
    // The details consist of the parser's message, the heading used here as separator, and the
    // text as received. Splitting must give exactly two parts. The parser's own wording is only
    // checked for not being empty.
    const QStringList details = popup.at(0).at(2).toString().split(QStringLiteral("\n\nReceived JSON:\n"));
    QCOMPARE(details.size(), 2);
    QVERIFY(!details.at(0).isEmpty());
    QCOMPARE(details.at(1), QStringLiteral("{\"systemViews\": ["));
    // The same argument is true for the file imports in failedImportsChangeNothing().
    QCOMPARE(popup.at(0).at(3).toBool(), false);
    QCOMPARE(_rootInstances().size(), instances);
}


void TestTarnelImport::acceptability()
{
    Tarnel& tarnel = Tarnel::instance();
    const QUrl web(QStringLiteral("https://example.com/page"));
    const QUrl folder = QUrl::fromLocalFile(_dir.path());
    const QUrl text = QUrl::fromLocalFile(_file(QStringLiteral("notes.txt"), "notes"));
    // The folder exists but this file is never written, so the URL is local and well formed and
    // fails only because nothing is there.
    const QUrl gone = QUrl::fromLocalFile(QDir(_dir.path()).filePath(QStringLiteral("nothing.txt")));

    // data is owned by nobody until the loop hands it to an ImportTestDrop, so each row may be
    // used only once.
    struct Row
    {
        const char* tag;
        QMimeData* data;
        bool accepted;
    };
    auto* supported = new QMimeData();
    // Takes whichever type comes first in the supported ones, so the test does not depend on a
    // particular name.
    supported->setData(DragNDropManager::supportedMimeTypes().values().value(0), "{}");
    auto* unsupported = new QMimeData();
    unsupported->setData(QStringLiteral("application/x-unknown"), "x");
    // One usable URL is enough for the whole drop: the web URL is refused alone but accepted next
    // to an existing text file. A folder counts as usable too.
    const QList<Row> rows{{"web URL alone", s_importTestUrls({web}), false},
                          {"missing file", s_importTestUrls({gone}), false},
                          {"existing folder", s_importTestUrls({folder}), true},
                          {"text file and web URL", s_importTestUrls({text, web}), true},
                          {"program payload", supported, true},
                          {"unknown payload", unsupported, false}};
    for (const Row& row : rows) {
        ImportTestDrop drop(row.data, QPointF(1, 1));
        QVERIFY2(tarnel.canHandleMimeDataOfDropAreaEvent(&drop.event) == row.accepted, row.tag);
        // The same payload is asked about as a drag, because hovering and dropping have to give
        // the same answer. The drag only borrows the data, which drop still owns.
        ZqDropAreaDrag drag;
        drag.setmimeData(drop.data.get());
        QVERIFY2(tarnel.canHandleMimeDataOfDropAreaDrag(&drag) == row.accepted, row.tag);
    }
    QVERIFY(!tarnel.canHandleMimeDataOfDropAreaEvent(nullptr));
    QVERIFY(!tarnel.canHandleMimeDataOfDropAreaDrag(nullptr));
    // A drag that has no mime data at all, as opposed to the missing drag checked before.
    ZqDropAreaDrag empty;
    QVERIFY(!tarnel.canHandleMimeDataOfDropAreaDrag(&empty));
}


// The filter is decided by the most demanding file of a drop: a saved system forces the root, then
// a file for an agent plug-in asks for a group taking agents, and anything else gives the default.
// Refused or missing events also force the root.
void TestTarnelImport::receiverFilter()
{
    Tarnel& tarnel = Tarnel::instance();
    const QUrl system = QUrl::fromLocalFile(_file(QStringLiteral("plant.orvsystem"), "{}"));
    const QUrl text = QUrl::fromLocalFile(_file(QStringLiteral("notes.txt"), "notes"));
    const QUrl web(QStringLiteral("https://example.com/page"));

    // The system comes second on purpose, which shows that the whole list is searched and not just
    // its first file.
    ImportTestDrop withSystem(s_importTestUrls({text, system}), QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&withSystem.event), SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE);
    ImportTestDrop refused(s_importTestUrls({web}), QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&refused.event), SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE);
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(nullptr), SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE);
    // No plug-in opens text files.
    ImportTestDrop others(s_importTestUrls({text, web}), QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&others.event), SystemViewParentGroupFilter::DEFAULT);
    // A file that a class plug-in making agents opens: a group that takes agents receives it.
    const QUrl cell = QUrl::fromLocalFile(_file(QStringLiteral("pump.cell"), "cell"));
    const QUrl tune = QUrl::fromLocalFile(_file(QStringLiteral("song.tune"), "tune"));
    // Here too the deciding file is last: "song.tune" alone would give the default, as the next
    // case shows.
    ImportTestDrop agents(s_importTestUrls({tune, cell}), QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&agents.event), SystemViewParentGroupFilter::ADD_AGENT_INSTANCE);
    // Files only a tool opens.
    ImportTestDrop tools(s_importTestUrls({tune, text}), QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&tools.event), SystemViewParentGroupFilter::DEFAULT);

    auto* payload = new QMimeData();
    payload->setData(DragNDropManager::supportedMimeTypes().values().value(0), "{}");
    // The drop owns payload from here on. The pointer stays valid for the comparison below because
    // ownPayload lives until the end of the function.
    ImportTestDrop ownPayload(payload, QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&ownPayload.event),
             tarnel.dragNDropManagerAsReference().parentGroupFilterForMimeData(payload));
}


void TestTarnelImport::handlingDrops()
{
    Tarnel& tarnel = Tarnel::instance();
    DragNDropManager& manager = tarnel.dragNDropManagerAsReference();
    const QUrl system = QUrl::fromLocalFile(_file(QStringLiteral("plant.orvsystem"), "{}"));
    const QUrl text = QUrl::fromLocalFile(_file(QStringLiteral("notes.txt"), "notes"));
    const QUrl web(QStringLiteral("https://example.com/page"));
    QSignalSpy openRequests(&tarnel, &Tarnel::openFileRequest);
    QSignalSpy fromUrls(&manager, &DragNDropManager::createInstancesFromUrls);

    // A saved system with a text file: the main window comes forward, the system is
    // opened, the text file left aside.
    QQuickWindow mainWindow;
    mainWindow.showMinimized();
    // Makes sure the window really is minimized, since otherwise the later check that it no longer
    // is would prove nothing.
    QVERIFY(mainWindow.windowStates().testFlag(Qt::WindowMinimized));
    tarnel.setmainWindow(&mainWindow);
    ImportTestDrop withSystem(s_importTestUrls({text, system}), QPointF(3, 4));
    tarnel.handleMimeDataOfDropAreaEvent(&withSystem.event, nullptr, QStringLiteral("canvas"));
    // The window is a local variable, so Tarnel must let go of it. This comes before the checks,
    // because a failing check leaves the function at once.
    tarnel.setmainWindow(nullptr);
    QVERIFY(!mainWindow.windowStates().testFlag(Qt::WindowMinimized));
    QCOMPARE(openRequests.count(), 1);
    // The local path of the system is requested, not its URL, and the text file does not appear in
    // any request.
    QCOMPARE(openRequests.at(0), (QVariantList{system.toLocalFile(), true, QString()}));
    QCOMPARE(fromUrls.count(), 0);

    // Other files go to the plug-ins, at the drop point in window coordinates: the
    // drop area is nested in a scaled, moved parent.
    QQuickItem scene;
    // The parent item is passed to the constructor, giving the chain scene, zoomed, area. No
    // window is needed for mapping a point through it.
    QQuickItem zoomed(&scene);
    zoomed.setPosition(QPointF(10, 20));
    zoomed.setScale(2);
    // With scaling around the top left corner, a point p inside zoomed lands at zoomed's position
    // + 2 * p, which the expected values below rely on.
    zoomed.setTransformOrigin(QQuickItem::TopLeft);
    QQuickItem area(&zoomed);
    area.setPosition(QPointF(5, 5));
    ImportTestDrop others(s_importTestUrls({text, web}), QPointF(1, 2));
    tarnel.handleMimeDataOfDropAreaEvent(&others.event, &area, QStringLiteral("canvas"));
    QCOMPARE(fromUrls.count(), 1);
    // The drop at (1, 2) in area is (6, 7) in zoomed, since area sits at (5, 5). Scaled by 2 and
    // moved by (10, 20), it becomes (22, 34).
    QCOMPARE(fromUrls.at(0).at(0).toDouble(), 10 + 2 * (5 + 1.0));
    QCOMPARE(fromUrls.at(0).at(1).toDouble(), 20 + 2 * (5 + 2.0));
    // Once a drop is accepted its URLs are passed on complete and in order, including the web URL
    // that would be refused alone.
    QCOMPARE(fromUrls.at(0).at(2).value<QList<QUrl>>(), (QList<QUrl>{text, web}));
    QCOMPARE(fromUrls.at(0).at(3).toString(), QStringLiteral("canvas"));
    QCOMPARE(openRequests.count(), 1);

    // Refused payloads and a missing event do nothing.
    ImportTestDrop refused(s_importTestUrls({web}), QPointF());
    tarnel.handleMimeDataOfDropAreaEvent(&refused.event, nullptr, QStringLiteral("canvas"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DropAreaEvent is null")));
    tarnel.handleMimeDataOfDropAreaEvent(nullptr, nullptr, QStringLiteral("canvas"));
    // Both counts are still those of the two accepted drops above, so neither call passed anything
    // on.
    QCOMPARE(fromUrls.count(), 1);
    QCOMPARE(openRequests.count(), 1);
}


// A model chosen in the dialog becomes one group named after the file, beside the
// view's content, with its classes merged (one undo step); models that can not be
// imported leave the system as it was.
void TestTarnelImport::importingSysmlModels()
{
    Tarnel& tarnel = Tarnel::instance();
    const QString host = _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("host.orvsystem"));
    QVERIFY(!host.isEmpty());
    // Read before the import for the same reason as in importFromTheDialog(): the new group
    // changes the box.
    const QRectF box = _view()->boundingBox();
    const int instances = _rootInstances().size();
    const int entries = UndoRedo::instance().count();

    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    QSignalSpy detailedPopup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    _dialogAnswer = QStringLiteral(ORVSYML_FIXTURES "/vehicle.sysml");
    _runBusyRequest([&]() { Q_EMIT tarnel.importModelweave(); });
    QCOMPARE(_dialogCaptions.last(), QStringLiteral("Import SysML v2 model | SysML V2 (*.sysml)"));
    // This model converts without any message, so a popup here would mean that the converter
    // skipped or refused something.
    QCOMPARE(detailedPopup.count(), 0);
    QCOMPARE(opened.count(), 1);
    // The cast checks that the import made a group and not a plain instance, and gives access to
    // its children.
    auto* group = qobject_cast<SystemViewBaseGroupInstance*>(_rootInstanceNamed(QStringLiteral("vehicle")));
    QVERIFY(group != nullptr);
    QCOMPARE(group->position(), QPointF(box.right() + 50, box.top()));
    QCOMPARE(group->instancesAsReference().count(), 5);
    QCOMPARE(_rootInstances().size(), instances + 1);
    // "Pump" belongs to the host and the other four classes come from the model, merged into one
    // library.
    QCOMPARE(_classNames(), (QStringList{"Battery", "Controller", "Dashboard", "Motor", "Pump"}));
    QCOMPARE(tarnel.currentSystemFilePath(), host);
    QCOMPARE(UndoRedo::instance().count(), entries + 1);

    // Refused before anything runs, or by the converter.
    const QString notes = _file(QStringLiteral("notes.txt"), "notes");
    // Has the right suffix, so the import gets past the check of the file type and fails on the
    // missing file.
    const QString missing = QDir(_dir.path()).filePath(QStringLiteral("missing.sysml"));
    QSignalSpy popup(&tarnel, &Tarnel::openFileErrorPopup);
    _dialogAnswer = notes;
    Q_EMIT tarnel.importModelweave();
    // Refusals of this kind come without a busy phase, so the popup is awaited and
    // _runBusyRequest() is not used.
    QTRY_COMPARE(popup.count(), 1);
    QCOMPARE(popup.at(0), (QVariantList{QStringLiteral("Can not import '%1'").arg(notes),
                                        QStringLiteral("File type is not supported")}));
    _dialogAnswer = missing;
    Q_EMIT tarnel.importModelweave();
    QTRY_COMPARE(popup.count(), 2);
    QCOMPARE(popup.at(1), (QVariantList{QStringLiteral("Can not import '%1'").arg(missing),
                                        QStringLiteral("File does not exist")}));
    // A file that exists and has the right suffix, so it reaches the converter and is refused
    // there, within a busy phase and with the detailed popup.
    _dialogAnswer = QStringLiteral(ORVSYML_FIXTURES "/unknown_definition.sysml");
    _runBusyRequest([&]() { Q_EMIT tarnel.importModelweave(); });
    QCOMPARE(detailedPopup.count(), 1);
    QCOMPARE(detailedPopup.at(0).at(1).toString(), QStringLiteral("Failed to read file content"));
    // The converter's message reaches the popup unchanged, including the line break at its end.
    // Line and column refer to the fixture, so editing that file can change them.
    QCOMPARE(detailedPopup.at(0).at(2).toString(),
             QStringLiteral("line 4, column 10: unknown definition 'Pipe' of part 'pipe'\n"));
    // The counts still include the successful import above, and none of the three refusals added
    // to them.
    QCOMPARE(_rootInstances().size(), instances + 1);
    QCOMPARE(UndoRedo::instance().count(), entries + 1);
    QCOMPARE(opened.count(), 1);
}


// Models dropped with other files are imported at the drop point, each as a
// group; the other files are left aside. With a saved system the system wins.
void TestTarnelImport::droppingSysmlModels()
{
    Tarnel& tarnel = Tarnel::instance();
    DragNDropManager& manager = tarnel.dragNDropManagerAsReference();
    const QString host = _savedSystemWithClass(QStringLiteral("Pump"), QStringLiteral("drops.orvsystem"));
    QVERIFY(!host.isEmpty());
    const int instances = _rootInstances().size();
    const QUrl vehicle = QUrl::fromLocalFile(QStringLiteral(ORVSYML_FIXTURES "/vehicle.sysml"));
    const QUrl ports = QUrl::fromLocalFile(QStringLiteral(ORVSYML_FIXTURES "/port_member.sysml"));
    const QUrl image = QUrl::fromLocalFile(_file(QStringLiteral("photo.png"), "png"));
    const QUrl system = QUrl::fromLocalFile(_file(QStringLiteral("plant.orvsystem"), "{}"));

    ImportTestDrop filtered(s_importTestUrls({image, vehicle}), QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&filtered.event), SystemViewParentGroupFilter::DEFAULT);
    // Used twice: here for the filter, and at the end of the test for the drop itself.
    ImportTestDrop withSystem(s_importTestUrls({vehicle, system}), QPointF());
    QCOMPARE(tarnel.parentGroupFilterForDropAreaEvent(&withSystem.event),
             SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE);

    // The canvas that shows the view, which drop points are mapped through.
    QQuickWindow window;
    auto* query = new SystemViewContextQuery(window.contentItem());
    // The QML engine makes these two calls for items created from QML. This one is created in C++,
    // so they are made by hand and in the same order. The cast is there because QQuickItem
    // declares them protected.
    static_cast<QQmlParserStatus*>(query)->classBegin();
    static_cast<QQmlParserStatus*>(query)->componentComplete();
    query->setsystemView(_view());
    // Declared after the window, so it is destroyed before the window whose content item is its
    // parent.
    QQuickItem scene(window.contentItem());
    QVERIFY(query->context() != nullptr);
    // Gives the context the item that stands for the canvas. Without it there would be no scene to
    // map the drop point into.
    query->context()->setsceneItem(&scene);

    QSignalSpy fromUrls(&manager, &DragNDropManager::createInstancesFromUrls);
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    QSignalSpy detailedPopup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    ImportTestDrop models(s_importTestUrls({vehicle, image, ports}), QPointF(40, 30));
    // Both models are handled within one busy phase, as the helper expects exactly one change to
    // busy and one back.
    _runBusyRequest([&]() { tarnel.handleMimeDataOfDropAreaEvent(&models.event, nullptr, QStringLiteral("canvas")); });
    // Since models are in the drop, the image is not handed to the plug-ins either, unlike the
    // text file in handlingDrops().
    QCOMPARE(fromUrls.count(), 0);
    // The model whose port the converter skipped says so; the vehicle converts without a word.
    QCOMPARE(detailedPopup.count(), 1);
    QCOMPARE(detailedPopup.at(0).at(0).toString(), ports.toLocalFile());
    QVERIFY2(detailedPopup.at(0).at(2).toString().contains(QStringLiteral("unsupported element 'port' at line 3, skipped")),
             qPrintable(detailedPopup.at(0).at(2).toString()));
    // One signal for each imported model. The message about the skipped port did not keep the
    // second one from being imported.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(_rootInstances().size(), instances + 2);
    SystemViewBaseInstance* first = _rootInstanceNamed(QStringLiteral("vehicle"));
    SystemViewBaseInstance* second = _rootInstanceNamed(QStringLiteral("port_member"));
    QVERIFY(first != nullptr);
    QVERIFY(second != nullptr);
    // Both groups are placed at the drop point itself, not side by side.
    QCOMPARE(second->position(), first->position());

    QSignalSpy openRequests(&tarnel, &Tarnel::openFileRequest);
    // The vehicle model in this drop is ignored: the system is requested for opening, no busy
    // phase starts and no further group appears.
    tarnel.handleMimeDataOfDropAreaEvent(&withSystem.event, nullptr, QStringLiteral("canvas"));
    QCOMPARE(openRequests.count(), 1);
    QCOMPARE(openRequests.at(0).at(0).toString(), system.toLocalFile());
    QVERIFY(!tarnel.isBusy());
    QCOMPARE(_rootInstances().size(), instances + 2);
}


int main(int argc, char** argv)
{
    // Created first, since the singletons and Qt Quick items of the tests need an application
    // object, and destroyed last, after the test object.
    TarnelApplication application(argc, argv);
    // Qt derives the default places of QSettings and the application's data folders from these two
    // names, so they are set before the tests run.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnel_import"));
    TestTarnelImport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarnel_import.moc"
