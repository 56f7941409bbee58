/*
 * Fills Qt's process-wide QML type registry with the C++ classes and QML files that the canvas
 * needs, then sets up engines and application state around it. A series of helpers, one per area
 * of the canvas, makes the registrations, and registerTypes() runs them a single time behind a
 * static flag. initEngine() calls registerTypes() itself and then does the work that has to be
 * repeated for each engine. The set-up and clean-up pair works on shared state instead: the
 * settings, the plug-in manager, the undo stack, the view manager and the current document. A test
 * with plug-ins calls the set-up before its first engine and the clean-up when it is done with
 * them.
 */
#include "canvastestsupport.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/models/qmlsortfilterpackageorelementbyfullyqualifiedname.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/logs/logstream/logstreammanager.h>
#include <TarnelFramework/modules/uimodule.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelsystemviewplugingroupsatfirstlevel.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelsystemviewpluginsandgroupsingroup.h>
#include <TarnelFramework/plugins/tarnelsystemviewpluginsgroup.h>
#include <TarnelFramework/plugins/tarnelsystemviewplugintype.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/model/qmlsortfiltersystemviewactions.h>
#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/quickitems/baseinstancepaletterootitem.h>
#include <TarnelFramework/systemview/quickitems/baseinstanceviewcontentrootitem.h>
#include <TarnelFramework/systemview/quickitems/baseinstanceviewrootitem.h>
#include <TarnelFramework/systemview/quickitems/customactioncontainer.h>
#include <TarnelFramework/systemview/quickitems/customactionrootitem.h>
#include <TarnelFramework/systemview/quickitems/instancepalettecontainer.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontentloader.h>
#include <TarnelFramework/systemview/quickitems/linegrid.h>
#include <TarnelFramework/systemview/quickitems/pointgrid.h>
#include <TarnelFramework/systemview/quickitems/qmlsortfilterinstancesinsideviewport.h>
#include <TarnelFramework/systemview/quickitems/qmlsortfilterlinksinsideviewport.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>
#include <TarnelFramework/systemview/quickitems/systemviewlinkgeometry.h>
#include <TarnelFramework/systemview/quickitems/workspaceplane.h>
#include <TarnelFramework/systemview/quickitems/zoomloader.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>
#include <TarnelFramework/ui/shapes/hexagonalframe.h>
#include <TarnelFramework/ui/shapes/lozenge.h>
#include <TarnelFramework/ui/shapes/twostrokescubicbeziercurve.h>
#include <TarnelFramework/ui/quickitems/customfocusscope.h>
#include <TarnelFramework/ui/quickitems/detectinnerpressarea.h>
#include <TarnelFramework/ui/quickitems/keyboardtracker.h>
#include <TarnelFramework/ui/quickitems/mousetracker.h>
#include <TarnelFramework/ui/quickitems/throttle.h>
#include <TarnelFramework/ui/shapes/bracketframe.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

