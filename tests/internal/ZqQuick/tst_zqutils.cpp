// General, string and settings utilities: text of unknown encoding,
// cross-platform file names, data folders, copies of embedded files, dialog
// loads and saves, accent removal, camel-case splitting and the INI settings.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <ZqQuick/misc/zqsettings.h>
#include <ZqQuick/misc/zqstringutils.h>
#include <ZqQuick/misc/zqutils.h>

namespace {

// Counts a short write as failure, not just a failed open. An existing file is truncated, and the
// QFile destructor closes and flushes the data, so the content is on disk when the caller goes on.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Returns the raw bytes, with no Text flag, so line ends can be compared exactly. A file that
// can't be opened gives an empty array, the same as an empty file. A check against non-empty
// content therefore also proves that the file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next modal dialog (file dialog, then the overwrite question if
// any) from inside its event loop. Gives up after a few seconds by rejecting
// whatever is open, so a test can never hang on a dialog.
class DialogDriver : public QObject
{
public:
    // An empty path cancels the file dialog.
    explicit DialogDriver(const QString& filePath)
        : _filePath(filePath)
    {
        // The member-pointer form of connect needs no moc data for the slot, so this class does
        // without Q_OBJECT.
        connect(&_timer, &QTimer::timeout, this, &DialogDriver::_poll);
        // The timer only fires while an event loop runs. The driver must therefore exist before
        // the call that opens the dialog, and it does its work inside that dialog's own loop.
        _timer.start(20);
    }

    // Tells only that a file dialog was found and given an accept or a reject. It says nothing
    // about the overwrite question or about the result of the save or load.
    bool answered() const { return _answered; }

private:
    // One step every 20 ms. A new message box comes first, then a file dialog that is due for an
    // answer, and otherwise the give-up limit is checked. Each of the first two branches returns,
    // so a single tick never answers two dialogs.
    void _poll()
    {
        // Counts ticks, not answers. It is the clock for both the retry gap and the give-up limit.
        ++_attempts;
        QWidget* modal = QApplication::activeModalWidget();
        // The comparison with the last box keeps the same question from getting a second queued
        // click while it is still closing.
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box != _answeredBox) {
            _answeredBox = box;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                QMetaObject::invokeMethod(yes, "click", Qt::QueuedConnection);
            return;
        }
        // The dialog may still be reading its folder and reset the chosen
        // name: answer again now and then until it closes.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && (_attempts - _answeredAt) >= 10) {
            _answered = true;
            _answeredAt = _attempts;
            // Queued: accepting may open the overwrite question, whose own
            // loop must not run inside this timer slot (timers do not
            // re-enter, so it would never be answered).
            if (_filePath.isEmpty()) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            } else {
                // The full path is also typed into the name field, because selectFile alone can be
                // undone when the dialog finishes loading its folder.
                dialog->selectFile(_filePath);
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(_filePath);
                // Calling by name through the meta-object also gets round the fact that accept is
                // protected in QFileDialog.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
            return;
        }
        // 250 ticks of 20 ms make about 5 seconds. Rejecting the open dialogs ends their nested
        // loops, so the blocked call returns and the test fails on its own checks.
        if (_attempts > 250) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                    dialog->reject();
            }
            _timer.stop();
        }
    }

    QString _filePath;
    QTimer _timer;
    int _attempts = 0;
    // Minus the retry gap, so that the first dialog seen needs no waiting.
    int _answeredAt = -10;
    bool _answered = false;
    // Used only to compare addresses and never dereferenced, so it may outlive the box it points
    // to.
    QMessageBox* _answeredBox = nullptr;
};

// What a save callback reported. As ok starts out false, calls is the only field that tells "not
// called yet" from "called with a failure".
struct SaveOutcome
{
    int calls = 0;
    bool ok = false;
    QString filePath;
    QString errorString;
};

// The returned callback holds a reference to outcome and may run after the save call has returned.
// The outcome must therefore live longer than the callback, which is why the tests declare it
// outside the driver's block.
ZqUtils::SaveCallback recorder(SaveOutcome& outcome)
{
    return [&outcome](bool ok, const QString& filePath, const QString& errorString) {
        ++outcome.calls;
        outcome.ok = ok;
        outcome.filePath = filePath;
        outcome.errorString = errorString;
    };
}

