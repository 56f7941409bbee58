// Drawn check of the canvas items (grids, connection points): declared in QML with the
// canvas's types (registered by the canvas test support), rendered by Qt Quick's OpenGL
// renderer (Xvfb and Mesa's software OpenGL), and pixels read back where the geometry puts a mark or nothing.
// Expected pixels come from the items' geometry and colours, never from stored images.
// A grid draws up to one step beyond its item (its host clips): the items stand apart.

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <memory>

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QWindow>
#include <QCoreApplication>
#include <QTest>

#include <QJsonObject>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/systemview/quickitems/linegrid.h>
#include <TarnelFramework/systemview/quickitems/pointgrid.h>
#include <TarnelFramework/systemview/quickitems/systemviewoverviewitem.h>
#include <TarnelFramework/systemview/quickitems/workspaceplane.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <StaticPlugins/Container/containercontroller.h>

#include "canvastestsupport.h"
#include "programqmltypes.h"
#include "systemviewtestinstances.h"

namespace {

// Formats the three colour channels for failure messages. Alpha is left out because the pixels
// passed in come from opaque grabs or from the rgb() of an expected colour.
QString s_canvasDrawnDescribe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// Compares channel by channel and ignores alpha, so an expected colour that is translucent must
// first be blended over what lies below it.
bool s_canvasDrawnIsNear(QRgb pixel, const QColor& expected)
{
    // The bound is inclusive: an expected channel of 100 accepts 96 to 104. It absorbs the
    // rounding of blending and of the conversion to 8 bits. Two colours closer than this cannot be
    // told apart, which is why several tests first check that their colours differ.
    const int tolerance = 4;
    return (std::abs(qRed(pixel) - expected.red()) <= tolerance)
        && (std::abs(qGreen(pixel) - expected.green()) <= tolerance)
        && (std::abs(qBlue(pixel) - expected.blue()) <= tolerance);
}

/// @p color at @p alpha over @p below.
QColor s_canvasDrawnOver(const QColor& color, const QColor& below, double alpha)
{
    // A plain source-over blend on an opaque background. The colour's own alpha is not read, so a
    // caller with a translucent colour has to pass its alphaF(). For example, a channel of 0 over
    // 1 at alpha 0.375 gives 0 * 0.375 + 1 * 0.625 = 0.625.
    return QColor::fromRgbF(color.redF() * alpha + below.redF() * (1 - alpha),
                            color.greenF() * alpha + below.greenF() * (1 - alpha),
                            color.blueF() * alpha + below.blueF() * (1 - alpha));
}

/// Antialiased strokes and points, lines of one pixel: the best pixel around the expected point.
bool s_canvasDrawnNearAround(const QImage& image, QPoint point, const QColor& expected)
{
    // Searches the 3 x 3 block centred on the point and accepts the first match. The point must
    // lie at least one pixel inside the image, since QImage::pixel() has no valid result outside
    // it. A match shows that the colour is present, not exactly where: positions are only checked
    // to within a pixel.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (s_canvasDrawnIsNear(image.pixel(point + QPoint(dx, dy)), expected))
                return true;
        }
    }
    return false;
}

// The scene shared by most tests, in horizontal bands that do not overlap: grids at y 0 to 200,
// connection points from 200, the link from 260, the tool from 330 and the class frame from 400.
// The C++ side finds items by objectName and reads the theme's colours through the root's
// properties, so renaming either breaks a test at run time, not at compile time. The tests' pixel
// coordinates are sums of these positions: the first point's centre is 200 + 20 + 11 = 231 down
// the window.
const char* const s_canvasDrawnScene = R"(
import QtQuick
import Tarnel.SystemView 1.0

Item {
    width: 440
    height: 520

    readonly property color windowColor: SystemViewTheme.palette.windowColor
    readonly property color ioString: SystemViewTheme.palette.ioString
    readonly property color ioNumeric: SystemViewTheme.palette.ioNumeric
    readonly property color ioTrigger: SystemViewTheme.palette.ioTrigger
    readonly property color triggerHollowedColor: SystemViewTheme.palette.triggerHollowedColor
    readonly property color linkNumericDefaultColor: SystemViewTheme.palette.linkNumericDefaultColor
    readonly property color linkSelectionColor: SystemViewTheme.palette.linkSelectionColor
    readonly property color toolDefaultFillColor: SystemViewTheme.palette.toolDefaultFillColor
    readonly property color toolSelectedBorderColor: SystemViewTheme.palette.toolSelectedBorderColor
    readonly property color selectionColor: SystemViewTheme.palette.selectionColor

    // The document colour @p color at @p opacity.
    function colorWithOpacity(color, opacity) {
        return SystemViewTheme.colorWithOpacity(color, opacity, SystemViewTheme.palette);
    }

    // The colour of a first-level instance of colour @p color for @p usage.
    function instanceColor(color, usage) {
        return SystemViewTheme.instanceColorFor(true, color, usage, SystemViewTheme.palette);
    }

    // Connection points over the window colour, their centres at (51, 231), (111, 231),
    // (171, 231) and (231, 231).
    Rectangle {
        x: 0; y: 200; width: 440; height: 60
        color: SystemViewTheme.palette.windowColor

        IOConnectionPoint { objectName: "stringOutput"; x: 40; y: 20 }
        IOConnectionPoint { objectName: "integerInput"; x: 100; y: 20 }
        TriggerConnectionPoint { objectName: "unlinkedTrigger"; x: 160; y: 23 }
        TriggerConnectionPoint { objectName: "linkedTrigger"; x: 220; y: 23 }
    }

    // A link between the points centred at (60, 290) and (260, 290).
    Rectangle {
        objectName: "links"
        x: 0; y: 0; width: 440; height: 330
        color: "transparent"

        Rectangle {
            x: 0; y: 260; width: 440; height: 70
            color: SystemViewTheme.palette.windowColor
        }
        IOConnectionPoint { objectName: "linkSource"; x: 49; y: 279 }
        IOConnectionPoint { objectName: "linkDestination"; x: 249; y: 279 }
        LinkItem { objectName: "link" }
    }

    // A tool 120 x 60 at (20, 335), framed as when selected at zoom 1.
    Rectangle {
        x: 0; y: 330; width: 440; height: 70
        color: SystemViewTheme.palette.windowColor

        ToolInstanceViewItem {
            objectName: "tool"
            x: 20; y: 5; width: 120; height: 60
            borderVisible: true
            borderWidth: 3
            borderColor: SystemViewTheme.palette.toolSelectedBorderColor
        }
    }

    // A class instance 250 x 100 at (20, 410), through its frame at zoom 1.
    Rectangle {
        x: 0; y: 400; width: 440; height: 120
        color: SystemViewTheme.palette.windowColor

        ResizableInstanceContainerItem {
            objectName: "classFrame"
            zoom: 1
            parentVisibleArea: Qt.rect(-1000, -1000, 2000, 2000)
        }
    }

    PointGrid {
        objectName: "points"
        x: 0; y: 0; width: 200; height: 200
        color: "#ff0000"
        offsetX: 10; offsetY: 10
        spacing: 40
        pointSize: 6
    }
    LineGrid {
        objectName: "lines"
        x: 240; y: 0; width: 200; height: 200
        color: "#ff0000"
        offsetX: 15; offsetY: 25
        spacing: 40
        lineWidth: 3
    }
}
)";

// A rubber band over white, driven by the pointer.
const char* const s_canvasDrawnRubberBandScene = R"(
import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

Rectangle {
    width: 200
    height: 120
    color: "white"

    readonly property color orange: TarnelTheme.orvcolorOrange1

    RubberBandSelection {
        objectName: "rubberBand"
        anchors.fill: parent
    }
}
)";

// The whole canvas of a view, over the window colour.
const char* const s_canvasDrawnZoomableScene = R"(
import QtQuick
import Tarnel.SystemView 1.0

Rectangle {
    width: 600
    height: 400
    color: SystemViewTheme.palette.windowColor

    readonly property color windowColor: SystemViewTheme.palette.windowColor
    readonly property color pointsColor: SystemViewTheme.palette.backgroundPointsColor
    readonly property color linkColor: SystemViewTheme.palette.linkNumericDefaultColor
    readonly property color ioNumeric: SystemViewTheme.palette.ioNumeric
    readonly property color selectionColor: SystemViewTheme.palette.selectionColor
    readonly property real overviewMaximumZoom: SystemViewTheme.overviewMaximumZoom

    function instanceColor(color, usage) {
        return SystemViewTheme.instanceColorFor(true, color, usage, SystemViewTheme.palette);
    }

    ZoomableSystemView {
        objectName: "view"
        anchors.fill: parent
    }
}
)";