namespace {

// These strings are the module names that QML files write in their import statements, so changing
// one makes the importing files fail to find their types. Other modules, such as
// "OrvalinkTarnel.UI" and "Tarnel.SystemView.Overlays", are written as literals at the calls, so
// renaming one of those means searching the helpers.
constexpr const char* s_canvasSupportProgramUri = "OrvalinkTarnel";
constexpr const char* s_canvasSupportSystemViewUri = "Tarnel.SystemView";
// Holds just two registrations here, SystemViewThemePalette and SystemViewUtils; a file that
// imports only "Tarnel.SystemView" doesn't see them.
constexpr const char* s_canvasSupportSystemViewImplUri = "Tarnel.SystemView.impl";

// Builds the resource URL of a QML file that lies directly in the SystemView folder: "LinkItem"
// gives qrc:/qml/Tarnel/SystemView/LinkItem.qml. The name comes without its extension, which lets
// the loops below use one string both for the file and for the QML type.
QUrl s_canvasSupportSystemViewFile(const char* name)
{
    // Only the URL is built; whether the resource exists isn't checked here, nor when the URL is
    // registered. A misspelt name therefore shows up when a QML document first uses the type.
    return QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/%1.qml").arg(QLatin1String(name)));
}

// The same for files one folder deeper: "Overlays" and "CreateLinkOverlay" give
// qrc:/qml/Tarnel/SystemView/Overlays/CreateLinkOverlay.qml. The folder affects only the URL, so
// the caller still has to pass the matching module name, here "Tarnel.SystemView.Overlays", to the
// registration.
QUrl s_canvasSupportSystemViewSubFile(const char* folder, const char* name)
{
    // The two-argument arg() fills both places in one pass, so text put in for %1 is not searched
    // again for %2.
    return QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
}

// Registers the C++ objects that QML reaches by name without creating them. Registration stores
// only the provider function; an engine calls it when QML in that engine first uses the name, so
// none of these objects is fetched here.
void s_canvasSupportRegisterSingletons()
{
    const char* uri = s_canvasSupportProgramUri;
    // The two numbers are the major and minor version, so 1, 0 answers "import OrvalinkTarnel
    // 1.0". The registrations in this code all use that version.
    qmlRegisterSingletonType<SystemDocumentHandler>(uri, 1, 0, "SystemDocumentHandler",
                                                    &SystemDocumentHandler::qmlSingleton);
    qmlRegisterSingletonType<Analytics>(uri, 1, 0, "Analytics", &Analytics::qmlSingleton);
    qmlRegisterSingletonType<PluginManager>(uri, 1, 0, "PluginManager", &PluginManager::qmlSingleton);
    qmlRegisterSingletonType<UndoRedo>(uri, 1, 0, "UndoRedo", &UndoRedo::qmlSingleton);
    qmlRegisterSingletonType<NetworkConfiguration>(uri, 1, 0, "NetworkConfiguration",
                                                   &NetworkConfiguration::qmlSingleton);
    // This singleton and the next belong to the canvas module rather than the program's, so they
    // don't use the local uri.
    qmlRegisterSingletonType<CubicBezierUtils>(s_canvasSupportSystemViewUri, 1, 0, "CubicBezierUtils",
                                               &CubicBezierUtils::qmlSingleton);
    qmlRegisterSingletonType<SystemViewManager>(s_canvasSupportSystemViewUri, 1, 0, "SystemViewManager",
                                                &SystemViewManager::qmlSingleton);
}

/// The theme singleton and what it reads: the enums, the UI settings, the palettes.
void s_canvasSupportRegisterTheme()
{
    const char* uri = s_canvasSupportProgramUri;
    // This text becomes part of the QML error when a document tries to create one of the enum
    // holders below.
    const QString enumReason = QStringLiteral("enum");
    // The value types are a singleton, as in the program: the canvas asks it for labels.
    qmlRegisterSingletonType<IOValueType>(uri, 1, 0, "IOValueType", &IOValueType::qmlSingleton);
    qmlRegisterSingletonType<IOType>(uri, 1, 0, "IOType", &IOType::qmlSingleton);
    // An uncreatable type can't be instantiated from QML, but its enum values stay reachable
    // through the type name, which is all that a holder of enums needs.
    qmlRegisterUncreatableType<SystemDocumentColor>(uri, 1, 0, "SystemDocumentColor", enumReason);
    qmlRegisterUncreatableType<SystemDocumentColorUsage>(uri, 1, 0, "SystemDocumentColorUsage", enumReason);
    qmlRegisterUncreatableType<ApplicationTheme>(uri, 1, 0, "ApplicationTheme", enumReason);
    qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/TarnelTheme.qml")), "OrvalinkTarnel.UI", 1,
                             0, "TarnelTheme");
    // Unlike the enum holders above, the palette is a normal creatable type, so QML can declare
    // palette objects of its own.
    qmlRegisterType<SystemViewThemePalette>(s_canvasSupportSystemViewImplUri, 1, 0, "SystemViewThemePalette");
    qmlRegisterSingletonType<SystemViewUtils>(s_canvasSupportSystemViewImplUri, 1, 0, "SystemViewUtils",
                                              &SystemViewUtils::qmlSingleton);
    // The URL overloads take the URL first and the type name last, whereas the template ones start
    // with the module name. SystemViewTheme goes in the public module, although the palette type
    // and the utilities registered just before it are in the impl one.
    qmlRegisterSingletonType(s_canvasSupportSystemViewFile("SystemViewTheme"), s_canvasSupportSystemViewUri, 1, 0,
                             "SystemViewTheme");
}

