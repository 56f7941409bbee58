// Drawn check of the canvas frames: the frames declared in QML (registered here in the
// test's own engine), rendered by Qt Quick's OpenGL renderer (Xvfb and Mesa's software
// OpenGL), and pixels read back where the geometry puts a band, a fill or nothing.

#include <cstdlib>

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTest>

#include <TarnelFramework/ui/shapes/border.h>
#include <TarnelFramework/ui/shapes/bracket.h>
#include <TarnelFramework/ui/shapes/bracketframe.h>
#include <TarnelFramework/ui/shapes/corner.h>
#include <TarnelFramework/ui/shapes/curlybracketframe.h>
#include <TarnelFramework/ui/shapes/hexagonalframe.h>
#include <TarnelFramework/ui/shapes/lozenge.h>
#include <ZqQuick/zqquick.h>

namespace {

QString s_framesDrawnDescribe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

bool s_framesDrawnIsNear(QRgb pixel, const QColor& expected)
{
    const int tolerance = 4;
    return (std::abs(qRed(pixel) - expected.red()) <= tolerance)
        && (std::abs(qGreen(pixel) - expected.green()) <= tolerance)
        && (std::abs(qBlue(pixel) - expected.blue()) <= tolerance);
}

const char* const s_framesDrawnScene = R"(
import QtQuick
import CanvasFrames 1.0

Item {
    width: 420
    height: 180

    // A tool body: the border only on the sides and in 10-unit arms.
    BracketFrame {
        x: 20; y: 20; width: 100; height: 40
        antialiasing: false
        color: "#c0c0c0"
        border.width: 4
        border.color: "#0000ff"
        horizontalSegmentsLength: 10
    }
    Border {
        x: 150; y: 20; width: 100; height: 40
        rightEdge: false
        bottomEdge: false
        borderWidth: 3
        color: "#ff0000"
    }
    CurlyBracketFrame {
        x: 300; y: 20; width: 60; height: 60
        antialiasing: false
        color: "#c0c0c0"
        tipLength: 8
        tipOffset: 30
    }
    Lozenge {
        x: 20; y: 100; width: 40; height: 40
        color: "#00ff00"
    }
    // The trigger outline: transparent, a 2-unit border.
    HexagonalFrame {
        x: 150; y: 100; width: 60; height: 40
        antialiasing: false
        radius: 0
        color: "transparent"
        border.width: 2
        border.color: "#000000"
    }
    Bracket {
        x: 300; y: 100; width: 40; height: 40
        edge: Qt.LeftEdge
        borderWidth: 3
        borderColor: "#ff0000"
    }
    Corner {
        x: 360; y: 100; width: 30; height: 30
        corner: Qt.BottomRightCorner
        borderWidth: 3
        borderColor: "#0000ff"
    }
}
)";

} // namespace

#define FRAMES_DRAWN_EXPECT(image, x, y, color)                                                                    \
    QVERIFY2(s_framesDrawnIsNear((image).pixel((x), (y)), QColor(color)),                                          \
             qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                                        \
                            .arg(x)                                                                                 \
                            .arg(y)                                                                                 \
                            .arg(s_framesDrawnDescribe((image).pixel((x), (y))),                                  \
                                 s_framesDrawnDescribe(QColor(color).rgb()))))

class tst_CanvasFramesDrawn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frames();
};