/// A new empty document of the handler whose library holds the class "Pump" (an integer input
/// "in" and output "out"), with the program's singletons the canvas reads.
TestClassType* s_canvasDrawnPumpDocument()
{
    // Registration comes before a test creates the scene that shows the document, because the
    // scene's QML needs the types when it is compiled.
    registerProgramQmlTypes();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Replaces the document of a handler that is shared by the whole process. The tests that call
    // this function end with clearCurrentDocument(), so that the next one starts without their
    // instances.
    handler.setdocument(handler.createEmptySystemDocument());
    // The class gets its IOs before it joins the library, and so before an instance is made from
    // it. The tests later look these IOs up by direction and name. The returned pointer is for use
    // while the document lives; the tests do not delete it.
    auto* type = new TestClassType(QStringLiteral("Pump"));
    type->addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
    type->addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
    handler.document()->library()->addClass(type);
    return type;
}

/// The view that shows the scene, its root and a grab of its pixels.
class CanvasDrawnView
{
public:
    // Compiles and creates the scene but does not show it: the caller sets the size and the
    // document, then calls show(). If the QML has an error, root stays null and the view stays
    // empty, so the caller must check root first and can print component->errorString().
    explicit CanvasDrawnView(const char* scene = s_canvasDrawnScene)
    {
        // The engine is set up before the component is compiled in it, since the imports of the
        // scene are resolved at that moment.
        CanvasTestSupport::initEngine(view.engine());
        // The root of the shared scene is a bare Item that paints nothing, so this white is what
        // the grid tests expect between the marks.
        view.setColor(Qt::white);
        // The view keeps the component and the root item.
        component = new QQmlComponent(view.engine(), &view);
        // The scene is compiled from memory. The URL names no real file: it is the base for
        // relative URLs and the name shown in error messages.
        component->setData(scene, QUrl(QStringLiteral("qrc:/canvasdrawn.qml")));
        root = component->create();
        // setContent() takes a component and the object already created from it, which is why
        // creation happens above, where a null result can still be caught.
        if (root != nullptr)
            view.setContent(QUrl(), component, root);
    }

    // Renders the current state of the scene and returns it as opaque 32-bit pixels, whatever
    // format the window delivers. Pending animations and asynchronous loading are not waited for,
    // so tests process events before they call it.
    QImage grab() { return view.grabWindow().convertToFormat(QImage::Format_RGB32); }

    // Owns the engine, the component and the root item. The two pointers below are plain
    // references into it and become invalid together with it.
    QQuickView view;
    QQmlComponent* component = nullptr;
    QObject* root = nullptr;
};

} // namespace

// Checks one pixel and names its place and both colours on failure. It is a macro so that QVERIFY2
// reports the line of the check and returns from the test slot itself. It therefore fits only
// functions that return void, and the lines after a failed check do not run. The arguments are
// evaluated more than once, so they must have no side effects.
#define CANVAS_DRAWN_EXPECT(image, x, y, color)                                                                     \
    QVERIFY2(s_canvasDrawnIsNear((image).pixel((x), (y)), QColor(color)),                                           \
             qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                                         \
                            .arg(x)                                                                                 \
                            .arg(y)                                                                                 \
                            .arg(s_canvasDrawnDescribe((image).pixel((x), (y))),                                   \
                                 s_canvasDrawnDescribe(QColor(color).rgb()))))

// Qt Test runs the slots in the order of their declaration, after initTestCase(), and skips them
// if that one fails. Most of them work on the one window in _scene; the rubber band and the two
// tests of the whole canvas build a window of their own. A test that puts its own objects into the
// shared scene takes them out again before those objects die, because the items outlive the slot.
class tst_CanvasDrawn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pointGrid();
    void lineGrid();
    void connectionPoints();
    void rubberBand();
    void linkItem();
    void selectedTool();
    void classInstance();
    void zoomableSystemView();
    void overviewBelowItsZoom();
    void containerAndSplitter();

private:
    // The shared window, created in initTestCase() and destroyed with the test object. QTEST_MAIN
    // creates the application before the test object, so the window goes while the application
    // still exists.
    std::unique_ptr<CanvasDrawnView> _scene;
};

// Sets up what the other tests rely on: a shown window in which one scene unit is one pixel, drawn
// through OpenGL.
void tst_CanvasDrawn::initTestCase()
{
    _scene = std::make_unique<CanvasDrawnView>();
    QVERIFY2(_scene->root != nullptr, qPrintable(_scene->component->errorString()));
    // The same size as the root item, so the scene's coordinates can be used directly as pixel
    // coordinates of the grab.
    _scene->view.resize(440, 520);
    _scene->view.show();
    // The window has to be on screen before the graphics API is asked for, as the scene graph is
    // only initialised then.
    QVERIFY(QTest::qWaitForWindowExposed(&_scene->view));
    // Without OpenGL nothing of the scene-graph geometry would be grabbed: a broken set-up must fail.
    QCOMPARE(_scene->view.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    // At a ratio of 2, pixel (10, 10) would show the scene's point (5, 5), and the coordinates
    // used in the tests would be wrong.
    QCOMPARE(_scene->grab().devicePixelRatio(), 1.0);
}

// Checks a few chosen pixels at zoom 1 and 0.5 first, which give readable failures, then every
// pixel of the item for several zooms and offsets.
void tst_CanvasDrawn::pointGrid()
{
    auto* points = _scene->root->findChild<PointGrid*>(QStringLiteral("points"));
    QVERIFY(points != nullptr);

    // Squares of side 6 centred on offset + 40 k; white half-way between two of them.
    QImage image = _scene->grab();
    // The centres are 10, 50, 90, 130 and 170 on both axes. The white samples, 30 to 190, are 20
    // pixels from the nearest centre, well outside the 3 pixels a square reaches.
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            CANVAS_DRAWN_EXPECT(image, 10 + 40 * i, 10 + 40 * j, Qt::red);
            CANVAS_DRAWN_EXPECT(image, 30 + 40 * i, 10 + 40 * j, Qt::white);
            CANVAS_DRAWN_EXPECT(image, 10 + 40 * i, 30 + 40 * j, Qt::white);
            CANVAS_DRAWN_EXPECT(image, 30 + 40 * i, 30 + 40 * j, Qt::white);
        }
    }

    // At zoom 0.5 the points are 20 apart.
    points->setzoom(0.5);
    image = _scene->grab();
    // Walks the diagonal from (10, 10) to (170, 170), and beside it the last column inside the
    // item, 10 + 9 * 20 = 190.
    for (int i = 0; i < 9; ++i) {
        CANVAS_DRAWN_EXPECT(image, 10 + 20 * i, 10 + 20 * i, Qt::red);
        CANVAS_DRAWN_EXPECT(image, 190, 10 + 20 * i, Qt::red);
        CANVAS_DRAWN_EXPECT(image, 20 + 20 * i, 10 + 20 * i, Qt::white);
        CANVAS_DRAWN_EXPECT(image, 20 + 20 * i, 20 + 20 * i, Qt::white);
    }

    // Every pixel of the item, at whole-pixel steps and offsets: red exactly in the squares
    // [offset + k step - 3, offset + k step + 3) of both axes, white elsewhere (the squares
    // are drawn where the column strips cross the row strips that clip them).
    struct Case
    {
        double zoom;
        int offsetX;
        int offsetY;
    };
    // Steps 40, 20, 30, 7 (one pixel between squares) and 6 (squares that touch).
    const Case cases[] = {{1, 10, 10}, {0.5, 13, -7}, {0.75, -61, 45}, {0.175, 3, 2}, {0.15, 0, 0}};
    // Tells whether a pixel lies in a strip of 6 that starts 3 before a grid position. With offset
    // 13 and step 20, pixel 10 gives 0 and is inside, while pixel 16 gives 6 and is outside. The
    // remainder is taken twice because % keeps the sign of a negative number: pixel 0 gives -10 %
    // 20 = -10, and adding 20 brings it back to 10. At step 6 the result is below 6 for each
    // pixel, so the whole item must be red.
    const auto inSquare = [](int pixel, int offset, int step) {
        const int fromSquareStart = ((pixel - offset + 3) % step + step) % step;
        return fromSquareStart < 6;
    };
    // The cases include a negative offset and offsets larger than the step, so the grid must also
    // start correctly when its offset lies outside the first cell.
    for (const Case& c : cases) {
        points->setzoom(c.zoom);
        points->setoffsetX(c.offsetX);
        points->setoffsetY(c.offsetY);
        image = _scene->grab();
        // Rounds instead of truncating, since a product such as 40 * 0.175 need not be exactly 7
        // in floating point, and a value just below it would be cut to 6.
        const int step = static_cast<int>(std::lround(40 * c.zoom));
        // Wrong pixels are counted and only the first is described. One message per case then
        // shows both the extent and a place to look, instead of stopping at a single pixel.
        int wrong = 0;
        QString first;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QRgb expected =
                    (inSquare(x, c.offsetX, step) && inSquare(y, c.offsetY, step)) ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
                // Compared exactly, without the usual tolerance: the squares have whole-pixel
                // edges and one flat colour, so there is no blending to allow for. The mask drops
                // the unused alpha byte.
                if ((image.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF)) {
                    if (wrong++ == 0)
                        first = QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(s_canvasDrawnDescribe(image.pixel(x, y)));
                }
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("zoom %1: %2 pixels wrong, first %3").arg(c.zoom).arg(wrong).arg(first)));
    }
    // Puts back the values the scene declares, as the item belongs to the shared window.
    points->setzoom(1);
    points->setoffsetX(10);
    points->setoffsetY(10);
}

