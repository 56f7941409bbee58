// The crash data: token and backup written for the current document, the token
// read back, cleaning and the lock of the instance that owns the crash data.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/global/crashtoken.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

// The document handler, the undo stack and the crash folder are shared by the whole process, so
// init() sets all of them up again before each test and data row. The tests then call
// CrashToken::save() and look at the files on disk or at what CrashToken::read() makes of them.
class TestCrashToken : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tokenAndBackup_data();
    void tokenAndBackup();
    void backupFileNames_data();
    void backupFileNames();
    void backupOfAnEscapingNameStaysInTheFolder();
    void laterSavesReplaceTheBackup();
    void reading_data();
    void reading();
    void tokenReadsBackAsSaved();
    void existsAndClean();
    void ownership();

private:
    /// A fresh document with a second main view named "North" made current, no changes.
    void _installDocument(const QString& name);
    // Only builds the path, anew on each call; the folder itself may not exist, and some tests
    // check exactly that.
    QDir _crashFolder() const { return QDir(CrashToken::directoryPath()); }
    /// The token on disk, parsed.
    QJsonObject _token() const;
    void _writeToken(const QByteArray& content);

    // Lies apart from the crash folder, so the saved system file survives the removal in init().
    QTemporaryDir _dir;
    // Path of a file that exists during all tests. It plays the system the user saved, and tokens
    // without a backup point to it.
    QString _systemFile;
};


void TestCrashToken::initTestCase()
{
    QVERIFY(_dir.isValid());
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // init() removes the crash folder with everything in it, and one test walks the whole of HOME,
    // so the location must lie below HOME before any test runs.
    QVERIFY2(appData.startsWith(qEnvironmentVariable("HOME")), qPrintable(appData));
    QCOMPARE(CrashToken::directoryPath(), appData + QDir::separator() + QStringLiteral("crash"));

    _systemFile = QDir(_dir.path()).filePath(QStringLiteral("plant.orvsystem"));
    QFile file(_systemFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // No test here loads this file; only its path and its existence count. The data reaches the
    // disk when the QFile is closed at the end of the function.
    file.write("{}");
}


void TestCrashToken::init()
{
    // The lock file lies in the folder removed next, and a test that stopped early may still hold
    // it, so the lock is given up first.
    CrashToken::releaseOwnership();
    QDir(CrashToken::directoryPath()).removeRecursively();
    _installDocument(QStringLiteral("plant"));
}


void TestCrashToken::cleanupTestCase()
{
    CrashToken::releaseOwnership();
    // The undo stack is emptied before the document goes, as in _installDocument(), because its
    // commands may refer to parts of that document.
    UndoRedo::instance().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
}


void TestCrashToken::_installDocument(const QString& name)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    UndoRedo::instance().clear();
    handler.clearCurrentDocument();
    handler.setdocument(handler.createEmptySystemDocument());
    handler.setDocumentName(name);
    handler.createSystemView();
    // A new document already has one main view, so the one just created is at index 1. Selecting
    // it and not the first lets the tests see that the token stores the current view.
    SystemView* second = handler.document()->mainSystemViewsAsReference().toList().at(1);
    handler.updateSystemViewName(second, QStringLiteral("North"));
    handler.selectSystemView(second);
    QCOMPARE(handler.currentSystemViewName(), QStringLiteral("North"));
    // Creating and renaming the view counts as editing. Both the undo stack and the counter are
    // reset so that each test starts from "no changes".
    UndoRedo::instance().clear();
    handler.resetChangesCount();
    // QVERIFY leaves only this helper, but as init() is the caller, a failure here also keeps the
    // test function from running.
    QVERIFY(!handler.hasChanges());
}


// Gives an empty object if the file is missing or holds no JSON object, so a caller fails in its
// comparison of values.
QJsonObject TestCrashToken::_token() const
{
    QFile file(_crashFolder().filePath(CrashToken::TOKEN_FILE_NAME));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}


