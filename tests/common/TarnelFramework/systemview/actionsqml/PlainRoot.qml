import QtQuick

// A custom action file whose root item is not a CustomActionRootItem.
Item {
    implicitWidth: 50
    implicitHeight: 28
}
