/*
 * Registers the QML types of several modules with the QML type system and gives an engine its
 * icon-font image providers. C++ classes are registered directly, while QML files go through two
 * helpers that derive each resource URL from the module name. Registrations are process-wide and
 * need no engine, but must be made before a document that imports these modules is loaded; image
 * providers belong to one engine and are added to it separately. The QML files are named here
 * without being loaded, so a component may use a type registered further down.
 */
#include "uimodule.h"

#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqml.h>
#include <QtQuickTemplates2/private/qquickapplicationwindow_p.h>

#include <initializer_list>

#include <TarnelFramework/chronoboard/qmlsortfilterspeeds.h>
#include <TarnelFramework/chronoboard/speed.h>
#include <TarnelFramework/document/models/qmlsortfilter.h>
#include <TarnelFramework/document/models/qmlsortfilterintlistmodel.h>
#include <TarnelFramework/document/models/qmlsortfilterpackageorelementbyfullyqualifiedname.h>
#include <TarnelFramework/document/models/qmlsortfilterqstringlistmodel.h>
#include <TarnelFramework/global/iconfontprovider.h>
#include <TarnelFramework/plugins/tarnelquickview.h>
#include <TarnelFramework/ui/misc/dynamicapplicationwindow.h>
#include <TarnelFramework/ui/misc/filedialogsystem.h>
#include <TarnelFramework/ui/misc/tarnelapplicationwindow.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/quickitems/collapsiblecolumn.h>
#include <TarnelFramework/ui/quickitems/customdoublevalidator.h>
#include <TarnelFramework/ui/quickitems/customfocusscope.h>
#include <TarnelFramework/ui/quickitems/detectinnerpressarea.h>
#include <TarnelFramework/ui/quickitems/keyboardtracker.h>
#include <TarnelFramework/ui/quickitems/mousetracker.h>
#include <TarnelFramework/ui/quickitems/pressarea.h>
#include <TarnelFramework/ui/quickitems/qmlfontstyleslistmodel.h>
#include <TarnelFramework/ui/quickitems/throttle.h>
#include <TarnelFramework/ui/shapes/border.h>
#include <TarnelFramework/ui/shapes/bracket.h>
#include <TarnelFramework/ui/shapes/bracketframe.h>
#include <TarnelFramework/ui/shapes/corner.h>
#include <TarnelFramework/ui/shapes/curlybracketframe.h>
#include <TarnelFramework/ui/shapes/hexagonalframe.h>
#include <TarnelFramework/ui/shapes/lozenge.h>
#include <TarnelFramework/ui/shapes/twostrokescubicbeziercurve.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>

namespace {
// Shared by the three providers created in extendQmlEngine(), which keeps their default sizes
// equal.
const int UIMODULE_ICON_SIZE = 16;

/// Registers the QML files @p names of "qrc:/qml/" + @p uri (dots turned into slashes) under @p uri 1.0.
void s_uiModuleRegisterFiles(const char* uri, std::initializer_list<const char*> names)
{
    // The module name alone decides the folder: "Tarnel.UI.Shortcut" becomes "Tarnel/UI/Shortcut",
    // so "ShortcutListItem" is looked up at qrc:/qml/Tarnel/UI/Shortcut/ShortcutListItem.qml. A
    // component moved to another module therefore needs its file moved to the matching resource
    // folder.
    const QString folder = QString::fromLatin1(uri).replace(QLatin1Char('.'), QLatin1Char('/'));
    // Each name serves both as the file's base name and as the QML type name, so it must start
    // with a capital letter and renaming the file renames the type. A name without a matching file
    // goes unnoticed here and fails when a document first uses the type.
    for (const char* name : names)
        qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/%1/%2.qml").arg(folder, QLatin1String(name))), uri, 1, 0, name);
}

/// The same for QML files declared singletons.
void s_uiModuleRegisterSingletonFiles(const char* uri, std::initializer_list<const char*> names)
{
    const QString folder = QString::fromLatin1(uri).replace(QLatin1Char('.'), QLatin1Char('/'));
    for (const char* name : names) {
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(folder, QLatin1String(name)));
        qmlRegisterSingletonType(url, uri, 1, 0, name);
    }
}

} // namespace

