import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Combo box whose list opens in the kit's popup, which fits it into the
// window of a scaled canvas.
BaseSketchComboBox {
    id: control

    property real popupScale: 1
    property int popupAnimationDurationInMilliseconds: 200
    property bool popupAnimateHeight: true
    property bool popupForceClip: false
    property int maximumNumberOfDisplayedItems: -1
    property int itemElide: Text.ElideRight
    property int itemWrapMode: Text.NoWrap
    property int itemMaximumLineCount: 1
    property alias comboboxPopup: comboboxPopup
    property T.ScrollBar override_popupScrollbar: null
    property alias comboboxPopupListView: popupList
    property bool updateHighlightedIndexOnModelChanged: true

    // Whether the last key pressed opens the list (it opens on release).
    property bool _openingKeyPressed: false

    Keys.onPressed: event => {
        _openingKeyPressed = event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                             || ((event.modifiers & Qt.AltModifier) && event.key === Qt.Key_Down) || event.key === Qt.Key_F4
        event.accepted = false
    }

    function _keepCurrentHighlighted() {
        if (comboboxPopup.visible && !listHover.moved && currentIndex >= 0 && highlightedIndex !== currentIndex)
            forceHighlightedIndex(currentIndex)
    }

    // At once: a key pressed next must find the current value highlighted.
    onHighlightedIndexChanged: _keepCurrentHighlighted()

    popup: SketchQuickComboBoxPopup {
        id: comboboxPopup

        readonly property bool transitionRunning: (enter !== null && enter.running) || (exit !== null && exit.running)

        y: control.height
        implicitWidth: control.width
        implicitHeight: control.Window.window
                        ? Math.min(implicitContentHeight, control.Window.window.height - topMargin - bottomMargin)
                        : implicitContentHeight
        transformOrigin: Item.TopLeft
        scale: control.popupScale
        padding: 0
        margins: 0

        Behavior on height {
            enabled: control.popupAnimateHeight && comboboxPopup.opened && !comboboxPopup.transitionRunning
            NumberAnimation { duration: control.popupAnimationDurationInMilliseconds }
        }

        contentItem: ListView {
            id: popupList

            implicitHeight: control.maximumNumberOfDisplayedItems > 0
                            ? Math.max(1, Math.min(contentHeight,
                                                   control.maximumNumberOfDisplayedItems * control.itemHeight))
                            : Math.max(1, contentHeight)
            interactive: height < contentHeight
            clip: interactive || control.popupForceClip || comboboxPopup.transitionRunning
            // Only this popup's own list shows the delegate model: a list
            // sharing it would lose its items when they are hovered.
            model: control.popup === comboboxPopup && comboboxPopup.contentItem === popupList
                   ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            T.ScrollBar.vertical: control.override_popupScrollbar

            // The template keeps its highlight when the model changes, the
            // list does not: the highlight follows the list. Deferred, since
            // the forced highlight moves this list's current index again.
            function followCurrentIndex() {
                if (comboboxPopup.visible && control.updateHighlightedIndexOnModelChanged
                    && currentIndex !== control.highlightedIndex)
                    control.forceHighlightedIndex(currentIndex)
            }

            onCurrentIndexChanged: Qt.callLater(followCurrentIndex)

            // A pointer resting where the list opens: its row takes the
            // highlight from the current value only once the pointer moves.
            HoverHandler {
                id: listHover

                property point restingAt: Qt.point(-1, -1)
                property bool moved: true

                // Opened with the mouse, the pointer reaches the list by moving.
                function reset() {
                    restingAt = Qt.point(-1, -1)
                    moved = !control._openingKeyPressed
                    control._openingKeyPressed = false
                }

                onPointChanged: {
                    const at = point.scenePosition
                    if (restingAt.x < 0)
                        restingAt = at
                    else if (Math.abs(at.x - restingAt.x) > 1 || Math.abs(at.y - restingAt.y) > 1)
                        moved = true
                }
            }
        }

        onAboutToShow: listHover.reset()
    }
}
