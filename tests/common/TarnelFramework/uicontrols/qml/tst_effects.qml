import QtQuick
import QtTest
import Tarnel.UI.Effects 1.0

Item {
    id: scene
    width: 400
    height: 300

    Rectangle { id: backdrop; width: 400; height: 300; color: "#204060" }

    Component { id: frostComponent; FrostGlassRectangle { width: 100; height: 30 } }
    Component { id: liquidComponent; LiquidGlassRectangle { width: 100; height: 30 } }
    Component { id: blueComponent; BlueFunctionRectangle { width: 60; height: 60 } }

    TestCase {
        name: "Effects"
        when: windowShown

        function test_frostWithoutBackgroundIsFlat_data() {
            return [
                { tag: "no background", withBackground: false, frosted: true },
                { tag: "not frosted", withBackground: true, frosted: false },
            ];
        }

        function test_frostWithoutBackgroundIsFlat(data) {
            const glass = createTemporaryObject(frostComponent, scene,
                                                { background: data.withBackground ? backdrop : null,
                                                  frosted: data.frosted, frost: 0.5, color: "#ff0000" });
            verify(!glass.active);
            const fallback = findChild(glass, "fallback");
            verify(fallback.visible);
            compare(fallback.color, Qt.color("#ff0000"));
            compare(fallback.opacity, 0.425);
        }

        function test_frostFollowsParentMoves() {
            const glass = createTemporaryObject(frostComponent, scene, { background: backdrop, x: 10, y: 20 });
            verify(glass.active);
            compare(glass._cropRect, Qt.rect(10, 20, 100, 30));
            glass.x = 50;
            compare(glass._cropRect, Qt.rect(50, 20, 100, 30));
        }

        function test_liquidGlassFallback() {
            const glass = createTemporaryObject(liquidComponent, scene, { colorOpacity: 0.5 });
            verify(!glass.active);
            const fallback = findChild(glass, "fallback");
            verify(fallback.visible);
            compare(fallback.opacity, 0.5);
            glass.background = backdrop;
            verify(glass.active);
            // Still flat here: the software renderer cannot run the shader.
            verify(fallback.visible);
            glass.forceUpdate();
            compare(glass.blurMax, 32);
        }

        // The software renderer used by the tests cannot run shaders: the flat stand-in shows,
        // with the rim colour as its border.
        function test_blueFunctionFallback() {
            const rectangle = createTemporaryObject(blueComponent, scene, { rimColor: "#00ff00" });
            verify(!rectangle.shaderUsable);
            const fallback = findChild(rectangle, "fallback");
            verify(fallback.visible);
            compare(fallback.color, Qt.color("#2E3037"));
            compare(fallback.border.color, Qt.color("#00ff00"));
            compare(fallback.border.width, 1.9);
            compare(rectangle.margin, 4);
        }

        function test_shaderPacksAreBuilt_data() {
            return [
                { tag: "frost", file: "frostglassrectangle.frag.qsb" },
                { tag: "blue function", file: "bluefunctionrectangle.frag.qsb" },
                { tag: "liquid", file: "liquidglassrectangle.frag.qsb" },
            ];
        }

        function test_shaderPacksAreBuilt(data) {
            const request = new XMLHttpRequest();
            request.open("GET", "qrc:/qml/Tarnel/UI/Effects/" + data.file, false);
            request.send();
            verify(request.responseText.length > 0);
        }
    }
}
