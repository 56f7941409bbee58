import QtQuick
import ZqQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0

// Foldable section with a header; the header and the bottom row can ask for new content.
// Children go into the section; header children go into `headerContent`.
Item {
    id: root

    default property alias sectionContent: sectionContentItem.data
    property alias headerContent: headerContentItem.data
    readonly property alias separator: separatorLine
    readonly property alias collapse: foldButton
    readonly property alias headerAddIcon: headerAddButton

    property bool separatorBellowHeader: false
    property real headerLeftMargin: 0
    property bool checked: false
    property bool canCreate: true
    property bool isCreateBottom: true
    property bool checkable: true

    property color defaultHeaderBackgroundColor: TarnelTheme.inspectorBackground
    property color pressedHeaderBackgroundColor: defaultHeaderBackgroundColor
    property color expandedHeaderBackgroundColor: defaultHeaderBackgroundColor
    property color disabledHeaderBackgroundColor: defaultHeaderBackgroundColor
    property color defaultHeaderTextColor: TarnelTheme.orvcolorDisconnected
    property color pressedHeaderTextColor: defaultHeaderTextColor
    property color expandedHeaderTextColor: defaultHeaderTextColor
    property color disabledTextColor: defaultHeaderTextColor
    property color defaultCollapseIndicatorTextColor: TarnelTheme.orvcolorDisconnected
    property color hoveredCollapseIndicatorTextColor: defaultCollapseIndicatorTextColor
    property color pressedCollapseIndicatorTextColor: defaultCollapseIndicatorTextColor
    property color defaultCollapseIndicatorBackgroundColor: "transparent"
    property color hoveredCollapseIndicatorBackgroundColor: TarnelTheme.listTextNormal
    property color pressedCollapseIndicatorBackgroundColor: TarnelTheme.orvcolorPressed
    property color separatorColor: TarnelTheme.orvcolorPressed
    property color iconColor: defaultHeaderTextColor

    property bool animateOpenClose: true
    property bool animateNewContentAppeared: true
    property bool animateContentHeightChanges: true
    property bool headerHovered: false
    property bool headerPressed: false
    property alias collapseIndicatorLeftMargin: foldButton.anchors.leftMargin
    property alias collapseIndicatorTopMargin: foldButton.anchors.topMargin

    signal newContent(bool controlKeyPressed, Item buttonClicked)

    // Which cause the next height change of the section has, to pick its animation switch.
    property string _heightChangeCause: ""

    function _isControlKey(modifiers) {
        return Qt.platform.os === "osx" ? (modifiers & Qt.MetaModifier) !== 0
                                        : (modifiers & Qt.ControlModifier) !== 0;
    }

    function _toggleFromFoldButton() {
        if (!checkable)
            return;
        _heightChangeCause = "openClose";
        checked = !checked;
    }

    function _requestNewContent(modifiers, button) {
        _heightChangeCause = "newContent";
        newContent(_isControlKey(modifiers), button);
    }

    onHeaderPressedChanged: {
        if (!headerPressed && headerHovered) {
            _heightChangeCause = "openClose";
            checked = !checked;
        }
    }

    onCheckableChanged: {
        if (canCreate)
            checked = checkable;
    }

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height

    Rectangle {
        id: header

        x: root.headerLeftMargin
        width: root.width - root.headerLeftMargin
        height: Math.max(headerContentItem.childrenRect.height, foldButton.visible ? foldButton.height + 8 : 0)
        color: root.checked ? root.expandedHeaderBackgroundColor
                            : (foldButton.pressed ? root.pressedHeaderBackgroundColor : root.defaultHeaderBackgroundColor)

        ZqTextButton {
            id: foldButton

            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: 10
            anchors.topMargin: 8
            width: 20
            height: 16
            visible: root.checkable
            activeFocusOnTab: true
            text: TarnelFont.iconFold
            font: TarnelFont.font
            // The glyph is an upward chevron: turned a quarter to point right
            // while the section is closed, and half a turn to point down when open.
            rotation: root.checked ? 180 : 90
            defaultTextColor: root.defaultCollapseIndicatorTextColor
            hoveredTextColor: root.hoveredCollapseIndicatorTextColor
            pressedTextColor: root.pressedCollapseIndicatorTextColor
            defaultBackgroundColor: root.headerPressed ? root.pressedCollapseIndicatorBackgroundColor
                                  : (root.headerHovered ? root.hoveredCollapseIndicatorBackgroundColor
                                                        : root.defaultCollapseIndicatorBackgroundColor)
            hoveredBackgroundColor: root.hoveredCollapseIndicatorBackgroundColor
            pressedBackgroundColor: root.pressedCollapseIndicatorBackgroundColor
            focusedBorderColor: TarnelTheme.orvcolorPressed
            focusedBorderWidth: 1

            Behavior on rotation { NumberAnimation {} }

            onClicked: root._toggleFromFoldButton()
        }

        Item {
            id: headerContentItem
            anchors.left: foldButton.visible ? foldButton.right : parent.left
            anchors.leftMargin: foldButton.visible ? 1 : 0
            anchors.right: headerAddButton.visible ? headerAddButton.left : parent.right
            anchors.rightMargin: headerAddButton.visible ? 5 : 0
            height: childrenRect.height
        }

        ZqTextButton {
            id: headerAddButton

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 16
            visible: root.canCreate && (!root.checkable || !root.isCreateBottom)
            text: TarnelFont.iconCreate
            font: TarnelFont.font
            defaultTextColor: root.iconColor
            defaultBackgroundColor: "transparent"
            hoveredBackgroundColor: root.hoveredCollapseIndicatorBackgroundColor
            pressedBackgroundColor: root.pressedCollapseIndicatorBackgroundColor
            down: headerAddArea.pressed

            // Every mouse button counts, and the click's modifiers tell whether Control was held.
            MouseArea {
                id: headerAddArea
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                onClicked: mouse => {
                    root._requestNewContent(mouse.modifiers, headerAddButton);
                    if (!root.checked && root.isCreateBottom)
                        root.checked = true;
                }
            }
        }
    }

    Item {
        id: section

        readonly property real _openHeight: sectionContentItem.childrenRect.height + bottomAddRow.height

        anchors.top: header.bottom
        anchors.topMargin: root.separatorBellowHeader ? 1 : 0
        width: root.width
        height: root.checked ? _openHeight : 0
        visible: height > 0
        clip: true

        Behavior on height {
            enabled: (root._heightChangeCause === "openClose" && root.animateOpenClose)
                     || (root._heightChangeCause === "newContent" && root.animateNewContentAppeared)
                     || (root._heightChangeCause === "" && root.animateContentHeightChanges)
            NumberAnimation {
                onRunningChanged: if (!running) root._heightChangeCause = ""
            }
        }

        Item {
            id: sectionContentItem
            width: parent.width
            height: childrenRect.height
        }

        Item {
            id: bottomAddRow

            anchors.top: sectionContentItem.bottom
            width: parent.width
            height: (root.checkable && root.canCreate && root.isCreateBottom) ? 32 : 0
            visible: height > 0

            Rectangle {
                x: 40
                width: parent.width - 40 - 32
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                radius: 3
                color: bottomAddArea.pressed ? TarnelTheme.orvcolorPressed
                                             : (bottomAddArea.containsMouse ? TarnelTheme.listTextNormal
                                                                            : TarnelTheme.inspectorBackground)

                Text {
                    anchors.centerIn: parent
                    text: TarnelFont.iconCreate
                    font: TarnelFont.font
                    color: root.iconColor
                }

                MouseArea {
                    id: bottomAddArea
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.AllButtons
                    onClicked: mouse => {
                        root._requestNewContent(mouse.modifiers, bottomAddArea);
                        root.checked = true;
                    }
                }
            }
        }
    }

    Rectangle {
        id: separatorLine
        width: root.width
        height: 1
        color: root.separatorColor
        y: root.separatorBellowHeader ? header.height : section.y + section.height
    }
}
