import QtQuick
import ZqQuick 1.0

// Base of the application's popups. When opened it moves into the nearest
// layer whose object name is layerObjectName (a ZqLayer, or any item: the
// layer's functions are only called when it has them), follows the place it
// was opened from, fades in and out and takes the focus.
FocusScope {
    id: popup

    // The popup's children live in the inner mouse area.
    default property alias popupData: mouseArea.data

    // Colour of the layer behind the popup while it is modal.
    property color layerColor: "#99000000"

    // Object name of the layer to open into (a window may hold several).
    property string layerObjectName: "overlayLayer"

    // The layer dims and blocks what lies behind.
    property bool isModal: true

    // A tap on the layer outside the popup closes it.
    property bool dismissOnOutsideTap: true

    property bool isOpened: false

    // Fade duration in ms; 0 switches the fade off.
    property int animationDuration: 250

    // While open, keep the position relative to the item opened from.
    property bool keepRelativePositionToInitialParent: true

    // On close, go back to the item opened from.
    property bool reparentToInitialParentWhenClosed: keepRelativePositionToInitialParent

    property bool forceActiveFocusWhenOpened: isModal

    property bool automaticallyOpenWhenCompleted: false

    readonly property alias containsMouse: mouseArea.containsMouse

    // Clamp the position into the layer, margins away from its edges.
    property bool keepPopupInsideParentLayer: false
    property real margins: 0

    // Allow the popup to flip to the other side of its anchor.
    property bool allowHorizontalFlip: false
    property bool allowVerticalFlip: false

    // The anchor is the mouse position (used by flipping).
    property bool isFollowingMouse: false

    signal opened()
    signal closed()

    // State remembered by open().
    property Item _initialParent: null
    property real _initialX: 0
    property real _initialY: 0
    property bool _keepRelativePositionAtOpening: false
    property bool _reparentToInitialParentAtOpening: false

    // Bumped whenever the initial parent or one of its ancestors moves,
    // scales or changes parent: mapToItem() is not tracked by bindings.
    property int _ancestorsRevision: 0
    property var _watchedAncestors: []

    visible: opacity > 0
    opacity: isOpened ? 1 : 0

    Behavior on opacity {
        enabled: popup.animationDuration > 0
        NumberAnimation {
            duration: popup.animationDuration
            easing.type: Easing.Linear
        }
    }

    function findLayerRootByObjectName(startingObject, layerObjectName) {
        let current = startingObject
        while (current) {
            const data = current.data
            if (data) {
                for (let index = 0; index < data.length; ++index) {
                    const element = data[index]
                    if (element && element.objectName === layerObjectName)
                        return element
                }
            }
            current = current.parent
        }
        return null
    }

    function open() {
        if (popup.isOpened)
            return

        popup._initialParent = popup.parent
        popup._initialX = popup.x
        popup._initialY = popup.y
        popup._keepRelativePositionAtOpening = popup.keepRelativePositionToInitialParent
        popup._reparentToInitialParentAtOpening = popup.reparentToInitialParentWhenClosed

        const layer = popup.findLayerRootByObjectName(popup, popup.layerObjectName)
        popup.parent = layer

        if (popup._initialParent && layer && popup.keepRelativePositionToInitialParent) {
            popup._watchAncestors()
            popup.x = Qt.binding(function() { return popup._placedCoordinate(true) })
            popup.y = Qt.binding(function() { return popup._placedCoordinate(false) })
        }

        popup.isOpened = true

        // After isOpened, so that the layer's dimming starts with the popup
        // already showing.
        if (layer && typeof layer.addContentItem === "function")
            layer.addContentItem(popup)

        if (popup.forceActiveFocusWhenOpened)
            popup.forceActiveFocus()

        popup.opened()
    }

    function close() {
        if (!popup.isOpened)
            return

        const layer = popup.parent
        if (layer && typeof layer.removeContentItem === "function")
            layer.removeContentItem(popup)

        popup.isOpened = false

        // Freezes the position: ends the placement bindings.
        popup.x = popup.x
        popup.y = popup.y
        popup._unwatchAncestors()

        if (popup._reparentToInitialParentAtOpening) {
            popup.parent = popup._initialParent
            popup._initialParent = null
            if (popup._keepRelativePositionAtOpening) {
                popup.x = popup._initialX
                popup.y = popup._initialY
            }
        }

        popup.closed()
    }

    function updatePreviousPosition(x, y) {
        if (!popup.isOpened)
            return
        popup._initialX = x
        popup._initialY = y
    }

    function _onAncestorChanged() {
        popup._ancestorsRevision += 1
    }

    function _onAncestorParentChanged() {
        // The chain itself changed: follow the new ancestors.
        popup._unwatchAncestors()
        popup._watchAncestors()
        popup._ancestorsRevision += 1
    }

    function _watchAncestors() {
        const watched = []
        let item = popup._initialParent
        while (item) {
            item.xChanged.connect(popup._onAncestorChanged)
            item.yChanged.connect(popup._onAncestorChanged)
            item.scaleChanged.connect(popup._onAncestorChanged)
            item.parentChanged.connect(popup._onAncestorParentChanged)
            watched.push(item)
            item = item.parent
        }
        // Flipping reads the initial parent's size.
        if (popup._initialParent) {
            popup._initialParent.widthChanged.connect(popup._onAncestorChanged)
            popup._initialParent.heightChanged.connect(popup._onAncestorChanged)
        }
        popup._watchedAncestors = watched
    }

    function _unwatchAncestors() {
        const watched = popup._watchedAncestors
        for (let index = 0; index < watched.length; ++index) {
            const item = watched[index]
            // An ancestor destroyed meanwhile took its connections with it.
            if (!item || !item.xChanged)
                continue
            item.xChanged.disconnect(popup._onAncestorChanged)
            item.yChanged.disconnect(popup._onAncestorChanged)
            item.scaleChanged.disconnect(popup._onAncestorChanged)
            item.parentChanged.disconnect(popup._onAncestorParentChanged)
            if (index === 0) {
                item.widthChanged.disconnect(popup._onAncestorChanged)
                item.heightChanged.disconnect(popup._onAncestorChanged)
            }
        }
        popup._watchedAncestors = []
    }

    // Position in the layer (x when horizontal, else y) of the place the
    // popup was opened from, optionally flipped and clamped into the layer.
    function _placedCoordinate(horizontal) {
        // Dependencies that bindings cannot see through mapToItem().
        const revision = popup._ancestorsRevision
        const initialParent = popup._initialParent
        const rememberedX = popup._initialX
        const rememberedY = popup._initialY
        const remembered = horizontal ? rememberedX : rememberedY
        const layer = popup.parent
        if (!initialParent || !layer)
            return remembered

        const mapped = initialParent.mapToItem(layer, rememberedX, rememberedY)
        let position = horizontal ? mapped.x : mapped.y

        if (!popup.keepPopupInsideParentLayer)
            return position

        const size = (horizontal ? popup.width : popup.height) * popup.scale
        const layerSize = horizontal ? layer.width : layer.height
        const allowFlip = horizontal ? popup.allowHorizontalFlip : popup.allowVerticalFlip

        if (allowFlip && (position < 0 || position + size > layerSize)) {
            // The popup's size expressed in the initial parent's coordinates.
            const sceneRect = horizontal ? Qt.rect(0, 0, size, 1) : Qt.rect(0, 0, 1, size)
            const localRect = initialParent.mapFromItem(null, sceneRect)
            const localSize = horizontal ? localRect.width : localRect.height

            let flipped
            if (popup.isFollowingMouse) {
                const mouse = ZqQmlUtils.mousePosition(initialParent)
                flipped = 2 * (horizontal ? mouse.x : mouse.y) - remembered - localSize
            } else {
                flipped = (horizontal ? initialParent.width : initialParent.height) - remembered - localSize
            }
            const flippedMapped = horizontal ? initialParent.mapToItem(layer, flipped, rememberedY)
                                             : initialParent.mapToItem(layer, rememberedX, flipped)
            const alternative = horizontal ? flippedMapped.x : flippedMapped.y

            const visible = Math.min(position + size, layerSize) - Math.max(0, position)
            const alternativeVisible = Math.min(alternative + size, layerSize) - Math.max(0, alternative)
            if (alternativeVisible > visible)
                position = alternative
        }

        // A popup larger than the layer minus the margins sticks to the
        // start margin.
        return Math.max(popup.margins, Math.min(position, layerSize - popup.margins - size))
    }

    Component.onCompleted: {
        if (popup.automaticallyOpenWhenCompleted)
            popup.open()
    }

    Component.onDestruction: popup._unwatchAncestors()

    Item {
        anchors.fill: parent

        // Takes the presses and wheel events on the popup's own surface, so
        // that nothing inside the popup reaches the layer beneath.
        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: popup.enabled
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }
}
