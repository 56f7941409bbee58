import QtQuick
import Tarnel.SystemView 1.0

// A custom action whose root item reaches its action.
CustomActionRootItem {
    implicitWidth: 90
    implicitHeight: 28
}