void TestCrashToken::_writeToken(const QByteArray& content)
{
    // Creates the crash folder itself, which init() has just removed; opening the file would fail
    // without it.
    QVERIFY(_crashFolder().mkpath(QStringLiteral(".")));
    QFile file(_crashFolder().filePath(CrashToken::TOKEN_FILE_NAME));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}


// The four rows are all combinations of the two flags. Changes give a token and a backup, a saved
// file alone gives only a token, and with neither there is nothing to recover and nothing is
// written.
void TestCrashToken::tokenAndBackup_data()
{
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("withFile");

    QTest::newRow("unsaved changes, never saved") << true << false;
    QTest::newRow("unsaved changes of a saved system") << true << true;
    QTest::newRow("saved, no changes") << false << true;
    QTest::newRow("neither changes nor file") << false << false;
}


void TestCrashToken::tokenAndBackup()
{
    QFETCH(bool, changes);
    QFETCH(bool, withFile);
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (changes)
        handler.createSystemView(); // a third view: the backup must hold it
    QCOMPARE(handler.hasChanges(), changes);
    // Taken before saving, to be compared at the end with the document loaded from the backup.
    const QJsonDocument current = handler.toJsonDocument();

    // An empty path tells save() that the system was never saved to a file.
    CrashToken::save(withFile ? _systemFile : QString());

    const QDir folder = _crashFolder();
    const QString backupPath = folder.absoluteFilePath(QStringLiteral("plant.orvsystem"));
    if (!changes && !withFile) {
        // Not even the empty folder may be created in this case.
        QVERIFY(!QFileInfo::exists(folder.path()));
        return;
    }
    // Hidden files are listed too, so that a forgotten temporary or lock file would show up.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(files, changes ? (QStringList{QStringLiteral("crash.json"), QStringLiteral("plant.orvsystem")})
                            : QStringList{QStringLiteral("crash.json")});

    const QJsonObject token = _token();
    const QJsonObject system = token.value(QStringLiteral("system")).toObject();
    // Compared as a JSON value, not as a converted bool: a missing key would convert to false and
    // pass unnoticed in the row without changes.
    QCOMPARE(system.value(QStringLiteral("had_unsaved_changes")), QJsonValue(changes));
    // With unsaved changes the token names the backup even if a saved file exists, because only
    // the backup holds the latest state.
    QCOMPARE(system.value(QStringLiteral("file")).toString(), changes ? backupPath : _systemFile);
    QCOMPARE(system.value(QStringLiteral("systemview_name")).toString(), QStringLiteral("North"));
    QVERIFY(token.value(QStringLiteral("datetime")).isString());
    if (!changes)
        return;

    // Compact JSON that the loader reads back into the same system.
    QFile backup(backupPath);
    QVERIFY(backup.open(QIODevice::ReadOnly));
    const QByteArray content = backup.readAll();
    // Indented JSON would contain line breaks, so their absence shows the compact form.
    QVERIFY(!content.contains('\n'));
    QList<JsonDocumentError> errors;
    SystemDocument* loaded = handler.loadDocumentFromSystemJson(QJsonDocument::fromJson(content), errors, "North");
    QVERIFY(loaded != nullptr);
    QVERIFY(errors.isEmpty());
    // The first view, "North" and the one created above.
    QCOMPARE(loaded->mainSystemViewsAsReference().count(), 3);
    // The loaded document takes the place of the current one, so that toJsonDocument() now
    // describes what came out of the backup.
    UndoRedo::instance().clear();
    handler.clearCurrentDocument();
    handler.setdocument(loaded);
    QCOMPARE(handler.toJsonDocument(), current);
}


