import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0

// Menu that fades in and out, as wide as its widest item, scrolling (and
// clipping) its list when it does not fit its window.
T.Menu {
    id: control

    property int animationDurationInMilliseconds: 200
    property alias override_item: control.delegate
    property T.ScrollBar override_scrollbar: null

    // Lists the children again when their widths change (adjustWidth()).
    property int _widthRevision: 0

    function adjustWidth() {
        _widthRevision++
    }

    margins: 0
    overlap: 0
    opacity: 0
    transformOrigin: Item.TopLeft
    modal: true
    delegate: null

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    T.Overlay.modal: null
    T.Overlay.modeless: null
    background: null

    contentItem: ListView {
        id: list

        implicitHeight: contentHeight
        implicitWidth: {
            control._widthRevision
            count
            const children = contentItem ? contentItem.children : []
            let widest = 0
            for (let i = 0; i < children.length; ++i)
                widest = Math.max(widest, children[i].implicitWidth)
            return widest
        }
        model: control.contentModel
        interactive: contentHeight + control.topPadding + control.bottomPadding > control.height
                     || (Window.window !== null
                         && contentHeight + control.topPadding + control.bottomPadding > Window.window.height)
        clip: interactive
        currentIndex: control.currentIndex
        highlightMoveDuration: 0
        T.ScrollBar.vertical: control.override_scrollbar
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; to: 1; duration: control.animationDurationInMilliseconds }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: control.animationDurationInMilliseconds }
    }
}
