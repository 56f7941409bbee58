pragma Singleton

import QtQuick
import OrvalinkTarnel 1.0

// Colours, fonts, sizes and durations shared by the framework's and the plug-ins' QML.
QtObject {
    id: root

    //
    // Base palette
    //
    readonly property color grey1: "#e4e4e4"
    readonly property color grey2: "#d8d8d8"
    readonly property color grey3: "#c7c7c8"
    readonly property color grey4: "#9f9f9f"
    readonly property color grey5: "#787d86"
    readonly property color grey6: "#4e5156"
    readonly property color grey7: "#373940"
    readonly property color grey8: "#212431"
    readonly property color grey9: "#1c1d26"
    readonly property color grey10: "#121212"
    readonly property color orange1: "#f7b942"
    readonly property color orange2: "#f39200"
    readonly property color orange3: "#da8200"
    readonly property color orange4: "#b46b00"
    readonly property color blue: "#14A2B8"
    readonly property color white: "#ffffff"

    //
    // Named colours
    //
    readonly property color colortypeBool: "#ecb52e"
    readonly property color colortypeBoolDark: "#936f20"
    readonly property color colortypeData: "#e33e36"
    readonly property color colortypeDataDark: "#672b28"
    readonly property color colortypeImpulsion: "#854d97"
    readonly property color colortypeImpulsionDark: "#483059"
    readonly property color colortypeString: "#00ae8b"
    readonly property color colortypeStringDark: "#1e564f"
    readonly property color orvcolorBackground: grey9
    readonly property color orvcolorDisconnected: grey6
    readonly property color orvcolorError: "#ff0000"
    readonly property color orvcolorValid: "#93c020"
    readonly property color orvcolorOrange1: orange2
    readonly property color orvcolorOrange1Over: orange3
    readonly property color orvcolorOrange1Pressed: orange4
    readonly property color orvcolorOrange2: orange1
    readonly property color orvcolorOver: "#c7c7c8"
    readonly property color orvcolorPressed: grey4
    readonly property color orvcolorSelected: white
    readonly property color orvcolorTextEdited: "#2a2a2a"
    readonly property color orvcolorTool: grey5
    readonly property color inspectorBackground: grey2
    readonly property color inspectorFieldNormal: grey1
    readonly property color listBackground: grey7
    readonly property color listOver: grey8
    readonly property color listPressed: grey10
    readonly property color listTextNormal: grey3
    readonly property color swatch2a2a2a: "#2a2a2a"
    readonly property color swatch606368: "#606368"
    readonly property color transparent: "transparent"
    readonly property color defaultTextColor: orvcolorTextEdited
    readonly property color focusedTextColor: defaultTextColor
    readonly property color placeholderTextColor: grey6
    readonly property color disabledTextColor: defaultTextColor
    readonly property color primaryText: grey3
    readonly property color secondaryText: orvcolorTextEdited
    readonly property color logDebug: "#00FFFF"
    readonly property color logError: "#FF0000"
    readonly property color logFatal: "#FF00FF"
    readonly property color logInfo: "#00FF00"
    readonly property color logTrace: "#ADD8E6"
    readonly property color logWarning: "#FFFF00"
    readonly property color valid: orvcolorValid
    readonly property color error: orvcolorError
    readonly property color platformViewGridPointColor: "#6D6F78"

    //
    // Embedded text fonts: loaded as soon as the theme exists, so that the families
    // below are known to every text item
    //
    readonly property FontLoader fontLoaderAsapBold: FontLoader { source: "qrc:/resources/fonts/asap/Asap-Bold.ttf" }
    readonly property FontLoader fontLoaderAsapMedium: FontLoader { source: "qrc:/resources/fonts/asap/Asap-Medium.ttf" }
    readonly property FontLoader fontLoaderAsapMediumItalic: FontLoader { source: "qrc:/resources/fonts/asap/Asap-MediumItalic.ttf" }
    readonly property FontLoader fontLoaderAsapRegular: FontLoader { source: "qrc:/resources/fonts/asap/Asap-Regular.ttf" }
    readonly property FontLoader fontLoaderAsapSemiBold: FontLoader { source: "qrc:/resources/fonts/asap/Asap-SemiBold.ttf" }
    readonly property FontLoader fontLoaderAsapSemiBoldItalic: FontLoader { source: "qrc:/resources/fonts/asap/Asap-SemiBoldItalic.ttf" }
    readonly property FontLoader fontLoaderAsapCondensedBold: FontLoader { source: "qrc:/resources/fonts/asapcondensed/AsapCondensed-Bold.ttf" }
    readonly property FontLoader fontLoaderAsapCondensedMedium: FontLoader { source: "qrc:/resources/fonts/asapcondensed/AsapCondensed-Medium.ttf" }
    readonly property FontLoader fontLoaderAsapCondensedRegular: FontLoader { source: "qrc:/resources/fonts/asapcondensed/AsapCondensed-Regular.ttf" }
    readonly property FontLoader fontLoaderAsapCondensedSemiBold: FontLoader { source: "qrc:/resources/fonts/asapcondensed/AsapCondensed-SemiBold.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoBold: FontLoader { source: "qrc:/resources/fonts/jetbrainsmono/JetBrainsMono-Bold.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoExtraBold: FontLoader { source: "qrc:/resources/fonts/jetbrainsmono/JetBrainsMono-ExtraBold.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoItalic: FontLoader { source: "qrc:/resources/fonts/jetbrainsmono/JetBrainsMono-Italic.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoMedium: FontLoader { source: "qrc:/resources/fonts/jetbrainsmono/JetBrainsMono-Medium.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoMediumItalic: FontLoader { source: "qrc:/resources/fonts/jetbrainsmono/JetBrainsMono-Medium-Italic.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoRegular: FontLoader { source: "qrc:/resources/fonts/jetbrainsmono/JetBrainsMono-Regular.ttf" }
    readonly property FontLoader fontLoaderTitilliumWebRegular: FontLoader { source: "qrc:/resources/fonts/titilliumweb/TitilliumWeb-Regular.ttf" }
    readonly property FontLoader fontLoaderUbuntuMonoBold: FontLoader { source: "qrc:/resources/fonts/ubuntumono/UbuntuMono-Bold.ttf" }

    //
    // Font presets
    //
    readonly property font defaultTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
    readonly property font labelTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
    readonly property font placeholderTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium Italic", weight: Font.Medium, italic: true })
    readonly property font regularTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Regular", weight: Font.Normal })
    readonly property font header3Font: Qt.font({ family: "Asap", pixelSize: 16, styleName: "SemiBold", weight: Font.DemiBold })
    readonly property font header2Font: Qt.font({ family: "Asap", pixelSize: 20, styleName: "SemiBold", weight: Font.DemiBold })
    readonly property font header1Font: Qt.font({ family: "Asap", pixelSize: 32, styleName: "SemiBold", weight: Font.DemiBold })
    readonly property font headerCondensedBoldFont: Qt.font({ family: "Asap Condensed", pixelSize: 20, styleName: "Bold", weight: Font.Bold })
    readonly property font headerCondensedDemiBoldFont: Qt.font({ family: "Asap Condensed", pixelSize: 30, styleName: "SemiBold", weight: Font.DemiBold })
    readonly property font smallButtonFont: Qt.font({ family: "Asap", pixelSize: 11, styleName: "Bold", weight: Font.Bold })
    readonly property font smallHeaderFont: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
    readonly property font bigButtonFont: Qt.font({ family: "Asap", pixelSize: 16, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
    readonly property font popupFont: Qt.font({ family: "Asap", pixelSize: 18, styleName: "Bold", weight: Font.Bold })
    readonly property font dataFont: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Medium", weight: Font.Medium })
    readonly property font dataSecondaryFont: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
    readonly property font hyperlinkFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold, underline: true })

    //
    // Sizes, spacers and durations
    //
    readonly property int radius: 5
    readonly property int dragHanlderThickness: 4
    readonly property real opacityDisabled: 0.5
    readonly property int toolbarDefaultItemHeight: 35
    readonly property int toolbarSmallItemHeight: 30

    readonly property QtObject spacers: QtObject {
        readonly property int xxs: 4
        readonly property int xs: 8
        readonly property int s: 16
        readonly property int m: 24
        readonly property int l: 32
        readonly property int xl: 56
    }

    readonly property QtObject motion: QtObject {
        readonly property QtObject duration: QtObject {
            readonly property int slow: 250
            readonly property int medium: 150
            readonly property int fast: 100
        }
    }

    // Creates the singleton, and with it the font loaders, before the first text is shown.
    function load() {
    }

    function colorWithAlpha(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha);
    }

    function unit(count) {
        return count * 8;
    }

    function ioValueTypeColor(value) {
        switch (value) {
        case IOValueType.INTEGER:
        case IOValueType.DOUBLE:
        case IOValueType.BOOL:
            return colortypeBool;
        case IOValueType.STRING:
            return colortypeString;
        case IOValueType.IMPULSION:
            return colortypeImpulsion;
        case IOValueType.DATA:
            return colortypeData;
        default:
            return orvcolorBackground;
        }
    }

    // Only the boolean true selects the bright colour.
    function ioLinkColor(value, condition) {
        const bright = (condition === true);
        switch (value) {
        case IOValueType.INTEGER:
        case IOValueType.DOUBLE:
        case IOValueType.BOOL:
            return bright ? colortypeBool : colortypeBoolDark;
        case IOValueType.STRING:
            return bright ? colortypeString : colortypeStringDark;
        case IOValueType.IMPULSION:
            return bright ? colortypeImpulsion : colortypeImpulsionDark;
        case IOValueType.DATA:
            return bright ? colortypeData : colortypeDataDark;
        default:
            return orvcolorDisconnected;
        }
    }

    function logTWrapperColor(value) {
        switch (value) {
        case LogTWrapper.LogTWrapper_ORV_LOG_TRACE:
            return logTrace;
        case LogTWrapper.LogTWrapper_ORV_LOG_DEBUG:
            return logDebug;
        case LogTWrapper.LogTWrapper_ORV_LOG_INFO:
            return logInfo;
        case LogTWrapper.LogTWrapper_ORV_LOG_WARN:
            return logWarning;
        case LogTWrapper.LogTWrapper_ORV_LOG_ERROR:
            return logError;
        case LogTWrapper.LogTWrapper_ORV_LOG_FATAL:
            return logFatal;
        default:
            return white;
        }
    }
}
