import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The resize handles drawn around an instance by its actions overlay: the glyphs and
// the cursors of the sides and corners. Presses go through them to the handles of the
// instance's frame below, which do the resizing.
Item {
    id: root

    property real topInset: 0
    property real bottomInset: 0
    property real leftInset: 0
    property real rightInset: 0

    property bool shown: false
    property bool horizontal: false
    property bool vertical: false
    property bool corner: false
    property bool keepsAspectRatio: false
    // The top strip: shown with vertical resizing unless the owner says otherwise.
    property bool topHandleShown: root.vertical
    property bool topGlyphShown: true

    readonly property real topWidth: Math.max(0, root.width - root.leftInset - root.rightInset)
    readonly property real sideHeight: Math.max(0, root.height - root.topInset - root.bottomInset)

    readonly property string _cornerGlyph: root.keepsAspectRatio ? OrvtarnelFont.iconRescaleHandle
                                                                 : OrvtarnelFont.iconResizeHandle

    visible: root.shown

    component Handle: MouseArea {
        id: handle

        property string glyph: OrvtarnelFont.iconResizeHandle
        property real glyphRotation: 0
        // The glyph's top left corner in the handle.
        property real glyphX: 0
        property real glyphY: 0
        property bool glyphShown: true

        acceptedButtons: Qt.NoButton
        hoverEnabled: handle.visible

        Text {
            objectName: "glyph"
            x: handle.glyphX
            y: handle.glyphY
            width: 10
            height: 10
            visible: handle.glyphShown
            rotation: handle.glyphRotation
            text: handle.glyph
            color: SystemViewTheme.palette.overlayIconColor
            font.family: OrvtarnelFont.family
            font.pixelSize: 10
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // Corners.
    Handle {
        objectName: "topLeftHandle"
        visible: root.corner
        x: 0
        y: 0
        width: root.leftInset
        height: root.topInset
        cursorShape: Qt.SizeFDiagCursor
        glyph: root._cornerGlyph
        glyphRotation: root.keepsAspectRatio ? 0 : 135
        glyphX: width - 13
        glyphY: height - 13
    }

    Handle {
        objectName: "topRightHandle"
        visible: root.corner
        x: root.width - root.rightInset
        y: 0
        width: root.rightInset
        height: root.topInset
        cursorShape: Qt.SizeBDiagCursor
        glyph: root._cornerGlyph
        glyphRotation: root.keepsAspectRatio ? 0 : 225
        glyphX: 3
        glyphY: height - 13
    }

    Handle {
        objectName: "bottomLeftHandle"
        visible: root.corner
        x: 0
        y: root.height - root.bottomInset
        width: root.leftInset
        height: root.bottomInset
        cursorShape: Qt.SizeBDiagCursor
        glyph: root._cornerGlyph
        glyphRotation: root.keepsAspectRatio ? 0 : 45
        glyphX: width - 13
        glyphY: 3
    }

    Handle {
        objectName: "bottomRightHandle"
        visible: root.corner
        x: root.width - root.rightInset
        y: root.height - root.bottomInset
        width: root.rightInset
        height: root.bottomInset
        cursorShape: Qt.SizeFDiagCursor
        glyph: root._cornerGlyph
        glyphRotation: root.keepsAspectRatio ? 0 : -45
        glyphX: 3
        glyphY: 3
    }

    // Sides, between the corners.
    Handle {
        objectName: "leftHandle"
        visible: root.horizontal
        x: 0
        y: root.topInset
        width: root.leftInset
        height: root.sideHeight
        cursorShape: Qt.SizeHorCursor
        glyphRotation: 90
        glyphX: width - 15
        glyphY: (height - 10) / 2
    }

    Handle {
        objectName: "rightHandle"
        visible: root.horizontal
        x: root.width - root.rightInset
        y: root.topInset
        width: root.rightInset
        height: root.sideHeight
        cursorShape: Qt.SizeHorCursor
        glyphRotation: -90
        glyphX: 5
        glyphY: (height - 10) / 2
    }

    Handle {
        objectName: "topHandle"
        visible: root.topHandleShown
        x: root.leftInset
        y: 0
        width: root.topWidth
        height: root.topInset
        cursorShape: Qt.SizeVerCursor
        glyphRotation: 180
        glyphX: (width - 10) / 2
        glyphY: height - 15
        glyphShown: root.topGlyphShown
    }

    Handle {
        objectName: "bottomHandle"
        visible: root.vertical
        x: root.leftInset
        y: root.height - root.bottomInset
        width: root.topWidth
        height: root.bottomInset
        cursorShape: Qt.SizeVerCursor
        glyphX: (width - 10) / 2
        glyphY: 5
    }
}
