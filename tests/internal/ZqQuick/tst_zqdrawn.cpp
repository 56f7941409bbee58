// Drawn check of the vector shapes: items rendered by Qt Quick's OpenGL renderer
// (Xvfb and Mesa's software OpenGL), their pixels read back and compared with what
// their geometry and colours give. No stored reference images.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTest>

#include <ZqQuick/zqquick.h>

namespace {

// Tolerance per channel of an expected colour.
const int s_drawnTolerance = 4;

bool s_drawnIsWhite(QRgb pixel)
{
    return (qRed(pixel) == 255) && (qGreen(pixel) == 255) && (qBlue(pixel) == 255);
}

QString s_drawnDescribe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

bool s_drawnIsNear(QRgb pixel, const QColor& expected)
{
    return (std::abs(qRed(pixel) - expected.red()) <= s_drawnTolerance)
        && (std::abs(qGreen(pixel) - expected.green()) <= s_drawnTolerance)
        && (std::abs(qBlue(pixel) - expected.blue()) <= s_drawnTolerance);
}

// The bounding box of the non-white pixels inside @p region.
QRect s_drawnBoundingBox(const QImage& image, const QRect& region)
{
    QRect box;
    const QRect clipped = region & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (!s_drawnIsWhite(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool s_drawnSameWithinOnePixel(const QRect& actual, const QRect& expected)
{
    return (std::abs(actual.left() - expected.left()) <= 1) && (std::abs(actual.top() - expected.top()) <= 1)
        && (std::abs(actual.right() - expected.right()) <= 1)
        && (std::abs(actual.bottom() - expected.bottom()) <= 1);
}

} // namespace

#define DRAWN_EXPECT_COLOR(image, point, color)                                                                   \
    QVERIFY2(s_drawnIsNear((image).pixel(point), (color)),                                                          \
             qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                                        \
                            .arg((point).x())                                                                       \
                            .arg((point).y())                                                                       \
                            .arg(s_drawnDescribe((image).pixel(point)), s_drawnDescribe((color).rgb()))))

// The non-white pixels around @p expectedBox (a margin of 12) fill exactly that box, within 1 px.
#define DRAWN_EXPECT_RECT(image, expectedBox, what)                                                                 \
    do {                                                                                                            \
        const QRect expected = (expectedBox);                                                                      \
        const QRect actualBox = s_drawnBoundingBox((image), expected.adjusted(-12, -12, 12, 12));                  \
        QVERIFY2(s_drawnSameWithinOnePixel(actualBox, expected),                                                   \
                 qPrintable(QStringLiteral("non-white box of %1 is (%2, %3, %4 x %5), expected (%6, %7, %8 x %9)") \
                                .arg(what)                                                                          \
                                .arg(actualBox.x())                                                                 \
                                .arg(actualBox.y())                                                                 \
                                .arg(actualBox.width())                                                             \
                                .arg(actualBox.height())                                                            \
                                .arg(expected.x())                                                                  \
                                .arg(expected.y())                                                                  \
                                .arg(expected.width())                                                              \
                                .arg(expected.height())));                                                          \
    } while (false)

#define DRAWN_EXPECT_BOX(image, item, grownBy)                                                                      \
    DRAWN_EXPECT_RECT(image, s_drawnItemRect(item).adjusted(-(grownBy), -(grownBy), (grownBy), (grownBy)),          \
                      (item)->objectName())

namespace {

QRect s_drawnItemRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0.0, 0.0, item->width(), item->height())).toAlignedRect();
}

// The point at @p t of the cubic Bezier curve p0, p1, p2, p3.
QPointF s_drawnBezier(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

} // namespace

class tst_ZqDrawn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rectangles();
    void bubblesTrianglesAndSlices();
    void gradients();
    void lines();
    void svgShapes();
    void svgVectorItem();
    void scaledCurvedShapeHasNoCracks();
    void zoomedRoundedCornersStayRound();
    void curvedBezierFollowsItsCurve();
    void linkCurveAndDashedLine();
    void coincidentStopsMakeHardEdges();