QByteArray utf8(const char16_t* text)
{
    return QString::fromUtf16(text).toUtf8();
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase first, and pairs
// each slot with the "_data" slot of the same name. The tests share the folder _work and nothing
// cleans it between them, so each one uses file names of its own.
class TestZqUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void unsafeDataAsUtf8_data();
    void unsafeDataAsUtf8();
    void unsafeDataCutUnderAMarkIsNotConverted_data();
    void unsafeDataCutUnderAMarkIsNotConverted();
    void unsafeFileAsUtf8();

    void sanitizeFilename_data();
    void sanitizeFilename();
    void sanitizeDirectoryName();

    void createDirectoryReportsFailure();
    void rootFoldersUseWritableLocations();
    void dumpEmbeddedFile();
    void dumpFolder();

    void saveThroughDialog();
    void cancelledDialogs();
    void loadThroughDialog();
    void saveFailureIsReported();

    void unaccent_data();
    void unaccent();
    void uncamelize_data();
    void uncamelize();

    void settingsFile();

private:
    // Created with the test object and deleted with it, including all that the tests wrote below
    // it.
    QTemporaryDir _home;
    // Empty until initTestCase has run.
    QString _work;
};

void TestZqUtils::initTestCase()
{
    QVERIFY(_home.isValid());
    // Documents are not covered by the test mode of QStandardPaths: keep
    // them in a throw-away home too.
    qputenv("HOME", QFile::encodeName(_home.path()));
    // Values inherited from the environment could point outside the new HOME, so both are
    // redirected as well.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(_home.filePath(".config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(_home.filePath(".local/share")));
    QStandardPaths::setTestModeEnabled(true);
    // The organization and application names become part of the application data path, so they
    // have to be set before any test asks for that path.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_zqutils"));
    _work = _home.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(_work));
}

void TestZqUtils::unsafeDataAsUtf8_data()
{
    // Column names and types must match the QFETCH calls in the test slot exactly, because the
    // lookup happens by name at run time.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFh\xC3\xA9") << QByteArray("h\xC3\xA9");
    QTest::newRow("UTF-8 without BOM, byte for byte") << QByteArray("a\xE2\x82\xAC\r\n") << QByteArray("a\xE2\x82\xAC\r\n");
    // In UTF-8, E9 opens a three-byte sequence. Without the two bytes that should follow, the data
    // is invalid and is read as Latin-1, where E9 is é, or C3 A9 in UTF-8.
    QTest::newRow("lone E9 is Latin-1") << QByteArray("\xE9") << QByteArray("\xC3\xA9");
    // The whole input falls back, not just the bad tail: C3 is read as the Latin-1 letter U+00C3,
    // which becomes C3 83.
    QTest::newRow("UTF-8 cut at the end is Latin-1") << QByteArray("ab\xC3") << QByteArray("ab\xC3\x83");
    // The explicit size is needed because the data holds zero bytes, at which the plain
    // constructor would stop. The six bytes are the mark FF FE, then 68 00 for h and E9 00 for é.
    QTest::newRow("UTF-16LE with BOM") << QByteArray("\xFF\xFEh\x00\xE9\x00", 6) << QByteArray("h\xC3\xA9");
    QTest::newRow("UTF-16BE with BOM") << QByteArray("\xFE\xFF\x00h\x00\xE9", 6) << QByteArray("h\xC3\xA9");
    // The UTF-32LE mark FF FE 00 00 starts with the UTF-16LE mark FF FE. The longer one has to be
    // tried first, or this data would be read as UTF-16 with zero characters in it.
    QTest::newRow("UTF-32LE with BOM") << QByteArray("\xFF\xFE\x00\x00h\x00\x00\x00", 8) << QByteArray("h");
    // A broken body under a mark is read like unmarked data.
    QTest::newRow("invalid under UTF-8 BOM") << QByteArray("\xEF\xBB\xBF\xFF")
                                             << utf8(u"\u00EF\u00BB\u00BF\u00FF");
}

