// The colour rules of the system view theme palette, the system view utilities
// and the parent-group filter.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/systemview/systemviewparentgroupfilter.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>

#include "systemviewtestinstances.h"

using Color = SystemDocumentColor;
using Usage = SystemDocumentColorUsage;

namespace {

// --- Use of the filter wrapper after its exit-time destruction --------------

QStringList s_paletteTestLateWarnings;

// Once installed, this replaces Qt's default handler, so warnings are kept for comparison and
// messages of other types are dropped. The list it fills is defined above s_filterAfterExitCheck
// and so is destroyed after the exit check has run.
void s_paletteTestCollectLateWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_paletteTestLateWarnings.append(message);
}

// Set by parentGroupFilterKeys. When that test is not selected on the command line, the wrapper
// may never have been created, so the exit check returns without judging it.
bool s_filterWasCreated = false;

// Registered before the wrapper is first created, so it runs after its destruction.
void s_checkFilterAfterExit()
{
    if (!s_filterWasCreated)
        return;
    // Installed only now, so the list holds warnings from the calls below and none from the test
    // run itself.
    qInstallMessageHandler(s_paletteTestCollectLateWarnings);
    QStringList failures;
    if (SystemViewParentGroupFilter::exists() || !SystemViewParentGroupFilter::isDestroyed())
        failures << "destroyed flag not set";
    if (SystemViewParentGroupFilter::qmlSingleton(nullptr, nullptr) != nullptr)
        failures << "qmlSingleton did not return null";
    // The returned reference is not used; the call is made for the warning it logs.
    SystemViewParentGroupFilter::instance();
    // QStringList::contains compares whole entries, so the warning has to match this text exactly,
    // not just include it.
    if (!s_paletteTestLateWarnings.contains(
            QStringLiteral("Trying to access destroyed singleton SystemViewParentGroupFilter")))
        failures << "no late warning";
    if (!failures.isEmpty()) {
        std::fprintf(stderr, "FAIL! use of SystemViewParentGroupFilter after exit: %s\n",
                     qPrintable(failures.join(QStringLiteral("; "))));
        // The exit status of main is already fixed at this point and calling exit() again from an
        // exit handler is undefined, so _Exit is what turns the failure into a failing status. It
        // may skip flushing buffered streams, but stderr is not fully buffered and the message
        // ends in a newline.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : use of SystemViewParentGroupFilter after exit\n");
}

// The comma expression runs atexit while this file's static objects are initialised, which is
// before any test function starts. Exit handlers and static destructors run in reverse order of
// registration, so something first created during a test is gone by the time the check runs. The
// constant itself is just 0.
const int s_filterAfterExitCheck = (std::atexit(s_checkFilterAfterExit), 0);

// --- Palettes ----------------------------------------------------------------

/// The values of the two schemes that the colour rules read.
void fillPalette(SystemViewThemePalette& palette, bool dark)
{
    // componentComplete() is left to the caller: raw colours are readable without it, and
    // selectionFillsAreComputedOnce examines the palette before that call.
    palette.setisDark(dark);
    palette.setwindowColor(QColor(dark ? "#1c1d26" : "#ffffff"));
    palette.setgrey(QColor(dark ? "#E4E4E4" : "#787D86"));
    palette.setyellow(QColor(dark ? "#FFF950" : "#FDAE0A"));
    palette.setcyan(QColor(dark ? "#0FD0F4" : "#148BC3"));
    palette.setorange(QColor(dark ? "#F39200" : "#FD6122"));
    palette.setpink(QColor(dark ? "#FF76C8" : "#B50086"));
    palette.setgreen(QColor(dark ? "#05D4B1" : "#168929"));
    palette.setblue(QColor(dark ? "#668BFF" : "#173098"));
    palette.setred(QColor(dark ? "#FF7C76" : "#DD0026"));
    // The same in both schemes and equal to the dark window colour, so dark grey drawn straight on
    // the dark canvas would not show. The first-level shadow rows of instanceColors_data depend on
    // this.
    palette.setdarkGrey(QColor("#1c1d26"));
    // Only the dark scheme has different opacities for the two levels, so a row has to use it to
    // show which one was picked.
    palette.setclassFillOpacityAtFirstLevel(dark ? 0.08f : 0.1f);
    palette.setclassFillOpacityAtOtherLevels(dark ? 0.15f : 0.1f);
    palette.setclassDefaultHeaderOpacity(0.2f);
    palette.setclassAgentOnHeaderColor(QColor(dark ? "#ffffff" : "#000000"));
    palette.setclassAgentOnShadowOpacity(0.5f);
    palette.setunzoomedAgentOnFeedbackColor(QColor(dark ? "#ffffff" : "#000000"));
    palette.setunzoomedContainsOnAgentsFeedbackOpacity(1.0);
    // Each scheme leaves one of these two properties unset on purpose of the tables: the dark
    // border row expects an invalid colour, and the light feedback row expects the ordinary grey.
    if (dark) {
        palette.setunzoomedContainsOnAgentsFeedbackGreyColor(QColor("#c7c7c8"));
    } else {
        palette.setclassBorderColor(QColor("#c7c7c8"));
    }
}

QColor withAlpha(const char* name, double alpha)
{
    QColor color(name);
    color.setAlphaF(alpha);
    return color;
}

/// @p foreground at @p alpha over @p background, worked out here on 8-bit channels.
QColor mix(const char* background, const char* foreground, double alpha)
{
    // The plain weighted sum holds for an opaque background, which every caller here passes, and
    // the result is then opaque too. Example: #E4E4E4 at 0.08 over #1c1d26 gives red 228 * 0.08 +
    // 28 * 0.92 = 44, green about 45 and blue about 53. The foreground's own alpha is ignored.
    const QColor b(background);
    const QColor f(foreground);
    return QColor::fromRgbF(f.redF() * alpha + b.redF() * (1 - alpha), f.greenF() * alpha + b.greenF() * (1 - alpha),
                            f.blueF() * alpha + b.blueF() * (1 - alpha), 1 - (1 - b.alphaF()) * (1 - alpha));
}

/// Equal to within one step of an 8-bit channel (QColor stores 16-bit channels).
bool closeColors(const QColor& a, const QColor& b)
{
    // Validity is compared before the channels because an invalid QColor reads as opaque black.
    // Without this, an unset colour would pass for the #000000 expected by the agent-on header
    // row.
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    // About 0.0039, which absorbs float and 16-bit rounding yet still separates the opacities in
    // use: 0.08 and 0.1 are roughly five steps apart.
    const double tolerance = 1.0 / 255;
    return qAbs(a.redF() - b.redF()) <= tolerance && qAbs(a.greenF() - b.greenF()) <= tolerance
        && qAbs(a.blueF() - b.blueF()) <= tolerance && qAbs(a.alphaF() - b.alphaF()) <= tolerance;
}

// The alpha is part of the text because many rows differ in nothing else. Invalid colours are
// named separately, as their hex form would look like opaque black.
QByteArray describe(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexArgb).toLatin1() : QByteArray("invalid");
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// The palette tests build their own palettes, so rows share no state; the SystemViewUtils
// singleton, by contrast, lives on between tests.
class TestSystemViewPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rawColors_data();
    void rawColors();
    void colorsWithOpacity_data();
    void colorsWithOpacity();
    void alphaCompositing_data();
    void alphaCompositing();
    void instanceColors_data();
    void instanceColors();
    void selectionFillsAreComputedOnce();
    void everyPropertySignalsRealChangesOnly();

    void utilsForgetDestroyedPalettes();
    void raisingAnInstanceAndItsAncestors();
    void parentGroupFilterKeys();
};


