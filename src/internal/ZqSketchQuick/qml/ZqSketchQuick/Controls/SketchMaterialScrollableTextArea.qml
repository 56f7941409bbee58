import QtQuick 2.15
import QtQuick.Templates 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Text area with vector looks in the kit's light scroll view: the area grows with its text and
// the view scrolls it.
BaseSketchTextAreaScrollView {
    id: control

    property alias textArea: textArea
    property alias text: textArea.text
    property alias wrapMode: textArea.wrapMode
    property alias defaultText: textArea.defaultText
    property alias hoveredText: textArea.hoveredText
    property alias focusedText: textArea.focusedText
    property alias disabledText: textArea.disabledText
    property alias selection: textArea.selection
    property alias selectionText: textArea.selectionText
    property alias placeholder: textArea.placeholder
    property alias tabChangesFocus: textArea.tabChangesFocus
    property alias acceptInput: textArea.acceptInput
    readonly property alias errorState: textArea.errorState
    property alias defaultBackground: textArea.defaultBackground
    property alias hoveredBackground: textArea.hoveredBackground
    property alias focusedBackground: textArea.focusedBackground
    property alias disabledBackground: textArea.disabledBackground

    // Not a child of the view, which would wrap it in a flickable of its own.
    // Attached to the view's flickable, the text area sizes itself to it and sets the
    // flickable's content size; the view takes that size over by assignment, as
    // bindings to the text area's size would run in a loop while the text rewraps.
    property SketchMaterialTextArea _textArea: SketchMaterialTextArea {
        id: textArea
    }

    Connections {
        target: control.flickable

        function onContentWidthChanged() {
            control.contentWidth = control.flickable.contentWidth
        }
        function onContentHeightChanged() {
            control.contentHeight = control.flickable.contentHeight
        }
    }

    Component.onCompleted: {
        control.flickable.TextArea.flickable = textArea
        control.contentWidth = textArea.contentWidth + textArea.leftPadding + textArea.rightPadding
        control.contentHeight = textArea.contentHeight + textArea.topPadding + textArea.bottomPadding
    }
}
