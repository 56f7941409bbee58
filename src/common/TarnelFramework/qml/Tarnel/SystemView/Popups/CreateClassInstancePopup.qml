import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl

// Asks for what a new class instance is made of: an existing class of the library or
// the fully qualified name of a new one, its colour, icon and name, and whether it is an
// agent. Agent names stay unique in the view and agents never go inside agents. It only
// collects the input: the editor creates the instance on createInstance() or
// createClassAndInstance().
Basic.Popup {
    id: root

    // Where the instance goes, as the editor gives it (NaN: the editor chooses).
    property real targetX: NaN
    property real targetY: NaN
    property SystemView systemView: null
    property SystemViewBaseGroupInstance targetParentGroup: null

    property alias classCombo: classCombo
    property alias colorIconPicker: colorIconPicker
    property alias nameField: nameField
    property alias agentToggle: agentToggle
    property alias okButton: okButton
    property alias cancelButton: cancelButton

    property bool _parentAcceptsAgent: true
    property bool _classCanSetAgentFlag: true
    property string _classDefaultInstanceName: ""
    readonly property bool _isPatternView: root.systemView !== null && root.systemView.isPatternView
    readonly property Library _library: SystemDocumentHandler.document ? SystemDocumentHandler.document.library : null
    readonly property Class _chosenClass: classCombo.currentIndex >= 0 && classCombo.currentValue
                                          ? classCombo.currentValue : null
    readonly property string _typedText: classCombo.editText
    readonly property bool _typedTextIsAcceptable: !classCombo.visible || root._typedText === ""
                                                   || /^[^:]+(?:::[^:]+)*$/.test(root._typedText)
    readonly property bool _showsAgentInAgentError: agentToggle.checked && !root._parentAcceptsAgent
    readonly property bool _showsCircularDependencyError: root._isPatternView && root._chosenClass !== null
        && !root.systemView.canAddInstanceOfClass(root._chosenClass, root.systemView.classInstances.count)
    // Agent names are unique in a view; plain instances may share names.
    readonly property bool _nameIsAcceptable: nameField.text === "" || !agentToggle.checked
        || (root.systemView !== null && !root.systemView.isAgentNameAlreadyUsed(nameField.text))
    readonly property bool _canCreate: !root._showsAgentInAgentError && !root._showsCircularDependencyError
        && (root._chosenClass !== null || (root._typedText !== "" && root._typedTextIsAcceptable))
        && (!agentToggle.checked || nameField.text !== "") && root._nameIsAcceptable

    signal createInstance(real x, real y, Class classObject, int color, int icon, string name, bool isAgent)
    signal createClassAndInstance(real x, real y, string classType, string classFullyQualifiedName, int color,
                                  int icon, string name, bool isAgent)

    function openWithArgs(x, y, parentGroup) {
        root.targetX = x
        root.targetY = y
        root.targetParentGroup = parentGroup ? parentGroup : null
        root.reset()
        root.open()
    }

    function reset() {
        classCombo.reset()
        colorIconPicker.initialColor = SystemDocumentColor.GREY
        colorIconPicker.initialIcon = SystemDocumentIcon.ICON_CLASS
        colorIconPicker.reset()
        classFilter.searchPattern = ""
        classFilter.invalidate()
        nameField.text = ""
        agentToggle.checked = false
        root._parentAcceptsAgent = root.targetParentGroup !== null
                                   && !root.targetParentGroup.isAgentOrHasAnAgentAncestor()
        root._classCanSetAgentFlag = true
        root._classDefaultInstanceName = ""
    }

    // A valid agent name for the view, made from the chosen class or the typed class path.
    function _defaultName() {
        if (root.systemView === null) {
            console.warn("Can not generate a valid default name: system view is null")
            return ""
        }
        if (root._chosenClass !== null)
            return root.systemView.generateValidAgentName(root._classDefaultInstanceName)
        if (root._typedText !== "") {
            const separator = root._library ? root._library.SUB_PACKAGE_SEPARATOR : "::"
            const parts = root._typedText.split(separator)
            return root.systemView.generateValidAgentName(parts[parts.length - 1])
        }
        return ""
    }

    function _fillEmptyName() {
        if (nameField.text === "")
            nameField.text = root._defaultName()
    }

    // Enter in the name field: fills an empty name and moves on to OK.
    function _acceptName() {
        root._fillEmptyName()
        okButton.forceActiveFocus()
    }

    function _onClassChosen(index) {
        const chosen = root._chosenClass
        if (index >= 0 && chosen !== null) {
            colorIconPicker.initialColor = chosen.color
            colorIconPicker.initialIcon = chosen.icon
            root._classCanSetAgentFlag = chosen.instanceCanChangeIsAgent
            if (!root._parentAcceptsAgent)
                agentToggle.checked = false
            if (!chosen.instanceCanChangeIsAgent)
                agentToggle.checked = chosen.instanceIsAgentByDefault
            root._classDefaultInstanceName = chosen.defaultInstanceName !== "" ? chosen.defaultInstanceName
                                                                                : chosen.name
            if (agentToggle.checked)
                root._fillEmptyName()
        } else {
            colorIconPicker.initialColor = SystemDocumentColor.GREY
            colorIconPicker.initialIcon = SystemDocumentIcon.ICON_CLASS
            root._classCanSetAgentFlag = true
            if (!root._parentAcceptsAgent)
                agentToggle.checked = false
        }
        okButton.forceActiveFocus()
    }

    function _accept() {
        if (!root._canCreate)
            return
        const isAgent = agentToggle.enabled && agentToggle.checked
        if (root._chosenClass !== null)
            root.createInstance(root.targetX, root.targetY, root._chosenClass, colorIconPicker.currentColor,
                                colorIconPicker.currentIcon, nameField.text, isAgent)
        else
            root.createClassAndInstance(root.targetX, root.targetY, "", root._typedText,
                                        colorIconPicker.currentColor, colorIconPicker.currentIcon, nameField.text,
                                        isAgent)
        root.close()
    }

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    focus: true
    modal: true
    padding: 0
    opacity: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    onOpened: classCombo.textfield.forceActiveFocus()
    onClosed: root.reset()

    // The overlay ignores the popup's opacity: its alpha is part of its colour.
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(S.TarnelUISketchTheme.grey9.r, S.TarnelUISketchTheme.grey9.g,
                       S.TarnelUISketchTheme.grey9.b, 0.4)
    }

    background: ShadowedRectangle {
        implicitWidth: 532
        implicitHeight: 280
        color: S.TarnelUISketchTheme.grey1
        topLeftRadius: 5
        topRightRadius: 5
        bottomRightRadius: 5
        bottomLeftRadius: 5
        shadowY: 2
        shadowBlur: 4
        shadowSpread: 2
    }

    contentItem: Item {
        Text {
            id: titleText
            objectName: "title"
            anchors.top: parent.top
            anchors.topMargin: 24
            anchors.horizontalCenter: parent.horizontalCenter
            height: 27
            text: qsTr("Create instance")
            color: TarnelTheme.orvcolorTextEdited
            font.family: "Asap"
            font.bold: true
            font.pixelSize: 24
        }

        SImpl.ComboboxSearchWithError {
            id: classCombo
            objectName: "classCombo"
            anchors.top: titleText.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: parent.right
            anchors.rightMargin: 24
            sortFilter: SortFilterPackageOrElementByFullyQualifiedName {
                id: classFilter
                sourceModel: root._library ? root._library.classes : null
            }
            textRole: "fullyQualifiedName"
            placeholderText: qsTr("Select an existing class or create a new one")
            textfield.acceptInput: root._typedTextIsAcceptable
            textfield.errorMessage.text: qsTr("Class path is incorrect, separate packages with ::")

            onActivated: index => root._onClassChosen(index)
            onUserCancel: root._onClassChosen(-1)
        }

        SImpl.ButtonColoriconPicker {
            id: colorIconPicker
            objectName: "colorIconPicker"
            anchors.top: classCombo.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.leftMargin: 24
            width: 24
            height: 24
        }

        S.TextfieldSmall {
            id: nameField
            objectName: "nameField"
            anchors.verticalCenter: colorIconPicker.verticalCenter
            anchors.left: colorIconPicker.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 24
            height: 24
            placeholderText: qsTr("Instance Name (required if agent)")
            validator: TarnelValidators.classInstanceName
            acceptInput: root._nameIsAcceptable
            errorMessage.text: qsTr("This name is already used by another agent")

            // Handled as keys: the field does not accept an empty text, which it does not report.
            Keys.onReturnPressed: root._acceptName()
            Keys.onEnterPressed: root._acceptName()
        }

        S.ToggleTextIcon {
            id: agentToggle
            objectName: "agentToggle"
            anchors.top: colorIconPicker.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.leftMargin: 24
            text: qsTr("Is an agent")
            checkable: true
            enabled: root._classCanSetAgentFlag && root._parentAcceptsAgent

            onToggled: {
                if (agentToggle.checked)
                    root._fillEmptyName()
            }
        }

        Column {
            anchors.top: agentToggle.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: parent.right
            anchors.rightMargin: 24
            spacing: 8

            Text {
                objectName: "agentInAgentError"
                width: parent.width
                visible: root._showsAgentInAgentError
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Cannot create an agent within another agent")
                color: TarnelTheme.orvcolorOrange1
                font.family: "Asap"
                font.bold: true
                font.pixelSize: 16
            }

            Text {
                objectName: "circularDependencyError"
                width: parent.width
                visible: root._showsCircularDependencyError
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Cannot create an instance due to circular class dependency")
                color: TarnelTheme.orvcolorOrange1
                font.family: "Asap"
                font.bold: true
                font.pixelSize: 16
            }
        }

        S.ButtonTextOrange {
            id: okButton
            objectName: "okButton"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            width: 70
            height: 26
            text: qsTr("OK")
            enabled: root._canCreate

            onClicked: root._accept()
            Keys.onReturnPressed: root._accept()
            Keys.onEnterPressed: root._accept()
        }

        S.ButtonText {
            id: cancelButton
            objectName: "cancelButton"
            anchors.right: okButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: okButton.verticalCenter
            width: 56
            height: 20
            text: qsTr("Cancel")

            onClicked: root.close()
        }
    }
}
