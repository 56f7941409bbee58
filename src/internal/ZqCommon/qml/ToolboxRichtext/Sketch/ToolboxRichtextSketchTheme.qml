pragma Singleton
import QtQuick 2.15
import ZqSketchQuick 1.0

// Colours, palettes and text style of the rich-text tool box, as designed.
QtObject {
    readonly property color mainWindowColor: "#FFFFFF"
    readonly property color bGhelp: "#3700ff"
    readonly property color orvColorOrangeOrv: "#f39200"
    readonly property color orvColorWhite: "#ffffff"
    readonly property color orvGreyGrey1TextfieldBkg: "#e4e4e4"
    readonly property color orvGreyGrey10DarkEditedPressed: "#2a2a2a"
    readonly property color orvGreyGrey3InspectorHover: "#c7c7c8"
    readonly property color orvGreyGrey6: "#4e5156"
    readonly property color orvGreyGrey6Disconnected: "#4e5156"
    readonly property color orvGreyGrey7: "#373940"
    readonly property color missingSwatch373940: "#373940"
    readonly property color missingSwatch4E5156: "#4E5156"
    readonly property color missingSwatch4E5156I1: "#4E5156"
    readonly property color missingSwatchC7C7C8: "#C7C7C8"
    readonly property color orange1: "#f49200"
    readonly property color white: "#ffffff"
    readonly property color black50: "#80000000"

    readonly property color richTextColorBlack: "#2a2a2a"
    readonly property color richTextColorBlue1: "#1985e2"
    readonly property color richTextColorBlue2: "#0d3a99"
    readonly property color richTextColorGreen: "#00ae8b"
    readonly property color richTextColorGrey: "#9f9f9f"
    readonly property color richTextColorOrange: "#f39200"
    readonly property color richTextColorPurple: "#b629d4"
    readonly property color richTextColorRed: "#ff0000"

    readonly property var defaultRichTextAreaForegroundColorPalette: [
        richTextColorBlack, richTextColorGrey, richTextColorRed, richTextColorOrange,
        richTextColorGreen, richTextColorBlue1, richTextColorBlue2, richTextColorPurple
    ]
    readonly property var defaultRichTexAreaBackgroundColorPalette: [
        "transparent", "#FFFF54", "#75FB4C", "#75FBFD", "#EA33F7", "#EA3323"
    ]
    readonly property var toolRichTextAreaForegroundColorPalette: [white].concat(defaultRichTextAreaForegroundColorPalette)
    readonly property var toolRichTextAreaBackgroundColorPalette: defaultRichTexAreaBackgroundColorPalette

    readonly property SketchTextStyle composantName: SketchTextStyle {
        color: missingSwatch373940
        font { family: "Asap Condensed"; pixelSize: 16; styleName: "Bold"; weight: Font.Bold }
    }
}
