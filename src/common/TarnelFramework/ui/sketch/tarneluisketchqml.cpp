/*
 * Registers a fixed set of QML files as types of one module, so that QML code can use them by name
 * after importing it. registerTypes() handles two singletons explicitly and then walks a table of
 * names for the ordinary types. One helper turns each name into its resource URL, so a name serves
 * both as the QML type and as the file's base name. The only state changed is Qt's process-wide
 * type registry.
 */
#include "tarneluisketchqml.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

namespace {

// The module name that QML code imports, as in "import Tarnel.UI.Sketch 1.0". It is separate from
// the resource path in s_tarnelUISketchUrl(), which spells the same words with slashes: renaming
// the module means changing both if the files move along with it.
constexpr const char* s_tarnelUISketchUri = "Tarnel.UI.Sketch";

// The generated types of the kit, one file each; their order carries no meaning.
constexpr const char* s_tarnelUISketchTypes[] = {
    "ButtonApplyToLibrary", "ButtonColoriconPicker", "ButtonCreateLine", "ButtonExtension", "ButtonGroupText",
    "ButtonGroupTextDark", "ButtonGroupTextMedium", "ButtonHeader", "ButtonHeaderSmall", "ButtonIcon",
    "ButtonIconDark", "ButtonIconDark2", "ButtonJetGrey", "ButtonLibrary", "ButtonShortcut",
    "ButtonSystemviewIcon", "ButtonText", "ButtonTextDark", "ButtonTextGrey", "ButtonTextIcon",
    "ButtonTextIconOrange", "ButtonTextIo", "ButtonTextOrange", "ButtonTextRed", "ButtonTextWhite",
    "ButtonTool", "ButtonUpdateTarnel", "Checkbox3statesDark", "CheckboxDark", "CheckboxDarkMini",
    "ComboboxItemJetMiniDark", "ComboboxItemJetSmallDark", "ComboboxItemLibraryList", "ComboboxItemList",
    "ComboboxItemListDark", "ComboboxItemListMini", "ComboboxItemListTool", "ComboboxJetMiniDark",
    "ComboboxJetSmallDark", "ComboboxLibrary", "ComboboxMini", "ComboboxSearchMiniWithError",
    "ComboboxSearchWithError", "ComboboxSmall", "ComboboxSmallDark", "ComboboxToolText",
    "IconV4RescaleHandleDark", "MenuButtonLeft", "MenuButtonLeftDark", "MenuButtonLeftDarkPopup",
    "MenuButtonRight", "MenuButtonRightDark", "MenuButtonRightDarkPopup", "MenuDark", "MenuMenu", "PopupBase",
    "PopupDetailedMessage", "PopupInformativeMessage", "PopupMessage", "PopupToolboxColor", "Scrollbar",
    "SliderDark", "TabBarPalette", "TabButtonPalette", "TextareaDark", "TextareaDarkScroll",
    "TextareaHistory", "TextareaJetDark", "TextareaJetDarkScroll", "TextareaJetDarkSmall",
    "TextareaJetDarkSmallScroll", "TextareaJetDarkSmallScrollNoBackground",
    "TextareaJetDarkSmallScrollWithError", "TextareaJetDarkWithError", "TextareaPopupDark",
    "TextareaPopupJet", "TextareaRichtextNoscroll", "TextareaRichtextTool", "TextfieldCondensedLarge",
    "TextfieldCondensedLargeDark", "TextfieldCondensedLargeHeader", "TextfieldCondensedMedium",
    "TextfieldCondensedMediumDark", "TextfieldJet", "TextfieldJetCenteredDark", "TextfieldJetDark",
    "TextfieldJetMiniDarkForCombo", "TextfieldJetRightDark", "TextfieldJetSmallDark",
    "TextfieldJetSmallDarkForCombo", "TextfieldJetSmallDarkWithError", "TextfieldLibrary", "TextfieldMini",
    "TextfieldMiniForCombo", "TextfieldSearch", "TextfieldSearchDark", "TextfieldSearchMiniForCombo",
    "TextfieldSearchSmallForCombo", "TextfieldSmall", "TextfieldSmallBoldForCombo", "TextfieldSmallDark",
    "TextfieldSmallDarkForCombo", "TextfieldSmallForCombo", "TextfieldToolTextForCombo", "ToggleBreadscrum",
    "ToggleButtonGroup", "ToggleButtonGroupDark", "ToggleButtonGroupMedium", "ToggleColorPicker1",
    "ToggleColorPicker2", "ToggleColoriconPicker", "ToggleFilterDark", "ToggleIcon", "ToggleIconDark",
    "TogglePopup", "TogglePopupColor", "TogglePopupColorDark", "TogglePopupDark", "ToggleTextDark",
    "ToggleTextGrey", "ToggleTextIcon", "ToggleTextIconDark", "ToggleToolboxDark", "Toolbox", "ToolboxColor",
    "ToolboxOthers", "UIConflictsColorIcon", "UIElementsBackgroundDefaultBackground",
    "UIElementsBackgroundDefaultBackgroundDark", "UIElementsBackgroundDefaultBackgroundI2",
    "UIElementsBackgroundDisabledBackground", "UIElementsBackgroundDisabledBackgroundDark",
    "UIElementsBackgroundErrorBackground", "UIElementsBackgroundErrorBackgroundDark",
    "UIElementsBackgroundFocusedBackground", "UIElementsBackgroundFocusedBackgroundDark",
    "UIElementsBackgroundFocusedBackgroundDarkSquare", "UIElementsBackgroundHoveredBackground",
    "UIElementsBackgroundHoveredBackgroundDark", "UIElementsBackgroundLibraryButton",
    "UIElementsBackgroundMenuBackground", "UIElementsBackgroundMiniDefaultBackground",
    "UIElementsBackgroundMiniDisabledBackground", "UIElementsBackgroundOpenedBackground",
    "UIElementsBackgroundOpenedBackgroundDark", "UIElementsBackgroundOpenedBackgroundShadow",
    "UIElementsBackgroundPopupBackground", "UIElementsBackgroundPopupBackgroundDark",
    "UIElementsBackgroundRectangularColorButton", "UIElementsBackgroundReplyDefaultBackground",
    "UIElementsBackgroundSliderDefaultBackground", "UIElementsBackgroundSliderDefaultProgress",
    "UIElementsBackgroundSliderDisabledBackground", "UIElementsBackgroundSliderDisabledProgress",
    "UIElementsBackgroundTogglePopupCheckedDefaultBackground",
    "UIElementsBackgroundTogglePopupDarkCheckedDefaultBackground",
    "UIElementsBackgroundTogglePopupDarkDefaultBackground",
    "UIElementsBackgroundTogglePopupDarkDisabledBackground",
    "UIElementsBackgroundTogglePopupDefaultBackground", "UIElementsBackgroundTogglePopupDisabledBackground",
    "UIElementsCheckboxIconChecked", "UIElementsCheckboxIconCheckedHover",
    "UIElementsCheckboxIconCheckedPressed", "UIElementsCheckboxIconEmpty", "UIElementsCheckboxIconEmptyHover",
    "UIElementsCheckboxIconEmptyPressed", "UIElementsCheckboxIconPartiallyChecked",
    "UIElementsCheckboxIconPartiallyCheckedHover", "UIElementsCheckboxIconPartiallyCheckedPressed",
    "UIElementsError", "UIElementsErrorRight", "UIElementsIconArrowDown", "UIElementsIconArrowDownWhite",
    "UIElementsIconInvalid", "UIElementsIconMenu", "UIElementsIconMenuWhite", "UIElementsIconValid",
    "UIElementsIconWarning", "UIElementsLoaderMedium", "UIElementsMenuItemMenuItem",
    "UIElementsMenuItemMenuItemDark", "UIElementsToggleOff", "UIElementsToggleOffDark",
    "UIElementsToggleOffDarkDisabled", "UIElementsToggleOffDisabled", "UIElementsToggleOn",
    "UIElementsToggleOnDisabled", "UIIHMStructureElementsLogoORVOrange", "WidgetPopupPalette",
    "WidgetPopupPaletteColor",
};

// Maps a type name to its file: "ButtonIcon" becomes "qrc:/qml/Tarnel/UI/Sketch/ButtonIcon.qml".
// Resource paths are case-sensitive, so a name must match its file letter for letter. Nothing here
// checks that the file exists; a wrong name still gives a well-formed URL and shows up only when
// the type is used.
QUrl s_tarnelUISketchUrl(const char* name)
{
    // QLatin1String wraps the name without decoding it as UTF-8, which is enough for the plain
    // ASCII names used here.
    return QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/Sketch/%1.qml").arg(QLatin1String(name)));
}

} // namespace

// Adding an ordinary type takes an entry in the table and a file of the same name under the
// resource path; this method needs no change. A singleton needs its own call here, since the loop
// registers instantiable types only.
void TarnelUISketchQml::registerTypes()
{
    qmlRegisterSingletonType(s_tarnelUISketchUrl("TarnelUISketchTheme"), s_tarnelUISketchUri, 1, 0,
                             "TarnelUISketchTheme");
    // Kept apart from the theme, so QML code refers to each singleton by its own name. Neither
    // appears in the table: the loop would register it a second time, as an ordinary type.
    qmlRegisterSingletonType(s_tarnelUISketchUrl("TarnelUISketchFontLoaders"), s_tarnelUISketchUri, 1, 0,
                             "TarnelUISketchFontLoaders");
    // Each name is passed twice, once to build the URL and once as the type name, so the two
    // cannot drift apart. QML requires type names to start with a capital letter, which holds for
    // the whole table and must hold for new entries. The types share version 1.0 with the
    // singletons, so a single import brings in the entire kit.
    for (const char* name : s_tarnelUISketchTypes)
        qmlRegisterType(s_tarnelUISketchUrl(name), s_tarnelUISketchUri, 1, 0, name);
}
