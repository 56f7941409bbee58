/*
 * Registers C++ classes and QML files from the resource system as version 1.0 types that QML can
 * import. The sketch types come first, through a class of their own; then three module names are
 * filled from constants. No state is kept here, since the registrations live in Qt's type system.
 */
#include "zqcommon.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

#include <ZqCommon/richtext/richtextdocumenthandler.h>
#include <ZqCommon/richtext/richtextselectedpicture.h>
#include <ZqCommon/sketch/toolboxrichtextsketchqml.h>
#include <ZqCommon/toolbar/sharedrichtexttoolbar.h>

void ZqCommon::registerTypes()
{
    ToolboxRichtextSketchQml::registerTypes();

    static constexpr const char* uri = "ZqCommon";
    static constexpr const char* controlsUri = "ZqCommon.Controls";
    static constexpr const char* sketchImplUri = "ZqCommon.Sketch.impl";
    // Turns a path relative to the resource root into a full URL: "Sketch/impl/Toolbox.qml"
    // becomes qrc:/qml/Sketch/impl/Toolbox.qml.
    const auto url = [](const char* path) { return QUrl(QStringLiteral("qrc:/qml/") + QLatin1String(path)); };

    qmlRegisterSingletonType(url("ZqCommonFont.qml"), uri, 1, 0, "ZqCommonFont");
    qmlRegisterSingletonType<SharedRichTextToolbarController>(uri, 1, 0, "SharedRichTextToolbarController",
                                                              &SharedRichTextToolbarController::qmlSingleton);
    // Being uncreatable blocks only the element form, which fails with this text; attached use
    // such as SharedRichTextToolbar.visible still works.
    qmlRegisterUncreatableType<SharedRichTextToolbarAttachedProperty>(uri, 1, 0, "SharedRichTextToolbar",
                                                                      QStringLiteral("Internal class"));
    qmlRegisterType<RichTextDocumentHandler>(uri, 1, 0, "RichTextDocumentHandler");
    qmlRegisterType<RichTextSelectedPicture>(uri, 1, 0, "RichTextSelectedPicture");

    qmlRegisterType(url("RichtextArea.qml"), controlsUri, 1, 0, "RichtextArea");
    qmlRegisterType(url("RichTextToolbar.qml"), controlsUri, 1, 0, "RichTextToolbar");
    qmlRegisterType(url("ShadowedRectangle.qml"), controlsUri, 1, 0, "ShadowedRectangle");

    // The imported name is independent of the file name: ToggleColorPicker1.qml is used in QML as
    // ToggleColorPicker.
    qmlRegisterType(url("Sketch/impl/ToggleColorPicker1.qml"), sketchImplUri, 1, 0, "ToggleColorPicker");
    qmlRegisterType(url("Sketch/impl/TogglePopupColor.qml"), sketchImplUri, 1, 0, "TogglePopupColor");
    qmlRegisterType(url("Sketch/impl/Toolbox.qml"), sketchImplUri, 1, 0, "Toolbox");
}
