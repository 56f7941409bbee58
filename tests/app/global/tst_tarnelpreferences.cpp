// The preferences facade: change detection against the recorded reference, the
// lists of choices, and the usage-statistics opt-in, on a settings store in a
// temporary folder.

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <TarnelFramework/global/tarnelsettings.h>

#include "global/tarnelpreferences.h"
#include "programqmltypes.h"

// The cases share two singletons, the preferences facade and the settings store behind it. init()
// therefore brings both to known values before each case, and a case may leave them changed.
class TestTarnelPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void changeDetection_data();
    void changeDetection();
    void sameValueEmitsNothing();
    void screenshotFactorBelowOneIsStoredAsOne();
    void saveValuesClearsBothFlags();
    void gettersReadTheStore();
    void listsOfChoices();
    void textRendererListNeverOffersNative();
    void usageStatisticsFollowTheStore();
    void typesOfTheProgramModule();

private:
    // Holds the store's file while the cases run; the folder is removed together with the test
    // object.
    QTemporaryDir _settingsDir;
};


void TestTarnelPreferences::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // QSettings works out its file from the path, the format and the two names when it is
    // constructed, so all of these are set before the first call of TarnelSettings::instance().
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnelpreferences"));
    // init() empties the store, which must not happen to the user's own settings. When
    // initTestCase() fails, Qt Test does not run the test functions, so a store outside the
    // temporary folder stops everything here.
    QVERIFY(TarnelSettings::instance().fileName().startsWith(_settingsDir.path()));
}


void TestTarnelPreferences::init()
{
    TarnelSettings& settings = TarnelSettings::instance();
    // Also drops values that are not set below, such as the usage-statistics opt-in.
    settings.clearSettings();
    TarnelPreferences& preferences = TarnelPreferences::instance();
    preferences.setstartBehavior(ApplicationStartBehavior::CONTINUE_LAST_SESSION);
    preferences.settheme(ApplicationTheme::DARK);
    preferences.setscreenshotMultiplicationFactor(1);
    preferences.setantialiasing(AntialiasingSetting::MSAA_2X);
    preferences.settextRenderer(TextRendererSetting::QT);
    // Records the five values as the reference that later changes are compared with. Without this
    // call the reference of the previous case would still count, and the flags could be up from
    // the start.
    preferences.saveValues();
    QVERIFY(!preferences.hasChanges());
    QVERIFY(!preferences.needToRestartToApplyChanges());
}


namespace {

// One change of the table: which preference, and the value it takes.
enum class PreferencesTestKey { StartBehavior, Theme, ScreenshotFactor, Antialiasing, TextRenderer };

// The table keeps the values as int because each preference has its own enum type; the key tells
// which one to cast back to. The value is not checked, so a row must hold one that is valid for
// its key.
void s_preferencesTestApply(PreferencesTestKey key, int value)
{
    TarnelPreferences& preferences = TarnelPreferences::instance();
    switch (key) {
    case PreferencesTestKey::StartBehavior:
        preferences.setstartBehavior(static_cast<ApplicationStartBehavior::Value>(value));
        break;
    case PreferencesTestKey::Theme:
        preferences.settheme(static_cast<ApplicationTheme::Value>(value));
        break;
    case PreferencesTestKey::ScreenshotFactor:
        preferences.setscreenshotMultiplicationFactor(value);
        break;
    case PreferencesTestKey::Antialiasing:
        preferences.setantialiasing(static_cast<AntialiasingSetting::Value>(value));
        break;
    case PreferencesTestKey::TextRenderer:
        preferences.settextRenderer(static_cast<TextRendererSetting::Value>(value));
        break;
    }
}

} // namespace

// Lets the key column of the table hold the enum. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PreferencesTestKey)


