import QtQuick

// ZqRasterBaseButton showing an icon image and opacity chosen by state.
ZqRasterBaseButton {
    id: control

    property url defaultIconSource: ""
    property url pressedIconSource: defaultIconSource
    property url hoveredIconSource: defaultIconSource
    property url disabledIconSource: defaultIconSource

    property real defaultIconOpacity: 1
    property real pressedIconOpacity: defaultIconOpacity
    property real hoveredIconOpacity: defaultIconOpacity
    property real disabledIconOpacity: defaultIconOpacity

    property int iconHorizontalAlignment: Image.AlignHCenter
    property int iconVerticalAlignment: Image.AlignVCenter

    // (0, 0) keeps the image's own size; set it for SVG files so that they
    // render sharp on high-density displays.
    property size iconPreferredSourceSize: Qt.size(0, 0)

    property url iconSource: !control.enabled ? control.disabledIconSource
                           : control.pressed ? control.pressedIconSource
                           : control.hovered ? control.hoveredIconSource
                           : control.defaultIconSource

    property real iconOpacity: !control.enabled ? control.disabledIconOpacity
                             : control.pressed ? control.pressedIconOpacity
                             : control.hovered ? control.hoveredIconOpacity
                             : control.defaultIconOpacity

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
