import QtQuick

// ZqRasterBaseToggleButton showing an icon image and opacity chosen by the
// checked state, then by disabled, pressed, hovered, default.
ZqRasterBaseToggleButton {
    id: control

    property url uncheckedDefaultIconSource: ""
    property url uncheckedPressedIconSource: uncheckedDefaultIconSource
    property url uncheckedHoveredIconSource: uncheckedDefaultIconSource
    property url uncheckedDisabledIconSource: uncheckedDefaultIconSource

    property url checkedDefaultIconSource: uncheckedDefaultIconSource
    property url checkedPressedIconSource: checkedDefaultIconSource
    property url checkedHoveredIconSource: checkedDefaultIconSource
    property url checkedDisabledIconSource: checkedDefaultIconSource

    property real uncheckedDefaultIconOpacity: 1
    property real uncheckedPressedIconOpacity: uncheckedDefaultIconOpacity
    property real uncheckedHoveredIconOpacity: uncheckedDefaultIconOpacity
    property real uncheckedDisabledIconOpacity: uncheckedDefaultIconOpacity

    property real checkedDefaultIconOpacity: 1
    property real checkedPressedIconOpacity: checkedDefaultIconOpacity
    property real checkedHoveredIconOpacity: checkedDefaultIconOpacity
    property real checkedDisabledIconOpacity: checkedDefaultIconOpacity

    property int iconHorizontalAlignment: Image.AlignHCenter
    property int iconVerticalAlignment: Image.AlignVCenter

    // (0, 0) keeps the image's own size; set it for SVG files so that they
    // render sharp on high-density displays.
    property size iconPreferredSourceSize: Qt.size(0, 0)

    property url iconSource: control.checked
        ? (!control.enabled ? control.checkedDisabledIconSource
           : control.pressed ? control.checkedPressedIconSource
           : control.hovered ? control.checkedHoveredIconSource
           : control.checkedDefaultIconSource)
        : (!control.enabled ? control.uncheckedDisabledIconSource
           : control.pressed ? control.uncheckedPressedIconSource
           : control.hovered ? control.uncheckedHoveredIconSource
           : control.uncheckedDefaultIconSource)

    property real iconOpacity: control.checked
        ? (!control.enabled ? control.checkedDisabledIconOpacity
           : control.pressed ? control.checkedPressedIconOpacity
           : control.hovered ? control.checkedHoveredIconOpacity
           : control.checkedDefaultIconOpacity)
        : (!control.enabled ? control.uncheckedDisabledIconOpacity
           : control.pressed ? control.uncheckedPressedIconOpacity
           : control.hovered ? control.uncheckedHoveredIconOpacity
           : control.uncheckedDefaultIconOpacity)

    contentItem: Item {
        implicitWidth: icon.implicitWidth
        implicitHeight: icon.implicitHeight

        Image {
            id: icon

            anchors.left: (control.iconHorizontalAlignment === Image.AlignLeft) ? parent.left : undefined
            anchors.right: (control.iconHorizontalAlignment === Image.AlignRight) ? parent.right : undefined
            anchors.horizontalCenter: (control.iconHorizontalAlignment === Image.AlignHCenter) ? parent.horizontalCenter : undefined
            anchors.top: (control.iconVerticalAlignment === Image.AlignTop) ? parent.top : undefined
            anchors.bottom: (control.iconVerticalAlignment === Image.AlignBottom) ? parent.bottom : undefined
            anchors.verticalCenter: (control.iconVerticalAlignment === Image.AlignVCenter) ? parent.verticalCenter : undefined

            source: control.iconSource
            sourceSize: control.iconPreferredSourceSize
            opacity: control.iconOpacity
            visible: opacity > 0
        }
    }
}
