import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design tab bar "TabBarPalette".
SketchTabBar {
    id: root

    property alias tabButtonInfoNotselected: tabButtonInfoNotselected
    property alias tabButtonInfoNotselectedCopy: tabButtonInfoNotselectedCopy

    // The design puts the second tab at x 25.
    spacing: 16

    TabButtonPalette {
        id: tabButtonInfoNotselected
        objectName: "tabButtonInfoNotselected"
        width: 9
        height: 18
    }

    TabButtonPalette {
        id: tabButtonInfoNotselectedCopy
        objectName: "tabButtonInfoNotselectedCopy"
        width: 9
        height: 18
    }
}