// A change away from the reference raises the flags it concerns; the change back
// lowers them again. Each flag signals only when it flips.
void TestTarnelPreferences::changeDetection_data()
{
    QTest::addColumn<PreferencesTestKey>("key");
    QTest::addColumn<int>("changed");
    // Must equal the value that init() records for the same preference, or going back to it would
    // not lower the flags.
    QTest::addColumn<int>("original");
    QTest::addColumn<bool>("needsRestart");

    // Start behaviour, theme and screenshot factor raise just the general flag; anti-aliasing and
    // text renderer also ask for a restart.
    QTest::newRow("start behaviour") << PreferencesTestKey::StartBehavior << int(ApplicationStartBehavior::START_EMPTY)
                                     << int(ApplicationStartBehavior::CONTINUE_LAST_SESSION) << false;
    QTest::newRow("theme") << PreferencesTestKey::Theme << int(ApplicationTheme::LIGHT) << int(ApplicationTheme::DARK)
                           << false;
    QTest::newRow("screenshot factor") << PreferencesTestKey::ScreenshotFactor << 3 << 1 << false;
    QTest::newRow("anti-aliasing") << PreferencesTestKey::Antialiasing << int(AntialiasingSetting::MSAA_8X)
                                   << int(AntialiasingSetting::MSAA_2X) << true;
    QTest::newRow("text renderer") << PreferencesTestKey::TextRenderer << int(TextRendererSetting::CURVE)
                                   << int(TextRendererSetting::QT) << true;
}


void TestTarnelPreferences::changeDetection()
{
    QFETCH(PreferencesTestKey, key);
    QFETCH(int, changed);
    QFETCH(int, original);
    QFETCH(bool, needsRestart);

    TarnelPreferences& preferences = TarnelPreferences::instance();
    // Created after init(), so the signals of the resetting are not counted.
    QSignalSpy hasChangesSpy(&preferences, &TarnelPreferences::hasChangesChanged);
    QSignalSpy restartSpy(&preferences, &TarnelPreferences::needToRestartToApplyChangesChanged);

    s_preferencesTestApply(key, changed);
    QVERIFY(preferences.hasChanges());
    QCOMPARE(preferences.needToRestartToApplyChanges(), needsRestart);
    // For the theme the two counts are 1 and 0 here, then 2 and 0 after the way back; for
    // anti-aliasing they are 1 and 1, then 2 and 2.
    QCOMPARE(hasChangesSpy.count(), 1);
    QCOMPARE(restartSpy.count(), needsRestart ? 1 : 0);

    s_preferencesTestApply(key, original);
    QVERIFY(!preferences.hasChanges());
    // Holds for every row: the flag was either lowered again or not raised at all.
    QVERIFY(!preferences.needToRestartToApplyChanges());
    QCOMPARE(hasChangesSpy.count(), 2);
    QCOMPARE(restartSpy.count(), needsRestart ? 2 : 0);
}


void TestTarnelPreferences::sameValueEmitsNothing()
{
    TarnelPreferences& preferences = TarnelPreferences::instance();
    // Leaves a change pending, so the case also shows that setting the same value again neither
    // lowers the flag nor announces it a second time.
    preferences.settheme(ApplicationTheme::LIGHT);
    QVERIFY(preferences.hasChanges());

    // The spies come after the first change, whose signals would otherwise be counted.
    QSignalSpy themeSpy(&preferences, &TarnelPreferences::themeChanged);
    QSignalSpy hasChangesSpy(&preferences, &TarnelPreferences::hasChangesChanged);
    QSignalSpy restartSpy(&preferences, &TarnelPreferences::needToRestartToApplyChangesChanged);
    QSignalSpy antialiasingSpy(&preferences, &TarnelPreferences::antialiasingChanged);
    preferences.settheme(ApplicationTheme::LIGHT);
    // This and the factor repeat the values from init(), while the theme repeats the one set in
    // this case.
    preferences.setantialiasing(AntialiasingSetting::MSAA_2X);
    preferences.setscreenshotMultiplicationFactor(1);
    QCOMPARE(themeSpy.count(), 0);
    QCOMPARE(antialiasingSpy.count(), 0);
    QCOMPARE(hasChangesSpy.count(), 0);
    QCOMPARE(restartSpy.count(), 0);
    QVERIFY(preferences.hasChanges());
}


void TestTarnelPreferences::screenshotFactorBelowOneIsStoredAsOne()
{
    TarnelPreferences& preferences = TarnelPreferences::instance();
    // Moves away from the reference value 1, so that the correction to 1 is a visible change.
    preferences.setscreenshotMultiplicationFactor(4);
    QCOMPARE(preferences.screenshotMultiplicationFactor(), 4);

    QSignalSpy factorSpy(&preferences, &TarnelPreferences::screenshotMultiplicationFactorChanged);
    for (int factor : {0, -7}) {
        preferences.setscreenshotMultiplicationFactor(factor);
        QCOMPARE(preferences.screenshotMultiplicationFactor(), 1);
        // The store is checked as well as the getter: the correction happens before writing, so
        // neither 0 nor -7 ends up in the file.
        QCOMPARE(TarnelSettings::instance().value(TarnelSettings::KEY_SCREENSHOT_MULTIPLICATION_FACTOR).toInt(), 1);
    }
    // 4 -> 1 once; the second value below 1 is the same 1.
    QCOMPARE(factorSpy.count(), 1);
    // The corrected value is the one init() recorded, so the difference raised by the 4 is gone.
    QVERIFY(!preferences.hasChanges());
}


