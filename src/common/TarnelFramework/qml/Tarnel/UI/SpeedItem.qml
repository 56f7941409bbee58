import QtQuick
import Tarnel.UI 1.0
import OrvalinkTarnel.UI 1.0

// Replay-speed selector: lists the speeds of `speeds` by increasing value, shows their
// labels and takes the chosen speed object as its value. It selects initialValue again
// whenever the speeds or their number change.
DarkObjectComboBox {
    id: root

    property var speeds: null
    property color backgroundDownColor: TarnelTheme.listPressed

    implicitWidth: 50
    implicitHeight: 20
    leftPadding: 4
    rightPadding: 0
    spacing: 0

    textRole: "label"
    valueRole: "qtObject"

    backgroundDefaultColor: "transparent"
    backgroundPressedColor: TarnelTheme.listPressed
    backgroundActiveColor: TarnelTheme.listOver
    contentItemDefaultTextColor: TarnelTheme.inspectorFieldNormal
    contentItemPressedTextColor: TarnelTheme.inspectorFieldNormal
    contentItemActiveTextColor: TarnelTheme.inspectorFieldNormal
    indicatorColor: TarnelTheme.orvcolorSelected

    model: SortFilterSpeeds {
        id: sortedSpeeds
        sourceModel: root.speeds
    }

    onSpeedsChanged: _selectInitialValue()
    // The combo box still moves its current index over rows inserted before it after
    // announcing the new count: the selection is made again once that is done.
    onCountChanged: {
        _selectInitialValue();
        Qt.callLater(_selectInitialValue);
    }

    background: ShadowedRectangle {
        topLeftRadius: 3
        topRightRadius: 3
        bottomLeftRadius: root.popup.visible ? 0 : 3
        bottomRightRadius: root.popup.visible ? 0 : 3
        shadowVisible: root.popup.visible
        shadowBlur: 2
        shadowY: 1
        color: root.pressed ? root.backgroundPressedColor
                            : (root.popup.visible ? root.backgroundDownColor
                                                  : ((root.activeFocus || root.hovered) ? root.backgroundActiveColor
                                                                                         : root.backgroundDefaultColor))
    }

    indicator: Item {
        x: root.width - width - root.rightPadding
        y: (root.height - height) / 2
        width: 20
        height: 20

        Text {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -2
            text: OrvtarnelFont.iconForward
            font: OrvtarnelFont.font
            color: root.indicatorColor
        }
    }
}
