import QtQuick 2.15
import Tarnel.Library 1.0

LibraryRootItem {
    objectName: "testCenterItem"
}
