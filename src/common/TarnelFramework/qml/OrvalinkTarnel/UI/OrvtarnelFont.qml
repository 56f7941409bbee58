pragma Singleton

import QtQuick

// Glyphs of the product icon font.
QtObject {
    id: root

    readonly property FontLoader fontLoader: FontLoader {
        source: "qrc:/resources/fonts/orvtarnel-icons/font/orvtarnel-icons.ttf"
    }

    readonly property string family: fontLoader.name
    readonly property int defaultPixelSize: 16
    readonly property font font: Qt.font({ family: root.family, pixelSize: root.defaultPixelSize })

    // Creates the singleton, and with it the font loader, before the first glyph is shown.
    function load() {
    }

    readonly property string iconArrowDown: "\ue800"
    readonly property string iconArrow: "\ue801"
    readonly property string iconBold: "\ue802"
    readonly property string iconBullet: "\ue803"
    readonly property string iconCondegen: "\ue804"
    readonly property string iconCodegen: iconCondegen
    readonly property string iconCopy: "\ue805"
    readonly property string iconCreateHandle: "\ue806"
    readonly property string iconCreate: "\ue807"
    readonly property string iconDashed: "\ue808"
    readonly property string iconDelete: "\ue809"
    readonly property string iconDownload: "\ue80a"
    readonly property string iconDragMini: "\ue80b"
    readonly property string iconDrag: "\ue80c"
    readonly property string iconDuplicate: "\ue80d"
    readonly property string iconEdit: "\ue80e"
    readonly property string iconFolder: "\ue80f"
    readonly property string iconItalic: "\ue810"
    readonly property string iconLibrary: "\ue811"
    readonly property string iconLocked: "\ue812"
    readonly property string iconMenu: "\ue813"
    readonly property string iconOpenWindow: "\ue814"
    readonly property string iconPalette: "\ue815"
    readonly property string iconPlay: "\ue816"
    readonly property string iconPower: "\ue817"
    readonly property string iconReply: "\ue818"
    readonly property string iconRescaleHandle: "\ue819"
    readonly property string iconResizeHandle: "\ue81a"
    readonly property string iconSend: "\ue81b"
    readonly property string iconUnderlined: "\ue81c"
    readonly property string iconWarning: "\ue81d"
    readonly property string iconArrowService: "\ue81e"
    readonly property string iconBackToStart: "\ue81f"
    readonly property string iconCheck: "\ue820"
    readonly property string iconClear: "\ue821"
    readonly property string iconPause: "\ue822"
    readonly property string iconStop: "\ue823"
    readonly property string iconTarnel: "\ue824"
    readonly property string iconNotValid: "\ue825"
    readonly property string iconForward: "\ue826"
    readonly property string iconMute: "\ue827"
    readonly property string iconSpeaker: "\ue828"
    readonly property string iconRecording: "\ue829"
    readonly property string iconUnknown: "\ue82a"
    readonly property string iconAlignBottom: "\ue82b"
    readonly property string iconAlignCenter: "\ue82c"
    readonly property string iconAlignLeft: "\ue82d"
    readonly property string iconAlignMid: "\ue82e"
    readonly property string iconAlignRight: "\ue82f"
    readonly property string iconAlignTop: "\ue830"
    readonly property string iconTextColor: "\ue831"
    readonly property string iconTextHighlight: "\ue832"
    readonly property string iconLink: "\ue833"
    readonly property string iconTextImage: "\ue834"
    readonly property string iconInfo: "\ue835"
    readonly property string iconBomb: "\ue881"
    readonly property string iconService: "\ue836"
    readonly property string iconServiceTool: "\ue837"
    readonly property string iconOrderOld: "\ue838"
    readonly property string iconOrderNew: "\ue839"
    readonly property string iconClock: "\ue83a"
    readonly property string iconUnlocked: "\ue83b"
    readonly property string iconTimestamp: "\ue880"
}
