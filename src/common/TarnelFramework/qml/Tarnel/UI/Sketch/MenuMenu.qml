import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import QtQuick.Templates 2.15 as T

// Design menu "MenuMenu".
SketchMenu {
    id: root

    property alias override_defaultBackground: backgroundPart.contentItem
    // Sample actions for a preview; the using code sets its own contentData.
    property list<QtObject> testActions: [
        T.Action { text: "Action 1" },
        T.Action { text: "Action 2" }
    ]

    contentData: testActions

    delegate: UIElementsMenuItemMenuItem {
        objectName: "item"
        text: action ? action.text : ""
        onImplicitWidthChanged: root.adjustWidth()
    }

    background: SketchControlSymbolPart {
        id: backgroundPart
        contentItem: UIElementsBackgroundMenuBackground {
            id: defaultBackground
            objectName: "defaultBackground"
            implicitWidth: 68
            implicitHeight: 28
        }
    }
}
