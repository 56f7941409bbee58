import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Modal dialog base: fades in and out, closes on Escape only, dims what lies below.
T.Dialog {
    id: root

    property int popupEnterExitAnimationDurationInMilliseconds: 200
    property color backgroundColor: "#DDDDDD"

    implicitWidth: 400
    implicitHeight: 200
    modal: true
    closePolicy: T.Popup.CloseOnEscape
    focus: true
    padding: 0
    opacity: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; to: 1; duration: root.popupEnterExitAnimationDurationInMilliseconds }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: root.popupEnterExitAnimationDurationInMilliseconds }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(TarnelUISketchTheme.grey9.r, TarnelUISketchTheme.grey9.g, TarnelUISketchTheme.grey9.b, 0.4)
    }

    header: Text {
        visible: root.title !== ""
        text: root.title
        elide: Text.ElideRight
        font.bold: true
        padding: 12
    }

    background: ShadowedRectangle {
        color: root.backgroundColor
        topLeftRadius: 5
        topRightRadius: 5
        bottomLeftRadius: 5
        bottomRightRadius: 5
        shadowY: 2
        shadowBlur: 4
        shadowSpread: 2
    }
}
