// The QML singletons of the UI theme: colours, helpers, fonts and icon-font glyphs.

#include <QFontDatabase>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRawFont>
#include <QtTest>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>

// Registers the theme's QML files as singletons and checks them from two sides. The value table
// goes through QML: an expression is bound in a throwaway object and its result compared in C++.
// The font tests fetch the singleton object itself and walk its properties by name prefix, so a
// property added under such a prefix is tested without a new row, but the expected count has to
// follow. Both sides share one engine and depend on the registration done in initTestCase().
class TestUiTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void themeValues_data();
    void themeValues();
    void textFontsAreLoadedUnderTheirFamilies();
    void iconSingletonsMatchTheirFonts_data();
    void iconSingletonsMatchTheirFonts();

private:
    QVariant evaluate(const QString& expression);
    QObject* singleton(const QString& name);

    // Owns the singleton instances, so the pointers that singleton() hands out stay valid from one
    // test function to the next.
    QQmlEngine _engine;
};

// Qt Test runs this before the other tests and runs none of them if it fails. Registration just
// records a URL per name: a QML file with an error in it shows up when a test first uses the
// singleton, not here.
void TestUiTheme::initTestCase()
{
    // What the framework's document and UI modules register in the running program.
    qmlRegisterUncreatableType<IOValueType>("OrvalinkTarnel", 1, 0, "IOValueType", QStringLiteral("enum"));
    // Uncreatable registration makes the enumerators usable in QML expressions, while creating an
    // object of the type there fails with the text "enum".
    qmlRegisterUncreatableType<SystemDocumentIcon>("OrvalinkTarnel", 1, 0, "SystemDocumentIcon", QStringLiteral("enum"));
    for (const char* name : {"TarnelTheme", "TarnelFont", "OrvtarnelFont", "OrvsystemFont", "OrvtoolsFont",
                             "TarnelMessages"}) {
        // The list's name serves as both file name and QML type name, so the two must stay equal.
        const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
        QVERIFY(qmlRegisterSingletonType(url, "OrvalinkTarnel.UI", 1, 0, name) >= 0);
    }
}

// Evaluates the expression as the binding of a var property and returns its value. An expression
// that does not compile gives an invalid QVariant after logging the errors, and one that yields
// undefined arrives as invalid too.
QVariant TestUiTheme::evaluate(const QString& expression)
{
    QQmlComponent component(&_engine);
    component.setData(QStringLiteral("import QtQuick\nimport OrvalinkTarnel 1.0\nimport OrvalinkTarnel.UI 1.0\n"
                                     "QtObject { property var result: %1 }\n")
                          .arg(expression)
                          .toUtf8(),
                      QUrl());
    // create() passes ownership to the caller; the result is copied out before the object is
    // deleted on return.
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        qWarning() << component.errors();
        return QVariant();
    }
    return object->property("result");
}

// The engine creates the singleton on the first request and returns the same object later. A null
// result means it could not be created, which callers check.
QObject* TestUiTheme::singleton(const QString& name)
{
    return _engine.singletonInstance<QObject*>(qmlTypeId("OrvalinkTarnel.UI", 1, 0, qPrintable(name)));
}

