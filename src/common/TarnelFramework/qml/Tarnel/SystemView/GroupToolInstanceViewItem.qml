import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The standard view of a group tool: a background given by the plug-in, the selection
// feedback, the instances inside it (loaded once zoomed in enough) and the points of its
// implicit IOs. Zoomed in so far that only its children matter, the group itself fades.
BasicGroupToolInstanceViewItem {
    id: root

    default property alias backgroundData: background.data
    readonly property alias isAtFirstLevel: priv.isAtFirstLevel
    readonly property alias hideLevel: priv.hideLevel
    readonly property alias headerVisible: priv.headerVisible
    property alias selectionFeedbackRadius: selectionFeedback.radius

    QtObject {
        id: priv

        readonly property bool isAtFirstLevel: !!(root.instance && root.instance.isAtFirstLevel)
        readonly property bool hasChildren: !!(root.instance && root.instance.instances
                                               && (root.instance.instances.count > 0))
        readonly property bool hideLevel: priv.hasChildren && (root.zoom >= SystemViewTheme.groupInstanceMaximumZoom)
        readonly property real childrenMinimumZoom: priv.isAtFirstLevel
                                                    ? 0
                                                    : SystemViewTheme.contentMinimumZoom
                                                      * ((root.instance && root.instance.contentScaleRelativeCoefficient)
                                                         ? root.instance.contentScaleRelativeCoefficient : 1)
        readonly property bool headerVisible: !priv.hideLevel
                                              && (priv.isAtFirstLevel || (root.zoom >= priv.childrenMinimumZoom))

        readonly property real contentLeftMargin: priv.margin("contentLeftMargin")
        readonly property real contentRightMargin: priv.margin("contentRightMargin")
        readonly property real contentTopMargin: priv.margin("contentTopMargin")
        readonly property real contentBottomMargin: priv.margin("contentBottomMargin")

        function margin(name) {
            const value = root.instance ? root.instance[name] : undefined;
            return (typeof value === "number") ? value : 5;
        }
    }

    Item {
        id: background

        objectName: "background"
        anchors.fill: parent
    }

    Rectangle {
        id: selectionFeedback

        objectName: "selectionFeedback"
        anchors.fill: parent
        color: "transparent"
        radius: 5
        antialiasing: UISettings.antialiasing
        visible: !priv.hideLevel && root.selected
        border.color: SystemViewTheme.palette.selectionColor
        border.width: !selectionFeedback.visible ? 0
                                                 : ((root.zoom > 0.66) ? 3 : Math.ceil(2 / Math.max(root.zoom, 1e-6)))
    }

    Item {
        id: content

        objectName: "content"
        anchors {
            fill: parent
            topMargin: priv.contentTopMargin
            bottomMargin: priv.contentBottomMargin
        }

        InstanceViewContentLoader {
            objectName: "childrenLoader"
            anchors {
                fill: parent
                leftMargin: priv.contentLeftMargin
                rightMargin: priv.contentRightMargin
            }
            minimumZoom: priv.childrenMinimumZoom
            zoom: root.zoom
            parentVisibleArea: root.parentVisibleArea
            instance: root.instance
            source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
        }

        ImplicitIOListView {
            objectName: "implicitInputs"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                topMargin: (root.instance && root.instance.iosTopMargin) ? root.instance.iosTopMargin : 0
            }
            visible: !priv.hideLevel
            instance: root.instance
            implicitIOsModel: root.instance ? root.instance.implicitInputs : null
            alignLeft: true
        }

        ImplicitIOListView {
            objectName: "implicitOutputs"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                topMargin: (root.instance && root.instance.iosTopMargin) ? root.instance.iosTopMargin : 0
            }
            visible: !priv.hideLevel
            instance: root.instance
            implicitIOsModel: root.instance ? root.instance.implicitOutputs : null
            alignLeft: false
        }
    }
}
