// Painting helpers of the exports and their image caches.

#include <QBuffer>
#include <QPdfWriter>
#include <QtTest>

#include <atomic>
#include <thread>

#include <TarnelFramework/global/tarnelutils.h>
#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>

namespace {

// Checks the painting helpers of TarnelUtils by drawing on two kinds of target: transparent
// images, whose pixels are read back, and PDF writers on a memory buffer. For PDF the helpers
// paint gradients and shadows from images kept in a cache shared by the whole process, and the
// tests look entries up by writing out their string keys. init() empties that cache before each
// test. Other tests check the outlines the path helpers return, and the last one uses the caches
// from four threads at once.
QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

class TestPainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cacheKeepsTheFirstImage();
    void pdfPaintersCacheTheirImages();
    void gradientKeysTellColorsApartByAlpha();
    void fuzzyContour_data();
    void fuzzyContour();
    void scrollbarHandleKeepsAMinimumLengthInsideTheTrack();
    void roundedPolygonCutsEachVertex();
    void sideOnlyRectanglesStartWhereExpected_data();
    void sideOnlyRectanglesStartWhereExpected();
    void roundedRectangleShapes();
    void watermarkOfAnEmptyTextDrawsNothing();
    void svgPatternWarnsAboutUnusableUrls();
    void concurrentExportsShareTheCachesSafely();
};

void TestPainting::init()
{
    // Qt Test runs init() before each test function and data row. Without it, an image cached by
    // an earlier test could satisfy or break a check on the cache.
    TarnelUtils::clearPaintCache();
}

void TestPainting::cacheKeepsTheFirstImage()
{
    QImage first = transparentImage(2, 2);
    first.fill(Qt::red);
    // A different size and colour from the first image, so the final comparison shows which of the
    // two was kept.
    QImage second = transparentImage(3, 3);

    QVERIFY(!TarnelUtils::paintImageExistsInCache(QStringLiteral("k")));
    QVERIFY(TarnelUtils::getPaintImageFromCache(QStringLiteral("k")).isNull());
    TarnelUtils::addPaintImageToCache(QStringLiteral("k"), first);
    // The expected warning has to be announced before the call that gives it; the quotes around
    // the key are part of the text.
    QTest::ignoreMessage(QtWarningMsg, "addPaintImageToCache: key already exists in cache: \"k\"");
    TarnelUtils::addPaintImageToCache(QStringLiteral("k"), second);
    QCOMPARE(TarnelUtils::getPaintImageFromCache(QStringLiteral("k")), first);

    TarnelUtils::clearPaintCache();
    QVERIFY(!TarnelUtils::paintImageExistsInCache(QStringLiteral("k")));
}

void TestPainting::pdfPaintersCacheTheirImages()
{
    QImage image = transparentImage(10, 10);
    QPainter imagePainter(&image);
    // The answer depends on the painter's target: an image takes gradients directly, a PDF does
    // not and goes through cached strips.
    QVERIFY(TarnelUtils::canPaintGradients(imagePainter));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter pdfPainter(&pdf);
    QVERIFY(!TarnelUtils::canPaintGradients(pdfPainter));

    // A key holds the number of colours, each colour as #AARRGGBB and the direction flag as 1 or
    // 0. It must match the helper's spelling letter for letter, or the look-up finds nothing.
    const QString key2 = QStringLiteral("gadient2:#ffff0000:#ff0000ff:1");
    TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(pdfPainter, QRectF(10, 10, 100, 50), 4, 4, 4, 4, 1.0,
                                                                Qt::red, Qt::blue, true);
    QVERIFY(TarnelUtils::paintImageExistsInCache(key2));
    // With the flag true the strip is 1 wide and 512 high; with false, as in the border below, it
    // is 512 wide and 1 high.
    QCOMPARE(TarnelUtils::getPaintImageFromCache(key2).size(), QSize(1, 512));

    const QString key3 = QStringLiteral("gadient3:#ffff0000:#ff00ff00:#ff0000ff:0");
    TarnelUtils::paintRoundedRectangleWithThreeColorsGradientBorder(pdfPainter, QRectF(10, 10, 100, 50), 2, 2, 2, 2,
                                                                    1.0, 4, Qt::red, Qt::green, Qt::blue, false);
    QCOMPARE(TarnelUtils::getPaintImageFromCache(key3).size(), QSize(512, 1));

    // Live painting needs no cached image; nothing is drawn for a zero opacity or border.
    TarnelUtils::clearPaintCache();
    // The same colours and flag as key2, so a strip stored by mistake would be found under that
    // key below.
    TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(imagePainter, QRectF(0, 0, 10, 10), 0, 0, 0, 0, 1.0,
                                                                Qt::red, Qt::blue, true);
    TarnelUtils::paintRoundedRectangleWithThreeColorsGradientBorder(pdfPainter, QRectF(10, 10, 100, 50), 2, 2, 2, 2,
                                                                    1.0, 0, Qt::red, Qt::green, Qt::blue, false);
    TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(pdfPainter, QRectF(10, 10, 100, 50), 4, 4, 4, 4, 0.0,
                                                                Qt::red, Qt::blue, true);
    QVERIFY(!TarnelUtils::paintImageExistsInCache(key2));
    QVERIFY(!TarnelUtils::paintImageExistsInCache(key3));
    // Shows that the direct call did paint, so the empty cache is not simply the result of nothing
    // having been drawn.
    QCOMPARE(image.pixel(5, 5) != 0, true);
}

