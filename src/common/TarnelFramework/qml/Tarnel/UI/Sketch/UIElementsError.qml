import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design error message "UIElementsError", shown by text fields and areas.
T.ToolTip {
    id: root

    property alias defaultBackground: backgroundPart.partData
    property alias textItem: textItem
    property alias defaultText: textItem.textData
    property alias wrapMode: textItem.wrapMode
    property alias elide: textItem.elide
    property alias truncated: textItem.truncated
    property alias maximumLineCount: textItem.maximumLineCount
    property alias horizontalAlignment: textItem.horizontalAlignment
    property alias verticalAlignment: textItem.verticalAlignment

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    // Whether the field showing the message lies, at least in part, inside every clipping item
    // above it: a field scrolled out of a clipped view shows no message. Checked while the field is
    // in error or the message is open; a field closes or opens the message on each change, and a
    // message opened by another item closes while that item is out of view and opens again after.
    property bool fieldInView: true
    property bool _closedOutOfView: false

    function _fieldIsInView() {
        const field = root.parent
        if (!field)
            return true
        for (let above = field.parent; above; above = above.parent) {
            if (!above.clip)
                continue
            const at = field.mapToItem(above, 0, 0)
            if (at.x + field.width <= 0 || at.y + field.height <= 0 || at.x >= above.width || at.y >= above.height)
                return false
        }
        return true
    }

    onFieldInViewChanged: {
        if (root.parent && typeof root.parent.updateErrorMessage === "function") {
            root.parent.updateErrorMessage(false)
        } else if (!root.fieldInView && root.opened) {
            root._closedOutOfView = true
            root.close()
        } else if (root.fieldInView && root._closedOutOfView) {
            root._closedOutOfView = false
            root.open()
        }
    }

    Timer {
        interval: 50
        repeat: true
        running: root.parent !== null && root.parent.Window.window !== null
                 && (root.parent.errorState === true || root.opened || root._closedOutOfView)
        onRunningChanged: root.fieldInView = root._fieldIsInView()
        onTriggered: root.fieldInView = root._fieldIsInView()
    }

    closePolicy: T.Popup.NoAutoClose
    margins: 6
    leftPadding: textItem.textData ? textItem.textData.leftPadding : 0
    topPadding: textItem.textData ? textItem.textData.topPadding : 0
    rightPadding: textItem.textData ? textItem.textData.rightPadding : 0
    bottomPadding: textItem.textData ? textItem.textData.bottomPadding : 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font

    background: SketchControlImagePart {
        id: backgroundPart
        partData: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__76999a03-6994-5e58-bb77-7290fc1d77aa.png"
            topInset: -4
            bottomInset: -4
            leftInset: -4
            rightInset: -4
        }
    }

    contentItem: SketchControlTextPart {
        id: textItem
        text: root.text
        font: root.font
        textData: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            textStyle: TarnelUISketchTheme.textfieldInfoError
            horizontalAlignment: Text.AlignHCenter
            text: "Error message"
            leftPadding: 23
            topPadding: 6
            rightPadding: 4
            bottomPadding: 2
        }
    }
}
