import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import QtQuick.Templates 2.15 as T
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import OrvalinkTarnel.UI 1.0

// Asks for the name and the package of a new element or package. It only
// collects the input: the plug-in creates the element on createPackageOrElement().
T.Popup {
    id: root

    readonly property bool isPackage: packageSide.checked
    property string elementTitle: qsTr("Element")
    default property alias iconData: iconSpace.data
    property alias elementPackageToggle: toggle
    property alias elementOrPackageName: nameField
    property alias packagesCombo: packagesCombo
    property alias sortFilter: packagesCombo.sortFilter
    property alias cancelButton: cancelButton
    property alias confirmButton: confirmButton

    readonly property string title: root.isPackage ? qsTr("Create Package") : qsTr("Create %1").arg(root.elementTitle)
    readonly property string packagePath: packagesCombo.editText
    readonly property bool packagePathIsValid: root.packagePath === "" || /^[^:]+(::[^:]+)*$/.test(root.packagePath)
    readonly property bool nameIsAccepted: nameField.acceptInput
    readonly property bool canConfirm: nameField.text !== "" && root.nameIsAccepted && root.packagePathIsValid

    signal createPackageOrElement(bool close)

    function reset() {
        packagesCombo.reset()
        packagesCombo.editText = ""
        nameField.text = ""
    }

    function _confirm() {
        if (root.canConfirm)
            root.createPackageOrElement(true)
    }

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: T.Overlay.overlay
    implicitWidth: 532
    implicitHeight: 253
    padding: 20

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    onOpened: nameField.forceActiveFocus()
    onClosed: root.reset()

    background: ShadowedRectangle {
        implicitWidth: 532
        implicitHeight: 253
        color: TarnelTheme.grey7
        topLeftRadius: 5
        topRightRadius: 5
        bottomLeftRadius: 5
        bottomRightRadius: 5
        shadowBlur: 8

        Keys.onReturnPressed: root._confirm()
        Keys.onEnterPressed: root._confirm()
    }

    contentItem: Item {
        Text {
            id: titleText
            objectName: "title"
            anchors.left: parent.left
            anchors.top: parent.top
            text: root.title
            color: TarnelTheme.white
            font: Qt.font({ family: "Asap Condensed", pixelSize: 20, weight: Font.Bold })
            elide: Text.ElideRight
            width: parent.width - toggle.width - 12
        }

        Row {
            id: toggle
            objectName: "elementPackageToggle"
            anchors.right: parent.right
            anchors.verticalCenter: titleText.verticalCenter
            spacing: 0

            T.ButtonGroup {
                id: sides
                buttons: [elementSide, packageSide]
            }

            S.ToggleButtonGroupDark {
                id: elementSide
                objectName: "elementSide"
                checkable: true
                checked: true
                text: root.elementTitle
                onToggled: nameField.forceActiveFocus()
            }
            S.ToggleButtonGroupDark {
                id: packageSide
                objectName: "packageSide"
                checkable: true
                text: qsTr("Package")
                onToggled: nameField.forceActiveFocus()
            }
        }

        Row {
            id: nameRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleText.bottom
            anchors.topMargin: 30
            spacing: 8

            Item {
                id: iconSpace
                width: childrenRect.width
                height: nameField.height
            }

            S.TextfieldJetSmallDarkWithError {
                id: nameField
                objectName: "nameField"
                width: nameRow.width - iconSpace.width - (iconSpace.width > 0 ? nameRow.spacing : 0)
                placeholderText: root.isPackage ? qsTr("Package name") : qsTr("%1 name").arg(root.elementTitle)
                Keys.onReturnPressed: root._confirm()
                Keys.onEnterPressed: root._confirm()
            }
        }

        Text {
            id: inText
            anchors.left: parent.left
            anchors.top: nameRow.bottom
            anchors.topMargin: 14
            text: qsTr("in")
            color: TarnelTheme.grey3
            font: Qt.font({ family: "Asap", pixelSize: 14 })
        }

        SImpl.ComboboxSearchWithError {
            id: packagesCombo
            objectName: "packagesCombo"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: inText.bottom
            anchors.topMargin: 8
            textRole: "fullyQualifiedName"
            placeholderText: qsTr("Select an existing package or create a new one")
            textfield.acceptInput: root.packagePathIsValid
            textfield.errorMessage.text: qsTr("Package is incorrect, separate packages with ::")
            onActivated: confirmButton.forceActiveFocus()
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
                id: confirmButton
                objectName: "confirmButton"
                text: qsTr("OK")
                enabled: root.canConfirm
                onClicked: root.createPackageOrElement(true)
                Keys.onReturnPressed: root._confirm()
                Keys.onEnterPressed: root._confirm()
            }
        }
    }
}