void TestPainting::gradientKeysTellColorsApartByAlpha()
{
    // Two fills whose colours differ only in alpha must not share one cached strip.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter painter(&pdf);
    // Alpha 128 is 0x80, which gives the key "#80ff0000" where opaque red gives "#ffff0000".
    const QColor halfRed(255, 0, 0, 128);
    TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(painter, QRectF(0, 0, 50, 50), 0, 0, 0, 0, 1.0, Qt::red,
                                                                Qt::blue, false);
    TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(painter, QRectF(0, 0, 50, 50), 0, 0, 0, 0, 1.0, halfRed,
                                                                Qt::blue, false);
    const QImage opaque = TarnelUtils::getPaintImageFromCache(QStringLiteral("gadient2:#ffff0000:#ff0000ff:0"));
    const QImage translucent = TarnelUtils::getPaintImageFromCache(QStringLiteral("gadient2:#80ff0000:#ff0000ff:0"));
    QVERIFY(!opaque.isNull());
    QVERIFY(!translucent.isNull());
    QCOMPARE(qAlpha(opaque.pixel(0, 0)), 255);
    // The strip runs from alpha 128 at its first pixel to opaque blue at its last, so the first
    // pixel must still be close to 128.
    QVERIFY(qAlpha(translucent.pixel(0, 0)) < 140);
}

void TestPainting::fuzzyContour_data()
{
    QTest::addColumn<double>("blur");
    QTest::addColumn<QColor>("color");
    // Whether a shadow is expected: a blur of 0 or less, or a colour with alpha 0, paints nothing.
    QTest::addColumn<bool>("drawn");
    QTest::newRow("no blur") << 0.0 << QColor(Qt::black) << false;
    QTest::newRow("negative blur") << -3.0 << QColor(Qt::black) << false;
    QTest::newRow("transparent colour") << 5.0 << QColor(0, 0, 0, 0) << false;
    QTest::newRow("shadow") << 5.0 << QColor(Qt::black) << true;
}

void TestPainting::fuzzyContour()
{
    QFETCH(double, blur);
    QFETCH(QColor, color);
    QFETCH(bool, drawn);

    QImage image = transparentImage(60, 60);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        // A radius above half the smaller side is reduced to that half.
        TarnelUtils::paintRoundedRectangleFuzzyContour(painter, QRectF(15, 15, 30, 30), 100, color, blur);
    }
    // Just outside the edge, the shadow is at its darkest; inside, nothing is painted.
    QCOMPARE(qAlpha(image.pixel(30, 13)) > 100, drawn);
    // The rectangle ends at x 45, so x 47 is 2 outside it and well within the blur of 5.
    QCOMPARE(qAlpha(image.pixel(47, 30)) > 100, drawn);
    QCOMPARE(qAlpha(image.pixel(30, 30)), 0);
    // y 5 is 10 above the top edge at 15, beyond the reach of the blur.
    QCOMPARE(qAlpha(image.pixel(30, 5)), 0);

    // The PDF engine gets the same shadow from cached images: the second paint reuses them.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter pdfPainter(&pdf);
    TarnelUtils::paintRoundedRectangleFuzzyContour(pdfPainter, QRectF(15, 15, 30, 30), 100, color, blur);
    TarnelUtils::paintRoundedRectangleFuzzyContour(pdfPainter, QRectF(15, 15, 30, 30), 100, color, blur);
}

