import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import QtQuick.Templates 2.15 as T

// Design menu "MenuDark".
SketchMenu {
    id: root

    property alias defaultBackground: backgroundPart.partData
    // Sample actions for a preview; the using code sets its own contentData.
    property list<QtObject> testActions: [
        T.Action { text: "Action 1" },
        T.Action { text: "Action 2" }
    ]

    contentData: testActions

    delegate: UIElementsMenuItemMenuItemDark {
        objectName: "item"
        text: action ? action.text : ""
        onImplicitWidthChanged: root.adjustWidth()
    }

    background: SketchControlImagePart {
        id: backgroundPart
        implicitWidth: 68
        implicitHeight: 28
        partData: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__59d17678-92d5-5183-bc1c-9b74f538410f.png"
            topInset: -4
            bottomInset: -4
            leftInset: -4
            rightInset: -4
        }
    }
}
