import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Base of the kit's multi-line text inputs: its text look per state, the
// rule that picks the background look (shared by the Image, Material and
// Symbol variants) and a placeholder.
SketchTextArea {
    id: control

    property TextData defaultText: TextData {
        color: control.palette.text
        leftPadding: 4
    }
    property TextData hoveredText: defaultText
    property TextData focusedText: defaultText
    property TextData disabledText: defaultText
    property RectangleData selection: RectangleData { fillColor: control.palette.highlight }
    property TextData selectionText: defaultText
    property TextData placeholder: defaultText
    property bool keepPlaceholderOnActiveFocus: false
    property bool acceptInput: true

    readonly property bool defaultState: enabled && !hovered && !activeFocus
    readonly property bool hoveredState: enabled && hovered && !activeFocus
    readonly property bool focusedState: enabled && activeFocus
    readonly property bool errorState: enabled && !acceptInput
    readonly property bool disabledState: !enabled

    readonly property TextData textData: focusedState && focusedText ? focusedText
                                       : hoveredState && hoveredText ? hoveredText
                                       : disabledState && disabledText ? disabledText : defaultText

    // The background look to show, @p isPresent telling which looks exist.
    function backgroundLookName(isPresent) {
        if (focusedState && isPresent("focusedBackground"))
            return "focusedBackground"
        if (hoveredState && isPresent("hoveredBackground"))
            return "hoveredBackground"
        if (disabledState && isPresent("disabledBackground"))
            return "disabledBackground"
        return "defaultBackground"
    }

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholderItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholderItem.implicitHeight + topPadding + bottomPadding)

    leftPadding: textData ? textData.leftPadding : 0
    rightPadding: textData ? textData.rightPadding : 0
    topPadding: textData ? textData.topPadding : 0
    bottomPadding: textData ? textData.bottomPadding : 0
    font: textData ? textData.font : Qt.application.font
    color: textData ? SketchUtils.multiplyAlpha(textData.color, textData.opacity) : palette.text
    horizontalAlignment: textData ? textData.horizontalAlignment : Text.AlignLeft
    verticalAlignment: TextEdit.AlignTop
    placeholderText: placeholder ? placeholder.text : ""
    placeholderTextColor: placeholder ? SketchUtils.multiplyAlpha(placeholder.color, placeholder.opacity)
                                      : palette.placeholderText
    selectionColor: selection ? SketchUtils.multiplyAlpha(selection.fillColor, selection.opacity) : palette.highlight
    selectedTextColor: selectionText ? SketchUtils.multiplyAlpha(selectionText.color, selectionText.opacity)
                                     : palette.highlightedText

    hoverEnabled: true
    selectByMouse: true
    background: null

    Text {
        id: placeholderItem
        x: control.placeholder ? control.placeholder.leftPadding : 0
        y: control.placeholder ? control.placeholder.topPadding : 0
        width: control.width - x - (control.placeholder ? control.placeholder.rightPadding : 0)
        height: control.height - y - (control.placeholder ? control.placeholder.bottomPadding : 0)
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.placeholder ? control.placeholder.font : control.font
        color: control.placeholderTextColor
        horizontalAlignment: control.placeholder ? control.placeholder.horizontalAlignment : Text.AlignLeft
        verticalAlignment: control.placeholder ? control.placeholder.verticalAlignment : Text.AlignTop
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.keepPlaceholderOnActiveFocus)
    }
}