void TestPainting::scrollbarHandleKeepsAMinimumLengthInsideTheTrack()
{
    QImage image = transparentImage(10, 110);
    {
        QPainter painter(&image);
        // One hundredth of the 100-long track would be a handle of length 1; the minimum of 32
        // takes over.
        TarnelUtils::paintScrollbar(painter, QPointF(0, 0), 102, 1.0, 0.01);
    }
    // A 32-long handle ending exactly at the end of the 100-long track (y 1 to 101).
    QCOMPARE(qAlpha(image.pixel(5, 67)), 0);
    // The handle covers y 69 to 101 (101 - 32 = 69): 67 lies above it, 70 and 100 are on it, and
    // 102 is past the track.
    QVERIFY(qAlpha(image.pixel(5, 70)) > 0);
    QVERIFY(qAlpha(image.pixel(5, 100)) > 0);
    QCOMPARE(qAlpha(image.pixel(5, 102)), 0);
}

void TestPainting::roundedPolygonCutsEachVertex()
{
    const QPolygonF triangle({QPointF(0, 0), QPointF(10, 0), QPointF(0, 20)});
    const QPainterPath path = TarnelUtils::roundedPolygon(triangle, 100);
    // Half the shorter adjacent side at each vertex: 5 along both sides of the first one.
    QCOMPARE(path.elementAt(0).x, 0.0);
    // The path starts on the side that comes in from the last vertex, (0, 20), at 5 from the
    // corner. The sides meeting there are 10 and 20 long, so the radius of 100 is cut to 10 / 2 =
    // 5.
    QCOMPARE(path.elementAt(0).y, 5.0);
    // The full width of 10 is reached at the vertex (10, 0) alone, which is cut off as well.
    QVERIFY(path.boundingRect().width() < 10.0);

    QTest::ignoreMessage(QtWarningMsg, "roundedPolygon: polygon must have at least 3 points");
    QVERIFY(TarnelUtils::roundedPolygon(QPolygonF({QPointF(0, 0), QPointF(1, 1)}), 2).isEmpty());
}

void TestPainting::sideOnlyRectanglesStartWhereExpected_data()
{
    // The number selects the helper in the switch of the test: 0 top, 1 bottom, 2 left, and 3
    // right through the default branch.
    QTest::addColumn<int>("side");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("squareCorner");
    QTest::addColumn<QPointF>("roundedCorner");
    // Corners of the rectangle (10, 20, 100, 50).
    QTest::newRow("top") << 0 << QPointF(10, 24) << QPointF(110, 70) << QPointF(10, 20);
    // The top corners stay square here, so the path starts on the corner (10, 20) itself. The top
    // row starts at (10, 24) instead, below a corner rounded with radius 4.
    QTest::newRow("bottom") << 1 << QPointF(10, 20) << QPointF(110, 20) << QPointF(110, 70);
    QTest::newRow("left") << 2 << QPointF(14, 20) << QPointF(110, 70) << QPointF(10, 70);
    QTest::newRow("right") << 3 << QPointF(10, 20) << QPointF(10, 70) << QPointF(110, 20);
}

void TestPainting::sideOnlyRectanglesStartWhereExpected()
{
    QFETCH(int, side);
    QFETCH(QPointF, start);
    QFETCH(QPointF, squareCorner);
    QFETCH(QPointF, roundedCorner);
    const QRectF r(10, 20, 100, 50);
    QPainterPath path;
    switch (side) {
    case 0: path = TarnelUtils::roundedRectangleTopSideOnly(r, 4); break;
    case 1: path = TarnelUtils::roundedRectangleBottomSideOnly(r, 4); break;
    case 2: path = TarnelUtils::roundedRectangleLeftSideOnly(r, 4); break;
    default: path = TarnelUtils::roundedRectangleRightSideOnly(r, 4); break;
    }
    QCOMPARE(QPointF(path.elementAt(0)), start);
    // Cutting corners does not shrink the box, because the straight parts still touch all four
    // sides.
    QCOMPARE(path.boundingRect(), r);
    // Square corners are on the outline; rounded ones are cut off.
    QVERIFY(path.contains(squareCorner - QPointF(squareCorner.x() > 50 ? 0.1 : -0.1, squareCorner.y() > 40 ? 0.1 : -0.1)));
    // The probe moves 0.3 inwards on both axes: corner (10, 20) gives (10.3, 20.3). That is about
    // 5.2 from the arc's centre at (14, 24), so outside the radius of 4. The limits 50 and 40 tell
    // left from right and top from bottom.
    QVERIFY(!path.contains(roundedCorner + QPointF(roundedCorner.x() > 50 ? -0.3 : 0.3, roundedCorner.y() > 40 ? -0.3 : 0.3)));
}

