import QtQuick
import OrvalinkTarnel 1.0

// The header of the main window: the main header bar over the sub-header bar. The main bar
// is drawn above the sub-header, so that its sliding network panel passes over it.
Item {
    id: root
    objectName: "header"

    property alias mainHeaderBar: mainHeaderBar
    property alias subHeaderBar: subHeaderBar
    // Whether the network configuration panel is open.
    property alias configOpened: mainHeaderBar.configOpened

    signal connectionChanged()
    signal openLibrary()

    function closeOrvalinkConfiguration() {
        mainHeaderBar.configOpened = false;
    }

    function switchOffConnection() {
        mainHeaderBar.switchOffConnection();
    }

    implicitHeight: mainHeaderBar.height

    SubHeaderBar {
        id: subHeaderBar
        anchors.top: mainHeaderBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 46
        onOpenLibrary: root.openLibrary()
    }

    MainHeaderBar {
        id: mainHeaderBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 46
        z: 1
        onConnectToggleFlicked: value => root.connectionChanged()
    }
}