void TestTarnelPreferences::saveValuesClearsBothFlags()
{
    TarnelPreferences& preferences = TarnelPreferences::instance();
    // The theme alone would raise only the first flag; the text renderer is needed for the second.
    preferences.settheme(ApplicationTheme::LIGHT);
    preferences.settextRenderer(TextRendererSetting::CURVE);
    QVERIFY(preferences.hasChanges());
    QVERIFY(preferences.needToRestartToApplyChanges());

    QSignalSpy hasChangesSpy(&preferences, &TarnelPreferences::hasChangesChanged);
    QSignalSpy restartSpy(&preferences, &TarnelPreferences::needToRestartToApplyChangesChanged);
    preferences.saveValues();
    QVERIFY(!preferences.hasChanges());
    QVERIFY(!preferences.needToRestartToApplyChanges());
    // Two values differed, but a flag signals when it flips, so each spy sees one signal.
    QCOMPARE(hasChangesSpy.count(), 1);
    QCOMPARE(restartSpy.count(), 1);

    // The values stay as set: the new reference holds them, and going back is a change.
    QCOMPARE(preferences.theme(), ApplicationTheme::LIGHT);
    // Dark was the reference until saveValues(); now it differs from the saved light theme. The
    // restart flag stays down, since the theme does not need one.
    preferences.settheme(ApplicationTheme::DARK);
    QVERIFY(preferences.hasChanges());
    QVERIFY(!preferences.needToRestartToApplyChanges());
}


// No cached copy: a value written to the store by someone else is what the facade reads.
void TestTarnelPreferences::gettersReadTheStore()
{
    TarnelSettings& settings = TarnelSettings::instance();
    TarnelPreferences& preferences = TarnelPreferences::instance();
    // These writes go past the facade's setters, straight to the store.
    settings.settheme(ApplicationTheme::LIGHT);
    settings.setstartBehavior(ApplicationStartBehavior::START_EMPTY);
    settings.setantialiasingSamples(AntialiasingSetting::MSAA_4X);
    // The getter passes this value on although the list of choices does not offer it.
    settings.settextRenderer(TextRendererSetting::NATIVE);
    settings.setscreenshotMultiplicationFactor(5);
    QCOMPARE(preferences.theme(), ApplicationTheme::LIGHT);
    QCOMPARE(preferences.startBehavior(), ApplicationStartBehavior::START_EMPTY);
    QCOMPARE(preferences.antialiasing(), AntialiasingSetting::MSAA_4X);
    QCOMPARE(preferences.textRenderer(), TextRendererSetting::NATIVE);
    QCOMPARE(preferences.screenshotMultiplicationFactor(), 5);

    // The QML property names read the same values.
    QCOMPARE(preferences.property("theme").toInt(), int(ApplicationTheme::LIGHT));
    QCOMPARE(preferences.property("antialiasing").toInt(), int(AntialiasingSetting::MSAA_4X));
}


namespace {

// Collects the display names in row order, so the comparisons check the order as well as the
// texts. The model must not be null.
QStringList s_preferencesTestNames(AbstractZqEnumListModel* model)
{
    QStringList names;
    for (qsizetype row = 0; row < model->count(); ++row)
        names.append(model->get(row)->name());
    return names;
}

} // namespace


void TestTarnelPreferences::listsOfChoices()
{
    TarnelPreferences& preferences = TarnelPreferences::instance();
    QCOMPARE(s_preferencesTestNames(preferences.startBehaviors()),
             QStringList({"Continue last session", "Empty system"}));
    QCOMPARE(s_preferencesTestNames(preferences.themes()), QStringList({"Dark", "Light"}));
    QCOMPARE(s_preferencesTestNames(preferences.antialiasingValues()), QStringList({"None", "2x", "4x", "8X"}));
    // Rows count from 0: None, 2x, 4x, 8X, so row 3 is the 8X entry. The model must give its enum
    // value, which need not be the row number.
    QCOMPARE(preferences.antialiasingValues()->getValue(3), int(AntialiasingSetting::MSAA_8X));
    // Compares addresses: both accessors must lead to the same model, not to a copy.
    QCOMPARE(&preferences.themesAsReference(), preferences.themes());
    QCOMPARE(preferences.property("startBehaviors").value<AbstractZqEnumListModel*>(), preferences.startBehaviors());
}


