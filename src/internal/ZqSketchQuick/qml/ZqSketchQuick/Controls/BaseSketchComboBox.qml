import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0

// Base of the kit's combo boxes: states, a plain default delegate, and two
// functions instances may override (prettyPrint formats the texts shown,
// isCurrentIndex tells which row is the current one).
SketchQuickComboBox {
    id: control

    property string placeholderText: qsTr("Select")
    property int indicatorAnimationDurationInMilliseconds: 100
    property int itemHeight: height
    property alias override_textfield: control.contentItem
    property alias override_popupItem: control.delegate

    readonly property alias defaultState: states.isDefault
    readonly property alias hoveredState: states.isHovered
    readonly property alias pressedState: states.isPressed
    readonly property alias disabledState: states.isDisabled
    readonly property alias openedState: states.isOpened

    function prettyPrint(text) {
        return text
    }

    function isCurrentIndex(index, value) {
        return control.currentIndex === index
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    hoverEnabled: true
    selectTextByMouse: true
    displayText: prettyPrint(currentText)

    background: null
    indicator: null
    popup: null

    delegate: T.ItemDelegate {
        id: item

        width: ListView.view ? ListView.view.width : implicitWidth
        height: control.itemHeight
        highlighted: control.highlightedIndex === index
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        text: control.prettyPrint(control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole]
                                                                                   : model[control.textRole])
                                                   : modelData)

        background: Rectangle {
            color: "white"
            opacity: 0.5
            visible: item.down
        }

        contentItem: Text {
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            leftPadding: 6
            rightPadding: 6
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    QtObject {
        id: states
        readonly property bool isDefault: control.enabled && !control.down && !control.pressed && !control.hovered
        readonly property bool isHovered: control.enabled && !control.down && !control.pressed && control.hovered
        readonly property bool isPressed: control.enabled && control.pressed
        readonly property bool isDisabled: !control.enabled
        // Pressing also makes the box down: pressed wins, so one state holds.
        readonly property bool isOpened: control.enabled && control.down && !control.pressed
    }
}
