#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

#include "sketchtestregistration.h"

// Pixels of the custom scene-graph geometry. Runs under Xvfb with Mesa's
// OpenGL: the offscreen software renderer draws no custom geometry, so any
// other graphics API is a broken set-up and fails the test.
class TestSketchPixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void meshesAreDrawn();
};

void TestSketchPixels::initTestCase()
{
    registerSketchTestTypes();
}

void TestSketchPixels::meshesAreDrawn()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.15
        import ZqSketchQuick 1.0
        Rectangle {
            width: 200; height: 120
            color: "white"
            SketchRectangle {
                x: 10; y: 10; width: 100; height: 40
                layerStyle: SketchLayerStyle { fillColor: "#ff0000"; borderColor: "#0000ff"; borderWidth: 4 }
            }
            SketchOval {
                x: 120; y: 10; width: 60; height: 40
                layerStyle: SketchLayerStyle { fillColor: "#00ff00"; borderWidth: 0 }
            }
            SketchShadowRectanglePrimitive {
                x: 10; y: 70; width: 100; height: 30
                fuzzyColor: "black"; fuzzyRadius: 8
            }
        })", QUrl("qrc:/pixels.qml"));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QQuickWindow window;
    window.resize(200, 120);
    qobject_cast<QQuickItem*>(object.get())->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);

    const QImage image = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    const qreal ratio = image.devicePixelRatio();
    auto at = [&](int x, int y) { return QColor(image.pixel(int(x * ratio), int(y * ratio))); };

    // Fill, with the inside border drawn above it and nothing outside.
    QCOMPARE(at(60, 30), QColor(Qt::red));
    QCOMPARE(at(11, 30), QColor(Qt::blue));
    QCOMPARE(at(108, 48), QColor(Qt::blue));
    QCOMPARE(at(8, 30), QColor(Qt::white));
    QCOMPARE(at(60, 8), QColor(Qt::white));

    // The ellipse, and not its bounding rectangle.
    QCOMPARE(at(150, 30), QColor(Qt::green));
    QCOMPARE(at(122, 12), QColor(Qt::white));

    // The shadow: dark at the outline, fading out, empty inside.
    QCOMPARE(at(60, 85), QColor(Qt::white));
    QVERIFY(at(60, 69).lightness() < 80);
    QVERIFY(at(60, 65).lightness() > at(60, 69).lightness());
    QCOMPARE(at(60, 60), QColor(Qt::white));
    QVERIFY(at(5, 65).lightness() < 255); // square corner fan
}

int main(int argc, char** argv)
{
    // Always on a private X server, so that the result does not depend on the
    // caller's display; without xvfb-run the test fails.
    constexpr const char* underXvfb = "TARNEL_SKETCH_PIXELS_UNDER_XVFB";
    if (!qEnvironmentVariableIsSet(underXvfb)) {
        qputenv(underXvfb, "1");
        std::vector<char*> arguments = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                        const_cast<char*>("-s"),
                                        const_cast<char*>("-screen 0 1280x1024x24")};
        for (int i = 0; i < argc; ++i)
            arguments.push_back(argv[i]);
        arguments.push_back(nullptr);
        execvp(arguments.front(), arguments.data());
        std::fprintf(stderr, "tst_sketchpixels: cannot run xvfb-run: %s\n", std::strerror(errno));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_QUICK_BACKEND");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    TestSketchPixels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sketchpixels.moc"
