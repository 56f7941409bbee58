import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0

// A wrapping single-line input that scrolls vertically and keeps the
// cursor's line in sight. Up and Down move by lines (Shift extends the
// selection); the field's own handling of these keys is replaced.
ZqScrollView {
    id: control

    property real radius: 3
    property real topLeftRadius: NaN
    property real topRightRadius: NaN
    property real bottomRightRadius: NaN
    property real bottomLeftRadius: NaN

    property color defaultBackgroundColor: "#E4E4E4"
    property color hoveredBackgroundColor: defaultBackgroundColor
    property color focusedBackgroundColor: "white"
    property color disabledBackgroundColor: defaultBackgroundColor

    property color defaultBorderColor: defaultBackgroundColor
    property color hoveredBorderColor: hoveredBackgroundColor
    property color focusedBorderColor: focusedBackgroundColor
    property color disabledBorderColor: disabledBackgroundColor

    property real defaultBorderWidth: 0
    property real hoveredBorderWidth: defaultBorderWidth
    property real focusedBorderWidth: defaultBorderWidth
    property real disabledBorderWidth: defaultBorderWidth

    readonly property alias textField: field

    property alias text: field.text
    property alias wrapMode: field.wrapMode
    property alias horizontalAlignment: field.horizontalAlignment
    property alias verticalAlignment: field.verticalAlignment
    property alias placeholderText: field.placeholderText
    property alias placeholderTextColor: field.placeholderTextColor
    property alias placeholderTextFont: field.placeholderTextFont
    property alias acceptableInput: field.acceptableInput
    property alias autoScroll: field.autoScroll
    property alias canPaste: field.canPaste
    property alias canRedo: field.canRedo
    property alias canUndo: field.canUndo
    property alias cursorPosition: field.cursorPosition
    property alias cursorVisible: field.cursorVisible
    property alias displayText: field.displayText
    property alias echoMode: field.echoMode
    property alias inputMask: field.inputMask
    property alias inputMethodComposing: field.inputMethodComposing
    property alias length: field.length
    property alias maximumLength: field.maximumLength
    property alias mouseSelectionMode: field.mouseSelectionMode
    property alias overwriteMode: field.overwriteMode
    property alias preeditText: field.preeditText
    property alias renderType: field.renderType
    property alias selectByMouse: field.selectByMouse
    property alias selectedText: field.selectedText
    property alias selectedTextColor: field.selectedTextColor
    property alias selectionColor: field.selectionColor
    property alias selectionEnd: field.selectionEnd
    property alias selectionStart: field.selectionStart
    property alias validator: field.validator
    property alias edited: field.edited
    property alias selectAllOnActiveFocus: field.selectAllOnActiveFocus
    property alias defaultTextColor: field.defaultTextColor
    property alias hoveredTextColor: field.hoveredTextColor
    property alias focusedTextColor: field.focusedTextColor
    property alias disabledTextColor: field.disabledTextColor
    // Lower-case name kept for the users of this control.
    property alias readonly: field.readOnly

    signal pressAndHold(MouseEvent event)
    signal pressed(MouseEvent event)
    signal released(MouseEvent event)
    signal clicked(MouseEvent event)
    signal doubleClicked(MouseEvent event)
    signal accepted()
    signal editingFinished()
    signal textEdited()

    implicitWidth: 150
    implicitHeight: 25
    hoverEnabled: true
    scrollBarHorizontalPolicy: T.ScrollBar.AlwaysOff

    contentWidth: availableWidth
    contentHeight: field.height

    readonly property bool _hasActiveFocus: control.activeFocus || field.activeFocus

    function clear() { field.clear() }
    function cut() { field.cut() }
    function copy() { field.copy() }
    function paste() { field.paste() }
    function remove(start, end) { field.remove(start, end) }
    function select(start, end) { field.select(start, end) }
    function selectAll() { field.selectAll() }
    function selectWord() { field.selectWord() }
    function deselect() { field.deselect() }

    function _ensureCursorRectangleIsVisible(rectangle) {
        const flickable = control.contentItem
        if (!flickable)
            return
        const contentY = flickable.contentY
        const visibleHeight = control.availableHeight
        if (contentY + field.topPadding > rectangle.y)
            flickable.contentY = rectangle.y - field.topPadding
        else if (contentY + visibleHeight - field.bottomPadding < rectangle.y + rectangle.height)
            flickable.contentY = rectangle.y + rectangle.height - visibleHeight + field.bottomPadding
    }

    function _moveCursorByLine(down, extendSelection) {
        const cursor = field.cursorRectangle
        const position = down
            ? Math.min(field.length, field.positionAt(cursor.x, cursor.y + cursor.height))
            : Math.max(0, field.positionAt(cursor.x, cursor.y - cursor.height))
        if (!extendSelection) {
            field.cursorPosition = position
            return
        }
        // The end of the selection that holds the cursor moves, the other
        // one stays.
        if (down)
            field.select(field.cursorPosition === field.selectionEnd ? field.selectionStart : field.selectionEnd, position)
        else
            field.select(field.cursorPosition === field.selectionStart ? field.selectionEnd : field.selectionStart, position)
    }

    background: ZqRectangle {
        radius: control.radius
        topLeftRadius: isNaN(control.topLeftRadius) ? control.radius : control.topLeftRadius
        topRightRadius: isNaN(control.topRightRadius) ? control.radius : control.topRightRadius
        bottomRightRadius: isNaN(control.bottomRightRadius) ? control.radius : control.bottomRightRadius
        bottomLeftRadius: isNaN(control.bottomLeftRadius) ? control.radius : control.bottomLeftRadius

        color: !control.enabled ? control.disabledBackgroundColor
             : control._hasActiveFocus ? control.focusedBackgroundColor
             : control.hovered ? control.hoveredBackgroundColor
             : control.defaultBackgroundColor

        border.color: !control.enabled ? control.disabledBorderColor
                    : control._hasActiveFocus ? control.focusedBorderColor
                    : control.hovered ? control.hoveredBorderColor
                    : control.defaultBorderColor

        border.width: !control.enabled ? control.disabledBorderWidth
                    : control._hasActiveFocus ? control.focusedBorderWidth
                    : control.hovered ? control.hoveredBorderWidth
                    : control.defaultBorderWidth
    }

    ZqTextField {
        id: field

        width: control.availableWidth
        height: Math.max(control.availableHeight, topPadding + contentHeight + bottomPadding)
        topPadding: 4
        bottomPadding: 4
        leftPadding: 6
        rightPadding: (control.verticalScrollBar && control.verticalScrollBar.visible)
                      ? control.verticalScrollBar.width + 3 : leftPadding
        wrapMode: TextInput.Wrap
        verticalAlignment: TextInput.AlignTop
        hoverEnabled: control.hoverEnabled
        // The view draws the background.
        background: null

        onCursorRectangleChanged: control._ensureCursorRectangleIsVisible(cursorRectangle)

        Keys.onPressed: (event) => {
            if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
                return
            control._moveCursorByLine(event.key === Qt.Key_Down, (event.modifiers & Qt.ShiftModifier) !== 0)
            event.accepted = true
        }

        onPressAndHold: (event) => control.pressAndHold(event)
        onPressed: (event) => control.pressed(event)
        onReleased: (event) => control.released(event)
        onClicked: (event) => control.clicked(event)
        onDoubleClicked: (event) => control.doubleClicked(event)
        onAccepted: control.accepted()
        onEditingFinished: control.editingFinished()
        onTextEdited: control.textEdited()
    }
}
