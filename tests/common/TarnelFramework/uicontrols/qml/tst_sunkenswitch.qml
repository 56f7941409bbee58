import QtQuick
import QtTest
import OrvalinkTarnel.UI 1.0
import ZqQuick 1.0

Item {
    id: scene
    width: 300
    height: 200

    Component { id: switchComponent; SunkenSwitch {} }

    TestCase {
        name: "SunkenSwitch"
        when: windowShown

        function test_indicatorKeepsItsRatio_data() {
            return [
                { tag: "wide", width: 100, height: 24, indicator: [40, 24] },
                { tag: "narrow", width: 20, height: 24, indicator: [20, 12] },
                { tag: "tall", width: 200, height: 48, indicator: [80, 48] },
            ];
        }

        function test_indicatorKeepsItsRatio(data) {
            const control = createTemporaryObject(switchComponent, scene, { width: data.width, height: data.height });
            compare([control.indicator.width, control.indicator.height], data.indicator);
        }

        function test_knobShadow_data() {
            return [
                { tag: "unchecked", checked: false, size: [16, 16], y: 0, fuzzy: 2, color: "#3D000000" },
                { tag: "checked", checked: true, size: [16, 16], y: 0, fuzzy: 4, color: "#A31C1D26" },
            ];
        }

        // Under the 18 px knob of a 24 px high switch (knob top at -2 on the 14 px track).
        function test_knobShadow(data) {
            const control = createTemporaryObject(switchComponent, scene,
                                                  { width: 100, height: 24, checked: data.checked });
            const shadow = findChild(control.indicator, "knobShadow");
            verify(shadow);
            compare([shadow.width, shadow.height], data.size);
            compare(shadow.y, data.y);
            compare(shadow.fuzzyRadius, data.fuzzy);
            compare(shadow.radius, 8);
            verify(Qt.colorEqual(shadow.color, data.color));
            verify(Qt.colorEqual(shadow.fuzzyColor, data.color));
        }

        function test_knobColoursFollowTheState() {
            const control = createTemporaryObject(switchComponent, scene, { width: 100, height: 24 });
            const body = findChild(control.indicator, "knobBody");
            verify(body instanceof ZqSmoothShadingRectangle);
            verify(Qt.colorEqual(body.bottomLeftColor, control._knob[1]));
            tryVerify(() => Qt.colorEqual(body.topLeftColor, control._knob[0]), 1000);
            compare(body.fuzzyRadius, 1);
            compare(control._knob[2], control.uncheckedDefaultIndicatorColor);
            control.checked = true;
            compare(control._knob[2], control.checkedDefaultIndicatorColor);
            compare(body.fuzzyRadius, 0);
            // The top colour follows through its 50 ms animation.
            tryVerify(() => Qt.colorEqual(body.topRightColor, control.checkedDefaultIndicatorGradientTopColor), 1000);
            control.enabled = false;
            compare(control._knob[2], control.uncheckedDisabledIndicatorColor);
        }
    }
}
