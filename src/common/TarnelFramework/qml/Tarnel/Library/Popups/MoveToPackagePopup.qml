import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0

// Asks for the package to move an element or a package into. The plug-in binds
// comboBoxNameVerification to its own test of the chosen package and performs the
// move on movePackageOrElementToPackage().
T.Popup {
    id: root

    property var packageOrElement: null
    property alias sortFilter: comboBoxSearch.sortFilter
    property bool comboBoxNameVerification: false
    property string comboBoxErrorElementName: ""
    property alias comboBoxSearch: comboBoxSearch
    property bool isPackage: false

    readonly property string packagePath: comboBoxSearch.editText
    readonly property bool packagePathIsValid: root.packagePath === "" || /^[^:]+(::[^:]+)*$/.test(root.packagePath)
    readonly property bool nameIsUsed: root.packageOrElement !== null && root.packageOrElement.name !== ""
                                       && root.comboBoxNameVerification
    readonly property bool inputAccepted: !comboBoxSearch.visible || SystemDocumentHandler.library === null
                                          || root.packageOrElement === null
                                          || (root.packagePathIsValid && !root.nameIsUsed)
    readonly property string errorText: {
        if (root.inputAccepted)
            return ""
        if (!root.packagePathIsValid)
            return qsTr("Path contains extra ':'")
        const kind = root.isPackage ? qsTr("Package") : root.comboBoxErrorElementName
        if (root.packagePath === "")
            return qsTr("%1 is already present in the root package").arg(kind)
        return qsTr("%1 is already present in the package '%2'").arg(kind).arg(root.packagePath)
    }

    signal movePackageOrElementToPackage(var packageOrElement, string packagePath)

    function accept() {
        if (root.packageOrElement)
            root.movePackageOrElementToPackage(root.packageOrElement, root.packagePath)
        root.close()
    }

    function reset() {
        root.packageOrElement = null
        comboBoxSearch.reset()
        comboBoxSearch.editText = ""
    }

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: T.Overlay.overlay
    implicitWidth: 532
    implicitHeight: 213
    padding: 20

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    onOpened: comboBoxSearch.textfield.forceActiveFocus()
    onClosed: root.reset()

    background: ShadowedRectangle {
        implicitWidth: 532
        implicitHeight: 213
        color: TarnelTheme.grey7
        topLeftRadius: 5
        topRightRadius: 5
        bottomLeftRadius: 5
        bottomRightRadius: 5
        shadowBlur: 8
    }

    contentItem: Item {
        Text {
            id: titleText
            objectName: "title"
            anchors.left: parent.left
            anchors.top: parent.top
            text: qsTr("Move to package")
            color: TarnelTheme.white
            font: Qt.font({ family: "Asap Condensed", pixelSize: 20, weight: Font.Bold })
        }

        SImpl.ComboboxSearchWithError {
            id: comboBoxSearch
            objectName: "comboBoxSearch"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleText.bottom
            anchors.topMargin: 30
            textRole: "fullyQualifiedName"
            textfield.acceptInput: root.inputAccepted
            textfield.errorMessage.text: root.errorText
            onActivated: okButton.forceActiveFocus()
        }

        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 12

            S.ButtonText {
                id: cancelButton
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: root.close()
            }
            S.ButtonTextOrange {
                id: okButton
                objectName: "okButton"
                text: qsTr("OK")
                enabled: root.inputAccepted
                onClicked: root.accept()
            }
        }
    }
}