/// The model types that the canvas QML names, and the search proxy of its class choice.
void s_canvasSupportRegisterModelTypes()
{
    const char* uri = s_canvasSupportProgramUri;
    // The model objects are made in C++ and handed to QML. Registering them as uncreatable lets
    // QML use them as property types and read their enums, while a declaration such as "Library
    // {}" fails with this text.
    const QString reason = QStringLiteral("Internal class");
    qmlRegisterUncreatableType<SystemDocumentIcon>(uri, 1, 0, "SystemDocumentIcon", QStringLiteral("enum"));
    qmlRegisterUncreatableType<SystemDocument>(uri, 1, 0, "SystemDocument", reason);
    qmlRegisterUncreatableType<Library>(uri, 1, 0, "Library", reason);
    qmlRegisterUncreatableType<Class>(uri, 1, 0, "Class", reason);
    qmlRegisterUncreatableType<SystemView>(uri, 1, 0, "SystemView", reason);
    qmlRegisterUncreatableType<SystemViewBaseInstance>(uri, 1, 0, "SystemViewBaseInstance", reason);
    qmlRegisterUncreatableType<SystemViewBaseGroupInstance>(uri, 1, 0, "SystemViewBaseGroupInstance", reason);
    qmlRegisterUncreatableType<SystemViewClassInstance>(uri, 1, 0, "SystemViewClassInstance", reason);
    qmlRegisterUncreatableType<RunningAgentInfo>(uri, 1, 0, "RunningAgentInfo", reason);
    // The QML name drops the Qml prefix of the C++ class. The name is a separate string, so
    // renaming the class leaves the QML files working, while changing the string breaks them.
    qmlRegisterType<QmlSortFilterPackageOrElementByFullyQualifiedName>(
        "OrvalinkTarnel.UI", 1, 0, "SortFilterPackageOrElementByFullyQualifiedName");
}

/// The workspace and its background.
void s_canvasSupportRegisterWorkspace()
{
    // The local uri stands for the canvas module here but for the program's module in the theme
    // and model helpers. Look at how it is set before moving a registration from one helper to
    // another.
    const char* uri = s_canvasSupportSystemViewUri;
    qmlRegisterType<LineGrid>(uri, 1, 0, "LineGrid");
    qmlRegisterType<PointGrid>(uri, 1, 0, "PointGrid");
    qmlRegisterType<WorkspacePlane>(uri, 1, 0, "WorkspacePlane");
    // A type backed by a QML file is compiled when it is first used, not when it is registered.
    // The order of such registrations therefore needn't follow which file uses which.
    qmlRegisterType(s_canvasSupportSystemViewFile("SeamlessBackground"), uri, 1, 0, "SeamlessBackground");
}

/// The filters that keep what meets the visible area.
void s_canvasSupportRegisterViewportFilters()
{
    const char* uri = s_canvasSupportSystemViewUri;
    // Both filters lose their Qml prefix in QML: documents declare
    // SortFilterInstancesInsideViewport and SortFilterLinksInsideViewport.
    qmlRegisterType<QmlSortFilterInstancesInsideViewport>(uri, 1, 0, "SortFilterInstancesInsideViewport");
    qmlRegisterType<QmlSortFilterLinksInsideViewport>(uri, 1, 0, "SortFilterLinksInsideViewport");
}

