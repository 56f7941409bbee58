import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0

// Check box of the inspectors. Each part is coloured by state, chosen in this order:
// disabled, checked, pressed, hovered, default.
T.CheckBox {
    id: root

    property color defaultBackgroundColor: "transparent"
    property color hoveredBackgroundColor: TarnelTheme.orvcolorOver
    property color pressedBackgroundColor: TarnelTheme.orvcolorOver
    property color checkedBackgroundColor: "transparent"
    property color disabledBackgroundColor: defaultBackgroundColor

    property color defaultBorderColor: defaultBackgroundColor
    property color hoveredBorderColor: hoveredBackgroundColor
    property color pressedBorderColor: pressedBackgroundColor
    property color checkedBorderColor: checkedBackgroundColor
    property color disabledBorderColor: disabledBackgroundColor

    property font defaultTextFont: TarnelTheme.defaultTextFont
    property font hoveredTextFont: TarnelTheme.defaultTextFont
    property font pressedTextFont: TarnelTheme.defaultTextFont
    property font checkedTextFont: TarnelTheme.defaultTextFont
    property font disabledTextFont: TarnelTheme.defaultTextFont

    property color defaultTextColor: TarnelTheme.orvcolorDisconnected
    property color hoveredTextColor: defaultTextColor
    property color pressedTextColor: TarnelTheme.listOver
    property color checkedTextColor: TarnelTheme.orvcolorDisconnected
    property color disabledTextColor: TarnelTheme.disabledTextColor

    property color defaultIndicatorBackgroundColor: TarnelTheme.inspectorFieldNormal
    property color hoveredIndicatorBackgroundColor: TarnelTheme.inspectorFieldNormal
    property color pressedIndicatorBackgroundColor: TarnelTheme.inspectorFieldNormal
    property color checkedIndicatorBackgroundColor: TarnelTheme.orvcolorSelected
    property color disabledIndicatorBackgroundColor: "transparent"

    property url indicatorSource: "qrc:/resources/svg/checkbox/valid.svg"
    property bool activeFocusOnPress: true

    readonly property string _state: !enabled ? "disabled" : checked ? "checked" : pressed ? "pressed"
                                                                      : hovered ? "hovered" : "default"
    function _pick(defaultValue, hoveredValue, pressedValue, checkedValue, disabledValue) {
        switch (_state) {
        case "disabled": return disabledValue;
        case "checked": return checkedValue;
        case "pressed": return pressedValue;
        case "hovered": return hoveredValue;
        }
        return defaultValue;
    }

    implicitWidth: 128
    implicitHeight: 24
    spacing: 4
    hoverEnabled: true

    onPressed: if (activeFocusOnPress) forceActiveFocus()

    background: Rectangle {
        radius: 3
        opacity: 0.5
        border.width: 1
        color: root._pick(root.defaultBackgroundColor, root.hoveredBackgroundColor, root.pressedBackgroundColor,
                          root.checkedBackgroundColor, root.disabledBackgroundColor)
        border.color: root._pick(root.defaultBorderColor, root.hoveredBorderColor, root.pressedBorderColor,
                                 root.checkedBorderColor, root.disabledBorderColor)
    }

    indicator: Rectangle {
        x: 5
        y: 6
        width: 12
        height: 12
        color: root._pick(root.defaultIndicatorBackgroundColor, root.hoveredIndicatorBackgroundColor,
                          root.pressedIndicatorBackgroundColor, root.checkedIndicatorBackgroundColor,
                          root.disabledIndicatorBackgroundColor)

        Image {
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: root.checked ? root.indicatorSource : ""
            visible: root.checked
        }
    }

    contentItem: Text {
        leftPadding: root.indicator.x + root.indicator.width + root.spacing
        rightPadding: 4
        text: root.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        lineHeightMode: Text.FixedHeight
        lineHeight: 11
        font: root._pick(root.defaultTextFont, root.hoveredTextFont, root.pressedTextFont, root.checkedTextFont,
                         root.disabledTextFont)
        color: root._pick(root.defaultTextColor, root.hoveredTextColor, root.pressedTextColor, root.checkedTextColor,
                          root.disabledTextColor)
    }
}
