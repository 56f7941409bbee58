// The icon-font image provider and the shipped icon fonts with their configurations.

#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>

#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/global/iconfontprovider.h>

namespace {

// Checks IconFontProvider, which turns an id such as "iconCreate?color=white" into a drawn glyph,
// together with the icon fonts and JSON configurations it reads. A configuration maps a glyph's
// css name to a character code; getText() returns that character and requestImage() draws it, or a
// red square when the key is unknown. The font tests compare configurations with the font files
// themselves, the rendering tests read pixels back, and the last test feeds the provider broken
// configurations written to a temporary directory.
const QString TOOLS_CONFIG = QStringLiteral(":/resources/fonts/orvtools-icons/config.json");

// Height of the rows that hold any visible pixel.
int inkHeight(const QImage& image)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                // The first row with ink sets top and each later one moves bottom, so ink in rows
                // 3 to 12 gives 12 - 3 + 1 = 10. An image without ink leaves top at -1 and the
                // result is 0.
                top = (top < 0) ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// Looks at fully opaque pixels and skips the half-transparent ones that antialiasing leaves on the
// edges. An image without a single opaque pixel gives false, so a blank picture cannot pass as
// correctly coloured.
bool opaquePixelsHaveColor(const QImage& image, QRgb color)
{
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                any = true;
                // The mask drops the alpha byte and compares red, green and blue.
                if ((pixel & 0xffffff) != (color & 0xffffff)) {
                    return false;
                }
            }
        }
    }
    return any;
}

} // namespace

class TestIconFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row.
    void shippedFontsMatchTheirConfigurations_data();
    void shippedFontsMatchTheirConfigurations();
    void everyDocumentIconHasAGlyph();
    void keysAreCaseInsensitiveButKeepDashes();
    void rendersAtTheRequestedColorAndPixelSize();
    void requestedSizeSetsThePixelSize();
    void unknownKeyGivesARedSquare();
    void optionsNeedExactlyOneQuestionMark();
    void brokenConfigurations_data();
    void brokenConfigurations();

private:
    // Holds the configurations written by brokenConfigurations(); the directory is removed with
    // the test object.
    QTemporaryDir _dir;
};

void TestIconFont::initTestCase()
{
    for (const char* family : {"orvtarnel-icons", "orvsystem-icons", "orvtools-icons"}) {
        const QString path = QStringLiteral(":/resources/fonts/%1/font/%1.ttf").arg(QLatin1String(family));
        // addApplicationFont() returns -1 when the file is missing or is not a font. A failure
        // here stops the whole run, as the other tests need the fonts.
        QVERIFY2(QFontDatabase::addApplicationFont(path) >= 0, qPrintable(path));
    }
    QVERIFY(_dir.isValid());
}

void TestIconFont::shippedFontsMatchTheirConfigurations_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("glyphCount");
    QTest::newRow("product") << "orvtarnel-icons" << 62;
    QTest::newRow("system") << "orvsystem-icons" << 64;
    QTest::newRow("tools") << "orvtools-icons" << 31;
    // This family is not loaded in initTestCase(); its test reads the font file directly. The
    // counts are exact, so adding a glyph to any of these fonts means changing its row.
    QTest::newRow("components") << "orvalink-icons" << 14;
}

void TestIconFont::shippedFontsMatchTheirConfigurations()
{
    QFETCH(QString, family);
    QFETCH(int, glyphCount);

    QFile file(QStringLiteral(":/resources/fonts/%1/config.json").arg(family));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(config.value(QStringLiteral("name")).toString(), family);
    const QJsonArray glyphs = config.value(QStringLiteral("glyphs")).toArray();
    QCOMPARE(glyphs.size(), glyphCount);

    QFile fontFile(QStringLiteral(":/resources/fonts/%1/font/%1.ttf").arg(family));
    QVERIFY(fontFile.open(QIODevice::ReadOnly));
    // Built from the file's bytes, so an installed font of the same name cannot stand in for the
    // shipped one.
    const QRawFont font(fontFile.readAll(), 16);
    QVERIFY(font.isValid());
    // The folder, the "name" in the configuration and the family inside the font must all be the
    // same string.
    QCOMPARE(font.familyName(), family);
    QSet<QString> names;
    for (const QJsonValue& glyph : glyphs) {
        const QString css = glyph[QStringLiteral("css")].toString();
        const int code = glyph[QStringLiteral("code")].toInt();
        // The range lies in Unicode's Private Use Area. A missing or non-numeric code reads as 0
        // and fails here too.
        QVERIFY2(code >= 0xE800 && code <= 0xF8FF, qPrintable(css));
        QVERIFY2(font.supportsCharacter(QChar(code)), qPrintable(css));
        // A glyph with an outline, not an empty slot.
        const quint32 index = font.glyphIndexesForString(QString(QChar(code))).value(0);
        QVERIFY2(!font.pathForGlyph(index).isEmpty(), qPrintable(css));
        names.insert(css);
    }
    // The set drops duplicates, so an equal count proves that no css name occurs twice.
    QCOMPARE(names.size(), glyphCount);
}