/// What draws the links.
void s_canvasSupportRegisterLinks()
{
    // The link pieces are spread over three modules: the geometry and the link items in the canvas
    // module, the curve and the hexagonal frame in "OrvalinkTarnel.UI", and the creation overlay
    // in "Tarnel.SystemView.Overlays". A document that uses pieces from several of them needs an
    // import for each.
    qmlRegisterType<SystemViewLinkGeometry>(s_canvasSupportSystemViewUri, 1, 0, "SystemViewLinkGeometry");
    qmlRegisterType<TwoStrokesCubicBezierCurve>("OrvalinkTarnel.UI", 1, 0, "TwoStrokesCubicBezierCurve");
    qmlRegisterType(s_canvasSupportSystemViewFile("LinkItem"), s_canvasSupportSystemViewUri, 1, 0, "LinkItem");
    qmlRegisterType(s_canvasSupportSystemViewFile("FrontLinkItem"), s_canvasSupportSystemViewUri, 1, 0, "FrontLinkItem");
    // The handle that draws a new link from a connection point.
    qmlRegisterType<HexagonalFrame>("OrvalinkTarnel.UI", 1, 0, "HexagonalFrame");
    // The folder argument and the last part of the module name are both Overlays, but nothing ties
    // them together, so a move to another folder has to change both.
    qmlRegisterType(s_canvasSupportSystemViewSubFile("Overlays", "CreateLinkOverlay"), "Tarnel.SystemView.Overlays", 1,
                    0, "CreateLinkOverlay");
}

/// The containers that create the instance items and palettes, and their root items.
void s_canvasSupportRegisterContainers()
{
    const char* uri = s_canvasSupportSystemViewUri;
    // The view root items come in three kinds, for class, tool and group tool instances, and the
    // palette root items below follow the same split. They are creatable because a QML file can
    // only use a C++ type as its root element if the engine is able to instantiate it.
    qmlRegisterType<BaseClassInstanceViewRootItem>(uri, 1, 0, "BaseClassInstanceViewRootItem");
    qmlRegisterType<BaseToolInstanceViewRootItem>(uri, 1, 0, "BaseToolInstanceViewRootItem");
    qmlRegisterType<BaseGroupToolInstanceViewRootItem>(uri, 1, 0, "BaseGroupToolInstanceViewRootItem");
    qmlRegisterType<BaseInstanceViewContentRootItem>(uri, 1, 0, "BaseInstanceViewContentRootItem");
    qmlRegisterType<InstanceViewContainer>(uri, 1, 0, "InstanceViewContainer");
    qmlRegisterType<ZoomLoader>(uri, 1, 0, "ZoomLoader");
    qmlRegisterType<InstanceViewContentLoader>(uri, 1, 0, "InstanceViewContentLoader");
    qmlRegisterType<InstancePaletteContainer>(uri, 1, 0, "InstancePaletteContainer");
    qmlRegisterType<ClassInstancePaletteRootItem>(uri, 1, 0, "ClassInstancePaletteRootItem");
    qmlRegisterType<ToolInstancePaletteRootItem>(uri, 1, 0, "ToolInstancePaletteRootItem");
    qmlRegisterType<GroupToolInstancePaletteRootItem>(uri, 1, 0, "GroupToolInstancePaletteRootItem");
}

/// The frames of the instances, the content of groups, the running hatch and the overlay button.
void s_canvasSupportRegisterFrames()
{
    qmlRegisterType<CustomFocusScope>("OrvalinkTarnel.UI", 1, 0, "CustomFocusScope");
    qmlRegisterType<DetectInnerPressArea>("OrvalinkTarnel.UI", 1, 0, "DetectInnerPressArea");
    // Each string serves as file name and as type name, so ResizableContainerItem comes from
    // ResizableContainerItem.qml. To add a file, extend the list; the name must start with a
    // capital letter, as QML requires of type names. Files in one folder see each other without
    // this, but documents elsewhere reach them through the module import.
    for (const char* name : {"ResizableContainerItemMouseArea", "ResizableContainerItem",
                             "ResizableInstanceContainerItem", "GroupInstanceViewContentItem", "SeamlessHatchPattern",
                             "SystemViewButtonIconDark"})
        qmlRegisterType(s_canvasSupportSystemViewFile(name), s_canvasSupportSystemViewUri, 1, 0, name);
}