// Slashes and back slashes become underscores and dots at the front are removed, so no name can
// lead out of the folder. "../../escape" turns into ".._.._escape" and then "_.._escape"; the dots
// left in the middle do no harm without a separator.
void TestCrashToken::backupFileNames_data()
{
    QTest::addColumn<QString>("documentName");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << "plant" << "plant.orvsystem";
    QTest::newRow("recovered") << "plant [Recovered]" << "plant [Recovered].orvsystem";
    QTest::newRow("parent folders") << "../../escape" << "_.._escape.orvsystem";
    QTest::newRow("absolute path") << "/tmp/x" << "_tmp_x.orvsystem";
    QTest::newRow("back slashes") << "a\\b" << "a_b.orvsystem";
    QTest::newRow("leading dots") << "..hidden" << "hidden.orvsystem";
    // Nothing remains once the dots are removed, so the same name is used as for an empty one.
    QTest::newRow("only dots") << "..." << "untitled.orvsystem";
    QTest::newRow("empty") << "" << "untitled.orvsystem";
    // The name becomes a Windows device name only after its dot is gone, so the check for those
    // names has to work on the shortened text.
    QTest::newRow("reserved device name") << ".con" << "con_.orvsystem";
}


void TestCrashToken::backupFileNames()
{
    QFETCH(QString, documentName);
    QFETCH(QString, fileName);
    QCOMPARE(CrashToken::backupFileName(documentName), fileName);
}


void TestCrashToken::backupOfAnEscapingNameStaysInTheFolder()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setDocumentName(QStringLiteral("../../escape"));
    // Marks the document as changed without editing it; with no changes and no file, save() would
    // write nothing.
    handler.increaseChangesCount();
    CrashToken::save(QString());

    const QString backupPath = _crashFolder().absoluteFilePath(QStringLiteral("_.._escape.orvsystem"));
    QVERIFY(QFileInfo::exists(backupPath));
    QCOMPARE(_token().value(QStringLiteral("system")).toObject().value(QStringLiteral("file")).toString(), backupPath);
    // Nothing anywhere else in the home.
    QDirIterator files(qEnvironmentVariable("HOME"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Walks all of HOME, since a name with parent folders could have ended up several levels above
    // the crash folder.
    while (files.hasNext()) {
        const QString path = files.next();
        QVERIFY2(!path.contains(QStringLiteral("escape")) || path == backupPath, qPrintable(path));
    }

    // A very long name still gives a file the file system takes.
    const QString longName(300, QChar(0x00E9));
    handler.setDocumentName(longName);
    const QString fileName = CrashToken::backupFileName(longName);
    // The letter takes two bytes in UTF-8, so the name starts at 600 bytes. The ending takes 10 of
    // the 255 allowed, which leaves room for at most 122 of these letters.
    QVERIFY(fileName.toUtf8().size() <= 255);
    QVERIFY(fileName.endsWith(QStringLiteral(".orvsystem")));
    // The change count from above still stands, so this call writes a backup again.
    CrashToken::save(QString());
    QVERIFY(QFileInfo::exists(_crashFolder().filePath(fileName)));
}


void TestCrashToken::laterSavesReplaceTheBackup()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.increaseChangesCount();
    CrashToken::save(_systemFile);
    QVERIFY(QFileInfo::exists(_crashFolder().filePath(QStringLiteral("plant.orvsystem"))));

    // Renamed: one backup under the new name.
    handler.setDocumentName(QStringLiteral("mill"));
    CrashToken::save(_systemFile);
    // The backup under the old name "plant" has to be gone, or old copies would pile up with each
    // renaming.
    QCOMPARE(_crashFolder().entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("crash.json"), QStringLiteral("mill.orvsystem")}));

    // Back to the saved state: the token names the file, no backup is left.
    handler.resetChangesCount();
    CrashToken::save(_systemFile);
    QCOMPARE(_crashFolder().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("crash.json")});
    QCOMPARE(_token().value(QStringLiteral("system")).toObject().value(QStringLiteral("file")).toString(), _systemFile);
}


