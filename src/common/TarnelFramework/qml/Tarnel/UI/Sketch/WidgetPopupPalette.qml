import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "WidgetPopupPalette".
Item {
    id: root

    property alias header: header
    property alias body: body

    implicitWidth: 56
    implicitHeight: 104

    SketchBorderImage {
        id: header
        objectName: "header"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 48
        source: "qrc:/resources/Tarnel/UI/Sketch/images/header__81b9bf7a-ab54-558c-b79d-638868a8e9bc.png"
        topInset: -3
        bottomInset: -3
        leftInset: -3
        rightInset: -3
    }

    SketchBorderImage {
        id: body
        objectName: "body"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        source: "qrc:/resources/Tarnel/UI/Sketch/images/body__cd55bd10-7ab2-5073-91bc-f6ba098aca24.png"
        topInset: -3
        bottomInset: -3
        leftInset: -3
        rightInset: -3
    }
}