/// The framework's UI kit files that the bars and tools use: the sketch kit, fonts, glass effects, shortcut
/// button, shadowed disc and round tool button.
void s_canvasSupportRegisterUiKit()
{
    // The two kits register their own types through these calls, so their names don't appear in
    // this code. The toolbar, registered later, draws on the sketch kit as well.
    ZqSketchQuick::registerTypes(true);
    TarnelUISketchQml::registerTypes();
    // Registered as a singleton, unlike the other files in this helper, so documents read it by
    // its name and don't declare an instance.
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/OrvsystemFont.qml")), "OrvalinkTarnel.UI",
                             1, 0, "OrvsystemFont");
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/ShadowedRectangle.qml")), "OrvalinkTarnel.UI", 1,
                    0, "ShadowedRectangle");
    // The disc and the round tool button of the simulation start and end tools.
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/ShadowedCircle.qml")), "OrvalinkTarnel.UI", 1, 0,
                    "ShadowedCircle");
    // Both the path and the module name contain impl, so a document has to import
    // "Tarnel.UI.Sketch.impl" to get this button; importing "Tarnel.UI.Sketch" isn't enough.
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/Sketch/impl/BigRoundButtonToolItem.qml")),
                    "Tarnel.UI.Sketch.impl", 1, 0, "BigRoundButtonToolItem");
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/ShortcutToggleButton.qml")), "Tarnel.UI", 1, 0,
                    "ShortcutToggleButton");
    // These files lie outside the SystemView folder, so the URL is built here rather than by the
    // helpers at the top: "LiquidGlassRectangle" gives
    // qrc:/qml/Tarnel/UI/Effects/LiquidGlassRectangle.qml.
    for (const char* name : {"BlueFunctionRectangle", "LiquidGlassRectangle"})
        qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/Effects/%1.qml").arg(QLatin1String(name))),
                        "Tarnel.UI.Effects", 1, 0, name);
}

/// The actions on the selection, their bar and custom items, and the shortcuts bar.
void s_canvasSupportRegisterActions()
{
    const char* uri = s_canvasSupportSystemViewUri;
    const QString reason = QStringLiteral("Internal class");
    qmlRegisterUncreatableType<SystemView>(s_canvasSupportProgramUri, 1, 0, "SystemView", reason);
    // Offered through a provider function as a singleton, unlike the enum holders of the theme,
    // which are uncreatable types.
    qmlRegisterSingletonType<SystemViewActionWidgetType>(uri, 1, 0, "SystemViewActionWidgetType",
                                                         &SystemViewActionWidgetType::qmlSingleton);
    // Actions and interaction contexts reach QML as objects made in C++, hence uncreatable. The
    // query, the filter, the container and the root item after them are declared by the QML
    // documents themselves and have to be creatable.
    qmlRegisterUncreatableType<SystemViewAction>(uri, 1, 0, "SystemViewAction", reason);
    qmlRegisterUncreatableType<SystemViewInteractionContext>(uri, 1, 0, "SystemViewInteractionContext", reason);
    // Here the QML name differs from the class: documents that say SystemViewSelection are dealing
    // with a FullSystemViewInteractionContext. Searching the QML files for the class name won't
    // find those uses.
    qmlRegisterUncreatableType<FullSystemViewInteractionContext>(uri, 1, 0, "SystemViewSelection", reason);
    qmlRegisterType<SystemViewContextQuery>(uri, 1, 0, "SystemViewContextQuery");
    qmlRegisterType<QmlSortFilterSystemViewActions>(uri, 1, 0, "SortFilterSystemViewActions");
    qmlRegisterType<CustomActionContainer>(uri, 1, 0, "CustomActionContainer");
    qmlRegisterType<CustomActionRootItem>(uri, 1, 0, "CustomActionRootItem");
    // The bar's files lie in the Actions subfolder and the shortcut files of the next loop in
    // Shortcut, each with a module of its own. A name added to the wrong list gives a URL in the
    // wrong folder, which shows only when the type is used.
    for (const char* name : {"ActionsBarIconButton", "ActionsBarTextButton", "SystemViewActionsBar"})
        qmlRegisterType(s_canvasSupportSystemViewSubFile("Actions", name), "Tarnel.SystemView.Actions", 1, 0, name);
    for (const char* name : {"BaseShortcut", "ShortcutsBar", "ShortcutGhost"})
        qmlRegisterType(s_canvasSupportSystemViewSubFile("Shortcut", name), "Tarnel.SystemView.Shortcut", 1, 0, name);
}

