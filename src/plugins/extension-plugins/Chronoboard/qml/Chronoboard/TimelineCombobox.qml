import QtQuick 2.15
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The timeline selector, a combo box of the design kit: the list of timelines, each one
// chosen, renamed in place, duplicated or deleted from its row, and a last row that
// creates a new one.
DarkComboBox {
    id: root

    property var moduleView: null
    readonly property var timelines: Chronoboard.timelines
    readonly property var currentTimeline: root.moduleView ? root.moduleView.currentTimeline : null
    readonly property int timelineCount: root.timelines ? root.timelines.count : 0
    readonly property int currentTimelineIndex: root._indexOf(root.currentTimeline, root.timelineCount)
    readonly property bool opened: popup.visible
    property bool creating: false

    width: 350
    height: 24
    model: root.timelines
    textRole: "name"
    currentIndex: root.currentTimelineIndex
    placeholderText: qsTr("Select a timeline")
    emptyModelText: qsTr("No timelines")
    displayText: root.timelineCount === 0 ? qsTr("No timelines")
                                          : (root.currentTimeline ? (root.currentTimeline.name !== ""
                                                                     ? root.currentTimeline.name : qsTr("No name"))
                                                                  : qsTr("Select a timeline"))

    function _indexOf(timeline, count) {
        for (let index = 0; index < count; ++index)
            if (root.timelines.get(index) === timeline)
                return index
        return -1
    }

    function close() {
        popup.close()
        root.creating = false
    }

    function choose(index) {
        if (root.moduleView && index >= 0 && index < root.timelineCount)
            root.moduleView.currentTimeline = root.timelines.get(index)
        root.close()
    }

    function create(name) {
        const countBefore = root.timelineCount
        Chronoboard.createEmptyTimeline(name)
        if (root.timelineCount > countBefore)
            root.choose(root.timelineCount - 1)
        root.close()
    }

    // Keys choose through the module view; the shown entry follows it again.
    onActivated: (index) => {
        root.choose(index)
        root.currentIndex = Qt.binding(() => root.currentTimelineIndex)
    }

    onEnabledChanged: {
        if (!root.enabled)
            root.close()
    }

    // The list: each timeline's row chooses it, renames, duplicates or deletes it; the
    // last row creates a new one.
    popup: T.Popup {
        id: popup
        objectName: "selectorPopup"
        y: root.height + 2
        width: root.width
        padding: 1
        onClosed: root.creating = false

        background: Rectangle {
            color: TarnelTheme.grey8
            border.width: 1
            border.color: TarnelTheme.grey5
        }

        contentItem: Column {
            id: rows
            objectName: "selectorRows"
            width: root.width - 2

            Repeater {
                model: root.timelines

                delegate: Rectangle {
                    id: row
                    objectName: "timelineRow"
                    readonly property var timeline: model.QtObject
                    property bool editing: false
                    width: rows.width
                    height: 28
                    color: rowArea.containsMouse || index === root.currentTimelineIndex ? TarnelTheme.grey9 : "transparent"

                    MouseArea {
                        id: rowArea
                        objectName: "timelineRowArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: !row.editing
                        onClicked: root.choose(index)
                    }

                    Text {
                        objectName: "timelineRowName"
                        visible: !row.editing
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.right: rowButtons.left
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: row.timeline && row.timeline.name !== "" ? row.timeline.name : qsTr("No name")
                        font: TarnelTheme.labelTextFont
                        color: TarnelTheme.white
                    }

                    TextField {
                        id: nameInput
                        objectName: "timelineRowInput"
                        visible: row.editing
                        anchors.left: parent.left
                        anchors.leftMargin: 4
                        anchors.right: rowButtons.left
                        anchors.verticalCenter: parent.verticalCenter
                        height: 22
                        placeholderText: qsTr("New timeline")
                        defaultTextColor: TarnelTheme.white
                        defaultBackgroundColor: TarnelTheme.grey9
                        focusedBackgroundColor: TarnelTheme.grey9
                        placeholderTextColor: TarnelTheme.grey5

                        onEditingFinished: {
                            if (!row.editing)
                                return
                            row.editing = false
                            // Escape leaves the name as it was.
                            if (!nameInput.cancelling && row.timeline && nameInput.text !== row.timeline.name)
                                Chronoboard.renameTimeline(row.timeline, nameInput.text)
                        }
                    }

                    Row {
                        id: rowButtons
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Repeater {
                            model: [
                                { name: "renameButton", glyph: OrvtarnelFont.iconEdit },
                                { name: "duplicateButton", glyph: OrvtarnelFont.iconDuplicate },
                                { name: "deleteButton", glyph: OrvtarnelFont.iconDelete }
                            ]

                            delegate: Item {
                                objectName: modelData.name
                                width: 22
                                height: 22

                                Text {
                                    anchors.centerIn: parent
                                    text: modelData.glyph
                                    font.family: OrvtarnelFont.family
                                    font.pixelSize: 16
                                    color: buttonArea.containsMouse ? TarnelTheme.white : TarnelTheme.grey5
                                }

                                MouseArea {
                                    id: buttonArea
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    onClicked: {
                                        if (modelData.name === "renameButton") {
                                            nameInput.text = row.timeline ? row.timeline.name : ""
                                            row.editing = true
                                            nameInput.forceActiveFocus()
                                            nameInput.selectAll()
                                        } else if (modelData.name === "duplicateButton") {
                                            Chronoboard.duplicateTimeline(row.timeline)
                                        } else if (row.editing) {
                                            // While the name is edited, the delete button cancels the edit.
                                            row.editing = false
                                        } else {
                                            Chronoboard.deleteTimelineAction(row.timeline)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: createRow
                objectName: "createRow"
                width: rows.width
                height: 28
                color: createArea.containsMouse ? TarnelTheme.grey9 : "transparent"

                Text {
                    visible: !root.creating
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("CREATE NEW")
                    font: TarnelTheme.defaultTextFont
                    color: TarnelTheme.orvcolorOrange1
                }

                MouseArea {
                    id: createArea
                    objectName: "createArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: !root.creating
                    onClicked: {
                        createInput.text = ""
                        root.creating = true
                        createInput.forceActiveFocus()
                    }
                }

                TextField {
                    id: createInput
                    objectName: "createInput"
                    visible: root.creating
                    anchors.left: parent.left
                    anchors.leftMargin: 4
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    height: 22
                    placeholderText: qsTr("New timeline")
                    defaultTextColor: TarnelTheme.white
                    defaultBackgroundColor: TarnelTheme.grey9
                    focusedBackgroundColor: TarnelTheme.grey9
                    placeholderTextColor: TarnelTheme.grey5

                    onAccepted: root.create(createInput.text)
                    // Escape, or leaving the field, gives the row back.
                    onActiveFocusChanged: {
                        if (!createInput.activeFocus)
                            root.creating = false
                    }
                }
            }
        }
    }
}
