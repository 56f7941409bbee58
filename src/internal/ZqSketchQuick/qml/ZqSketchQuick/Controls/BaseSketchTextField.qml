import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Base of the kit's single-line text inputs: its text look per state, the
// rule that picks the background look (shared by the Image, Material and
// Symbol variants), a placeholder, and the right-elided text shown while it
// is not edited, with the full text in a tooltip.
SketchTextField {
    id: control

    property TextData defaultText: TextData {
        color: control.palette.text
        verticalAlignment: Text.AlignVCenter
        leftPadding: 4
    }
    property TextData hoveredText: defaultText
    property TextData focusedText: defaultText
    property TextData disabledText: defaultText
    property TextData errorText: defaultText
    property RectangleData selection: RectangleData { fillColor: control.palette.highlight }
    property TextData selectionText: defaultText
    property TextData placeholder: defaultText
    property bool keepPlaceholderOnActiveFocus: false
    property int elide: Text.ElideRight
    property alias replacementTextItem: replacementText
    property alias truncated: metrics.truncated
    property alias elidedText: metrics.elidedText
    property bool showTooltipWhenTruncated: true
    property bool forceTooltip: false
    property bool acceptInput: acceptableInput
    property bool canUseDisabledState: true

    readonly property bool defaultState: (enabled && !hovered && !activeFocus) || (!enabled && !canUseDisabledState)
    readonly property bool hoveredState: enabled && hovered && !activeFocus
    readonly property bool focusedState: enabled && activeFocus
    readonly property bool errorState: enabled && !acceptInput
    readonly property bool disabledState: !enabled && canUseDisabledState

    readonly property TextData textData: errorState && errorText ? errorText
                                       : focusedState && focusedText ? focusedText
                                       : hoveredState && hoveredText ? hoveredText
                                       : disabledState && disabledText ? disabledText : defaultText

    // The background look to show, @p isPresent telling which looks exist.
    function backgroundLookName(isPresent) {
        if (errorState && isPresent("errorBackground"))
            return "errorBackground"
        if (focusedState && isPresent("focusedBackground"))
            return "focusedBackground"
        if (hoveredState && isPresent("hoveredBackground"))
            return "hoveredBackground"
        if (disabledState && isPresent("disabledBackground"))
            return "disabledBackground"
        return "defaultBackground"
    }

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholderItem.implicitWidth) + leftPadding + rightPadding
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
    verticalAlignment: TextInput.AlignVCenter
    placeholderText: placeholder ? placeholder.text : ""
    placeholderTextColor: placeholder ? SketchUtils.multiplyAlpha(placeholder.color, placeholder.opacity)
                                      : palette.placeholderText
    selectionColor: selection ? SketchUtils.multiplyAlpha(selection.fillColor, selection.opacity) : palette.highlight
    selectedTextColor: selectionText ? SketchUtils.multiplyAlpha(selectionText.color, selectionText.opacity)
                                     : palette.highlightedText
    // The elided text stands in for the field's own while it shows.
    echoMode: replacementText.visible ? TextInput.NoEcho : TextInput.Normal

    hoverEnabled: true
    selectByMouse: true
    background: null

    SketchTextMetrics {
        id: metrics
        font: control.font
        text: control.text
        elide: control.echoMode === TextInput.Password || control.echoMode === TextInput.PasswordEchoOnEdit
               ? Qt.ElideNone : control.elide
        elideWidth: control.width - control.leftPadding - control.rightPadding
    }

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
        verticalAlignment: control.placeholder ? control.placeholder.verticalAlignment : Text.AlignVCenter
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.keepPlaceholderOnActiveFocus)
    }

    Text {
        id: replacementText
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: metrics.elidedText
        textFormat: Text.PlainText
        color: control.color
        font: control.font
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        renderType: control.renderType
        visible: !control.activeFocus && metrics.truncated
    }

    SketchSharedTooltip.text: control.text
    SketchSharedTooltip.visible: control.hovered && !control.activeFocus
                                 && ((metrics.truncated && control.showTooltipWhenTruncated) || control.forceTooltip)
    SketchSharedTooltip.delay: 300
    SketchSharedTooltip.followMouse: true
    SketchSharedTooltip.horizontalAlignment: Qt.AlignRight
    SketchSharedTooltip.horizontalAlignmentOffset: 8
    SketchSharedTooltip.verticalAlignment: Qt.AlignBottom
    SketchSharedTooltip.verticalAlignmentOffset: 10
}
