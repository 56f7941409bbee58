import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqQuick 1.0
import ZqSketchQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import Tarnel.Conflicts 1.0
import "Misc"

// The conflicts report: the instance and the running agent in the header, the
// differences in sections below, each with its toggle, and the button that
// applies the ticked ones to the library.
TarnelModuleItem {
    id: root

    readonly property var conflictsModule: root.tarnelModule
    readonly property var conflicts: root.conflictsModule ? root.conflictsModule.conflicts : null
    readonly property var instance: root.conflictsModule ? root.conflictsModule.instance : null
    readonly property var runningAgentInfo: root.conflictsModule ? root.conflictsModule.runningAgentInfo : null
    readonly property var encounteredAgentInfo: root.conflictsModule ? root.conflictsModule.encounteredAgentInfo : null
    readonly property int conflictCount: root.conflicts ? root.conflicts.count : 0
    readonly property string commandLine: root.encounteredAgentInfo ? root.encounteredAgentInfo.commandLine : ""

    // The program's debug switches exist only in the program (and are read only by
    // its debug builds): the report runs without them.
    readonly property bool _debugBuild: (typeof ApplicationUtils !== "undefined") && ApplicationUtils.isDebug

    windowTitle: qsTr("Conflicts")
    windowMinimumWidth: 320
    windowMinimumHeight: 240
    windowWidth: 840
    windowHeight: 600
    windowColor: "white"

    Binding {
        target: (root.Window.window && root._debugBuild) ? root.Window.window.ZqQuickDebug : null
        property: "visualizationMode"
        value: root._debugBuild ? Tarnel.debugVisualizationMode : 0
        when: (root.Window.window !== null) && root._debugBuild
    }

    Rectangle {
        id: header
        objectName: "header"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 158
        // Over the list: the apply button straddles its lower edge.
        z: 1
        color: S.TarnelUISketchTheme.orvGreyGrey8DarkBkgOver

        SketchText {
            id: title
            objectName: "title"
            x: 24
            y: 18
            text: qsTr("CONFLICTS REPORT")
            textStyle: SketchTextStyle {
                color: "white"
                font: Qt.font({ family: "Asap Condensed", pixelSize: 24, styleName: "SemiBold", weight: Font.DemiBold })
            }
        }

        Image {
            objectName: "warningIcon"
            anchors.left: title.right
            anchors.leftMargin: 10
            anchors.verticalCenter: title.verticalCenter
            width: 27
            height: 24
            sourceSize: Qt.size(27, 24)
            source: "qrc:/resources/svg/icon/warning.svg"
        }

        SImpl.UIConflictsColorIcon {
            id: instanceIcon
            objectName: "instanceIcon"
            anchors.left: title.left
            anchors.top: title.bottom
            anchors.topMargin: 12
            currentColor: root.instance ? root.instance.color : SystemDocumentColor.GREY
            currentIcon: root.instance ? root.instance.icon : SystemDocumentIcon.ICON_CLASS
        }

        SketchText {
            id: instanceName
            objectName: "instanceName"
            anchors.left: instanceIcon.right
            anchors.leftMargin: 10
            anchors.verticalCenter: instanceIcon.verticalCenter
            text: root.instance ? root.instance.name : ""
            textStyle: SketchTextStyle {
                color: "white"
                font: Qt.font({ family: "Asap", pixelSize: 24, styleName: "Bold", weight: Font.Bold })
            }
        }

        S.ToggleTextGrey {
            id: openInLibrary
            objectName: "openInLibrary"
            anchors.left: instanceName.right
            anchors.leftMargin: 16
            anchors.verticalCenter: instanceName.verticalCenter
            checkable: false
            text: qsTr("Open in Library")
            onClicked: {
                if (root.instance)
                    PluginManager.openPrimaryExtensionWith(ReservedExtensions.library, root.instance)
            }
        }

        SketchText {
            id: conflictsWith
            objectName: "conflictsWith"
            anchors.left: title.left
            anchors.top: instanceIcon.bottom
            anchors.topMargin: 8
            text: qsTr("conflicts with %1").arg((root.instance && root.instance.classObject)
                                                 ? root.instance.classObject.fullyQualifiedName : "")
            textStyle: SketchTextStyle {
                color: "white"
                font: Qt.font({ family: "Asap", pixelSize: 17 })
            }
        }

        Column {
            id: agentColumn
            objectName: "agentColumn"
            anchors.left: title.left
            anchors.top: conflictsWith.bottom
            anchors.topMargin: 6
            width: 266

            SketchText {
                objectName: "hostname"
                width: parent.width
                elide: Text.ElideRight
                text: root.runningAgentInfo ? root.runningAgentInfo.hostname : ""
                textStyle: SketchTextStyle {
                    color: "white"
                    font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
                }
            }
            SketchText {
                objectName: "ipAddress"
                text: root.runningAgentInfo ? root.runningAgentInfo.ipAddress : ""
                textStyle: SketchTextStyle {
                    color: "white"
                    font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
                }
            }
            SketchText {
                objectName: "agentUuid"
                text: root.runningAgentInfo ? root.runningAgentInfo.agentUuid : ""
                textStyle: SketchTextStyle {
                    color: "white"
                    font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
                }
            }
        }

        Rectangle {
            id: agentSeparator
            objectName: "agentSeparator"
            anchors.left: agentColumn.right
            anchors.top: agentColumn.top
            anchors.bottom: agentColumn.bottom
            width: 1
            color: S.TarnelUISketchTheme.orvGreyGrey4
            visible: commandLineBox.visible
        }

        // A click anywhere on the command line copies it whole.
        Item {
            id: commandLineBox
            objectName: "commandLineBox"
            anchors.left: agentSeparator.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 200
            anchors.top: agentColumn.top
            height: Math.min(commandLineArea.implicitHeight, header.height - y - 8)
            visible: root.commandLine !== ""

            S.TextareaJetDarkSmallScrollNoBackground {
                id: commandLineArea
                objectName: "commandLine"
                anchors.fill: parent
                readOnly: true
                activeFocusOnTab: false
                wrapMode: Text.WrapAnywhere
                text: root.commandLine
            }

            MouseArea {
                objectName: "copyArea"
                anchors.fill: parent
                cursorShape: Qt.ArrowCursor
                onClicked: {
                    commandLineArea.textArea.selectAll()
                    commandLineArea.textArea.copy()
                    commandLineArea.textArea.deselect()
                    copyFeedback.start()
                }
            }

            CopyFeedback {
                id: copyFeedback
                objectName: "copyFeedback"
                anchors.centerIn: parent
            }
        }

        S.ButtonApplyToLibrary {
            id: applyButton
            objectName: "applyButton"
            anchors.right: parent.right
            anchors.rightMargin: 36
            anchors.verticalCenter: parent.bottom
            z: 1
            enabled: root.conflictsModule ? root.conflictsModule.canApplyToLibrary : false
            onClicked: {
                if (root.conflictsModule)
                    root.conflictsModule.applyToLibrary()
            }
        }
    }

    ZqListView {
        id: list
        objectName: "conflictsList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.topMargin: 16
        height: Math.min(contentHeight, root.height - y)
        clip: true
        interactive: contentHeight > height
        cacheBuffer: 50
        model: root.conflicts
        visible: root.conflictCount > 0

        section.property: "section"
        section.criteria: ViewSection.FullString
        section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
        section.delegate: Rectangle {
            width: ListView.view ? ListView.view.width : 0
            height: sectionButton.height + 16 + 8
            color: "white"

            SectionButton {
                id: sectionButton
                objectName: "sectionButton"
                x: 48
                y: 16
                text: section
            }
        }

        delegate: Item {
            width: ListView.view ? ListView.view.width : 0
            height: container.height

            BaseConflictContainer {
                id: container
                objectName: "conflictContainer"
                x: 48
                width: parent.width - 96
                source: root.conflictsModule ? root.conflictsModule.getBlockUrlForConflict(model.qtObject) : ""
                conflictsModule: root.conflictsModule
                conflict: model.qtObject
            }
        }

        T.ScrollBar.vertical: SImpl.Scrollbar {
            objectName: "scrollBar"
            policy: list.interactive ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff
        }
    }

    SketchText {
        objectName: "noConflict"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        anchors.topMargin: 32
        visible: root.conflictCount === 0
        text: qsTr("No conflict.")
        textStyle: SketchTextStyle {
            color: S.TarnelUISketchTheme.orvGreyGrey4
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        }
    }

    // The component library's layer over the whole window: the tooltips of its items open in it.
    ZqLayer {
        anchors.fill: parent
    }
}
