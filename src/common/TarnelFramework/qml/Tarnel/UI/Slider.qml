import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0

// Thin slider whose handle grows while hovered or pressed.
T.Slider {
    id: root

    property color backgroundColor: horizontal ? TarnelTheme.listBackground : TarnelTheme.inspectorFieldNormal
    property color visualPositionBackgroundColor: horizontal ? TarnelTheme.inspectorFieldNormal
                                                             : TarnelTheme.listBackground
    property color handleColor: TarnelTheme.inspectorFieldNormal

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: 20
    opacity: enabled ? 1 : TarnelTheme.opacityDisabled
    hoverEnabled: enabled

    background: Rectangle {
        x: root.leftPadding + (root.horizontal ? 0 : (root.availableWidth - width) / 2)
        y: root.topPadding + (root.horizontal ? (root.availableHeight - height) / 2 : 0)
        width: root.horizontal ? root.availableWidth : 2
        height: root.horizontal ? 2 : root.availableHeight
        radius: TarnelTheme.radius
        color: root.backgroundColor

        Rectangle {
            y: root.horizontal ? 0 : root.visualPosition * parent.height
            width: root.horizontal ? root.visualPosition * parent.width : parent.width
            height: root.horizontal ? parent.height : (1 - root.visualPosition) * parent.height
            radius: 2
            color: root.visualPositionBackgroundColor
        }
    }

    handle: Rectangle {
        x: root.leftPadding + (root.horizontal ? root.visualPosition * (root.availableWidth - width)
                                               : (root.availableWidth - width) / 2)
        y: root.topPadding + (root.horizontal ? (root.availableHeight - height) / 2
                                              : root.visualPosition * (root.availableHeight - height))
        implicitWidth: 7
        implicitHeight: 7
        radius: 3.5
        color: root.handleColor
        scale: (root.hovered || root.pressed) ? 1.5 : 1

        Behavior on scale { NumberAnimation { duration: TarnelTheme.motion.duration.medium } }
    }
}
