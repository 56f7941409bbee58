/*
 * Registers QML files from the application's resources as types of one module, which has to happen
 * before any QML importing that module is loaded.
 */
#include "toolboxrichtextsketchqml.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

void ToolboxRichtextSketchQml::registerTypes()
{
    static constexpr const char* uri = "ToolboxRichtext.Sketch";
    const auto url = [](const char* name) {
        return QUrl(QStringLiteral("qrc:/qml/ToolboxRichtext/Sketch/") + QLatin1String(name)
                    + QStringLiteral(".qml"));
    };
    qmlRegisterSingletonType(url("ToolboxRichtextSketchTheme"), uri, 1, 0, "ToolboxRichtextSketchTheme");
    qmlRegisterSingletonType(url("ToolboxRichtextSketchFontLoaders"), uri, 1, 0, "ToolboxRichtextSketchFontLoaders");
    // Each name serves as both file name and type name: "Toolbox" loads Toolbox.qml from the
    // folder above, so a renamed file needs the same change here.
    for (const char* name : {"TogglePopupColor", "ToggleIcon", "UIElementsBackgroundTogglePopupDefaultBackground",
                             "UIElementsBackgroundTogglePopupCheckedDefaultBackground",
                             "UIElementsBackgroundTogglePopupDisabledBackground", "Toolbox", "ToolboxOthers",
                             "ToolboxColor", "TogglePopup", "UIElementsErrorIcon", "ToggleColorPicker1"})
        qmlRegisterType(url(name), uri, 1, 0, name);
}
