import QtQuick
import Tarnel.SystemView 1.0

ClassInstancePaletteRootItem {
    minimumWidth: 280
    maximumHeight: 500
}
