/*
 * Checks how the previews turn a system view, or one instance of it, into an implicit size, a
 * scaled drawing and change signals. Each test builds a view from plain boxes, hands it to a
 * preview and reads sizes, or paints the preview into an image and looks for pixels that are not
 * transparent. Painting calls paint() directly, so no window is needed. The two palettes are
 * filled once before the tests and shared by them. Tests detach views that live on the stack
 * before leaving.
 */
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/systemview/quickitems/systemviewinstancepreview.h>
#include <TarnelFramework/systemview/quickitems/systemviewpreview.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

#include "systemviewtestinstances.h"

// The box has no parent: callers pass it straight to a view and do not delete it, except where
// deletion itself is tested.
static TestInstance* s_previewBox(double x, double y, double width, double height)
{
    auto* box = new TestInstance;
    box->setposition(x, y);
    box->setsize(width, height);
    return box;
}

// Rows of the first and last pixel that is not transparent.
static std::pair<int, int> s_inkedRows(const QImage& image)
{
    // Both stay -1 for an image with no visible pixel, which is how the tests recognise that
    // nothing was painted.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                // Only the first inked row sets this, while the last one is overwritten by each
                // later inked row. One visible pixel settles a row, hence the break: ink in rows
                // 25 to 114 gives {25, 114}.
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Paints at the preview's current size, cut to whole pixels, so a test sets the size first. The
// fill is needed because a new QImage holds undefined pixels, which would count as ink.
static QImage s_paintPreview(SystemViewPreview& preview)
{
    QImage image(int(preview.width()), int(preview.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    preview.paint(&painter);
    return image;
}

class TestSystemViewPreviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void withoutViewNothingIsPainted();
    void paddings();
    void deletedViewIsForgotten();
    // Supplies the rows for implicitSize(), which Qt Test runs once per row.
    void implicitSize_data();
    void implicitSize();
    void constrainedHeight();
    void drawingIsCentredInTheWholeItem();
    void instancePreview();

private:
    // With a transparent window colour only the instances leave ink, so their rows can be
    // measured. The filled one makes the background visible as well.
    SystemViewThemePalette _clear;
    SystemViewThemePalette _filled;
};

void TestSystemViewPreviews::initTestCase()
{
    _clear.setwindowColor(Qt::transparent);
    _filled.setwindowColor(QColor(10, 20, 30));
}

void TestSystemViewPreviews::withoutViewNothingIsPainted()
{
    SystemViewPreview preview;
    // Without a view the implicit size is 1 by 1, not 0, and a palette or an explicit size does
    // not change that.
    QCOMPARE(preview.implicitWidth(), 1.0);
    QCOMPARE(preview.implicitHeight(), 1.0);
    QVERIFY(preview.flags().testFlag(QQuickItem::ItemHasContents));
    QVERIFY(preview.antialiasing());
    preview.setSize(QSizeF(100, 50));
    preview.setpalette(&_filled);
    QCOMPARE(s_inkedRows(s_paintPreview(preview)), std::make_pair(-1, -1));
    QCOMPARE(preview.implicitWidth(), 1.0);
    QCOMPARE(preview.implicitHeight(), 1.0);

    // A view without palette paints nothing either.
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("View"));
    view.rootInstance()->addInstance(s_previewBox(0, 0, 100, 50));
    preview.setpalette(nullptr);
    preview.setsystemView(&view);
    QCOMPARE(s_inkedRows(s_paintPreview(preview)), std::make_pair(-1, -1));
    preview.setpalette(&_filled);
    const QImage image = s_paintPreview(preview);
    QCOMPARE(image.pixelColor(50, 25), QColor(10, 20, 30));
    // The view is declared after the preview and is therefore destroyed first, so it is detached
    // while both exist.
    preview.setsystemView(nullptr);
}

void TestSystemViewPreviews::paddings()
{
    SystemViewPreview preview;
    QSignalSpy top(&preview, &SystemViewPreview::topPaddingChanged);
    QSignalSpy left(&preview, &SystemViewPreview::leftPaddingChanged);
    // Negative paddings are clamped to 0. The clamped value is what gets compared: here 0 stays 0
    // and no signal comes, while the same call after 7 is a real change.
    preview.settopPadding(-5);
    QCOMPARE(preview.topPadding(), 0.0);
    QCOMPARE(top.count(), 0); // still 0
    preview.settopPadding(7);
    preview.settopPadding(7);
    QCOMPARE(top.count(), 1);
    preview.settopPadding(-5);
    QCOMPARE(preview.topPadding(), 0.0);
    QCOMPARE(top.count(), 2);

    // Paddings count in the implicit size of a drawing.
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("View"));
    view.rootInstance()->addInstance(s_previewBox(0, 0, 100, 50));
    preview.setsystemView(&view);
    preview.setleftPadding(4);
    preview.setrightPadding(6);
    preview.setbottomPadding(2);
    QCOMPARE(left.count(), 1);
    // 100 + 4 + 6 wide and 50 + 0 + 2 high, the top padding being back at 0.
    QCOMPARE(preview.implicitWidth(), 110.0);
    QCOMPARE(preview.implicitHeight(), 52.0);
    preview.setsystemView(nullptr);
}