private:
    /// Shows @p qml (an Item filling the window, on white) and grabs the window.
    bool _render(const QByteArray& qml, QImage& image);
    QQuickItem* _item(const char* name) const;

    std::unique_ptr<QQuickView> _view;
};

bool tst_ZqDrawn::_render(const QByteArray& qml, QImage& image)
{
    _view = std::make_unique<QQuickView>();
    ZqQuick::init(_view->engine());
    _view->setColor(Qt::white);
    auto* component = new QQmlComponent(_view->engine(), _view.get());
    component->setData("import QtQuick\nimport ZqQuick 1.0\n" + qml, QUrl(QStringLiteral("qrc:/drawn.qml")));
    QObject* root = component->create();
    if (root == nullptr) {
        qWarning().noquote() << component->errorString();
        return false;
    }
    _view->setContent(QUrl(), component, root);
    _view->resize(qobject_cast<QQuickItem*>(root)->size().toSize());
    _view->show();
    if (!QTest::qWaitForWindowExposed(_view.get()))
        return false;
    // A broken set-up (no OpenGL) would grab nothing of the shapes and must fail.
    const QSGRendererInterface::GraphicsApi api = _view->rendererInterface()->graphicsApi();
    if (api != QSGRendererInterface::OpenGL) {
        qWarning() << "the scene graph does not render with OpenGL but with" << api;
        return false;
    }
    image = _view->grabWindow().convertToFormat(QImage::Format_RGB32);
    if (image.devicePixelRatio() != 1.0) {
        qWarning() << "unexpected device pixel ratio" << image.devicePixelRatio();
        return false;
    }
    return !image.isNull();
}

QQuickItem* tst_ZqDrawn::_item(const char* name) const
{
    return _view->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
}

