import QtQuick 2.15
import QtQuick.Controls 2.15
import ZqSketchQuick.Controls 1.0
import ZqCommon 1.0

// Rich-text editing of a sketch text area given by the user of the component: the
// document handler, dropped pictures, the picture resize overlay, the shared
// formatting toolbar and the bold, italic and underline shortcuts.
DropArea {
    id: root

    readonly property bool textAreaRichTextHovered: textAreaItem ? textAreaItem.hovered : false
    readonly property bool hasActiveFocus: textAreaItem ? textAreaItem.activeFocus : false

    property string placeholderText: ""
    property int wrapMode: TextInput.Wrap
    property bool readOnly: false

    property alias documentHandler: handler
    // The edited HTML; set, it is sanitized before the text area lays it out.
    property alias html: handler.html
    property alias isEmpty: handler.isEmpty
    property alias lastImagesDirPathUsed: handler.lastImagesDirPathUsed

    property real toolboxYOffset: 0
    property alias resizeBorderColor: overlay.resizeBorderColor

    property color toggleColorPickerEmptyBackgroundColor: "transparent"
    property color toggleColorPickerEmptyBorderColor: "transparent"
    property int toggleColorPickerEmptyBorderWidth: 0

    property BaseSketchTextArea textAreaItem: null

    signal editingFinished()

    function forceFocus() {
        if (textAreaItem)
            textAreaItem.forceActiveFocus()
    }

    function _moveCaretTo(x, y) {
        if (!textAreaItem)
            return
        textAreaItem.forceActiveFocus()
        textAreaItem.cursorPosition = textAreaItem.positionAt(x, y)
    }

    implicitWidth: textAreaItem ? textAreaItem.implicitWidth : 0
    implicitHeight: textAreaItem ? textAreaItem.implicitHeight : 0

    onTextAreaItemChanged: {
        if (textAreaItem && !textAreaItem.parent) {
            textAreaItem.parent = root
            textAreaItem.anchors.fill = root
        }
    }

    onEntered: drag => _moveCaretTo(drag.x, drag.y)
    onPositionChanged: drag => _moveCaretTo(drag.x, drag.y)
    onDropped: drop => {
        if (drop.hasUrls)
            handler.addUrlsAt(drop.urls, drop.x, drop.y)
    }

    Binding {
        when: root.textAreaItem !== null
        target: root.textAreaItem
        property: "textFormat"
        value: TextEdit.RichText
    }
    Binding {
        when: root.textAreaItem !== null
        target: root.textAreaItem
        property: "placeholderText"
        value: root.placeholderText
    }
    Binding {
        when: root.textAreaItem !== null
        target: root.textAreaItem
        property: "wrapMode"
        value: root.wrapMode
    }
    Binding {
        when: root.textAreaItem !== null
        target: root.textAreaItem
        property: "readOnly"
        value: root.readOnly
    }
    // Tabs (list indentation) as wide as the text area's indentation step.
    Binding {
        when: root.textAreaItem !== null
        target: root.textAreaItem
        property: "tabStopDistance"
        value: root.textAreaItem ? root.textAreaItem.indentWidth : 0
    }

    Connections {
        target: root.textAreaItem

        function onActiveFocusChanged() {
            if (!root.textAreaItem.activeFocus)
                root.textAreaItem.cursorPosition = 0
        }

        // The focus lost to the picture file dialog does not end the editing.
        function onEditingFinished() {
            if (!handler.dialogOpened)
                root.editingFinished()
        }
    }

    RichTextDocumentHandler {
        id: handler

        textEdit: root.textAreaItem
    }

    // The shortcuts belong to the focused area: with several areas in one
    // window, shortcuts of the others would make each key ambiguous.
    Action {
        enabled: root.textAreaItem !== null && root.textAreaItem.activeFocus
        shortcut: StandardKey.Bold
        onTriggered: handler.bold = !handler.bold
    }
    Action {
        enabled: root.textAreaItem !== null && root.textAreaItem.activeFocus
        shortcut: StandardKey.Italic
        onTriggered: handler.italic = !handler.italic
    }
    Action {
        enabled: root.textAreaItem !== null && root.textAreaItem.activeFocus
        shortcut: StandardKey.Underline
        onTriggered: handler.underline = !handler.underline
    }

    SharedRichTextToolbar.visible: root.visible && root.textAreaItem !== null && !root.textAreaItem.readOnly
                                   && (root.textAreaItem.activeFocus || handler.dialogOpened)
    SharedRichTextToolbar.itemWidth: root.width
    SharedRichTextToolbar.y: -36 + root.toolboxYOffset
    SharedRichTextToolbar.bold: handler.bold
    SharedRichTextToolbar.italic: handler.italic
    SharedRichTextToolbar.underline: handler.underline
    SharedRichTextToolbar.strikeOut: handler.strikeOut
    SharedRichTextToolbar.horizontalAlignment: handler.horizontalAlignment
    SharedRichTextToolbar.isInList: handler.isInList
    SharedRichTextToolbar.foregroundColor: handler.foregroundColor
    SharedRichTextToolbar.backgroundColor: handler.backgroundColor
    SharedRichTextToolbar.antialiasing: root.antialiasing
    SharedRichTextToolbar.toggleColorPickerEmptyBackgroundColor: root.toggleColorPickerEmptyBackgroundColor
    SharedRichTextToolbar.toggleColorPickerEmptyBorderColor: root.toggleColorPickerEmptyBorderColor
    SharedRichTextToolbar.toggleColorPickerEmptyBorderWidth: root.toggleColorPickerEmptyBorderWidth
    SharedRichTextToolbar.onChangeBold: value => handler.bold = value
    SharedRichTextToolbar.onChangeItalic: value => handler.italic = value
    SharedRichTextToolbar.onChangeUnderline: value => handler.underline = value
    SharedRichTextToolbar.onChangeStrikeOut: value => handler.strikeOut = value
    SharedRichTextToolbar.onChangeHorizontalAlignment: value => handler.horizontalAlignment = value
    SharedRichTextToolbar.onChangeIsInList: value => handler.isInList = value
    SharedRichTextToolbar.onChangeForegroundColor: value => handler.foregroundColor = value
    SharedRichTextToolbar.onChangeBackgroundColor: value => handler.backgroundColor = value
    SharedRichTextToolbar.onAddImage: handler.addImage()

    Item {
        anchors.fill: parent
        z: 1
        clip: overlay.visible

        // The text area tints a selected picture; the picture is shown untinted over it.
        RichTextSelectedPicture {
            handler: handler
            x: handler.imageSelectionRectangle.x
            y: handler.imageSelectionRectangle.y
            width: handler.imageSelectionRectangle.width
            height: handler.imageSelectionRectangle.height
            visible: handler.singleImageSelected
        }

        ImageResizeOverlay {
            id: overlay
            x: handler.imageSelectionRectangle.x
            y: handler.imageSelectionRectangle.y
            width: handler.imageSelectionRectangle.width
            height: handler.imageSelectionRectangle.height
            visible: handler.singleImageSelected
            enabled: handler.singleImageSelected
            minimumWidth: handler.minimumImageWidth
            minimumHeight: handler.minimumImageHeight
            maximumWidth: root.textAreaItem ? root.textAreaItem.width - root.textAreaItem.leftPadding
                                              - root.textAreaItem.rightPadding : -1
            antialiasing: root.antialiasing
            onStartResize: handler.startImageResize()
            onResize: (width, height) => handler.resizeImage(width, height)
            onFinishResize: handler.finishImageResize()
        }
    }
}