/// The IO lists of instances: labels and connection points.
void s_canvasSupportRegisterConnectionPoints()
{
    qmlRegisterType<Lozenge>("OrvalinkTarnel.UI", 1, 0, "Lozenge");
    const char* uri = s_canvasSupportSystemViewUri;
    // The points, labels and lists share one module and folder, so their order in the list has no
    // effect. MutableIOConnectionPoint is included so that tests can declare it by name.
    for (const char* name : {"BaseConnectionPoint", "IOConnectionPoint", "MutableIOConnectionPoint", "IOMuteFeedback",
                             "FakeIOConnectionPoint", "ImplicitIOConnectionPoint", "ImplicitIOListView",
                             "TriggerConnectionPoint", "ShadowedTriggerConnectionPoint", "IOText", "IOLabel",
                             "ClassIOLabel", "ClassIOListView"})
        qmlRegisterType(s_canvasSupportSystemViewFile(name), uri, 1, 0, name);
}

/// The items of the agents of a class instance in its palette, and the copy badge they show.
void s_canvasSupportRegisterPaletteAgents()
{
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/CopyFeedback.qml")), "Tarnel.UI", 1, 0, "CopyFeedback");
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/ToggleExpander.qml")), "Tarnel.UI", 1, 0,
                    "ToggleExpander");
    // This C++ singleton goes in the program's module, while the agent items that follow are QML
    // files with "Tarnel.SystemView.Palette" as their module.
    qmlRegisterSingletonType<LogStreamManager>(s_canvasSupportProgramUri, 1, 0, "LogStreamManager",
                                               &LogStreamManager::qmlSingleton);
    for (const char* name : {"RunningInstanceItem", "EncounteredAgentsOnHostItem", "InstanceCmdLineItem"})
        qmlRegisterType(s_canvasSupportSystemViewSubFile("Palette", name), "Tarnel.SystemView.Palette", 1, 0, name);
}

/// The items of class instances, and what their header and task time read.
void s_canvasSupportRegisterClassInstanceItems()
{
    qmlRegisterSingletonType<NetworkConfiguration>(s_canvasSupportProgramUri, 1, 0, "NetworkConfiguration",
                                                   &NetworkConfiguration::qmlSingleton);
    // A QML document as a singleton, so each engine has its own validators object, built on first
    // use.
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/TarnelValidators.qml")), "Tarnel.UI", 1, 0,
                             "TarnelValidators");
    // The suffixes are part of both the file name and the type name. ClassInstanceViewItem and its
    // _NoTrigger_NoChildren form are unrelated types to the engine, and each needs its own entry.
    for (const char* name : {"BasicClassInstanceViewItem", "ClassInstanceViewItem_NoTrigger_NoIO_NoChildren",
                             "ClassInstanceViewItem_NoTrigger_NoChildren", "ClassInstanceViewItem"})
        qmlRegisterType(s_canvasSupportSystemViewFile(name), s_canvasSupportSystemViewUri, 1, 0, name);
}