void tst_ZqDrawn::rectangles()
{
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 400; height: 260
    ZqRectangle {
        objectName: "framed"
        x: 30; y: 30; width: 100; height: 60
        radius: 20; color: "red"
        border.width: 6; border.color: "blue"
        fuzzyRadius: 8; fuzzyColor: "#80000000"
    }
    ZqRectangle {
        objectName: "sharpCorner"
        x: 200; y: 30; width: 100; height: 60
        radius: 20; topLeftRadius: 0; color: "red"
        border.width: 6; border.color: "blue"
        fuzzyRadius: 8; fuzzyColor: "#80000000"
    }
    ZqRectangle { objectName: "smooth"; x: 30; y: 140; width: 80; height: 60; radius: 10; color: "red" }
    ZqRectangle {
        objectName: "jagged"
        x: 150; y: 140; width: 80; height: 60; radius: 10; color: "red"; antialiasing: false
    }
    ZqRectangle {
        objectName: "innerShadow"
        x: 270; y: 140; width: 80; height: 60; radius: 10; color: "red"; fuzzyRadius: -10
    }
})",
                    image));

    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    const QColor white(Qt::white);

    for (const char* name : {"framed", "sharpCorner"}) {
        QQuickItem* item = _item(name);
        QVERIFY(item != nullptr);
        const QRect r = s_drawnItemRect(item);
        DRAWN_EXPECT_COLOR(image, r.center(), red);
        // The middle of each border band.
        const int midX = r.center().x();
        const int midY = r.center().y();
        DRAWN_EXPECT_COLOR(image, QPoint(midX, r.top() + 3), blue);
        DRAWN_EXPECT_COLOR(image, QPoint(midX, r.bottom() - 2), blue);
        DRAWN_EXPECT_COLOR(image, QPoint(r.left() + 3, midY), blue);
        DRAWN_EXPECT_COLOR(image, QPoint(r.right() - 2, midY), blue);
        DRAWN_EXPECT_COLOR(image, r.topLeft() + QPoint(-10, -10), white);
        // The halo grows the drawn area by its radius on each side.
        DRAWN_EXPECT_BOX(image, item, 8);
    }

    // Outside the rounded corner, within the halo: black at half opacity over white,
    // faded, is a grey.
    const QPoint haloPoint = s_drawnItemRect(_item("framed")).topLeft() + QPoint(3, 3);
    const QRgb halo = image.pixel(haloPoint);
    QVERIFY2(qRed(halo) == qGreen(halo) && qGreen(halo) == qBlue(halo) && qRed(halo) > 0 && qRed(halo) < 255,
             qPrintable(s_drawnDescribe(halo)));
    // A sharp corner carries the border up to the corner.
    DRAWN_EXPECT_COLOR(image, s_drawnItemRect(_item("sharpCorner")).topLeft() + QPoint(3, 3), blue);

    // Just outside the straight sides of the framed rectangle the edge fades from the blue
    // border into the grey halo, with no red of the fill under it (the fill's own band,
    // once drawn beneath the border's, tinted the edge red).
    {
        const QRect framed = s_drawnItemRect(_item("framed"));
        QList<QPoint> edge;
        for (int x = framed.left() + 30; x <= framed.right() - 30; x += 5)
            edge << QPoint(x, framed.top() - 1) << QPoint(x, framed.bottom() + 1);
        for (int y = framed.top() + 25; y <= framed.bottom() - 25; y += 5)
            edge << QPoint(framed.left() - 1, y) << QPoint(framed.right() + 1, y);
        for (const QPoint& point : std::as_const(edge)) {
            const QRgb pixel = image.pixel(point);
            QVERIFY2(qBlue(pixel) > qRed(pixel) + 20 && std::abs(qRed(pixel) - qGreen(pixel)) <= 6,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(point.x()).arg(point.y()).arg(s_drawnDescribe(pixel))));
        }
    }

    // The fill's antialiasing band blends the edge with the background.
    const QRect smooth = s_drawnItemRect(_item("smooth"));
    const QRgb fringe = image.pixel(smooth.left() - 1, smooth.center().y());
    QVERIFY2(qRed(fringe) >= 255 - s_drawnTolerance && qGreen(fringe) > s_drawnTolerance
                 && qGreen(fringe) < 255 - s_drawnTolerance && qBlue(fringe) == qGreen(fringe),
             qPrintable(s_drawnDescribe(fringe)));
    DRAWN_EXPECT_COLOR(image, smooth.center(), red);
    const QRect jagged = s_drawnItemRect(_item("jagged"));
    QCOMPARE(s_drawnDescribe(image.pixel(jagged.left() - 1, jagged.center().y())), s_drawnDescribe(white.rgb()));
    DRAWN_EXPECT_COLOR(image, jagged.center(), red);

    // The inner shadow darkens the fill near its edge, and stays inside it.
    QQuickItem* shadowed = _item("innerShadow");
    const QRect shadowRect = s_drawnItemRect(shadowed);
    DRAWN_EXPECT_COLOR(image, shadowRect.center(), red);
    const QRgb nearEdge = image.pixel(shadowRect.left() + 3, shadowRect.center().y());
    QVERIFY2(qRed(nearEdge) < 255 - s_drawnTolerance && qGreen(nearEdge) <= s_drawnTolerance,
             qPrintable(s_drawnDescribe(nearEdge)));
    DRAWN_EXPECT_BOX(image, shadowed, 0);
}

