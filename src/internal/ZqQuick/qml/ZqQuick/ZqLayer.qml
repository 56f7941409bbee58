import QtQuick
import ZqQuick 1.0

// Overlay laid over a window's content that hosts the open popups: it dims
// what lies behind a modal popup and closes that popup on a tap outside it.
// Popups find it by object name and call addContentItem/removeContentItem;
// the layer only reads their isModal, layerColor and dismissOnOutsideTap and
// calls their close().
Rectangle {
    id: root

    objectName: "overlayLayer"
    color: _showContent ? ((currentLayerContent.layerColor !== undefined) ? currentLayerContent.layerColor : "#99000000")
                        : "transparent"

    // Popup shown on top: the last one added.
    property Item currentLayerContent: null

    // Duration in ms of the dimming animation.
    property int animationDuration: 250

    // Displayed popups, in the order in which they were added.
    property var _contents: []

    readonly property bool _showContent: currentLayerContent !== null && currentLayerContent.isModal === true

    function addContentItem(item) {
        if (!item)
            return
        // A fresh array, so that nothing holding the old one sees it change.
        const contents = root._contents.slice()
        contents.push(item)
        root._contents = contents
        root.currentLayerContent = item
    }

    function removeContentItem(item) {
        const index = root._contents.indexOf(item)
        if (index < 0)
            return
        const contents = root._contents.slice()
        contents.splice(index, 1)
        root._contents = contents
        root.currentLayerContent = (contents.length > 0) ? contents[contents.length - 1] : null
    }

    function _dismissCurrentContent() {
        const content = root.currentLayerContent
        if (content && content.dismissOnOutsideTap === true)
            content.close()
    }

    onEnabledChanged: {
        if (enabled)
            return
        // Closing removes the popup from the list: work on a copy.
        const contents = root._contents.slice()
        for (let index = contents.length - 1; index >= 0; --index) {
            const content = contents[index]
            if (content && typeof content.close === "function")
                content.close()
        }
    }

    states: State {
        name: "StateShowContent"
        when: root._showContent
    }

    Behavior on color {
        ColorAnimation {
            duration: root.animationDuration
            easing.type: Easing.InOutQuad
        }
    }

    // The tap handler alone can stop responding on touch input, hence the
    // mouse area beside it; the popup ignores a second close().
    ZqTapHandler {
        enabled: root._showContent
        onTapped: root._dismissCurrentContent()
    }

    MouseArea {
        anchors.fill: parent
        enabled: root._showContent
        // A disabled but visible mouse area would still impose its arrow
        // cursor on the content beneath.
        visible: enabled
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: root._dismissCurrentContent()
        onWheel: (wheel) => { wheel.accepted = true }
    }
}
