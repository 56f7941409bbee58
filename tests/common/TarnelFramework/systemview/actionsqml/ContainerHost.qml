import QtQuick
import Tarnel.SystemView 1.0

Item {
    width: 300
    height: 60

    CustomActionContainer {
        objectName: "container"
    }
}
