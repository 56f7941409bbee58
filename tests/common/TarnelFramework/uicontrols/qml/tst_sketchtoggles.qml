import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0

// The expander bar and the shortcut toggle, on the sketch kit's toggle button.
Item {
    id: scene
    width: 400
    height: 200

    Component { id: expander; ToggleExpander { x: 10; y: 10 } }
    Component { id: shortcut; ShortcutToggleButton { x: 300; y: 40; tooltipText: "Systems view" } }

    ZqLayer {
        id: layer
        anchors.fill: parent
        z: 1
    }

    TestCase {
        name: "SketchToggles"
        when: windowShown

        function test_expanderArrowTurnsWhenChecked() {
            const bar = createTemporaryObject(expander, scene);
            compare(bar.implicitWidth, 200);
            compare(bar.implicitHeight, 16);
            compare(bar.contentItem.text, OrvtarnelFont.iconArrowDown);
            compare(bar.contentItem.rotation, 0);
            mouseClick(bar);
            verify(bar.checked);
            tryCompare(bar.contentItem, "rotation", -180);
            mouseClick(bar);
            tryCompare(bar.contentItem, "rotation", 0);
        }

        function openTooltip() {
            for (let i = 0; i < layer.children.length; ++i) {
                const child = layer.children[i];
                if (child.isOpened === true && child.tooltipVisible !== undefined)
                    return child;
            }
            return null;
        }

        function test_shortcutTooltipAndGlyph() {
            const button = createTemporaryObject(shortcut, scene);
            compare(button.implicitWidth, 28);
            compare(button.implicitHeight, 24);
            compare(button.contentItem.text, "\ue807");
            compare(button.contentItem.opacity, 1);
            verify(!button.ZqSharedTooltip.visible);
            mouseMove(button, 10, 10);
            tryCompare(button, "hovered", true);
            verify(button.ZqSharedTooltip.visible);
            compare(button.ZqSharedTooltip.delay, 300);
            tryVerify(() => openTooltip() !== null, 3000);
            compare(openTooltip().text, "Systems view");
            mouseMove(scene, 1, 190);
            tryVerify(() => openTooltip() === null, 3000);
            button.enabled = false;
            compare(button.contentItem.opacity, 0.2);
        }
    }
}
