import QtQuick
import QtQuick.Templates as T

// Scroll view with two ZqScrollBars that share their colours, show together
// and keep handles at least scrollbarMinimumSizeInPixels long. The content
// stops at its bounds: no overshoot.
T.ScrollView {
    id: control

    property color defaultBarColor: "grey"
    property color hoveredBarColor: "black"
    property color pressedBarColor: defaultBarColor

    property int scrollBarVerticalPolicy: T.ScrollBar.AsNeeded
    property int scrollBarHorizontalPolicy: T.ScrollBar.AsNeeded
    property bool scrollBarHorizontalEnabled: true
    property bool scrollBarVerticalEnabled: true
    property int scrollbarMinimumSizeInPixels: 24

    readonly property ZqScrollBar horizontalScrollBar: horizontalBar
    readonly property ZqScrollBar verticalScrollBar: verticalBar

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    T.ScrollBar.vertical: ZqScrollBar {
        id: verticalBar

        parent: control
        x: control.mirrored ? 0 : control.width - width
        y: control.topPadding
        height: control.availableHeight
        active: horizontalBar.active
        policy: control.scrollBarVerticalPolicy
        enabled: control.scrollBarVerticalEnabled
        defaultBarColor: control.defaultBarColor
        hoveredBarColor: control.hoveredBarColor
        pressedBarColor: control.pressedBarColor
        minimumSize: (control.availableHeight > 0) ? control.scrollbarMinimumSizeInPixels / control.availableHeight : 0
    }

    T.ScrollBar.horizontal: ZqScrollBar {
        id: horizontalBar

        parent: control
        x: control.leftPadding
        y: control.height - height
        width: control.availableWidth
        active: verticalBar.active
        policy: control.scrollBarHorizontalPolicy
        enabled: control.scrollBarHorizontalEnabled
        defaultBarColor: control.defaultBarColor
        hoveredBarColor: control.hoveredBarColor
        pressedBarColor: control.pressedBarColor
        minimumSize: (control.availableWidth > 0) ? control.scrollbarMinimumSizeInPixels / control.availableWidth : 0
    }

    Component.onCompleted: {
        const flickable = control.contentItem
        if (flickable && flickable.boundsBehavior !== undefined)
            flickable.boundsBehavior = Flickable.StopAtBounds
    }
}
