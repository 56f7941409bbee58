import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import ZqQuick 1.0
import ZqQuick.Controls 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0
import Tarnel.Library 1.0

// The QML part of a library window: the left panel (title, plug-in selector, the
// plug-in's left item) with its resize handle, the centre item of a plug-in of the
// QML kind, the loading screen and the overlay layer of the loaded items.
LibraryRootItem {
    id: root

    readonly property bool _isQMLPlugin: !root.libraryEditor || !root.libraryEditor.currentPlugin
                                         || (root.libraryEditor.currentPlugin.type === TarnelLibraryPluginType.QML)
    readonly property bool _leftPanelVisible: !root.libraryEditor || root.libraryEditor.leftPanelVisible
    readonly property int _minCenterPanelWidth: 710
    readonly property int _minLeftPanelWidth: 290
    readonly property int _maxLeftPanelWidth: root.libraryEditor ? (root.libraryEditor.windowWidth - root._minCenterPanelWidth)
                                                                 : root._minLeftPanelWidth
    readonly property int _resizeHandlerSize: 4

    // The program's debug switches exist only in the program (and are read only by
    // its debug builds): the window runs without them.
    readonly property bool _debugBuild: (typeof ApplicationUtils !== "undefined") && ApplicationUtils.isDebug

    function _takeLeftPanelWidthFromEditor() {
        if (root.libraryEditor)
            leftPanel.width = root.libraryEditor.leftPanelWidth
    }

    Component.onCompleted: {
        root._takeLeftPanelWidthFromEditor()
        centerPanel.start()
    }
    onLibraryEditorChanged: root._takeLeftPanelWidthFromEditor()
    onWidthChanged: {
        if (leftPanel.width > root._maxLeftPanelWidth)
            leftPanel.width = root._maxLeftPanelWidth
    }

    Binding {
        target: (root.Window.window && root._debugBuild) ? root.Window.window.ZqQuickDebug : null
        property: "visualizationMode"
        value: root._debugBuild ? Tarnel.debugVisualizationMode : 0
        when: (root.Window.window !== null) && root._debugBuild
    }

    // A click outside any field takes the focus from it.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    // A Qt Widgets view below this translucent window needs an opaque centre, except on macOS.
    Rectangle {
        objectName: "centerBackground"
        anchors.left: leftPanel.visible ? leftPanel.right : root.left
        anchors.right: root.right
        anchors.top: root.top
        anchors.bottom: root.bottom
        visible: centerPanel.visible || (Qt.platform.os !== "osx")
        color: "white"
    }

    CenterPanel {
        id: centerPanel
        objectName: "centerPanel"
        anchors.left: leftPanel.visible ? leftPanel.right : root.left
        anchors.right: root.right
        anchors.top: root.top
        anchors.bottom: root.bottom
        visible: (width > 0) && root._isQMLPlugin
        enabled: visible
        libraryEditor: root.libraryEditor
    }

    LeftPanel {
        id: leftPanel
        objectName: "leftPanel"
        anchors.left: root.left
        anchors.top: root.top
        anchors.bottom: root.bottom
        width: root._minLeftPanelWidth
        visible: root._leftPanelVisible
        libraryEditor: root.libraryEditor

        // Not bound: the handle sets it, and the widgets follow through the editor.
        onWidthChanged: {
            if (root.libraryEditor)
                root.libraryEditor.leftPanelWidth = width
        }
    }

    DragSide {
        id: resizeHandle
        objectName: "leftPanelResizeHandle"
        anchors.right: leftPanel.right
        anchors.top: root.top
        anchors.bottom: root.bottom
        width: root._resizeHandlerSize
        visible: leftPanel.visible
        enabled: visible
        isHorizontal: true

        onActiveChanged: {
            resizeHandle.isLockedByMinimumValue = false
            resizeHandle.isLockedByMaximumValue = false
        }

        onDeltaDrag: function(sceneDx, sceneDy) {
            const p = resizeHandle.mapToItem(leftPanel, resizeHandle.centroid.position.x,
                                             resizeHandle.centroid.position.y).x
            if (p < root._minLeftPanelWidth) {
                resizeHandle.isLockedByMinimumValue = true
                if (leftPanel.width !== root._minLeftPanelWidth)
                    leftPanel.width = root._minLeftPanelWidth
                return
            }
            let delta = sceneDx
            // The centre keeps its minimum width: the window grows instead.
            if ((p > root._maxLeftPanelWidth) && root.libraryEditor)
                root.libraryEditor.adjustWindowWidthBy(sceneDx)
            // Back from the minimum, the panel follows the pointer, not the accumulated drag.
            if (resizeHandle.isLockedByMinimumValue) {
                resizeHandle.isLockedByMinimumValue = false
                delta = p - root._minLeftPanelWidth
            }
            leftPanel.width = Math.max(leftPanel.width + delta, root._minLeftPanelWidth)
        }
    }

    LoadingScreen {
        id: loadingScreen
        objectName: "loadingScreen"
        anchors.fill: parent
        opacity: (root._isQMLPlugin && (centerPanel.status !== Loader.Ready) && (centerPanel.status !== Loader.Error)) ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: 100
                easing.type: Easing.OutCubic
            }
        }
    }

    ZqLayer {
        anchors.fill: parent
    }
}
