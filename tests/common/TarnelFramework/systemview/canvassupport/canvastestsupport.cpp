#include "canvastestsupport.h"

#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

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
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/quickitems/baseinstancepaletterootitem.h>
#include <TarnelFramework/systemview/quickitems/baseinstanceviewcontentrootitem.h>
#include <TarnelFramework/systemview/quickitems/baseinstanceviewrootitem.h>
#include <TarnelFramework/systemview/quickitems/instancepalettecontainer.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontentloader.h>
#include <TarnelFramework/systemview/quickitems/linegrid.h>
#include <TarnelFramework/systemview/quickitems/pointgrid.h>
#include <TarnelFramework/systemview/quickitems/qmlsortfilterinstancesinsideviewport.h>
#include <TarnelFramework/systemview/quickitems/qmlsortfilterlinksinsideviewport.h>
#include <TarnelFramework/systemview/quickitems/systemviewlinkgeometry.h>
#include <TarnelFramework/systemview/quickitems/workspaceplane.h>
#include <TarnelFramework/systemview/quickitems/zoomloader.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/zqquick.h>

namespace {

constexpr const char* s_canvasSupportProgramUri = "OrvalinkTarnel";
constexpr const char* s_canvasSupportSystemViewUri = "Tarnel.SystemView";
constexpr const char* s_canvasSupportSystemViewImplUri = "Tarnel.SystemView.impl";

QUrl s_canvasSupportSystemViewFile(const char* name)
{
    return QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/%1.qml").arg(QLatin1String(name)));
}

void s_canvasSupportRegisterSingletons()
{
    const char* uri = s_canvasSupportProgramUri;
    qmlRegisterSingletonType<SystemDocumentHandler>(uri, 1, 0, "SystemDocumentHandler",
                                                    &SystemDocumentHandler::qmlSingleton);
    qmlRegisterSingletonType<Analytics>(uri, 1, 0, "Analytics", &Analytics::qmlSingleton);
    qmlRegisterSingletonType<PluginManager>(uri, 1, 0, "PluginManager", &PluginManager::qmlSingleton);
    qmlRegisterSingletonType<UndoRedo>(uri, 1, 0, "UndoRedo", &UndoRedo::qmlSingleton);
    qmlRegisterSingletonType<CubicBezierUtils>(s_canvasSupportSystemViewUri, 1, 0, "CubicBezierUtils",
                                               &CubicBezierUtils::qmlSingleton);
    qmlRegisterSingletonType<SystemViewManager>(s_canvasSupportSystemViewUri, 1, 0, "SystemViewManager",
                                                &SystemViewManager::qmlSingleton);
}

/// The theme singleton and what it reads: the enums, the UI settings, the palettes.
void s_canvasSupportRegisterTheme()
{
    const char* uri = s_canvasSupportProgramUri;
    const QString enumReason = QStringLiteral("enum");
    qmlRegisterUncreatableType<IOValueType>(uri, 1, 0, "IOValueType", enumReason);
    qmlRegisterUncreatableType<SystemDocumentColor>(uri, 1, 0, "SystemDocumentColor", enumReason);
    qmlRegisterUncreatableType<SystemDocumentColorUsage>(uri, 1, 0, "SystemDocumentColorUsage", enumReason);
    qmlRegisterUncreatableType<ApplicationTheme>(uri, 1, 0, "ApplicationTheme", enumReason);
    qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);
    qmlRegisterType<SystemViewThemePalette>(s_canvasSupportSystemViewImplUri, 1, 0, "SystemViewThemePalette");
    qmlRegisterSingletonType<SystemViewUtils>(s_canvasSupportSystemViewImplUri, 1, 0, "SystemViewUtils",
                                              &SystemViewUtils::qmlSingleton);
    qmlRegisterSingletonType(s_canvasSupportSystemViewFile("SystemViewTheme"), s_canvasSupportSystemViewUri, 1, 0,
                             "SystemViewTheme");
}

/// The model types that the canvas QML names, and the search proxy of its class choice.
void s_canvasSupportRegisterModelTypes()
{
    const char* uri = s_canvasSupportProgramUri;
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
    qmlRegisterType<QmlSortFilterPackageOrElementByFullyQualifiedName>(
        "OrvalinkTarnel.UI", 1, 0, "SortFilterPackageOrElementByFullyQualifiedName");
}

/// The workspace and its background.
void s_canvasSupportRegisterWorkspace()
{
    const char* uri = s_canvasSupportSystemViewUri;
    qmlRegisterType<LineGrid>(uri, 1, 0, "LineGrid");
    qmlRegisterType<PointGrid>(uri, 1, 0, "PointGrid");
    qmlRegisterType<WorkspacePlane>(uri, 1, 0, "WorkspacePlane");
    qmlRegisterType(s_canvasSupportSystemViewFile("SeamlessBackground"), uri, 1, 0, "SeamlessBackground");
}

/// The filters that keep what meets the visible area.
void s_canvasSupportRegisterViewportFilters()
{
    const char* uri = s_canvasSupportSystemViewUri;
    qmlRegisterType<QmlSortFilterInstancesInsideViewport>(uri, 1, 0, "SortFilterInstancesInsideViewport");
    qmlRegisterType<QmlSortFilterLinksInsideViewport>(uri, 1, 0, "SortFilterLinksInsideViewport");
}

/// What draws the links.
void s_canvasSupportRegisterLinks()
{
    qmlRegisterType<SystemViewLinkGeometry>(s_canvasSupportSystemViewUri, 1, 0, "SystemViewLinkGeometry");
}

/// The containers that create the instance items and palettes, and their root items.
void s_canvasSupportRegisterContainers()
{
    const char* uri = s_canvasSupportSystemViewUri;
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

} // namespace

namespace CanvasTestSupport {

void registerTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ZqQuick::registerTypes();
    s_canvasSupportRegisterTheme();
    s_canvasSupportRegisterModelTypes();
    s_canvasSupportRegisterSingletons();
    s_canvasSupportRegisterWorkspace();
    s_canvasSupportRegisterViewportFilters();
    s_canvasSupportRegisterLinks();
    s_canvasSupportRegisterContainers();
}


void initEngine(QQmlEngine* engine)
{
    registerTypes();
    ZqQuick::initializeEngine(engine);
}

} // namespace CanvasTestSupport