void tst_CanvasDrawn::lineGrid()
{
    auto* lines = _scene->root->findChild<LineGrid*>(QStringLiteral("lines"));
    QVERIFY(lines != nullptr);
    // The x of the grid in the window; it is added to the columns, while the rows need nothing
    // because the item starts at y 0.
    const int left = 240;

    // Quads 3 wide on the columns at 15 + 40 k and the rows at 25 + 40 k.
    QImage image = _scene->grab();
    // Each sample is red because of one direction only. The rows lie at 25 to 185, so y 5 and 190
    // are clear of them and show the columns alone; the columns lie at 15 to 175, so x 5 and 195
    // show the rows alone.
    for (int k = 0; k < 5; ++k) {
        CANVAS_DRAWN_EXPECT(image, left + 15 + 40 * k, 5, Qt::red);
        CANVAS_DRAWN_EXPECT(image, left + 15 + 40 * k, 190, Qt::red);
        CANVAS_DRAWN_EXPECT(image, left + 5, 25 + 40 * k, Qt::red);
        CANVAS_DRAWN_EXPECT(image, left + 195, 25 + 40 * k, Qt::red);
        // Cell centres stay white.
        CANVAS_DRAWN_EXPECT(image, left + 35 + 40 * k, 45, Qt::white);
        // Half-way between two columns and, at 5, 45 and so on, 20 pixels from the nearest row.
        CANVAS_DRAWN_EXPECT(image, left + 35, 5 + 40 * k, Qt::white);
    }
    // Beside a column, outside its width.
    CANVAS_DRAWN_EXPECT(image, left + 15 + 40 + 3, 45, Qt::white);
    CANVAS_DRAWN_EXPECT(image, left + 15 + 40 - 3, 45, Qt::white);

    // Only the horizontal offset changes: the columns move by 13, the rows stay.
    lines->setoffsetX(15 + 13);
    image = _scene->grab();
    // The columns are now at 28, 68, 108 and 148. The old places, 15 + 40 k, must be white, which
    // proves that the old lines have gone and not just that new ones were added. The samples at 48
    // + 40 k are half-way between the new columns.
    for (int k = 0; k < 4; ++k) {
        CANVAS_DRAWN_EXPECT(image, left + 28 + 40 * k, 5, Qt::red);
        CANVAS_DRAWN_EXPECT(image, left + 15 + 40 * k, 45, Qt::white);
        CANVAS_DRAWN_EXPECT(image, left + 5, 25 + 40 * k, Qt::red);
        CANVAS_DRAWN_EXPECT(image, left + 48 + 40 * k, 45, Qt::white);
    }
}

void tst_CanvasDrawn::connectionPoints()
{
    // These IOs live on the stack and are lent to the items of the shared scene for the length of
    // this test, so they must be taken back at the end.
    SystemViewIO stringOutput(IOType::OUTPUT, QStringLiteral("text"), IOValueType::STRING, false);
    SystemViewIO integerInput(IOType::INPUT, QStringLiteral("count"), IOValueType::INTEGER, false);
    SystemViewTriggerIO unlinkedTrigger(false);
    SystemViewTriggerIO linkedTrigger(true);
    // No real link is needed here: the count of links that arrive is enough to make the trigger
    // count as linked, and so to be drawn filled.
    linkedTrigger.incrementLinksCountAsDestination();
    // The pointers are held as QObject*, so the variant made below has the type a QML object
    // property accepts, whichever of the two classes the IO has.
    const QList<std::pair<const char*, QObject*>> ios = {{"stringOutput", &stringOutput},
                                                          {"integerInput", &integerInput},
                                                          {"unlinkedTrigger", &unlinkedTrigger},
                                                          {"linkedTrigger", &linkedTrigger}};
    for (const auto& [name, io] : ios) {
        auto* point = _scene->root->findChild<QQuickItem*>(QLatin1String(name));
        QVERIFY2(point != nullptr, name);
        point->setProperty("io", QVariant::fromValue(io));
    }
    // Looks a colour up by the name of a property of the scene's root. A misspelt name gives an
    // invalid QColor rather than an error.
    const auto paletteColor = [this](const char* name) { return _scene->root->property(name).value<QColor>(); };
    const QColor window = paletteColor("windowColor");

    // The hollow of the linked trigger fades out over a short animation: its
    // end is awaited (bounded), a loaded machine may draw late.
    QImage image;
    // The loop below grabs at least once, so the image is filled even if the time is up. After a
    // timeout the test simply goes on, and the pixel checks report what was drawn.
    const QDeadlineTimer animationEnd(5000);
    do {
        QTest::qWait(50);
        image = _scene->grab();
    } while (!s_canvasDrawnIsNear(image.pixel(231, 231), paletteColor("ioTrigger")) && !animationEnd.hasExpired());
    // Discs of radius 6: the value type's colour at the centre, the window 2 beyond the edge.
    CANVAS_DRAWN_EXPECT(image, 51, 231, paletteColor("ioString"));
    // The samples lie on different sides of the two discs: right and above for the first, left and
    // below for the second. A disc that is too large or shifted towards one of them is noticed.
    CANVAS_DRAWN_EXPECT(image, 51 + 8, 231, window);
    CANVAS_DRAWN_EXPECT(image, 51, 231 - 8, window);
    CANVAS_DRAWN_EXPECT(image, 111, 231, paletteColor("ioNumeric"));
    CANVAS_DRAWN_EXPECT(image, 111 - 8, 231, window);
    CANVAS_DRAWN_EXPECT(image, 111, 231 + 8, window);
    // Trigger lozenges: hollow without link, filled with one.
    CANVAS_DRAWN_EXPECT(image, 171, 231, paletteColor("triggerHollowedColor"));
    // The colour the loop waited for. The check is what fails the test if the animation did not
    // end in time.
    CANVAS_DRAWN_EXPECT(image, 231, 231, paletteColor("ioTrigger"));

    // Must stay the last step: once the slot returns, the IOs are gone, and the items of the
    // shared scene would still refer to them.
    for (const auto& [name, io] : ios)
        _scene->root->findChild<QQuickItem*>(QLatin1String(name))->setProperty("io", QVariant());
}