void TestSystemViewPreviews::deletedViewIsForgotten()
{
    SystemViewPreview preview;
    auto* view = new SystemView(TarnelUtils::generateUUID(), QStringLiteral("Gone"));
    view->rootInstance()->addInstance(s_previewBox(0, 0, 300, 200));
    preview.setsystemView(view);
    QCOMPARE(preview.implicitWidth(), 300.0);
    QCOMPARE(preview.implicitHeight(), 200.0);

    // Created after the view is set, so it counts only the signal caused by the deletion.
    QSignalSpy changed(&preview, &SystemViewPreview::systemViewChanged);
    delete view;
    QCOMPARE(changed.count(), 1);
    QCOMPARE(preview.systemView(), nullptr);
    QCOMPARE(preview.implicitWidth(), 1.0);
    QCOMPARE(preview.implicitHeight(), 1.0);

    // The palette is watched too.
    auto* palette = new SystemViewThemePalette;
    preview.setpalette(palette);
    QSignalSpy paletteChanged(&preview, &SystemViewPreview::paletteChanged);
    delete palette;
    QCOMPARE(preview.palette(), nullptr);
    QCOMPARE(paletteChanged.count(), 1);
}

void TestSystemViewPreviews::implicitSize_data()
{
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<double>("horizontalPadding");
    QTest::addColumn<QSizeF>("implicit");

    // A fractional size becomes a whole number: 300.5 gives 301.
    QTest::newRow("small") << QSizeF(300.5, 200) << 0.0 << QSizeF(301, 200);
    // The width is capped at 16384 and the height keeps the proportions: 10000 * 16384 / 20000 =
    // 8192.
    QTest::newRow("20000 wide") << QSizeF(20000, 10000) << 0.0 << QSizeF(16384, 8192);
    // The cap includes the paddings: 16384 - 384 leaves 16000 for the content, a scale of 0.8, so
    // the height is 8000.
    QTest::newRow("20000 wide, padded") << QSizeF(20000, 10000) << 384.0 << QSizeF(16384, 8000);
}

void TestSystemViewPreviews::implicitSize()
{
    QFETCH(QSizeF, content);
    QFETCH(double, horizontalPadding);
    QFETCH(QSizeF, implicit);
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("View"));
    view.rootInstance()->addInstance(s_previewBox(0, 0, content.width(), content.height()));
    SystemViewPreview preview;
    preview.setleftPadding(horizontalPadding / 2);
    preview.setrightPadding(horizontalPadding / 2);
    preview.setsystemView(&view);
    QCOMPARE(QSizeF(preview.implicitWidth(), preview.implicitHeight()), implicit);
    preview.setsystemView(nullptr);
}

void TestSystemViewPreviews::constrainedHeight()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("View"));
    view.rootInstance()->addInstance(s_previewBox(0, 0, 200, 100));
    SystemViewPreview preview;
    preview.setsystemView(&view);
    preview.setleftPadding(10);
    preview.setrightPadding(10);
    preview.settopPadding(5);
    preview.setbottomPadding(7);

    // Without a width the implicit height is all it can tell (an item's size
    // follows its implicit size until it is set).
    preview.setWidth(0);
    QCOMPARE(preview.constrainedHeight(), preview.implicitHeight());
    QCOMPARE(preview.bottomY(), preview.implicitHeight());

    // Twice as wide as the content: twice its height plus the paddings.
    QSignalSpy changed(&preview, &SystemViewPreview::constrainedHeightChanged);
    // 420 less the side paddings of 20 leaves 400, a scale of 2 for the 200 wide box. Its height
    // of 200 plus 5 and 7 makes 212; bottomY leaves out the bottom padding, hence 205.
    preview.setWidth(420);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(preview.constrainedHeight(), 212.0);
    QCOMPARE(preview.bottomY(), 205.0);
    preview.setHeight(300); // only the width matters
    QCOMPARE(changed.count(), 1);
    preview.setsystemView(nullptr);
}

