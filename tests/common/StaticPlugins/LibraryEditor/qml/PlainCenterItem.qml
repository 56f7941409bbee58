import QtQuick 2.15

// A plug-in item whose root is no LibraryRootItem.
Item {
    objectName: "testPlainCenterItem"
}
