import QtQuick
import Tarnel.UI.Sketch 1.0

// Button of an actions overlay. It is lit from the overlay's hover: a hover handler of
// its own would take the hover from the overlay, which keeps its block hovered.
Rectangle {
    id: button

    // The overlay's hover handler and the item it belongs to.
    required property HoverHandler overlayHover
    required property Item overlay
    property alias text: label.text
    signal clicked()

    readonly property bool _hot: button.overlayHover.hovered
                                 && button.contains(button.mapFromItem(button.overlay,
                                                                       button.overlayHover.point.position))

    width: label.implicitWidth + 12
    height: 20
    radius: 3
    color: button._hot ? TarnelUISketchTheme.orvGreyGrey3InspectorHover : TarnelUISketchTheme.orvGreyGrey1TextfieldBkg

    Text {
        id: label
        anchors.centerIn: parent
        color: TarnelUISketchTheme.orvGreyGrey7
        font.family: "Asap"
        font.pixelSize: 12
    }
    TapHandler {
        // Takes the press for itself: an overlay of the other group still fading out at
        // the same place must not act on the same click.
        gesturePolicy: TapHandler.WithinBounds
        onTapped: button.clicked()
    }
}