void TestZqUtils::unsafeDataAsUtf8()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);

    bool ok = false;
    // A marker text shows that a successful call leaves the error string alone instead of clearing
    // it.
    QString error = QStringLiteral("untouched");
    QCOMPARE(ZqUtils::getContentOfUnsafeDataAsUTF8(data, &ok, &error), expected);
    QVERIFY(ok);
    QCOMPARE(error, QStringLiteral("untouched"));
    // Null out-parameters are allowed.
    QCOMPARE(ZqUtils::getContentOfUnsafeDataAsUTF8(data), expected);
}

// These rows contrast with the broken UTF-8 mark above: under a UTF-16 or UTF-32 mark there is no
// fallback to Latin-1, and the call fails with empty content.
void TestZqUtils::unsafeDataCutUnderAMarkIsNotConverted_data()
{
    QTest::addColumn<QByteArray>("data");

    // 3D D8 is the unit D83D in little-endian order, the first half of a pair whose second half is
    // absent.
    QTest::newRow("UTF-16LE, lone high surrogate at the end") << QByteArray("\xFF\xFEh\x00\x3D\xD8", 6);
    QTest::newRow("UTF-16BE, lone high surrogate at the end") << QByteArray("\xFE\xFF\x00h\xD8\x3D", 6);
    // Five bytes are the mark, one whole unit and half of another.
    QTest::newRow("UTF-16LE, odd last byte") << QByteArray("\xFF\xFEh\x00i", 5);
    // Seven bytes are the four-byte mark and only three of the four bytes of the next unit.
    QTest::newRow("UTF-32LE, cut code unit") << QByteArray("\xFF\xFE\x00\x00h\x00\x00", 7);
}

void TestZqUtils::unsafeDataCutUnderAMarkIsNotConverted()
{
    QFETCH(QByteArray, data);

    // Starts as true, so the check below passes only if the call really writes false.
    bool ok = true;
    QString error;
    QCOMPARE(ZqUtils::getContentOfUnsafeDataAsUTF8(data, &ok, &error), QByteArray());
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("Data encoding is not UTF-8 and can not be determined"));
}

void TestZqUtils::unsafeFileAsUtf8()
{
    const QString path = QDir(_work).filePath(QStringLiteral("utf16.txt"));
    QVERIFY(writeFile(path, QByteArray("\xFF\xFEh\x00\xE9\x00", 6)));
    bool ok = false;
    QCOMPARE(ZqUtils::getContentOfUnsafeFileAsUTF8(path, &ok), QByteArray("h\xC3\xA9"));
    QVERIFY(ok);

    // Text mode: line ends come back as "\n".
    const QString crlf = QDir(_work).filePath(QStringLiteral("crlf.txt"));
    QVERIFY(writeFile(crlf, "one\r\ntwo\xE9\r\n"));
    // Two conversions meet here: \r\n becomes \n, and the lone E9 makes the text Latin-1, so it
    // comes out as C3 A9.
    QCOMPARE(ZqUtils::getContentOfUnsafeFileAsUTF8(crlf, &ok), QByteArray("one\ntwo\xC3\xA9\n"));
    QVERIFY(ok);

    // An open file is read from where it stands and left open.
    QFile open(crlf);
    QVERIFY(open.open(QIODevice::ReadOnly));
    // Five bytes are "one\r\n", so reading starts at "two". The file was opened without the Text
    // flag, so \r\n is kept this time: the caller's open mode decides.
    QVERIFY(open.seek(5));
    QCOMPARE(ZqUtils::getContentOfUnsafeFileAsUTF8(open, &ok), QByteArray("two\xC3\xA9\r\n"));
    QVERIFY(open.isOpen());

    // A file that cannot be opened reports the file's own reason.
    const QString missing = QDir(_work).filePath(QStringLiteral("missing.txt"));
    // Opening the same path here yields the system's own message, so the comparison holds in any
    // language or on any platform.
    QFile reference(missing);
    QVERIFY(!reference.open(QIODevice::ReadOnly | QIODevice::Text));
    QString error;
    ok = true;
    QCOMPARE(ZqUtils::getContentOfUnsafeFileAsUTF8(missing, &ok, &error), QByteArray());
    QVERIFY(!ok);
    QCOMPARE(error, reference.errorString());
}