void TestSystemViewPreviews::drawingIsCentredInTheWholeItem()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("View"));
    view.rootInstance()->addInstance(s_previewBox(0, 0, 200, 100));
    SystemViewPreview preview;
    preview.setsystemView(&view);
    preview.setpalette(&_clear);
    preview.setSize(QSizeF(200, 140));

    // The top padding shrinks the drawing to 90 high; it is centred in all 140.
    preview.settopPadding(50);
    // Starts after the padding is set, so the setter's own signals are not counted; painting is
    // what moves bottomY here.
    QSignalSpy bottom(&preview, &SystemViewPreview::bottomYChanged);
    const auto [first, last] = s_inkedRows(s_paintPreview(preview));
    // 140 - 50 leaves 90, so the box is drawn at 0.9. Centred in 140 it starts at (140 - 90) / 2 =
    // 25 and ends at 115; one pixel of tolerance covers rounding at the edges.
    QVERIFY2(std::abs(first - 25) <= 1, qPrintable(QString::number(first)));
    QVERIFY2(std::abs(last - 115) <= 1, qPrintable(QString::number(last)));
    QCOMPARE(preview.bottomY(), 115.0);
    QCOMPARE(bottom.count(), 1);

    // A filled palette fills the paddings too; a preview of no size paints nothing.
    preview.setpalette(&_filled);
    // Row 2 lies above the drawing, which starts near row 25, so its colour can only come from the
    // background.
    QCOMPARE(s_paintPreview(preview).pixelColor(100, 2), QColor(10, 20, 30));
    preview.setSize(QSizeF(0, 140));
    QPainter painter;
    // s_paintPreview() would make an image of no width, on which no painter can work. A separate
    // image gives paint() somewhere to draw, so its staying transparent means something.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    painter.begin(&image);
    preview.paint(&painter);
    painter.end();
    QCOMPARE(s_inkedRows(image), std::make_pair(-1, -1));
    preview.setsystemView(nullptr);
}

void TestSystemViewPreviews::instancePreview()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("View"));
    auto* small = s_previewBox(0, 0, 40, 30);
    auto* large = s_previewBox(100, 0, 400, 300);
    view.rootInstance()->addInstances({small, large});

    SystemViewInstancePreview preview;
    QSignalSpy changed(&preview, &SystemViewInstancePreview::instanceChanged);
    preview.setinstance(small);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(preview.implicitWidth(), 40.0);
    QCOMPARE(preview.implicitHeight(), 30.0);

    // The instance alone is not enough to paint: the view is needed too.
    preview.setpalette(&_clear);
    preview.setSize(QSizeF(80, 60));
    QCOMPARE(s_inkedRows(s_paintPreview(preview)), std::make_pair(-1, -1));
    preview.setsystemView(&view);
    const auto [first, last] = s_inkedRows(s_paintPreview(preview));
    // The small box alone, 40 by 30, fills 80 by 60 from top to bottom. Both boxes together, 500
    // by 300, would be only 48 high at that width and leave empty rows above and below.
    QVERIFY(first >= 0 && first <= 1 && last >= 58);

    // Deleted while the preview still shows it: the pointer must be reset with one more signal,
    // and the preview must stay usable for another instance of the same view.
    delete small;
    QCOMPARE(changed.count(), 2);
    QCOMPARE(preview.instance(), nullptr);
    QCOMPARE(preview.implicitWidth(), 1.0);
    QCOMPARE(s_inkedRows(s_paintPreview(preview)), std::make_pair(-1, -1));
    preview.setinstance(large);
    QCOMPARE(preview.implicitWidth(), 400.0);
    preview.setinstance(nullptr);
    preview.setsystemView(nullptr);
}

QTEST_MAIN(TestSystemViewPreviews)
#include "tst_systemviewpreviews.moc"
