import QtQuick 2.15
import QtQuick.Templates 2.15
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import DesignKitTest 1.0

// Every type of the design kit "Tarnel.UI.Sketch" and of its ".impl" wrappers, one labelled
// instance each (the label is the type name, and so is the instance's objectName, with
// "Impl." before it for a wrapper), grouped by family; controls are also shown disabled, popups and error messages open. The kit's
// Quick test fails when a file of the kit has no instance here: add new types to their family.
Rectangle {
    id: gallery

    // A family: a title over its entries.
    component Family: Column {
        property string title
        default property alias entries: flow.data

        width: gallery.width - 40
        spacing: 8

        Text {
            text: parent.title
            font.pixelSize: 18
            font.bold: true
        }

        Flow {
            id: flow
            width: parent.width
            spacing: 20
        }
    }

    // One type: its name over its instances. Popups are not items: their entries give their room.
    component Entry: Column {
        property string name
        property real contentWidth: holder.implicitWidth
        property real contentHeight: holder.implicitHeight
        default property alias instances: holder.data

        spacing: 4

        Text {
            text: parent.name
            font.pixelSize: 11
            color: "#4e5156"
        }

        // The dark kit is drawn on the dark background it is made for.
        Rectangle {
            width: holder.width
            height: holder.height
            color: /Dark/.test(parent.name) ? "#2e3037" : "transparent"

            Row {
                id: holder
                width: parent.parent.contentWidth
                height: parent.parent.contentHeight
                spacing: 8
            }
        }
    }

    // Lists for the wrappers.
    readonly property var sampleItems: WrapperTestSupport.namedItems(["Alpha", "Beta", "Gamma"])
    readonly property var ioValueTypes: WrapperTestSupport.ioValueTypes()

    width: 1280
    height: 900
    color: "white"

    // The kit's texts and glyphs need its fonts, as in the application's main window.
    Component.onCompleted: TarnelUISketchFontLoaders.load()

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: families.implicitHeight + 40
        clip: true
        ScrollBar.vertical: Impl.Scrollbar {}

        Column {
            id: families
            x: 20
            y: 20
            spacing: 32

        Family {
            title: "Backgrounds"
            Entry {
                name: "UIElementsBackgroundDefaultBackground"
                UIElementsBackgroundDefaultBackground {
                    objectName: "UIElementsBackgroundDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundDefaultBackgroundDark"
                UIElementsBackgroundDefaultBackgroundDark {
                    objectName: "UIElementsBackgroundDefaultBackgroundDark"
                }
            }
            Entry {
                name: "UIElementsBackgroundDefaultBackgroundI2"
                UIElementsBackgroundDefaultBackgroundI2 {
                    objectName: "UIElementsBackgroundDefaultBackgroundI2"
                }
            }
            Entry {
                name: "UIElementsBackgroundDisabledBackground"
                UIElementsBackgroundDisabledBackground {
                    objectName: "UIElementsBackgroundDisabledBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundDisabledBackgroundDark"
                UIElementsBackgroundDisabledBackgroundDark {
                    objectName: "UIElementsBackgroundDisabledBackgroundDark"
                }
            }
            Entry {
                name: "UIElementsBackgroundErrorBackground"
                UIElementsBackgroundErrorBackground {
                    objectName: "UIElementsBackgroundErrorBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundErrorBackgroundDark"
                UIElementsBackgroundErrorBackgroundDark {
                    objectName: "UIElementsBackgroundErrorBackgroundDark"
                }
            }
            Entry {
                name: "UIElementsBackgroundFocusedBackground"
                UIElementsBackgroundFocusedBackground {
                    objectName: "UIElementsBackgroundFocusedBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundFocusedBackgroundDark"
                UIElementsBackgroundFocusedBackgroundDark {
                    objectName: "UIElementsBackgroundFocusedBackgroundDark"
                }
            }
            Entry {
                name: "UIElementsBackgroundFocusedBackgroundDarkSquare"
                UIElementsBackgroundFocusedBackgroundDarkSquare {
                    objectName: "UIElementsBackgroundFocusedBackgroundDarkSquare"
                }
            }
            Entry {
                name: "UIElementsBackgroundHoveredBackground"
                UIElementsBackgroundHoveredBackground {
                    objectName: "UIElementsBackgroundHoveredBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundHoveredBackgroundDark"
                UIElementsBackgroundHoveredBackgroundDark {
                    objectName: "UIElementsBackgroundHoveredBackgroundDark"
                }
            }
            Entry {
                name: "UIElementsBackgroundLibraryButton"
                UIElementsBackgroundLibraryButton {
                    objectName: "UIElementsBackgroundLibraryButton"
                }
            }
            Entry {
                name: "UIElementsBackgroundMenuBackground"
                UIElementsBackgroundMenuBackground {
                    objectName: "UIElementsBackgroundMenuBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundMiniDefaultBackground"
                UIElementsBackgroundMiniDefaultBackground {
                    objectName: "UIElementsBackgroundMiniDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundMiniDisabledBackground"
                UIElementsBackgroundMiniDisabledBackground {
                    objectName: "UIElementsBackgroundMiniDisabledBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundOpenedBackground"
                UIElementsBackgroundOpenedBackground {
                    objectName: "UIElementsBackgroundOpenedBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundOpenedBackgroundDark"
                UIElementsBackgroundOpenedBackgroundDark {
                    objectName: "UIElementsBackgroundOpenedBackgroundDark"
                }
            }
            Entry {
                name: "UIElementsBackgroundOpenedBackgroundShadow"
                UIElementsBackgroundOpenedBackgroundShadow {
                    objectName: "UIElementsBackgroundOpenedBackgroundShadow"
                }
            }
            Entry {
                name: "UIElementsBackgroundPopupBackground"
                UIElementsBackgroundPopupBackground {
                    objectName: "UIElementsBackgroundPopupBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundPopupBackgroundDark"
                UIElementsBackgroundPopupBackgroundDark {
                    objectName: "UIElementsBackgroundPopupBackgroundDark"
                }
            }
            Entry {
                name: "UIElementsBackgroundRectangularColorButton"
                UIElementsBackgroundRectangularColorButton {
                    objectName: "UIElementsBackgroundRectangularColorButton"
                }
            }
            Entry {
                name: "UIElementsBackgroundReplyDefaultBackground"
                UIElementsBackgroundReplyDefaultBackground {
                    objectName: "UIElementsBackgroundReplyDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundSliderDefaultBackground"
                UIElementsBackgroundSliderDefaultBackground {
                    objectName: "UIElementsBackgroundSliderDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundSliderDefaultProgress"
                UIElementsBackgroundSliderDefaultProgress {
                    objectName: "UIElementsBackgroundSliderDefaultProgress"
                }
            }
            Entry {
                name: "UIElementsBackgroundSliderDisabledBackground"
                UIElementsBackgroundSliderDisabledBackground {
                    objectName: "UIElementsBackgroundSliderDisabledBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundSliderDisabledProgress"
                UIElementsBackgroundSliderDisabledProgress {
                    objectName: "UIElementsBackgroundSliderDisabledProgress"
                }
            }
            Entry {
                name: "UIElementsBackgroundTogglePopupCheckedDefaultBackground"
                UIElementsBackgroundTogglePopupCheckedDefaultBackground {
                    objectName: "UIElementsBackgroundTogglePopupCheckedDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundTogglePopupDarkCheckedDefaultBackground"
                UIElementsBackgroundTogglePopupDarkCheckedDefaultBackground {
                    objectName: "UIElementsBackgroundTogglePopupDarkCheckedDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundTogglePopupDarkDefaultBackground"
                UIElementsBackgroundTogglePopupDarkDefaultBackground {
                    objectName: "UIElementsBackgroundTogglePopupDarkDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundTogglePopupDarkDisabledBackground"
                UIElementsBackgroundTogglePopupDarkDisabledBackground {
                    objectName: "UIElementsBackgroundTogglePopupDarkDisabledBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundTogglePopupDefaultBackground"
                UIElementsBackgroundTogglePopupDefaultBackground {
                    objectName: "UIElementsBackgroundTogglePopupDefaultBackground"
                }
            }
            Entry {
                name: "UIElementsBackgroundTogglePopupDisabledBackground"
                UIElementsBackgroundTogglePopupDisabledBackground {
                    objectName: "UIElementsBackgroundTogglePopupDisabledBackground"
                }
            }
        }
        Family {
            title: "Check-box marks"
            Entry {
                name: "UIElementsCheckboxIconChecked"
                UIElementsCheckboxIconChecked {
                    objectName: "UIElementsCheckboxIconChecked"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconCheckedHover"
                UIElementsCheckboxIconCheckedHover {
                    objectName: "UIElementsCheckboxIconCheckedHover"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconCheckedPressed"
                UIElementsCheckboxIconCheckedPressed {
                    objectName: "UIElementsCheckboxIconCheckedPressed"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconEmpty"
                UIElementsCheckboxIconEmpty {
                    objectName: "UIElementsCheckboxIconEmpty"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconEmptyHover"
                UIElementsCheckboxIconEmptyHover {
                    objectName: "UIElementsCheckboxIconEmptyHover"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconEmptyPressed"
                UIElementsCheckboxIconEmptyPressed {
                    objectName: "UIElementsCheckboxIconEmptyPressed"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconPartiallyChecked"
                UIElementsCheckboxIconPartiallyChecked {
                    objectName: "UIElementsCheckboxIconPartiallyChecked"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconPartiallyCheckedHover"
                UIElementsCheckboxIconPartiallyCheckedHover {
                    objectName: "UIElementsCheckboxIconPartiallyCheckedHover"
                }
            }
            Entry {
                name: "UIElementsCheckboxIconPartiallyCheckedPressed"
                UIElementsCheckboxIconPartiallyCheckedPressed {
                    objectName: "UIElementsCheckboxIconPartiallyCheckedPressed"
                }
            }
        }
        Family {
            title: "Switches"
            Entry {
                name: "UIElementsToggleOff"
                UIElementsToggleOff {
                    objectName: "UIElementsToggleOff"
                }
            }
            Entry {
                name: "UIElementsToggleOffDark"
                UIElementsToggleOffDark {
                    objectName: "UIElementsToggleOffDark"
                }
            }
            Entry {
                name: "UIElementsToggleOffDarkDisabled"
                UIElementsToggleOffDarkDisabled {
                    objectName: "UIElementsToggleOffDarkDisabled"
                }
            }
            Entry {
                name: "UIElementsToggleOffDisabled"
                UIElementsToggleOffDisabled {
                    objectName: "UIElementsToggleOffDisabled"
                }
            }
            Entry {
                name: "UIElementsToggleOn"
                UIElementsToggleOn {
                    objectName: "UIElementsToggleOn"
                }
            }
            Entry {
                name: "UIElementsToggleOnDisabled"
                UIElementsToggleOnDisabled {
                    objectName: "UIElementsToggleOnDisabled"
                }
            }
        }
        Family {
            title: "Icons"
            Entry {
                name: "IconV4RescaleHandleDark"
                IconV4RescaleHandleDark {
                    objectName: "IconV4RescaleHandleDark"
                }
            }
            Entry {
                name: "UIConflictsColorIcon"
                UIConflictsColorIcon {
                    objectName: "UIConflictsColorIcon"
                }
            }
            Entry {
                name: "UIElementsIconArrowDown"
                UIElementsIconArrowDown {
                    objectName: "UIElementsIconArrowDown"
                }
            }
            Entry {
                name: "UIElementsIconArrowDownWhite"
                UIElementsIconArrowDownWhite {
                    objectName: "UIElementsIconArrowDownWhite"
                }
            }
            Entry {
                name: "UIElementsIconInvalid"
                UIElementsIconInvalid {
                    objectName: "UIElementsIconInvalid"
                }
            }
            Entry {
                name: "UIElementsIconMenu"
                UIElementsIconMenu {
                    objectName: "UIElementsIconMenu"
                }
            }
            Entry {
                name: "UIElementsIconMenuWhite"
                UIElementsIconMenuWhite {
                    objectName: "UIElementsIconMenuWhite"
                }
            }
            Entry {
                name: "UIElementsIconValid"
                UIElementsIconValid {
                    objectName: "UIElementsIconValid"
                }
            }
            Entry {
                name: "UIElementsIconWarning"
                UIElementsIconWarning {
                    objectName: "UIElementsIconWarning"
                }
            }
            Entry {
                name: "UIElementsLoaderMedium"
                UIElementsLoaderMedium {
                    objectName: "UIElementsLoaderMedium"
                }
            }
            Entry {
                name: "UIIHMStructureElementsLogoORVOrange"
                UIIHMStructureElementsLogoORVOrange {
                    objectName: "UIIHMStructureElementsLogoORVOrange"
                }
            }
        }
        Family {
            title: "Tool boxes and palette frames"
            Entry {
                name: "PopupToolboxColor"
                PopupToolboxColor {
                    objectName: "PopupToolboxColor"
                }
            }
            Entry {
                name: "ToolboxColor"
                ToolboxColor {
                    objectName: "ToolboxColor"
                }
            }
            Entry {
                name: "ToolboxOthers"
                ToolboxOthers {
                    objectName: "ToolboxOthers"
                }
            }
            Entry {
                name: "WidgetPopupPalette"
                WidgetPopupPalette {
                    objectName: "WidgetPopupPalette"
                }
            }
            Entry {
                name: "WidgetPopupPaletteColor"
                WidgetPopupPaletteColor {
                    objectName: "WidgetPopupPaletteColor"
                }
            }
        }
        Family {
            title: "Push buttons"
            Entry {
                name: "ButtonApplyToLibrary"
                ButtonApplyToLibrary {
                    objectName: "ButtonApplyToLibrary"
                }
                ButtonApplyToLibrary {
                    objectName: "ButtonApplyToLibrary (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonColoriconPicker"
                ButtonColoriconPicker {
                    objectName: "ButtonColoriconPicker"
                }
                ButtonColoriconPicker {
                    objectName: "ButtonColoriconPicker (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonCreateLine"
                ButtonCreateLine {
                    objectName: "ButtonCreateLine"
                }
                ButtonCreateLine {
                    objectName: "ButtonCreateLine (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonExtension"
                ButtonExtension {
                    objectName: "ButtonExtension"
                }
                ButtonExtension {
                    objectName: "ButtonExtension (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonHeader"
                ButtonHeader {
                    objectName: "ButtonHeader"
                }
                ButtonHeader {
                    objectName: "ButtonHeader (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonHeaderSmall"
                ButtonHeaderSmall {
                    objectName: "ButtonHeaderSmall"
                }
                ButtonHeaderSmall {
                    objectName: "ButtonHeaderSmall (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonIcon"
                ButtonIcon {
                    objectName: "ButtonIcon"
                }
                ButtonIcon {
                    objectName: "ButtonIcon (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonIconDark"
                ButtonIconDark {
                    objectName: "ButtonIconDark"
                }
                ButtonIconDark {
                    objectName: "ButtonIconDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonIconDark2"
                ButtonIconDark2 {
                    objectName: "ButtonIconDark2"
                }
                ButtonIconDark2 {
                    objectName: "ButtonIconDark2 (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonJetGrey"
                ButtonJetGrey {
                    objectName: "ButtonJetGrey"
                }
                ButtonJetGrey {
                    objectName: "ButtonJetGrey (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonLibrary"
                ButtonLibrary {
                    objectName: "ButtonLibrary"
                }
                ButtonLibrary {
                    objectName: "ButtonLibrary (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonShortcut"
                ButtonShortcut {
                    objectName: "ButtonShortcut"
                }
                ButtonShortcut {
                    objectName: "ButtonShortcut (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonSystemviewIcon"
                ButtonSystemviewIcon {
                    objectName: "ButtonSystemviewIcon"
                }
                ButtonSystemviewIcon {
                    objectName: "ButtonSystemviewIcon (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonText"
                ButtonText {
                    objectName: "ButtonText"
                }
                ButtonText {
                    objectName: "ButtonText (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextDark"
                ButtonTextDark {
                    objectName: "ButtonTextDark"
                }
                ButtonTextDark {
                    objectName: "ButtonTextDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextGrey"
                ButtonTextGrey {
                    objectName: "ButtonTextGrey"
                }
                ButtonTextGrey {
                    objectName: "ButtonTextGrey (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextIcon"
                ButtonTextIcon {
                    objectName: "ButtonTextIcon"
                }
                ButtonTextIcon {
                    objectName: "ButtonTextIcon (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextIconOrange"
                ButtonTextIconOrange {
                    objectName: "ButtonTextIconOrange"
                }
                ButtonTextIconOrange {
                    objectName: "ButtonTextIconOrange (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextIo"
                ButtonTextIo {
                    objectName: "ButtonTextIo"
                }
                ButtonTextIo {
                    objectName: "ButtonTextIo (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextOrange"
                ButtonTextOrange {
                    objectName: "ButtonTextOrange"
                }
                ButtonTextOrange {
                    objectName: "ButtonTextOrange (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextRed"
                ButtonTextRed {
                    objectName: "ButtonTextRed"
                }
                ButtonTextRed {
                    objectName: "ButtonTextRed (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTextWhite"
                ButtonTextWhite {
                    objectName: "ButtonTextWhite"
                }
                ButtonTextWhite {
                    objectName: "ButtonTextWhite (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonTool"
                ButtonTool {
                    objectName: "ButtonTool"
                }
                ButtonTool {
                    objectName: "ButtonTool (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ButtonUpdateTarnel"
                ButtonUpdateTarnel {
                    objectName: "ButtonUpdateTarnel"
                }
                ButtonUpdateTarnel {
                    objectName: "ButtonUpdateTarnel (disabled)"
                    enabled: false
                }
            }
        }
        Family {
            title: "Toggle buttons"
            Entry {
                name: "ToggleBreadscrum"
                ToggleBreadscrum {
                    objectName: "ToggleBreadscrum"
                }
                ToggleBreadscrum {
                    objectName: "ToggleBreadscrum (checked)"
                    checked: true
                }
                ToggleBreadscrum {
                    objectName: "ToggleBreadscrum (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleButtonGroup"
                ToggleButtonGroup {
                    objectName: "ToggleButtonGroup"
                }
                ToggleButtonGroup {
                    objectName: "ToggleButtonGroup (checked)"
                    checked: true
                }
                ToggleButtonGroup {
                    objectName: "ToggleButtonGroup (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleButtonGroupDark"
                ToggleButtonGroupDark {
                    objectName: "ToggleButtonGroupDark"
                }
                ToggleButtonGroupDark {
                    objectName: "ToggleButtonGroupDark (checked)"
                    checked: true
                }
                ToggleButtonGroupDark {
                    objectName: "ToggleButtonGroupDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleButtonGroupMedium"
                ToggleButtonGroupMedium {
                    objectName: "ToggleButtonGroupMedium"
                }
                ToggleButtonGroupMedium {
                    objectName: "ToggleButtonGroupMedium (checked)"
                    checked: true
                }
                ToggleButtonGroupMedium {
                    objectName: "ToggleButtonGroupMedium (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleColorPicker1"
                ToggleColorPicker1 {
                    objectName: "ToggleColorPicker1"
                }
                ToggleColorPicker1 {
                    objectName: "ToggleColorPicker1 (checked)"
                    checked: true
                }
                ToggleColorPicker1 {
                    objectName: "ToggleColorPicker1 (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleColorPicker2"
                ToggleColorPicker2 {
                    objectName: "ToggleColorPicker2"
                }
                ToggleColorPicker2 {
                    objectName: "ToggleColorPicker2 (checked)"
                    checked: true
                }
                ToggleColorPicker2 {
                    objectName: "ToggleColorPicker2 (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleColoriconPicker"
                ToggleColoriconPicker {
                    objectName: "ToggleColoriconPicker"
                }
                ToggleColoriconPicker {
                    objectName: "ToggleColoriconPicker (checked)"
                    checked: true
                }
                ToggleColoriconPicker {
                    objectName: "ToggleColoriconPicker (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleFilterDark"
                ToggleFilterDark {
                    objectName: "ToggleFilterDark"
                }
                ToggleFilterDark {
                    objectName: "ToggleFilterDark (checked)"
                    checked: true
                }
                ToggleFilterDark {
                    objectName: "ToggleFilterDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleIcon"
                ToggleIcon {
                    objectName: "ToggleIcon"
                }
                ToggleIcon {
                    objectName: "ToggleIcon (checked)"
                    checked: true
                }
                ToggleIcon {
                    objectName: "ToggleIcon (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleIconDark"
                ToggleIconDark {
                    objectName: "ToggleIconDark"
                }
                ToggleIconDark {
                    objectName: "ToggleIconDark (checked)"
                    checked: true
                }
                ToggleIconDark {
                    objectName: "ToggleIconDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "TogglePopup"
                TogglePopup {
                    objectName: "TogglePopup"
                }
                TogglePopup {
                    objectName: "TogglePopup (checked)"
                    checked: true
                }
                TogglePopup {
                    objectName: "TogglePopup (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "TogglePopupColor"
                TogglePopupColor {
                    objectName: "TogglePopupColor"
                }
                TogglePopupColor {
                    objectName: "TogglePopupColor (checked)"
                    checked: true
                }
                TogglePopupColor {
                    objectName: "TogglePopupColor (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "TogglePopupColorDark"
                TogglePopupColorDark {
                    objectName: "TogglePopupColorDark"
                }
                TogglePopupColorDark {
                    objectName: "TogglePopupColorDark (checked)"
                    checked: true
                }
                TogglePopupColorDark {
                    objectName: "TogglePopupColorDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "TogglePopupDark"
                TogglePopupDark {
                    objectName: "TogglePopupDark"
                }
                TogglePopupDark {
                    objectName: "TogglePopupDark (checked)"
                    checked: true
                }
                TogglePopupDark {
                    objectName: "TogglePopupDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleTextIcon"
                ToggleTextIcon {
                    objectName: "ToggleTextIcon"
                }
                ToggleTextIcon {
                    objectName: "ToggleTextIcon (checked)"
                    checked: true
                }
                ToggleTextIcon {
                    objectName: "ToggleTextIcon (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleTextIconDark"
                ToggleTextIconDark {
                    objectName: "ToggleTextIconDark"
                }
                ToggleTextIconDark {
                    objectName: "ToggleTextIconDark (checked)"
                    checked: true
                }
                ToggleTextIconDark {
                    objectName: "ToggleTextIconDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleTextDark"
                ToggleTextDark {
                    objectName: "ToggleTextDark"
                }
                ToggleTextDark {
                    objectName: "ToggleTextDark (checked)"
                    checked: true
                }
                ToggleTextDark {
                    objectName: "ToggleTextDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleTextGrey"
                ToggleTextGrey {
                    objectName: "ToggleTextGrey"
                }
                ToggleTextGrey {
                    objectName: "ToggleTextGrey (checked)"
                    checked: true
                }
                ToggleTextGrey {
                    objectName: "ToggleTextGrey (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ToggleToolboxDark"
                ToggleToolboxDark {
                    objectName: "ToggleToolboxDark"
                }
                ToggleToolboxDark {
                    objectName: "ToggleToolboxDark (checked)"
                    checked: true
                }
                ToggleToolboxDark {
                    objectName: "ToggleToolboxDark (disabled)"
                    enabled: false
                }
            }
        }
        Family {
            title: "Segmented groups, tabs and check boxes"
            Entry {
                name: "Toolbox"
                Toolbox {
                    objectName: "Toolbox"
                }
            }
            Entry {
                name: "ButtonGroupText"
                ButtonGroupText {
                    objectName: "ButtonGroupText"
                }
            }
            Entry {
                name: "ButtonGroupTextDark"
                ButtonGroupTextDark {
                    objectName: "ButtonGroupTextDark"
                }
            }
            Entry {
                name: "ButtonGroupTextMedium"
                ButtonGroupTextMedium {
                    objectName: "ButtonGroupTextMedium"
                }
            }
            Entry {
                name: "TabButtonPalette"
                TabButtonPalette {
                    objectName: "TabButtonPalette"
                }
                TabButtonPalette {
                    objectName: "TabButtonPalette (checked)"
                    checked: true
                }
                TabButtonPalette {
                    objectName: "TabButtonPalette (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "TabBarPalette"
                TabBarPalette {
                    objectName: "TabBarPalette"
                }
            }
            Entry {
                name: "CheckboxDark"
                CheckboxDark {
                    objectName: "CheckboxDark"
                }
                CheckboxDark {
                    objectName: "CheckboxDark (checked)"
                    checked: true
                }
                CheckboxDark {
                    objectName: "CheckboxDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "CheckboxDarkMini"
                CheckboxDarkMini {
                    objectName: "CheckboxDarkMini"
                }
                CheckboxDarkMini {
                    objectName: "CheckboxDarkMini (checked)"
                    checked: true
                }
                CheckboxDarkMini {
                    objectName: "CheckboxDarkMini (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "Checkbox3statesDark"
                Checkbox3statesDark {
                    objectName: "Checkbox3statesDark"
                }
                Checkbox3statesDark {
                    objectName: "Checkbox3statesDark (checked)"
                    checked: true
                }
                Checkbox3statesDark {
                    objectName: "Checkbox3statesDark (partially checked)"
                    checkState: Qt.PartiallyChecked
                }
                Checkbox3statesDark {
                    objectName: "Checkbox3statesDark (disabled)"
                    enabled: false
                }
            }
        }
        Family {
            title: "Menus and menu buttons"
            Entry {
                name: "UIElementsMenuItemMenuItem"
                UIElementsMenuItemMenuItem {
                    objectName: "UIElementsMenuItemMenuItem"
                    text: "Open"
                }
                UIElementsMenuItemMenuItem {
                    objectName: "UIElementsMenuItemMenuItem (disabled)"
                    text: "Open"
                    enabled: false
                }
            }
            Entry {
                name: "UIElementsMenuItemMenuItemDark"
                UIElementsMenuItemMenuItemDark {
                    objectName: "UIElementsMenuItemMenuItemDark"
                    text: "Open"
                }
                UIElementsMenuItemMenuItemDark {
                    objectName: "UIElementsMenuItemMenuItemDark (disabled)"
                    text: "Open"
                    enabled: false
                }
            }
            Entry {
                name: "MenuMenu"
                contentWidth: 100
                contentHeight: 70
                MenuMenu {
                    objectName: "MenuMenu"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    visible: true
                }
            }
            Entry {
                name: "MenuDark"
                contentWidth: 100
                contentHeight: 70
                MenuDark {
                    objectName: "MenuDark"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    visible: true
                }
            }
            Entry {
                name: "MenuButtonLeft"
                MenuButtonLeft {
                    objectName: "MenuButtonLeft"
                }
                MenuButtonLeft {
                    objectName: "MenuButtonLeft (checked)"
                    checked: true
                }
                MenuButtonLeft {
                    objectName: "MenuButtonLeft (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "MenuButtonRight"
                MenuButtonRight {
                    objectName: "MenuButtonRight"
                }
                MenuButtonRight {
                    objectName: "MenuButtonRight (checked)"
                    checked: true
                }
                MenuButtonRight {
                    objectName: "MenuButtonRight (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "MenuButtonLeftDark"
                MenuButtonLeftDark {
                    objectName: "MenuButtonLeftDark"
                }
                MenuButtonLeftDark {
                    objectName: "MenuButtonLeftDark (checked)"
                    checked: true
                }
                MenuButtonLeftDark {
                    objectName: "MenuButtonLeftDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "MenuButtonRightDark"
                MenuButtonRightDark {
                    objectName: "MenuButtonRightDark"
                }
                MenuButtonRightDark {
                    objectName: "MenuButtonRightDark (checked)"
                    checked: true
                }
                MenuButtonRightDark {
                    objectName: "MenuButtonRightDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "MenuButtonLeftDarkPopup"
                MenuButtonLeftDarkPopup {
                    objectName: "MenuButtonLeftDarkPopup"
                }
                MenuButtonLeftDarkPopup {
                    objectName: "MenuButtonLeftDarkPopup (checked)"
                    checked: true
                }
                MenuButtonLeftDarkPopup {
                    objectName: "MenuButtonLeftDarkPopup (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "MenuButtonRightDarkPopup"
                MenuButtonRightDarkPopup {
                    objectName: "MenuButtonRightDarkPopup"
                }
                MenuButtonRightDarkPopup {
                    objectName: "MenuButtonRightDarkPopup (checked)"
                    checked: true
                }
                MenuButtonRightDarkPopup {
                    objectName: "MenuButtonRightDarkPopup (disabled)"
                    enabled: false
                }
            }
        }
        Family {
            title: "Combo boxes and their list items"
            Entry {
                name: "ComboboxSmall"
                ComboboxSmall {
                    objectName: "ComboboxSmall"
                }
                ComboboxSmall {
                    objectName: "ComboboxSmall (editable)"
                    editable: true
                }
                ComboboxSmall {
                    objectName: "ComboboxSmall (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxSmallDark"
                ComboboxSmallDark {
                    objectName: "ComboboxSmallDark"
                }
                ComboboxSmallDark {
                    objectName: "ComboboxSmallDark (editable)"
                    editable: true
                }
                ComboboxSmallDark {
                    objectName: "ComboboxSmallDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxMini"
                ComboboxMini {
                    objectName: "ComboboxMini"
                }
                ComboboxMini {
                    objectName: "ComboboxMini (editable)"
                    editable: true
                }
                ComboboxMini {
                    objectName: "ComboboxMini (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxJetMiniDark"
                ComboboxJetMiniDark {
                    objectName: "ComboboxJetMiniDark"
                }
                ComboboxJetMiniDark {
                    objectName: "ComboboxJetMiniDark (editable)"
                    editable: true
                }
                ComboboxJetMiniDark {
                    objectName: "ComboboxJetMiniDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxJetSmallDark"
                ComboboxJetSmallDark {
                    objectName: "ComboboxJetSmallDark"
                }
                ComboboxJetSmallDark {
                    objectName: "ComboboxJetSmallDark (editable)"
                    editable: true
                }
                ComboboxJetSmallDark {
                    objectName: "ComboboxJetSmallDark (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxToolText"
                ComboboxToolText {
                    objectName: "ComboboxToolText"
                }
                ComboboxToolText {
                    objectName: "ComboboxToolText (editable)"
                    editable: true
                }
                ComboboxToolText {
                    objectName: "ComboboxToolText (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxLibrary"
                ComboboxLibrary {
                    objectName: "ComboboxLibrary"
                }
                ComboboxLibrary {
                    objectName: "ComboboxLibrary (editable)"
                    editable: true
                }
                ComboboxLibrary {
                    objectName: "ComboboxLibrary (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxSearchWithError"
                ComboboxSearchWithError {
                    objectName: "ComboboxSearchWithError"
                }
                ComboboxSearchWithError {
                    objectName: "ComboboxSearchWithError (editable)"
                    editable: true
                }
                ComboboxSearchWithError {
                    objectName: "ComboboxSearchWithError (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxSearchMiniWithError"
                ComboboxSearchMiniWithError {
                    objectName: "ComboboxSearchMiniWithError"
                }
                ComboboxSearchMiniWithError {
                    objectName: "ComboboxSearchMiniWithError (editable)"
                    editable: true
                }
                ComboboxSearchMiniWithError {
                    objectName: "ComboboxSearchMiniWithError (disabled)"
                    enabled: false
                }
            }
            Entry {
                name: "ComboboxItemList"
                ComboboxItemList {
                    objectName: "ComboboxItemList"
                    width: 160
                    text: "Banana"
                }
                ComboboxItemList {
                    objectName: "ComboboxItemList (selected)"
                    width: 160
                    text: "Banana"
                    selected: true
                }
            }
            Entry {
                name: "ComboboxItemListDark"
                ComboboxItemListDark {
                    objectName: "ComboboxItemListDark"
                    width: 160
                    text: "Banana"
                }
                ComboboxItemListDark {
                    objectName: "ComboboxItemListDark (selected)"
                    width: 160
                    text: "Banana"
                    selected: true
                }
            }
            Entry {
                name: "ComboboxItemListMini"
                ComboboxItemListMini {
                    objectName: "ComboboxItemListMini"
                    width: 160
                    text: "Banana"
                }
                ComboboxItemListMini {
                    objectName: "ComboboxItemListMini (selected)"
                    width: 160
                    text: "Banana"
                    selected: true
                }
            }
            Entry {
                name: "ComboboxItemListTool"
                ComboboxItemListTool {
                    objectName: "ComboboxItemListTool"
                    width: 160
                    text: "Banana"
                }
                ComboboxItemListTool {
                    objectName: "ComboboxItemListTool (selected)"
                    width: 160
                    text: "Banana"
                    selected: true
                }
            }
            Entry {
                name: "ComboboxItemJetMiniDark"
                ComboboxItemJetMiniDark {
                    objectName: "ComboboxItemJetMiniDark"
                    width: 160
                    text: "Banana"
                }
                ComboboxItemJetMiniDark {
                    objectName: "ComboboxItemJetMiniDark (selected)"
                    width: 160
                    text: "Banana"
                    selected: true
                }
            }
            Entry {
                name: "ComboboxItemJetSmallDark"
                ComboboxItemJetSmallDark {
                    objectName: "ComboboxItemJetSmallDark"
                    width: 160
                    text: "Banana"
                }
                ComboboxItemJetSmallDark {
                    objectName: "ComboboxItemJetSmallDark (selected)"
                    width: 160
                    text: "Banana"
                    selected: true
                }
            }
            Entry {
                name: "ComboboxItemLibraryList"
                ComboboxItemLibraryList {
                    objectName: "ComboboxItemLibraryList"
                    width: 160
                    text: "Banana"
                }
                ComboboxItemLibraryList {
                    objectName: "ComboboxItemLibraryList (selected)"
                    width: 160
                    text: "Banana"
                    selected: true
                }
            }
        }
        Family {
            title: "Message popups"
            Entry {
                name: "PopupBase"
                contentWidth: 460
                contentHeight: 250
                PopupBase {
                    objectName: "PopupBase"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    visible: true
                }
            }
            Entry {
                name: "PopupDetailedMessage"
                contentWidth: 460
                contentHeight: 330
                PopupDetailedMessage {
                    objectName: "PopupDetailedMessage"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    text: "Message"
                    detailedText: "Details of the message,\nover several lines."
                    visible: true
                }
            }
            Entry {
                name: "PopupInformativeMessage"
                contentWidth: 460
                contentHeight: 250
                PopupInformativeMessage {
                    objectName: "PopupInformativeMessage"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    visible: true
                }
            }
            Entry {
                name: "PopupMessage"
                contentWidth: 460
                contentHeight: 250
                PopupMessage {
                    objectName: "PopupMessage"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    visible: true
                }
            }
        }
        Family {
            title: "Error messages"
            Entry {
                name: "UIElementsError"
                contentWidth: 180
                contentHeight: 50
                UIElementsError {
                    objectName: "UIElementsError"
                    x: 0
                    y: 0
                    visible: true
                }
            }
            Entry {
                name: "UIElementsErrorRight"
                contentWidth: 180
                contentHeight: 50
                UIElementsErrorRight {
                    objectName: "UIElementsErrorRight"
                    x: 0
                    y: 0
                    visible: true
                }
            }
        }
        Family {
            title: "Slider and scroll bar"
            Entry {
                name: "Scrollbar"
                Scrollbar {
                    objectName: "Scrollbar"
                    orientation: Qt.Vertical
                    size: 0.3
                    position: 0.2
                    height: 80
                }
                Scrollbar {
                    objectName: "Scrollbar (disabled)"
                    orientation: Qt.Vertical
                    size: 0.3
                    height: 80
                    enabled: false
                }
            }
            Entry {
                name: "SliderDark"
                SliderDark {
                    objectName: "SliderDark"
                    value: 0.4
                }
                SliderDark {
                    objectName: "SliderDark (disabled)"
                    value: 0.4
                    enabled: false
                }
            }
        }
        Family {
            title: "Text fields"
            Entry {
                name: "TextfieldCondensedLarge"
                contentHeight: 80
                TextfieldCondensedLarge {
                    objectName: "TextfieldCondensedLarge"
                    text: "Text"
                }
                TextfieldCondensedLarge {
                    objectName: "TextfieldCondensedLarge (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldCondensedLarge {
                    objectName: "TextfieldCondensedLarge (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldCondensedLargeDark"
                contentHeight: 80
                TextfieldCondensedLargeDark {
                    objectName: "TextfieldCondensedLargeDark"
                    text: "Text"
                }
                TextfieldCondensedLargeDark {
                    objectName: "TextfieldCondensedLargeDark (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldCondensedLargeDark {
                    objectName: "TextfieldCondensedLargeDark (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldCondensedLargeHeader"
                contentHeight: 80
                TextfieldCondensedLargeHeader {
                    objectName: "TextfieldCondensedLargeHeader"
                    text: "Text"
                }
                TextfieldCondensedLargeHeader {
                    objectName: "TextfieldCondensedLargeHeader (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldCondensedLargeHeader {
                    objectName: "TextfieldCondensedLargeHeader (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldCondensedMedium"
                contentHeight: 80
                TextfieldCondensedMedium {
                    objectName: "TextfieldCondensedMedium"
                    text: "Text"
                }
                TextfieldCondensedMedium {
                    objectName: "TextfieldCondensedMedium (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldCondensedMedium {
                    objectName: "TextfieldCondensedMedium (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldCondensedMediumDark"
                contentHeight: 80
                TextfieldCondensedMediumDark {
                    objectName: "TextfieldCondensedMediumDark"
                    text: "Text"
                }
                TextfieldCondensedMediumDark {
                    objectName: "TextfieldCondensedMediumDark (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldCondensedMediumDark {
                    objectName: "TextfieldCondensedMediumDark (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldJet"
                contentHeight: 80
                TextfieldJet {
                    objectName: "TextfieldJet"
                    text: "Text"
                }
                TextfieldJet {
                    objectName: "TextfieldJet (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldJet {
                    objectName: "TextfieldJet (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldJetCenteredDark"
                TextfieldJetCenteredDark {
                    objectName: "TextfieldJetCenteredDark"
                    text: "Text"
                }
                TextfieldJetCenteredDark {
                    objectName: "TextfieldJetCenteredDark (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldJetDark"
                contentHeight: 80
                TextfieldJetDark {
                    objectName: "TextfieldJetDark"
                    text: "Text"
                }
                TextfieldJetDark {
                    objectName: "TextfieldJetDark (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldJetDark {
                    objectName: "TextfieldJetDark (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldJetMiniDarkForCombo"
                TextfieldJetMiniDarkForCombo {
                    objectName: "TextfieldJetMiniDarkForCombo"
                    text: "Text"
                }
                TextfieldJetMiniDarkForCombo {
                    objectName: "TextfieldJetMiniDarkForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldJetRightDark"
                contentHeight: 80
                TextfieldJetRightDark {
                    objectName: "TextfieldJetRightDark"
                    text: "Text"
                }
                TextfieldJetRightDark {
                    objectName: "TextfieldJetRightDark (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldJetRightDark {
                    objectName: "TextfieldJetRightDark (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldJetSmallDark"
                TextfieldJetSmallDark {
                    objectName: "TextfieldJetSmallDark"
                    text: "Text"
                }
                TextfieldJetSmallDark {
                    objectName: "TextfieldJetSmallDark (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldJetSmallDarkForCombo"
                TextfieldJetSmallDarkForCombo {
                    objectName: "TextfieldJetSmallDarkForCombo"
                    text: "Text"
                }
                TextfieldJetSmallDarkForCombo {
                    objectName: "TextfieldJetSmallDarkForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldJetSmallDarkWithError"
                contentHeight: 80
                TextfieldJetSmallDarkWithError {
                    objectName: "TextfieldJetSmallDarkWithError"
                    text: "Text"
                }
                TextfieldJetSmallDarkWithError {
                    objectName: "TextfieldJetSmallDarkWithError (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldJetSmallDarkWithError {
                    objectName: "TextfieldJetSmallDarkWithError (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldLibrary"
                TextfieldLibrary {
                    objectName: "TextfieldLibrary"
                    text: "Text"
                }
                TextfieldLibrary {
                    objectName: "TextfieldLibrary (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldMini"
                contentHeight: 80
                TextfieldMini {
                    objectName: "TextfieldMini"
                    text: "Text"
                }
                TextfieldMini {
                    objectName: "TextfieldMini (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldMini {
                    objectName: "TextfieldMini (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldMiniForCombo"
                TextfieldMiniForCombo {
                    objectName: "TextfieldMiniForCombo"
                    text: "Text"
                }
                TextfieldMiniForCombo {
                    objectName: "TextfieldMiniForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldSearch"
                TextfieldSearch {
                    objectName: "TextfieldSearch"
                    text: "Text"
                }
                TextfieldSearch {
                    objectName: "TextfieldSearch (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldSearchDark"
                TextfieldSearchDark {
                    objectName: "TextfieldSearchDark"
                    text: "Text"
                }
                TextfieldSearchDark {
                    objectName: "TextfieldSearchDark (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldSearchMiniForCombo"
                contentHeight: 80
                TextfieldSearchMiniForCombo {
                    objectName: "TextfieldSearchMiniForCombo"
                    text: "Text"
                }
                TextfieldSearchMiniForCombo {
                    objectName: "TextfieldSearchMiniForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldSearchMiniForCombo {
                    objectName: "TextfieldSearchMiniForCombo (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldSearchSmallForCombo"
                contentHeight: 80
                TextfieldSearchSmallForCombo {
                    objectName: "TextfieldSearchSmallForCombo"
                    text: "Text"
                }
                TextfieldSearchSmallForCombo {
                    objectName: "TextfieldSearchSmallForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldSearchSmallForCombo {
                    objectName: "TextfieldSearchSmallForCombo (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldSmall"
                contentHeight: 80
                TextfieldSmall {
                    objectName: "TextfieldSmall"
                    text: "Text"
                }
                TextfieldSmall {
                    objectName: "TextfieldSmall (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldSmall {
                    objectName: "TextfieldSmall (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldSmallBoldForCombo"
                TextfieldSmallBoldForCombo {
                    objectName: "TextfieldSmallBoldForCombo"
                    text: "Text"
                }
                TextfieldSmallBoldForCombo {
                    objectName: "TextfieldSmallBoldForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldSmallDark"
                contentHeight: 80
                TextfieldSmallDark {
                    objectName: "TextfieldSmallDark"
                    text: "Text"
                }
                TextfieldSmallDark {
                    objectName: "TextfieldSmallDark (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextfieldSmallDark {
                    objectName: "TextfieldSmallDark (error)"
                    text: "Text"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
            }
            Entry {
                name: "TextfieldSmallDarkForCombo"
                TextfieldSmallDarkForCombo {
                    objectName: "TextfieldSmallDarkForCombo"
                    text: "Text"
                }
                TextfieldSmallDarkForCombo {
                    objectName: "TextfieldSmallDarkForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldSmallForCombo"
                TextfieldSmallForCombo {
                    objectName: "TextfieldSmallForCombo"
                    text: "Text"
                }
                TextfieldSmallForCombo {
                    objectName: "TextfieldSmallForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextfieldToolTextForCombo"
                TextfieldToolTextForCombo {
                    objectName: "TextfieldToolTextForCombo"
                    text: "Text"
                }
                TextfieldToolTextForCombo {
                    objectName: "TextfieldToolTextForCombo (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
        }
        Family {
            title: "Text areas"
            Entry {
                name: "TextareaDark"
                contentHeight: 110
                TextareaDark {
                    objectName: "TextareaDark"
                    text: "Text"
                }
                TextareaDark {
                    objectName: "TextareaDark (long)"
                    width: 200
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaDark {
                    objectName: "TextareaDark (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaDarkScroll"
                contentHeight: 110
                TextareaDarkScroll {
                    objectName: "TextareaDarkScroll"
                    text: "Text"
                }
                TextareaDarkScroll {
                    objectName: "TextareaDarkScroll (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaDarkScroll {
                    objectName: "TextareaDarkScroll (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaHistory"
                contentHeight: 110
                TextareaHistory {
                    objectName: "TextareaHistory"
                    text: "Text"
                }
                TextareaHistory {
                    objectName: "TextareaHistory (long)"
                    width: 200
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaHistory {
                    objectName: "TextareaHistory (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaJetDark"
                contentHeight: 110
                TextareaJetDark {
                    objectName: "TextareaJetDark"
                    text: "Text"
                }
                TextareaJetDark {
                    objectName: "TextareaJetDark (long)"
                    width: 200
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaJetDark {
                    objectName: "TextareaJetDark (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaJetDarkScroll"
                contentHeight: 110
                TextareaJetDarkScroll {
                    objectName: "TextareaJetDarkScroll"
                    text: "Text"
                }
                TextareaJetDarkScroll {
                    objectName: "TextareaJetDarkScroll (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaJetDarkScroll {
                    objectName: "TextareaJetDarkScroll (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextareaJetDarkScroll {
                    objectName: "TextareaJetDarkScroll (error)"
                    text: "Text"
                    acceptInput: false
                }
            }
            Entry {
                name: "TextareaJetDarkSmall"
                contentHeight: 110
                TextareaJetDarkSmall {
                    objectName: "TextareaJetDarkSmall"
                    text: "Text"
                }
                TextareaJetDarkSmall {
                    objectName: "TextareaJetDarkSmall (long)"
                    width: 200
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaJetDarkSmall {
                    objectName: "TextareaJetDarkSmall (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaJetDarkSmallScroll"
                contentHeight: 110
                TextareaJetDarkSmallScroll {
                    objectName: "TextareaJetDarkSmallScroll"
                    text: "Text"
                }
                TextareaJetDarkSmallScroll {
                    objectName: "TextareaJetDarkSmallScroll (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaJetDarkSmallScroll {
                    objectName: "TextareaJetDarkSmallScroll (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaJetDarkSmallScrollNoBackground"
                contentHeight: 110
                TextareaJetDarkSmallScrollNoBackground {
                    objectName: "TextareaJetDarkSmallScrollNoBackground"
                    text: "Text"
                }
                TextareaJetDarkSmallScrollNoBackground {
                    objectName: "TextareaJetDarkSmallScrollNoBackground (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaJetDarkSmallScrollNoBackground {
                    objectName: "TextareaJetDarkSmallScrollNoBackground (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaJetDarkSmallScrollWithError"
                contentHeight: 110
                TextareaJetDarkSmallScrollWithError {
                    objectName: "TextareaJetDarkSmallScrollWithError"
                    text: "Text"
                }
                TextareaJetDarkSmallScrollWithError {
                    objectName: "TextareaJetDarkSmallScrollWithError (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaJetDarkSmallScrollWithError {
                    objectName: "TextareaJetDarkSmallScrollWithError (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextareaJetDarkSmallScrollWithError {
                    objectName: "TextareaJetDarkSmallScrollWithError (error)"
                    text: "Text"
                    acceptInput: false
                }
            }
            Entry {
                name: "TextareaJetDarkWithError"
                contentHeight: 110
                TextareaJetDarkWithError {
                    objectName: "TextareaJetDarkWithError"
                    text: "Text"
                }
                TextareaJetDarkWithError {
                    objectName: "TextareaJetDarkWithError (long)"
                    width: 200
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaJetDarkWithError {
                    objectName: "TextareaJetDarkWithError (disabled)"
                    text: "Text"
                    enabled: false
                }
                TextareaJetDarkWithError {
                    objectName: "TextareaJetDarkWithError (error)"
                    text: "Text"
                    acceptInput: false
                }
            }
            Entry {
                name: "TextareaPopupDark"
                contentHeight: 110
                TextareaPopupDark {
                    objectName: "TextareaPopupDark"
                    text: "Text"
                }
                TextareaPopupDark {
                    objectName: "TextareaPopupDark (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaPopupDark {
                    objectName: "TextareaPopupDark (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaPopupJet"
                contentHeight: 110
                TextareaPopupJet {
                    objectName: "TextareaPopupJet"
                    text: "Text"
                }
                TextareaPopupJet {
                    objectName: "TextareaPopupJet (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaPopupJet {
                    objectName: "TextareaPopupJet (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaRichtextNoscroll"
                contentHeight: 110
                TextareaRichtextNoscroll {
                    objectName: "TextareaRichtextNoscroll"
                    text: "Text"
                }
                TextareaRichtextNoscroll {
                    objectName: "TextareaRichtextNoscroll (long)"
                    width: 200
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaRichtextNoscroll {
                    objectName: "TextareaRichtextNoscroll (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
            Entry {
                name: "TextareaRichtextTool"
                contentHeight: 110
                TextareaRichtextTool {
                    objectName: "TextareaRichtextTool"
                    text: "Text"
                }
                TextareaRichtextTool {
                    objectName: "TextareaRichtextTool (long)"
                    width: 200
                    height: 40
                    text: "A longer text over several lines: it wraps or grows, and the scrollable areas show their scroll bar."
                }
                TextareaRichtextTool {
                    objectName: "TextareaRichtextTool (disabled)"
                    text: "Text"
                    enabled: false
                }
            }
        }
        Family {
            title: "Tarnel.UI.Sketch.impl"
            Entry {
                name: "Scrollbar"
                Impl.Scrollbar {
                    objectName: "Impl.Scrollbar"
                    orientation: Qt.Vertical
                    size: 0.3
                    position: 0.5
                    height: 80
                }
            }
            Entry {
                name: "ComboboxJetSmallDark"
                Impl.ComboboxJetSmallDark {
                    objectName: "Impl.ComboboxJetSmallDark"
                    model: gallery.sampleItems
                }
            }
            Entry {
                name: "ComboboxSmallDark"
                Impl.ComboboxSmallDark {
                    objectName: "Impl.ComboboxSmallDark"
                    model: gallery.sampleItems
                    initialValue: gallery.sampleItems.get(1)
                }
            }
            Entry {
                name: "ComboboxToolText"
                Impl.ComboboxToolText {
                    objectName: "Impl.ComboboxToolText"
                    model: gallery.sampleItems
                }
            }
            Entry {
                name: "ComboboxMiniEnum"
                Impl.ComboboxMiniEnum {
                    objectName: "Impl.ComboboxMiniEnum"
                    model: gallery.ioValueTypes
                    initialValue: IOValueType.STRING
                }
            }
            Entry {
                name: "ComboboxSmallDarkEnum"
                Impl.ComboboxSmallDarkEnum {
                    objectName: "Impl.ComboboxSmallDarkEnum"
                    model: gallery.ioValueTypes
                    initialValue: IOValueType.DOUBLE
                }
            }
            Entry {
                name: "ComboboxSmallDarkUntypedData"
                Impl.ComboboxSmallDarkUntypedData {
                    objectName: "Impl.ComboboxSmallDarkUntypedData"
                    model: [{ name: "One" }, { name: "Two" }]
                    initialValue: "Two"
                }
            }
            Entry {
                name: "ComboboxSmallDarkBoolean"
                Impl.ComboboxSmallDarkBoolean {
                    objectName: "Impl.ComboboxSmallDarkBoolean"
                    initialValue: true
                }
            }
            Entry {
                name: "ComboboxSearchWithError"
                Impl.ComboboxSearchWithError {
                    objectName: "Impl.ComboboxSearchWithError"
                    sortFilter: SortFilter { property: "name"; sourceModel: gallery.sampleItems }
                }
            }
            Entry {
                name: "ComboboxSearchMiniWithError"
                Impl.ComboboxSearchMiniWithError {
                    objectName: "Impl.ComboboxSearchMiniWithError"
                    sortFilter: SortFilter { property: "name"; sourceModel: gallery.sampleItems }
                }
            }
            Entry {
                name: "ComboboxJetSmallDarkSearch"
                Impl.ComboboxJetSmallDarkSearch {
                    objectName: "Impl.ComboboxJetSmallDarkSearch"
                    sortFilter: SortFilter { property: "name"; sourceModel: gallery.sampleItems }
                }
            }
            Entry {
                name: "ComboboxToolTextFontFamilies"
                Impl.ComboboxToolTextFontFamilies {
                    objectName: "Impl.ComboboxToolTextFontFamilies"
                    initialValue: "Asap"
                }
            }
            Entry {
                name: "ComboboxToolTextFontSizes"
                Impl.ComboboxToolTextFontSizes {
                    objectName: "Impl.ComboboxToolTextFontSizes"
                    initialValue: 12
                }
            }
            Entry {
                name: "ComboboxToolTextFontStyles"
                Impl.ComboboxToolTextFontStyles {
                    objectName: "Impl.ComboboxToolTextFontStyles"
                    fontFamily: "Asap"
                    initialValue: "Bold"
                }
            }
            Entry {
                name: "ComboboxIo"
                Impl.ComboboxIo {
                    objectName: "Impl.ComboboxIo"
                    model: gallery.ioValueTypes
                    initialValue: IOValueType.STRING
                }
            }
            Entry {
                name: "ToggleColorPicker1"
                Impl.ToggleColorPicker1 {
                    objectName: "Impl.ToggleColorPicker1"
                    color: "transparent"
                }
            }
            Entry {
                name: "ToggleColorPicker2"
                Impl.ToggleColorPicker2 {
                    objectName: "Impl.ToggleColorPicker2"
                    colorValue: SystemDocumentColor.ORANGE
                    checked: true
                }
            }
            Entry {
                name: "ToggleColoriconPicker"
                Impl.ToggleColoriconPicker {
                    objectName: "Impl.ToggleColoriconPicker"
                    colorValue: SystemDocumentColor.CYAN
                    checked: true
                }
            }
            Entry {
                name: "ColorsToolbar"
                Impl.ColorsToolbar {
                    objectName: "Impl.ColorsToolbar"
                    currentColor: SystemDocumentColor.BLUE
                }
            }
            Entry {
                name: "ButtonColoriconPicker"
                Impl.ButtonColoriconPicker {
                    objectName: "Impl.ButtonColoriconPicker"
                    initialColor: SystemDocumentColor.PINK
                }
            }
            Entry {
                name: "TogglePopupColor"
                Impl.TogglePopupColor {
                    objectName: "Impl.TogglePopupColor"
                    width: 40
                    height: 20
                }
            }
            Entry {
                name: "TogglePopupColorDark"
                Impl.TogglePopupColorDark {
                    objectName: "Impl.TogglePopupColorDark"
                    width: 40
                    height: 20
                }
            }
            Entry {
                name: "UIConflictsColorIcon"
                Impl.UIConflictsColorIcon {
                    objectName: "Impl.UIConflictsColorIcon"
                    currentColor: SystemDocumentColor.GREEN
                }
            }
            Entry {
                name: "Toolbox"
                Impl.Toolbox {
                    objectName: "Impl.Toolbox"
                    bold: true
                }
            }
            Entry {
                name: "SliderDark"
                Impl.SliderDark {
                    objectName: "Impl.SliderDark"
                    width: 150
                    value: 0.4
                }
            }
            Entry {
                name: "TextareaJetDark"
                Impl.TextareaJetDark {
                    objectName: "Impl.TextareaJetDark"
                    text: "Text"
                }
            }
            Entry {
                name: "TextareaRichtextNoscroll"
                Impl.TextareaRichtextNoscroll {
                    objectName: "Impl.TextareaRichtextNoscroll"
                    width: 200
                    text: "<b>Rich</b> text"
                }
            }
            Entry {
                name: "ImageResizeOverlay"
                Impl.ImageResizeOverlay {
                    objectName: "Impl.ImageResizeOverlay"
                    width: 80
                    height: 50
                }
            }
            Entry {
                name: "ImageResizeOverlayCornerHandle"
                Impl.ImageResizeOverlayCornerHandle {
                    objectName: "Impl.ImageResizeOverlayCornerHandle"
                }
            }
            Entry {
                name: "BigRoundButtonToolItem"
                Impl.BigRoundButtonToolItem {
                    objectName: "Impl.BigRoundButtonToolItem"
                    text: "Start"
                }
            }
            Entry {
                name: "ColorsPopup"
                contentWidth: 300
                contentHeight: 80
                Impl.ColorsPopup {
                    objectName: "Impl.ColorsPopup"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    visible: true
                    currentColor: SystemDocumentColor.YELLOW
                }
            }
            Entry {
                name: "ColorsIconsPopup"
                contentWidth: 300
                contentHeight: 420
                Impl.ColorsIconsPopup {
                    objectName: "Impl.ColorsIconsPopup"
                    modal: false
                    closePolicy: Popup.NoAutoClose
                    visible: true
                }
            }
        }
        }
    }
}
