import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The conditions of an event, sorted by their order: each row shows its short label, an
// edit and a delete button, and its editor while it is edited. The add button offers
// the kinds of condition. Rows show drag marks, but their order is not changed by a drop.
Expander {
    id: root

    property var event: null
    property bool editable: true
    readonly property alias choicePopup: choices
    // The conditions in their order; read again when one is added, removed or moved.
    readonly property var sortedConditions: {
        const list = []
        const conditions = root.event ? root.event.conditions : null
        if (!conditions)
            return list
        for (let index = 0; index < conditions.count; ++index) {
            const condition = conditions.get(index)
            condition.order // dependency
            list.push(condition)
        }
        list.sort((first, second) => first.order - second.order)
        return list
    }

    checked: true
    // Rows and editors appear and go at once; only folding is animated.
    animateNewContentAppeared: false
    animateContentHeightChanges: false
    canCreate: root.editable
    isCreateBottom: false
    defaultHeaderBackgroundColor: TarnelTheme.grey8
    defaultHeaderTextColor: TarnelTheme.white
    defaultCollapseIndicatorTextColor: TarnelTheme.grey5
    iconColor: TarnelTheme.white
    separatorColor: TarnelTheme.grey7

    headerContent: Text {
        objectName: "conditionsTitle"
        height: 32
        verticalAlignment: Text.AlignVCenter
        text: qsTr("CONDITIONS (%1)").arg(root.event && root.event.conditions ? root.event.conditions.count : 0)
        font: TarnelTheme.smallHeaderFont
        color: TarnelTheme.white
    }

    onNewContent: (controlKeyPressed, buttonClicked) => choices.openUnder(buttonClicked)

    ContextMenuChoicePopup {
        id: choices
        objectName: "conditionChoices"
        parent: root
        choices: [qsTr("Value"), qsTr("Agent")]
        onChosen: (choice) => {
            if (!root.event || !root.editable)
                return
            if (choice === qsTr("Value"))
                Chronoboard.createEmptyValueCondition(root.event)
            else if (choice === qsTr("Agent"))
                Chronoboard.createEmptyAgentCondition(root.event)
        }
    }

    DraggableList {
        id: conditionList
        objectName: "conditionList"
        width: root.width
        parentItemWhenDragged: root
        model: root.sortedConditions

        delegate: DraggableListItem {
            objectName: "conditionRow"
            itemIndex: index
            keys: ["Conditions"]
            canBeDragged: root.editable && !modelData.inEditionMode

            // A drop keeps the conditions' order.
            EffectOrConditionRow {
                objectName: "conditionItem"
                width: conditionList.width
                item: modelData
                editable: root.editable
                label: modelData.shortLabel !== "" ? modelData.shortLabel : qsTr("Unknown condition")
                editor: modelData.type === ConditionType.AGENT ? agentEditor : valueEditor
                onDeleteRequested: Chronoboard.deleteCondition(root.event, modelData)
                onEditorLoaded: (editorItem) => {
                    editorItem.event = root.event
                    editorItem.condition = modelData
                    editorItem.editable = Qt.binding(() => root.editable)
                }
            }
        }
    }

    Component {
        id: valueEditor
        ValueConditionEditionItem {}
    }
    Component {
        id: agentEditor
        AgentConditionEditionItem {}
    }
}
