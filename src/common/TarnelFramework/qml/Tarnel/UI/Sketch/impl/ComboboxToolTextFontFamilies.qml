import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import "searchcombobox.js" as Search

// Chooses a font family among the installed ones, searching them while typing; each
// entry is drawn in its own family.
ComboboxToolText {
    id: root

    property string initialValue: ""
    readonly property QtObject sortFilter: SortFilterQStringListModel {
        sourceModel: TarnelUtils.fontFamilies
    }

    property string _activeFocusText: ""
    property bool _activatedTriggered: false

    function reset() {
        Search.reset(root, true)
    }

    function _initialIndex() {
        return root.indexOfValue(root.initialValue)
    }

    // Completion, model and initial value changes reset the search.
    function _selectInitialValue() {
        reset()
    }

    model: sortFilter
    currentIndex: -1
    editable: true
    valueRole: "display"
    textRole: "display"
    maximumNumberOfDisplayedItems: 10
    popupScale: sortFilter.count > 0 ? 1 : 0
    popupForceClip: true
    placeholderText: !editable ? qsTr("Font family") : (currentIndex < 0 ? initialValue : "")

    textfield.text: !root.editable ? root.displayText
                                   : (textfield.activeFocus ? root._activeFocusText : root.editText)

    onInitialValueChanged: reset()
    onUserCancel: reset()
    onActivated: Search.activated(root)

    delegate: S.ComboboxItemListTool {
        objectName: "popupItem"
        width: ListView.view ? ListView.view.width : implicitWidth
        isFirst: index === 0
        isLast: index === root.count - 1
        highlighted: root.highlightedIndex === index
        elide: root.itemElide
        selected: root.currentIndex === index
        text: model.display
        defaultText.font.family: model.display
        // Names of non-Latin families are drawn with glyphs that may not spell them.
        alwaysShowTooltipWhenHovered: !TarnelUtils.isLatinFont(model.display)
    }

    Connections {
        target: root.sortFilter

        function onSourceModelChanged() {
            Qt.callLater(root.reset)
        }
    }

    Connections {
        target: root.textfield

        function onTextEdited() {
            Search.textEdited(root)
        }

        function onAccepted() {
            root._activatedTriggered = true
        }

        function onActiveFocusChanged() {
            Search.fieldFocusChanged(root, root.currentText)
        }
    }

    Connections {
        target: root.popup

        function onClosed() {
            Search.popupClosed(root)
        }
    }
}
