import QtQuick 2.15
import ZqSketchQuick.Controls.impl 1.0

// Background of the list popup of older generated combo boxes, a design symbol.
SketchControlSymbolPart {
    id: root

    property alias override_popupBackground: root.contentItem
}