void TestIconFont::everyDocumentIconHasAGlyph()
{
    // Exports look class and instance icons up by these names in the system font.
    IconFontProvider provider(QStringLiteral(":/resources/fonts/orvsystem-icons/config.json"), 16);
    const QMetaEnum values = QMetaEnum::fromType<SystemDocumentIcon::Value>();
    // A lower bound, so that the loop cannot pass by running over an almost empty enumeration.
    QVERIFY(values.keyCount() >= 58);
    for (int i = 0; i < values.keyCount(); ++i) {
        const QString name = SystemDocumentIcon::nameInFont(values.value(i));
        QVERIFY2(!provider.getText(name).isEmpty(), qPrintable(name));
    }
    // A key is "icon" followed by the css name, with case ignored.
    QCOMPARE(provider.getText(QStringLiteral("iconClass")), QString(QChar(0xE82D)));
}

void TestIconFont::keysAreCaseInsensitiveButKeepDashes()
{
    IconFontProvider tools(TOOLS_CONFIG, 16);
    QCOMPARE(tools.getText(QStringLiteral("iconCreate")), QString(QChar(0xE815)));
    QCOMPARE(tools.getText(QStringLiteral("ICONCREATE")), QString(QChar(0xE815)));
    QCOMPARE(tools.getText(QStringLiteral("iconBusiness-Process")), QString(QChar(0xE874)));
    QCOMPARE(tools.getText(QStringLiteral("iconService-observer")), QString(QChar(0xE80D)));

    IconFontProvider product(QStringLiteral(":/resources/fonts/orvtarnel-icons/config.json"), 16);
    QCOMPARE(product.getText(QStringLiteral("iconarrow-down")), QString(QChar(0xE800)));
    // Leaving out the dash makes a different key: the text is empty and the image below is the red
    // square.
    QCOMPARE(product.getText(QStringLiteral("iconArrowDown")), QString());
    QSize size;
    const QImage image = product.requestImage(QStringLiteral("iconArrowDown"), &size, QSize());
    QCOMPARE(image.pixel(0, 0), qRgba(255, 0, 0, 255));
}

void TestIconFont::rendersAtTheRequestedColorAndPixelSize()
{
    IconFontProvider tools(TOOLS_CONFIG, 16);
    QSize size;
    const QImage image = tools.requestImage(QStringLiteral("iconCreate?color=white&pixelsize=32"), &size, QSize());
    QCOMPARE(image.height(), 32);
    // The height is exactly the pixel size, while the width follows the glyph. Being above 16
    // shows that the option replaced the provider's default.
    QVERIFY(image.width() > 16 && image.width() <= 32);
    QCOMPARE(size, image.size());
    QVERIFY(opaquePixelsHaveColor(image, qRgb(255, 255, 255)));

    // Option names ignore case; values are read decoded.
    const QImage hex = tools.requestImage(QStringLiteral("iconCreate?COLOR=%23ff0000&PixelSize=20"), &size, QSize());
    QCOMPARE(hex.height(), 20);
    // "%23ff0000" has to be decoded to "#ff0000" before it is a colour name.
    QVERIFY(opaquePixelsHaveColor(hex, qRgb(255, 0, 0)));
}

