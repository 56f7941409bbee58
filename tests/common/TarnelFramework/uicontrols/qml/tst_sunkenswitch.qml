import QtQuick
import QtTest
import OrvalinkTarnel.UI 1.0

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

        function test_knobColoursFollowTheState() {
            const control = createTemporaryObject(switchComponent, scene, { width: 100, height: 24 });
            compare(control._knob[2], control.uncheckedDefaultIndicatorColor);
            control.checked = true;
            compare(control._knob[2], control.checkedDefaultIndicatorColor);
            control.enabled = false;
            compare(control._knob[2], control.uncheckedDisabledIndicatorColor);
        }
    }
}