void TestZqUtils::sanitizeFilename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<QString>("expected");

    const QString _ = QStringLiteral("_");
    QTest::newRow("reserved aux") << "aux" << _ << true << "aux_";
    QTest::newRow("reserved LPT9") << "LPT9" << _ << true << "LPT9_";
    // Only single-digit device numbers are reserved, so a match on the "COM1" prefix would be
    // wrong.
    QTest::newRow("COM10 is no device") << "COM10" << _ << true << "COM10";
    QTest::newRow("whole name only") << "con.txt" << _ << true << "con.txt";
    QTest::newRow("trailing dot") << "name.txt." << _ << true << "name.txt";
    // Nothing is left once blanks and dots are stripped, so the default name steps in.
    QTest::newRow("blanks and dots") << "  ..  " << _ << true << "untitled";
    QTest::newRow("empty") << "" << _ << true << "untitled";
    // Blanks and dots alternate at the end, so stripping must go on until neither is left. One
    // pass for each would leave something behind.
    QTest::newRow("blank before trailing dot") << "  report . " << _ << true << "report";
    QTest::newRow("forbidden characters") << "a<b>c:d\"e/f\\g|h?i*j" << _ << true << "a_b_c_d_e_f_g_h_i_j";
    QTest::newRow("tab inside") << "tab\tinside" << _ << true << "tab_inside";
    QTest::newRow("empty replacement") << "x:y" << "" << true << "xy";
    // The replacement is a backslash and a zero. It must come out as it is and not be taken for a
    // back-reference of a regular expression.
    QTest::newRow("replacement inserted verbatim") << "x:y" << "\\0" << true << "x\\0y";
    // The letter e followed by U+0301 becomes the single unit U+00E9, so four units turn into
    // three.
    QTest::newRow("composed to NFC") << QString::fromUtf16(u"e\u0301t\u00E9") << _ << true
                                     << QString::fromUtf16(u"\u00E9t\u00E9");
    // The 304 units are cut to 255 by shortening the base name: 251 letters plus the four units of
    // ".pdf".
    QTest::newRow("long name keeps .pdf") << QString(300, 'a') + ".pdf" << _ << true << QString(251, 'a') + ".pdf";
    // An extension this long is not protected. The cut at 255 falls within the 280 leading
    // letters, so dot and extension vanish.
    QTest::newRow("long extension is cut") << QString(280, 'a') + "." + QString(20, 'b') << _ << true
                                           << QString(255, 'a');
    QTest::newRow("no limit") << QString(300, 'a') << _ << false << QString(300, 'a');
    // Half a surrogate pair is not a character any file system accepts.
    QTest::newRow("cut never splits a pair") << QString(254, 'a') + QString::fromUtf16(u"\U0001F600") + "bbbb" << _
                                             << true << QString(254, 'a');
}

void TestZqUtils::sanitizeFilename()
{
    QFETCH(QString, name);
    QFETCH(QString, replacement);
    QFETCH(bool, limit);
    QFETCH(QString, expected);

    const QString result = ZqUtils::sanitizeFilenameForCrossPlatform(name, replacement, limit);
    QCOMPARE(result, expected);
    if (limit)
        QVERIFY(result.size() <= 255);
}

void TestZqUtils::sanitizeDirectoryName()
{
    // Folder names are always limited, whatever the flag.
    for (const bool flag : {true, false}) {
        // The input has 302 units, and the result is 255 long even when the flag is false.
        QCOMPARE(ZqUtils::sanitizeDirectoryNameForCrossPlatform(QString(300, 'd') + ".x", "_", flag).size(), 255);
        QCOMPARE(ZqUtils::sanitizeDirectoryNameForCrossPlatform("prn", "_", flag), QStringLiteral("prn_"));
    }
}

