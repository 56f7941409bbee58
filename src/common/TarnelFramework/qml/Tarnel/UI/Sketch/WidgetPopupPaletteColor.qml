import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "WidgetPopupPaletteColor".
Item {
    id: root

    property alias header: header

    implicitWidth: 56
    implicitHeight: 48

    SketchBorderImage {
        id: header
        objectName: "header"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 48
        source: "qrc:/resources/Tarnel/UI/Sketch/images/header__815d529c-cf51-5297-9aca-9aa6721b5640.png"
        topInset: -3
        bottomInset: -3
        leftInset: -3
        rightInset: -3
    }
}