// Broken tokens give a warning and no report, a token without a system gives no report silently,
// and the rest give a report. In doubt, changes are assumed to be unsaved.
void TestCrashToken::reading_data()
{
    QTest::addColumn<QByteArray>("content"); // "@file" stands for an existing file
    QTest::addColumn<QString>("warning");    // a regular expression; empty: none
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("dated");

    QTest::newRow("system is a text") << QByteArray(R"({"system": "plant"})") << "^system must be an object$"
                                      << false << false << "" << false;
    QTest::newRow("empty file") << QByteArray(R"({"system": {"file": ""}})") << "^system\\.file must not be empty$"
                                << false << false << "" << false;
    QTest::newRow("file gone") << QByteArray(R"({"system": {"file": "/nonexistent/gone.orvsystem"}})")
                               << "^File /nonexistent/gone\\.orvsystem does not exist$" << false << false << ""
                               << false;
    QTest::newRow("root is an array") << QByteArray(R"([{"system": {"file": "@file"}}])")
                                      << "^Root value of JSON structure must be an object$" << false << false << ""
                                      << false;
    // Text cut off in the middle parses to an empty document, which has no root object, so the
    // warning is the same as for an array.
    QTest::newRow("not JSON") << QByteArray("{\"system\": ") << "^Root value of JSON structure must be an object$"
                              << false << false << "" << false;
    QTest::newRow("no system") << QByteArray(R"({"datetime": "2026-01-02T03:04:05"})") << "" << false << false << ""
                               << false;
    QTest::newRow("flag missing reads as true")
        << QByteArray(R"({"system": {"file": "@file"}})") << "" << true << true << "" << false;
    // Converting 0 to a boolean would give false; only a real JSON boolean is believed.
    QTest::newRow("flag not a boolean reads as true")
        << QByteArray(R"({"system": {"file": "@file", "had_unsaved_changes": 0}})") << "" << true << true << ""
        << false;
    QTest::newRow("every key") << QByteArray(R"({"datetime": "2026-01-02T03:04:05.678", "system": {"file": "@file",
                                   "had_unsaved_changes": false, "systemview_name": "North"}})")
                               << "" << true << false << "North" << true;
}


void TestCrashToken::reading()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    QFETCH(bool, report);
    QFETCH(bool, flag);
    QFETCH(QString, view);
    QFETCH(bool, dated);
    // The temporary folder has a new name in each run, so the rows carry the marker and the real
    // path is put in here.
    _writeToken(QByteArray(content).replace("@file", _systemFile.toUtf8()));
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

    std::unique_ptr<CrashToken::CrashReport> read(CrashToken::read());
    QCOMPARE(read != nullptr, report);
    // A token that is not used stays until it is cleaned.
    QVERIFY(QFileInfo::exists(_crashFolder().filePath(CrashToken::TOKEN_FILE_NAME)));
    if (!report)
        return;
    // No parent will delete the report: it belongs to the caller, here to the unique_ptr.
    QVERIFY(read->parent() == nullptr);
    QCOMPARE(read->hadUnsavedChanges(), flag);
    QCOMPARE(read->filePath(), _systemFile);
    QCOMPARE(read->systemViewName(), view);
    QCOMPARE(read->date().isValid(), dated);
    // The time is read as local time, and its 678 milliseconds must not get lost.
    if (dated)
        QCOMPARE(read->date(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678)));
}


void TestCrashToken::tokenReadsBackAsSaved()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.increaseChangesCount();
    const QDateTime before = QDateTime::currentDateTime();
    CrashToken::save(_systemFile);
    const QDateTime after = QDateTime::currentDateTime();

    std::unique_ptr<CrashToken::CrashReport> report(CrashToken::read());
    QVERIFY(report != nullptr);
    const QString written = _token().value(QStringLiteral("datetime")).toString();
    // Reading the written text again in the same format must give the reported date, so nothing is
    // rounded between token and report.
    QCOMPARE(report->date(), QDateTime::fromString(written, Qt::ISODateWithMs));
    // The lower bound allows one millisecond for precision lost in writing, the upper bound none.
    QVERIFY(report->date() >= before.addMSecs(-1) && report->date() <= after);
    QVERIFY(report->hadUnsavedChanges());
    QCOMPARE(report->filePath(), _crashFolder().absoluteFilePath(QStringLiteral("plant.orvsystem")));
    QCOMPARE(report->systemViewName(), QStringLiteral("North"));

    // Setters signal only real changes.
    QSignalSpy changed(report.get(), &CrashToken::CrashReport::filePathChanged);
    // Sets the value it already has, which must stay silent; only the next call may signal.
    report->setfilePath(report->filePath());
    report->setfilePath(QStringLiteral("other"));
    QCOMPARE(changed.count(), 1);
}