namespace {

// Delivers one event to the window, so that Qt Quick finds the receiving item as it does for real
// input. @p buttons is the state after the event: the left button for the press and the moves,
// none for the release. Shift is held in each of them.
void s_canvasDrawnSendMouse(QWindow* window, QEvent::Type type, const QPointF& position, Qt::MouseButtons buttons)
{
    // Qt's convention: the button that caused the event is named for a press and a release, and a
    // move has none.
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, position, window->mapToGlobal(position), button, buttons, Qt::ShiftModifier);
    // Delivery is synchronous, so the event can live on the stack.
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

void tst_CanvasDrawn::rubberBand()
{
    // A window of its own, since the band needs a white background and must receive the pointer
    // without the other items of the shared scene.
    CanvasDrawnView scene(s_canvasDrawnRubberBandScene);
    QVERIFY2(scene.root != nullptr, qPrintable(scene.component->errorString()));
    scene.view.resize(200, 120);
    scene.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
    auto* band = scene.root->findChild<QQuickItem*>(QStringLiteral("rubberBand"));
    QVERIFY(band != nullptr);

    // Shift-drag from (20, 20) to (120, 80).
    QWindow* window = &scene.view;
    // The ten moves advance by (10, 6) each and end at (20 + 100, 20 + 60) = (120, 80). The band
    // must then cover x 20 to 120 and y 20 to 80, which the pixels below count on.
    s_canvasDrawnSendMouse(window, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        s_canvasDrawnSendMouse(window, QEvent::MouseMove, QPointF(20 + 10 * step, 20 + 6 * step), Qt::LeftButton);
    // The band's reaction is waited for through the event loop, not assumed to be complete when
    // the last event returns.
    QTRY_VERIFY(band->property("active").toBool());

    const QColor orange = scene.root->property("orange").value<QColor>();
    // The inside is the orange at opacity 0.2 over white. White contributes 1 * 0.8 to each
    // channel, so an orange channel of 0.5 is seen as 0.5 * 0.2 + 0.8 = 0.9.
    const QColor inside = QColor::fromRgbF(orange.redF() * 0.2 + 0.8, orange.greenF() * 0.2 + 0.8,
                                           orange.blueF() * 0.2 + 0.8);
    QTest::qWait(50);
    QImage image = scene.grab();
    // The middle of the band, then one pixel just inside each of its four edges, where the opaque
    // border is expected.
    CANVAS_DRAWN_EXPECT(image, 70, 50, inside);
    CANVAS_DRAWN_EXPECT(image, 21, 50, orange);
    CANVAS_DRAWN_EXPECT(image, 118, 50, orange);
    CANVAS_DRAWN_EXPECT(image, 70, 21, orange);
    CANVAS_DRAWN_EXPECT(image, 70, 78, orange);
    // Outside: white.
    CANVAS_DRAWN_EXPECT(image, 10, 50, Qt::white);
    // Ten pixels outside the right edge, as the check above is ten outside the left one.
    CANVAS_DRAWN_EXPECT(image, 130, 50, Qt::white);

    // Released: nothing is drawn any more.
    s_canvasDrawnSendMouse(window, QEvent::MouseButtonRelease, QPointF(120, 80), Qt::NoButton);
    QTRY_VERIFY(!band->property("active").toBool());
    QTest::qWait(50);
    image = scene.grab();
    CANVAS_DRAWN_EXPECT(image, 70, 50, Qt::white);
    // A former border pixel as well as the middle, so a border left behind would be noticed too.
    CANVAS_DRAWN_EXPECT(image, 21, 50, Qt::white);
}

void tst_CanvasDrawn::linkItem()
{
    // A small model without a document: two instances under one root, and a link from an output of
    // one to an input of the other.
    SystemViewRootInstance root;
    auto* source = new TestInstance;
    auto* destination = new TestInstance;
    root.addInstances({source, destination});
    source->increaseSystemViewQmlItems();
    destination->increaseSystemViewQmlItems();
    // The output stays on the stack until the end of the test, while the input is on the heap
    // because it is deleted half-way to see how the link item reacts.
    SystemViewIO output(IOType::OUTPUT, QStringLiteral("count"), IOValueType::INTEGER, false);
    auto* input = new SystemViewIO(IOType::INPUT, QStringLiteral("count"), IOValueType::INTEGER, false);
    auto* link = new SystemViewLink(source, &output, destination, input);
    // The link must be accepted by the root, otherwise the item has nothing valid to show and the
    // later failures would be misleading.
    QVERIFY(root.addLink(link));

    auto* links = _scene->root->findChild<QQuickItem*>(QStringLiteral("links"));
    auto* item = _scene->root->findChild<QQuickItem*>(QStringLiteral("link"));
    QVERIFY(links != nullptr && item != nullptr);
    // The end points get their IOs before the item gets its link: the link's geometry runs between
    // the items that stand for these two IOs. The coordinate system is set first as well, so that
    // all inputs are there when the link arrives.
    _scene->root->findChild<QQuickItem*>(QStringLiteral("linkSource"))->setProperty("io", QVariant::fromValue<QObject*>(&output));
    _scene->root->findChild<QQuickItem*>(QStringLiteral("linkDestination"))->setProperty("io", QVariant::fromValue<QObject*>(input));
    item->setProperty("coordinateSystemItem", QVariant::fromValue<QQuickItem*>(links));
    item->setProperty("coordinateSystemInstance", QVariant::fromValue<QObject*>(&root));
    item->setProperty("link", QVariant::fromValue<QObject*>(link));
    // The item shows itself only once it has a geometry, so its visibility tells that the two end
    // points were found.
    QTRY_VERIFY(item->isVisible());
    const auto paletteColor = [this](const char* name) { return _scene->root->property(name).value<QColor>(); };
    const QColor window = paletteColor("windowColor");

    // Half-way on the curve: the link colour; above it, nothing.
    QImage image = _scene->grab();
    // The ends are at x 60 and 260 on the same height, so the middle is x 160, y 290. The pixel at
    // y 287 is 3 units above: outside the plain stroke, but inside the 1.5 to 3.5 units of the
    // selection's stroke. The same pixel therefore tells both states apart.
    CANVAS_DRAWN_EXPECT(image, 160, 290, paletteColor("linkNumericDefaultColor"));
    CANVAS_DRAWN_EXPECT(image, 160, 287, window);

    // Selected: the outer stroke, 1.5 to 3.5 units from the centre line, around the same colour.
    link->setisSelected(true);
    QTest::qWait(50);
    image = _scene->grab();
    CANVAS_DRAWN_EXPECT(image, 160, 287, paletteColor("linkSelectionColor"));
    CANVAS_DRAWN_EXPECT(image, 160, 290, paletteColor("linkNumericDefaultColor"));

    // Without its destination IO the link has no geometry and draws nothing.
    delete input;
    QTRY_VERIFY(!item->isVisible());
    image = _scene->grab();
    CANVAS_DRAWN_EXPECT(image, 160, 290, window);
    CANVAS_DRAWN_EXPECT(image, 160, 287, window);

    // Detaches the link and the output from the shared scene before the local model is destroyed.
    // The destination's IO needs no such step, as it was deleted above.
    item->setProperty("link", QVariant());
    _scene->root->findChild<QQuickItem*>(QStringLiteral("linkSource"))->setProperty("io", QVariant());
}

// Needs no model: size, border and colours come from the scene itself, so the test only reads
// pixels and has nothing to restore.
void tst_CanvasDrawn::selectedTool()
{
    auto* tool = _scene->root->findChild<QQuickItem*>(QStringLiteral("tool"));
    QVERIFY(tool != nullptr);
    const auto paletteColor = [this](const char* name) { return _scene->root->property(name).value<QColor>(); };
    // The fill may be translucent (light scheme): seen over the window colour.
    const QColor window = paletteColor("windowColor");
    // Blended by hand below, because the grab contains the result of the blending and not the
    // translucent colour. With an alpha of 1 the formula returns the fill unchanged.
    const QColor fill = paletteColor("toolDefaultFillColor");
    const double alpha = fill.alphaF();
    const QColor seenFill = QColor::fromRgbF(fill.redF() * alpha + window.redF() * (1 - alpha),
                                             fill.greenF() * alpha + window.greenF() * (1 - alpha),
                                             fill.blueF() * alpha + window.blueF() * (1 - alpha));
    const QColor border = paletteColor("toolSelectedBorderColor");

    const QImage image = _scene->grab();
    // The middle of the tool: 20 + 120 / 2 = 80 and 335 + 60 / 2 = 365.
    CANVAS_DRAWN_EXPECT(image, 80, 365, seenFill);
    // One unit inside the middle of the left bar.
    CANVAS_DRAWN_EXPECT(image, 21, 365, border);
    // The bracket's top is open between its 3-unit arms.
    CANVAS_DRAWN_EXPECT(image, 80, 336, seenFill);
    // Needed besides the check above: if the theme's fill and border were within the tolerance of
    // each other, that check would pass on a closed border too.
    QVERIFY(!s_canvasDrawnIsNear(image.pixel(80, 336), border));
}

void tst_CanvasDrawn::classInstance()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The test works with a document of its own in the shared handler and clears it at the end.
    handler.setdocument(handler.createEmptySystemDocument());
    SystemDocument* document = handler.document();
    auto* type = new TestClassType(QStringLiteral("Pump"));
    document->library()->addClass(type);
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    instance->setcolor(SystemDocumentColor::GREY);
    // Relative to the band of the frame, which starts at y 400: in the window the instance covers
    // x 20 to 270 and y 410 to 510.
    instance->setposition(20, 10);
    instance->setsize(250, 100);
    SystemView* view = document->currentSystemView();
    view->addInstance(instance);

    auto* frame = _scene->root->findChild<QQuickItem*>(QStringLiteral("classFrame"));
    QVERIFY(frame != nullptr);
    // The frame gets the instance before the URL of the view that draws it, so the view finds its
    // instance when it is loaded.
    frame->setProperty("instance", QVariant::fromValue<QObject*>(instance));
    frame->setProperty("source", SystemViewManager::instance().getInstanceViewUrl(instance));
    auto* container = frame->property("container").value<InstanceViewContainer*>();
    QVERIFY(container != nullptr);
    // Loading the view may take several turns of the event loop, and the pixels mean nothing
    // before its item exists.
    QTRY_VERIFY(container->item() != nullptr);

    const auto paletteColor = [this](const char* name) { return _scene->root->property(name).value<QColor>(); };
    const QColor window = paletteColor("windowColor");
    // A colour of the instance as seen over the window colour.
    const auto seen = [&](SystemDocumentColorUsage::Value usage) {
        QVariant result;
        QMetaObject::invokeMethod(_scene->root, "instanceColor", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, int(SystemDocumentColor::GREY)), Q_ARG(QVariant, int(usage)));
        const QColor color = result.value<QColor>();
        const double alpha = color.alphaF();
        return QColor::fromRgbF(color.redF() * alpha + window.redF() * (1 - alpha),
                                color.greenF() * alpha + window.greenF() * (1 - alpha),
                                color.blueF() * alpha + window.blueF() * (1 - alpha));
    };
    // The middle of the body, and one unit inside the left edge at mid-height.
    const int middleX = 20 + 125;
    const int middleY = 410 + 50;
    const int edgeX = 20 + 1;
    // Grabs until one pixel has the expected colour or five seconds have passed, and returns the
    // last image in both cases. A timeout is thus reported by the pixel check that follows, with
    // the colour really found.
    const auto grabWhen = [this](int x, int y, const QColor& expected) {
        QImage image;
        const QDeadlineTimer deadline(5000);
        do {
            QTest::qWait(50);
            image = _scene->grab();
        } while (!s_canvasDrawnIsNear(image.pixel(x, y), expected) && !deadline.hasExpired());
        return image;
    };

