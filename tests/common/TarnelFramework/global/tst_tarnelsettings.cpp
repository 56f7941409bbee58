/*
 * Tests the TarnelSettings singleton against a store in temporary folders, then the enum wrappers
 * whose values the settings hold. initTestCase() redirects HOME and the QSettings paths, and this
 * must happen before the first call of TarnelSettings::instance(), since that call opens the
 * store. The tests share this one object and its file and run in declaration order, so those that
 * need default values begin with clearSettings(). What was really stored is read back through
 * separate QSettings objects opened with the same organization and application names.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/global/tarnelenums.h>
#include <TarnelFramework/global/tarnelsettings.h>

namespace {

// Both names are given to QCoreApplication and to the QSettings objects the tests build
// themselves. They must stay the same in both places, or the readers would open another file than
// the singleton does.
const QString ORGANIZATION = QStringLiteral("TarnelTests");
const QString APPLICATION = QStringLiteral("tst_tarnelsettings");
// Matches 8-4-4-4-12 lower-case hexadecimal digits without braces, the form expected of generated
// identifiers. A stored upper-case one is kept as it is, so storedUuidIsValidated() compares that
// case with the stored text instead.
const QRegularExpression UUID_PATTERN(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

// Opens the store again, as the next run of the program would.
class ReopenedSettings : public TarnelSettings
{
public:
    // Running the base constructor again repeats the loading and the identifier check within the
    // same process, on whatever application name is set at that moment.
    ReopenedSettings()
        : TarnelSettings()
    {
    }
};

// allKeys() also lists keys inside groups, written as group/key. QSettings objects on the same
// file share their data within a process, so writes made through the singleton show up here at
// once.
QStringList keysOf(const QString& applicationName)
{
    return QSettings(ORGANIZATION, applicationName).allKeys();
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data is no test of
// its own: it fills the table for the slot of the same name, which then runs once per row.
class TestTarnelSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Runs first: the singleton opens an empty store.
    void freshStoreHoldsOnlyTheInstallationUuid();

    void settingTheCurrentValueWritesNothing();
    void settersWriteThroughAndSignal();
    void clamps_data();
    void clamps();
    void enumerationsAreStoredAsIntegers();
    void storedValuesWin();
    void recentFiles();
    void checkValuesForgetsVanishedPaths();
    void clearSettingsKeepsVersionAndUuid_data();
    void clearSettingsKeepsVersionAndUuid();
    void storedUuidIsValidated_data();
    void storedUuidIsValidated();
    void dataFolders();

    void enumDisplayTexts_data();
    void enumDisplayTexts();
    void enumValuesInDeclarationOrder();
    void settingsEnumWrappersPublishSlots();

private:
    QString _touch(const QString& name);

    // Home, store and test files are kept apart, so that creating or deleting files in one test
    // cannot change what another folder is expected to hold. Each folder is removed when the test
    // object is destroyed.
    QTemporaryDir _homeDir;
    QTemporaryDir _settingsDir;
    QTemporaryDir _filesDir;
};


// A QVERIFY that fails here stops the run before any test slot, so no test works on the user's
// real folders when a temporary one could not be created.
void TestTarnelSettings::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QVERIFY(_filesDir.isValid());
    // The documents folder (data folder, default export folder) follows HOME: keep it away
    // from the user's even when the test is run by hand.
    QVERIFY(_homeDir.isValid());
    qputenv("HOME", QFile::encodeName(_homeDir.path()));
    // If this variable were set, the configuration folder would follow it instead of the HOME
    // value set above.
    qunsetenv("XDG_CONFIG_HOME");
    // Test mode moves the configuration, data and cache locations to folders reserved for tests.
    // The documents folder is not among them, which is why HOME is changed as well.
    QStandardPaths::setTestModeEnabled(true);
    // setPath() has no effect on QSettings objects that already exist, so it must come before the
    // singleton is created. Redirecting both formats covers a store opened with either of them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(ORGANIZATION);
    QCoreApplication::setApplicationName(APPLICATION);
}


// Opening for writing creates the file or empties an existing one, and the QFile destructor closes
// it. On failure the result is an empty string, which recentFiles() looks for before using its
// list.
QString TestTarnelSettings::_touch(const QString& name)
{
    const QString path = _filesDir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    return path;
}


void TestTarnelSettings::freshStoreHoldsOnlyTheInstallationUuid()
{
    // From here to the end of this test, any warning fails it: opening an empty store must be
    // silent apart from the info message announced next.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // ignoreMessage() also demands the message: the test fails if it never comes. The folder in
    // the pattern therefore shows that the temporary store was the one loaded.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Loading settings from .*") + _settingsDir.path()));

    TarnelSettings& settings = TarnelSettings::instance();
    QVERIFY(settings.fileName().startsWith(_settingsDir.path()));
    // Loading writes the new identifier and no default value. Defaults are thus computed on
    // reading, and a later change of a default reaches users who never set that value.
    QCOMPARE(keysOf(APPLICATION), QStringList({QStringLiteral("tarnelUuid")}));
    QVERIFY(UUID_PATTERN.match(settings.tarnelUuid()).hasMatch());

    QCOMPARE(settings.antialiasingSamples(), TarnelSettings::defaultAntialiasingSamples());
    // Usage analytics is opt-in and has no endpoint until one is configured.
    QCOMPARE(settings.analyticsTrackingEnabled(), false);
    QCOMPARE(settings.analyticsEndpoint(), QString());
    QCOMPARE(settings.applicationVersion(), QString());
    QCOMPARE(settings.isBrokerActivated(), false);
    QCOMPARE(settings.brokerAddress(), QString());
    QCOMPARE(settings.brokerPublicCertificate(), QString());
    QCOMPARE(settings.isOrvalinkSecurityActivated(), false);
    QCOMPARE(settings.lastSessionFile(), QString());
    QCOMPARE(settings.lastSessionSystemView(), QString());
    // The export and images folders default to a system folder, while the other remembered folders
    // checked here start empty.
    QCOMPARE(settings.lastExportDirPathUsed(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(settings.lastImagesDirPathUsed(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    QCOMPARE(settings.lastLogsDirPathUsed(), QString());
    QCOMPARE(settings.lastSystemsDirPathUsed(), QString());
    QCOMPARE(settings.networkDevice(), QString());
    QCOMPARE(settings.networkPort(), 5670);
    QCOMPARE(settings.tarnelPrivateCertificateFilePath(), QString());
    QCOMPARE(settings.publicCertificatesDirPath(), QString());
    QCOMPARE(settings.recentFiles(), QStringList());
    QCOMPARE(settings.screenshotMultiplicationFactor(), 1);
    QCOMPARE(settings.serveAsBroker(), false);
    QCOMPARE(settings.startBehavior(), ApplicationStartBehavior::CONTINUE_LAST_SESSION);
    QCOMPARE(settings.textRenderer(), TextRendererSetting::QT);
    QCOMPARE(settings.theme(), ApplicationTheme::DARK);
    QCOMPARE(settings.undoLimit(), TarnelSettings::DEFAULT_UNDO_LIMIT);
    QCOMPARE(settings.lastVandVScriptsDirPathUsed(), QString());
    QCOMPARE(settings.lastRecordCsvFilesDirPathUsed(), QString());
    QVERIFY(settings.continueLastSessionOnStart());

    // The graphics interface is not Vulkan or Metal here.
    QCOMPARE(TarnelSettings::defaultAntialiasingSamples(), AntialiasingSetting::MSAA_2X);
    QCOMPARE(TarnelSettings::defaultTextRenderer(), TextRendererSetting::QT);
}


// A setter must compare with the value in effect, default included, and not merely with what is
// stored. On a cleared store, setting the port to its default 5670 must neither add a networkPort
// key nor emit a signal.
void TestTarnelSettings::settingTheCurrentValueWritesNothing()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.clearSettings();
    // Taken after clearSettings(), so that the comparison at the end sees only keys added by the
    // setters below.
    const QStringList keysBefore = keysOf(APPLICATION);

    QSignalSpy portSpy(&settings, &TarnelSettings::networkPortChanged);
    QSignalSpy themeSpy(&settings, &TarnelSettings::themeChanged);
    QSignalSpy recentSpy(&settings, &TarnelSettings::recentFilesChanged);

    settings.setnetworkPort(5670);
    // The setters checked this way return whether the value changed, so false is the expected
    // answer for a value already in effect.
    QVERIFY(!settings.settheme(ApplicationTheme::DARK));
    QVERIFY(!settings.setundoLimit(100));
    QVERIFY(!settings.setscreenshotMultiplicationFactor(1));
    QVERIFY(!settings.setstartBehavior(ApplicationStartBehavior::CONTINUE_LAST_SESSION));
    QVERIFY(!settings.setantialiasingSamples(TarnelSettings::defaultAntialiasingSamples()));
    QVERIFY(!settings.settextRenderer(TextRendererSetting::QT));
    QVERIFY(!settings.setapplicationVersion(QString()));
    settings.setrecentFiles({});
    settings.setnetworkDevice(QString());
    settings.setisBrokerActivated(false);
    settings.setlastExportDirPathUsed(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    QCOMPARE(keysOf(APPLICATION), keysBefore);
    QCOMPARE(portSpy.count(), 0);
    QCOMPARE(themeSpy.count(), 0);
    QCOMPARE(recentSpy.count(), 0);
}


void TestTarnelSettings::settersWriteThroughAndSignal()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.clearSettings();

    QSignalSpy portSpy(&settings, &TarnelSettings::networkPortChanged);
    // The first call changes 5670 to 5671 and signals. The second finds 5671 already in effect and
    // stays silent, so the count is 1 after two calls.
    settings.setnetworkPort(5671);
    settings.setnetworkPort(5671);
    QCOMPARE(portSpy.count(), 1);
    QCOMPARE(settings.networkPort(), 5671);

    QSignalSpy deviceSpy(&settings, &TarnelSettings::networkDeviceChanged);
    QSignalSpy brokerSpy(&settings, &TarnelSettings::isBrokerActivatedChanged);
    QSignalSpy imagesSpy(&settings, &TarnelSettings::lastImagesDirPathUsedChanged);
    QSignalSpy trackingSpy(&settings, &TarnelSettings::analyticsTrackingEnabledChanged);
    QSignalSpy endpointSpy(&settings, &TarnelSettings::analyticsEndpointChanged);
    settings.setanalyticsTrackingEnabled(true);
    settings.setanalyticsEndpoint(QStringLiteral("https://stats.example.org/matomo.php"));
    settings.setnetworkDevice(QStringLiteral("lo"));
    settings.setisBrokerActivated(true);
    settings.setlastImagesDirPathUsed(QStringLiteral("/images"));
    settings.setlastSessionFile(QStringLiteral("/systems/a.orvsystem"));
    QCOMPARE(deviceSpy.count(), 1);
    QCOMPARE(brokerSpy.count(), 1);
    QCOMPARE(imagesSpy.count(), 1);
    QCOMPARE(trackingSpy.count(), 1);
    QCOMPARE(endpointSpy.count(), 1);

    // Every write reaches the file at once: a second reader of the store sees it.
    QSettings reader(ORGANIZATION, APPLICATION);
    // These strings are the names in the users' files, and some differ from the getters:
    // analyticsEndpoint() lives under analytics/endpoint. Renaming a key would make existing
    // stores fall back to the default.
    QCOMPARE(reader.value(QStringLiteral("networkPort")).toInt(), 5671);
    QCOMPARE(reader.value(QStringLiteral("networkDevice")).toString(), QStringLiteral("lo"));
    QCOMPARE(reader.value(QStringLiteral("isBrokerActivated")).toBool(), true);
    QCOMPARE(reader.value(QStringLiteral("analytics/trackingEnabled")).toBool(), true);
    QCOMPARE(reader.value(QStringLiteral("analytics/endpoint")).toString(), QStringLiteral("https://stats.example.org/matomo.php"));
    // The General/ prefix is part of this key. QSettings treats General/lastSessionFile and a
    // plain lastSessionFile as two different entries.
    QCOMPARE(reader.value(QStringLiteral("General/lastSessionFile")).toString(), QStringLiteral("/systems/a.orvsystem"));

    // A stored empty string stays empty instead of falling back to the default.
    settings.setlastExportDirPathUsed(QString());
    // contains() tells a key with an empty value from a missing key. The getter must make the same
    // distinction, because testing for an empty string would bring the documents folder back after
    // the user cleared the path.
    QVERIFY(reader.contains(QStringLiteral("lastExportDirPathUsed")));
    QCOMPARE(settings.lastExportDirPathUsed(), QString());
}


// The start column holds a value different from the clamped result, so that the requested write is
// a real change and the setter has to return true.
void TestTarnelSettings::clamps_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("stored");

    // The lowest undo limit is 0, so -5 becomes 0 while 0 and 1 pass unchanged.
    QTest::newRow("negative undo limit") << "undoLimit" << 100 << -5 << 0;
    QTest::newRow("undo limit 0") << "undoLimit" << 100 << 0 << 0;
    QTest::newRow("undo limit 1") << "undoLimit" << 100 << 1 << 1;
    // The lowest factor is 1, which is also the default. Starting from 3 makes 0 end as a change
    // from 3 to 1; starting from 1, the clamped value would be no change and the setter would
    // return false.
    QTest::newRow("screenshot factor 0") << "screenshot/multiplicationFactor" << 3 << 0 << 1;
    QTest::newRow("screenshot factor -2") << "screenshot/multiplicationFactor" << 3 << -2 << 1;
    QTest::newRow("screenshot factor 2") << "screenshot/multiplicationFactor" << 3 << 2 << 2;
}


void TestTarnelSettings::clamps()
{
    QFETCH(QString, key);
    QFETCH(int, start);
    QFETCH(int, requested);
    QFETCH(int, stored);

    TarnelSettings& settings = TarnelSettings::instance();
    const bool undo = key == QStringLiteral("undoLimit");
    // Picks the setter by key, so that one test body serves both settings. The result of setting
    // the start value is not checked, since that value may already be in effect.
    const auto set = [&](int value) {
        return undo ? settings.setundoLimit(value) : settings.setscreenshotMultiplicationFactor(value);
    };
    set(start);
    QVERIFY(set(requested));
    // The file is checked as well as the getter, because the factor is also clamped on reading, as
    // storedValuesWin() shows. The getter alone could not prove that the setter stored the clamped
    // number.
    QCOMPARE(QSettings(ORGANIZATION, APPLICATION).value(key).toInt(), stored);
    QCOMPARE(undo ? settings.undoLimit() : settings.screenshotMultiplicationFactor(), stored);
}


void TestTarnelSettings::enumerationsAreStoredAsIntegers()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.clearSettings();

    QSignalSpy themeSpy(&settings, &TarnelSettings::themeChanged);
    QSignalSpy startSpy(&settings, &TarnelSettings::startBehaviorChanged);
    QVERIFY(settings.settheme(ApplicationTheme::LIGHT));
    QVERIFY(settings.setstartBehavior(ApplicationStartBehavior::START_EMPTY));
    QVERIFY(settings.setantialiasingSamples(AntialiasingSetting::MSAA_8X));
    QVERIFY(settings.settextRenderer(TextRendererSetting::CURVE));

    QCOMPARE(themeSpy.count(), 1);
    // The signal carries the new value as the enum type itself, not as an int, so the argument is
    // unpacked as ApplicationTheme::Value.
    QCOMPARE(themeSpy.at(0).at(0).value<ApplicationTheme::Value>(), ApplicationTheme::LIGHT);
    QCOMPARE(startSpy.count(), 1);
    QCOMPARE(startSpy.at(0).at(0).value<ApplicationStartBehavior::Value>(), ApplicationStartBehavior::START_EMPTY);
    // This answer is derived from startBehavior: it was true with the default
    // CONTINUE_LAST_SESSION and turns false with START_EMPTY.
    QVERIFY(!settings.continueLastSessionOnStart());

    QSettings reader(ORGANIZATION, APPLICATION);
    // Comparing as text shows that the number is stored and not the name of the enumerator: LIGHT
    // gives 1, MSAA_8X gives 8, CURVE gives 2. Renumbering an enumerator would change the meaning
    // of existing files.
    QCOMPARE(reader.value(QStringLiteral("General/theme")).toString(), QStringLiteral("1"));
    QCOMPARE(reader.value(QStringLiteral("General/startBehavior")).toString(), QStringLiteral("1"));
    QCOMPARE(reader.value(QStringLiteral("graphics/antialiasingSamples")).toString(), QStringLiteral("8"));
    QCOMPARE(reader.value(QStringLiteral("graphics/textRendering")).toString(), QStringLiteral("2"));
}


// Values are written past the setters, as a file edited by hand would bring them, to show what
// each getter does with input the setters never saw.
void TestTarnelSettings::storedValuesWin()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.clearSettings();

    QSettings writer(ORGANIZATION, APPLICATION);
    writer.setValue(QStringLiteral("screenshot/multiplicationFactor"), -3);
    writer.setValue(QStringLiteral("networkPort"), QStringLiteral("not a port"));
    writer.setValue(QStringLiteral("General/theme"), 7);
    // The first sync() writes the values out and the second makes the singleton take in what
    // changed in the store.
    writer.sync();
    settings.sync();

    QCOMPARE(settings.screenshotMultiplicationFactor(), 1);
    // The default 5670 applies only when the key is missing. A text that is no number still counts
    // as stored and converts to 0.
    QCOMPARE(settings.networkPort(), 0);
    // DARK and LIGHT are the declared themes, yet 7 comes back unchanged. Code that branches on
    // theme() has to expect numbers outside the enumeration.
    QCOMPARE(int(settings.theme()), 7);
}


void TestTarnelSettings::recentFiles()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.clearSettings();

    // Real files are needed because addRecentFile() refuses a path that does not exist.
    QStringList files;
    for (int i = 0; i < 13; ++i)
        files.append(_touch(QStringLiteral("system%1.orvsystem").arg(i)));
    QVERIFY(!files.contains(QString()));

    QSignalSpy spy(&settings, &TarnelSettings::recentFilesChanged);
    for (int i = 0; i < 3; ++i)
        settings.addRecentFile(files.at(i));
    QCOMPARE(settings.recentFiles(), QStringList({files.at(2), files.at(1), files.at(0)}));

    // Adding a known file moves it to the front instead of listing it twice. That is the fourth
    // signal, after the three additions.
    settings.addRecentFile(files.at(0));
    QCOMPARE(settings.recentFiles(), QStringList({files.at(0), files.at(2), files.at(1)}));
    QCOMPARE(spy.count(), 4);

    // Re-adding the first entry changes nothing and says nothing.
    settings.addRecentFile(files.at(0));
    QCOMPARE(spy.count(), 4);

    for (int i = 3; i < 11; ++i)
        settings.addRecentFile(files.at(i));
    // Eleven different files have been added by now. Moving files.at(0) to the front left
    // files.at(1) at the end, so files.at(1) is the first to be pushed out.
    QCOMPARE(settings.recentFiles().size(), TarnelSettings::MAXIMUM_NUMBER_OF_RECENT_FILES);
    QCOMPARE(settings.recentFiles().first(), files.at(10));
    QVERIFY(!settings.recentFiles().contains(files.at(1)));

    const QString missing = _filesDir.filePath(QStringLiteral("missing.orvsystem"));
    const QStringList before = settings.recentFiles();
    // The expected message must be announced before the call that logs it. The optional space in
    // the signature allows for compilers that print it differently, and the path is escaped
    // because its dot would otherwise match any character.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^void TarnelSettings::addRecentFile\\(const QString ?&\\) "
                                                           "warning: file '%1' does not exist$")
                                                .arg(QRegularExpression::escape(missing))));
    settings.addRecentFile(missing);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: file '' does not exist")));
    settings.addRecentFile(QString());
    QCOMPARE(settings.recentFiles(), before);

    // A longer list written directly shrinks by one entry per addition only.
    settings.setrecentFiles(files.mid(0, 12));
    settings.addRecentFile(files.at(12));
    // setrecentFiles() does not shorten its list, so 12 entries are in place. Adding files.at(12)
    // makes 13, and dropping the last one, files.at(11), leaves 12 with files.at(10) at the end.
    QCOMPARE(settings.recentFiles().size(), 12);
    QCOMPARE(settings.recentFiles().first(), files.at(12));
    QCOMPARE(settings.recentFiles().last(), files.at(10));
}


void TestTarnelSettings::checkValuesForgetsVanishedPaths()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.clearSettings();

    const QString kept = _touch(QStringLiteral("kept.orvsystem"));
    const QString removed = _touch(QStringLiteral("removed.orvsystem"));
    // Mixes the cases to be dropped, namely a file deleted below, an empty path and a file never
    // created, with one that stays. The setter takes them without looking at the disk.
    settings.setrecentFiles({removed, QString(), kept, _filesDir.filePath(QStringLiteral("never.orvsystem"))});
    QVERIFY(QFile::remove(removed));

    const QString vanishedDir = _filesDir.filePath(QStringLiteral("vanished"));
    QVERIFY(QDir().mkpath(vanishedDir));
    // Both settings get the same vanished folder, so a different outcome below comes from the
    // setting and not from the path.
    settings.setlastSystemsDirPathUsed(vanishedDir);
    settings.setlastLogsDirPathUsed(vanishedDir);
    QVERIFY(QDir(vanishedDir).removeRecursively());

    settings.checkValues();
    QCOMPARE(settings.recentFiles(), QStringList({kept}));
    QCOMPARE(settings.lastSystemsDirPathUsed(), QString());
    // The shell checks the other folders itself before using them.
    QCOMPARE(settings.lastLogsDirPathUsed(), vanishedDir);

    // The counterpart: a folder that still exists must survive checkValues().
    settings.setlastSystemsDirPathUsed(_filesDir.path());
    settings.checkValues();
    QCOMPARE(settings.lastSystemsDirPathUsed(), _filesDir.path());
}


void TestTarnelSettings::clearSettingsKeepsVersionAndUuid_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("keys");

    // The keys are listed in sorted order because the test sorts what it reads before comparing.
    QTest::newRow("with version") << "4.2.0" << QStringList({QStringLiteral("applicationVersion"), QStringLiteral("tarnelUuid")});
    // The row before leaves version 4.2.0 in the store, so setting an empty version here is a real
    // change. Clearing must then drop the key and not bring it back with an empty value.
    QTest::newRow("without version") << "" << QStringList({QStringLiteral("tarnelUuid")});
}


void TestTarnelSettings::clearSettingsKeepsVersionAndUuid()
{
    QFETCH(QString, version);
    QFETCH(QStringList, keys);

    TarnelSettings& settings = TarnelSettings::instance();
    const QString uuid = settings.tarnelUuid();
    settings.setapplicationVersion(version);
    settings.setnetworkPort(6000);
    settings.settheme(ApplicationTheme::LIGHT);
    // A key without a getter or setter used here stands for other code sharing the store.
    // clearSettings() removes it too.
    settings.setValue(QStringLiteral("otherSubsystem/key"), 1);

    settings.clearSettings();
    QStringList stored = keysOf(APPLICATION);
    stored.sort();
    QCOMPARE(stored, keys);
    QCOMPARE(settings.tarnelUuid(), uuid);
    QCOMPARE(settings.applicationVersion(), version);
    QCOMPARE(settings.networkPort(), 5670);
}


void TestTarnelSettings::storedUuidIsValidated_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");

    QTest::newRow("lower case") << "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0" << true;
    QTest::newRow("upper case") << "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0" << true;
    QTest::newRow("braces") << "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}" << false;
    QTest::newRow("short group") << "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f" << false;
    // An identifier that is present but empty is reported as invalid, whereas the missing one in
    // the fresh store is replaced without a warning.
    QTest::newRow("empty") << "" << false;
}


void TestTarnelSettings::storedUuidIsValidated()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);

    // A store of its own, so that the singleton's store stays as it is.
    const QString application = QStringLiteral("uuidCheck_%1").arg(QTest::currentDataTag()).replace(u' ', u'_');
    // The temporary object writes its value out when it is destroyed at the end of this statement,
    // before the store is opened again below.
    QSettings(ORGANIZATION, application).setValue(QStringLiteral("tarnelUuid"), stored);
    // The new settings object finds its file through the application name. The name is put back
    // right after construction, ahead of the checks, because a failing check returns at once and
    // would leave the wrong name to the tests that follow.
    QCoreApplication::setApplicationName(application);

    if (!kept) {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Invalid tarnelUuid '%1'. We will generate a new one").arg(stored)));
    } else {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Loading settings from")));
    ReopenedSettings reopened;
    QCoreApplication::setApplicationName(APPLICATION);

    const QString uuid = reopened.tarnelUuid();
    if (kept) {
        // The stored text must come back unchanged, upper case included, so that an installation
        // keeps the identifier it already has.
        QCOMPARE(uuid, stored);
    } else {
        QVERIFY2(UUID_PATTERN.match(uuid).hasMatch(), qPrintable(uuid));
        // The replacement must also be in the file. Kept in memory only, it would be a different
        // one at each start.
        QCOMPARE(QSettings(ORGANIZATION, application).value(QStringLiteral("tarnelUuid")).toString(), uuid);
    }
}


void TestTarnelSettings::dataFolders()
{
    TarnelSettings& settings = TarnelSettings::instance();
    const QString root = settings.orvalinkDirectoryPath();
    QCOMPARE(root, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Orvalink")));
    // Confirms that the changed HOME took effect before the call below creates folders under this
    // root.
    QVERIFY(root.startsWith(_homeDir.path()));

    const QString systems = settings.orvalinkSubdirectoryPath(QStringLiteral("systems"), false);
    QCOMPARE(systems, root + QStringLiteral("/systems"));
    // With false as the second argument the path is only computed, so the folder may or may not
    // exist; if it does, it must be a folder.
    QVERIFY(!QFileInfo::exists(systems) || QFileInfo(systems).isDir());

    // With true the folder is created, including the missing parents of a path with several
    // levels.
    const QString nested = settings.orvalinkSubdirectoryPath(QStringLiteral("snapshots/nested"), true);
    QVERIFY(QFileInfo(nested).isDir());
}


// The wrappers are passed as plain QObject pointers, so that five different classes fit into one
// column.
void TestTarnelSettings::enumDisplayTexts_data()
{
    QTest::addColumn<QObject*>("wrapper");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("antialiasing none") << static_cast<QObject*>(&AntialiasingSetting::instance()) << 1 << "None";
    QTest::newRow("antialiasing 2x") << static_cast<QObject*>(&AntialiasingSetting::instance()) << 2 << "2x";
    QTest::newRow("antialiasing 8X") << static_cast<QObject*>(&AntialiasingSetting::instance()) << 8 << "8X";
    QTest::newRow("antialiasing 0") << static_cast<QObject*>(&AntialiasingSetting::instance()) << 0 << "Unknown";
    QTest::newRow("renderer qt") << static_cast<QObject*>(&TextRendererSetting::instance()) << 0 << "Qt (default)";
    QTest::newRow("renderer curve") << static_cast<QObject*>(&TextRendererSetting::instance()) << 2 << "Curve (hardware-accelerated)";
    QTest::newRow("renderer 3") << static_cast<QObject*>(&TextRendererSetting::instance()) << 3 << "unknown";
    QTest::newRow("start empty") << static_cast<QObject*>(&ApplicationStartBehavior::instance()) << 1 << "Empty system";
    QTest::newRow("start 2") << static_cast<QObject*>(&ApplicationStartBehavior::instance()) << 2 << "Unknown";
    QTest::newRow("theme light") << static_cast<QObject*>(&ApplicationTheme::instance()) << 1 << "Light";
    QTest::newRow("theme -1") << static_cast<QObject*>(&ApplicationTheme::instance()) << -1 << "Unknown";
    // Values may be negative, as -3 for TRIGGER shows. A number no enumerator has, such as 42,
    // must give the unknown text, whose spelling differs between the wrappers.
    QTest::newRow("value type data") << static_cast<QObject*>(&IOValueType::instance()) << 6 << "DATA";
    QTest::newRow("value type trigger") << static_cast<QObject*>(&IOValueType::instance()) << -3 << "TRIGGER";
    QTest::newRow("value type 42") << static_cast<QObject*>(&IOValueType::instance()) << 42 << "UNKNOWN";
}


void TestTarnelSettings::enumDisplayTexts()
{
    QFETCH(QObject*, wrapper);
    QFETCH(int, value);
    QFETCH(QString, text);

    // The common base gives access to both conversions whatever the wrapper is. The cast yields
    // null for an object of another class, hence the check.
    auto* enumWrapper = qobject_cast<ZqAbstractQmlEnumClass*>(wrapper);
    QVERIFY(enumWrapper);
    QCOMPARE(enumWrapper->enumToString(value), text);

    // QML calls the override through the meta-object.
    QString invoked;
    QVERIFY(QMetaObject::invokeMethod(wrapper, "enumToString", Q_RETURN_ARG(QString, invoked), Q_ARG(int, value)));
    QCOMPARE(invoked, text);

    // The unknown texts stand for arbitrary numbers such as 42 and cannot be turned back into
    // them, so the way back is checked for the named values only.
    if (text != QStringLiteral("Unknown") && text != QStringLiteral("unknown") && text != QStringLiteral("UNKNOWN"))
        QCOMPARE(enumWrapper->enumFromString(text), value);
}


void TestTarnelSettings::enumValuesInDeclarationOrder()
{
    QCOMPARE(AntialiasingSetting::instance().allValues(),
             QList<AntialiasingSetting::Value>({AntialiasingSetting::NONE, AntialiasingSetting::MSAA_2X,
                                                AntialiasingSetting::MSAA_4X, AntialiasingSetting::MSAA_8X}));
    QCOMPARE(ApplicationTheme::instance().allKeys(), QStringList({QStringLiteral("DARK"), QStringLiteral("LIGHT")}));
    QCOMPARE(ApplicationStartBehavior::instance().allValuesAsString(),
             QStringList({QStringLiteral("Continue last session"), QStringLiteral("Empty system")}));
    // The fallback, QT, differs from the expected NATIVE, so a failed lookup cannot pass for a
    // successful one.
    QCOMPARE(TextRendererSetting::safeEnumFromKey(QStringLiteral("NATIVE"), TextRendererSetting::QT),
             TextRendererSetting::NATIVE);
    QCOMPARE(IOValueType::instance().allKeys(),
             QStringList({QStringLiteral("TRIGGER"), QStringLiteral("WILDCARD"), QStringLiteral("WILDCARD_SINGLE_MAPPING"),
                          QStringLiteral("UNKNOWN"), QStringLiteral("INTEGER"), QStringLiteral("DOUBLE"),
                          QStringLiteral("STRING"), QStringLiteral("BOOL"), QStringLiteral("IMPULSION"),
                          QStringLiteral("DATA")}));
    QCOMPARE(IOValueType::safeEnumFromKey(QStringLiteral("BOOL"), IOValueType::UNKNOWN), IOValueType::BOOL);

    TarnelEnums holder;
    // The holder class must add no enumerators and no methods to what QObject already publishes.
    QCOMPARE(holder.metaObject()->enumeratorCount(), 0);
    QCOMPARE(holder.metaObject()->methodCount(), QObject::staticMetaObject.methodCount());
}


void TestTarnelSettings::settingsEnumWrappersPublishSlots()
{
    // allValues() then enumToString(int), both public slots of the wrapper itself.
    for (const QMetaObject* metaObject : {&AntialiasingSetting::staticMetaObject, &TextRendererSetting::staticMetaObject,
                                          &ApplicationStartBehavior::staticMetaObject,
                                          &ApplicationTheme::staticMetaObject}) {
        QList<QByteArray> ownSlots;
        // Starting at methodOffset() skips the inherited methods, so what is listed is declared by
        // the wrapper class itself.
        for (int i = metaObject->methodOffset(); i < metaObject->methodCount(); ++i) {
            const QMetaMethod method = metaObject->method(i);
            QVERIFY2(method.methodType() == QMetaMethod::Slot,
                     qPrintable(QStringLiteral("%1::%2").arg(metaObject->className(), method.methodSignature())));
            QCOMPARE(method.access(), QMetaMethod::Public);
            ownSlots.append(method.methodSignature());
        }
        // The comparison covers the order too, so a slot added, removed or moved in one of the
        // four wrappers fails here.
        QCOMPARE(ownSlots, QList<QByteArray>({"allValues()", "enumToString(int)"}));
    }
}

// The test class is defined in a .cpp file, so its generated meta-object code has to be included
// after the class definition.
QTEST_MAIN(TestTarnelSettings)
#include "tst_tarnelsettings.moc"
