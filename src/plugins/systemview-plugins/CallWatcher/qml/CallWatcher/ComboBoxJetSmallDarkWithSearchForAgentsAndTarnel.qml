import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl
import CallWatcherManager 1.0

// The agent selector of the Service Observer: the kit's searchable small dark combo box
// over the program's own entry and the agents of the view. The program's entry is drawn
// in orange, in the list and in the field.
Impl.ComboboxJetSmallDarkSearch {
    id: root

    // The entry that stands for the program itself.
    property QtObject tarnelInstance: null
    // The program's entry followed by the agents; the selector sorts and searches it.
    property alias sourceModel: agentsFilter.sourceModel

    // The field shows the program's entry: its current value, or its name typed in full.
    readonly property bool _fieldShowsTarnel: (root.tarnelInstance !== null)
                                              && (root.textfield.activeFocus
                                                  ? root.textfield.text === root.tarnelInstance.name
                                                  : root.currentValue === root.tarnelInstance)

    function _colorOf(isTarnel) {
        return isTarnel ? TarnelTheme.orange2 : TarnelUISketchTheme.orvColorWhite
    }

    sortFilter: SortFilterAgents {
        id: agentsFilter
    }

    Binding {
        target: root.textfield.defaultText
        property: "color"
        value: root._colorOf(root._fieldShowsTarnel)
    }

    delegate: ComboboxItemJetSmallDark {
        id: agentItem

        readonly property bool isTarnel: (root.tarnelInstance !== null) && (model.qtObject === root.tarnelInstance)

        objectName: "agentItem"
        implicitWidth: 200
        implicitHeight: 24
        width: ListView.view ? ListView.view.width : implicitWidth
        isFirst: index === 0
        isLast: index === root.count - 1
        highlighted: root.highlightedIndex === index
        elide: root.itemElide
        wrapMode: root.itemWrapMode
        maximumLineCount: root.itemMaximumLineCount
        selected: root.isCurrentIndex(index, model.qtObject)
        text: root.prettyPrint(model.name)
        defaultText.color: root._colorOf(agentItem.isTarnel)
        selectedDefaultText.color: root._colorOf(agentItem.isTarnel)
    }
}
