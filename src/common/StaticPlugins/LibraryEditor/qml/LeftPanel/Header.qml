import QtQuick 2.15
import ZqSketchQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.Library 1.0

// The window's title and the combo box that selects the library plug-in.
Rectangle {
    id: root

    property LibraryEditor libraryEditor: null

    function _showCurrentPlugin() {
        const plugin = root.libraryEditor ? root.libraryEditor.currentPlugin : null
        pluginSelector.currentIndex = plugin ? pluginSelector.indexOfValue(plugin) : -1
    }

    color: TarnelUISketchTheme.grey7
    implicitWidth: 290
    implicitHeight: pluginSelector.y + pluginSelector.height

    Component.onCompleted: root._showCurrentPlugin()
    onLibraryEditorChanged: root._showCurrentPlugin()

    Connections {
        target: root.libraryEditor
        function onCurrentPluginChanged() {
            root._showCurrentPlugin()
        }
    }

    Item {
        objectName: "logo"
        x: 16
        y: 13
        width: 111
        height: 28

        SketchSimpleImage {
            width: 25
            height: 23
            source: "qrc:/resources/LibraryEditor/images/logo.png"
        }

        SketchText {
            objectName: "title"
            x: 32.5
            height: 27
            text: qsTr("Library")
            textStyle: SketchTextStyle {
                color: TarnelUISketchTheme.white
                font: Qt.font({ family: "Asap Condensed", pixelSize: 24, styleName: "SemiBold",
                                weight: Font.DemiBold, capitalization: Font.AllUppercase })
            }
        }
    }

    ComboboxLibrary {
        id: pluginSelector
        objectName: "pluginSelector"
        anchors.left: parent.left
        anchors.right: parent.right
        y: 48
        model: PluginManager.libraryPlugins
        textRole: "name"
        valueRole: "qtObject"

        onActivated: function(index) {
            if (root.libraryEditor)
                root.libraryEditor.selectPlugin(pluginSelector.valueAt(index))
        }
    }
}
