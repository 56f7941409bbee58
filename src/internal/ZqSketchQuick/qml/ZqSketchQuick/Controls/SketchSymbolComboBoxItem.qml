import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Combo-box item whose background looks are design symbols, stacked and
// shown one at a time.
BaseSketchComboBoxItem {
    id: control

    property alias override_defaultBackground: defaultBackground.contentItem
    property alias override_activeBackground: activeBackground.contentItem
    property alias override_pressedBackground: pressedBackground.contentItem
    property alias override_selectedDefaultBackground: selectedDefaultBackground.contentItem
    property alias override_selectedActiveBackground: selectedActiveBackground.contentItem
    property alias override_selectedPressedBackground: selectedPressedBackground.contentItem
    readonly property string currentBackgroundName: backgroundLookName(name => !!control["override_" + name])

    background: Item {
        implicitWidth: Math.max(defaultBackground.implicitWidth, activeBackground.implicitWidth,
                                pressedBackground.implicitWidth)
        implicitHeight: Math.max(defaultBackground.implicitHeight, activeBackground.implicitHeight,
                                 pressedBackground.implicitHeight)

        SketchSymbolInstance {
            id: defaultBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "defaultBackground"
        }
        SketchSymbolInstance {
            id: activeBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "activeBackground"
        }
        SketchSymbolInstance {
            id: pressedBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "pressedBackground"
        }
        SketchSymbolInstance {
            id: selectedDefaultBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "selectedDefaultBackground"
        }
        SketchSymbolInstance {
            id: selectedActiveBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "selectedActiveBackground"
        }
        SketchSymbolInstance {
            id: selectedPressedBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "selectedPressedBackground"
        }
    }
}