/// The toolbar of instance kinds, the plug-in types and proxies it reads, and the UI
/// pieces it is drawn with.
void s_canvasSupportRegisterToolbar()
{
    const char* pluginsUri = "Tarnel";
    const QString internalClass = QStringLiteral("Internal class");
    // Plug-ins and their groups are created in C++, so the two classes after this singleton are
    // uncreatable. The two proxies that follow are creatable, because a document declares its own
    // and sets it up.
    qmlRegisterSingletonType<TarnelSystemViewPluginType>(pluginsUri, 1, 0, "TarnelSystemViewPluginType",
                                                         &TarnelSystemViewPluginType::qmlSingleton);
    qmlRegisterUncreatableType<BaseTarnelSystemViewPlugin>(pluginsUri, 1, 0, "BaseTarnelSystemViewPlugin", internalClass);
    qmlRegisterUncreatableType<TarnelSystemViewPluginsGroup>(pluginsUri, 1, 0, "TarnelSystemViewPluginsGroup",
                                                             internalClass);
    qmlRegisterType<QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup>(
        pluginsUri, 1, 0, "SortFilterTarnelSystemViewPluginsAndGroupsInGroup");
    qmlRegisterType<QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel>(
        pluginsUri, 1, 0, "SortFilterTarnelSystemViewPluginGroupsAtFirstLevel");

    const char* uiUri = "OrvalinkTarnel.UI";
    for (const char* name : {"TarnelTheme", "TarnelFont", "OrvtarnelFont"}) {
        const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
        qmlRegisterSingletonType(url, uiUri, 1, 0, name);
    }
    // The sketch kit and ShadowedRectangle come with the UI kit's registrations.
    qmlRegisterType<BracketFrame>(uiUri, 1, 0, "BracketFrame");
    qmlRegisterType<MouseTracker>(uiUri, 1, 0, "MouseTracker");

    const char* toolbarUri = "Tarnel.SystemView.Toolbar";
    // Both the file and the type name come from the list again: "ToolBarGhost" is loaded from
    // qrc:/qml/Tarnel/SystemView/Toolbar/ToolBarGhost.qml and is imported through
    // "Tarnel.SystemView.Toolbar".
    for (const char* name : {"ToolBar", "ToolBarCollapsableGroup", "ToolBarGhost", "ToolBarPopup",
                             "ToolBarPopupSimpleItem", "ToolBarPopupSubGroupItem", "ToolBarSimpleGroup",
                             "ToolBarSimpleGroupItem"}) {
        const QUrl url(QStringLiteral("qrc:/qml/Tarnel/SystemView/Toolbar/%1.qml").arg(QLatin1String(name)));
        qmlRegisterType(url, toolbarUri, 1, 0, name);
    }
}

/// The views that tool plug-ins derive from, the fallback views and the locked-tool overlay.
void s_canvasSupportRegisterToolItems()
{
    // The fallback views are registered in the same way as the normal ones, each under its full
    // name with the underscore and suffix. The locked-tool overlay is kept out of the loop because
    // it has another folder and another module.
    for (const char* name : {"BasicToolInstanceViewItem", "ToolInstanceViewItem", "BasicGroupToolInstanceViewItem",
                             "GroupToolInstanceViewItem", "ToolIOListView", "ToolIOLabel", "ToolIOText",
                             "SystemViewItemFallback_MissingToolPlugin", "SystemViewItemFallback_QmlErrors",
                             "SystemViewItemFallback_UnsupportedType"})
        qmlRegisterType(s_canvasSupportSystemViewFile(name), s_canvasSupportSystemViewUri, 1, 0, name);
    qmlRegisterType(s_canvasSupportSystemViewSubFile("Overlays", "ToolInstanceLockedStateOverlay"),
                    "Tarnel.SystemView.Overlays", 1, 0, "ToolInstanceLockedStateOverlay");
}

/// The overlays drawn around instances and over drop targets, and the rubber band.
void s_canvasSupportRegisterInstanceOverlays()
{
    // All five names resolve in the Overlays folder. RubberBandSelection is registered separately
    // because its file lies directly in the SystemView folder and its type belongs to the canvas
    // module.
    for (const char* name : {"ClassInstanceActionsOverlay", "ToolInstanceActionsOverlay", "InstanceOverlayHandles",
                             "InstanceOverlayActionRow", "DragNDropTargetOverlay"})
        qmlRegisterType(s_canvasSupportSystemViewSubFile("Overlays", name), "Tarnel.SystemView.Overlays", 1, 0, name);
    qmlRegisterType(s_canvasSupportSystemViewFile("RubberBandSelection"), s_canvasSupportSystemViewUri, 1, 0,
                    "RubberBandSelection");
}

/// The whole canvas of a view: its drop area, its workspace and what they read. The files read the
/// program's singletons too, which only hosts that link the program register.
void s_canvasSupportRegisterZoomableView()
{
    qmlRegisterType<KeyboardTracker>("OrvalinkTarnel.UI", 1, 0, "KeyboardTracker");
    qmlRegisterType<Throttle>("OrvalinkTarnel.UI", 1, 0, "Throttle");
    qmlRegisterUncreatableType<SystemViewIO>(s_canvasSupportProgramUri, 1, 0, "SystemViewIO",
                                             QStringLiteral("Internal class"));
    // The handles of the palette popups that the view opens.
    for (const char* name : {"DragSide", "DragCorner"}) {
        // The palette handles come from the general UI folder, so neither SystemView URL helper
        // fits: "DragSide" gives qrc:/qml/OrvalinkTarnel/UI/DragSide.qml.
        qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name))),
                        "OrvalinkTarnel.UI", 1, 0, name);
    }
    for (const char* name : {"SystemViewDropArea", "Workspace", "ZoomableSystemView"})
        qmlRegisterType(s_canvasSupportSystemViewFile(name), s_canvasSupportSystemViewUri, 1, 0, name);
}

} // namespace