void TestPainting::roundedRectangleShapes()
{
    // A rectangle without width gives an empty path, whatever the radii.
    QVERIFY(TarnelUtils::roundedRectangle(QRectF(0, 0, 0, 10), 1, 1, 1, 1).isEmpty());
    const QPainterPath plain = TarnelUtils::roundedRectangle(QRectF(0, 0, 10, 10), 0, 0, 0, 0);
    QVERIFY(plain.contains(QPointF(0.05, 0.05)));
    // Radii larger than the sides are scaled down and stay inside the rectangle.
    const QPainterPath rounded = TarnelUtils::roundedRectangle(QRectF(0, 0, 10, 10), 20, 20, 0, 0);
    QCOMPARE(rounded.boundingRect(), QRectF(0, 0, 10, 10));
    // The top left corner is rounded and loses this point; the bottom left one has radius 0 and
    // keeps its own.
    QVERIFY(!rounded.contains(QPointF(0.5, 0.5)));
    QVERIFY(rounded.contains(QPointF(0.5, 9.5)));
    // Two radii of 20 need 40 on a side of 10, so they shrink by 10 / 40 to 5 each. The top arcs
    // then meet at (5, 0), where the path starts.
    QCOMPARE(QPointF(rounded.elementAt(0)), QPointF(5, 0));

    // The same outline as the vector shapes draw.
    for (const QRectF& rect : {QRectF(2, 3, 100, 40), QRectF(0, 0, 10, 10)}) {
        // Compares the paths element by element, also for a small rectangle that forces the radii
        // to be scaled. A change to the scaling or the start point in one helper has to be made in
        // the other.
        QCOMPARE(TarnelUtils::roundedRectangle(rect, 30, 5, 0, 12),
                 ZqGraphicsHelpers::roundedRectangle(rect, 30, 5, 0, 12));
    }
}

void TestPainting::watermarkOfAnEmptyTextDrawsNothing()
{
    QImage image = transparentImage(50, 30);
    {
        QPainter painter(&image);
        // An empty text has no width: it must neither divide by zero nor loop for ever.
        TarnelUtils::paintWatermark(painter, QRectF(0, 0, 50, 30), QString(), Qt::black, true);
        TarnelUtils::paintWatermark(painter, QRectF(0, 0, 50, 30), QString(), Qt::black, false);
    }
    QCOMPARE(image, transparentImage(50, 30));

    {
        QPainter painter(&image);
        TarnelUtils::paintWatermark(painter, QRectF(0, 0, 50, 30), QStringLiteral("DRAFT"), Qt::black, true);
    }
    // The counterpart to the check above: a real text does change the same blank image.
    QVERIFY(image != transparentImage(50, 30));
}

