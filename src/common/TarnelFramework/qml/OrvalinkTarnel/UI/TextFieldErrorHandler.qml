import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0

// Text field that checks its text with isValid() and shows a red border, a warning icon and
// an explaining tooltip while the text is rejected.
TextField {
    id: root

    property color errorBackgroundColor: TarnelTheme.orvcolorSelected
    property real errorBorderWidth: 1
    property color errorBorderColor: TarnelTheme.orvcolorError
    property alias errorTextFont: errorTooltip.font
    property color errorTextColor: errorBorderColor
    property string errorText: qsTr("This name is already used")
    property bool isInErrorState: false
    property int errorTooltipEdge: Qt.BottomEdge
    property alias errorTooltipTailOffset: errorTooltip.tailOffset

    readonly property alias errorTooltip: errorTooltip

    signal textIsNotValid(string badText)
    signal textIsValid(string rightText)

    // The rule of the field; instances override it.
    function isValid(text) {
        return true;
    }

    function sendFeedbacks() {
        if (isInErrorState)
            textIsNotValid(text);
        else
            textIsValid(text);
    }

    function _cornerRadius(value) {
        return isNaN(value) ? radius : value;
    }

    onIsInErrorStateChanged: {
        if (isInErrorState)
            errorTooltip.open();
        else
            errorTooltip.close();
    }

    onTextEdited: {
        if (activeFocus)
            isInErrorState = !isValid(text);
    }

    onTextChanged: {
        if (activeFocus) {
            isInErrorState = !isValid(text);
            sendFeedbacks();
        } else {
            isInErrorState = false;
        }
    }

    onActiveFocusChanged: {
        if (!activeFocus)
            sendFeedbacks();
    }

    background: ShadowedRectangle {
        objectName: "errorHandlerBackground"
        shadowVisible: false
        topLeftRadius: root._cornerRadius(root.topLeftRadius)
        topRightRadius: root._cornerRadius(root.topRightRadius)
        bottomRightRadius: root._cornerRadius(root.bottomRightRadius)
        bottomLeftRadius: root._cornerRadius(root.bottomLeftRadius)
        visible: !root.flat || root.hovered || root.isInErrorState
        color: !root.enabled ? root.disabledBackgroundColor
             : root.activeFocus ? root.focusedBackgroundColor
             : root.hovered ? root.hoveredBackgroundColor
             : root.defaultBackgroundColor
        border.color: !root.enabled ? root.disabledBorderColor
                    : root.isInErrorState ? root.errorBorderColor
                    : root.activeFocus ? root.focusedBorderColor
                    : root.hovered ? root.hoveredBorderColor
                    : root.defaultBorderColor
        border.width: !root.enabled ? root.disabledBorderWidth
                    : root.isInErrorState ? root.errorBorderWidth
                    : root.activeFocus ? root.focusedBorderWidth
                    : root.hovered ? root.hoveredBorderWidth
                    : root.defaultBorderWidth

        Image {
            objectName: "warningIcon"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isInErrorState
            source: root.isInErrorState ? "qrc:/resources/svg/icon/warning.svg" : ""
        }
    }

    ITooltip {
        id: errorTooltip

        text: root.errorText
        backgroundColor: "#F9ECEC"
        borderColor: root.errorBorderColor
        textColor: root.errorTextColor
        tailEdge: root.errorTooltipEdge === Qt.BottomEdge ? Qt.TopEdge
                : root.errorTooltipEdge === Qt.TopEdge ? Qt.BottomEdge
                : root.errorTooltipEdge === Qt.RightEdge ? Qt.LeftEdge
                : Qt.RightEdge
        x: root.errorTooltipEdge === Qt.RightEdge ? root.width + tailLength
         : root.errorTooltipEdge === Qt.LeftEdge ? -(implicitContentWidth + leftPadding + rightPadding + tailLength)
         : 0
        y: root.errorTooltipEdge === Qt.BottomEdge ? root.height + tailLength
         : root.errorTooltipEdge === Qt.TopEdge ? -(implicitContentHeight + topPadding + bottomPadding + tailLength)
         : 0
        closePolicy: T.Popup.NoAutoClose
    }
}
