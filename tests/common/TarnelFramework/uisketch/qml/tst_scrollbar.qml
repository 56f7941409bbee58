import QtQuick 2.15
import QtTest 1.2
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl

// The kit's scroll bar and the wrapper that scrollable areas and lists hold.
TestCase {
    id: testCase
    name: "DesignKitScrollbar"
    when: windowShown

    Component {
        id: wrapped
        Flickable {
            width: 100
            height: 100
            contentHeight: 10000
            T.ScrollBar.vertical: Impl.Scrollbar {}
        }
    }

    function test_wrapperKeepsTheThemeMinimumHandleLength() {
        const flickable = createTemporaryObject(wrapped, testCase)
        const bar = flickable.T.ScrollBar.vertical
        compare(bar.minimumHandleLength, 32)
        compare(bar.implicitWidth, 10)
        // A long content would shrink the handle to 1 % of the bar: the minimum keeps it at 32.
        bar.height = 100
        tryVerify(() => bar.contentItem.height >= 32 - 2, 1000, "handle " + bar.contentItem.height)
    }

    function test_handleLooks() {
        const bar = createTemporaryQmlObject("import Tarnel.UI.Sketch 1.0\nScrollbar {}", testCase)
        compare(bar.defaultHandle.radius, 4)
        compare(bar.defaultHandle.opacity, 0.6)
        verify(Qt.colorEqual(bar.defaultHandle.fillColor, TarnelUISketchTheme.orvGreyGrey5Tool))
        compare(bar.activeHandle.opacity, 0.4)
        verify(Qt.colorEqual(bar.activeHandle.fillColor, TarnelUISketchTheme.orvGreyGrey5))
        compare(bar.leftPadding, 1)
        compare(bar.bottomPadding, 1)
        verify(Qt.colorEqual(bar.disabledHandle.fillColor, TarnelUISketchTheme.orvGreyGrey5Tool))
        compare(bar.pressedHandle.opacity, 0.6)
    }
}
