/*
 * Makes the system-view canvas available to QML, partly from C++ classes and partly from QML files
 * in the resources. The C++ classes are registered one by one; the QML files follow in lists,
 * which a local helper turns into addresses built from folder and type name. The main types sit in
 * Tarnel.SystemView, two supporting ones in Tarnel.SystemView.impl, and the action, overlay,
 * palette, toolbar and shortcut parts in imports of their own. All of this has to be registered
 * before a QML file that imports these names is loaded.
 */
#include "systemviewmodule.h"

#include <QMetaType>
#include <QUrl>
#include <QtQml/qqml.h>

#include <initializer_list>

#include <TarnelFramework/dragndrop/createclassinstancedragndropitem.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/model/qmlsortfiltersystemviewactions.h>
#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/model/systemviewinteractioncontext.h>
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
#include <TarnelFramework/systemview/quickitems/systemviewiorowrange.h>
#include <TarnelFramework/systemview/quickitems/qmlsortfilterlinksinsideviewport.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>
#include <TarnelFramework/systemview/quickitems/systemviewinstancepreview.h>
#include <TarnelFramework/systemview/quickitems/systemviewlinkgeometry.h>
#include <TarnelFramework/systemview/quickitems/systemviewdetailrequests.h>
#include <TarnelFramework/systemview/quickitems/systemviewoverviewitem.h>
#include <TarnelFramework/systemview/quickitems/systemviewpreview.h>
#include <TarnelFramework/systemview/quickitems/workspaceplane.h>
#include <TarnelFramework/systemview/quickitems/zoomloader.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>