void TestZqUtils::createDirectoryReportsFailure()
{
    const QString nested = QDir(_work).filePath(QStringLiteral("a/b/c"));
    QVERIFY(ZqUtils::createDirectoryIfNotExist(nested));
    QVERIFY(QFileInfo(nested).isDir());
    // A folder that already exists counts as success.
    QVERIFY(ZqUtils::createDirectoryIfNotExist(nested));
    QVERIFY(!ZqUtils::createDirectoryIfNotExist(QString()));

    // A folder under a plain file cannot exist: the call reports it and the
    // process goes on.
    const QString blocker = QDir(_work).filePath(QStringLiteral("blocker"));
    QVERIFY(writeFile(blocker, "x"));
    const QString impossible = blocker + QStringLiteral("/sub");
    // The expected message must be registered before the call that logs it. Qt Test also fails the
    // test if the message never comes.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
                                            "createDirectoryIfNotExist.*error: could not create directory at '.*blocker/sub.*' !$")));
    QVERIFY(!ZqUtils::createDirectoryIfNotExist(impossible));
    QVERIFY(!QFileInfo::exists(impossible));
}

void TestZqUtils::rootFoldersUseWritableLocations()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString appRoot = ZqUtils::getRootPathInApplicationFolder(QStringLiteral("Tarnel"));
    QCOMPARE(appRoot, QDir(appData).filePath(QStringLiteral("Tarnel")));
    QVERIFY(QFileInfo(appRoot).isDir());
    // The executable's folder may be read-only: nothing goes there.
    QVERIFY(!appRoot.startsWith(QCoreApplication::applicationDirPath()));
    QVERIFY(!QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tarnel"))));
    // The first call fixes the root name for the rest of the process, and a later name is ignored.
    // The subfolder below therefore also lands under the first root.
    QCOMPARE(ZqUtils::getRootPathInApplicationFolder(QStringLiteral("Other")), appRoot);

    const QString subFolder = ZqUtils::getSubDirectoryPathInApplicationFolder(QStringLiteral("logs"));
    QCOMPARE(subFolder, QDir(appRoot).filePath(QStringLiteral("logs")));
    QVERIFY(QFileInfo(subFolder).isDir());

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Checks that the redirected home took effect before the next calls create folders in
    // Documents.
    QVERIFY(documents.startsWith(_home.path()));
    const QString docRoot = ZqUtils::getRootPathInDocuments(QStringLiteral("Tarnel"));
    QCOMPARE(docRoot, QDir(documents).filePath(QStringLiteral("Tarnel")));
    QVERIFY(QFileInfo(docRoot).isDir());
    QCOMPARE(ZqUtils::getRootPathInDocuments(QStringLiteral("Other")), docRoot);
    QVERIFY(QFileInfo(ZqUtils::getSubDirectoryPathInDocuments(QStringLiteral("exports"))).isDir());
}

void TestZqUtils::dumpEmbeddedFile()
{
    // Files copied out of the resources are read-only; a read-only source
    // stands for them.
    const QString source = QDir(_work).filePath(QStringLiteral("embedded.json"));
    QVERIFY(writeFile(source, "{\"v\":1}"));
    // Done after the write, since the file could not be opened for writing again.
    QVERIFY(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadUser));

    // An empty source or an empty target is refused.
    QVERIFY(!ZqUtils::dumpEmbeddedResourceFileIfNeeded(QString(), source));
    QVERIFY(!ZqUtils::dumpEmbeddedResourceFileIfNeeded(source, QString()));

    // Neither "dump" nor "one" exists yet, so the call has to create the parent folders too.
    const QString target = QDir(_work).filePath(QStringLiteral("dump/one/embedded.json"));
    QVERIFY(ZqUtils::dumpEmbeddedResourceFileIfNeeded(source, target));
    QCOMPARE(readFile(target), QByteArray("{\"v\":1}"));
    // A plain copy would carry over the read-only permissions of the source, so write access has
    // to be added afterwards.
    QVERIFY(QFileInfo(target).permissions().testFlag(QFileDevice::WriteUser));
    QVERIFY(QFileInfo(target).permissions().testFlag(QFileDevice::WriteGroup));

    // An existing copy is the user's: never overwritten.
    QVERIFY(writeFile(target, "edited"));
    QVERIFY(ZqUtils::dumpEmbeddedResourceFileIfNeeded(source, target));
    QCOMPARE(readFile(target), QByteArray("edited"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: embedded file .*nothing.json\" does not exist$")));
    // The target exists at this point, yet the result is false: a missing source is an error even
    // when there is nothing left to copy.
    QVERIFY(!ZqUtils::dumpEmbeddedResourceFileIfNeeded(QDir(_work).filePath(QStringLiteral("nothing.json")), target));

    const QString blocker = QDir(_work).filePath(QStringLiteral("blocker2"));
    QVERIFY(writeFile(blocker, "x"));
    // One failure logs two messages, first about the folder and then about the file, and each
    // needs its own entry.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("error: the target directory .*blocker2/sub\" can not be created$")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("because the parent directory can not be created$")));
    QVERIFY(!ZqUtils::dumpEmbeddedResourceFileIfNeeded(source, blocker + QStringLiteral("/sub/embedded.json")));
}

