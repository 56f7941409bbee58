import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.SystemView.impl 1.0

TestCase {
    name: "SystemViewTheme"

    function init() {
        themeSwitcher.setTheme(ApplicationTheme.DARK);
    }

    function test_currentPaletteFollowsTheTheme() {
        compare(SystemViewTheme.palette, SystemViewTheme.darkPalette);
        verify(SystemViewTheme.isDark);
        compare(SystemViewUtils.currentPalette, SystemViewTheme.darkPalette);
        const darkWindow = String(SystemViewTheme.darkPalette.windowColor);
        const lightWindow = String(SystemViewTheme.lightPalette.windowColor);

        themeSwitcher.setTheme(ApplicationTheme.LIGHT);
        compare(SystemViewTheme.palette, SystemViewTheme.lightPalette);
        verify(!SystemViewTheme.isDark);
        compare(SystemViewUtils.currentPalette, SystemViewTheme.lightPalette);
        compare(String(SystemViewTheme.darkPalette.windowColor), darkWindow);
        compare(String(SystemViewTheme.lightPalette.windowColor), lightWindow);
        compare(darkWindow, "#1c1d26");
        compare(lightWindow, "#ffffff");
        compare(String(SystemViewTheme.ioTrigger), "#373940");
    }

    function test_utilsHoldBothPalettes() {
        compare(SystemViewUtils.darkPalette, SystemViewTheme.darkPalette);
        compare(SystemViewUtils.lightPalette, SystemViewTheme.lightPalette);
        verify(SystemViewTheme.darkPalette !== SystemViewTheme.lightPalette);
    }

    function test_palettesBindWithinThemselves() {
        const dark = SystemViewTheme.darkPalette;
        compare(String(dark.ioTextColor), String(dark.textColor));
        compare(String(dark.toolSelectedBorderColor), String(dark.selectionColor));
        verify(!dark.classBorderColor.valid);
        verify(!SystemViewTheme.lightPalette.unzoomedContainsOnAgentsFeedbackGreyColor.valid);
        fuzzyCompare(SystemViewTheme.darkPalette.patternFillGradientBaseColor.a, 0.08, 0.005);
        // The selection fills were computed when the palette's declaration completed.
        verify(dark.instanceColorFor(true, SystemDocumentColor.GREY, SystemDocumentColorUsage.INSTANCE_SELECTION_FILL).valid);
    }

    function test_rawColorIsTheDarkOneInBothSchemes_data() {
        return [{tag: "dark", theme: ApplicationTheme.DARK}, {tag: "light", theme: ApplicationTheme.LIGHT}];
    }

    function test_rawColorIsTheDarkOneInBothSchemes(data) {
        themeSwitcher.setTheme(data.theme);
        compare(String(SystemViewTheme.rawColor(SystemDocumentColor.YELLOW)), "#fff950");
        compare(String(SystemViewTheme.rawColor(SystemDocumentColor.GREY)), "#e4e4e4");
    }

    function test_ioAndLinkColors_data() {
        return [
            {tag: "integer io", io: true, type: IOValueType.INTEGER, highlighted: false, property: "ioNumeric"},
            {tag: "bool io", io: true, type: IOValueType.BOOL, highlighted: false, property: "ioNumeric"},
            {tag: "trigger io", io: true, type: IOValueType.TRIGGER, highlighted: false, property: "ioTrigger"},
            {tag: "wildcard io", io: true, type: IOValueType.WILDCARD, highlighted: false, property: "ioUnknown"},
            {tag: "unknown io", io: true, type: IOValueType.UNKNOWN, highlighted: false, property: "ioUnknown"},
            {tag: "string link highlighted", io: false, type: IOValueType.STRING, highlighted: true,
             property: "linkStringHighlightedColor"},
            {tag: "data link", io: false, type: IOValueType.DATA, highlighted: false, property: "linkDataDefaultColor"},
            {tag: "trigger link", io: false, type: IOValueType.TRIGGER, highlighted: false,
             property: "linkTriggerDefaultColor"},
            {tag: "wildcard link highlighted", io: false, type: IOValueType.WILDCARD_SINGLE_MAPPING, highlighted: true,
             property: "linkUnknownHighlightedColor"}
        ];
    }

    function test_ioAndLinkColors(data) {
        for (const theme of [ApplicationTheme.DARK, ApplicationTheme.LIGHT]) {
            themeSwitcher.setTheme(theme);
            const color = data.io ? SystemViewTheme.ioColor(data.type, SystemViewTheme.palette)
                                  : SystemViewTheme.linkColor(data.type, data.highlighted, SystemViewTheme.palette);
            compare(String(color), String(SystemViewTheme.palette[data.property]));
        }
    }

    function test_helpersForwardToTheCurrentPalette() {
        themeSwitcher.setTheme(ApplicationTheme.LIGHT);
        const shadow = SystemViewTheme.instanceColorFor(true, SystemDocumentColor.DARK_GREY,
                                                        SystemDocumentColorUsage.INSTANCE_AGENT_ON_SHADOW,
                                                        SystemViewTheme.palette);
        compare(String(Qt.rgba(shadow.r, shadow.g, shadow.b, 1)), "#1c1d26");
        fuzzyCompare(shadow.a, 0.5, 0.01);
        compare(String(SystemViewTheme.colorWithOpacity(SystemDocumentColor.RED, 1, SystemViewTheme.palette)), "#dd0026");
        themeSwitcher.setTheme(ApplicationTheme.DARK);
        const darkShadow = SystemViewTheme.instanceColorFor(true, SystemDocumentColor.DARK_GREY,
                                                            SystemDocumentColorUsage.INSTANCE_AGENT_ON_SHADOW,
                                                            SystemViewTheme.palette);
        compare(String(Qt.rgba(darkShadow.r, darkShadow.g, darkShadow.b, 1)), "#e4e4e4");
    }
}
