import QtQuick
import QtQuick.Controls.impl
import ZqQuick 1.0

// Styled single-line field. Colours are chosen by disabled, active focus,
// hovered, default. `edited` tells whether the user changed the text since
// the field last gained the focus; changes made by code leave it alone.
ZqQuickTextField {
    id: control

    property real radius: 3
    property real topLeftRadius: NaN
    property real topRightRadius: NaN
    property real bottomRightRadius: NaN
    property real bottomLeftRadius: NaN

    property color defaultBackgroundColor: "#E4E4E4"
    property color hoveredBackgroundColor: defaultBackgroundColor
    property color focusedBackgroundColor: "white"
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

    property bool edited: false
    property bool selectAllOnActiveFocus: false

    // Without hover, only the text shows.
    property bool flat: false

    hoverEnabled: true
    implicitWidth: 150
    implicitHeight: 25
    verticalAlignment: TextInput.AlignVCenter
    leftPadding: 4
    selectionColor: Qt.rgba(0xF7 / 255, 0xB9 / 255, 0x43 / 255, 0.4)
    selectedTextColor: defaultTextColor
    selectByMouse: true

    color: !control.enabled ? control.disabledTextColor
         : control.activeFocus ? control.focusedTextColor
         : control.hovered ? control.hoveredTextColor
         : control.defaultTextColor

    onActiveFocusChanged: {
        if (!control.activeFocus)
            return
        control.edited = false
        if (control.selectAllOnActiveFocus)
            control.selectAll()
    }

    onTextEdited: control.edited = true

    onDoubleClicked: (event) => {
        if (control.selectByMouse && event.button === Qt.LeftButton)
            control.selectWord()
    }

    onTripleClicked: (event) => {
        if (control.selectByMouse && event.button === Qt.LeftButton)
            control.selectAll()
    }

    onAccepted: control.focus = false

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
        enabled: false
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: ZqRectangle {
        visible: !control.flat || control.hovered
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