void TestZqUtils::dumpFolder()
{
    const QString source = QDir(_work).filePath(QStringLiteral("resources"));
    QVERIFY(QDir().mkpath(source + QStringLiteral("/nested")));
    QVERIFY(writeFile(source + QStringLiteral("/a.txt"), "A"));
    QVERIFY(writeFile(source + QStringLiteral("/b.txt"), "B"));
    QVERIFY(writeFile(source + QStringLiteral("/nested/c.txt"), "C"));
    QVERIFY(QFile::setPermissions(source + QStringLiteral("/a.txt"), QFileDevice::ReadOwner | QFileDevice::ReadUser));

    // An empty target counts as nothing to do and returns true, unlike the single-file call, which
    // refuses it.
    QVERIFY(ZqUtils::dumpAppResourcesDirIfNeeded(source, QString()));

    const QString target = QDir(_work).filePath(QStringLiteral("dumped/resources"));
    QVERIFY(QDir().mkpath(target));
    // Placed before the copy, so that one run shows both cases: a.txt is new and gets copied,
    // b.txt exists and stays.
    QVERIFY(writeFile(target + QStringLiteral("/b.txt"), "kept"));
    QVERIFY(ZqUtils::dumpAppResourcesDirIfNeeded(source, target));
    QCOMPARE(readFile(target + QStringLiteral("/a.txt")), QByteArray("A"));
    QVERIFY(QFileInfo(target + QStringLiteral("/a.txt")).permissions().testFlag(QFileDevice::WriteUser));
    QCOMPARE(readFile(target + QStringLiteral("/b.txt")), QByteArray("kept"));
    // Only the files directly in the source folder are copied, not its subfolders.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/nested")));

    // No source: nothing to copy, but the target folder is made.
    const QString emptyTarget = QDir(_work).filePath(QStringLiteral("dumped/empty"));
    QVERIFY(ZqUtils::dumpAppResourcesDirIfNeeded(QDir(_work).filePath(QStringLiteral("none")), emptyTarget));
    QVERIFY(QFileInfo(emptyTarget).isDir());

    const QString blocker = QDir(_work).filePath(QStringLiteral("blocker3"));
    QVERIFY(writeFile(blocker, "x"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("error: the target directory .*blocker3/t\" can not be created$")));
    QVERIFY(!ZqUtils::dumpAppResourcesDirIfNeeded(source, blocker + QStringLiteral("/t")));

    // A copy that fails must not be reported as success. Nobody, not even
    // root, can create plain files in /proc.
    if (!QFileInfo(QStringLiteral("/proc/self")).exists())
        QSKIP("needs /proc");
    // Both messages are expected because the copy goes on to b.txt after a.txt has failed. The
    // result is still false at the end.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("error: failed to copy embedded file \"a.txt\" into \"/proc\"$")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("error: failed to copy embedded file \"b.txt\" into \"/proc\"$")));
    QVERIFY(!ZqUtils::dumpAppResourcesDirIfNeeded(source, QStringLiteral("/proc")));
}

