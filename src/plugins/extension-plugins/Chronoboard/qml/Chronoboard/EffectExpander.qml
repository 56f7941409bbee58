import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The effects of an event, sorted by their order: each row shows its short label, an
// edit and a delete button, and its editor while it is edited. The add button offers
// the kinds of effect; rows are reordered by dragging them.
Expander {
    id: root

    property var event: null
    property bool editable: true
    readonly property alias choicePopup: choices
    // The effects in their order; read again when one is added, removed or moved.
    readonly property var sortedEffects: {
        const list = []
        const effects = root.event ? root.event.effects : null
        if (!effects)
            return list
        for (let index = 0; index < effects.count; ++index) {
            const effect = effects.get(index)
            effect.order // dependency
            list.push(effect)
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
        objectName: "effectsTitle"
        height: 32
        verticalAlignment: Text.AlignVCenter
        text: qsTr("EFFECTS (%1)").arg(root.event && root.event.effects ? root.event.effects.count : 0)
        font: TarnelTheme.smallHeaderFont
        color: TarnelTheme.white
    }

    onNewContent: (controlKeyPressed, buttonClicked) => choices.openUnder(buttonClicked)

    ContextMenuChoicePopup {
        id: choices
        objectName: "effectChoices"
        parent: root
        choices: [qsTr("Value"), qsTr("Service"), qsTr("Mapping")]
        onChosen: (choice) => {
            if (!root.event || !root.editable)
                return
            if (choice === qsTr("Value"))
                Chronoboard.createEmptyIOPEffect(root.event)
            else if (choice === qsTr("Service"))
                Chronoboard.createEmptyServiceEffect(root.event)
            else if (choice === qsTr("Mapping"))
                Chronoboard.createEmptyMappingEffect(root.event)
        }
    }

    DraggableList {
        id: effectList
        objectName: "effectList"
        width: root.width
        parentItemWhenDragged: root
        model: root.sortedEffects

        delegate: DraggableListItem {
            objectName: "effectRow"
            itemIndex: index
            keys: ["Effects"]
            canBeDragged: root.editable && !modelData.inEditionMode

            onUpdateItemModelIndex: (from, to) => {
                const effects = root.sortedEffects
                if (root.editable && from >= 0 && to >= 0 && from < effects.length && to < effects.length)
                    Chronoboard.moveEffectInList(root.event, effects[from].order, effects[to].order)
            }

            EffectOrConditionRow {
                objectName: "effectItem"
                width: effectList.width
                item: modelData
                editable: root.editable
                label: modelData.shortLabel !== "" ? modelData.shortLabel : qsTr("Unknown effect")
                editor: {
                    switch (modelData.type) {
                    case EffectType.IOP: return iopEditor
                    case EffectType.SERVICE: return serviceEditor
                    case EffectType.MAPPING: return mappingEditor
                    case EffectType.AGENTONOFF: return agentOnOffEditor
                    }
                    return null
                }
                onDeleteRequested: Chronoboard.deleteEffect(root.event, modelData)
                onEditorLoaded: (editorItem) => {
                    editorItem.event = root.event
                    editorItem.effect = modelData
                    editorItem.editable = Qt.binding(() => root.editable)
                }
            }
        }
    }

    Component {
        id: iopEditor
        IOPEffectEditionItem {}
    }
    Component {
        id: serviceEditor
        ServiceEffectEditionItem {}
    }
    Component {
        id: mappingEditor
        MappingEffectEditionItem {}
    }
    Component {
        id: agentOnOffEditor
        AgentOnOffEditionItem {}
    }
}