void tst_ZqDrawn::bubblesTrianglesAndSlices()
{
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 400; height: 260
    ZqRectangularBubbleShape { objectName: "bubble"; x: 40; y: 30; width: 100; height: 50; color: "green" }
    ZqRightTriangle { objectName: "triangle"; x: 180; y: 30; width: 60; height: 40; color: "blue" }
    ZqPieSlice { objectName: "disc"; x: 280; y: 30; width: 80; height: 80; color: "red" }
    ZqSmoothShadingRectangle {
        objectName: "shaded"; x: 40; y: 140; width: 80; height: 60
        topLeftColor: "red"; topRightColor: "lime"; bottomRightColor: "blue"; bottomLeftColor: "yellow"
    }
})",
                    image));

    const QColor green(0, 128, 0);

    // The default tail: on the left edge, 15 long, 20 wide, its middle 10 below the top.
    QQuickItem* bubble = _item("bubble");
    const QRect bubbleRect = s_drawnItemRect(bubble);
    DRAWN_EXPECT_COLOR(image, bubbleRect.center(), green);
    DRAWN_EXPECT_COLOR(image, QPoint(bubbleRect.left() - 5, bubbleRect.top() + 10), green);
    DRAWN_EXPECT_RECT(image, bubbleRect.adjusted(-15, 0, 0, 0), QStringLiteral("bubble"));

    // The right angle top-left: filled there, empty in the opposite corner.
    const QRect triangleRect = s_drawnItemRect(_item("triangle"));
    DRAWN_EXPECT_COLOR(image, triangleRect.topLeft() + QPoint(4, 4), QColor(Qt::blue));
    DRAWN_EXPECT_COLOR(image, triangleRect.bottomRight() - QPoint(4, 4), QColor(Qt::white));

    // A full sweep: a disc, the corners of its rectangle left empty.
    const QRect discRect = s_drawnItemRect(_item("disc"));
    DRAWN_EXPECT_COLOR(image, discRect.center(), QColor(Qt::red));
    for (const QPoint& corner : {discRect.topLeft() + QPoint(3, 3), discRect.topRight() + QPoint(-3, 3),
                                 discRect.bottomLeft() + QPoint(3, -3), discRect.bottomRight() - QPoint(3, 3)})
        DRAWN_EXPECT_COLOR(image, corner, QColor(Qt::white));

    // Near each corner its own colour, blended a little towards the others.
    const QRect shadedRect = s_drawnItemRect(_item("shaded"));
    const struct
    {
        QPoint point;
        QColor color;
    } shadedCorners[] = {
        {shadedRect.topLeft() + QPoint(3, 3), QColor(Qt::red)},
        {shadedRect.topRight() + QPoint(-3, 3), QColor(0, 255, 0)},
        {shadedRect.bottomRight() - QPoint(3, 3), QColor(Qt::blue)},
        {shadedRect.bottomLeft() + QPoint(3, -3), QColor(Qt::yellow)},
    };
    for (const auto& corner : shadedCorners) {
        const QRgb pixel = image.pixel(corner.point);
        const int distance = std::max({std::abs(qRed(pixel) - corner.color.red()),
                                       std::abs(qGreen(pixel) - corner.color.green()),
                                       std::abs(qBlue(pixel) - corner.color.blue())});
        // 3.5 px into 80 x 60 moves a bilinear blend by at most 0.1 of the colour range.
        QVERIFY2(distance <= 30, qPrintable(s_drawnDescribe(pixel) + QStringLiteral(" near ")
                                            + s_drawnDescribe(corner.color.rgb())));
    }
}

void tst_ZqDrawn::gradients()
{
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 300; height: 160
    Gradient { id: redToBlue; GradientStop { position: 0; color: "red" } GradientStop { position: 1; color: "blue" } }
    ZqLinearGradientFill { objectName: "fill"; x: 30; y: 30; width: 100; height: 100; gradient: redToBlue }
    ZqLinearGradientBorder {
        objectName: "border"; x: 170; y: 50; width: 100; height: 60; borderWidth: 8; gradient: redToBlue
    }
})",
                    image));

    const QRect fill = s_drawnItemRect(_item("fill"));
    DRAWN_EXPECT_COLOR(image, QPoint(fill.center().x(), fill.top() + 2), QColor(250, 0, 5));
    DRAWN_EXPECT_COLOR(image, QPoint(fill.center().x(), fill.bottom() - 2), QColor(5, 0, 250));
    DRAWN_EXPECT_COLOR(image, QPoint(fill.center().x(), fill.top() + 50), QColor(128, 0, 128));
    DRAWN_EXPECT_BOX(image, _item("fill"), 0);

    const QRect border = s_drawnItemRect(_item("border"));
    DRAWN_EXPECT_COLOR(image, border.center(), QColor(Qt::white));
    DRAWN_EXPECT_COLOR(image, QPoint(border.left() + 4, border.top() + 30), QColor(128, 0, 128));
    DRAWN_EXPECT_BOX(image, _item("border"), 0);
}