void TestCrashToken::existsAndClean()
{
    QVERIFY(!CrashToken::exists());
    // The document is unchanged, so only the token is written, and that is enough for exists().
    CrashToken::save(_systemFile);
    const QString folder = _crashFolder().absolutePath();
    // Has to be registered before exists() is called, and fails the test if the message with this
    // folder does not come.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Crash data directory ") + folder));
    QVERIFY(CrashToken::exists());

    CrashToken::clean();
    // With no lock held the whole folder goes; ownership() shows the other case.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!CrashToken::exists());
    QVERIFY(CrashToken::read() == nullptr);

    // Without a document nothing is written.
    UndoRedo::instance().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
    QTest::ignoreMessage(QtWarningMsg, "No current system document");
    CrashToken::save(_systemFile);
    QVERIFY(!QFileInfo::exists(folder));
}


void TestCrashToken::ownership()
{
    const QString lockPath = _crashFolder().absoluteFilePath(CrashToken::LOCK_FILE_NAME);
    QVERIFY(!CrashToken::ownsCrashData());
    QVERIFY(CrashToken::takeOwnership());
    // Taking it again while already owning it succeeds and changes nothing.
    QVERIFY(CrashToken::takeOwnership());
    QVERIFY(CrashToken::ownsCrashData());
    QVERIFY(QFileInfo::exists(lockPath));
    QLockFile other(lockPath);
    // A second lock object on the same path is refused even within this process; the 0 means that
    // it does not wait.
    QVERIFY(!other.tryLock(0));

    // Cleaning removes the token and the backup, not the held lock.
    SystemDocumentHandler::instance().increaseChangesCount();
    CrashToken::save(_systemFile);
    // Token, backup and lock file.
    QCOMPARE(_crashFolder().entryList(QDir::Files | QDir::Hidden).count(), 3);
    CrashToken::clean();
    QCOMPARE(_crashFolder().entryList(QDir::Files | QDir::Hidden), QStringList{CrashToken::LOCK_FILE_NAME});
    QVERIFY(CrashToken::ownsCrashData());

    CrashToken::releaseOwnership();
    QVERIFY(!QFileInfo::exists(lockPath));

    // A lock left by a process that no longer runs is free.
    QProcess gone;
    gone.start(QStringLiteral("sleep"), {QStringLiteral("0.2")});
    QVERIFY(gone.waitForStarted(10000));
    // Read while the process still runs, because processId() returns 0 once it has ended.
    const qint64 gonePid = gone.processId();
    QVERIFY(gone.waitForFinished(10000));
    QFile stale(lockPath);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // Follows the layout of QLockFile, one entry per line: process id, program name and an empty
    // host name. The id belongs to a process that has ended by now, so the lock counts as stale.
    stale.write(QByteArray::number(gonePid) + "\nsleep\n\n");
    stale.close();
    QVERIFY(CrashToken::takeOwnership());
    // Gives the lock back, as otherwise the next tryLock() on the same path would fail.
    CrashToken::releaseOwnership();

    // A lock held by this very process (as another instance would hold it) is not taken.
    QLockFile held(lockPath);
    QVERIFY(held.tryLock(0));
    // The warning has to name the process that holds the lock, which is this one.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Crash data is kept by another running instance \\(process "
                                                           "%1\\)")
                                                .arg(QCoreApplication::applicationPid())));
    // A refused attempt must leave no trace: ownsCrashData() stays false afterwards.
    QVERIFY(!CrashToken::takeOwnership());
    QVERIFY(!CrashToken::ownsCrashData());
}


// The organization and application names are set before any test runs, because both are part of
// the AppDataLocation path from which the crash folder is built.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_crashtoken"));
    TestCrashToken test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashtoken.moc"