void tst_CanvasFramesDrawn::frames()
{
    qmlRegisterType<BracketFrame>("CanvasFrames", 1, 0, "BracketFrame");
    qmlRegisterType<CurlyBracketFrame>("CanvasFrames", 1, 0, "CurlyBracketFrame");
    qmlRegisterType<Bracket>("CanvasFrames", 1, 0, "Bracket");
    qmlRegisterType<Corner>("CanvasFrames", 1, 0, "Corner");
    qmlRegisterType<HexagonalFrame>("CanvasFrames", 1, 0, "HexagonalFrame");
    qmlRegisterType<Lozenge>("CanvasFrames", 1, 0, "Lozenge");
    qmlRegisterType<Border>("CanvasFrames", 1, 0, "Border");

    QQuickView view;
    ZqQuick::init(view.engine());
    view.setColor(Qt::white);
    // The view keeps the component and the root item.
    auto* component = new QQmlComponent(view.engine(), &view);
    component->setData(s_framesDrawnScene, QUrl(QStringLiteral("qrc:/framesdrawn.qml")));
    QObject* root = component->create();
    QVERIFY2(root != nullptr, qPrintable(component->errorString()));
    view.setContent(QUrl(), component, root);
    view.resize(420, 180);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Without OpenGL nothing of the frames would be grabbed: a broken set-up must fail.
    QCOMPARE(view.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    const QImage image = view.grabWindow().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), 1.0);

    // Bracket frame: bars on the sides, arms at the ends, fill in the middle of the top.
    FRAMES_DRAWN_EXPECT(image, 22, 40, Qt::blue);
    FRAMES_DRAWN_EXPECT(image, 117, 40, Qt::blue);
    FRAMES_DRAWN_EXPECT(image, 30, 21, Qt::blue);
    FRAMES_DRAWN_EXPECT(image, 110, 58, Qt::blue);
    FRAMES_DRAWN_EXPECT(image, 70, 21, "#c0c0c0");
    FRAMES_DRAWN_EXPECT(image, 40, 21, "#c0c0c0");
    FRAMES_DRAWN_EXPECT(image, 70, 40, "#c0c0c0");

    // Border: top and left only.
    FRAMES_DRAWN_EXPECT(image, 151, 40, Qt::red);
    FRAMES_DRAWN_EXPECT(image, 200, 21, Qt::red);
    FRAMES_DRAWN_EXPECT(image, 248, 40, Qt::white);
    FRAMES_DRAWN_EXPECT(image, 200, 58, Qt::white);
    FRAMES_DRAWN_EXPECT(image, 200, 40, Qt::white);

    // Curly bracket frame: the tips stick out of the item at its middle height only.
    FRAMES_DRAWN_EXPECT(image, 364, 50, "#c0c0c0");
    FRAMES_DRAWN_EXPECT(image, 295, 50, "#c0c0c0");
    FRAMES_DRAWN_EXPECT(image, 364, 30, Qt::white);
    FRAMES_DRAWN_EXPECT(image, 330, 30, "#c0c0c0");

    // Lozenge: the diamond, not its item's corners.
    FRAMES_DRAWN_EXPECT(image, 40, 120, Qt::green);
    FRAMES_DRAWN_EXPECT(image, 23, 103, Qt::white);
    FRAMES_DRAWN_EXPECT(image, 57, 137, Qt::white);

    // Hexagonal outline: its border, a see-through middle, the cut-off corners.
    FRAMES_DRAWN_EXPECT(image, 180, 100, Qt::black);
    FRAMES_DRAWN_EXPECT(image, 180, 139, Qt::black);
    FRAMES_DRAWN_EXPECT(image, 180, 120, Qt::white);
    FRAMES_DRAWN_EXPECT(image, 152, 102, Qt::white);

    // Bracket: open on the right.
    FRAMES_DRAWN_EXPECT(image, 301, 120, Qt::red);
    FRAMES_DRAWN_EXPECT(image, 320, 101, Qt::red);
    FRAMES_DRAWN_EXPECT(image, 320, 138, Qt::red);
    FRAMES_DRAWN_EXPECT(image, 338, 120, Qt::white);

    // Corner: the right and bottom sides only.
    FRAMES_DRAWN_EXPECT(image, 388, 110, Qt::blue);
    FRAMES_DRAWN_EXPECT(image, 370, 128, Qt::blue);
    FRAMES_DRAWN_EXPECT(image, 365, 105, Qt::white);
}

QTEST_MAIN(tst_CanvasFramesDrawn)
#include "tst_canvasframesdrawn.moc"