void TestSystemViewPalette::rawColors_data()
{
    QTest::addColumn<bool>("dark");
    // Enum values travel through the table as int and are cast back in the test, which also lets a
    // row carry a number that names no colour.
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("none is transparent black") << true << int(Color::NONE) << QColor(0, 0, 0, 0);
    QTest::newRow("dark yellow") << true << int(Color::YELLOW) << QColor("#FFF950");
    QTest::newRow("light yellow") << false << int(Color::YELLOW) << QColor("#FDAE0A");
    QTest::newRow("dark grey value") << false << int(Color::DARK_GREY) << QColor("#1c1d26");
    // NONE and an unknown number must stay distinguishable: the first is a valid colour with alpha
    // 0, the second an invalid QColor.
    QTest::newRow("unknown number") << true << 42 << QColor();
}


void TestSystemViewPalette::rawColors()
{
    QFETCH(bool, dark);
    QFETCH(int, value);
    QFETCH(QColor, expected);
    SystemViewThemePalette palette;
    fillPalette(palette, dark);
    // An exact comparison works because the stored colour is expected back without any arithmetic.
    QCOMPARE(palette.rawColor(static_cast<Color::Value>(value)), expected);
}


void TestSystemViewPalette::colorsWithOpacity_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<float>("opacity");
    QTest::addColumn<QColor>("expected");
    // Yellow carries an alpha of its own in this table (set in the test).
    QTest::newRow("above 1 keeps the raw colour and its alpha") << int(Color::YELLOW) << 1.2f
                                                                << withAlpha("#FFF950", 0.4);
    // The boundary belongs to the raw case: at 1.0 the colour keeps its own alpha of 0.4 instead
    // of becoming opaque.
    QTest::newRow("exactly 1") << int(Color::YELLOW) << 1.0f << withAlpha("#FFF950", 0.4);
    QTest::newRow("negative gives alpha 0") << int(Color::YELLOW) << -0.5f << withAlpha("#FFF950", 0);
    // Replaced, not multiplied: with an own alpha of 0.4 and an opacity of 0.5 the result is 0.5,
    // not 0.2.
    QTest::newRow("the alpha is replaced") << int(Color::YELLOW) << 0.5f << withAlpha("#FFF950", 0.5);
    QTest::newRow("none stays transparent") << int(Color::NONE) << 1.0f << QColor(0, 0, 0, 0);
}


