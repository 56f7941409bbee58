import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// The icon of an instance in its colour, as listed with conflicts and shortcuts.
S.UIConflictsColorIcon {
    id: root

    property int currentColor: SystemDocumentColor.GREY
    property int currentIcon: SystemDocumentIcon.ICON_CLASS

    defaultText.text: OrvsystemFont.iconEnumValueToText(currentIcon)

    Component.onCompleted: {
        defaultBackground.colorRectangle.layerStyle.fillColor = Qt.binding(() => SystemViewTheme.rawColor(root.currentColor))
    }
}