void TestZqUtils::saveThroughDialog()
{
    const QString path = QDir(_work).filePath(QStringLiteral("saved.bin"));
    // The size of 12 keeps the zero byte in the middle: five letters, the zero and six letters. A
    // save that treated the content as a C string would stop after "first".
    const QByteArray content("first\0second", 12);
    SaveOutcome outcome;
    {
        DialogDriver driver(path);
        ZqUtils::saveContentToFile(content, _work, QStringLiteral("Save"), QString(), QString(), recorder(outcome));
        QVERIFY(driver.answered());
    }
    // Keeps the event loop running for up to 5 seconds, so a callback that comes after the save
    // call has returned is still seen.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, 5000);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.filePath, path);
    QVERIFY(outcome.errorString.isEmpty());
    QCOMPARE(readFile(path), content);

    // Replacing a file: the new text, and no temporary file left beside it.
    outcome = SaveOutcome();
    {
        // The file exists from the first save, so the driver also has to answer the overwrite
        // question.
        DialogDriver driver(path);
        // The start folder is the fourth argument here but the second in saveContentToFile. All of
        // these are strings, so the compiler would not notice a mix-up.
        ZqUtils::saveTextToFile(QStringLiteral("caf\u00E9"), QString(), QString(), _work, QString(), recorder(outcome));
    }
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, 5000);
    QVERIFY(outcome.ok);
    QCOMPARE(readFile(path), QByteArray("caf\xC3\xA9"));
    // The trailing wildcard and the Hidden flag also catch temporary names built from the target
    // name.
    const QStringList leftovers = QDir(_work).entryList({QStringLiteral("saved.bin*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList({QStringLiteral("saved.bin")}));
}

void TestZqUtils::saveFailureIsReported()
{
    // A folder that is really a plain file: no account, root included, can
    // write below it. (Folders like /proc are no good here: the dialog reads
    // their files to guess types, and some of them block.)
    const QString blocker = QDir(_work).filePath(QStringLiteral("not_a_folder"));
    QVERIFY(writeFile(blocker, "x"));
    const QString path = blocker + QStringLiteral("/tarnel_cannot_write_here.txt");
    SaveOutcome outcome;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("saveContentToFile.*error: could not save .*tarnel_cannot_write_here.txt")));
    {
        DialogDriver driver(path);
        ZqUtils::saveContentToFile("data", _work, QString(), QString(), QString(), recorder(outcome));
        QVERIFY(driver.answered());
    }
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, 5000);
    QVERIFY(!outcome.ok);
    // A failed write still names the chosen file, whereas a cancelled dialog reports an empty
    // path.
    QCOMPARE(outcome.filePath, path);
    QVERIFY(!outcome.errorString.isEmpty());
}

void TestZqUtils::cancelledDialogs()
{
    SaveOutcome outcome;
    {
        // The braces matter: with round brackets, this line would declare a function instead of
        // creating a driver.
        DialogDriver driver{QString()};
        ZqUtils::saveContentToFile("data", _work, QString(), QString(), QString(), recorder(outcome));
        QVERIFY(driver.answered());
    }
    // Told at once, before the call returns.
    QCOMPARE(outcome.calls, 1);
    QVERIFY(!outcome.ok);
    QVERIFY(outcome.filePath.isEmpty());

    int loadCalls = 0;
    // These start out as the opposite of what is expected, so the checks fail if the callback does
    // not overwrite them.
    bool loadOk = true;
    QByteArray loadContent("x");
    QString loadPath("x");
    {
        DialogDriver driver{QString()};
        ZqUtils::loadFileContent(QString(), [&](bool ok, const QByteArray& content, const QString& filePath) {
            ++loadCalls;
            loadOk = ok;
            loadContent = content;
            loadPath = filePath;
        }, QString(), _work);
        QVERIFY(driver.answered());
    }
    QCOMPARE(loadCalls, 1);
    QVERIFY(!loadOk);
    QVERIFY(loadContent.isEmpty());
    QVERIFY(loadPath.isEmpty());
}