void TestUiTheme::themeValues_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");

    // "yes" is truthy in JavaScript, yet this row expects another colour than the next one, which
    // passes true. A function that merely tested truthiness would fail here.
    QTest::newRow("bright link only for true") << "TarnelTheme.ioLinkColor(IOValueType.STRING, \"yes\").toString()"
                                               << QVariant(QStringLiteral("#1e564f"));
    QTest::newRow("bright link") << "TarnelTheme.ioLinkColor(IOValueType.STRING, true).toString()"
                                 << QVariant(QStringLiteral("#00ae8b"));
    QTest::newRow("integer link shares the bool colour") << "TarnelTheme.ioLinkColor(IOValueType.INTEGER, 1).toString()"
                                                         << QVariant(QStringLiteral("#936f20"));
    QTest::newRow("unknown link") << "TarnelTheme.ioLinkColor(IOValueType.UNKNOWN, true).toString()"
                                  << QVariant(QStringLiteral("#4e5156"));
    QTest::newRow("unknown value type") << "TarnelTheme.ioValueTypeColor(IOValueType.UNKNOWN).toString()"
                                        << QVariant(QStringLiteral("#1c1d26"));
    QTest::newRow("data value type") << "TarnelTheme.ioValueTypeColor(IOValueType.DATA).toString()"
                                     << QVariant(QStringLiteral("#e33e36"));
    // Comparing inside QML leaves the hex value out of the table, so the row survives a new shade
    // as long as both names still agree.
    QTest::newRow("aliases follow their colour") << "TarnelTheme.orvcolorOrange1 === TarnelTheme.orange2"
                                                 << QVariant(true);
    QTest::newRow("units") << "TarnelTheme.unit(3)" << QVariant(24);
    QTest::newRow("spacers") << "TarnelTheme.spacers.m" << QVariant(24);
    QTest::newRow("durations") << "TarnelTheme.motion.duration.slow" << QVariant(250);
    // The tolerance absorbs the rounding of a stored channel: 0.5 kept in 8 bits is 128/255, about
    // 0.502.
    QTest::newRow("alpha") << "Math.abs(TarnelTheme.colorWithAlpha(TarnelTheme.white, 0.5).a - 0.5) < 0.01"
                           << QVariant(true);
    QTest::newRow("big buttons are upper case") << "TarnelTheme.bigButtonFont.capitalization === Font.AllUppercase"
                                                << QVariant(true);
    QTest::newRow("messages") << "TarnelMessages.percentageErrorMessage"
                              << QVariant(QStringLiteral("Value must be between 0 and 100"));
    QTest::newRow("unknown icon gives the class glyph") << "OrvsystemFont.iconEnumValueToText(12345)"
                                                        << QVariant(QString(QChar(0xE82D)));
    QTest::newRow("package icon") << "OrvsystemFont.iconEnumValueToText(SystemDocumentIcon.ICON_PACKAGE)"
                                  << QVariant(QString(QChar(0xE809)));
    QTest::newRow("picked icon") << "OrvsystemFont.iconEnumValueToText(SystemDocumentIcon.ICON_20)"
                                 << QVariant(QString(QChar(0xE80C)));
    QTest::newRow("capella icon") << "OrvsystemFont.iconEnumValueToText(SystemDocumentIcon.ICON_CAPELLA_18)"
                                  << QVariant(QString(QChar(0xE829)));
    QTest::newRow("recorder icon") << "OrvsystemFont.iconEnumValueToText(SystemDocumentIcon.ICON_ORV_RECORDER)"
                                   << QVariant(QString(QChar(0xE831)));
    // The glyph lies past a gap: numbering it straight after 0xE83B, the next row's code, would
    // give 0xE83C and fail.
    QTest::newRow("timestamp is apart") << "OrvtarnelFont.iconTimestamp" << QVariant(QString(QChar(0xE880)));
    QTest::newRow("last consecutive glyph") << "OrvtarnelFont.iconUnlocked" << QVariant(QString(QChar(0xE83B)));
    QTest::newRow("second name") << "OrvtarnelFont.iconCodegen" << QVariant(QString(QChar(0xE804)));
    QTest::newRow("tools create") << "OrvtoolsFont.iconCreate" << QVariant(QString(QChar(0xE815)));
    QTest::newRow("components edit") << "TarnelFont.iconEdit" << QVariant(QString(QChar(0xE838)));
}

void TestUiTheme::themeValues()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    const QVariant result = evaluate(expression);
    // Checked first because an invalid value would otherwise turn into an empty string and hide
    // which expression failed.
    QVERIFY2(result.isValid(), qPrintable(expression));
    // Doubles are compared with QCOMPARE's tolerance, everything else as text. A JavaScript number
    // may come back as int or double, and both read "24"; a bool reads "true".
    if (expected.typeId() == QMetaType::Double) {
        QCOMPARE(result.toDouble(), expected.toDouble());
    } else {
        QCOMPARE(result.toString(), expected.toString());
    }
}