namespace CanvasTestSupport {

// Type registrations belong to the process and not to an engine, so one run serves the engines of
// all the tests in the executable. A new helper takes effect only once it is called from here.
void registerTypes()
{
    // A static local keeps its value between calls, and nothing sets it back, not even the
    // clean-up below.
    static bool registered = false;
    if (registered)
        return;
    // The flag is set before the work starts, so a call made from within one of the registrations
    // would return at once instead of starting the series again.
    registered = true;
    ZqQuick::registerTypes();
    s_canvasSupportRegisterTheme();
    s_canvasSupportRegisterModelTypes();
    s_canvasSupportRegisterSingletons();
    s_canvasSupportRegisterWorkspace();
    s_canvasSupportRegisterViewportFilters();
    s_canvasSupportRegisterLinks();
    s_canvasSupportRegisterContainers();
    s_canvasSupportRegisterFrames();
    s_canvasSupportRegisterUiKit();
    s_canvasSupportRegisterActions();
    s_canvasSupportRegisterConnectionPoints();
    s_canvasSupportRegisterClassInstanceItems();
    s_canvasSupportRegisterToolbar();
    s_canvasSupportRegisterPaletteAgents();
    s_canvasSupportRegisterToolItems();
    s_canvasSupportRegisterInstanceOverlays();
    s_canvasSupportRegisterZoomableView();
}


// Call this for each engine before loading canvas QML into it. The types are registered first so
// that the engine's documents can resolve their imports; the two later steps act on the given
// engine and are repeated for every one. The UIModule is a temporary that is gone when its
// statement ends, so the engine must not depend on that object afterwards.
void initEngine(QQmlEngine* engine)
{
    registerTypes();
    ZqQuick::initializeEngine(engine);
    // The icon fonts' images ("image://orvtoolsfont/...").
    UIModule().extendQmlEngine(engine);
}

// The order of the steps matters: paths and names first, then the settings, then the plug-ins, so
// that plug-in code already runs with the test's settings in place.
void prepareApplicationWithPlugins(const QString& settingsFolder, const QString& applicationName,
                                   const QString& extraPluginFolder)
{
    // Test mode makes QStandardPaths return separate test locations, which keeps the user's own
    // files out of the run.
    QStandardPaths::setTestModeEnabled(true);
    // setPath() affects only QSettings objects created afterwards, so the redirection has to come
    // before the settings are first used. Both formats are redirected, since code may open either
    // one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder);
    // A QSettings object built without arguments derives its location from these two names. A
    // distinct applicationName per test keeps the stored values of different tests apart.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(applicationName);
    TarnelSettings::instance().clearSettings();
    // Comes after the clearing, which would otherwise wipe this value too.
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    PluginManager& manager = PluginManager::instance();
    // The extra folder is made known before the manager initialises and loads its plug-ins. An
    // empty string means that there is none, and the manager keeps just the paths it already has.
    if (!extraPluginFolder.isEmpty())
        manager.addPluginPath(extraPluginFolder);
    manager.initPlugins();
    manager.loadPlugins();
}

void cleanUpApplicationWithPlugins()
{
    // The undo stack goes first, while the views and the document that its commands may refer to
    // still exist.
    UndoRedo::instance().clear();
    SystemViewManager::instance().clearAll();
    SystemDocumentHandler::instance().clearCurrentDocument();
    // Unloading comes last. Instances made by plug-ins run code from the plug-in libraries, even
    // in their destructors, so the views and the document have to let go of them while that code
    // is still loaded.
    PluginManager::instance().unloadPlugins();
}

} // namespace CanvasTestSupport
