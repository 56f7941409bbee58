import QtQuick
import ZqQuick 1.0

// A ZqTextArea that scrolls: vertically only while it wraps, also
// horizontally without wrapping. enabledScrollProof disables the text alone
// while the view and its scroll bars stay usable.
ZqScrollView {
    id: control

    readonly property alias textArea: area

    property alias radius: area.radius
    property alias topLeftRadius: area.topLeftRadius
    property alias topRightRadius: area.topRightRadius
    property alias bottomRightRadius: area.bottomRightRadius
    property alias bottomLeftRadius: area.bottomLeftRadius
    property alias defaultBackgroundColor: area.defaultBackgroundColor
    property alias hoveredBackgroundColor: area.hoveredBackgroundColor
    property alias focusedBackgroundColor: area.focusedBackgroundColor
    property alias disabledBackgroundColor: area.disabledBackgroundColor
    property alias defaultBorderColor: area.defaultBorderColor
    property alias hoveredBorderColor: area.hoveredBorderColor
    property alias focusedBorderColor: area.focusedBorderColor
    property alias disabledBorderColor: area.disabledBorderColor
    property alias defaultBorderWidth: area.defaultBorderWidth
    property alias hoveredBorderWidth: area.hoveredBorderWidth
    property alias focusedBorderWidth: area.focusedBorderWidth
    property alias disabledBorderWidth: area.disabledBorderWidth
    property alias text: area.text
    property alias textFormat: area.textFormat
    property alias renderType: area.renderType
    property alias activeFocusOnPress: area.activeFocusOnPress
    property alias selectByMouse: area.selectByMouse
    property alias selectByKeyboard: area.selectByKeyboard
    property alias selectionStart: area.selectionStart
    property alias selectionEnd: area.selectionEnd
    property alias selectionColor: area.selectionColor
    property alias selectedText: area.selectedText
    property alias selectedTextColor: area.selectedTextColor
    property alias placeholderText: area.placeholderText
    property alias placeholderTextColor: area.placeholderTextColor
    property alias placeholderTextFont: area.placeholderTextFont
    property alias length: area.length
    property alias maximumLength: area.maximumLength
    property alias lineCount: area.lineCount
    property alias defaultTextColor: area.defaultTextColor
    property alias hoveredTextColor: area.hoveredTextColor
    property alias focusedTextColor: area.focusedTextColor
    property alias disabledTextColor: area.disabledTextColor
    property alias leftPaddingText: area.leftPadding
    property alias rightPaddingText: area.rightPadding
    property alias topPaddingText: area.topPadding
    property alias bottomPaddingText: area.bottomPadding
    property alias readOnly: area.readOnly
    property alias wrapMode: area.wrapMode
    property alias cursorPosition: area.cursorPosition
    property alias tabChangesFocus: area.tabChangesFocus

    property bool enabledScrollProof: enabled

    signal pressAndHold(MouseEvent event)
    signal pressed(MouseEvent event)
    signal released(MouseEvent event)
    signal editingFinished()
    signal linkActivated(string link)
    signal linkHovered(string link)

    enabled: maximumLength !== 0

    onActiveFocusChanged: {
        if (control.activeFocus)
            area.forceActiveFocus()
    }

    function clear() { area.clear() }
    function cut() { area.cut() }
    function copy() { area.copy() }
    function paste() { area.paste() }
    function remove(start, end) { area.remove(start, end) }
    function select(start, end) { area.select(start, end) }
    function selectAll() { area.selectAll() }
    function selectWord() { area.selectWord() }
    function deselect() { area.deselect() }

    ZqTextArea {
        id: area

        // While wrapping the area takes the view's width, so only vertical
        // scrolling happens; without wrapping its natural width makes the
        // view scroll horizontally.
        implicitWidth: (wrapMode === TextEdit.NoWrap)
                       ? Math.max(contentWidth + leftPadding + rightPadding,
                                  implicitBackgroundWidth + leftInset + rightInset,
                                  _placeholderImplicitWidth + leftPadding + rightPadding)
                       : control.width
        height: Math.max(control.height, implicitHeight)
        font: control.font
        enabled: control.enabledScrollProof

        onPressAndHold: (event) => control.pressAndHold(event)
        onPressed: (event) => control.pressed(event)
        onReleased: (event) => control.released(event)
        onEditingFinished: control.editingFinished()
        onLinkActivated: (link) => control.linkActivated(link)
        onLinkHovered: (link) => control.linkHovered(link)
    }
}
