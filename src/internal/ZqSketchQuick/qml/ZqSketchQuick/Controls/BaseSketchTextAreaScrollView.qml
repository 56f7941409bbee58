import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Light scroll view for text areas: a plain flickable with the view's
// content size; the arrow keys scroll through the attached scroll bars.
T.ScrollView {
    id: control

    property alias flickable: flickable

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    hoverEnabled: true

    // Held aside and made the content item once complete: a scroll bar
    // attached to the view by its user exists only then, and it follows
    // the flickable the view has when the content item is set.
    property Flickable _plainFlickable: Flickable {
        id: flickable
        width: control.availableWidth
        height: control.availableHeight
        contentWidth: control.contentWidth
        contentHeight: control.contentHeight
        interactive: control.wheelEnabled
        pixelAligned: true
    }

    Component.onCompleted: contentItem = flickable

    Keys.onUpPressed: (event) => _scrollByKey(T.ScrollBar.vertical, false, event)
    Keys.onDownPressed: (event) => _scrollByKey(T.ScrollBar.vertical, true, event)
    Keys.onLeftPressed: (event) => _scrollByKey(T.ScrollBar.horizontal, false, event)
    Keys.onRightPressed: (event) => _scrollByKey(T.ScrollBar.horizontal, true, event)

    function _scrollByKey(bar, forward, event) {
        if (!bar) {
            event.accepted = false
            return
        }
        if (forward)
            bar.increase()
        else
            bar.decrease()
    }
}