void TestSystemViewPalette::colorsWithOpacity()
{
    QFETCH(int, value);
    QFETCH(float, opacity);
    QFETCH(QColor, expected);
    SystemViewThemePalette palette;
    fillPalette(palette, true);
    // Has to follow fillPalette, which sets an opaque yellow. With that one, keeping the raw alpha
    // and forcing it to 1 would look the same.
    palette.setyellow(withAlpha("#FFF950", 0.4));
    const QColor result = palette.colorWithOpacity(static_cast<Color::Value>(value), opacity);
    QVERIFY2(closeColors(result, expected), describe(result) + " instead of " + describe(expected));
}


void TestSystemViewPalette::alphaCompositing_data()
{
    QTest::addColumn<float>("opacity");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("nearly invisible") << 0.00001f << QColor("#1c1d26");
    QTest::newRow("invisible") << 0.0f << QColor("#1c1d26");
    QTest::newRow("below 0") << -1.0f << QColor("#1c1d26");
    // At full opacity the foreground comes back as it is, including its alpha of 0.3, so the
    // result is not opaque here.
    QTest::newRow("opaque") << 1.0f << withAlpha("#FFF950", 0.3);
    // Halfway between the two: red (28 + 255) / 2 = 141.5, green 139, blue 59, with alpha 1.
    QTest::newRow("half") << 0.5f << mix("#1c1d26", "#FFF950", 0.5);
}


void TestSystemViewPalette::alphaCompositing()
{
    QFETCH(float, opacity);
    QFETCH(QColor, expected);
    // The foreground's own alpha plays no part beyond the opacity.
    const QColor result = SystemViewThemePalette::alphaCompositing(QColor("#1c1d26"), withAlpha("#FFF950", 0.3), opacity);
    QVERIFY2(closeColors(result, expected), describe(result) + " instead of " + describe(expected));
}


