import QtQuick
import QtQuick.Layouts
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl

// The frame of a class instance's palette: a header that edits the instance's colour,
// icon, name and agent flag and converts it into a container, a place for the tab bar of
// the concrete palette, and the stack of its pages. The palette opens between 330 and
// 800 px high according to the height its pages ask for (contentHeight).
ClassInstancePaletteRootItem {
    id: root

    // The tab bar of the concrete palette goes here.
    property alias tabBar: tabBarContainer.data
    readonly property alias body: body
    // The pages, shown one at a time.
    default property alias bodyContent: body.data
    // Set by the concrete palette: the height its pages ask for.
    property int contentHeight: 0

    readonly property QtObject classObject: root.instance ? root.instance.classObject : null
    readonly property string className: root.classObject ? root.classObject.name : ""
    readonly property string classFullyQualifiedName: root.classObject ? root.classObject.fullyQualifiedName : ""
    readonly property bool isAgent: !!root.instance && root.instance.isAgent
    readonly property bool showIsAgentToggle: !!root.classObject && root.classObject.instanceCanChangeIsAgent
    // No agent may run in, above or below an instance whose agent flag changes.
    readonly property bool enableIsAgentToggle: root.showIsAgentToggle && !root.instance.agentIsRunning
                                                && !root.instance.hasARunningAgentAncestor
                                                && !root.instance.containsRunningAgents
    readonly property bool canConvertToContainer: !!root.instance && !root.instance.isAgent

    property alias colorIconPicker: colorIconPicker
    property alias nameField: nameField
    property alias classNameText: classNameText
    property alias convertLink: convertLink
    property alias agentToggle: agentToggle

    minimumWidth: 310
    minimumHeight: 300
    implicitWidth: 330
    implicitHeight: Math.max(330, Math.min(800, body.y + root.contentHeight))

    // A tap anywhere takes the focus away from the text being edited.
    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    // The manager's context of the instance's view tells when the user cancelled a
    // change of the agent flag.
    SystemViewContextQuery {
        id: contextQuery

        systemView: root.instance ? root.instance.systemView : null
    }

    Connections {
        target: contextQuery.context

        function onCancelUpdateInstanceIsAgent(targetInstance) {
            if (targetInstance === root.instance)
                agentToggle.checked = Qt.binding(() => root.isAgent)
        }
    }

    Item {
        id: header

        objectName: "header"
        anchors.top: parent.top
        anchors.topMargin: 34
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        height: tabBarContainer.y + tabBarContainer.height

        SImpl.ButtonColoriconPicker {
            id: colorIconPicker

            objectName: "colorIconPicker"
            y: 4
            width: 24
            height: 24
            initialColor: root.instance ? root.instance.color : 0
            initialIcon: root.instance ? root.instance.icon : 0

            onColorSelected: value => {
                if (root.instance)
                    SystemViewManager.updateInstanceColor(root.instance, value)
            }
            onIconSelected: value => {
                if (root.instance)
                    SystemViewManager.updateInstanceIcon(root.instance, value)
            }
        }

        S.TextfieldCondensedLargeDark {
            id: nameField

            objectName: "nameField"
            anchors.verticalCenter: colorIconPicker.verticalCenter
            anchors.left: colorIconPicker.right
            anchors.leftMargin: 6
            anchors.right: parent.right
            placeholderText: qsTr("Instance name")
            enabled: !!root.instance && !root.instance.agentIsRunning
            // A validator that refuses the text keeps editingFinished from coming: only
            // agents, whose names must be valid, get one.
            validator: root.isAgent ? TarnelValidators.classInstanceName : null
            errorMessage.text: qsTr("An agent must have a name")

            onEditingFinished: {
                if (root.instance)
                    SystemViewManager.updateInstanceName(root.instance, nameField.text)
            }

            // The name follows the instance, except while it is being edited.
            Binding on text {
                when: !nameField.activeFocus
                value: root.instance ? root.instance.name : ""
                restoreMode: Binding.RestoreNone
            }
        }

        Text {
            id: classNameText

            objectName: "className"
            anchors.top: colorIconPicker.bottom
            anchors.topMargin: 6
            x: colorIconPicker.x + 2
            width: Math.min(classNameText.implicitWidth, header.width - classNameText.x)
            text: root.className
            color: TarnelTheme.white
            elide: Text.ElideRight
            font.family: "Asap Condensed"
            font.pixelSize: 20
            font.bold: true

            HoverHandler {
                id: classNameHover
            }

            ZqSharedTooltip.text: root.classFullyQualifiedName
            ZqSharedTooltip.visible: classNameHover.hovered
                                     && (classNameText.truncated || root.className !== root.classFullyQualifiedName)
            ZqSharedTooltip.delay: 250
            ZqSharedTooltip.followMouse: true
            ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
            ZqSharedTooltip.horizontalAlignmentOffset: 6
            ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
            ZqSharedTooltip.verticalAlignmentOffset: 6
        }

        Text {
            id: convertLink

            objectName: "convertToContainer"
            anchors.left: classNameText.left
            anchors.verticalCenter: agentToggle.verticalCenter
            visible: root.canConvertToContainer
            text: qsTr("Convert to container")
            color: convertTap.pressed ? S.TarnelUISketchTheme.orvColorWhite
                                      : convertHover.hovered ? S.TarnelUISketchTheme.orvGreyGrey2
                                                             : S.TarnelUISketchTheme.orvGreyGrey4InspectorPressed
            font.family: "Asap"
            font.pixelSize: 14
            font.italic: true
            font.underline: true

            HoverHandler {
                id: convertHover

                cursorShape: Qt.PointingHandCursor
            }

            TapHandler {
                id: convertTap

                onTapped: {
                    if (root.instance)
                        SystemViewManager.convertIntoContainer(root.instance)
                }
            }
        }

        S.ToggleTextIconDark {
            id: agentToggle

            objectName: "agentToggle"
            anchors.top: classNameText.bottom
            anchors.topMargin: 10
            anchors.right: parent.right
            text: qsTr("Is an agent")
            checkable: true
            visible: root.showIsAgentToggle
            enabled: root.enableIsAgentToggle
            checked: root.isAgent

            onToggled: {
                if (root.instance)
                    SystemViewManager.updateInstanceIsAgent(root.instance, agentToggle.checked)
            }
        }

        Item {
            id: tabBarContainer

            objectName: "tabBarContainer"
            anchors.top: classNameText.bottom
            anchors.topMargin: 44
            anchors.left: parent.left
            anchors.right: parent.right
            height: childrenRect.height
        }
    }

    StackLayout {
        id: body

        objectName: "body"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
