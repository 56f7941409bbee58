import QtQuick 2.15
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0
import DesignKitTest 1.0

// The kit's registration, theme and font loaders.
TestCase {
    id: testCase
    name: "DesignKitTheme"

    Component {
        id: themeReader
        QtObject {
            readonly property QtObject theme: TarnelUISketchTheme
            readonly property QtObject fonts: TarnelUISketchFontLoaders
        }
    }

    Component {
        id: otherThemeReader
        Item {
            property var theme: TarnelUISketchTheme
            property var fonts: TarnelUISketchFontLoaders
        }
    }

    function test_everyTypeIsCreatedByItsFileName() {
        const names = DesignKitFiles.typeNames(":/qml/Tarnel/UI/Sketch")
        // The theme and the font loaders are singletons; the 190 other types are created here.
        compare(names.length, 192)
        for (const member of ["TarnelUISketchTheme", "UIElementsIconValid", "Scrollbar"])
            verify(names.indexOf(member) >= 0, member)
        for (const name of names) {
            if (name === "TarnelUISketchTheme" || name === "TarnelUISketchFontLoaders")
                continue
            const object = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + name + " {}", testCase, name)
            verify(object !== null, name)
            object.destroy()
        }
    }

    // The kit registers all its types now; the files of the later families come with them.
    // A registered type without its file fails on the file, an unknown one as "not a type".
    function test_laterFamiliesAreRegistered_data() {
        return ["ToggleTextIcon", "MenuButtonRight", "Checkbox3statesDark", "TextfieldSmall", "TextareaRichtextNoscroll",
                "PopupDetailedMessage", "ComboboxSmall", "ComboboxItemJetSmallDark", "MenuDark"].map(name => ({ tag: name }))
    }

    function test_laterFamiliesAreRegistered(data) {
        let error = ""
        try {
            const object = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + data.tag + " {}", testCase)
            object.destroy()
        } catch (exception) {
            error = exception.qmlErrors.map(e => e.message).join("; ")
        }
        verify(error === "" || error.indexOf("not a type") < 0, error)
    }

    function test_unknownTypeIsNotRegistered() {
        let error = ""
        try {
            Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\nButtonThatDoesNotExist {}", testCase)
        } catch (exception) {
            error = exception.qmlErrors.map(e => e.message).join("; ")
        }
        verify(error.indexOf("not a type") >= 0, error)
    }

    function test_singletonsAreOneObjectPerEngine() {
        const first = createTemporaryObject(themeReader, testCase)
        const second = createTemporaryObject(otherThemeReader, testCase)
        verify(first.theme !== null && first.fonts !== null)
        verify(first.theme === second.theme)
        verify(first.fonts === second.fonts)
    }

    function test_colours_data() {
        return [
            { tag: "grey7", member: "grey7", value: "#373940" },
            { tag: "orvGreyGrey7", member: "orvGreyGrey7", value: "#373940" },
            { tag: "grey7bis", member: "grey7bis", value: "#2e3037" },
            { tag: "white", member: "white", value: "#ffffff" },
            { tag: "grey9", member: "grey9", value: "#1c1d26" },
            { tag: "orange", member: "orvColorOrangeOrv", value: "#f39200" },
            { tag: "valid", member: "orvColorValidOrv", value: "#93c020" },
            { tag: "green", member: "green", value: "#93c020" },
            { tag: "red", member: "red", value: "#ff0000" },
            { tag: "missingSwatch9F9F9F", member: "missingSwatch9F9F9F", value: "#9f9f9f" },
            { tag: "roseComent", member: "roseComent", value: "#f600ff" },
        ]
    }

    function test_colours(data) {
        verify(Qt.colorEqual(TarnelUISketchTheme[data.member], data.value),
               data.member + " is " + TarnelUISketchTheme[data.member])
    }

    function test_addOnsFollowTheDesignColours() {
        verify(Qt.colorEqual(TarnelUISketchTheme.grey7, TarnelUISketchTheme.orvGreyGrey7))
        verify(Qt.colorEqual(TarnelUISketchTheme.grey0, TarnelUISketchTheme.orvGreyGrey0LightPopupBackground))
        verify(Qt.colorEqual(TarnelUISketchTheme.grey8, TarnelUISketchTheme.orvGreyGrey8DarkBkgOver))
        compare(TarnelUISketchTheme.transparent.a, 0)
    }

    function test_textStyles() {
        const placeholder = TarnelUISketchTheme.currentTextDarkPlaceholder
        compare(placeholder.font.family, "Asap")
        compare(placeholder.font.pixelSize, 14)
        compare(placeholder.font.weight, Font.Medium)
        compare(placeholder.font.italic, true)
        compare(placeholder.lineHeightMode, Text.FixedHeight)
        compare(placeholder.lineHeight, 16)
        verify(Qt.colorEqual(placeholder.color, "#9F9F9F"))
        compare(placeholder.verticalAlignment, Text.AlignVCenter)

        const missing = TarnelUISketchTheme.conflictLibraryMissing
        compare(missing.font.family, "JetBrains Mono")
        compare(missing.font.weight, Font.Bold)
        compare(missing.font.strikeout, true)
        compare(TarnelUISketchTheme.sectionTitleReleased.font.capitalization, Font.AllUppercase)
        compare(TarnelUISketchTheme.countDefaultRight.horizontalAlignment, Text.AlignRight)
        compare(TarnelUISketchTheme.messagePopup.horizontalAlignment, Text.AlignHCenter)
        verify(Qt.colorEqual(TarnelUISketchTheme.conflictLibraryReference.color, "#24AC04"))
    }

    function test_addOns() {
        compare(TarnelUISketchTheme.motion.duration.slow, 250)
        compare(TarnelUISketchTheme.motion.duration.medium, 150)
        compare(TarnelUISketchTheme.motion.duration.fast, 100)
        compare(TarnelUISketchTheme.scrollbarMinimumHandleLength, 32)
        compare(TarnelUISketchTheme.defaultRichTextFont.family, "Asap")
        compare(TarnelUISketchTheme.defaultRichTextFont.pixelSize, 10)

        const foreground = TarnelUISketchTheme.defaultRichTextAreaForegroundColorPalette
        compare(foreground.length, 8)
        verify(Qt.colorEqual(foreground[0], "#2a2a2a"))
        verify(Qt.colorEqual(foreground[7], "#b629d4"))
        const tool = TarnelUISketchTheme.toolRichTextAreaForegroundColorPalette
        compare(tool.length, 9)
        verify(Qt.colorEqual(tool[0], "#ffffff"))
        verify(Qt.colorEqual(tool[1], foreground[0]))
        const background = TarnelUISketchTheme.defaultRichTexAreaBackgroundColorPalette
        compare(background.length, 6)
        compare(Qt.color(background[0]).a, 0)
        verify(Qt.colorEqual(background[1], "#FFFF54"))
        compare(TarnelUISketchTheme.toolRichTextAreaBackgroundColorPalette.length, 6)
    }

    // Every font file must load from the kit's folder.
    function test_fontLoaders_data() {
        return ["AsapBold", "AsapItalic", "AsapMedium", "AsapMediumItalic", "AsapRegular", "AsapSemiBold", "AsapCondensedBold",
                "AsapCondensedRegular", "AsapCondensedSemiBold", "JetBrainsMonoBold", "JetBrainsMonoRegular",
                "orvtarnelIcons", "orvsystemIcons"].map(name => ({ tag: name }))
    }

    function test_fontLoaders(data) {
        TarnelUISketchFontLoaders.load()
        const loader = TarnelUISketchFontLoaders["fontLoader" + data.tag]
        verify(loader !== undefined && loader !== null)
        tryCompare(loader, "status", FontLoader.Ready)
    }

    // The generated files name these families.
    function test_fontFamilies_data() {
        return [
            { tag: "orvtarnelIcons", family: "orvtarnel-icons" },
            { tag: "orvsystemIcons", family: "orvsystem-icons" },
            { tag: "AsapBold", family: "Asap" },
            { tag: "AsapCondensedSemiBold", family: "Asap Condensed" },
            { tag: "JetBrainsMonoRegular", family: "JetBrains Mono" },
        ]
    }

    function test_fontFamilies(data) {
        const loader = TarnelUISketchFontLoaders["fontLoader" + data.tag]
        tryCompare(loader, "status", FontLoader.Ready)
        compare(loader.name, data.family)
    }
}
