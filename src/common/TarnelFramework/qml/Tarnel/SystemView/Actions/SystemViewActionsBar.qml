import QtQuick
import Tarnel.UI.Effects 1.0
import Tarnel.SystemView 1.0

// The bar above the canvas with the actions that plug-ins offer for the selection of a
// view, in the order of their preferred index and name. It shows only while there are
// actions and no instance is being dragged or resized.
Item {
    id: root

    property alias systemView: contextQuery.systemView
    property alias context: contextQuery.context
    // The item whose picture the glass shows through.
    property alias background: glass.background

    readonly property bool _hasActions: (context !== null) && (sortedActions.count > 0)

    implicitHeight: 40
    implicitWidth: 2 * actionsRow.x + actionsRow.width

    opacity: (_hasActions && (context !== null) && !context.interactionInProgress) ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: 200
        }
    }

    // The glass re-captures what lies under its new place.
    onXChanged: glass.forceUpdate()
    onYChanged: glass.forceUpdate()

    SystemViewContextQuery {
        id: contextQuery
    }

    SortFilterSystemViewActions {
        id: sortedActions
        sourceModel: (root.context !== null) ? root.context.actions : null
    }

    LiquidGlassRectangle {
        id: glass
        objectName: "glass"
        anchors.fill: parent
        radius: Math.min(20, width / 2)
        color: SystemViewTheme.grey9
        colorOpacity: SystemViewTheme.isDark ? 0.25 : 0.35
        rimOpacity: SystemViewTheme.isDark ? 0.2 : 0.4
        visible: root._hasActions
    }

    Row {
        id: actionsRow
        objectName: "actionsRow"
        anchors {
            left: parent.left
            leftMargin: 7
            top: parent.top
            topMargin: 6
            bottom: parent.bottom
            bottomMargin: 6
        }
        spacing: 6

        Repeater {
            objectName: "actionsRepeater"
            model: sortedActions

            delegate: Loader {
                id: actionDelegate

                readonly property SystemViewAction action: model.qtObject
                readonly property int widgetType: model.widgetType

                objectName: "actionDelegate"
                height: actionsRow.height
                sourceComponent: {
                    switch (widgetType) {
                    case SystemViewActionWidgetType.TextButton:
                        return textButtonComponent;
                    case SystemViewActionWidgetType.IconButton:
                        return iconButtonComponent;
                    case SystemViewActionWidgetType.CustomItem:
                        return customItemComponent;
                    }
                    return null;
                }

                Component {
                    id: textButtonComponent

                    ActionsBarTextButton {
                        height: actionsRow.height
                        systemViewAction: actionDelegate.action
                        onClicked: {
                            if ((actionDelegate.action !== null) && (root.context !== null))
                                actionDelegate.action.execute(root.context);
                        }
                    }
                }

                Component {
                    id: iconButtonComponent

                    ActionsBarIconButton {
                        height: actionsRow.height
                        systemViewAction: actionDelegate.action
                        onClicked: {
                            if ((actionDelegate.action !== null) && (root.context !== null))
                                actionDelegate.action.execute(root.context);
                        }
                    }
                }

                Component {
                    id: customItemComponent

                    CustomActionContainer {
                        objectName: "customActionContainer"
                        height: actionsRow.height
                        width: (item !== null) ? Math.max(1, item.implicitWidth)
                                               : Math.max(1, (actionDelegate.action !== null)
                                                             ? actionDelegate.action.qmlImplicitWidth : 0)
                        action: actionDelegate.action
                        context: root.context
                        asynchronous: true
                        source: (actionDelegate.action !== null) ? actionDelegate.action.qmlUrl : ""
                    }
                }
            }
        }
    }
}