    // The colours checked tell the states apart (at the first level the selection fill is
    // the default fill seen over the window: the selection shows by its border).
    const QColor defaultFill = seen(SystemDocumentColorUsage::INSTANCE_DEFAULT_FILL);
    // These two guards keep the test meaningful. If the fill looked like the window, the first
    // wait would end at once and the checks would pass with nothing drawn; if it looked like the
    // header, the agent's state could not be recognised.
    QVERIFY(!s_canvasDrawnIsNear(defaultFill.rgb(), window));
    QVERIFY(!s_canvasDrawnIsNear(defaultFill.rgb(), seen(SystemDocumentColorUsage::INSTANCE_AGENT_ON_HEADER)));

    QImage image = grabWhen(middleX, middleY, defaultFill);
    CANVAS_DRAWN_EXPECT(image, middleX, middleY, seen(SystemDocumentColorUsage::INSTANCE_DEFAULT_FILL));
    // The counterpart of the border check below: without a selection the same edge pixel must not
    // have the selection colour.
    QVERIFY(!s_canvasDrawnIsNear(image.pixel(edgeX, middleY), paletteColor("selectionColor")));

    // Selected: the selection fill, and the selection border inside the edge.
    SystemViewManager::instance().selectInstance(instance);
    image = grabWhen(middleX, middleY, seen(SystemDocumentColorUsage::INSTANCE_SELECTION_FILL));
    CANVAS_DRAWN_EXPECT(image, middleX, middleY, seen(SystemDocumentColorUsage::INSTANCE_SELECTION_FILL));
    CANVAS_DRAWN_EXPECT(image, edgeX, middleY, paletteColor("selectionColor"));
    // The selection is removed before the agent's state is checked, so that the header colour is
    // seen on an unselected instance.
    SystemViewManager::instance().unselectAll(view);

    // An agent that runs: its header band, away from the names and icons.
    instance->setisAgent(true);
    auto* host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
    auto* peer = new Peer(host, QStringLiteral("peer-drawn"), QString(), QStringLiteral("pump"), QString(), QString());
    view->getOrCreateRunningAgentInfo(instance, peer, host, QStringLiteral("agent-drawn"), instance->name(),
                                      QJsonObject(), false);
    QVERIFY(instance->agentIsRunning());
    const QColor header = seen(SystemDocumentColorUsage::INSTANCE_AGENT_ON_HEADER);
    image = grabWhen(middleX, middleY, header);
    CANVAS_DRAWN_EXPECT(image, middleX, middleY, header);

    // The order matters: first the frame lets go of the instance, then the document that holds the
    // instance is cleared, and only then are the peer and the host deleted, as the running agent
    // was created with them. The peer goes before the host it was built on.
    frame->setProperty("instance", QVariant());
    frame->setProperty("source", QUrl());
    handler.clearCurrentDocument();
    delete peer;
    delete host;
}

void tst_CanvasDrawn::zoomableSystemView()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The document is complete before the canvas is created, so this test covers a canvas that is
    // given an existing view.
    TestClassType* type = s_canvasDrawnPumpDocument();
    SystemView* systemView = handler.document()->currentSystemView();
    QList<SystemViewClassInstance*> instances;
    for (const QPointF& position : {QPointF(100, 200), QPointF(600, 400)}) {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
        instance->setcolor(SystemDocumentColor::GREY);
        instance->setposition(position);
        instance->setsize(200, 200);
        // Gives the instances the z values 0 and 1, so each has its own place in the stacking
        // order.
        instance->setz(instances.size());
        systemView->addInstance(instance);
        instances.append(instance);
    }
    SystemViewLink* link = systemView->createLink(
        instances[0], instances[0]->getClassIO(IOType::OUTPUT, QStringLiteral("out")), instances[1],
        instances[1]->getClassIO(IOType::INPUT, QStringLiteral("in")));
    // The rest of the test needs an accepted link, and a refused one is null.
    QVERIFY(link != nullptr);

    CanvasDrawnView scene(s_canvasDrawnZoomableScene);
    QVERIFY2(scene.root != nullptr, qPrintable(scene.component->errorString()));
    auto* canvas = scene.root->findChild<QQuickItem*>(QStringLiteral("view"));
    QVERIFY(canvas != nullptr);
    // Set before the window is shown, so the first frame already belongs to this view.
    canvas->setProperty("systemView", QVariant::fromValue<QObject*>(systemView));
    scene.view.resize(600, 400);
    scene.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
    auto* plane = canvas->findChild<WorkspacePlane*>(QStringLiteral("plane"));
    QVERIFY(plane != nullptr);
    // The translation below works with the target origin, since the current zoom is only waited
    // for afterwards. Rounding removes the fraction: from a target of 12.3 the move is 12 - 12.3 +
    // 40 = 39.7, which ends at 52.
    plane->zoomTo(0.5);
    // Whole-pixel origin: the grid points fall on pixels. The instances' centres stay out of
    // the bottom-right 200 x 50 of the view, where a Debug build shows its running-agents counter.
    plane->translate(std::round(plane->targetOriginX()) - plane->targetOriginX() + 40,
                     std::round(plane->targetOriginY()) - plane->targetOriginY() - 10);
    QTRY_COMPARE(plane->zoom(), 0.5);
    // Read only after the zoom has arrived, because the pixel positions below are computed from
    // it.
    const QPointF origin(plane->originX(), plane->originY());
    QCOMPARE(origin.x(), std::round(origin.x()));
    // The canvas creates the link's item in its own time. The association from model object to
    // item tells when it exists, and is also how the test gets hold of it.
    QTRY_VERIFY(ZqObjectAssociation::instance().quickitemForObject(link) != nullptr);
    QQuickItem* linkItem = ZqObjectAssociation::instance().quickitemForObject(link);

    const auto paletteColor = [&scene](const char* name) { return scene.root->property(name).value<QColor>(); };
    const QColor window = paletteColor("windowColor");
    const auto over = s_canvasDrawnOver;
    const auto nearAround = s_canvasDrawnNearAround;

    // The centres of the instances (content (200, 300) and (700, 500)) are at origin + 0.5 × centre:
    // both show the same body there, the window shows just left of the first one.
    const QPoint centre = (origin + 0.5 * QPointF(200, 300)).toPoint();
    // In pixels the centres are at origin + (100, 150) and origin + (350, 250). The third point is
    // 6 pixels left of the first instance's edge, which lies at content x 100.
    const QPoint otherCentre = (origin + 0.5 * QPointF(700, 500)).toPoint();
    const QPoint leftOfFirst = (origin + 0.5 * QPointF(100, 300)).toPoint() - QPoint(6, 0);
    QImage image;
    // Waits until something other than the window is seen at the first centre; the exact colour is
    // not needed yet.
    const QDeadlineTimer deadline(5000);
    do {
        QTest::qWait(50);
        image = scene.grab();
    } while (s_canvasDrawnIsNear(image.pixel(centre), window) && !deadline.hasExpired());
    // The first instance's pixel serves as the reference for the second. The check then does not
    // depend on which part of the body lies at the centre, only on both instances being drawn
    // alike. That it is not the window colour is checked first, or two missing bodies would agree
    // as well.
    const QColor body = QColor(image.pixel(centre));
    QVERIFY2(!s_canvasDrawnIsNear(body.rgb(), window), qPrintable(s_canvasDrawnDescribe(body.rgb())));
    CANVAS_DRAWN_EXPECT(image, otherCentre.x(), otherCentre.y(), body);
    CANVAS_DRAWN_EXPECT(image, leftOfFirst.x(), leftOfFirst.y(), window);

    // Half-way between its two ends, the link crosses the column in its colour.
    const QPointF first = linkItem->mapToScene(linkItem->property("firstPoint").toPointF());
    const QPointF last = linkItem->mapToScene(linkItem->property("lastPoint").toPointF());
    // The bodies leave a gap from content x 300 to 600, which is 150 pixels at this zoom. With
    // ends this far apart, the column half-way between them lies in the gap, where no body can
    // hide the link.
    QVERIFY2(std::abs(last.x() - first.x()) > 100, qPrintable(QStringLiteral("%1 to %2").arg(first.x()).arg(last.x())));
    const int middleX = int((first.x() + last.x()) / 2);
    bool linkSeen = false;
    // Scans the column between the heights of both ends and accepts a single match, so the test
    // need not know the shape of the curve.
    for (int y = int(std::min(first.y(), last.y())); !linkSeen && y <= int(std::max(first.y(), last.y())); ++y)
        linkSeen = s_canvasDrawnIsNear(image.pixel(middleX, y), paletteColor("linkColor"));
    QVERIFY2(linkSeen, qPrintable(QStringLiteral("no link colour at x %1 between y %2 and %3")
                                      .arg(middleX)
                                      .arg(first.y())
                                      .arg(last.y())));

    // A grid point away from the instances: points every 20 pixels from the origin, the grid
    // at the opacity of zoom 0.5 ((0.5 - 0.2) / 0.8) over the window.
    const QPoint gridPoint(int(origin.x()) + 20 * 2, int(origin.y()) + 20 * 1);
    const QColor point = over(paletteColor("pointsColor"), window, 0.375);
    QVERIFY2(nearAround(image, gridPoint, point),
             qPrintable(QStringLiteral("grid point at (%1, %2) is %3, expected %4")
                            .arg(gridPoint.x())
                            .arg(gridPoint.y())
                            .arg(s_canvasDrawnDescribe(image.pixel(gridPoint)), s_canvasDrawnDescribe(point.rgb()))));
    // Between grid points, the window.
    CANVAS_DRAWN_EXPECT(image, gridPoint.x() + 10, gridPoint.y() + 10, window);

    // The canvas lets go of the view before the document that holds it is cleared.
    canvas->setProperty("systemView", QVariant());
    handler.clearCurrentDocument();
}

