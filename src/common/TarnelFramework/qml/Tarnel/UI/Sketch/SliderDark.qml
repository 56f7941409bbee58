import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design dark slider "SliderDark".
SketchSlider {
    id: root

    property alias defaultBackground: defaultBackground
    property alias disabledBackground: disabledBackground
    property alias defaultHandle: handlePart.defaultHandle
    property alias focusedHandle: handlePart.focusedHandle
    property alias pressedHandle: handlePart.pressedHandle
    property alias hoveredHandle: handlePart.hoveredHandle
    property alias disabledHandle: handlePart.disabledHandle
    property alias handlePart: handlePart

    background: SketchSliderSymbolBackground {
        id: backgroundItem
        control: root
        x: root.leftPadding + (root.horizontal ? 0 : (root.availableWidth - width) / 2)
        y: root.topPadding + (root.horizontal ? (root.availableHeight - height) / 2 : 0)
        width: root.horizontal ? root.availableWidth : implicitWidth
        height: root.horizontal ? implicitHeight : root.availableHeight
        override_defaultBackground: UIElementsBackgroundSliderDefaultBackground {
            id: defaultBackground
            objectName: "defaultBackground"
        }
        defaultBackground_topPadding: 4
        defaultBackground_bottomPadding: 4
        override_disabledBackground: UIElementsBackgroundSliderDisabledBackground {
            id: disabledBackground
            objectName: "disabledBackground"
        }
        disabledBackground_topPadding: 4
        disabledBackground_bottomPadding: 4

        SketchSliderSymbolProgress {
            id: progressItem
            control: root
            width: root.visualPosition * parent.width
            height: parent.height
            override_defaultProgress: UIElementsBackgroundSliderDefaultProgress {
                objectName: "defaultProgress"
            }
            defaultProgress_topPadding: 4
            defaultProgress_bottomPadding: 4
            override_disabledProgress: UIElementsBackgroundSliderDisabledProgress {
                objectName: "disabledProgress"
            }
            disabledProgress_topPadding: 4
            disabledProgress_bottomPadding: 4
        }
    }

    handle: Item {
        x: root.leftPadding + (root.horizontal ? root.visualPosition * (root.availableWidth - width)
                                               : (root.availableWidth - width) / 2)
        y: root.topPadding + (root.horizontal ? (root.availableHeight - height) / 2
                                              : root.visualPosition * (root.availableHeight - height))
        width: 0
        height: 0

        SketchSliderMaterialHandle {
            id: handlePart
            control: root

            // The drawn handle is 130 less its right padding wide: 10 under the mouse, 7 otherwise.
            readonly property real handleWidth: root.pressed || root.hovered ? 10 : 7

            width: 130
            height: 10
            anchors.verticalCenter: parent.verticalCenter
            x: -handleWidth / 2
            defaultHandle: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey4
                borderWidth: 0
                topPadding: 1.5
                rightPadding: 123
                bottomPadding: 1.5
            }
            focusedHandle: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey4
                borderColor: TarnelUISketchTheme.orvColorOrangeOrv
                borderWidth: 2
                borderPosition: SketchBorderPosition.Outside
                rightPadding: 120
            }
            pressedHandle: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey4
                borderColor: TarnelUISketchTheme.orvColorWhite
                borderWidth: 2
                borderPosition: SketchBorderPosition.Outside
                rightPadding: 120
            }
            hoveredHandle: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey4
                borderWidth: 0
                rightPadding: 120
            }
            disabledHandle: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey6Disconnected
                borderWidth: 0
                topPadding: 1.5
                rightPadding: 123
                bottomPadding: 1.5
            }
        }
    }
}