void UIModule::registerQmlTypes()
{
    // These strings are what QML documents import and, for components written in QML, also the
    // resource folder: "OrvalinkTarnel.UI" stands for qrc:/qml/OrvalinkTarnel/UI/. Changing one
    // breaks the imports and the file lookup together.
    const char* const uiUri = "OrvalinkTarnel.UI";
    const char* const tarnelUiUri = "Tarnel.UI";
    // The engine reports this text when a document tries to instantiate one of the uncreatable
    // types below.
    const QString internalClass = QStringLiteral("Internal class");

    s_uiModuleRegisterSingletonFiles(uiUri, {"TarnelFont", "OrvtarnelFont", "OrvsystemFont", "OrvtoolsFont"});

    qmlRegisterType<DynamicApplicationWindow>(uiUri, 1, 0, "DynamicApplicationWindow");
    qmlRegisterType<TarnelApplicationWindow>(uiUri, 1, 0, "TarnelApplicationWindow");
    // The application window's members up to revision 3 (menu bar, palette) and its attached
    // properties, seen through the two window types above.
    qmlRegisterRevision<QQuickApplicationWindow, 3>(uiUri, 1, 0);

    // QML may name this type, for instance as a property type, but cannot create one; its objects
    // have to come from C++.
    qmlRegisterUncreatableType<TarnelQuickView>(uiUri, 1, 0, "TarnelQuickView", internalClass);
    // The callback is passed, not called: an engine runs it when the singleton is first needed
    // there.
    qmlRegisterSingletonType<UISettings>(uiUri, 1, 0, "UISettings", &UISettings::qmlSingleton);

    qmlRegisterType<CollapsibleColumn>(uiUri, 1, 0, "CollapsibleColumn");
    qmlRegisterType<Border>(uiUri, 1, 0, "Border");
    qmlRegisterType<Bracket>(uiUri, 1, 0, "Bracket");
    qmlRegisterType<BracketFrame>(uiUri, 1, 0, "BracketFrame");
    qmlRegisterType<Corner>(uiUri, 1, 0, "Corner");
    qmlRegisterType<CurlyBracketFrame>(uiUri, 1, 0, "CurlyBracketFrame");
    qmlRegisterType<DetectInnerPressArea>(uiUri, 1, 0, "DetectInnerPressArea");
    qmlRegisterType<HexagonalFrame>(uiUri, 1, 0, "HexagonalFrame");
    qmlRegisterType<KeyboardTracker>(uiUri, 1, 0, "KeyboardTracker");
    qmlRegisterType<Lozenge>(uiUri, 1, 0, "Lozenge");
    qmlRegisterType<MouseTracker>(uiUri, 1, 0, "MouseTracker");
    qmlRegisterType<PressArea>(uiUri, 1, 0, "PressArea");
    qmlRegisterType<Throttle>(uiUri, 1, 0, "Throttle");
    qmlRegisterType<TwoStrokesCubicBezierCurve>(uiUri, 1, 0, "TwoStrokesCubicBezierCurve");
    qmlRegisterType<CustomFocusScope>(uiUri, 1, 0, "CustomFocusScope");
    qmlRegisterType<CustomDoubleValidator>(uiUri, 1, 0, "CustomDoubleValidator");
    // The QML name drops the "Qml" prefix of the class, as it does for the sort filters below;
    // documents must use the short form.
    qmlRegisterType<QmlFontStylesListModel>(uiUri, 1, 0, "FontStylesListModel");
    qmlRegisterType<QmlSortFilter>(uiUri, 1, 0, "SortFilter");
    qmlRegisterType<QmlSortFilterPackageOrElementByFullyQualifiedName>(
        uiUri, 1, 0, "SortFilterPackageOrElementByFullyQualifiedName");
    qmlRegisterType<QmlSortFilterIntListModel>(uiUri, 1, 0, "SortFilterIntListModel");
    qmlRegisterType<QmlSortFilterQStringListModel>(uiUri, 1, 0, "SortFilterQStringListModel");

    s_uiModuleRegisterSingletonFiles(uiUri, {"TarnelTheme", "TarnelMessages"});

    // ShadowedCircle: the disc of the round tool button below and of tool plug-ins' items.
    s_uiModuleRegisterFiles(uiUri,
                            {"ShadowedRectangle", "ShadowedCircle", "DragNDropFeedback", "DragCorner", "DragSide",
                             "DraggableListItem", "DraggableList", "TextField", "TextFieldErrorHandler", "Expander",
                             "CheckBox", "TabButton", "SunkenSwitch", "OnOffButton", "BaseDialog", "BaseComboBox",
                             "DarkComboBox", "DarkStringComboBox", "DarkObjectComboBox", "DarkTextField",
                             "DarkPseudoTooltip", "DarkTextFieldErrorHandler", "TooltipWithMaxWidth", "LightComboBox",
                             "LightObjectComboBox", "LightBooleanComboBox", "LightEnumComboBox", "LightTextField",
                             "IScrollableTextArea", "ITooltip", "IText"});

    // From here on types go into a second module, so a document that uses both groups needs both
    // imports.
    s_uiModuleRegisterSingletonFiles(tarnelUiUri, {"TarnelValidators"});
    qmlRegisterType<FileDialogSystem>(tarnelUiUri, 1, 0, "FileDialogSystem");
    qmlRegisterType<QmlSortFilterSpeeds>(tarnelUiUri, 1, 0, "SortFilterSpeeds");
    qmlRegisterUncreatableType<Speed>(tarnelUiUri, 1, 0, "Speed", internalClass);
    // Underscores stay as they are, since dots are replaced in the module name and not in the
    // component names: "PopupMessage_Ok" is read from PopupMessage_Ok.qml.
    s_uiModuleRegisterFiles(tarnelUiUri,
                            {"PopupDetailedMessage_Ok", "PopupInformativeMessage_Ok",
                             "PopupInformativeMessage_Ok_Cancel", "PopupMessage_Ok", "BaseExtensionShortcut", "CertificateInput",
                             "TarnelBusyIndicator", "CopyFeedback", "DarkCertificateInput", "FileDialogInput",
                             "FileDialogInputDark", "GhostDragCounter", "ListViewAutoScrollOnDrag", "PasteFeedback",
                             "ToggleExpander", "ScrollNDragList", "ScrollNDragListItem", "ShortcutToggleButton",
                             "Slider", "SpeedItem"});
    // A module of its own, despite the common prefix: importing "Tarnel.UI" does not bring this
    // component in.
    s_uiModuleRegisterFiles("Tarnel.UI.Shortcut", {"ShortcutListItem"});
    s_uiModuleRegisterFiles("Tarnel.UI.Effects",
                            {"BlueFunctionRectangle", "FrostGlassRectangle", "LiquidGlassRectangle"});

    // The design kit's components ("Tarnel.UI.Sketch"), then its hand-written parts.
    TarnelUISketchQml::registerTypes();
    // Resource paths are case-sensitive, so the last folder has to be spelt in lower case like the
    // module name: qrc:/qml/Tarnel/UI/Sketch/impl/.
    s_uiModuleRegisterFiles("Tarnel.UI.Sketch.impl",
                            {"BigRoundButtonToolItem", "ButtonColoriconPicker", "ColorsIconsPopup", "ColorsPopup",
                             "ColorsToolbar", "ComboboxIo", "ComboboxJetSmallDark", "ComboboxJetSmallDarkSearch",
                             "ComboboxMiniEnum", "ComboboxSearchMiniWithError", "ComboboxSearchWithError",
                             "ComboboxSmallDark", "ComboboxSmallDarkBoolean", "ComboboxSmallDarkEnum",
                             "ComboboxSmallDarkUntypedData", "ComboboxToolText", "ComboboxToolTextFontFamilies",
                             "ComboboxToolTextFontSizes", "ComboboxToolTextFontStyles", "ImageResizeOverlay",
                             "ImageResizeOverlayCornerHandle", "Scrollbar", "SliderDark", "TextareaJetDark",
                             "TextareaRichtextNoscroll", "ToggleColoriconPicker", "ToggleColorPicker1",
                             "ToggleColorPicker2", "TogglePopupColor", "TogglePopupColorDark", "Toolbox",
                             "UIConflictsColorIcon"});
}


void UIModule::extendQmlEngine(QQmlEngine* engine)
{
    // Checked before the first provider is allocated, as without an engine nothing would take
    // ownership of it.
    if (engine == nullptr)
        return;
    engine->addImageProvider(QStringLiteral("orvtarnelfont"),
                             new IconFontProvider(QStringLiteral(":/resources/fonts/orvtarnel-icons/config.json"), UIMODULE_ICON_SIZE));
    engine->addImageProvider(QStringLiteral("orvsystemfont"),
                             new IconFontProvider(QStringLiteral(":/resources/fonts/orvsystem-icons/config.json"), UIMODULE_ICON_SIZE));
    engine->addImageProvider(QStringLiteral("orvtoolsfont"),
                             new IconFontProvider(QStringLiteral(":/resources/fonts/orvtools-icons/config.json"), UIMODULE_ICON_SIZE));
}