void TestIconFont::requestedSizeSetsThePixelSize()
{
    IconFontProvider tools(TOOLS_CONFIG, 16);
    QSize size;
    const QImage reference = tools.requestImage(QStringLiteral("iconCreate?pixelsize=16"), &size, QSize());
    const QImage wide = tools.requestImage(QStringLiteral("iconCreate?pixelsize=40"), &size, QSize(64, 16));
    QCOMPARE(wide.size(), QSize(64, 16));
    QCOMPARE(size, QSize(64, 16));
    // The requested height of 16 wins over pixelsize=40, so the glyph is as tall as in the
    // reference.
    QCOMPARE(inkHeight(wide), inkHeight(reference));

    // The glyph sits in the middle of the wide image.
    int left = wide.width();
    int right = -1;
    for (int x = 0; x < wide.width(); ++x) {
        for (int y = 0; y < wide.height(); ++y) {
            if (qAlpha(wide.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Columns 0 to 63 have their middle at 31.5; the 1.5 leaves room for rounding and for uneven
    // space beside the glyph.
    QVERIFY(std::abs((left + right) / 2.0 - 31.5) <= 1.5);
}

void TestIconFont::unknownKeyGivesARedSquare()
{
    IconFontProvider tools(TOOLS_CONFIG, 24);
    QSize size;
    const QImage image = tools.requestImage(QStringLiteral("iconNothing?color=white"), &size, QSize(64, 64));
    // The square takes the provider's default size of 24, not the requested 64 x 64.
    QCOMPARE(image.size(), QSize(24, 24));
    QCOMPARE(size, QSize(24, 24));
    QCOMPARE(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(image.pixel(23, 23), qRgba(255, 0, 0, 255));
}

void TestIconFont::optionsNeedExactlyOneQuestionMark()
{
    IconFontProvider tools(TOOLS_CONFIG, 16);
    QSize size;
    const QImage image = tools.requestImage(QStringLiteral("iconCreate?color=white?pixelsize=40"), &size, QSize());
    // With a second question mark both options are dropped but the key still works: the glyph
    // comes out at the default 16 and in black.
    QCOMPARE(image.height(), 16);
    QVERIFY(opaquePixelsHaveColor(image, qRgb(0, 0, 0)));
}

void TestIconFont::brokenConfigurations_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("glyphsLoaded");

    // Empty content means that no file is written at all, which is how this row gets a missing
    // file.
    QTest::newRow("missing file") << QByteArray() << "warning: file .* does not exist" << 0;
    QTest::newRow("not JSON") << QByteArray("{oops") << "warning: invalid JSON file" << 0;
    QTest::newRow("glyphs is an object")
        << QByteArray(R"({"name":"f","glyphs":{"css":"a","code":59392}})") << "warning: invalid config file" << 0;
    QTest::newRow("no name") << QByteArray(R"({"glyphs":[]})") << "warning: invalid config file" << 0;
    // Two bad entries, one without a code and one that is a plain number, come before a good one.
    // Glyph "b" (59393, or 0xE801) must still load.
    QTest::newRow("one glyph without code")
        << QByteArray(R"({"name":"f","glyphs":[{"css":"a"},7,{"css":"b","code":59393}]})")
        << "warning: invalid glyph value" << 1;
}

void TestIconFont::brokenConfigurations()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    QFETCH(int, glyphsLoaded);

    // Naming the file after the row keeps the rows apart in the shared directory: "not JSON"
    // becomes not_JSON.json.
    const QString path = _dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".json");
    if (!content.isEmpty()) {
        // The file is closed at the end of this block, so its content is on disk before the
        // provider reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Has to come before the constructor, which is where the warning is issued. Qt Test fails the
    // row if the warning does not arrive.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^IconFontProvider::IconFontProvider.* ") + warning));
    IconFontProvider provider(path, 16);
    // Glyph "b" is found in the one row that loads a glyph. Glyph "a" is not usable in any row, so
    // its image is red throughout.
    QCOMPARE(provider.getText(QStringLiteral("iconb")).isEmpty(), glyphsLoaded == 0);
    QSize size;
    QCOMPARE(provider.requestImage(QStringLiteral("icona"), &size, QSize()).pixel(0, 0), qRgba(255, 0, 0, 255));
}

QTEST_MAIN(TestIconFont)
#include "tst_iconfont.moc"