void TestSystemViewPalette::instanceColors_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("firstLevel");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("usage");
    QTest::addColumn<QColor>("expected");

    const QColor transparent(0, 0, 0, 0);
    // For these usages NONE stays fully transparent, whatever opacity the usage would apply. The
    // selection fill and the shadow are the exceptions covered by the rows that follow.
    for (Usage::Value usage : {Usage::DEFAULT, Usage::INSTANCE_DEFAULT_FILL, Usage::INSTANCE_DEFAULT_HEADER,
                               Usage::INSTANCE_PATTERN_GRADIENT_ACCENT, Usage::INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK}) {
        QTest::addRow("none for %s", qPrintable(Usage::instance().enumToKey(usage)))
            << true << true << int(Color::NONE) << int(usage) << transparent;
    }
    // A selection fill is an opaque colour already blended with the window colour, not a
    // translucent one. For NONE the dark scheme blends in its grey, at the first-level opacity.
    QTest::newRow("none selection fill, dark") << true << true << int(Color::NONE) << int(Usage::INSTANCE_SELECTION_FILL)
                                               << mix("#1c1d26", "#E4E4E4", 0.08);
    // The light scheme blends in dark grey instead: red is 255 * 0.9 + 28 * 0.1 = 232.3.
    QTest::newRow("none selection fill, light") << false << true << int(Color::NONE)
                                                << int(Usage::INSTANCE_SELECTION_FILL) << mix("#ffffff", "#1c1d26", 0.1);
    QTest::newRow("none shadow, light") << false << false << int(Color::NONE) << int(Usage::INSTANCE_AGENT_ON_SHADOW)
                                        << withAlpha("#1c1d26", 0.5);
    // Dark grey equals the window colour here, so the shadow switches to grey. The next two rows
    // show that both conditions are needed: nested instances and the light scheme keep dark grey.
    QTest::newRow("dark grey shadow at first level, dark")
        << true << true << int(Color::DARK_GREY) << int(Usage::INSTANCE_AGENT_ON_SHADOW) << withAlpha("#E4E4E4", 0.5);
    QTest::newRow("dark grey shadow nested, dark")
        << true << false << int(Color::DARK_GREY) << int(Usage::INSTANCE_AGENT_ON_SHADOW) << withAlpha("#1c1d26", 0.5);
    QTest::newRow("dark grey shadow at first level, light")
        << false << true << int(Color::DARK_GREY) << int(Usage::INSTANCE_AGENT_ON_SHADOW) << withAlpha("#1c1d26", 0.5);
    QTest::newRow("fill at first level") << true << true << int(Color::BLUE) << int(Usage::INSTANCE_DEFAULT_FILL)
                                         << withAlpha("#668BFF", 0.08);
    QTest::newRow("fill nested") << true << false << int(Color::BLUE) << int(Usage::INSTANCE_DEFAULT_FILL)
                                 << withAlpha("#668BFF", 0.15);
    QTest::newRow("header") << false << false << int(Color::RED) << int(Usage::INSTANCE_DEFAULT_HEADER)
                            << withAlpha("#DD0026", 0.2);
    QTest::newRow("agent-on header ignores the value") << false << false << int(Color::RED)
                                                       << int(Usage::INSTANCE_AGENT_ON_HEADER) << QColor("#000000");
    // fillPalette sets no border colour for the dark scheme, and the unset property has to come
    // through as an invalid colour, not as black or as the red passed in.
    QTest::newRow("border of the dark scheme is unset") << true << false << int(Color::RED)
                                                        << int(Usage::INSTANCE_BORDER) << QColor();
    // Grey has a replacement colour of its own for this usage in the dark scheme; the light row
    // below gets the ordinary grey at the feedback opacity of 1.
    QTest::newRow("unzoomed feedback of grey, dark") << true << false << int(Color::GREY)
                                                     << int(Usage::INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK)
                                                     << QColor("#c7c7c8");
    QTest::newRow("unzoomed feedback of grey, light") << false << false << int(Color::GREY)
                                                      << int(Usage::INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK)
                                                      << QColor("#787D86");
    QTest::newRow("accent is the raw colour") << true << false << int(Color::GREEN)
                                              << int(Usage::INSTANCE_PATTERN_GRADIENT_ACCENT) << QColor("#05D4B1");
}


void TestSystemViewPalette::instanceColors()
{
    QFETCH(bool, dark);
    QFETCH(bool, firstLevel);
    QFETCH(int, value);
    QFETCH(int, usage);
    QFETCH(QColor, expected);
    SystemViewThemePalette palette;
    fillPalette(palette, dark);
    // Must come after fillPalette, because the selection fills are computed here from the colours
    // set so far. Without the call the selection rows would get invalid colours.
    palette.componentComplete();
    const QColor result =
        palette.instanceColorFor(firstLevel, static_cast<Color::Value>(value), static_cast<Usage::Value>(usage));
    QVERIFY2(closeColors(result, expected), describe(result) + " instead of " + describe(expected));
}