void tst_ZqDrawn::lines()
{
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 200; height: 70
    ZqLine { x1: 10; y1: 20; x2: 190; y2: 20; strokeWidth: 6; stroke: "black" }
    ZqCubicBezierCurve {
        firstPoint: Qt.point(20, 45); firstControlPoint: Qt.point(60, 45)
        secondControlPoint: Qt.point(120, 45); secondPoint: Qt.point(180, 45)
        strokeWidth: 4; stroke: "blue"
    }
})",
                    image));

    const QColor black(Qt::black);
    for (int x = 12; x <= 188; x += 8)
        DRAWN_EXPECT_COLOR(image, QPoint(x, 20), black);
    DRAWN_EXPECT_COLOR(image, QPoint(100, 30), QColor(Qt::white));
    // Flat caps: the strip ends exactly at the end points, 3 px on each side of the segment.
    DRAWN_EXPECT_RECT(image, QRect(10, 17, 180, 6), QStringLiteral("line"));

    // A straight curve: its colour along the line, nothing 5 px above it.
    for (int x = 30; x <= 170; x += 20) {
        DRAWN_EXPECT_COLOR(image, QPoint(x, 45), QColor(Qt::blue));
        DRAWN_EXPECT_COLOR(image, QPoint(x, 40), QColor(Qt::white));
    }
}

void tst_ZqDrawn::svgShapes()
{
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 300; height: 160
    ZqSvgRectangle {
        objectName: "svgRectangle"
        x: 30; y: 30; width: 100; height: 60
        fill: "green"; stroke: "blue"; strokeWidth: 8
    }
    ZqSvgPath {
        objectName: "svgTriangle"
        x: 180; y: 40; width: 60; height: 40
        path: "M0 0 L60 0 L0 40 Z"; fill: "red"
    }
})",
                    image));

    QQuickItem* rectangle = _item("svgRectangle");
    QVERIFY(rectangle != nullptr);
    const QRect r = s_drawnItemRect(rectangle);
    DRAWN_EXPECT_COLOR(image, r.center(), QColor(0, 128, 0)); // SVG and QML "green"
    DRAWN_EXPECT_COLOR(image, QPoint(r.left(), r.center().y()), QColor(Qt::blue));
    // The stroke is centred on the outline: half of it lies outside.
    DRAWN_EXPECT_BOX(image, rectangle, 4);

    QQuickItem* triangle = _item("svgTriangle");
    QVERIFY(triangle != nullptr);
    const QRect t = s_drawnItemRect(triangle);
    DRAWN_EXPECT_COLOR(image, t.topLeft() + QPoint(4, 4), QColor(Qt::red));
    DRAWN_EXPECT_COLOR(image, t.bottomRight() + QPoint(-4, -4), QColor(Qt::white));
}

void tst_ZqDrawn::svgVectorItem()
{
    // A group holding a path from (20, 30) to (100, 30) stroked blue 6 wide with square caps,
    // and a circle of radius 30 at (150, 70) filled green; shown whole at the origin.
    const QUrl fixture = QUrl::fromLocalFile(QStringLiteral(ZQ_TEST_SVG_DIR "/stroked_path_and_filled_circle.svg"));
    QImage image;
    QVERIFY(_render(QStringLiteral(R"(
Item {
    width: 220; height: 130
    ZqSvgVectorFileCache { id: cache; svgFile: "%1" }
    ZqSvgVectorItem { objectName: "vector"; svgVectorFileCache: cache; displayWholeSvgFile: true }
})")
                        .arg(fixture.toString())
                        .toUtf8(),
                    image));
    QQuickItem* vector = _item("vector");
    QVERIFY(vector != nullptr);
    QCOMPARE(vector->position(), QPointF(0, 0));

    DRAWN_EXPECT_COLOR(image, QPoint(150, 70), QColor(0, 255, 0));
    DRAWN_EXPECT_COLOR(image, QPoint(60, 30), QColor(Qt::blue));
    DRAWN_EXPECT_COLOR(image, QPoint(30, 30), QColor(Qt::blue));
    DRAWN_EXPECT_COLOR(image, QPoint(110, 50), QColor(Qt::white));
    // The circle's bounds and the path's grown by half the stroke width.
    const QRectF circle(120, 40, 60, 60);
    const QRectF path = QRectF(20, 30, 80, 0).adjusted(-3, -3, 3, 3);
    DRAWN_EXPECT_RECT(image, (circle | path).toAlignedRect(), QStringLiteral("the SVG drawing"));
}

