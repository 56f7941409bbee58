import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0

// Background of the list popup of older generated combo boxes, a vector rectangle.
SketchControlMaterialPart {
    id: root

    property alias popupBackground: root.partData
}