void TestSystemViewPalette::selectionFillsAreComputedOnce()
{
    SystemViewThemePalette palette;
    fillPalette(palette, true);
    // Before componentComplete() there is no fill yet, even though all the colours it needs are
    // set.
    QVERIFY(!palette.instanceColorFor(true, Color::GREY, Usage::INSTANCE_SELECTION_FILL).isValid());

    palette.componentComplete();
    const QColor greyFill = palette.instanceColorFor(true, Color::GREY, Usage::INSTANCE_SELECTION_FILL);
    QVERIFY(closeColors(greyFill, mix("#1c1d26", "#E4E4E4", 0.08)));
    // NONE shares the fill of grey, and the level makes no difference: a nested instance gets the
    // fill blended at 0.08 as well, not at 0.15.
    QCOMPARE(palette.instanceColorFor(false, Color::NONE, Usage::INSTANCE_SELECTION_FILL), greyFill);

    // A second completion with another window colour must leave the fills as they were. The new
    // colour does count for alphaCompositingWithBackground at the end, where NONE is again treated
    // as grey: half of #E4E4E4 over white is 241.5 per channel.
    palette.setwindowColor(QColor("#ffffff"));
    palette.componentComplete();
    QCOMPARE(palette.instanceColorFor(true, Color::GREY, Usage::INSTANCE_SELECTION_FILL), greyFill);
    QVERIFY(!palette.instanceColorFor(true, static_cast<Color::Value>(42), Usage::INSTANCE_SELECTION_FILL).isValid());

    // What the user sees of a colour over the empty canvas.
    QVERIFY(closeColors(palette.alphaCompositingWithBackground(Color::NONE, 0.5f), mix("#ffffff", "#E4E4E4", 0.5)));
}


void TestSystemViewPalette::everyPropertySignalsRealChangesOnly()
{
    SystemViewThemePalette palette;
    // fillPalette is not called here, so these are the defaults of a new palette: opacities have
    // usable values, while colours stay invalid until set.
    QCOMPARE(palette.isDark(), true);
    QCOMPARE(palette.classFillOpacityAtFirstLevel(), 0.15f);
    QCOMPARE(palette.classDefaultHeaderOpacity(), 0.2f);
    QVERIFY(!palette.windowColor().isValid());

    QSignalSpy colorSpy(&palette, &SystemViewThemePalette::linkTriggerDefaultColorChanged);
    palette.setlinkTriggerDefaultColor(QColor("#909295"));
    palette.setlinkTriggerDefaultColor(QColor("#909295"));
    QCOMPARE(colorSpy.count(), 1);
    QSignalSpy floatSpy(&palette, &SystemViewThemePalette::classAgentOnShadowOpacityChanged);
    // The sum is a different float from 0.5f, so a plain inequality test would emit the signal.
    // The expected count of 0 requires a tolerant comparison and a default of about 0.5.
    palette.setclassAgentOnShadowOpacity(0.5f + 1e-7f);
    QCOMPARE(floatSpy.count(), 0);
    palette.setclassAgentOnShadowOpacity(0.6f);
    QCOMPARE(floatSpy.count(), 1);

    // Every property is a notifying Qt property that QML can bind to.
    const QMetaObject* meta = palette.metaObject();
    // Starting at propertyOffset() leaves out inherited properties such as objectName. The number
    // has to be updated whenever a property is added to or removed from the palette.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 66);
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        QVERIFY2(meta->property(i).hasNotifySignal() && meta->property(i).isWritable(), meta->property(i).name());
}


