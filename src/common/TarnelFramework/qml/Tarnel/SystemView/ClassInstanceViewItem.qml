import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.SystemView 1.0

// The item of a class instance: the box with its IO lists, the instance's children,
// its trigger input and output, the drop area that links a dragged trigger to them,
// and the time of its simulated task.
ClassInstanceViewItem_NoTrigger_NoChildren {
    id: root

    readonly property alias childrenLoader: childrenLoader
    // The trigger points and the field of the task's time exist for instances with triggers.
    readonly property Item triggerInPoint: triggerInLoader.item
    readonly property Item triggerOutPoint: triggerOutLoader.item
    // Made while a link is dragged, or while a drag is still over it; null otherwise.
    readonly property Item triggerDropArea: triggerDropLoader.item
    readonly property Item taskTimeField: taskTimeLoader.item

    readonly property QtObject _triggerIn: root.instance ? root.instance.triggerIn : null
    readonly property QtObject _triggerOut: root.instance ? root.instance.triggerOut : null
    readonly property QtObject _triggerDropTarget: root.triggerDropArea ? root.triggerDropArea.target : null
    readonly property bool _triggersOpaque: (!!root.triggerInPoint && root.triggerInPoint.containsValidDrag)
                                            || (!!root.triggerOutPoint && root.triggerOutPoint.containsValidDrag)
                                            || (!!root.triggerDropArea && root.triggerDropArea.containsDrag)
                                            || root.hovered
                                            || root.drags.count > 0

    property bool _triggerDragsOver: false

    inputsDotsColumnParent: inputsDots
    outputsDotsColumnParent: outputsDots

    // 2. Children, inside the instance's content margins: nothing is made for an instance
    // without content (it would draw nothing and take no pointer); the first child or link
    // makes it.
    InstanceViewContentLoader {
        id: childrenLoader

        objectName: "childrenLoader"
        visible: root._count(root.instance ? root.instance.instances : null) > 0
                 || root._count(root.instance ? root.instance.backLinks : null) > 0
                 || root._count(root.instance ? root.instance.frontLinks : null) > 0
        anchors.fill: parent
        anchors.leftMargin: root.instance ? root.instance.contentLeftMargin : 5
        anchors.rightMargin: root.instance ? root.instance.contentRightMargin : 5
        anchors.bottomMargin: root.instance ? root.instance.contentBottomMargin : 5
        anchors.topMargin: (root.instance ? root.instance.contentTopMargin : 62) - root.headerItem.height
        instance: root.instance
        zoom: root.zoom
        minimumZoom: root.childrenMinimumZoom
        parentVisibleArea: root.parentVisibleArea
        source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
    }

    // 4. Links a dragged trigger or IO to the trigger of this instance that suits it.
    Loader {
        id: triggerDropLoader

        objectName: "triggerDropLoader"
        parent: root.backgroundItem
        width: parent.width
        height: root.headerVisible ? root.headerItem.height : parent.height
        active: !!root.instance && (SystemViewManager.linkDragInProgress || root._triggerDragsOver)

        sourceComponent: ZqDropSubArea {
            id: triggerDropArea

            objectName: "triggerDropArea"
            // The point that the create-link overlay snaps to.
            readonly property Item destination: (triggerDropArea.target === null) ? null
                : ((triggerDropArea.target === root._triggerIn) ? root.triggerInPoint : root.triggerOutPoint)
            property QtObject target: null

            width: triggerDropLoader.width
            height: triggerDropLoader.height
            keys: ["IO", "TRIGGER"]

            function _candidateFor(source) {
                if (!root.instance || !source || !source.instance || !source.io)
                    return null;
                const candidate = SystemViewManager.getCandidateTriggerForLink(root.instance, source.instance,
                                                                               source.io);
                if (candidate && SystemViewManager.canCreateLink(root.instance, candidate, source.instance, source.io))
                    return candidate;
                return null;
            }

            onEntered: function(drag) {
                triggerDropArea.target = triggerDropArea._candidateFor(drag.source);
                if (triggerDropArea.target !== null)
                    drag.accept();
                else
                    drag.accepted = false;
            }

            onExited: function(drag) {
                triggerDropArea.target = null;
            }

            onContainsDragChanged: root._triggerDragsOver = triggerDropArea.containsDrag
            Component.onDestruction: root._triggerDragsOver = false

            onDropped: function(drop) {
                const source = drop.source;
                const target = triggerDropArea.target;
                if (target !== null && triggerDropArea._candidateFor(source) === target) {
                    SystemViewManager.createLink(root.instance, target, source.instance, source.io);
                    drop.acceptProposedAction();
                } else {
                    drop.accept(Qt.IgnoreAction);
                }
                triggerDropArea.target = null;
            }
        }
    }

    // The front layer: connection points above the children.
    Item {
        id: frontLayer

        objectName: "frontLayer"
        parent: root.frontItem
        anchors.fill: parent
        anchors.topMargin: root.headerItem.height + 10
        visible: !root.hideLevel

        Item {
            id: inputsDots

            width: parent.width
        }

        Item {
            id: outputsDots

            width: parent.width
        }
    }

    // 3. Triggers, 52 from the top.
    Loader {
        id: triggerInLoader

        // The point keeps its own position in the front item: link geometry follows it.
        parent: root.frontItem
        active: root._triggerIn !== null

        sourceComponent: TriggerConnectionPoint {
            id: triggerInPoint

            objectName: "triggerInPoint"
            x: -width / 2
            y: 52 - height / 2
            instance: root.instance
            io: root._triggerIn
            zoom: root.zoom
            forceContainsValidDragFeedback: root._triggerDropTarget !== null
                                            && root._triggerDropTarget === root._triggerIn
            opacity: (root._triggersOpaque || triggerInPoint.hasLinks || triggerInPoint.ZqOverlayItem.visible) ? 1 : 0
        }
    }

    Loader {
        id: triggerOutLoader

        // The point keeps its own position in the front item: link geometry follows it.
        parent: root.frontItem
        active: root._triggerOut !== null

        sourceComponent: TriggerConnectionPoint {
            id: triggerOutPoint

            objectName: "triggerOutPoint"
            x: root.frontItem.width - width / 2
            y: 52 - height / 2
            instance: root.instance
            io: root._triggerOut
            zoom: root.zoom
            forceContainsValidDragFeedback: root._triggerDropTarget !== null
                                            && root._triggerDropTarget === root._triggerOut
            opacity: (root._triggersOpaque || triggerOutPoint.hasLinks || triggerOutPoint.ZqOverlayItem.visible)
                     ? 1 : 0
        }
    }

    // 5. The time of the simulated task: its duration, or its countdown while it runs.
    // Only an instance that times a task has the field, kept while it fades out.
    Loader {
        id: taskTimeLoader

        parent: root.frontItem
        anchors.horizontalCenter: parent.horizontalCenter
        y: 49 - height / 2
        active: (!!root.instance && root.instance.handleSimulationTimer) || taskTimeLoader._shown

        // A field made with the item shows at once; one made later fades in.
        property bool _fadesIn: false
        // The field shows, or fades out. Set by the field: bound to it, it would loop through
        // `active` as the field goes.
        property bool _shown: false

        Component.onCompleted: taskTimeLoader._fadesIn = true

        sourceComponent: S.TextfieldJetCenteredDark {
            id: taskTimeField

            objectName: "taskTimeField"
            readonly property bool shown: !!(root.instance && root.instance.handleSimulationTimer)
                                          && !root.unzoomedHeaderVisible
            property bool _made: false

            Component.onCompleted: {
                taskTimeField._made = true;
                taskTimeLoader._shown = taskTimeField.visible;
            }
            onVisibleChanged: taskTimeLoader._shown = taskTimeField.visible

            opacity: (taskTimeField.shown && taskTimeField._made) ? 1 : 0
            visible: opacity > 0
            readOnly: root.simulationIsActive
            validator: TarnelValidators.time

            Binding on text {
                when: !taskTimeField.activeFocus
                value: root.instance ? (root.simulationIsActive ? root.instance.simulationCountdownStr
                                                                : root.instance.simulationDurationStr) : ""
            }

            Behavior on opacity {
                enabled: taskTimeLoader._fadesIn

                NumberAnimation {
                    duration: TarnelTheme.motion.duration.fast
                }
            }

            onActiveFocusChanged: {
                if (taskTimeField.activeFocus)
                    taskTimeField.selectAll();
            }

            onEditingFinished: {
                if (root.instance && !root.simulationIsActive && taskTimeField.text !== root.instance.simulationDurationStr)
                    SystemViewManager.updateInstanceSimulationDuration(root.instance, taskTimeField.text);
            }
        }
    }
}
