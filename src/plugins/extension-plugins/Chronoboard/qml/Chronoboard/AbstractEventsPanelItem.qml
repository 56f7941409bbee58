import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// One row of the events panel: an event (run now, duplicate, delete) or a pattern (its
// name, edited in place, and its reference events below it). Hovering the row marks its
// item so that its timeline line is highlighted; its grab handle drags the item out of
// the panel. The row's free surface reorders it in the list (the list's row drag).
Rectangle {
    id: root

    property var panel: null
    property var item: null
    // Events have a triggering; patterns have reference events.
    readonly property bool isEvent: root.item !== null && root.item.triggering !== undefined
    readonly property var referenceEvents: (!root.isEvent && root.item) ? root.item.referenceEvents : null
    readonly property int referenceEventCount: root.referenceEvents ? root.referenceEvents.count : 0
    readonly property bool editable: root.panel ? !root.panel.timerRunning : false
    readonly property bool hovered: rowHover.hovered
    // What a drag of the grab handle carries.
    readonly property alias payload: payload

    height: 32 + 26 * root.referenceEventCount
    color: (root.item && (root.item.hoveredInList || root.item.inEditionMode)) ? TarnelTheme.grey8 : "transparent"

    onHoveredChanged: {
        if (root.item)
            root.item.hoveredInList = root.hovered
    }

    HoverHandler {
        id: rowHover
    }

    // Dragging the grab handle carries the row's event or pattern onto a timeline line
    // or into the system view.
    EventOrPatternMimeDataItem {
        id: payload
        objectName: "rowPayload"
        eventOrPattern: root.item
    }

    Item {
        id: grabHandle
        objectName: "rowGrabHandle"
        x: 0
        width: 12
        height: 32
        visible: root.editable && (root.hovered || handleDrag.active)

        Text {
            anchors.centerIn: parent
            text: OrvtarnelFont.iconDragMini
            font.family: OrvtarnelFont.family
            font.pixelSize: 12
            color: handleArea.containsMouse ? TarnelTheme.white : TarnelTheme.grey5
        }

        // Holds the press, so that the list's own row drag does not start under it.
        MouseArea {
            id: handleArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.OpenHandCursor

            DragHandler {
                id: handleDrag
                target: null
                grabPermissions: PointerHandler.CanTakeOverFromItems
            }
        }

        DragNDropItem {
            id: dragItem
            objectName: "rowDragItem"
            mimeData: payload.mimeData
            imageFromItem: root
            active: handleDrag.active
        }
    }

    // An event's name is a button that opens it in the inspector.
    Text {
        id: nameLabel
        objectName: "rowName"
        x: 12
        width: Math.min(nameLabel.implicitWidth, (root.hovered ? 190 : 280) - 12)
        height: 32
        visible: root.isEvent || !(root.item && root.item.nameEditing)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: root.item ? root.item.name : ""
        font: TarnelTheme.defaultTextFont
        color: nameArea.containsMouse ? TarnelTheme.orvcolorOrange1 : TarnelTheme.white

        MouseArea {
            id: nameArea
            objectName: "rowNameArea"
            anchors.fill: parent
            enabled: root.isEvent
            hoverEnabled: true
            onClicked: root.panel.openEvent(root.item)
        }
    }

    TextField {
        id: patternName
        objectName: "patternNameInput"
        x: 8
        y: 4
        width: 190
        height: 24
        visible: !root.isEvent && root.item !== null && root.item.nameEditing
        placeholderText: qsTr("New pattern")
        defaultTextColor: TarnelTheme.white
        defaultBackgroundColor: TarnelTheme.grey9
        focusedBackgroundColor: TarnelTheme.grey9
        placeholderTextColor: TarnelTheme.grey5

        onVisibleChanged: {
            if (patternName.visible) {
                patternName.text = root.item.name
                patternName.forceActiveFocus()
            }
        }
        Component.onCompleted: {
            if (patternName.visible) {
                patternName.text = root.item.name
                patternName.forceActiveFocus()
            }
        }
        onAccepted: {
            if (root.item && root.item.nameEditing) {
                root.item.nameEditing = false
                Chronoboard.renamePattern(root.item, patternName.text)
            }
        }
        onActiveFocusChanged: {
            if (!patternName.activeFocus && patternName.cancelling && root.item)
                root.item.nameEditing = false
        }
    }

    // The buttons of the row, on hover.
    Row {
        id: buttons
        objectName: "rowButtons"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 5
        height: 22
        spacing: 4
        visible: root.hovered || (root.item !== null && !root.isEvent && root.item.nameEditing)

        Repeater {
            model: root.isEvent ? [{ name: "runNowButton", glyph: OrvtarnelFont.iconPlay, always: true },
                                   { name: "duplicateButton", glyph: OrvtarnelFont.iconDuplicate, always: false },
                                   { name: "deleteButton", glyph: OrvtarnelFont.iconDelete, always: false }]
                                : [{ name: "deleteButton", glyph: OrvtarnelFont.iconDelete, always: false }]

            delegate: Item {
                objectName: modelData.name
                width: 22
                height: 22
                // Running an event stays possible while the player runs; editing does not.
                visible: modelData.always || root.editable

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
                        if (modelData.name === "runNowButton") {
                            Chronoboard.runEventNow(root.item)
                        } else if (modelData.name === "duplicateButton") {
                            Chronoboard.duplicateEvent(root.panel.moduleView ? root.panel.moduleView.currentTimeline : null,
                                                       root.item)
                        } else if (root.isEvent) {
                            Chronoboard.deleteEvent(root.item)
                        } else if (root.item.nameEditing) {
                            // While the pattern's name is edited, the button cancels the edit.
                            root.item.nameEditing = false
                        } else {
                            Chronoboard.deletePattern(root.item)
                        }
                    }
                }
            }
        }
    }

    // The reference events of a pattern, one per row under its name.
    Column {
        objectName: "referenceEvents"
        y: 32
        width: root.width

        Repeater {
            model: root.referenceEvents

            delegate: ReferenceEventItem {
                objectName: "referenceEventRow"
                width: root.width
                referenceEvent: model.QtObject
                editable: root.editable
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#2F3036"
    }
}
