import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsLoaderMedium".
Item {
    id: root

    property alias loaderMedium: loaderMedium

    implicitWidth: 22
    implicitHeight: 22

    SketchSimpleImage {
        id: loaderMedium
        objectName: "loaderMedium"
        width: 23
        height: 22
        source: "qrc:/resources/Tarnel/UI/Sketch/images/loaderMedium__2239809d-c762-582f-a0d6-802683201699.png"
    }
}
