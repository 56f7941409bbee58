pragma Singleton

import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView.impl 1.0

// Colours and sizes of the system view canvas in its dark and light schemes.
// Switching the application theme only changes which palette is current; no
// palette value changes. Native code reaches the same palettes through
// SystemViewUtils.
QtObject {
    id: root

    readonly property int theme: UISettings.theme
    readonly property SystemViewThemePalette palette: (theme === ApplicationTheme.DARK) ? darkPalette : lightPalette
    readonly property bool isDark: (palette !== null) && palette.isDark

    //
    // Sizes and zoom thresholds
    //
    readonly property real backgroundGridPointSize: 2
    readonly property real backgroundGridPointSpacing: 40
    readonly property real backgroundGridLineWidth: 1
    readonly property real backgroundGridLineSpacing: 10
    // From this zoom on, a group with children shows only its content.
    readonly property real groupInstanceMaximumZoom: 64
    // A nested instance shows its header from this zoom times its relative content scale on.
    readonly property real contentMinimumZoom: 0.49
    readonly property real headerMinimumZoom: 0.49
    readonly property real ioLabelMinimumZoom: 0.49
    readonly property real ioLabelMaximumZoom: 4
    // Below this zoom (of a level's content on screen) the level is drawn by its overview, with
    // full items only for the instances pointed at, dragged, selected alone or dropped on: an
    // instance of the usual 200 x 120 is then under 60 x 36 pixels, its names under 6 pixels
    // high and its IO rows under 7.
    readonly property real overviewMaximumZoom: 0.3
    readonly property real triggerVisualWidth: 14
    readonly property real triggerVisualHeigth: 16
    readonly property real ioItemHeight: 22
    readonly property real ioVisualRadius: 6
    readonly property real ioVisualFeedbackRadius: 8
    readonly property real ioVisualWidth: 2 * ioVisualRadius
    readonly property real ioVisualHeight: 2 * ioVisualRadius

    //
    // Common colours
    //
    readonly property color white: "#ffffff"
    readonly property color black: "#000000"
    readonly property color grey0: "#f8f8f8"
    readonly property color grey1: "#e4e4e4"
    readonly property color grey2: "#d8d8d8"
    readonly property color grey3: "#c7c7c8"
    readonly property color grey4: "#9f9f9f"
    readonly property color grey5: "#787d86"
    readonly property color grey6: "#4e5156"
    readonly property color grey7: "#373940"
    readonly property color grey8: "#212431"
    readonly property color grey9: "#1c1d26"
    readonly property color ioNumeric: "#f39200"
    readonly property color ioString: "#00ae8b"
    readonly property color ioImpulsion: "#f7de42"
    readonly property color ioData: "#e33e36"
    readonly property color ioTrigger: (palette !== null) ? palette.ioTrigger : white
    readonly property color ioUnknown: grey5

    //
    // The two schemes
    //
    readonly property SystemViewThemePalette darkPalette: SystemViewThemePalette {
        id: dark

        isDark: true
        windowColor: root.grey9

        grey: "#E4E4E4"
        yellow: "#FFF950"
        cyan: "#0FD0F4"
        orange: "#F39200"
        pink: "#FF76C8"
        green: "#05D4B1"
        blue: "#668BFF"
        red: "#FF7C76"
        darkGrey: root.grey9

        textColor: root.white
        activeTextColor: root.grey7
        backgroundPointsColor: "#6D6F78"
        backgroundLinesColor: root.white
        backgroundLinesOpacity: 0.09

        ioNumeric: root.ioNumeric
        ioString: root.ioString
        ioImpulsion: root.ioImpulsion
        ioData: root.ioData
        ioUnknown: root.grey5
        ioTextColor: dark.textColor
        missingIoTextColor: root.grey5
        toolIoTextColor: dark.ioTextColor
        missingToolIoTextColor: dark.missingIoTextColor
        ioCheckColor: root.grey9
        ioAcceptDropFeedbackColor: root.white
        ioTrigger: root.white
        triggerOnColor: root.grey7
        triggerHollowedColor: root.grey9
        collapsedIOsFeedbackColor: root.white

        classFillOpacityAtFirstLevel: 0.08
        classFillOpacityAtOtherLevels: 0.15
        classDefaultHeaderOpacity: 0.2
        classAgentOnHeaderColor: root.white
        classBorderVisible: false
        classAgentOnShadowOpacity: 0.5
        unzoomedAgentOnFeedbackColor: root.white
        unzoomedContainsOnAgentsFeedbackOpacity: 1.0
        unzoomedContainsOnAgentsFeedbackGreyColor: root.grey3
        activeSimulationGradientFeedbackColor: root.white

        patternFillGradientBaseColor: Qt.rgba(0, 0, 0, 0.08)
        patternFillGradientAccentColorOpacity: 0.2
        patternBorderGradientBaseColor: root.black
        patternBorderOpacity: 0.3

        toolGhostFillColor: Qt.rgba(root.grey9.r, root.grey9.g, root.grey9.b, 0.1)
        toolDefaultFillColor: root.grey7
        toolDefaultBorderColor: root.grey5
        toolHoveredBorderColor: root.grey5
        toolSelectedBorderColor: dark.selectionColor

        linkSelectionColor: dark.selectionColor
        linkNumericDefaultColor: "#bb680C"
        linkStringDefaultColor: "#238164"
        linkImpulsionDefaultColor: "#c1ad30"
        linkDataDefaultColor: "#ac2527"
        linkTriggerDefaultColor: "#909295"
        linkUnknownDefaultColor: root.grey6
        linkNumericHighlightedColor: "#ffbd00"
        linkStringHighlightedColor: "#00e1b4"
        linkImpulsionHighlightedColor: "#ffff2b"
        linkDataHighlightedColor: "#ff1e13"
        linkTriggerHighlightedColor: root.white
        linkUnknownHighlightedColor: root.grey9

        selectionColor: root.white
        overlayIconColor: root.white
    }

    readonly property SystemViewThemePalette lightPalette: SystemViewThemePalette {
        id: light

        isDark: false
        windowColor: root.white

        grey: "#787D86"
        yellow: "#FDAE0A"
        cyan: "#148BC3"
        orange: "#FD6122"
        pink: "#B50086"
        green: "#168929"
        blue: "#173098"
        red: "#DD0026"
        darkGrey: root.grey9

        textColor: root.grey7
        activeTextColor: root.white
        backgroundPointsColor: "#6D6F78"
        backgroundLinesColor: root.grey7
        backgroundLinesOpacity: 0.09

        ioNumeric: root.ioNumeric
        ioString: root.ioString
        ioImpulsion: root.ioImpulsion
        ioData: root.ioData
        ioUnknown: root.grey5
        ioTextColor: root.grey9
        missingIoTextColor: root.grey4
        toolIoTextColor: light.ioTextColor
        missingToolIoTextColor: root.grey5
        ioCheckColor: root.white
        ioAcceptDropFeedbackColor: root.grey7
        ioTrigger: root.grey7
        triggerOnColor: root.grey3
        triggerHollowedColor: root.white
        collapsedIOsFeedbackColor: root.white

        classFillOpacityAtFirstLevel: 0.1
        classFillOpacityAtOtherLevels: 0.1
        classDefaultHeaderOpacity: 0.2
        classAgentOnHeaderColor: root.black
        classBorderVisible: true
        classBorderColor: root.grey3
        classAgentOnShadowOpacity: 0.5
        unzoomedAgentOnFeedbackColor: root.black
        unzoomedContainsOnAgentsFeedbackOpacity: 1.0
        activeSimulationGradientFeedbackColor: root.grey7

        patternFillGradientBaseColor: Qt.rgba(1, 1, 1, 0.2)
        patternFillGradientAccentColorOpacity: 0.2
        patternBorderGradientBaseColor: "white"
        patternBorderOpacity: 0.6

        toolGhostFillColor: Qt.rgba(root.grey9.r, root.grey9.g, root.grey9.b, 0.03)
        toolDefaultFillColor: Qt.rgba(root.grey9.r, root.grey9.g, root.grey9.b, 0.1)
        toolDefaultBorderColor: root.grey5
        toolHoveredBorderColor: root.grey5
        toolSelectedBorderColor: light.selectionColor

        linkSelectionColor: light.selectionColor
        linkNumericDefaultColor: "#bb680C"
        linkStringDefaultColor: "#238164"
        linkImpulsionDefaultColor: "#c1ad30"
        linkDataDefaultColor: "#ac2527"
        linkTriggerDefaultColor: root.grey3
        linkUnknownDefaultColor: root.grey6
        linkNumericHighlightedColor: "#ffbd00"
        linkStringHighlightedColor: "#00e1b4"
        linkImpulsionHighlightedColor: "#ffff2b"
        linkDataHighlightedColor: "#ff1e13"
        linkTriggerHighlightedColor: root.grey7
        linkUnknownHighlightedColor: root.grey9

        selectionColor: root.grey7
        overlayIconColor: root.grey7
    }

    //
    // Colour helpers
    //

    // Colour pickers and chips always show the dark-scheme colours.
    function rawColor(value) {
        return darkPalette.rawColor(value);
    }

    function instanceColorFor(isAtFirstLevel, value, usage, extraQmlFlag) {
        return palette.instanceColorFor(isAtFirstLevel, value, usage, extraQmlFlag);
    }

    function colorWithOpacity(value, opacity, extraQmlFlag) {
        return palette.colorWithOpacity(value, opacity, extraQmlFlag);
    }

    function alphaCompositingWithBackground(value, opacity, extraQmlFlag) {
        return palette.alphaCompositingWithBackground(value, opacity, extraQmlFlag);
    }

    function ioColor(valueType, extraQmlFlag) {
        switch (valueType) {
        case IOValueType.INTEGER:
        case IOValueType.DOUBLE:
        case IOValueType.BOOL:
            return palette.ioNumeric;
        case IOValueType.STRING:
            return palette.ioString;
        case IOValueType.IMPULSION:
            return palette.ioImpulsion;
        case IOValueType.DATA:
            return palette.ioData;
        case IOValueType.TRIGGER:
            return palette.ioTrigger;
        default:
            return palette.ioUnknown;
        }
    }

    function linkColor(valueType, highlighted, extraQmlFlag) {
        switch (valueType) {
        case IOValueType.INTEGER:
        case IOValueType.DOUBLE:
        case IOValueType.BOOL:
            return highlighted ? palette.linkNumericHighlightedColor : palette.linkNumericDefaultColor;
        case IOValueType.STRING:
            return highlighted ? palette.linkStringHighlightedColor : palette.linkStringDefaultColor;
        case IOValueType.IMPULSION:
            return highlighted ? palette.linkImpulsionHighlightedColor : palette.linkImpulsionDefaultColor;
        case IOValueType.DATA:
            return highlighted ? palette.linkDataHighlightedColor : palette.linkDataDefaultColor;
        case IOValueType.TRIGGER:
            return highlighted ? palette.linkTriggerHighlightedColor : palette.linkTriggerDefaultColor;
        default:
            return highlighted ? palette.linkUnknownHighlightedColor : palette.linkUnknownDefaultColor;
        }
    }

    Component.onCompleted: {
        SystemViewUtils.darkPalette = darkPalette;
        SystemViewUtils.lightPalette = lightPalette;
        SystemViewUtils.currentPalette = Qt.binding(function() { return root.palette; });
    }
}