void TestUiTheme::textFontsAreLoadedUnderTheirFamilies()
{
    QObject* theme = singleton(QStringLiteral("TarnelTheme"));
    QVERIFY(theme);
    const QMetaObject* meta = theme->metaObject();
    int loaders = 0;
    // Starting at propertyOffset() skips inherited properties such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (!name.startsWith(QLatin1String("fontLoader"))) {
            continue;
        }
        ++loaders;
        auto* loader = meta->property(i).read(theme).value<QObject*>();
        QVERIFY(loader);
        // Loading may finish after the singleton exists, so the status is polled for up to 5
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(loader->property("status").toInt(), 1 /* FontLoader.Ready */, 5000);
        QVERIFY2(!loader->property("name").toString().isEmpty(), qPrintable(name));
    }
    // The prefix filter would silently pass over a renamed loader; the count catches that, and has
    // to change when a loader is added or removed.
    QCOMPARE(loaders, 18);

    // Every weight of a family is one family with several styles, as the presets expect.
    const QStringList asapStyles = QFontDatabase::styles(QStringLiteral("Asap"));
    // Needs the fonts loaded above. If a weight registered as a family of its own, say "Asap
    // Medium", its style would be absent from this list.
    for (const char* style : {"Regular", "Medium", "Medium Italic", "SemiBold", "Bold"}) {
        QVERIFY2(asapStyles.contains(QLatin1String(style)), qPrintable(asapStyles.join(',')));
    }
    QVERIFY(QFontDatabase::styles(QStringLiteral("Asap Condensed")).contains(QStringLiteral("SemiBold")));
    QVERIFY(QFontDatabase::styles(QStringLiteral("JetBrains Mono")).contains(QStringLiteral("Medium")));
}

void TestUiTheme::iconSingletonsMatchTheirFonts_data()
{
    QTest::addColumn<QString>("singletonName");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("glyphCount");
    QTest::newRow("components") << "TarnelFont" << "orvalink-icons" << 14;
    QTest::newRow("product") << "OrvtarnelFont" << "orvtarnel-icons" << 63;
    QTest::newRow("system") << "OrvsystemFont" << "orvsystem-icons" << 108;
    QTest::newRow("tools") << "OrvtoolsFont" << "orvtools-icons" << 31;
}

void TestUiTheme::iconSingletonsMatchTheirFonts()
{
    QFETCH(QString, singletonName);
    QFETCH(QString, family);
    QFETCH(int, glyphCount);

    QObject* object = singleton(singletonName);
    QVERIFY(object);
    QTRY_COMPARE_WITH_TIMEOUT(object->property("family").toString(), family, 5000);
    QCOMPARE(object->property("defaultPixelSize").toInt(), 16);

    // The family doubles as folder and file name: "orvtools-icons" gives
    // :/resources/fonts/orvtools-icons/font/orvtools-icons.ttf.
    QFile fontFile(QStringLiteral(":/resources/fonts/%1/font/%1.ttf").arg(family));
    QVERIFY(fontFile.open(QIODevice::ReadOnly));
    // Reading the file's bytes directly keeps font fallback out: a glyph missing here cannot be
    // supplied by another installed font.
    const QRawFont font(fontFile.readAll(), 16);
    const QMetaObject* meta = object->metaObject();
    int glyphs = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (!name.startsWith(QLatin1String("icon"))) {
            continue;
        }
        const QString text = meta->property(i).read(object).toString();
        // One UTF-16 unit is expected per icon; an empty value stops here, before at(0) is
        // reached.
        QCOMPARE(text.size(), 1);
        QVERIFY2(font.supportsCharacter(text.at(0)), qPrintable(name));
        ++glyphs;
    }
    // Properties are counted, not distinct characters, so two names for one glyph count twice.
    QCOMPARE(glyphs, glyphCount);
}

QTEST_MAIN(TestUiTheme)
#include "tst_uitheme.moc"
