import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Menu item whose text, paddings and font come from the text look of its state.
T.MenuItem {
    id: control

    property bool isFirst: false
    property bool isLast: false

    property TextData defaultText: TextData {
        color: control.palette.text
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }
    property TextData activeText: defaultText
    property TextData pressedText: defaultText
    property TextData disabledText: defaultText
    readonly property TextData textData: pressedState && pressedText ? pressedText
                                       : activeState && activeText ? activeText
                                       : disabledState && disabledText ? disabledText : defaultText

    readonly property bool defaultState: enabled && !down && !highlighted
    readonly property bool activeState: enabled && !down && highlighted
    readonly property bool pressedState: enabled && down
    readonly property bool disabledState: !enabled

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    leftPadding: textData ? textData.leftPadding : 0
    rightPadding: textData ? textData.rightPadding : 0
    topPadding: textData ? textData.topPadding : 0
    bottomPadding: textData ? textData.bottomPadding : 0
    font: textData ? textData.font : Qt.application.font
    text: textData ? textData.text : ""
    spacing: 0

    background: null
    indicator: null
    arrow: null

    contentItem: SketchText {
        text: control.text
        textStyle: control.textData
        font: control.font
        elide: Text.ElideRight
    }
}
