import QtQuick
import Tarnel.SystemView 1.0

Item {
    property real attachedZoom: ZoomLoader.zoom
}