// This Qt has no curve renderer: Qt's own is the one choice; never the operating system's.
void TestTarnelPreferences::textRendererListNeverOffersNative()
{
    TarnelPreferences& preferences = TarnelPreferences::instance();
    // Even with this value stored, the list must not grow an entry for it.
    TarnelSettings::instance().settextRenderer(TextRendererSetting::NATIVE);
    const QStringList names = s_preferencesTestNames(preferences.textRendererValues());
    QVERIFY(!names.contains(QStringLiteral("Native (OS-specific)")));
    // Checks by value too, since the test by name would also pass if the label were reworded.
    QVERIFY(!preferences.textRendererValues()->containsEnumValue(TextRendererSetting::NATIVE));
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // Qt Quick has its curve renderer from Qt 6.7 on. The version limits just the list: the table
    // of changeDetection() sets CURVE with any Qt.
    QCOMPARE(names, QStringList({"Qt (default)", "Curve (hardware-accelerated)"}));
#else
    QCOMPARE(names, QStringList({"Qt (default)"}));
#endif
}


void TestTarnelPreferences::usageStatisticsFollowTheStore()
{
    TarnelSettings& settings = TarnelSettings::instance();
    TarnelPreferences& preferences = TarnelPreferences::instance();
    // init() has cleared the store, so this is the value without an entry: the user has to opt in.
    QVERIFY(!preferences.usageStatisticsEnabled());

    QSignalSpy spy(&preferences, &TarnelPreferences::usageStatisticsEnabledChanged);
    QSignalSpy hasChangesSpy(&preferences, &TarnelPreferences::hasChangesChanged);
    preferences.setusageStatisticsEnabled(true);
    // The setter writes through at once, without waiting for saveValues().
    QVERIFY(settings.analyticsTrackingEnabled());
    QCOMPARE(spy.count(), 1);
    preferences.setusageStatisticsEnabled(true);
    QCOMPARE(spy.count(), 1);
    // Not one of the values that need a restart, nor a change of the popup's values.
    QVERIFY(!preferences.hasChanges());
    QCOMPARE(hasChangesSpy.count(), 0);

    // A change made in the store itself must also reach the facade's signal, which takes the count
    // from 1 to 2.
    settings.setanalyticsTrackingEnabled(false);
    QVERIFY(!preferences.usageStatisticsEnabled());
    QCOMPARE(spy.count(), 2);
}


// The facade is the module's singleton, never owned by an engine; the news reader is
// creatable (with the default empty endpoint it asks nothing).
void TestTarnelPreferences::typesOfTheProgramModule()
{
    // Has to come before the component loads, or the import would not find the module.
    registerProgramQmlTypes();
    const QByteArray source = "import QtQml\n"
                              "import OrvalinkTarnel 1.0\n"
                              "QtObject {\n"
                              "    property QtObject preferences: TarnelPreferences\n"
                              "    property int themeCount: TarnelPreferences.themes.count\n"
                              "    property QtObject reader: CorvantaNewsReader {}\n"
                              "    property bool news: reader.hasNewNotification\n"
                              "}\n";
    // On the heap, so that the engine can be deleted midway and the singleton looked at
    // afterwards.
    auto* engine = new QQmlEngine;
    QQmlComponent component(engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/tst/PreferencesModule.qml")));
    QObject* object = component.create();
    QVERIFY2(object != nullptr, qPrintable(component.errorString()));
    // QML must see the very object that C++ uses, not a second instance made for the engine.
    QCOMPARE(object->property("preferences").value<QObject*>(), &TarnelPreferences::instance());
    QCOMPARE(object->property("themeCount").toInt(), 2);
    QVERIFY(object->property("reader").value<QObject*>() != nullptr);
    QCOMPARE(object->property("news").toBool(), false);

    // A QPointer turns null when its object is destroyed, so it can be asked after the engine is
    // gone.
    QPointer<QObject> preferences(&TarnelPreferences::instance());
    // Objects created by an engine go before it.
    delete object;
    delete engine;
    QVERIFY(!preferences.isNull());
}


// The macro creates the application object itself, so the names the store depends on are set in
// initTestCase().
QTEST_MAIN(TestTarnelPreferences)

#include "tst_tarnelpreferences.moc"
