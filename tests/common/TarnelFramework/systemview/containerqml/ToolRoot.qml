import QtQuick
import Tarnel.SystemView 1.0

BaseToolInstanceViewRootItem {
    implicitWidth: 100
    implicitHeight: 100
    focus: true
}