void TestPainting::svgPatternWarnsAboutUnusableUrls()
{
    QImage image = transparentImage(20, 20);
    QPainter painter(&image);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^paintRoundedRectangleWithSVGPattern: patternUrl is not a valid local file or qrc URL:")));
    TarnelUtils::paintRoundedRectangleWithSVGPattern(painter, QRectF(0, 0, 20, 20), 0, 0, 0, 0, 1.0,
                                                     QUrl(QStringLiteral("https://example.org/p.svg")), 1.0);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^paintRoundedRectangleWithSVGPattern: SVG file is not valid:")));
    TarnelUtils::paintRoundedRectangleWithSVGPattern(painter, QRectF(0, 0, 20, 20), 0, 0, 0, 0, 1.0,
                                                     QUrl(QStringLiteral("qrc:/nothing/here.svg")), 2.0);
    // The key is the URL, a colon and the scale, with 2.0 written as "2". A file that could not be
    // loaded must not leave an entry.
    QVERIFY(!TarnelUtils::paintImageExistsInCache(QStringLiteral("qrc:/nothing/here.svg:2")));

    QTemporaryDir dir;
    QFile svg(dir.filePath(QStringLiteral("dots.svg")));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="2" height="2" fill="#000"/></svg>)");
    // Closing writes the buffered text to disk, so the helper reads a complete file.
    svg.close();
    const QUrl url = QUrl::fromLocalFile(svg.fileName());
    TarnelUtils::paintRoundedRectangleWithSVGPattern(painter, QRectF(0, 0, 20, 20), 0, 0, 0, 0, 1.0, url, 2.0);
    // The scale sets the resolution of the cached tile, 4 x 2 = 8 pixels a side, and not the size
    // of the pattern: on the image a tile still covers 4 x 4.
    QCOMPARE(TarnelUtils::getPaintImageFromCache(url.toString() + QStringLiteral(":2")).size(), QSize(8, 8));
    painter.end();
    // The pattern tiles at its own size: 2 x 2 black squares every 4 pixels.
    QVERIFY(qAlpha(image.pixel(1, 1)) > 200);
    QCOMPARE(qAlpha(image.pixel(3, 3)), 0);
    // 5 is 1 past the start of the second tile, so this point falls in that tile's black square,
    // while (3, 3) falls in the clear part of the first.
    QVERIFY(qAlpha(image.pixel(5, 5)) > 200);
}

void TestPainting::concurrentExportsShareTheCachesSafely()
{
    // Two exports on worker threads fill the caches while each clears them when it ends:
    // the tables must stay consistent (no crash, every image found is a whole one).
    std::atomic<int> tornImages = 0;
    // The counter is captured by reference and so must outlive the threads, which the joins below
    // ensure.
    auto cacheJob = [&tornImages](int seed) {
        QImage image = transparentImage(4, 4);
        image.fill(QColor(seed, 0, 0));
        for (int i = 0; i < 20000; ++i) {
            // The seed in the key keeps the two cache jobs from adding the same entry.
            const QString key = QStringLiteral("job%1-%2").arg(seed).arg(i);
            if (!TarnelUtils::paintImageExistsInCache(key)) {
                TarnelUtils::addPaintImageToCache(key, image);
            }
            const QImage found = TarnelUtils::getPaintImageFromCache(key);
            // A null image is a normal result, since another thread may clear the cache between
            // the add and the look-up. An image of another size counts as torn.
            if (!found.isNull() && found.size() != QSize(4, 4)) {
                ++tornImages;
            }
            // Clears after every 500 rounds, so 40 times in 20000, while the other threads are
            // adding and reading.
            if (i % 500 == 499) {
                TarnelUtils::clearPaintCache();
            }
        }
    };
    auto exportJob = [](int seed) {
        for (int round = 0; round < 10; ++round) {
            // Buffer, writer and painter belong to one round of one thread, so the caches are what
            // the threads share.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            QPainter painter(&pdf);
            for (int i = 0; i < 10; ++i) {
                // Colour, radius (0 to 4) and blur (3 to 6) vary with i, so a round asks for many
                // different shadows and strips instead of hitting one entry.
                const QColor color((seed * 37 + i * 11) % 256, i * 13 % 256, 90, 200);
                TarnelUtils::paintRoundedRectangleFuzzyContour(painter, QRectF(10, 10, 80, 40), i % 5, color, 3 + i % 4);
                TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(painter, QRectF(10, 10, 80, 40), 2, 2, 2, 2,
                                                                            1.0, color, Qt::white, i % 2 == 0);
            }
            painter.end();
            // Clears while the other export may still be painting from the same caches, as happens
            // when one export ends before another.
            TarnelUtils::clearPaintCache();
        }
    };
    std::thread first(cacheJob, 1);
    std::thread second(cacheJob, 2);
    std::thread third(exportJob, 3);
    std::thread fourth(exportJob, 4);
    // All four threads have to be joined before the count is read; destroying a std::thread that
    // is still joinable would also end the program.
    first.join();
    second.join();
    third.join();
    fourth.join();
    QCOMPARE(tornImages.load(), 0);
}

QTEST_MAIN(TestPainting)
#include "tst_painting.moc"
