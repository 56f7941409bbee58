import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0
import ZqQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0

// Styled combo box of the inspectors, dialogs and panels; DarkComboBox and LightComboBox set
// its colours.
ZqQuickComboBox {
    id: root

    property real popupScale: 1
    property int popupAnimationDurationInMilliseconds: 200
    property int indicatorAnimationDurationInMilliseconds: 100

    property font placeholderTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium Italic",
                                                 weight: Font.Medium, italic: true })
    property font defaultFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
    property font pressedFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })

    property color backgroundDefaultColor: TarnelTheme.inspectorFieldNormal
    property color backgroundPressedColor: TarnelTheme.inspectorFieldNormal
    property color backgroundActiveColor: TarnelTheme.inspectorFieldNormal
    property color contentItemDefaultTextColor: TarnelTheme.orvcolorDisconnected
    property color contentItemPressedTextColor: TarnelTheme.orvcolorDisconnected
    property color contentItemActiveTextColor: contentItemPressedTextColor
    property color indicatorColor: TarnelTheme.orvcolorDisconnected
    property color listBackgroundColor: TarnelTheme.inspectorFieldNormal
    property color listItemPressedBackgroundColor: TarnelTheme.orvcolorPressed
    property color listItemHighlightedBackgroundColor: TarnelTheme.orvcolorOver
    property color listItemDefaultTextColor: contentItemDefaultTextColor
    property color listItemPressedTextColor: contentItemPressedTextColor
    property color listItemHighlightedTextColor: listItemDefaultTextColor

    property string placeholderText: qsTr("Select a value")
    property color placeholderTextColor: contentItemDefaultTextColor
    property string emptyModelText: qsTr("No data")
    property int maximumNumberOfDisplayedItems: -1

    // Formats the texts shown; instances override it.
    function prettyPrint(text) {
        return text;
    }

    // Tells whether a row is marked as current; instances override it.
    function isCurrentIndex(index, value) {
        return index === currentIndex;
    }

    implicitWidth: 50
    implicitHeight: 24
    leftPadding: 6
    rightPadding: 6
    model: null
    currentIndex: -1
    hoverEnabled: true
    displayText: currentIndex === -1 ? placeholderText : prettyPrint(currentText)

    background: ShadowedRectangle {
        topLeftRadius: 3
        topRightRadius: 3
        bottomLeftRadius: root.popup.visible ? 0 : 3
        bottomRightRadius: root.popup.visible ? 0 : 3
        shadowVisible: root.popup.visible
        shadowBlur: 2
        shadowY: 1
        color: root.pressed ? root.backgroundPressedColor
                            : ((root.popup.visible || root.activeFocus || root.hovered) ? root.backgroundActiveColor
                                                                                          : root.backgroundDefaultColor)
    }

    contentItem: Text {
        objectName: "displayText"
        rightPadding: root.indicator.width + root.spacing
        text: root.displayText
        font: root.currentIndex === -1 ? root.placeholderTextFont : root.defaultFont
        color: root.pressed ? root.contentItemPressedTextColor
                            : (root.currentIndex === -1 ? root.placeholderTextColor
                                                        : (root.activeFocus ? root.contentItemActiveTextColor
                                                                            : root.contentItemDefaultTextColor))
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: Item {
        x: root.width - width - root.rightPadding
        y: (root.height - height) / 2
        width: 20
        height: 16
        rotation: root.popup.visible ? -180 : 0

        Behavior on rotation { NumberAnimation { duration: root.indicatorAnimationDurationInMilliseconds } }

        Text {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -2
            text: OrvtarnelFont.iconArrowDown
            font: OrvtarnelFont.font
            color: root.indicatorColor
        }
    }

    delegate: T.ItemDelegate {
        id: row

        readonly property var _text: root.textRole
                                     ? (Array.isArray(root.model) ? modelData[root.textRole] : model[root.textRole])
                                     : modelData
        readonly property var _value: root.valueRole
                                      ? (Array.isArray(root.model) ? modelData[root.valueRole] : model[root.valueRole])
                                      : modelData
        readonly property bool _current: root.isCurrentIndex(index, _value)
        readonly property ListView _list: ListView.view

        width: _list ? _list.width : root.width
        height: root.implicitHeight
        highlighted: root.highlightedIndex === index
        hoverEnabled: root.hoverEnabled
        text: root.prettyPrint(_text)

        contentItem: Text {
            leftPadding: root.leftPadding
            rightPadding: root.rightPadding
            text: row.text
            font: (row.pressed || row._current) ? root.pressedFont : root.defaultFont
            color: (row.pressed || row._current) ? root.listItemPressedTextColor
                                                 : (row.highlighted ? root.listItemHighlightedTextColor
                                                                    : root.listItemDefaultTextColor)
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        // Flat corners inside the list, rounded where the row meets the popup's rounded edge.
        background: ShadowedRectangle {
            readonly property bool _scrolls: row._list !== null && row._list.interactive
            visible: row.pressed || row.highlighted
            shadowVisible: false
            color: row.pressed ? root.listItemPressedBackgroundColor : root.listItemHighlightedBackgroundColor
            topLeftRadius: _scrolls ? 3 : 0
            topRightRadius: _scrolls ? 3 : 0
            bottomLeftRadius: (_scrolls || index === root.count - 1) ? 3 : (UISettings.antialiasing ? 0.01 : 0)
            bottomRightRadius: bottomLeftRadius
        }
    }

    popup: T.Popup {
        id: popup

        y: root.height
        width: root.width
        padding: -1
        transformOrigin: Item.TopLeft
        scale: root.popupScale
        height: visible ? contentItem.implicitHeight : 0

        property bool _transitionRunning: false

        Behavior on height {
            enabled: popup.opened && !popup._transitionRunning
            NumberAnimation { duration: root.popupAnimationDurationInMilliseconds }
        }

        enter: Transition {
            SequentialAnimation {
                ScriptAction { script: popup._transitionRunning = true }
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.popupAnimationDurationInMilliseconds }
                    NumberAnimation {
                        property: "height"; from: 0; to: popup.contentItem.implicitHeight
                        duration: root.popupAnimationDurationInMilliseconds
                    }
                }
                ScriptAction { script: popup._transitionRunning = false }
            }
        }
        exit: Transition {
            SequentialAnimation {
                ScriptAction { script: popup._transitionRunning = true }
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; to: 0; duration: root.popupAnimationDurationInMilliseconds }
                    NumberAnimation { property: "height"; to: 0; duration: root.popupAnimationDurationInMilliseconds }
                }
                ScriptAction { script: popup._transitionRunning = false }
            }
        }

        background: ShadowedRectangle {
            color: root.listBackgroundColor
            shadowBlur: 2
            shadowY: 1
            bottomLeftRadius: 3
            bottomRightRadius: 3
        }

        contentItem: Item {
            implicitHeight: Math.max(root.height, list.implicitHeight)
            clip: list.interactive || popup._transitionRunning

            Text {
                objectName: "emptyModelText"
                anchors.fill: parent
                leftPadding: root.leftPadding
                visible: list.count === 0
                text: root.emptyModelText
                font: root.defaultFont
                color: root.listItemDefaultTextColor
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            ListView {
                id: list

                objectName: "popupList"
                anchors.fill: parent
                anchors.margins: 1
                implicitHeight: root.maximumNumberOfDisplayedItems > 0
                                ? Math.max(1, Math.min(contentHeight, root.maximumNumberOfDisplayedItems * root.height))
                                : Math.max(1, contentHeight)
                model: popup.visible ? root.delegateModel : null
                interactive: height < contentHeight
                currentIndex: root.highlightedIndex
                highlightMoveDuration: 0
                T.ScrollBar.vertical: ZqScrollBar {}

                onCurrentIndexChanged: {
                    if (popup.opened && currentIndex !== root.highlightedIndex)
                        root.forceHighlightedIndex(currentIndex);
                }
            }
        }
    }
}
