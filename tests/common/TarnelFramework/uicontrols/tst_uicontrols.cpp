// Quick tests of the framework's UI kit QML. The UI module that registers these files in
// the application is not part of the test, so the set-up registers the same files from
// the library's resources under the same module names.

#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/ui/misc/filedialogsystem.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

namespace {

// Registers the C++ types and QML files that the kit's Quick tests import, then hands over to
// Quick Test's own main function. Quick Test calls the slot of Setup before it loads the test
// files, so their imports resolve. Two helpers turn lists of base names into resource URLs and
// register each name as version 1.0 of a module. Registration does not open the files: a wrong
// name or folder shows up when a test first uses the type.
void s_registerFiles(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // Folder "Tarnel/UI" and name "Slider" give qrc:/qml/Tarnel/UI/Slider.qml. The file's base
        // name is also the QML type name, so renaming a file means changing its entry in the list.
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

void s_registerSingletons(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterSingletonType(url, uri, 1, 0, name);
    }
}

} // namespace

// Quick Test finds the slots of this object by name through the meta-object. Renaming
// qmlEngineAvailable() or changing its parameter would silently skip the registrations, and the
// imports would then fail.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // Type registrations hold for the whole process, not for one engine, so the argument is
        // not needed.
        Q_UNUSED(engine)
        ZqQuick::registerTypes();
        ZqSketchQuick::registerTypes(true);
        TarnelUISketchQml::registerTypes();
        // The kit's scrollable text areas hold its ".impl" scroll bar; the shortcut list item
        // shows its icon through the kit's colour icon, in the canvas colours.
        s_registerFiles("Tarnel.UI.Sketch.impl", "Tarnel/UI/Sketch/impl", {"Scrollbar", "UIConflictsColorIcon"});
        // This text becomes the error message when QML tries to create one of these types; they
        // are there for their enumerations.
        const QString enumReason = QStringLiteral("enum");
        qmlRegisterUncreatableType<SystemDocumentColor>("OrvalinkTarnel", 1, 0, "SystemDocumentColor", enumReason);
        qmlRegisterUncreatableType<SystemDocumentIcon>("OrvalinkTarnel", 1, 0, "SystemDocumentIcon", enumReason);
        qmlRegisterUncreatableType<ApplicationTheme>("OrvalinkTarnel", 1, 0, "ApplicationTheme", enumReason);
        qmlRegisterType<SystemViewThemePalette>("Tarnel.SystemView.impl", 1, 0, "SystemViewThemePalette");
        // The engine calls the given function when QML first uses the singleton, not at
        // registration.
        qmlRegisterSingletonType<SystemViewUtils>("Tarnel.SystemView.impl", 1, 0, "SystemViewUtils",
                                                  &SystemViewUtils::qmlSingleton);
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/SystemViewTheme.qml")),
                                 "Tarnel.SystemView", 1, 0, "SystemViewTheme");
        qmlRegisterSingletonType<TarnelUtils>("OrvalinkTarnel", 1, 0, "TarnelUtils", &TarnelUtils::qmlSingleton);

        // The order of these calls does not matter between files that use one another, because
        // names are looked up when a document is loaded, after the whole slot has run.
        s_registerSingletons("OrvalinkTarnel.UI", "OrvalinkTarnel/UI",
                             {"TarnelTheme", "TarnelFont", "OrvtarnelFont", "OrvsystemFont", "OrvtoolsFont",
                              "TarnelMessages"});
        s_registerFiles("OrvalinkTarnel.UI", "OrvalinkTarnel/UI",
                        {"DragSide", "DragCorner", "DragNDropFeedback", "DraggableList", "DraggableListItem", "IText",
                         "ShadowedRectangle", "BaseComboBox", "LightComboBox", "DarkComboBox", "DarkStringComboBox",
                         "DarkObjectComboBox", "LightObjectComboBox", "LightEnumComboBox", "LightBooleanComboBox",
                         "TextField", "DarkTextField", "LightTextField", "IScrollableTextArea", "DarkPseudoTooltip", "ShadowedCircle", "CheckBox",
                         "OnOffButton", "BaseDialog", "TabButton", "ITooltip", "TextFieldErrorHandler",
                         "DarkTextFieldErrorHandler", "TooltipWithMaxWidth", "Expander", "SunkenSwitch"});
        qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);

        // One module can mix C++ types and QML files: this type and the files below share the
        // "Tarnel.UI" import.
        qmlRegisterType<FileDialogSystem>("Tarnel.UI", 1, 0, "FileDialogSystem");
        s_registerFiles("Tarnel.UI", "Tarnel/UI",
                        {"ScrollNDragList", "ScrollNDragListItem", "ListViewAutoScrollOnDrag", "FileDialogInput", "FileDialogInputDark",
                         "CertificateInput", "GhostDragCounter", "PasteFeedback", "TarnelBusyIndicator", "Slider", "CopyFeedback",
                         "PopupMessage_Ok", "PopupInformativeMessage_Ok", "PopupInformativeMessage_Ok_Cancel",
                         "PopupDetailedMessage_Ok", "DarkCertificateInput",
                         "ToggleExpander", "ShortcutToggleButton"});
        s_registerSingletons("Tarnel.UI", "Tarnel/UI", {"TarnelValidators"});
        s_registerFiles("Tarnel.UI.Shortcut", "Tarnel/UI/Shortcut", {"ShortcutListItem"});
        s_registerFiles("Tarnel.UI.Effects", "Tarnel/UI/Effects", {"BlueFunctionRectangle", "FrostGlassRectangle", "LiquidGlassRectangle"});
    }
};

// Expands to main(): it creates a Setup, runs the tst_*.qml files of the test's source directory
// and reports them under the name tst_uicontrols.
QUICK_TEST_MAIN_WITH_SETUP(tst_uicontrols, Setup)

#include "tst_uicontrols.moc"
