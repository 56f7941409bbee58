import QtQuick 2.15
import QtQuick.Controls.Basic 2.15 as Basic
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// Value-type picker of inputs and outputs: a disc of the type's colour whose list opens
// over it, the current entry's row lying on the picker.
Basic.ComboBox {
    id: root

    property int initialValue: IOValueType.UNKNOWN
    property string placeholderText: qsTr("Select a value")
    property int popupAnimationDurationInMilliseconds: 200
    property real popupScale: 1

    readonly property int _valueType: currentIndex >= 0 && currentValue !== undefined ? currentValue : initialValue

    function prettyPrint(text) {
        return text ? text.toString().toLowerCase() : ""
    }

    function _selectInitialValue() {
        root.currentIndex = root.indexOfValue(root.initialValue)
    }

    implicitWidth: 16
    implicitHeight: 16
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    valueRole: "value"
    textRole: "name"
    displayText: prettyPrint(currentText)

    Component.onCompleted: _selectInitialValue()
    onModelChanged: _selectInitialValue()
    onInitialValueChanged: _selectInitialValue()

    indicator: null
    contentItem: null

    background: Item {
        Rectangle {
            objectName: "valueTypeDisc"
            anchors.fill: parent
            anchors.margins: 3
            radius: width / 2
            color: SystemViewTheme.ioColor(root._valueType)

            Text {
                objectName: "unknownGlyph"
                anchors.centerIn: parent
                visible: root._valueType === IOValueType.UNKNOWN
                text: OrvtarnelFont.iconUnknown
                font.family: OrvtarnelFont.family
                font.pixelSize: 8
                color: S.TarnelUISketchTheme.white
            }
        }

        Rectangle {
            objectName: "feedbackDisc"
            anchors.fill: parent
            radius: width / 2
            color: S.TarnelUISketchTheme.grey3
            visible: root.hovered || root.pressed
            opacity: root.pressed ? 0.5 : 0.25
        }

        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: -1
            radius: width / 2
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(S.TarnelUISketchTheme.orvColorOrangeOrv.r, S.TarnelUISketchTheme.orvColorOrangeOrv.g,
                                  S.TarnelUISketchTheme.orvColorOrangeOrv.b, 0.5)
            visible: root.visualFocus
        }
    }

    ZqSharedTooltip.text: root.displayText !== "" ? root.displayText : qsTr("Unknown type")
    ZqSharedTooltip.visible: root.hovered
    ZqSharedTooltip.delay: 300
    ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
    ZqSharedTooltip.horizontalAlignmentOffset: 6
    ZqSharedTooltip.verticalAlignment: Qt.AlignBottom

    delegate: Basic.ItemDelegate {
        id: entry

        readonly property bool isCurrent: root.currentIndex === index
        readonly property color valueTypeColor: SystemViewTheme.ioColor(model.value)

        objectName: "ioEntry"
        width: ListView.view ? ListView.view.width : 114
        height: 22
        padding: 0
        highlighted: root.highlightedIndex === index
        hoverEnabled: root.hoverEnabled

        background: Item {
            Item {
                width: 30
                height: parent.height

                Rectangle {
                    objectName: "entryDisc"
                    readonly property bool large: entry.down || entry.isCurrent
                    anchors.centerIn: parent
                    width: large ? 16 : 10
                    height: width
                    radius: width / 2
                    color: entry.valueTypeColor
                    border.width: large ? 3 : 0
                    border.color: entry.down ? entry.valueTypeColor : S.TarnelUISketchTheme.grey6
                }
            }

            ZqRectangle {
                objectName: "entryHighlight"
                x: 31
                width: parent.width - x
                height: parent.height
                color: S.TarnelUISketchTheme.grey8
                visible: entry.highlighted || entry.down
                topRightRadius: index === 0 ? 3 : 0
                bottomRightRadius: index === root.count - 1 ? 3 : 0
            }
        }

        contentItem: Text {
            leftPadding: 31 + 5
            verticalAlignment: Text.AlignVCenter
            text: root.prettyPrint(model.name)
            font.family: "Asap"
            font.pixelSize: 14
            font.bold: entry.down || entry.isCurrent
            color: entry.down || entry.isCurrent ? S.TarnelUISketchTheme.white : S.TarnelUISketchTheme.grey3
        }
    }

    popup: Basic.Popup {
        id: valueTypesPopup
        objectName: "valueTypesPopup"

        x: root.width / 2 - 15
        y: -3 - topPadding
        width: 114
        modal: true
        dim: false
        topPadding: 6
        bottomPadding: 6
        leftPadding: 0
        rightPadding: 0
        margins: 2
        scale: root.popupScale
        transformOrigin: Item.TopLeft

        enter: Transition {
            NumberAnimation { property: "height"; from: 0; duration: root.popupAnimationDurationInMilliseconds }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.popupAnimationDurationInMilliseconds }
        }
        exit: Transition {
            NumberAnimation { property: "height"; to: 0; duration: root.popupAnimationDurationInMilliseconds }
            NumberAnimation { property: "opacity"; to: 0; duration: root.popupAnimationDurationInMilliseconds }
        }

        contentItem: ListView {
            implicitHeight: contentHeight
            interactive: false
            clip: height < contentHeight
            model: valueTypesPopup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
        }

        background: Item {
            ShadowedRectangle {
                objectName: "valueTypesPill"
                y: valueTypesPopup.topPadding
                width: 30
                height: parent.height - valueTypesPopup.topPadding - valueTypesPopup.bottomPadding
                color: S.TarnelUISketchTheme.white
                topLeftRadius: width / 2
                topRightRadius: width / 2
                bottomLeftRadius: width / 2
                bottomRightRadius: width / 2
                shadowBlur: 4
                shadowY: 2
            }

            ShadowedRectangle {
                objectName: "valueTypesPanel"
                x: 15
                y: valueTypesPopup.topPadding
                width: parent.width - x
                height: parent.height - valueTypesPopup.topPadding - valueTypesPopup.bottomPadding
                color: S.TarnelUISketchTheme.grey7
                topRightRadius: 3
                bottomRightRadius: 3
                shadowBlur: 4
                shadowY: 2
            }
        }
    }
}
