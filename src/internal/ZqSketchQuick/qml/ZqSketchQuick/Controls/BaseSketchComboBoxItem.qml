import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Item of the application's combo-box lists: its text look per state, the
// rule that picks the background look (shared by the Image, Material and
// Symbol variants), and the full text in a tooltip when it is truncated.
T.ItemDelegate {
    id: control

    property bool selected: false
    property bool isFirst: false
    property bool isLast: false
    property int elide: Text.ElideRight
    property int wrapMode: Text.NoWrap
    property int maximumLineCount: 1
    property int fontSizeMode: Text.FixedSize
    property alias textItem: textItem

    property TextData defaultText: TextData {
        color: control.palette.text
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }
    property TextData activeText: defaultText
    property TextData pressedText: defaultText
    property TextData selectedDefaultText: defaultText
    property TextData selectedActiveText: selectedDefaultText
    property TextData selectedPressedText: selectedDefaultText
    readonly property TextData textData: selected
        ? (pressedState && selectedPressedText ? selectedPressedText
           : activeState && selectedActiveText ? selectedActiveText : selectedDefaultText)
        : (pressedState && pressedText ? pressedText : activeState && activeText ? activeText : defaultText)

    property bool showTooltipWhenTruncated: true
    property bool alwaysShowTooltipWhenHovered: false

    readonly property bool defaultState: !down && !highlighted
    readonly property bool activeState: !down && highlighted
    readonly property bool pressedState: down

    // The background look to show, @p isPresent telling which looks exist.
    function backgroundLookName(isPresent) {
        if (selected) {
            if (pressedState && (isPresent("selectedPressedBackground") || isPresent("pressedBackground")))
                return isPresent("selectedPressedBackground") ? "selectedPressedBackground" : "pressedBackground"
            if (activeState && (isPresent("selectedActiveBackground") || isPresent("activeBackground")))
                return isPresent("selectedActiveBackground") ? "selectedActiveBackground" : "activeBackground"
            return isPresent("selectedDefaultBackground") ? "selectedDefaultBackground" : "defaultBackground"
        }
        if (pressedState && isPresent("pressedBackground"))
            return "pressedBackground"
        if (activeState && isPresent("activeBackground"))
            return "activeBackground"
        return "defaultBackground"
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    hoverEnabled: true
    leftPadding: textData ? textData.leftPadding : 0
    rightPadding: textData ? textData.rightPadding : 0
    topPadding: textData ? textData.topPadding : 0
    bottomPadding: textData ? textData.bottomPadding : 0
    font: textData ? textData.font : Qt.application.font

    background: null

    contentItem: SketchText {
        id: textItem
        text: control.text
        textStyle: control.textData
        elide: control.elide
        wrapMode: control.wrapMode
        maximumLineCount: control.maximumLineCount
        fontSizeMode: control.fontSizeMode
        font: control.font
    }

    SketchSharedTooltip.text: control.text
    SketchSharedTooltip.visible: control.hovered
                                 && ((textItem.truncated && control.showTooltipWhenTruncated)
                                     || control.alwaysShowTooltipWhenHovered)
    SketchSharedTooltip.delay: 300
    SketchSharedTooltip.followMouse: true
    SketchSharedTooltip.horizontalAlignment: Qt.AlignRight
    SketchSharedTooltip.horizontalAlignmentOffset: 8
    SketchSharedTooltip.verticalAlignment: Qt.AlignBottom
    SketchSharedTooltip.verticalAlignmentOffset: 10
}