void tst_ZqDrawn::zoomedRoundedCornersStayRound()
{
    // A rectangle of radius 8 under an ancestor zoomed 6 times: its corners are 48 px arcs
    // on screen. Along rays from a corner's centre, the edge (where the light fill meets
    // the dark background halfway, read between pixels) must stay at one distance; chords
    // cut for the radius in item units (4 per corner) moved it by 0.9 px between ends and
    // middles.
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 280; height: 280
    Rectangle { anchors.fill: parent; color: "#101010" }
    Item {
        x: 10; y: 10; width: 40; height: 40
        transformOrigin: Item.TopLeft; scale: 6
        ZqRectangle { width: 40; height: 40; radius: 8; color: "white"; antialiasing: true }
    }
}
)",
                    image));
    // Green channel between pixel centres, from 0 (background) to 1 (fill).
    const auto level = [&image](double x, double y) {
        const double fx = x - 0.5;
        const double fy = y - 0.5;
        const int x0 = int(std::floor(fx));
        const int y0 = int(std::floor(fy));
        const double tx = fx - x0;
        const double ty = fy - y0;
        const auto g = [&image](int px, int py) { return (qGreen(image.pixel(px, py)) - 16) / 239.0; };
        return (1 - ty) * ((1 - tx) * g(x0, y0) + tx * g(x0 + 1, y0)) + ty * ((1 - tx) * g(x0, y0 + 1) + tx * g(x0 + 1, y0 + 1));
    };
    // Corner centres on screen and the angle each quarter starts at (clockwise on screen).
    const struct
    {
        QPointF center;
        double start;
    } corners[] = {{QPointF(58, 58), M_PI}, {QPointF(202, 58), 1.5 * M_PI}, {QPointF(202, 202), 0.0},
                   {QPointF(58, 202), 0.5 * M_PI}};
    for (const auto& corner : corners) {
        double nearest = 1e9;
        double farthest = 0.0;
        for (int degree = 5; degree <= 85; ++degree) {
            const double angle = corner.start + degree * M_PI / 180.0;
            const QPointF direction(std::cos(angle), std::sin(angle));
            double edge = 0.0;
            for (double d = 40.0; d < 60.0; d += 0.02) {
                const QPointF point = corner.center + d * direction;
                if (level(point.x(), point.y()) < 0.5) {
                    edge = d;
                    break;
                }
            }
            QVERIFY2(edge > 0.0, "no edge found");
            nearest = std::min(nearest, edge);
            farthest = std::max(farthest, edge);
        }
        QVERIFY2(farthest - nearest < 0.35,
                 qPrintable(QStringLiteral("edge between %1 and %2 px from the corner's centre").arg(nearest).arg(farthest)));
    }
}

