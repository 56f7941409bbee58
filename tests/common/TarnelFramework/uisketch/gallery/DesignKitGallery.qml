import QtQuick 2.15
import QtQuick.Templates 2.15
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl

// Every type of the design kit "Tarnel.UI.Sketch" and of its ".impl" wrappers, one labelled
// instance each (the label and the instance's objectName are the type name), grouped by
// family; controls are also shown disabled, popups and error messages open. The kit's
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

        Row {
            id: holder
            width: parent.contentWidth
            height: parent.contentHeight
            spacing: 8
        }
    }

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
            title: "Tarnel.UI.Sketch.impl"
            Entry {
                name: "Scrollbar"
                Impl.Scrollbar {
                    objectName: "Scrollbar"
                    orientation: Qt.Vertical
                    size: 0.3
                    position: 0.5
                    height: 80
                }
            }
        }
        }
    }
}