namespace {

/// Registers the QML files @p names of "qrc:/qml/Tarnel/SystemView/" + @p folder under @p uri 1.0.
void s_systemViewModuleRegisterFiles(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    // The list is read only during the call, so the temporary array behind a braced list at the
    // call site lives long enough.
    for (const char* name : names) {
        // The folder goes in front of the name without a separator and so must end with a slash:
        // Actions/ and SystemViewActionsBar give
        // qrc:/qml/Tarnel/SystemView/Actions/SystemViewActionsBar.qml. One arg() call fills in
        // both values, so a percent sign in the first would not be taken for a place marker.
        const QUrl url(
            QStringLiteral("qrc:/qml/Tarnel/SystemView/%1%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        // Qt accepts only an absolute address here, hence the qrc scheme. The file is not opened
        // yet; a misspelt name surfaces when QML first uses the type.
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

} // namespace

void SystemViewModule::registerQmlTypes()
{
    const char* const uri = "Tarnel.SystemView";
    // Importing Tarnel.SystemView does not bring in the types registered under this name; a QML
    // file that uses them has to import it as well.
    const char* const implUri = "Tarnel.SystemView.impl";
    const QString internalClass = QStringLiteral("Internal class");

    // The control points that CubicBezierUtils hands to the link items.
    qRegisterMetaType<CubicBezierControlPoints>("CubicBezierControlPoints");

    qmlRegisterSingletonType<CubicBezierUtils>(uri, 1, 0, "CubicBezierUtils", &CubicBezierUtils::qmlSingleton);
    qmlRegisterSingletonType<SystemViewManager>(uri, 1, 0, "SystemViewManager", &SystemViewManager::qmlSingleton);
    qmlRegisterSingletonType<SystemViewUtils>(implUri, 1, 0, "SystemViewUtils", &SystemViewUtils::qmlSingleton);
    qmlRegisterSingletonType<SystemViewActionWidgetType>(uri, 1, 0, "SystemViewActionWidgetType",
                                                         &SystemViewActionWidgetType::qmlSingleton);

    qmlRegisterUncreatableType<SystemViewAction>(uri, 1, 0, "SystemViewAction", internalClass);
    qmlRegisterUncreatableType<SystemViewInteractionContext>(uri, 1, 0, "SystemViewInteractionContext",
                                                             internalClass);
    // The selection of a view is its full interaction context.
    qmlRegisterUncreatableType<FullSystemViewInteractionContext>(uri, 1, 0, "SystemViewSelection", internalClass);

    qmlRegisterType<BaseInstanceViewContentRootItem>(uri, 1, 0, "BaseInstanceViewContentRootItem");
    // Class, tool and group-tool instances each have their own root item, first for the views and
    // then, three lines further on, for the palettes. A QML file for one kind builds on the
    // matching type.
    qmlRegisterType<BaseClassInstanceViewRootItem>(uri, 1, 0, "BaseClassInstanceViewRootItem");
    qmlRegisterType<BaseToolInstanceViewRootItem>(uri, 1, 0, "BaseToolInstanceViewRootItem");
    qmlRegisterType<BaseGroupToolInstanceViewRootItem>(uri, 1, 0, "BaseGroupToolInstanceViewRootItem");
    qmlRegisterType<ClassInstancePaletteRootItem>(uri, 1, 0, "ClassInstancePaletteRootItem");
    qmlRegisterType<ToolInstancePaletteRootItem>(uri, 1, 0, "ToolInstancePaletteRootItem");
    qmlRegisterType<GroupToolInstancePaletteRootItem>(uri, 1, 0, "GroupToolInstancePaletteRootItem");
    qmlRegisterType<CreateClassInstanceDragNDropItem>(uri, 1, 0, "CreateClassInstanceDragNDropItem");
    qmlRegisterType<CustomActionRootItem>(uri, 1, 0, "CustomActionRootItem");
    qmlRegisterType<CustomActionContainer>(uri, 1, 0, "CustomActionContainer");
    qmlRegisterType<InstancePaletteContainer>(uri, 1, 0, "InstancePaletteContainer");
    qmlRegisterType<InstanceViewContainer>(uri, 1, 0, "InstanceViewContainer");
    qmlRegisterType<InstanceViewContentLoader>(uri, 1, 0, "InstanceViewContentLoader");
    qmlRegisterType<LineGrid>(uri, 1, 0, "LineGrid");
    qmlRegisterType<PointGrid>(uri, 1, 0, "PointGrid");
    // The Qml prefix of the C++ class is left out of the QML name, here and for the two filters
    // that follow.
    qmlRegisterType<QmlSortFilterInstancesInsideViewport>(uri, 1, 0, "SortFilterInstancesInsideViewport");
    qmlRegisterType<QmlSortFilterLinksInsideViewport>(uri, 1, 0, "SortFilterLinksInsideViewport");
    qmlRegisterType<QmlSortFilterSystemViewActions>(uri, 1, 0, "SortFilterSystemViewActions");
    qmlRegisterType<SystemViewContextQuery>(uri, 1, 0, "SystemViewContextQuery");
    qmlRegisterType<SystemViewInstancePreview>(uri, 1, 0, "SystemViewInstancePreview");
    qmlRegisterType<SystemViewIORowRange>(uri, 1, 0, "SystemViewIORowRange");
    qmlRegisterType<SystemViewLinkGeometry>(uri, 1, 0, "SystemViewLinkGeometry");
    // The QML name drops the Item ending of the C++ class.
    qmlRegisterType<SystemViewOverviewItem>(uri, 1, 0, "SystemViewOverview");
    // A singleton among creatable types: QML calls it by name and cannot declare one.
    qmlRegisterSingletonType<SystemViewDetailRequests>(uri, 1, 0, "SystemViewDetailRequests",
                                                       &SystemViewDetailRequests::qmlSingleton);
    qmlRegisterType<SystemViewPreview>(uri, 1, 0, "SystemViewPreview");

    // Goes to the impl import, unlike the lines around it, so SystemViewThemePalette {} needs
    // import Tarnel.SystemView.impl 1.0.
    qmlRegisterType<SystemViewThemePalette>(implUri, 1, 0, "SystemViewThemePalette");

    qmlRegisterType<WorkspacePlane>(uri, 1, 0, "WorkspacePlane");
    // With its attached properties (ZoomLoaderAttachedProperty), declared by the class.
    qmlRegisterType<ZoomLoader>(uri, 1, 0, "ZoomLoader");

    // Each string is both the QML type name and the file name without its ending.
    // ClassInstanceViewItem_NoTrigger_NoChildren thus stands for a file of exactly that name,
    // capitals included, since resource paths are case-sensitive.
    s_systemViewModuleRegisterFiles(
        uri, "",
        {"BaseConnectionPoint", "BasicClassInstanceViewItem", "BasicGroupToolInstanceViewItem",
         "BasicToolInstanceViewItem", "ClassInstanceViewItem_NoTrigger_NoIO_NoChildren",
         "ClassInstanceViewItem_NoTrigger_NoChildren", "ClassInstanceViewItem", "ClassInstancePaletteItem",
         "DefaultClassInstancePaletteItem", "ClassIOLabel", "ClassIOListView",
         "FakeIOConnectionPoint", "FrontLinkItem", "GroupInstanceViewContentItem", "GroupToolInstanceViewItem",
         "ImplicitIOConnectionPoint", "ImplicitIOListView", "IOConnectionPoint", "IOLabel", "IOText", "LinkItem",
         "ResizableContainerItemMouseArea", "ResizableContainerItem", "ResizableInstanceContainerItem",
         "RubberBandSelection", "SeamlessBackground", "SeamlessHatchPattern", "ShadowedTriggerConnectionPoint",
         "SystemViewButtonIconDark", "SystemViewDropArea", "SystemViewEditor"});
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/SystemViewTheme.qml")), uri, 1, 0,
                             "SystemViewTheme");
    s_systemViewModuleRegisterFiles(
        uri, "", {"ToolInstanceViewItem", "ToolIOLabel", "ToolIOListView", "ToolIOText", "TriggerConnectionPoint",
                  "Workspace", "ZoomableSystemView"});

    // From here on each folder has an import of its own. A QML file that shows the actions bar
    // must import Tarnel.SystemView.Actions, even if it already imports Tarnel.SystemView.
    s_systemViewModuleRegisterFiles("Tarnel.SystemView.Actions", "Actions/",
                                    {"ActionsBarIconButton", "ActionsBarTextButton", "SystemViewActionsBar"});
    s_systemViewModuleRegisterFiles("Tarnel.SystemView.Overlays", "Overlays/",
                                    {"ClassInstanceActionsOverlay", "DragNDropTargetOverlay", "CreateLinkOverlay",
                                     "ToolInstanceActionsOverlay", "ToolInstanceLockedStateOverlay"});
    s_systemViewModuleRegisterFiles("Tarnel.SystemView.Palette", "Palette/",
                                    {"RunningInstanceItem", "EncounteredAgentsOnHostItem", "ClassInstanceInfoPage",
                                     "ClassInstancesPage", "CommonInstancesPage", "GroupToolInstancePalette",
                                     "InstanceCmdLineItem", "ToolInstancePalette"});
    // The import is spelled Toolbar, the types ToolBar. Qt Quick Controls also has a type called
    // ToolBar, so a QML file that imports both should give one of the imports a qualifier with
    // "as".
    s_systemViewModuleRegisterFiles("Tarnel.SystemView.Toolbar", "Toolbar/",
                                    {"ToolBar", "ToolBarCollapsableGroup", "ToolBarGhost", "ToolBarPopup",
                                     "ToolBarPopupSimpleItem", "ToolBarPopupSubGroupItem", "ToolBarSimpleGroup",
                                     "ToolBarSimpleGroupItem"});
    // Only the names in the list are registered, so a further component needs both its file in
    // this folder and its entry here.
    s_systemViewModuleRegisterFiles("Tarnel.SystemView.Shortcut", "Shortcut/",
                                    {"BaseShortcut", "ShortcutsBar", "ShortcutGhost"});
}
