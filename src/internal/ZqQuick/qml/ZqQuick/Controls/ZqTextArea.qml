import QtQuick
import QtQuick.Controls.impl
import ZqQuick 1.0

// Styled multi-line area with a maximum length: text beyond it is cut off
// after every change, and a maximum length of 0 disables the area.
ZqQuickTextArea {
    id: control

    property real radius: 3
    property real topLeftRadius: NaN
    property real topRightRadius: NaN
    property real bottomRightRadius: NaN
    property real bottomLeftRadius: NaN

    property color defaultBackgroundColor: "#E4E4E4"
    property color hoveredBackgroundColor: defaultBackgroundColor
    property color focusedBackgroundColor: "#FFFFFF"
    property color disabledBackgroundColor: defaultBackgroundColor

    property color defaultBorderColor: defaultBackgroundColor
    property color hoveredBorderColor: hoveredBackgroundColor
    property color focusedBorderColor: focusedBackgroundColor
    property color disabledBorderColor: disabledBackgroundColor

    property real defaultBorderWidth: 0
    property real hoveredBorderWidth: defaultBorderWidth
    property real focusedBorderWidth: defaultBorderWidth
    property real disabledBorderWidth: defaultBorderWidth

    // No initial value: an invalid colour until set.
    property color defaultTextColor
    property color hoveredTextColor: defaultTextColor
    property color focusedTextColor: defaultTextColor
    property color disabledTextColor: defaultTextColor

    property alias placeholderTextFont: placeholder.font

    // -1: no limit.
    property int maximumLength: -1

    // Natural size of the placeholder, for containers that size the area.
    readonly property real _placeholderImplicitWidth: placeholder.implicitWidth
    readonly property real _placeholderImplicitHeight: placeholder.implicitHeight

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: 6
    leftPadding: 6
    rightPadding: 6
    topPadding: 6
    bottomPadding: 6
    enabled: maximumLength !== 0
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    selectionColor: Qt.rgba(0xF7 / 255, 0xB9 / 255, 0x43 / 255, 0.4)
    selectedTextColor: defaultTextColor

    color: !control.enabled ? control.disabledTextColor
         : control.activeFocus ? control.focusedTextColor
         : control.hovered ? control.hoveredTextColor
         : control.defaultTextColor

    function _applyMaximumLength() {
        if (control.maximumLength >= 0 && control.length > control.maximumLength)
            control.remove(control.maximumLength, control.length)
    }

    onTextChanged: control._applyMaximumLength()

    onDoubleClicked: (event) => {
        if (control.selectByMouse && event.button === Qt.LeftButton)
            control.selectWord()
    }

    onTripleClicked: (event) => {
        if (control.selectByMouse && event.button === Qt.LeftButton)
            control.selectAll()
    }

    PlaceholderText {
        id: placeholder

        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)

        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        renderType: control.renderType
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: ZqRectangle {
        antialiasing: control.antialiasing
        radius: control.radius
        topLeftRadius: isNaN(control.topLeftRadius) ? control.radius : control.topLeftRadius
        topRightRadius: isNaN(control.topRightRadius) ? control.radius : control.topRightRadius
        bottomRightRadius: isNaN(control.bottomRightRadius) ? control.radius : control.bottomRightRadius
        bottomLeftRadius: isNaN(control.bottomLeftRadius) ? control.radius : control.bottomLeftRadius

        color: !control.enabled ? control.disabledBackgroundColor
             : control.activeFocus ? control.focusedBackgroundColor
             : control.hovered ? control.hoveredBackgroundColor
             : control.defaultBackgroundColor

        border.color: !control.enabled ? control.disabledBorderColor
                    : control.activeFocus ? control.focusedBorderColor
                    : control.hovered ? control.hoveredBorderColor
                    : control.defaultBorderColor

        border.width: !control.enabled ? control.disabledBorderWidth
                    : control.activeFocus ? control.focusedBorderWidth
                    : control.hovered ? control.hoveredBorderWidth
                    : control.defaultBorderWidth
    }
}
