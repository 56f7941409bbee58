/*
 * Drives the Tarnel singleton through its open, save, create, clear, recent-file and network
 * requests, then checks the signals, settings, document and files that result. Most requests are
 * emitted as signals and pass through _runBusyRequest, which returns once the busy state has come
 * and gone. File dialogs are answered from _dialogAnswer and logged in _dialogCalls, so no window
 * is needed. The singleton, its current document and the settings outlive a single test, so some
 * cases build on the state left by earlier ones. The last two cases also start agents or a second
 * editor as separate processes.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "orvtestports.h"

#include <orvalink.h>

#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/orvalinkinterface.h>

namespace {

// Upper bound for a wait, not a fixed delay: the QTRY macros go on as soon as their condition
// holds.
constexpr int TST_SYSTEMS_TIMEOUT_MS = 20000;

// Gives the undo stack an entry, so that a later count of 0 proves that a load or a new system
// emptied it.
class SystemsNoOpCommand : public QUndoCommand
{
public:
    SystemsNoOpCommand()
        : QUndoCommand(QStringLiteral("no-op"))
    {}
    void undo() override {}
    void redo() override {}
};

// One answered file dialog.
struct SystemsDialogCall
{
    // Tells open dialogs from save dialogs.
    Tarnel::FileDialogKind kind;
    QString caption;
    // The path the dialog was opened with, as proposed by the caller; the chosen one comes from
    // _dialogAnswer.
    QString path;
    QString filter;
};

} // namespace

// Qt Test runs these private slots in the order of their declaration, which matters here because
// the current system carries over from one case to the next. Moving or inserting a case changes
// the state that later ones start from.
class TestTarnelSystems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // These four names are hooks of Qt Test: the first and last run once for the whole class,
    // init() and cleanup() around each test function and each data row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void missingFileLeavesTheCurrentSystem();
    void readerIsChosenBySuffix();
    // A slot with the suffix _data only fills the table of rows; the slot of the same name without
    // it then runs once for each row.
    void badFilesLeaveTheCurrentSystem_data();
    void badFilesLeaveTheCurrentSystem();
    void fileWithProblemsIsInstalledAsChanged();
    void openShowsTheNamedView_data();
    void openShowsTheNamedView();
    void platformFileOpensWithoutFilePath();
    void sysmlModelOpensWithoutFilePath();
    void loadedInstancesComeBeforeNewOnes();
    void newSystemAndClearing();
    void saveOfANeverSavedSystem();
    void failedSavesChangeNothing_data();
    void failedSavesChangeNothing();
    void requestFileSaveIsForwarded();
    void recentFiles();
    void rememberedSystemsFolder();
    void autoconnectAfterLoading();
    void newSystemKeepsRunningAgents();
    void forceLeaderElectionLeads();

private:
    /// Emits a busy request and waits until its busy action has finished.
    void _runBusyRequest(const std::function<void()>& request);
    /// A copy of the fixture @p fixture as @p name in a fresh folder.
    QString _fixtureCopy(const QString& fixture, const QString& name);
    /// A system file of the current system, written through a save.
    QString _saveCurrentSystemAs(const QString& path);
    /// Makes the installed system a known one: a system file named "kept" with a change.
    void _installKnownSystem();

    // Holds all files the tests write; QTemporaryDir removes it with its content when the test
    // object is destroyed.
    QTemporaryDir _dir;
    // Shared by the fixture copies, the failed saves and the deleted folders. It is only ever
    // incremented, so a numbered folder name is not used twice in a run.
    int _folderIndex = 0;
    // Grows with each dialog, including the ones opened by _saveCurrentSystemAs; a test that
    // counts dialogs after using that helper has to clear it first.
    QList<SystemsDialogCall> _dialogCalls;
    // The path the next dialogs return. While it is empty a dialog counts as cancelled, which the
    // save tests see as saveCanceled.
    QString _dialogAnswer;
};


// Network values, dialog handler and environment variable are set before the singleton is first
// used by the tests. "lo" is the loopback device, so the traffic stays on this machine.
void TestTarnelSystems::initTestCase()
{
    QVERIFY(_dir.isValid());
    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());

    // The lambda captures this, so the handler must not outlive the test object; cleanupTestCase()
    // takes it out again.
    Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind kind, const QString& caption, const QString& path,
                                        const QString& filter) {
        _dialogCalls.append(SystemsDialogCall{kind, caption, path, filter});
        return _dialogAnswer;
    });
    // Our SysML v2 converter, found once with the import's first use.
    qputenv("TARNEL_ORVSYML", ORVSYML_PROGRAM);
    // The result is dropped on purpose: the call only makes sure the singleton exists once
    // everything above is in place.
    Tarnel::instance();
}


// Runs before each data row too, so a check such as "one dialog call" counts only the dialogs of
// its own case, and a path left behind by a failed case can't answer the next dialog.
void TestTarnelSystems::init()
{
    _dialogCalls.clear();
    _dialogAnswer.clear();
}


// A request still running here would trip the first check of the next _runBusyRequest; checking
// now reports it in the case that caused it.
void TestTarnelSystems::cleanup()
{
    QVERIFY(!Tarnel::instance().isBusy());
}


// Undoes what initTestCase() and the network cases set up while the test object still exists.
void TestTarnelSystems::cleanupTestCase()
{
    Tarnel::setFileDialogHandler(nullptr);
    NetworkConfiguration::instance().disconnectFromOrvalink();
}


// Waits for two changes of the busy state, on and off. Waiting for "not busy" alone could succeed
// before the request has even begun. A failed check returns from this helper, not from the calling
// test, though the failure is recorded for that test.
void TestTarnelSystems::_runBusyRequest(const std::function<void()>& request)
{
    Tarnel& tarnel = Tarnel::instance();
    QVERIFY(!tarnel.isBusy());
    // The spy has to exist before the request, as the first change may be signalled while
    // request() is still running.
    QSignalSpy busy(&tarnel, &Tarnel::isBusyChanged);
    request();
    QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 2, TST_SYSTEMS_TIMEOUT_MS);
    QVERIFY(!tarnel.isBusy());
}


// Puts each copy into its own folder, f1, f2 and so on, because QFile::copy() refuses to overwrite
// and several tests use the same file name. The new name matters as well: the document takes its
// name from the file, so "views.orvsystem" becomes "views".
QString TestTarnelSystems::_fixtureCopy(const QString& fixture, const QString& name)
{
    const QDir folder(_dir.filePath(QStringLiteral("f%1").arg(++_folderIndex)));
    // Creates the folder itself; QFile::copy() doesn't create missing folders.
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(name);
    QFile::copy(QDir(QStringLiteral(TST_TARNEL_SYSTEMS_FIXTURES)).filePath(fixture), path);
    return path;
}


// Answers the save dialog with the path and returns that path if exactly one systemSaved arrived,
// otherwise a null string. Callers therefore test the result with isEmpty().
QString TestTarnelSystems::_saveCurrentSystemAs(const QString& path)
{
    _dialogAnswer = path;
    QSignalSpy saved(&Tarnel::instance(), &Tarnel::systemSaved);
    _runBusyRequest([]() { Q_EMIT Tarnel::instance().saveAs(); });
    // Back to "cancelled", so that a dialog the test doesn't expect can't silently write to this
    // path.
    _dialogAnswer.clear();
    return saved.count() == 1 ? path : QString();
}


// Gives the "nothing has changed" tests a recognisable starting point: a name, a file path and a
// pending change. A load that wrongly replaced or reset the system would alter at least one of
// them.
void TestTarnelSystems::_installKnownSystem()
{
    const QString path = _saveCurrentSystemAs(QDir(_dir.path()).filePath(QStringLiteral("kept.orvsystem")));
    QVERIFY(!path.isEmpty());
    // Has to come after the save, since a successful save clears the change flag.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    QVERIFY(SystemDocumentHandler::instance().hasChanges());
}


// Opening a path that no longer exists must show the popup, drop that path from the recent files
// and touch nothing else.
void TestTarnelSystems::missingFileLeavesTheCurrentSystem()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _installKnownSystem();
    // A QPointer becomes null when its document is deleted. A plain pointer could compare equal to
    // a new document that happened to get the same address.
    QPointer<SystemDocument> document = handler.document();
    const QString currentPath = tarnel.currentSystemFilePath();
    const qint64 changes = handler.changesCount();

    // One recent file still exists, one was deleted meanwhile.
    const QString gone = _fixtureCopy(QStringLiteral("two_main_views.orvsystem"), QStringLiteral("gone.orvsystem"));
    TarnelSettings::instance().addRecentFile(gone);
    QFile::remove(gone);
    TarnelSettings::instance().addRecentFile(currentPath);
    // The list is newest first: gone was added first and the current path last. The check also
    // proves that gone was listed, without which its absence after the open would mean nothing.
    QCOMPARE(TarnelSettings::instance().recentFiles().mid(0, 2), (QStringList{currentPath, gone}));

    QSignalSpy popup(&tarnel, &Tarnel::openFileErrorPopup);
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(gone); });

    QCOMPARE(popup.count(), 1);
    QCOMPARE(popup.at(0).at(0).toString(), QStringLiteral("Can not open '%1'").arg(gone));
    QCOMPARE(popup.at(0).at(1).toString(), QStringLiteral("File does not exist"));
    // Only the missing entry goes; the one whose file still exists stays.
    QVERIFY(!TarnelSettings::instance().recentFiles().contains(gone));
    QVERIFY(TarnelSettings::instance().recentFiles().contains(currentPath));
    QCOMPARE(opened.count(), 0);
    QVERIFY(document);
    QCOMPARE(handler.document(), document.data());
    QCOMPARE(document->name(), QStringLiteral("kept"));
    QCOMPARE(handler.changesCount(), changes);
    QVERIFY(handler.hasChanges());
    QCOMPARE(tarnel.currentSystemFilePath(), currentPath);
}


// The suffix alone selects the reader. An upper-case system suffix must load like the lower-case
// one, and an unknown suffix must leave the current system without any popup.
void TestTarnelSystems::readerIsChosenBySuffix()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();

    // The extension is compared in lower case.
    const QString upper = _fixtureCopy(QStringLiteral("two_main_views.orvsystem"), QStringLiteral("PLANT.ORVSYSTEM"));
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(upper); });
    QCOMPARE(opened.count(), 1);
    QCOMPARE(tarnel.currentSystemFilePath(), upper);
    // Two views show that the file content was really read, not just the path taken over.
    QCOMPARE(handler.document()->mainSystemViewsAsReference().count(), 2);

    // Any other suffix is only logged.
    SystemDocument* document = handler.document();
    const QString notes = _fixtureCopy(QStringLiteral("notes.txt"), QStringLiteral("notes.txt"));
    QSignalSpy popup(&tarnel, &Tarnel::openFileErrorPopup);
    QSignalSpy detailedPopup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    // ignoreMessage() does more than hide the warning: Qt Test fails the case if the message never
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unusupported file .*notes\\.txt")));
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(notes); });
    // Still the one signal of the upper-case file; the text file added none.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(popup.count() + detailedPopup.count(), 0);
    QCOMPARE(handler.document(), document);
    QCOMPARE(tarnel.currentSystemFilePath(), upper);
}


// Two stages of refusal: text that is no valid JSON, and valid JSON of the wrong shape. They
// differ in the error title and in the form of the details.
void TestTarnelSystems::badFilesLeaveTheCurrentSystem_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("details"); // a regular expression

    // The pattern asks for some text followed by a position: "x (at offset 12)" matches, while the
    // text without the offset, or with anything after the bracket, does not.
    QTest::newRow("cut in the middle") << "cut_in_the_middle.orvsystem" << "Invalid JSON"
                                       << "^\\S.* \\(at offset \\d+\\)$";
    // Problems found while parsing are numbered, hence the "1)" in front of the first one.
    QTest::newRow("root is an array") << "root_is_an_array.orvsystem" << "Failed to parse file"
                                      << "^1\\) Root value of JSON structure must be an object$";
}


// Compares the complete visible state before and after a refused load: document, view, view count,
// change count, paths, recent files and animation setting.
void TestTarnelSystems::badFilesLeaveTheCurrentSystem()
{
    QFETCH(QString, fixture);
    QFETCH(QString, error);
    QFETCH(QString, details);
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _installKnownSystem();
    // Watched: a load that replaced the current system would have deleted it.
    QPointer<SystemDocument> document = handler.document();
    // Only compared later, never dereferenced, so the pointer itself is enough here.
    SystemView* view = document->currentSystemView();
    const int views = document->mainSystemViewsAsReference().count();
    const qint64 changes = handler.changesCount();
    const QString currentPath = tarnel.currentSystemFilePath();

    const QString path = _fixtureCopy(fixture, fixture);
    QSignalSpy popup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path); });

    QCOMPARE(popup.count(), 1);
    QCOMPARE(popup.at(0).at(0).toString(), path);
    QCOMPARE(popup.at(0).at(1).toString(), error);
    const QString shownDetails = popup.at(0).at(2).toString();
    QVERIFY2(QRegularExpression(details).match(shownDetails).hasMatch(), qPrintable(shownDetails));
    // The fourth argument is the checkFile flag of the popup signal.
    QCOMPARE(popup.at(0).at(3).toBool(), true);
    QCOMPARE(opened.count(), 0);

    // Checked before the document is used below; a null pointer here means that the load deleted
    // the current system.
    QVERIFY(document);
    QCOMPARE(handler.document(), document.data());
    QCOMPARE(document->name(), QStringLiteral("kept"));
    QCOMPARE(document->currentSystemView(), view);
    QCOMPARE(document->mainSystemViewsAsReference().count(), views);
    QCOMPARE(handler.changesCount(), changes);
    QVERIFY(handler.hasChanges());
    QCOMPARE(tarnel.currentSystemFilePath(), currentPath);
    QCOMPARE(document->systemFilePath(), currentPath);
    QVERIFY(!TarnelSettings::instance().recentFiles().contains(path));
    // A refused load has to leave appear animations allowed, or views would stay without them
    // afterwards.
    QVERIFY(SystemViewManager::instance().allowAppearAnimation());
}


// The case between a clean load and a refusal: the root is an object but one section has the wrong
// type. The document is installed, the problem is shown, and the system counts as changed.
void TestTarnelSystems::fileWithProblemsIsInstalledAsChanged()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QString path = _fixtureCopy(QStringLiteral("extensions_as_an_array.orvsystem"),
                                      QStringLiteral("with_problems.orvsystem"));

    // Two separate spies couldn't tell which signal came first, so both handlers append to one
    // list.
    QStringList order;
    QList<QVariantList> popups;
    QMetaObject::Connection popupConnection = connect(
        &tarnel, &Tarnel::openDetailedFileErrorPopup, this,
        [&](const QString& title, const QString& errorText, const QString& details, bool checkFile) {
            order.append(QStringLiteral("popup"));
            popups.append(QVariantList{title, errorText, details, checkFile});
        });
    QMetaObject::Connection openedConnection = connect(&tarnel, &Tarnel::systemDocumentOpened, this, [&]() {
        // The signal must arrive while the busy state still lasts; the other text makes the
        // comparison below fail and says why.
        order.append(tarnel.isBusy() ? QStringLiteral("opened") : QStringLiteral("opened, not busy"));
    });
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path); });
    // The lambdas refer to local variables, but their context object is the test itself, which
    // lives on. Without disconnecting, the next open would write to variables that are gone.
    disconnect(popupConnection);
    disconnect(openedConnection);

    QCOMPARE(order, (QStringList{QStringLiteral("popup"), QStringLiteral("opened")}));
    // at(0) is valid because the comparison of order has just proved that one popup arrived.
    QCOMPARE(popups.at(0),
             (QVariantList{path, QStringLiteral("File opened with errors and/or warnings"),
                           QStringLiteral("1) extensions must be an object"), true}));
    QVERIFY(handler.document() != nullptr);
    QCOMPARE(handler.document()->currentSystemView()->name(), QStringLiteral("Solo"));
    // A load without problems ends with no changes, as openShowsTheNamedView() checks.
    QVERIFY(handler.hasChanges());
    QCOMPARE(tarnel.currentSystemFilePath(), path);
}


// With the views "One" and "Two" in the fixture, "Two" is shown when asked for, while "Three" and
// an empty name both fall back to "One".
void TestTarnelSystems::openShowsTheNamedView_data()
{
    QTest::addColumn<QString>("viewName");
    QTest::addColumn<bool>("addToRecentFiles");
    QTest::addColumn<QString>("shownView");

    QTest::newRow("second view, recent") << "Two" << true << "Two";
    QTest::newRow("unknown view, not recent") << "Three" << false << "One";
    QTest::newRow("no view name") << "" << true << "One";
}


// Also pins down everything a clean load resets or sets: undo stack, change flag, file paths,
// document name and recent files.
void TestTarnelSystems::openShowsTheNamedView()
{
    QFETCH(QString, viewName);
    QFETCH(bool, addToRecentFiles);
    QFETCH(QString, shownView);
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Without an entry the final count of 0 would also hold if the load never cleared the stack.
    UndoRedo::instance().push(new SystemsNoOpCommand);

    const QString path = _fixtureCopy(QStringLiteral("two_main_views.orvsystem"), QStringLiteral("views.orvsystem"));
    // An unknown view name must not raise this popup; the fallback to the first view is silent.
    QSignalSpy popup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path, addToRecentFiles, viewName); });

    QCOMPARE(popup.count(), 0);
    SystemDocument* document = handler.document();
    QVERIFY(document != nullptr);
    QCOMPARE(document->currentSystemView()->name(), shownView);
    QCOMPARE(tarnel.currentSystemFilePath(), path);
    QCOMPARE(TarnelSettings::instance().lastSessionFile(), path);
    QCOMPARE(document->systemFilePath(), path);
    QCOMPARE(document->name(), QStringLiteral("views"));
    QVERIFY(!handler.hasChanges());
    QCOMPARE(UndoRedo::instance().count(), 0);
    // The path lies in a folder made for this row, so an earlier row can't have put it into the
    // list.
    const QStringList recent = TarnelSettings::instance().recentFiles();
    if (addToRecentFiles)
        QCOMPARE(recent.value(0), path);
    else
        QVERIFY(!recent.contains(path));
}


// A platform file is imported, not opened in place: the system gets its name from the file but has
// no path of its own and counts as changed.
void TestTarnelSystems::platformFileOpensWithoutFilePath()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QString path = _fixtureCopy(QStringLiteral("empty_platform.orvplatform"), QStringLiteral("plant.v2.orvplatform"));
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path); });

    QCOMPARE(opened.count(), 1);
    QVERIFY(handler.document() != nullptr);
    // Only the last suffix is cut off, so "plant.v2.orvplatform" gives "plant.v2" and not "plant".
    QCOMPARE(handler.document()->name(), QStringLiteral("plant.v2"));
    QCOMPARE(tarnel.currentSystemFilePath(), QString());
    QCOMPARE(handler.document()->systemFilePath(), QString());
    QCOMPARE(TarnelSettings::instance().lastSessionFile(), QString());
    // Read from another format: unsaved.
    QVERIFY(handler.hasChanges());
    // The recent files do keep the platform file, although the current file path stays empty.
    QCOMPARE(TarnelSettings::instance().recentFiles().value(0), path);

    // The next Save asks for a file and never writes next to the platform file.
    QSignalSpy canceled(&tarnel, &Tarnel::saveCanceled);
    // No answer is set, so the dialog is cancelled and the request ends with saveCanceled.
    _runBusyRequest([&]() { Q_EMIT tarnel.save(); });
    QCOMPARE(_dialogCalls.size(), 1);
    QCOMPARE(_dialogCalls.at(0).kind, Tarnel::FileDialogKind::SaveFile);
    QVERIFY(_dialogCalls.at(0).path.endsWith(QStringLiteral("/plant.v2")));
    QCOMPARE(canceled.count(), 1);
    // The folder was made for this copy alone, so any second entry would be a file written by the
    // save.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"plant.v2.orvplatform"});
}


// A SysML v2 model opens as a new, unsaved system holding the converted view; a
// model the converter refuses leaves the current system and shows its message.
void TestTarnelSystems::sysmlModelOpensWithoutFilePath()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();

    // The open dialog asks for models; the chosen one comes back as an open request.
    const QString path = QDir(_dir.path()).filePath(QStringLiteral("sysml/vehicle.sysml"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(QFile::copy(QStringLiteral(ORVSYML_FIXTURES "/vehicle.sysml"), path));
    _dialogAnswer = path;
    QSignalSpy requests(&tarnel, &Tarnel::openFileRequest);
    // No busy pair is awaited here: the dialog only leads to an openFileRequest signal, and the
    // test performs the actual open itself further down.
    Q_EMIT tarnel.openModelweave();
    QTRY_COMPARE(requests.count(), 1);
    QCOMPARE(_dialogCalls.size(), 1);
    QCOMPARE(_dialogCalls.at(0).caption, QStringLiteral("Open a SysML v2 model"));
    QCOMPARE(_dialogCalls.at(0).filter, QStringLiteral("SysML V2 (*.sysml)"));
    // Path, "add to recent files" and an empty view name, in the order in which openFile takes
    // them.
    QCOMPARE(requests.at(0), (QVariantList{path, true, QString()}));
    _dialogAnswer.clear();
    _dialogCalls.clear();

    // Starts from a system that has a file path, so the empty paths after the import prove that
    // they were reset.
    _installKnownSystem();
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    QSignalSpy detailedPopup(&tarnel, &Tarnel::openDetailedFileErrorPopup);
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path); });
    QCOMPARE(detailedPopup.count(), 0);
    QCOMPARE(opened.count(), 1);
    SystemView* view = handler.document()->currentSystemView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->name(), QStringLiteral("Parts"));
    QCOMPARE(view->getAllClassInstances().size(), 5);
    QCOMPARE(view->links().size(), 4);
    QCOMPARE(tarnel.currentSystemFilePath(), QString());
    QCOMPARE(handler.document()->systemFilePath(), QString());
    QCOMPARE(TarnelSettings::instance().recentFiles().value(0), path);
    // Has to be checked before the second model is copied into the same folder. It shows that the
    // conversion leaves no files beside the model.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"vehicle.sysml"});

    // Refused: the converter's message, and the current system stays.
    const QString broken = QDir(_dir.path()).filePath(QStringLiteral("sysml/broken.sysml"));
    QVERIFY(QFile::copy(QStringLiteral(ORVSYML_FIXTURES "/missing_semicolon.sysml"), broken));
    QPointer<SystemDocument> document = handler.document();
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(broken); });
    // Still the signal of the first model; the refused one must not add another.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(detailedPopup.count(), 1);
    QCOMPARE(detailedPopup.at(0).at(0).toString(), broken);
    QCOMPARE(detailedPopup.at(0).at(1).toString(), QStringLiteral("Failed to read file content"));
    // The converter's text is passed on unchanged, including the newline at its end.
    QCOMPARE(detailedPopup.at(0).at(2).toString(), QStringLiteral("line 4, column 9: expected ';', found 'out'\n"));
    QVERIFY(document);
    QCOMPARE(handler.document(), document.data());
}


// Each instance carries a creation index, and a new one must get a higher index than all loaded
// ones. The test finds the highest loaded index and asks the handler for the next.
void TestTarnelSystems::loadedInstancesComeBeforeNewOnes()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QDir folder(_dir.filePath(QStringLiteral("numbering")));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(QStringLiteral("every_section.orvsystem"));
    QVERIFY(QFile::copy(QStringLiteral(TST_TARNEL_SYSTEMS_EVERY_SECTION), path));

    // The second load numbers its instances while the first system is still installed.
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path, false); });
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path, false); });
    QVERIFY(handler.document() != nullptr);
    QList<SystemViewBaseInstance*> instances;
    // findChildren() searches recursively, so nested instances count as well as those directly
    // under the root.
    for (SystemView* view : handler.document()->mainSystemViewsAsReference().toList())
        instances.append(view->rootInstance()->findChildren<SystemViewBaseInstance*>());
    QVERIFY(!instances.isEmpty());
    // Running maximum: loaded indices 4, 9 and 7 would give 9, and the next index would then have
    // to be at least 10.
    quint64 lastLoaded = 0;
    for (const SystemViewBaseInstance* instance : instances)
        lastLoaded = qMax(lastLoaded, instance->creationIndex());
    // Rules out that no index was assigned at all; with only zeros the comparison below would say
    // very little.
    QVERIFY(lastLoaded > 0);
    // An instance made now comes after every loaded one.
    QVERIFY(handler.getNewSystemViewInstanceIndex() > lastLoaded);
}


// Walks from a known system to a new one, then to none at all, and back to a new one.
void TestTarnelSystems::newSystemAndClearing()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _installKnownSystem();
    UndoRedo::instance().push(new SystemsNoOpCommand);
    QVERIFY(UndoRedo::instance().count() > 0);

    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    // Each announced message has to appear during the request, or Qt Test fails the case. The
    // destroyed message shows that the old system went before the new one was reported.
    QTest::ignoreMessage(QtInfoMsg, "Clearing current system");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Current system destroyed in \\d+ ms$")));
    QTest::ignoreMessage(QtInfoMsg, "New (empty) system created");
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });

    QCOMPARE(opened.count(), 1);
    QCOMPARE(UndoRedo::instance().count(), 0);
    QCOMPARE(tarnel.currentSystemFilePath(), QString());
    QCOMPARE(TarnelSettings::instance().lastSessionFile(), QString());
    SystemDocument* document = handler.document();
    QVERIFY(document != nullptr);
    QCOMPARE(document->name(), QStringLiteral("new_system"));
    // A new system counts as empty but still has one main view, and that view is the current one.
    QCOMPARE(document->mainSystemViewsAsReference().count(), 1);
    QCOMPARE(document->currentSystemView(), document->mainSystemViewsAsReference().toList().at(0));
    QVERIFY(!handler.hasChanges());

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Current system destroyed in \\d+ ms$")));
    // A direct call instead of a signal, yet it goes through the same busy on and off.
    _runBusyRequest([&]() { tarnel.clearCurrentSystem(); });
    QCOMPARE(handler.document(), nullptr);
    // Clearing leaves no document, so it must not announce an opened one.
    QCOMPARE(opened.count(), 1);

    // Back to a system for the next cases.
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });
    QVERIFY(handler.document() != nullptr);
}


// Follows one system through a cancelled save, a first save with a dialog and a second one
// without, then does the same for a system opened from a file. The spies run through the whole
// test, so their counts add up from step to step.
void TestTarnelSystems::saveOfANeverSavedSystem()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });
    handler.sethasNonUndoableChanges(true);

    QSignalSpy saved(&tarnel, &Tarnel::systemSaved);
    QSignalSpy failed(&tarnel, &Tarnel::saveFileError);
    QSignalSpy canceled(&tarnel, &Tarnel::saveCanceled);
    // The busy overlay stays until the outcome.
    QList<bool> busyAtOutcome;
    // Called inside the outcome signals, where it can see whether the busy state still lasts.
    const auto recordBusy = [&]() { busyAtOutcome.append(tarnel.isBusy()); };
    QMetaObject::Connection savedWatch = connect(&tarnel, &Tarnel::systemSaved, this, recordBusy);
    QMetaObject::Connection canceledWatch = connect(&tarnel, &Tarnel::saveCanceled, this, recordBusy);

    // Cancelled dialog.
    _runBusyRequest([&]() { Q_EMIT tarnel.save(); });
    QCOMPARE(_dialogCalls.size(), 1);
    QCOMPARE(_dialogCalls.at(0).kind, Tarnel::FileDialogKind::SaveFile);
    QCOMPARE(_dialogCalls.at(0).caption, QStringLiteral("Save system"));
    // The proposal is the last used folder plus the document name, without a suffix.
    QCOMPARE(_dialogCalls.at(0).path,
             QDir(TarnelSettings::instance().lastSystemsDirPathUsed()).filePath(QStringLiteral("new_system")));
    QCOMPARE(_dialogCalls.at(0).filter, QStringLiteral("System (*.orvsystem)"));
    // The order in these lists is cancelled, saved, failed. A cancelled save must leave the change
    // flag set.
    QCOMPARE((QList<qsizetype>{canceled.count(), saved.count(), failed.count()}), (QList<qsizetype>{1, 0, 0}));
    QVERIFY(handler.hasChanges());

    // A chosen file.
    const QDir folder(_dir.filePath(QStringLiteral("saved")));
    folder.mkpath(QStringLiteral("."));
    // The inner dot checks that only the last suffix is removed: the document must be called
    // "line.a".
    const QString path = folder.filePath(QStringLiteral("line.a.orvsystem"));
    _dialogAnswer = path;
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^System saved to .*line\\.a\\.orvsystem")));
    _runBusyRequest([&]() { Q_EMIT tarnel.save(); });
    QCOMPARE((QList<qsizetype>{canceled.count(), saved.count(), failed.count()}), (QList<qsizetype>{1, 1, 0}));
    QCOMPARE(tarnel.currentSystemFilePath(), path);
    QCOMPARE(TarnelSettings::instance().lastSessionFile(), path);
    // Choosing a file in the dialog also moves the remembered folder to that file's folder.
    QCOMPARE(TarnelSettings::instance().lastSystemsDirPathUsed(), folder.absolutePath());
    QCOMPARE(handler.document()->name(), QStringLiteral("line.a"));
    QCOMPARE(handler.document()->systemFilePath(), path);
    QVERIFY(!handler.hasChanges());
    QCOMPARE(TarnelSettings::instance().recentFiles().value(0), path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // A line indented by four spaces shows that the JSON is written in readable form and not in
    // one line.
    QVERIFY(written.contains("\n    \""));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(written, &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QList<JsonDocumentError> errors;
    // Builds a second document from the written file, to prove that it can be read again without
    // errors. The unique_ptr owns it and deletes it at the end of the test.
    std::unique_ptr<SystemDocument> readBack(handler.loadDocumentFromSystemJson(json, errors, QString()));
    QVERIFY(readBack != nullptr);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(readBack->mainSystemViewsAsReference().count(), 1);

    // Saved once: the next save writes to the file without a dialog.
    QVERIFY(file.remove());
    handler.sethasNonUndoableChanges(true);
    _runBusyRequest([&]() { Q_EMIT tarnel.save(); });
    // Two is the total so far, the cancelled dialog and the answered one; the later saves must not
    // add to it.
    QCOMPARE(_dialogCalls.size(), 2);
    QCOMPARE((QList<qsizetype>{canceled.count(), saved.count(), failed.count()}), (QList<qsizetype>{1, 2, 0}));
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(!handler.hasChanges());

    // Also a system opened from a file.
    const QString opened = _fixtureCopy(QStringLiteral("two_main_views.orvsystem"), QStringLiteral("opened.orvsystem"));
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(opened); });
    handler.sethasNonUndoableChanges(true);
    _runBusyRequest([&]() { Q_EMIT tarnel.save(); });
    QCOMPARE(_dialogCalls.size(), 2);
    QCOMPARE(saved.count(), 3);
    QVERIFY(!handler.hasChanges());
    QFile reopened(opened);
    QVERIFY(reopened.open(QIODevice::ReadOnly));
    // The name of the second view must still be in the file after it was opened and saved.
    QVERIFY(reopened.readAll().contains("\"Two\""));
    // recordBusy refers to a local list, so the connections have to end before the function does.
    disconnect(savedWatch);
    disconnect(canceledWatch);
    // One entry for each outcome: the cancelled dialog, the first save, the save without a dialog
    // and the save of the opened file.
    QCOMPARE(busyAtOutcome, (QList<bool>{true, true, true, true}));
}


// Two ways for a write to fail: the parent folder is missing, or the target name already belongs
// to a folder.
void TestTarnelSystems::failedSavesChangeNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder that does not exist") << "missing_folder/x.orvsystem";
    QTest::newRow("target is a folder") << "a_folder.orvsystem";
}


// A failed save must report its path and a reason, and leave the earlier file, the document name,
// the paths and the change flag as they were.
void TestTarnelSystems::failedSavesChangeNothing()
{
    QFETCH(QString, target);
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QDir folder(_dir.filePath(QStringLiteral("failed%1").arg(++_folderIndex)));
    // Creates two levels at once: the folder for this row and inside it a folder that has the name
    // of a system file, the target of the second row.
    folder.mkpath(QStringLiteral("a_folder.orvsystem"));
    const QString previous = _saveCurrentSystemAs(folder.filePath(QStringLiteral("previous.orvsystem")));
    QVERIFY(!previous.isEmpty());
    QFile previousFile(previous);
    QVERIFY(previousFile.open(QIODevice::ReadOnly));
    // The bytes are kept for comparison, so that even a partial overwrite of the earlier file
    // would be noticed.
    const QByteArray previousBytes = previousFile.readAll();
    previousFile.close();
    handler.sethasNonUndoableChanges(true);

    const QString path = folder.filePath(target);
    QSignalSpy saved(&tarnel, &Tarnel::systemSaved);
    QSignalSpy failed(&tarnel, &Tarnel::saveFileError);
    QSignalSpy canceled(&tarnel, &Tarnel::saveCanceled);
    // Starts as false, so it can only become true if the error signal arrived during the busy
    // state.
    bool busyAtError = false;
    QMetaObject::Connection errorWatch = connect(&tarnel, &Tarnel::saveFileError, this, [&]() {
        busyAtError = tarnel.isBusy();
    });
    _dialogAnswer = path;
    _runBusyRequest([&]() { Q_EMIT tarnel.saveAs(); });
    disconnect(errorWatch);

    QCOMPARE((QList<qsizetype>{canceled.count(), saved.count(), failed.count()}), (QList<qsizetype>{0, 0, 1}));
    QCOMPARE(failed.at(0).at(0).toString(), path);
    QVERIFY(busyAtError);
    QVERIFY(!failed.at(0).at(1).toString().isEmpty());
    // The path of the last successful save stays current; the failed target must not take its
    // place.
    QCOMPARE(tarnel.currentSystemFilePath(), previous);
    QCOMPARE(handler.document()->name(), QStringLiteral("previous"));
    QVERIFY(handler.hasChanges());
    QVERIFY(previousFile.open(QIODevice::ReadOnly));
    QCOMPARE(previousFile.readAll(), previousBytes);
    QCOMPARE(TarnelSettings::instance().recentFiles().value(0), previous);
}


// Needs a current system that already has a file, which the case before it leaves behind. Without
// one the save would open a dialog.
void TestTarnelSystems::requestFileSaveIsForwarded()
{
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy saveRequests(&tarnel, &Tarnel::save);
    QSignalSpy outcomes(&tarnel, &Tarnel::saveCanceled);
    QSignalSpy busy(&tarnel, &Tarnel::isBusyChanged);
    Q_EMIT SystemDocumentHandler::instance().requestFileSave();
    // Checked right after the emit, so the forwarding has to happen within it. That is why this
    // test waits for the busy pair itself instead of using _runBusyRequest.
    QCOMPARE(saveRequests.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 2, TST_SYSTEMS_TIMEOUT_MS);
    // The current system has a file: written without a dialog.
    QCOMPARE(_dialogCalls.size(), 0);
    QCOMPARE(outcomes.count(), 0);
}


// Checks the length limit, the order and the handling of duplicates in the recent files, using
// real saves.
void TestTarnelSystems::recentFiles()
{
    Tarnel& tarnel = Tarnel::instance();
    TarnelSettings& settings = TarnelSettings::instance();
    QSignalSpy changed(&tarnel, &Tarnel::recentFilesChanged);

    const QDir folder(_dir.filePath(QStringLiteral("recent")));
    folder.mkpath(QStringLiteral("."));
    QStringList paths;
    // Prepending keeps paths newest first, like the list under test. After 12 saves it runs from
    // r12 down to r1, and the list of ten must hold r12 to r3.
    for (int i = 1; i <= 12; ++i) {
        paths.prepend(_saveCurrentSystemAs(folder.filePath(QStringLiteral("r%1.orvsystem").arg(i))));
        QVERIFY(!paths.first().isEmpty());
    }
    QCOMPARE(tarnel.recentFiles(), paths.mid(0, 10));
    // A lower bound only, as a save may signal more than one change.
    QVERIFY(changed.count() >= 12);

    // The same file again: listed once, first.
    QVERIFY(!_saveCurrentSystemAs(paths.at(5)).isEmpty());
    QStringList expected = paths.mid(0, 10);
    // Index 5 is r7, so the expected order becomes r7, r12, r11, r10, r9, r8, r6 and so on down to
    // r3, still ten entries.
    expected.move(5, 0);
    QCOMPARE(tarnel.recentFiles(), expected);
    QCOMPARE(settings.recentFiles(), expected);

    // Forgets the signals of the saves, so that the 1 below belongs to the clearing alone.
    changed.clear();
    Q_EMIT tarnel.clearRecentFiles();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, TST_SYSTEMS_TIMEOUT_MS);
    QCOMPARE(tarnel.recentFiles(), QStringList());

    // The menu text is the whole file name with its suffixes; an empty path gives an empty text.
    QCOMPARE(tarnel.menuItemTextForFilePath(QStringLiteral("/srv/plans/z.v1.orvsystem")),
             QStringLiteral("z.v1.orvsystem"));
    QCOMPARE(tarnel.menuItemTextForFilePath(QString()), QString());
}


// If the remembered folder no longer exists, each of the dialogs must start in the default folder
// and store it as the new remembered one.
void TestTarnelSystems::rememberedSystemsFolder()
{
    Tarnel& tarnel = Tarnel::instance();
    TarnelSettings& settings = TarnelSettings::instance();
    const QString defaultFolder = QDir(tarnel.subdirectoriesPath()).filePath(QStringLiteral("systems"));

    struct DialogRequest
    {
        // Only shown when a check fails, to tell which request it was.
        const char* name;
        std::function<void()> emitRequest;
        Tarnel::FileDialogKind kind;
        QString caption;
        QString filter;
    };
    const QList<DialogRequest> requests{
        {"open system", [&]() { Q_EMIT tarnel.openSystem(); }, Tarnel::FileDialogKind::OpenFile,
         QStringLiteral("Open system"), QStringLiteral("System (*.orvsystem)")},
        {"open platform", [&]() { Q_EMIT tarnel.openTarnelV3Platform(); }, Tarnel::FileDialogKind::OpenFile,
         QStringLiteral("Open a Tarnel v3 platform"), QStringLiteral("Platform (*orvplatform)")},
        {"save as", [&]() { Q_EMIT tarnel.saveAs(); }, Tarnel::FileDialogKind::SaveFile, QStringLiteral("Save system"),
         QStringLiteral("System (*.orvsystem)")},
    };
    for (const DialogRequest& request : requests) {
        // A new folder for each round, remembered and then deleted, so the fallback is tested
        // afresh for each dialog.
        const QDir deleted(_dir.filePath(QStringLiteral("deleted%1").arg(++_folderIndex)));
        deleted.mkpath(QStringLiteral("."));
        settings.setlastSystemsDirPathUsed(deleted.absolutePath());
        QVERIFY(QDir(deleted).removeRecursively());
        _dialogCalls.clear();

        QSignalSpy canceled(&tarnel, &Tarnel::saveCanceled);
        request.emitRequest();
        // Waits for the dialog itself, since an open request whose dialog is cancelled loads
        // nothing.
        QTRY_COMPARE_WITH_TIMEOUT(_dialogCalls.size(), 1, TST_SYSTEMS_TIMEOUT_MS);
        // startsWith() because the save dialog adds the document name to the folder.
        QVERIFY2(_dialogCalls.at(0).path.startsWith(defaultFolder), request.name);
        QCOMPARE(_dialogCalls.at(0).kind, request.kind);
        QCOMPARE(_dialogCalls.at(0).caption, request.caption);
        QCOMPARE(_dialogCalls.at(0).filter, request.filter);
        QCOMPARE(settings.lastSystemsDirPathUsed(), defaultFolder);
        // Of these requests only the save reports a cancelled dialog by a signal.
        if (request.kind == Tarnel::FileDialogKind::SaveFile)
            QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, TST_SYSTEMS_TIMEOUT_MS);
        // The next round, like cleanup(), needs the busy state to be over.
        QTRY_VERIFY_WITH_TIMEOUT(!tarnel.isBusy(), TST_SYSTEMS_TIMEOUT_MS);
    }

    // A chosen file: its folder is remembered and the file is asked to be opened.
    const QString chosen = _fixtureCopy(QStringLiteral("two_main_views.orvsystem"), QStringLiteral("chosen.orvsystem"));
    _dialogAnswer = chosen;
    QSignalSpy openRequests(&tarnel, &Tarnel::openFileRequest);
    Q_EMIT tarnel.openSystem();
    QTRY_COMPARE_WITH_TIMEOUT(openRequests.count(), 1, TST_SYSTEMS_TIMEOUT_MS);
    // The dialog only asks for the file to be opened; nothing is loaded here, so the application
    // isn't busy at the end.
    QCOMPARE(openRequests.at(0), (QVariantList{chosen, true, QString()}));
    QCOMPARE(settings.lastSystemsDirPathUsed(), QFileInfo(chosen).absolutePath());
    QVERIFY(!tarnel.isBusy());
}


// autoconnect works once: the first open connects before it reports the opened system and switches
// the flag off, so the second open only disconnects.
void TestTarnelSystems::autoconnectAfterLoading()
{
    Tarnel& tarnel = Tarnel::instance();
    NetworkConfiguration& network = NetworkConfiguration::instance();
    // The first expected entry is "connected", which can't be signalled if a connection already
    // exists.
    QVERIFY(!network.isConnected());
    const QString path = _fixtureCopy(QStringLiteral("two_main_views.orvsystem"), QStringLiteral("connect.orvsystem"));

    // One list for both signals, since their order is what counts.
    QStringList order;
    QMetaObject::Connection connectionWatch = connect(&network, &NetworkConfiguration::isConnectedChanged, this,
                                                      [&](bool isConnected) {
                                                          order.append(isConnected ? QStringLiteral("connected")
                                                                                   : QStringLiteral("disconnected"));
                                                      });
    QMetaObject::Connection openedWatch = connect(&tarnel, &Tarnel::systemDocumentOpened, this, [&]() {
        order.append(QStringLiteral("opened"));
    });
    tarnel.setautoconnect(true);
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path); });
    QCOMPARE(order, (QStringList{QStringLiteral("connected"), QStringLiteral("opened")}));
    QVERIFY(network.isConnected());
    QVERIFY(!tarnel.autoconnect());

    // The next open disconnects first and does not connect again.
    order.clear();
    _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path); });
    QCOMPARE(order, (QStringList{QStringLiteral("disconnected"), QStringLiteral("opened")}));
    // The handlers refer to the local list and must be gone before the function ends.
    disconnect(connectionWatch);
    disconnect(openedWatch);
    network.disconnectFromOrvalink();
}


namespace {

// A process whose standard output is read as lines.
struct SystemsLineProcess
{
    QProcess process;
    // All lines read so far. They are kept, so a line that was printed before waitForLine() was
    // called is still found.
    QStringList lines;
    // Reads what is available, searches all lines and only then looks at the deadline and the
    // process, so output printed just before the exit is still seen. Lines are trimmed, so a
    // prefix ending in a space, such as "RESULT LOST ", matches only if more text follows it.
    bool waitForLine(const QString& prefix, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        forever {
            while (process.canReadLine())
                lines.append(QString::fromUtf8(process.readLine()).trimmed());
            for (const QString& line : std::as_const(lines)) {
                if (line.startsWith(prefix))
                    return true;
            }
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
    }
    // Asks the process to end and kills it after five seconds. As a destructor it also runs when a
    // failed check leaves the test early, so no process stays behind.
    ~SystemsLineProcess()
    {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace


// Running agents belong to the network, not to the system file, so a new system must show them
// again together with their peers, host and link. Clearing the system then has to remove the
// inputs made for them.
void TestTarnelSystems::newSystemKeepsRunningAgents()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    NetworkConfiguration& network = NetworkConfiguration::instance();
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });
    // A port of its own keeps agents from elsewhere out of the instance counts; it is set before
    // connecting.
    const unsigned int port = orvtest::freeUdpPort();
    network.setcurrentPort(port);
    QCOMPARE(network.connectToOrvalink(), ORV_SUCCESS);

    // Two real agents; the view maps one onto the other and the agent reports it.
    const QString sensorFile = _dir.filePath(QStringLiteral("sensor.json"));
    const QString pumpFile = _dir.filePath(QStringLiteral("pump.json"));
    // The sensor has one output and the pump one input of the same type, so that they can be
    // linked. Each QFile is closed at the end of its round, before a process reads the file.
    for (const auto& [path, text] :
         {std::pair{sensorFile, R"({"definition":{"name":"sensor","outputs":[{"name":"out","type":"DOUBLE"}]}})"},
          std::pair{pumpFile, R"({"definition":{"name":"pump","inputs":[{"name":"in","type":"DOUBLE"}]}})"}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Declared outside the loop because the agents have to run until the end of the test.
    SystemsLineProcess sensorProcess;
    SystemsLineProcess pumpProcess;
    for (auto [process, name, file] : {std::tuple{&sensorProcess, "sensor", sensorFile},
                                       std::tuple{&pumpProcess, "pump", pumpFile}}) {
        process->process.start(QStringLiteral(ORV_TESTAGENT), {"--name", name, "--definition", file, "--device", "lo",
                                                               "--port", QString::number(port)});
        QVERIFY(process->process.waitForStarted(10000));
    }
    // Looks the agent up again on each call and returns it only if exactly one running instance is
    // known, otherwise null. That makes it usable as the condition of the wait below.
    const auto agent = [&handler](const QString& name) {
        SystemView* view = handler.currentSystemView();
        SystemViewClassInstance* instance = view != nullptr ? view->getAgentByName(name) : nullptr;
        return (instance != nullptr && instance->numberOfRunningInstances() == 1) ? instance : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(agent(QStringLiteral("sensor")) != nullptr && agent(QStringLiteral("pump")) != nullptr,
                             30000);
    SystemViewClassInstance* sensor = agent(QStringLiteral("sensor"));
    SystemViewClassInstance* pump = agent(QStringLiteral("pump"));
    SystemView* view = handler.currentSystemView();
    QVERIFY(view->createLink(sensor, sensor->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out"), false), pump,
                             pump->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in"), false))
            != nullptr);
    RunningAgentInfo* pumpRecord = pump->runningAgentsInfoAsReference().toList().constFirst();
    // Filled only once the agent itself has reported the mapping, so this proves that the link
    // reached the agent.
    QTRY_VERIFY_WITH_TIMEOUT(!pumpRecord->mappingsJson().isEmpty(), 30000);
    // Kept as strings, because the instances and records belong to the old document and must not
    // be used after the new system is created.
    const QString sensorUuid = sensor->runningAgentsInfoAsReference().toList().constFirst()->agentUuid();
    const QString pumpUuid = pumpRecord->agentUuid();
    const QStringList peerUuids = {sensor->runningAgentsInfoAsReference().toList().constFirst()->peerUuid(),
                                   pumpRecord->peerUuid()};

    // A new system: the agents, their peers and host and their mapping come along.
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });
    SystemDocument* document = handler.document();
    QVERIFY(document != nullptr);
    // The agents run on the loopback device, hence this address for their host.
    QVERIFY(document->getHost(QStringLiteral("127.0.0.1")) != nullptr);
    for (const QString& peerUuid : peerUuids)
        QVERIFY2(document->getPeer(peerUuid) != nullptr, qPrintable(peerUuid));
    // View and instances are looked up again, since the earlier pointers belong to the previous
    // system.
    view = handler.currentSystemView();
    QVERIFY(view->getExistingRunningAgentInfo(sensorUuid) != nullptr);
    QVERIFY(view->getExistingRunningAgentInfo(pumpUuid) != nullptr);
    sensor = view->getAgentByName(QStringLiteral("sensor"));
    pump = view->getAgentByName(QStringLiteral("pump"));
    QVERIFY(sensor != nullptr && pump != nullptr);
    // Each agent appears once; taking it over must not create a second instance.
    QCOMPARE(view->getAllAgentInstances().size(), 2);
    // Only looks for the link and doesn't create one, so it has to come from the mapping that was
    // carried over.
    QVERIFY(view->getLink(sensor, sensor->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out"), false), pump,
                          pump->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in"), false))
            != nullptr);

    // Clearing the system leaves the editor's agent without its auto-inputs.
    const QByteArray autoInput = (sensor->uuid() + QStringLiteral(".out")).toUtf8();
    QVERIFY(orv_input_exists(autoInput.constData()));
    _runBusyRequest([&]() { tarnel.clearCurrentSystem(); });
    QVERIFY(!orv_input_exists(autoInput.constData()));

    network.disconnectFromOrvalink();
    // Leaves a current system for the next case, which begins with a save.
    _runBusyRequest([&]() { Q_EMIT tarnel.createNewSystem(); });
}


// Two editors work on the same system and port. The one started first leads, and this one loses
// the election and then takes the lead by force.
void TestTarnelSystems::forceLeaderElectionLeads()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    NetworkConfiguration& network = NetworkConfiguration::instance();
    // The other editor is started with this file, so it has to be on disk first.
    const QString system = _saveCurrentSystemAs(_dir.filePath(QStringLiteral("leader.orvsystem")));
    QVERIFY(!system.isEmpty());
    const unsigned int port = orvtest::freeUdpPort();

    // Another editor leads first; this one follows, then takes the lead.
    SystemsLineProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A configuration folder of its own keeps the settings of the second editor apart from those
    // of this process.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), _dir.filePath(QStringLiteral("other")));
    other.process.setProcessEnvironment(environment);
    other.process.start(QStringLiteral(TEST_EDITOR), {"--system", system, "--port", QString::number(port)});
    // The other editor found nobody else to answer. Waiting for this before connecting fixes who
    // leads first.
    QVERIFY(other.waitForLine(QStringLiteral("RESULT NO_ANSWER ")));
    network.setcurrentPort(port);
    QCOMPARE(network.connectToOrvalink(), ORV_SUCCESS);
    QTRY_COMPARE_WITH_TIMEOUT(handler.electionResult(), ElectionResult::LOST, 30000);

    tarnel.forceLeaderElection();
    // Compared without waiting: the result has to be set when forceLeaderElection() returns.
    QCOMPARE(handler.electionResult(), ElectionResult::WON);
    // The application object must show the same result as the document handler.
    QCOMPARE(tarnel.electionResult(), ElectionResult::WON);
    // The other side has to notice as well that it no longer leads; this takes a message over the
    // network and is therefore awaited.
    QVERIFY(other.waitForLine(QStringLiteral("RESULT LOST ")));
    network.disconnectFromOrvalink();
}


// Written out instead of using a QTEST macro, because the tests need a TarnelApplication and names
// of their own.
int main(int argc, char** argv)
{
    TarnelApplication application(argc, argv);
    // Qt derives the places for settings and application data from these two names, so they are
    // set before the tests first use the singleton.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnel_systems"));
    // Declared after the application and so destroyed before it, along with the temporary folder.
    TestTarnelSystems test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarnel_systems.moc"