void tst_ZqDrawn::scaledCurvedShapeHasNoCracks()
{
    // A circle of 30 drawn 6 times larger on a dark background: the fill and its
    // antialiasing band must meet without gaps, so no pixel inside the outline shows the
    // background. Once fill and band were flattened apart and single dark pixels showed.
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 220; height: 220
    Rectangle { anchors.fill: parent; color: "#101010" }
    ZqSvgCircle {
        objectName: "circle"; x: 20; y: 20; width: 30; height: 30
        antialiasing: true; fill: "#ffd000"; strokeWidth: 0
        transformOrigin: Item.TopLeft; scale: 6
    }
    ZqSvgPath {
        objectName: "blob"; x: 110; y: 10; width: 16; height: 16
        antialiasing: true; fill: "#ffd000"; strokeWidth: 0
        path: "M8 0 C 14 0 16 4 16 8 C 16 14 10 16 8 16 C 2 16 0 12 0 8 C 0 3 4 0 8 0 Z"
        transformOrigin: Item.TopLeft; scale: 4
    }
})",
                    image));
    const QPointF centre(20 + 90, 20 + 90);
    const double radius = 90;
    const auto red = [&image](const QPointF& p) { return qRed(image.pixel(int(p.x()), int(p.y()))); };
    int checked = 0;
    for (int y = 20; y < 200; ++y) {
        for (int x = 20; x < 200; ++x) {
            const QPointF p(x + 0.5, y + 0.5);
            const double d = std::hypot(p.x() - centre.x(), p.y() - centre.y());
            if (d >= radius - 1.0)
                continue;
            ++checked;
            const int here = qRed(image.pixel(x, y));
            // Well inside: the fill itself.
            if (d < radius - 4.0) {
                QVERIFY2(here >= 240, qPrintable(QStringLiteral("pixel (%1, %2) inside the circle is %3")
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(s_drawnDescribe(image.pixel(x, y)))));
                continue;
            }
            // Near the edge the colour fades outwards only: a pixel darker than both its
            // neighbours across the edge is a crack between the fill and its band.
            const QPointF outwards = (p - centre) / d * 1.5;
            const int inner = red(p - outwards);
            const int outer = red(p + outwards);
            QVERIFY2(!(here + 30 < inner && here + 30 < outer),
                     qPrintable(QStringLiteral("pixel (%1, %2) at the edge is %3, its neighbours %4 and %5")
                                    .arg(x)
                                    .arg(y)
                                    .arg(s_drawnDescribe(image.pixel(x, y)))
                                    .arg(inner)
                                    .arg(outer)));
        }
    }
    QVERIFY(checked > 20000);
    // The curved path: the pixels of its inner disc (radius 6 of 8 around its centre).
    for (int y = 10 + 8; y < 10 + 56; ++y) {
        for (int x = 110 + 8; x < 110 + 56; ++x) {
            if (std::hypot(x + 0.5 - (110 + 32), y + 0.5 - (10 + 32)) >= 24)
                continue;
            QVERIFY2(qRed(image.pixel(x, y)) >= 135,
                     qPrintable(QStringLiteral("pixel (%1, %2) inside the path is %3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(s_drawnDescribe(image.pixel(x, y)))));
        }
    }
}

void tst_ZqDrawn::curvedBezierFollowsItsCurve()
{
    const QPointF p0(20, 110), p1(60, 10), p2(160, 10), p3(200, 110);
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 220; height: 130
    ZqCubicBezierCurve {
        firstPoint: Qt.point(20, 110); firstControlPoint: Qt.point(60, 10)
        secondControlPoint: Qt.point(160, 10); secondPoint: Qt.point(200, 110)
        strokeWidth: 4; stroke: "blue"
    }
})",
                    image));
    QList<QPointF> samples;
    for (int i = 0; i <= 2000; ++i)
        samples.append(s_drawnBezier(p0, p1, p2, p3, i / 2000.0));
    // On the curve: the stroke's colour.
    for (int i = 20; i <= 1980; i += 40) {
        const QPoint at = samples.at(i).toPoint();
        DRAWN_EXPECT_COLOR(image, at, QColor(Qt::blue));
    }
    // Every coloured pixel lies within half the width (and a pixel of antialiasing) of it.
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (s_drawnIsWhite(image.pixel(x, y)))
                continue;
            ++coloured;
            const QPointF p(x + 0.5, y + 0.5);
            double nearest = 1e9;
            for (const QPointF& sample : std::as_const(samples))
                nearest = std::min(nearest, std::hypot(sample.x() - p.x(), sample.y() - p.y()));
            QVERIFY2(nearest <= 2.0 + 1.5,
                     qPrintable(QStringLiteral("pixel (%1, %2) is %3 away from the curve").arg(x).arg(y).arg(nearest)));
        }
    }
    QVERIFY(coloured > 4 * 200);
}