namespace {

// Counts the item itself and everything below it in the visual tree, so an item without children
// gives 1. The item must not be null. The overview test uses it to see whether the canvas really
// drops its items.
int s_canvasDrawnItemCount(const QQuickItem* item)
{
    int count = 1;
    for (const QQuickItem* child : item->childItems())
        count += s_canvasDrawnItemCount(child);
    return count;
}

} // namespace

// About 200 instances and 300 links below the overview zoom: the overview draws every body and
// every link where the model puts them, and the selection; past the overview zoom the instances
// get their items with their names and IOs, which go again once zoomed out.
void tst_CanvasDrawn::overviewBelowItsZoom()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The same class as in the previous test, with one input and one output; each of the instances
    // gets its own IOs from it.
    TestClassType* type = s_canvasDrawnPumpDocument();
    SystemView* systemView = handler.document()->currentSystemView();
    // A grid of 20 x 10 instances of 200 x 120, 300 x 200 apart.
    QList<SystemViewClassInstance*> instances;
    // Instances are stored row by row, so the one at a given row and column has the index row * 20
    // + column. The last one starts at (5700, 1800) and ends at (5900, 1920).
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 20; ++column) {
            auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
            // The names pump0 to pump199 identify an instance in the failure messages, and one of
            // them is later compared with the label its item shows.
            instance->setname(QStringLiteral("pump%1").arg(instances.size()));
            instance->setcolor(SystemDocumentColor::GREY);
            instance->setposition(QPointF(column * 300, row * 200));
            instance->setsize(200, 120);
            instance->setz(instances.size());
            systemView->addInstance(instance);
            instances.append(instance);
        }
    }
    // 300 links, each from an output to an input elsewhere, never twice the same.
    QList<SystemViewLink*> links;
    // Sources repeat after 200 links, and index / 200 then shifts the target by one: index 0 links
    // 0 to 1, while index 200 links 0 to 2. Within one round each source occurs once, so no pair
    // is repeated. The upper bound ends the loop if links are refused.
    for (int index = 0; (links.size() < 300) && (index < 2000); ++index) {
        SystemViewClassInstance* from = instances.at(index % 200);
        SystemViewClassInstance* to = instances.at((index * 7 + 1 + index / 200) % 200);
        // The formula can meet its own source: index 233 gives source 33 and target (1631 + 1 + 1)
        // % 200 = 33.
        if (from == to)
            continue;
        if (SystemViewLink* link = systemView->createLink(from, from->getClassIO(IOType::OUTPUT, QStringLiteral("out")),
                                                          to, to->getClassIO(IOType::INPUT, QStringLiteral("in"))))
            links.append(link);
    }
    // The later checks count on exactly 300 links, so a refused one must be noticed here.
    QCOMPARE(links.size(), 300);
    SystemViewManager& manager = SystemViewManager::instance();
    // A setting of the shared manager: with the links hidden, the link counts and pixels below
    // would have nothing to see.
    manager.setshowLinks(true);

    CanvasDrawnView scene(s_canvasDrawnZoomableScene);
    QVERIFY2(scene.root != nullptr, qPrintable(scene.component->errorString()));
    auto* canvas = scene.root->findChild<QQuickItem*>(QStringLiteral("view"));
    QVERIFY(canvas != nullptr);
    // The root item is resized along with the window: it declares 600 x 400 itself, and a
    // QQuickView does not resize its root by default.
    scene.root->setProperty("width", 1280);
    scene.root->setProperty("height", 600);
    scene.view.resize(1280, 600);
    canvas->setProperty("systemView", QVariant::fromValue<QObject*>(systemView));
    scene.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
    auto* plane = canvas->findChild<WorkspacePlane*>(QStringLiteral("plane"));
    QVERIFY(plane != nullptr);
    auto* overview = canvas->findChild<SystemViewOverviewItem*>(QStringLiteral("overview"));
    QVERIFY(overview != nullptr);
    const double lowZoom = 0.2;
    // The zoom must really lie below the theme's limit, or the canvas would show the instances'
    // items and the test would check something else.
    QVERIFY(lowZoom < scene.root->property("overviewMaximumZoom").toDouble());
    plane->zoomTo(lowZoom);
    // Moves the origin to exactly (40, 60). At zoom 0.2 the content of 5900 x 1920 takes 1180 x
    // 384 pixels, so it ends at (1220, 444) and fits into the window of 1280 x 600.
    plane->translate(40 - plane->targetOriginX(), 60 - plane->targetOriginY());
    QTRY_COMPARE(plane->zoom(), lowZoom);
    // The overview is filled through the event loop, so both counts are awaited. They also ensure
    // that the pixel checks below start from a complete picture.
    QTRY_COMPARE(overview->drawnInstanceCount(), 200);
    QTRY_COMPARE(overview->drawnLinkCount(), 300);
    ZqObjectAssociation& association = ZqObjectAssociation::instance();
    // The number of instances that have an item of their own. The overview exists to avoid these
    // items, so the count must be 0 while it draws the instances alone.
    const auto frames = [&]() {
        int count = 0;
        for (SystemViewClassInstance* instance : std::as_const(instances))
            count += (association.quickitemForObject(instance, QStringLiteral("instance")) != nullptr) ? 1 : 0;
        return count;
    };
    QCOMPARE(frames(), 0);

    const auto paletteColor = [&scene](const char* name) { return scene.root->property(name).value<QColor>(); };
    // The colour as the theme gives it, possibly translucent; the blending over the window is done
    // separately with over().
    const auto instanceColor = [&scene](SystemDocumentColorUsage::Value usage) {
        QVariant color;
        QMetaObject::invokeMethod(scene.root, "instanceColor", Q_RETURN_ARG(QVariant, color),
                                  Q_ARG(QVariant, int(SystemDocumentColor::GREY)), Q_ARG(QVariant, int(usage)));
        return color.value<QColor>();
    };
    const QColor window = paletteColor("windowColor");
    const auto over = [&window](const QColor& color, double alpha) { return s_canvasDrawnOver(color, window, alpha); };
    const auto nearAround = s_canvasDrawnNearAround;
    // Positions in the model are in the coordinates of this item, so it is the starting point for
    // finding them on screen.
    QQuickItem* content = plane->contentItem();
    // Content points, and the overview's own (it lies over what it draws, at a place of its own).
    const auto onScreen = [content](const QPointF& point) { return content->mapToScene(point).toPoint(); };
    // The overview's queries and its polylines use the overview's own coordinates, so a content
    // point must be converted before it is passed to them. A point taken from a polyline needs no
    // conversion, only overviewOnScreen() to become a pixel.
    const auto inOverview = [content, overview](const QPointF& point) { return overview->mapFromItem(content, point); };
    const auto overviewOnScreen = [overview](const QPointF& point) { return overview->mapToScene(point).toPoint(); };
    // Three pixels around a content point, in content units.
    const double pixels3 = 3 / lowZoom;
    const auto around = [pixels3](const QPointF& point) {
        return QRectF(point - QPointF(pixels3, pixels3), QSizeF(2 * pixels3, 2 * pixels3));
    };
    // Like the waits in the other tests, but with a free condition, since here some states are
    // recognised by the neighbourhood of a pixel. On a timeout the last image is returned, and the
    // check that follows fails on it.
    const auto grabWhen = [&scene](const std::function<bool(const QImage&)>& ready) {
        QImage image;
        const QDeadlineTimer deadline(5000);
        do {
            QTest::qWait(50);
            image = scene.grab();
        } while (!ready(image) && !deadline.hasExpired());
        return image;
    };

    // Every body in its default fill where no link crosses it; every link in its colour, at the
    // opacity its stroke covers on screen, somewhere away from the bodies and the other links.
    const QColor body = over(instanceColor(SystemDocumentColorUsage::INSTANCE_DEFAULT_FILL),
                             instanceColor(SystemDocumentColorUsage::INSTANCE_DEFAULT_FILL).alphaF());
    const QColor linkColor = paletteColor("linkColor");
    // The factor is 3 * 0.2 = 0.6, between the limits 0.25 and 1, so the link is seen at 0.6 of
    // its colour's own opacity.
    const QColor link = over(linkColor, linkColor.alphaF() * std::clamp(3 * lowZoom, 0.25, 1.0));
    QList<SystemViewClassInstance*> clearBodies;
    // A point at half the width and in the lower part of a body of 200 x 120. It is used to wait
    // for a state and to look at the two selected instances.
    const auto bodyPoint = [](const SystemViewClassInstance* instance) {
        return instance->position() + QPointF(100, 90);
    };
    QImage image = grabWhen([&](const QImage& grabbed) {
        return s_canvasDrawnIsNear(grabbed.pixel(onScreen(bodyPoint(instances.first()))), body);
    });
    // One image serves all the checks of bodies and links, so they describe the same frame.
    for (SystemViewClassInstance* instance : std::as_const(instances)) {
        // A point of the body that no link crosses, on a grid over it.
        QPointF clear(qQNaN(), qQNaN());
        // Tries 5 x 9 points, from 20 to 180 across and from 20 to 100 down. They stay 20 units,
        // or 4 pixels, inside the body's edges. The coordinates are NaN until a point is found, as
        // 0 is a valid position and could not mark that.
        for (int row = 0; (row < 5) && std::isnan(clear.x()); ++row) {
            for (int column = 0; (column < 9) && std::isnan(clear.x()); ++column) {
                const QPointF candidate = instance->position() + QPointF(20 + column * 20, 20 + row * 20);
                if (overview->linksIn(around(inOverview(candidate))).isEmpty())
                    clear = candidate;
            }
        }
        // A body with a link near each candidate is skipped rather than failed: the colour of the
        // link over it is not what this loop checks.
        if (std::isnan(clear.x()))
            continue;
        clearBodies.append(instance);
        const QPoint point = onScreen(clear);
        QVERIFY2(s_canvasDrawnIsNear(image.pixel(point), body),
                 qPrintable(QStringLiteral("%1 at (%2, %3) is %4, expected %5")
                                .arg(instance->name())
                                .arg(point.x())
                                .arg(point.y())
                                .arg(s_canvasDrawnDescribe(image.pixel(point)), s_canvasDrawnDescribe(body.rgb()))));
    }
    // Limits how many bodies may be skipped, so the loop cannot pass by checking almost nothing.
    // It also guarantees the two entries that are selected further down.
    QVERIFY2(clearBodies.size() >= 150, qPrintable(QString::number(clearBodies.size())));
    int linksChecked = 0;
    for (SystemViewLink* drawn : std::as_const(links)) {
        const QPolygonF polyline = overview->drawnPolylineOf(drawn);
        QVERIFY(polyline.size() >= 2);
        // From the middle outwards, the first point alone in its neighbourhood.
        for (qsizetype step = 0; step < polyline.size(); ++step) {
            // Alternates around the middle: with 7 points the order is 3, 2, 4, 1, 5, 0, 6. The
            // middle comes first because the ends of a link lie at the bodies.
            const qsizetype index = polyline.size() / 2 + ((step % 2 == 0) ? step / 2 : -(step / 2 + 1));
            if ((index < 0) || (index >= polyline.size()))
                continue;
            const QPointF point = polyline.at(index);
            // A usable point has no body near it and exactly one link, the drawn one itself, so
            // its colour is not mixed with another. The margins keep the 3 x 3 block read by
            // nearAround() inside the image.
            if (!image.rect().adjusted(2, 2, -3, -3).contains(overviewOnScreen(point))
                || !overview->instancesIn(around(point), false).isEmpty() || (overview->linksIn(around(point)).size() != 1))
                continue;
            // The neighbourhood is searched because a thin stroke need not cover the rounded pixel
            // itself.
            QVERIFY2(nearAround(image, overviewOnScreen(point), link),
                     qPrintable(QStringLiteral("link %1 at (%2, %3) is %4, expected %5")
                                    .arg(links.indexOf(drawn))
                                    .arg(overviewOnScreen(point).x())
                                    .arg(overviewOnScreen(point).y())
                                    .arg(s_canvasDrawnDescribe(image.pixel(overviewOnScreen(point))),
                                         s_canvasDrawnDescribe(link.rgb()))));
            // One good point per link is enough. Links without one are not counted, and the
            // minimum below limits how many there may be.
            ++linksChecked;
            break;
        }
    }
    QVERIFY2(linksChecked >= 140, qPrintable(QString::number(linksChecked)));
    // Where links cross, they still cover the window at every point of theirs away from the bodies.
    const auto coversWindow = [&](const QImage& grabbed, QPoint at) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (!s_canvasDrawnIsNear(grabbed.pixel(at + QPoint(dx, dy)), window))
                    return true;
            }
        }
        return false;
    };
    // Unlike the loop above, this one takes every point in the image that is clear of bodies, even
    // where other links are near. It finds gaps in a link that a single sample would miss.
    for (SystemViewLink* drawn : std::as_const(links)) {
        const QPolygonF polyline = overview->drawnPolylineOf(drawn);
        for (const QPointF& point : polyline) {
            if (!image.rect().adjusted(2, 2, -3, -3).contains(overviewOnScreen(point))
                || !overview->instancesIn(around(point), false).isEmpty())
                continue;
            QVERIFY2(coversWindow(image, overviewOnScreen(point)),
                     qPrintable(QStringLiteral("link %1 leaves the window at (%2, %3)")
                                    .arg(links.indexOf(drawn))
                                    .arg(overviewOnScreen(point).x())
                                    .arg(overviewOnScreen(point).y())));
        }
    }

    // Two instances selected: the overview draws both in the selection's fill, outlined.
    SystemViewClassInstance* first = clearBodies.at(0);
    SystemViewClassInstance* second = clearBodies.at(1);
    // The second argument decides whether the earlier selection is kept: false starts a new one,
    // true adds to it. The check below confirms that both are selected.
    manager.switchInstanceSelection(first, false);
    manager.switchInstanceSelection(second, true);
    QVERIFY(first->selected() && second->selected());
    const QColor selectedFill = instanceColor(SystemDocumentColorUsage::INSTANCE_SELECTION_FILL);
    const QColor selectedBody = over(selectedFill, selectedFill.alphaF());
    // Waits on the instance selected last; the checks below then look at both.
    image = grabWhen([&](const QImage& grabbed) {
        return s_canvasDrawnIsNear(grabbed.pixel(onScreen(bodyPoint(second))), selectedBody);
    });
    // With two instances selected, the overview still draws them itself and no item is created.
    QCOMPARE(frames(), 0);
    const QColor selection = paletteColor("selectionColor");
    for (SystemViewClassInstance* selected : {first, second}) {
        CANVAS_DRAWN_EXPECT(image, onScreen(bodyPoint(selected)).x(), onScreen(bodyPoint(selected)).y(),
                            selectedBody);
        // On the left edge, at the height of the body point. The outline is thin, so its
        // neighbourhood is searched.
        const QPoint edge = onScreen(selected->position() + QPointF(0, 90));
        QVERIFY2(nearAround(image, edge, selection), qPrintable(s_canvasDrawnDescribe(image.pixel(edge))));
    }
    // One instance selected alone: its item, with its selection border.
    manager.unselectAll(systemView);
    // A single selection is treated differently from the two above: this instance alone gets an
    // item, and the count below shows that no other does.
    manager.switchInstanceSelection(first, false);
    QTRY_VERIFY(association.quickitemForObject(first, QStringLiteral("instance")) != nullptr);
    QCOMPARE(frames(), 1);
    // 1 / 0.2 = 5 units, which is one pixel inside the left edge, where the item draws its
    // selection border.
    const QPoint inside = onScreen(first->position() + QPointF(1 / lowZoom, 90));
    image = grabWhen([&](const QImage& grabbed) { return nearAround(grabbed, inside, selection); });
    QVERIFY2(nearAround(image, inside, selection), qPrintable(s_canvasDrawnDescribe(image.pixel(inside))));
    manager.unselectAll(systemView);
    // The item must go again and the overview must draw all 200 before the items are counted, or
    // the reference below would include the selected instance's item.
    QTRY_COMPARE(frames(), 0);
    QTRY_COMPARE(overview->drawnInstanceCount(), 200);
    // The reference for the end of the test: what the canvas needs when only the overview draws.
    const int itemsInOverview = s_canvasDrawnItemCount(content);

    // Past the overview zoom: the items of the instances in view, with their names and IOs.
    SystemViewClassInstance* middle = instances.at(2 * 20 + 2);
    // The instance in row 2 and column 2, at (600, 400), has neighbours on all sides. Centred at
    // zoom 1, the window shows content x 60 to 1340 and y 160 to 760, which 15 instances reach
    // into.
    plane->zoomTo(1);
    plane->centerOnPosition(middle->x() + 100, middle->y() + 60);
    QTRY_VERIFY(!overview->isVisible());
    QTRY_VERIFY(association.quickitemForObject(middle, QStringLiteral("instance")) != nullptr);
    QQuickItem* frame = association.quickitemForObject(middle, QStringLiteral("instance"));
    // The content of an instance's item may arrive after its frame, so the label is awaited
    // separately before its text is read.
    QTRY_VERIFY(frame->findChild<QQuickItem*>(QStringLiteral("primaryLabel")) != nullptr);
    QCOMPARE(frame->findChild<QQuickItem*>(QStringLiteral("primaryLabel"))->property("text").toString(), middle->name());
    // A lower bound, well under the number of instances in view, so it does not depend on how the
    // canvas treats those at the border.
    QVERIFY(frames() >= 6);
    QTRY_VERIFY(association.quickitemForObject(middle->getClassIO(IOType::OUTPUT, QStringLiteral("out"))) != nullptr);
    QQuickItem* point = association.quickitemForObject(middle->getClassIO(IOType::OUTPUT, QStringLiteral("out")));
    // The centre is mapped through the scene, so it accounts for the zoom and for each parent
    // between the point and the window.
    const QPoint pointCentre = point->mapToScene(QPointF(point->width() / 2, point->height() / 2)).toPoint();
    image = grabWhen([&](const QImage& grabbed) {
        return nearAround(grabbed, pointCentre, paletteColor("ioNumeric"));
    });
    QVERIFY2(nearAround(image, pointCentre, paletteColor("ioNumeric")),
             qPrintable(s_canvasDrawnDescribe(image.pixel(pointCentre))));
    // Shows that many items were really created. Without this, the later return to the reference
    // would prove nothing.
    QVERIFY(s_canvasDrawnItemCount(content) > itemsInOverview + 100);

    // Zoomed out again: the items go, down to what the overview alone needs.
    plane->zoomTo(lowZoom);
    QTRY_VERIFY(overview->isVisible());
    // Items are removed through the event loop, so their disappearance is awaited, here for the
    // instances and below for the whole tree.
    QTRY_COMPARE(frames(), 0);
    QTRY_VERIFY2(s_canvasDrawnItemCount(content) <= itemsInOverview,
                 qPrintable(QStringLiteral("%1 items, %2 before").arg(s_canvasDrawnItemCount(content)).arg(itemsInOverview)));

    // The canvas lets go of the view first, then the selection in the shared manager is cleared
    // while its instances still exist, and the document goes last.
    canvas->setProperty("systemView", QVariant());
    manager.unselectAll(systemView);
    handler.clearCurrentDocument();
}

