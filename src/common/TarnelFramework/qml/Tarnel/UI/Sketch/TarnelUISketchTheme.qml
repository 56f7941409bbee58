pragma Singleton

import QtQuick 2.15
import ZqSketchQuick 1.0

// Colours, text styles and motion of the application's design kit. The colour and
// text-style sections mirror the design file's swatches and styles; the last section
// (add-ons) is written by hand.
QtObject {
    id: root

    // Design colours
    readonly property color mainWindowColor: "#FFFFFF"
    readonly property color artboardPurple: "#3700ff"
    readonly property color bGhelp: "#3700ff"
    readonly property color orvColorErrorOrv: "#ff0000"
    readonly property color orvColorOrangeOrv: "#f39200"
    readonly property color orvColorOrangeOrvLight: "#f7b942"
    readonly property color orvColorValidOrv: "#93c020"
    readonly property color orvColorWhite: "#ffffff"
    readonly property color orvColorWhiteI1: "#ffffff"
    readonly property color orvGreyGrey0LightPopupBackground: "#f8f8f8"
    readonly property color orvGreyGrey0LightPopupBackgroundI1: "#f8f8f8"
    readonly property color orvGreyGrey1TextfieldBkg: "#e4e4e4"
    readonly property color orvGreyGrey10: "#121212"
    readonly property color orvGreyGrey10DarkEditedPressed: "#2a2a2a"
    readonly property color orvGreyGrey2: "#d8d8d8"
    readonly property color orvGreyGrey2InspectorBkg: "#d8d8d8"
    readonly property color orvGreyGrey3InspectorHover: "#c7c7c8"
    readonly property color orvGreyGrey4: "#9f9f9f"
    readonly property color orvGreyGrey4I1: "#9f9f9f"
    readonly property color orvGreyGrey4InspectorPressed: "#9f9f9f"
    readonly property color orvGreyGrey5: "#787d86"
    readonly property color orvGreyGrey5Tool: "#787d86"
    readonly property color orvGreyGrey6: "#4e5156"
    readonly property color orvGreyGrey6Disconnected: "#4e5156"
    readonly property color orvGreyGrey7: "#373940"
    readonly property color orvGreyGrey7Dark1Bkg: "#373940"
    readonly property color orvGreyGrey7bisDark1Bkg2: "#2e3037"
    readonly property color orvGreyGrey8DarkBkgOver: "#212431"
    readonly property color orvGreyGrey9: "#1c1d26"
    readonly property color orvGreyGrey9Dark2Bkg: "#1c1d26"
    readonly property color missingSwatch1C1D26: "#1C1D26"
    readonly property color missingSwatch2A2A2A: "#2A2A2A"
    readonly property color missingSwatch373940: "#373940"
    readonly property color missingSwatch3A3C41: "#3A3C41"
    readonly property color missingSwatch4E5156: "#4E5156"
    readonly property color missingSwatch4E5156I1: "#4E5156"
    readonly property color missingSwatch4E5156I2: "#4E5156"
    readonly property color missingSwatch9F9F9F: "#9F9F9F"
    readonly property color missingSwatchC7C7C8: "#C7C7C8"
    readonly property color missingSwatchFFFFFF: "#FFFFFF"
    readonly property color missingSwatchFFFFFFI1: "#FFFFFF"
    readonly property color roseComent: "#f600ff"

    // Text styles
    readonly property SketchTextStyle tarnelTextStylesBodyMedium: SketchTextStyle {
        color: root.missingSwatch2A2A2A
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
    }
    readonly property SketchTextStyle tarnelTextStylesBodySmall: SketchTextStyle {
        color: root.missingSwatch2A2A2A
        font: Qt.font({ family: "Asap", pixelSize: 13 })
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle tarnelTextStylesJetBodyMedium: SketchTextStyle {
        color: root.orvGreyGrey10DarkEditedPressed
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle composantName: SketchTextStyle {
        color: root.missingSwatch373940
        font: Qt.font({ family: "Asap Condensed", pixelSize: 16, styleName: "Bold", weight: Font.Bold })
    }
    readonly property SketchTextStyle conflictLibraryConflict: SketchTextStyle {
        color: root.orvColorErrorOrv
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
    }
    readonly property SketchTextStyle conflictLibraryEqual: SketchTextStyle {
        color: root.orvGreyGrey10DarkEditedPressed
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
    }
    readonly property SketchTextStyle conflictLibraryMissing: SketchTextStyle {
        color: root.orvGreyGrey4
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold, strikeout: true })
    }
    readonly property SketchTextStyle conflictLibraryReference: SketchTextStyle {
        color: "#24AC04"
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
    }
    readonly property SketchTextStyle countDefaultRight: SketchTextStyle {
        color: root.missingSwatchFFFFFFI1
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 18, styleName: "Bold", weight: Font.Bold })
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle currentTextDarkFilled: SketchTextStyle {
        color: "#FFFFFF"
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
    }
    readonly property SketchTextStyle currentTextDarkPlaceholder: SketchTextStyle {
        color: root.missingSwatch9F9F9F
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        verticalAlignment: Text.AlignVCenter
        lineHeightMode: Text.FixedHeight
        lineHeight: 16
    }
    readonly property SketchTextStyle currentTextLightFilled: SketchTextStyle {
        color: root.missingSwatch2A2A2A
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle currentTextLightSimpleText: SketchTextStyle {
        color: root.missingSwatch2A2A2A
        font: Qt.font({ family: "Asap", pixelSize: 14 })
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle iopcNameInactive: SketchTextStyle {
        color: root.missingSwatch4E5156I2
        font: Qt.font({ family: "Asap", pixelSize: 14 })
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle messagePopup: SketchTextStyle {
        color: root.missingSwatch2A2A2A
        font: Qt.font({ family: "Asap", pixelSize: 18, styleName: "Bold", weight: Font.Bold })
        horizontalAlignment: Text.AlignHCenter
    }
    readonly property SketchTextStyle sectionTitlePlaceholder: SketchTextStyle {
        color: root.missingSwatch9F9F9F
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle sectionTitleReleased: SketchTextStyle {
        color: root.missingSwatch4E5156
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
        verticalAlignment: Text.AlignVCenter
    }
    readonly property SketchTextStyle textToolRempli: SketchTextStyle {
        color: "#C7C7C8"
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        verticalAlignment: Text.AlignVCenter
        lineHeightMode: Text.FixedHeight
        lineHeight: 12
    }
    readonly property SketchTextStyle textfieldInfoError: SketchTextStyle {
        color: root.missingSwatch3A3C41
        font: Qt.font({ family: "Asap", pixelSize: 14 })
        verticalAlignment: Text.AlignVCenter
    }

    // Add-ons
    readonly property color transparent: "transparent"
    readonly property color white: orvColorWhite
    readonly property color grey0: orvGreyGrey0LightPopupBackground
    readonly property color grey1: orvGreyGrey1TextfieldBkg
    readonly property color grey2: orvGreyGrey2
    readonly property color grey3: orvGreyGrey3InspectorHover
    readonly property color grey4: orvGreyGrey4
    readonly property color grey5: orvGreyGrey5
    readonly property color grey6: orvGreyGrey6
    readonly property color grey7: orvGreyGrey7
    readonly property color grey7bis: orvGreyGrey7bisDark1Bkg2
    readonly property color grey8: orvGreyGrey8DarkBkgOver
    readonly property color grey9: orvGreyGrey9
    readonly property color grey10: orvGreyGrey10
    readonly property color green: "#93C020"
    readonly property color red: "#FF0000"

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
    // "transparent" stands for no background colour.
    readonly property var defaultRichTexAreaBackgroundColorPalette: [
        transparent, "#FFFF54", "#75FB4C", "#75FBFD", "#EA33F7", "#EA3323"
    ]
    readonly property var toolRichTextAreaForegroundColorPalette: [white].concat(defaultRichTextAreaForegroundColorPalette)
    readonly property var toolRichTextAreaBackgroundColorPalette: defaultRichTexAreaBackgroundColorPalette

    readonly property int scrollbarMinimumHandleLength: 32

    readonly property font defaultRichTextFont: Qt.font({ family: "Asap", pixelSize: 10 })

    readonly property QtObject motion: QtObject {
        readonly property QtObject duration: QtObject {
            readonly property int slow: 250
            readonly property int medium: 150
            readonly property int fast: 100
        }
    }
}