void tst_ZqDrawn::linkCurveAndDashedLine()
{
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 220; height: 120
    ZqTwoStrokesCubicBezierCurve {
        firstPoint: Qt.point(10, 30); firstControlPoint: Qt.point(80, 30)
        secondControlPoint: Qt.point(140, 30); secondPoint: Qt.point(210, 30)
        strokeWidth: 6; stroke: "blue"; outerStrokeWidth: 4; outerStroke: "red"
    }
    ZqCubicBezierCurve {
        firstPoint: Qt.point(10, 90); firstControlPoint: Qt.point(80, 90)
        secondControlPoint: Qt.point(140, 90); secondPoint: Qt.point(210, 90)
        strokeWidth: 4; stroke: "black"; strokeDashArray: "10 10"
    }
})",
                    image));
    // The link: blue in the middle, red casing on both sides, white beyond.
    for (int x = 20; x <= 200; x += 20) {
        DRAWN_EXPECT_COLOR(image, QPoint(x, 30), QColor(Qt::blue));
        DRAWN_EXPECT_COLOR(image, QPoint(x, 30 - 5), QColor(Qt::red));
        DRAWN_EXPECT_COLOR(image, QPoint(x, 30 + 4), QColor(Qt::red));
        DRAWN_EXPECT_COLOR(image, QPoint(x, 30 - 10), QColor(Qt::white));
        DRAWN_EXPECT_COLOR(image, QPoint(x, 30 + 9), QColor(Qt::white));
    }
    // The dashes: 10 drawn, 10 left out, from the start.
    for (int k = 0; k < 10; ++k) {
        DRAWN_EXPECT_COLOR(image, QPoint(10 + 20 * k + 5, 90), QColor(Qt::black));
        DRAWN_EXPECT_COLOR(image, QPoint(10 + 20 * k + 15, 90), QColor(Qt::white));
    }
}

void tst_ZqDrawn::coincidentStopsMakeHardEdges()
{
    // Two stops at 0.3: red to yellow up to it, lime to cyan from it. Yellow must show.
    QImage image;
    QVERIFY(_render(R"(
Item {
    width: 360; height: 140
    Gradient {
        id: hard
        GradientStop { position: 0; color: "red" }
        GradientStop { position: 0.3; color: "yellow" }
        GradientStop { position: 0.3; color: "lime" }
        GradientStop { position: 0.7; color: "cyan" }
        GradientStop { position: 1; color: "blue" }
    }
    ZqLinearGradientFill { objectName: "fill"; x: 20; y: 20; width: 80; height: 100; gradient: hard }
    ZqLinearGradientBorder { objectName: "border"; x: 140; y: 20; width: 80; height: 100; borderWidth: 16; gradient: hard }
    ZqFastLinearGradientBorder {
        objectName: "fast"; x: 260; y: 20; width: 80; height: 100; borderWidth: 16; gradient: hard
    }
})",
                    image));
    for (const char* name : {"fill", "border", "fast"}) {
        const QRect r = s_drawnItemRect(_item(name));
        const int x = r.left() + 8;
        // Just above the edge: nearly yellow; just below: nearly lime.
        const QRgb above = image.pixel(x, r.top() + 28);
        const QRgb below = image.pixel(x, r.top() + 31);
        QVERIFY2(qRed(above) >= 240 && qGreen(above) >= 200 && qBlue(above) <= 10,
                 qPrintable(QStringLiteral("%1 above the edge: %2").arg(name, s_drawnDescribe(above))));
        QVERIFY2(qRed(below) <= 10 && qGreen(below) >= 240 && qBlue(below) <= 40,
                 qPrintable(QStringLiteral("%1 below the edge: %2").arg(name, s_drawnDescribe(below))));
    }
}

QTEST_MAIN(tst_ZqDrawn)
#include "tst_zqdrawn.moc"