void tst_CanvasDrawn::containerAndSplitter()
{
    // The container and splitter tools come with the plug-ins linked into the framework.
    PluginManager& plugins = PluginManager::instance();
    // Must come before the tools are created further down, as the plug-ins provide them.
    plugins.initPlugins();
    plugins.loadPlugins();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    SystemView* view = handler.document()->currentSystemView();
    auto* frame = _scene->root->findChild<QQuickItem*>(QStringLiteral("classFrame"));
    QVERIFY(frame != nullptr);

    const auto paletteColor = [this](const char* name) { return _scene->root->property(name).value<QColor>(); };
    const QColor window = paletteColor("windowColor");
    // Unlike the helper in the class test, this takes a colour directly, as the tool's fill is a
    // plain palette colour.
    const auto seen = [&window](const QColor& color) {
        const double alpha = color.alphaF();
        return QColor::fromRgbF(color.redF() * alpha + window.redF() * (1 - alpha),
                                color.greenF() * alpha + window.greenF() * (1 - alpha),
                                color.blueF() * alpha + window.blueF() * (1 - alpha));
    };
    const auto grabWhen = [this](int x, int y, const QColor& expected) {
        QImage image;
        const QDeadlineTimer deadline(5000);
        do {
            QTest::qWait(50);
            image = _scene->grab();
        } while (!s_canvasDrawnIsNear(image.pixel(x, y), expected) && !deadline.hasExpired());
        return image;
    };
    // Shows @p instance through the frame and waits for its item.
    const auto show = [frame](SystemViewBaseInstance* instance) {
        frame->setProperty("instance", QVariant::fromValue<QObject*>(instance));
        frame->setProperty("source", SystemViewManager::instance().getInstanceViewUrl(instance));
        auto* container = frame->property("container").value<InstanceViewContainer*>();
        return (container != nullptr) && QTest::qWaitFor([container]() { return container->item() != nullptr; });
    };

    // A GREY container at opacity 1, 200 x 80 at (20, 410) in the window.
    SystemViewBaseInstance* container =
        view->createInstanceForTool(ReservedAgentAndToolFamilies::CONTAINER, QString(), true, {});
    QVERIFY(container != nullptr);
    // In the window, whose band starts at y 400, the container covers x 20 to 220 and y 410 to
    // 490.
    container->setposition(20, 10);
    container->setsize(200, 80);
    view->addInstance(container);
    auto* controller = qobject_cast<ContainerController*>(
        qobject_cast<SystemViewGroupToolInstance*>(container)->controller());
    QVERIFY(controller != nullptr);
    QCOMPARE(controller->fillColor(), SystemDocumentColor::GREY);
    // At full opacity the fill does not mix with the window, so the expected colour is the
    // document colour itself.
    controller->setfillOpacity(1.0);
    QVERIFY(show(container));
    QVariant grey;
    QMetaObject::invokeMethod(_scene->root, "colorWithOpacity", Q_RETURN_ARG(QVariant, grey),
                              Q_ARG(QVariant, int(SystemDocumentColor::GREY)), Q_ARG(QVariant, 1.0));
    const QColor fill = grey.value<QColor>();
    // If the fill looked like the window, the samples inside and outside could not be told apart.
    QVERIFY(!s_canvasDrawnIsNear(fill.rgb(), window));
    QImage image = grabWhen(24, 450, fill);
    // The samples lie 4 pixels inside the left, right and bottom edges, then 4 pixels outside the
    // same edges. Together they check the colour and the extent.
    CANVAS_DRAWN_EXPECT(image, 24, 450, fill);
    CANVAS_DRAWN_EXPECT(image, 216, 450, fill);
    CANVAS_DRAWN_EXPECT(image, 120, 486, fill);
    CANVAS_DRAWN_EXPECT(image, 16, 450, window);
    CANVAS_DRAWN_EXPECT(image, 224, 450, window);
    CANVAS_DRAWN_EXPECT(image, 120, 494, window);

    // A splitter 60 x 60 at (300, 420): its disc 20 above its centre (330, 450), nothing at
    // the corner of its square.
    SystemViewBaseInstance* splitter =
        view->createInstanceForTool(ReservedAgentAndToolFamilies::SPLITTER, QString(), true, {});
    QVERIFY(splitter != nullptr);
    splitter->setposition(300, 20);
    view->addInstance(splitter);
    // The test sets no size, so this is the tool's own. The pixels below are derived from it and
    // would be wrong for another.
    QCOMPARE(splitter->size(), QSizeF(60, 60));
    QVERIFY(show(splitter));
    const QColor disc = seen(paletteColor("toolDefaultFillColor"));
    QVERIFY(!s_canvasDrawnIsNear(disc.rgb(), window));
    image = grabWhen(330, 430, disc);
    // 20 above and 20 below the centre, inside the radius of 30. The corner samples are about 41
    // and 40 pixels from the centre, inside the square but outside the disc, so a square drawn
    // instead of a disc would fail.
    CANVAS_DRAWN_EXPECT(image, 330, 430, disc);
    CANVAS_DRAWN_EXPECT(image, 330, 470, disc);
    CANVAS_DRAWN_EXPECT(image, 301, 421, window);
    CANVAS_DRAWN_EXPECT(image, 358, 478, window);

    // The frame is emptied before the document is cleared, and the plug-ins are unloaded last,
    // once the instances of their tools are gone.
    frame->setProperty("instance", QVariant());
    frame->setProperty("source", QUrl());
    handler.clearCurrentDocument();
    plugins.unloadPlugins();
}

// Provides main(): it creates the application and runs the slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_CanvasDrawn)
#include "tst_canvasdrawn.moc"