void TestZqUtils::loadThroughDialog()
{
    const QString path = QDir(_work).filePath(QStringLiteral("load.txt"));
    // The 11 bytes hold a Windows line end, a byte that is not valid UTF-8 and a zero byte. Any
    // text conversion or C string handling would change them.
    const QByteArray raw("line\r\n\xE9\0end", 11);
    QVERIFY(writeFile(path, raw));

    int calls = 0;
    bool loadOk = false;
    QByteArray loaded;
    QString loadedPath;
    {
        DialogDriver driver(path);
        ZqUtils::loadFileContent(QStringLiteral("Text (*.txt)"), [&](bool ok, const QByteArray& content, const QString& filePath) {
            ++calls;
            loadOk = ok;
            loaded = content;
            loadedPath = filePath;
        }, QStringLiteral("Open"), _work);
        QVERIFY(driver.answered());
    }
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 5000);
    QVERIFY(loadOk);
    QCOMPARE(loadedPath, path);
    // Raw bytes: no line-end or encoding conversion.
    QCOMPARE(loaded, raw);
}

void TestZqUtils::unaccent_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("french") << QString::fromUtf16(u"Cr\u00E8me br\u00FBl\u00E9e") << "Creme brulee";
    QTest::newRow("ring and umlaut") << QString::fromUtf16(u"\u00C5ngstr\u00F6m") << "Angstrom";
    // A ligature has no accent. It is split by compatibility decomposition, as are the superscript
    // and full-width rows below.
    QTest::newRow("ligature") << QString::fromUtf16(u"\uFB01n") << "fin";
    QTest::newRow("superscript") << QString::fromUtf16(u"x\u00B2") << "x2";
    QTest::newRow("full width") << QString::fromUtf16(u"\uFF21\uFF42") << "Ab";
    // U+093E is a mark that takes up space of its own, and it is removed like the accents. The
    // enclosing mark in the next row is of another category and stays.
    QTest::newRow("spacing combining mark") << QString::fromUtf16(u"\u0915\u093E") << QString::fromUtf16(u"\u0915");
    QTest::newRow("enclosing mark kept") << QString::fromUtf16(u"a\u20DD") << QString::fromUtf16(u"a\u20DD");
    // U+1D167 takes two UTF-16 units, so its category can only be found from the full code point,
    // not unit by unit.
    QTest::newRow("mark outside the basic plane") << QString::fromUtf16(u"a\U0001D167b") << "ab";
    QTest::newRow("emoji kept whole") << QString::fromUtf16(u"\U0001F600") << QString::fromUtf16(u"\U0001F600");
}

void TestZqUtils::unaccent()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(ZqStringUtils::instance().unaccent(value), expected);
}

void TestZqUtils::uncamelize_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("no capitals") << "lower" << "lower";
    QTest::newRow("camel case") << "camelCaseString" << "camel Case String";
    // In a run of capitals, the blank goes before the last one, since it starts the next word:
    // "XML" and then "Reader".
    QTest::newRow("leading acronym") << "XMLReader" << "XML Reader";
    QTest::newRow("trailing acronym") << "myURL" << "myUR L";
    QTest::newRow("font family") << "PTSans" << "PT Sans";
    QTest::newRow("pascal case") << "MyriadPro" << "Myriad Pro";
    // An existing blank must not be doubled.
    QTest::newRow("blank before capital") << "Hello World" << "Hello World";
    QTest::newRow("single capital") << "A" << "A";
}

void TestZqUtils::uncamelize()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(ZqStringUtils::instance().uncamelize(value), expected);
}

void TestZqUtils::settingsFile()
{
    const QString path = QDir(_work).filePath(QStringLiteral("zq.ini"));
    // The message is logged when the settings object is first created, so nothing in this process
    // may call Instance before this test.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("New Zq Settings file at: \"%1\"").arg(path)));
    ZqSettings& settings = ZqSettings::Instance(path);
    QCOMPARE(settings.fileName(), path);
    QCOMPARE(settings.format(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("group/key"), 42);
    // QSettings may hold changes back in memory, so they must be written out before the file is
    // read. The key appears without its group, which becomes a section of the INI file.
    settings.sync();
    QVERIFY(readFile(path).contains("key=42"));

    // Later calls ignore their path.
    QCOMPARE(&ZqSettings::Instance(QDir(_work).filePath(QStringLiteral("other.ini"))), &settings);
    QVERIFY(!QFileInfo::exists(QDir(_work).filePath(QStringLiteral("other.ini"))));
}

// Creates the application object before the tests run, which the dialogs and the paths built from
// the application name rely on.
QTEST_MAIN(TestZqUtils)
#include "tst_zqutils.moc"