void TestSystemViewPalette::utilsForgetDestroyedPalettes()
{
    SystemViewUtils& utils = SystemViewUtils::instance();
    auto palette = std::make_unique<SystemViewThemePalette>();
    QSignalSpy currentSpy(&utils, &SystemViewUtils::currentPaletteChanged);
    QSignalSpy darkSpy(&utils, &SystemViewUtils::darkPaletteChanged);
    utils.setcurrentPalette(palette.get());
    utils.setdarkPalette(palette.get());
    // Setting the same palette again must not notify, so the count below stays at 1.
    utils.setcurrentPalette(palette.get());
    QCOMPARE(currentSpy.count(), 1);

    auto other = std::make_unique<SystemViewThemePalette>();
    utils.setcurrentPalette(other.get());
    // This palette is still the dark one but no longer the current one, so its destruction may
    // clear and signal only the dark side. That makes two dark signals, one for setting and one
    // for clearing, while the current count stays at 2.
    palette.reset();
    QCOMPARE(utils.currentPalette(), other.get()); // the replaced palette is no longer followed
    QCOMPARE(currentSpy.count(), 2);
    QCOMPARE(utils.darkPalette(), nullptr);
    QCOMPARE(darkSpy.count(), 2);

    // Destroying the current palette resets the pointer and gives the third signal. It also leaves
    // the shared singleton without pointers to palettes of this test.
    other.reset();
    QCOMPARE(utils.currentPalette(), nullptr);
    QCOMPARE(currentSpy.count(), 3);
}


void TestSystemViewPalette::raisingAnInstanceAndItsAncestors()
{
    SystemViewRootInstance root;
    auto* group = new TestGroup();
    auto* groupSibling = new TestInstance();
    auto* child = new TestInstance();
    auto* childSibling = new TestInstance();
    group->setz(0);
    groupSibling->setz(5);
    child->setz(0);
    childSibling->setz(3);
    root.addInstances({group, groupSibling});
    group->addInstances({child, childSibling});

    SystemViewUtils::raiseInstanceAndAncestors(child);
    // Each level is raised on its own, to 0.01 above the highest sibling: the child goes from 0 to
    // 3 + 0.01 and its group from 0 to 5 + 0.01. The siblings keep their values.
    QCOMPARE(child->z(), 3.01);
    QCOMPARE(group->z(), 5.01);
    QCOMPARE(groupSibling->z(), 5.0);
    QCOMPARE(childSibling->z(), 3.0);

    // Already topmost at every level: nothing moves.
    QSignalSpy childZ(child, &SystemViewBaseInstance::zChanged);
    QSignalSpy groupZ(group, &SystemViewBaseInstance::zChanged);
    // The child at 3.01 and the group at 5.01 already lead their siblings, so repeated raising
    // must not let z grow further.
    SystemViewUtils::raiseInstanceAndAncestors(child);
    QCOMPARE(childZ.count(), 0);
    QCOMPARE(groupZ.count(), 0);
}


void TestSystemViewPalette::parentGroupFilterKeys()
{
    // Set before anything else, because a failing QCOMPARE returns from the function at once and
    // the exit check would then be skipped.
    s_filterWasCreated = true;
    bool ok = false;
    QCOMPARE(SystemViewParentGroupFilter::safeEnumFromKey(QStringLiteral("FORCE_ROOT_INSTANCE"),
                                                          SystemViewParentGroupFilter::DEFAULT, &ok),
             SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE);
    QVERIFY(ok);
    QCOMPARE(int(SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE), 1);
    // The fallback differs from DEFAULT, which shows that the caller's value is returned for an
    // unknown key. ok is still true from the first lookup, so the call has to reset it itself.
    QCOMPARE(SystemViewParentGroupFilter::safeEnumFromKey(QString(), SystemViewParentGroupFilter::ADD_AGENT_INSTANCE, &ok),
             SystemViewParentGroupFilter::ADD_AGENT_INSTANCE);
    QVERIFY(!ok);
    // The order of the list is checked too. The parentheses around the expected list keep the
    // preprocessor from splitting it at its commas.
    QCOMPARE(SystemViewParentGroupFilter::instance().allValues(),
             (QList<SystemViewParentGroupFilter::Value>{SystemViewParentGroupFilter::DEFAULT,
                                                        SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE,
                                                        SystemViewParentGroupFilter::ADD_AGENT_INSTANCE}));
}


// Runs with a QCoreApplication only, which is enough because QColor needs no GUI application. The
// moc file is included below since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSystemViewPalette)
#include "tst_systemviewpalette.moc"
