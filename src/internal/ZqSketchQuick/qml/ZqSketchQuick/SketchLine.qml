import QtQuick 2.15
import ZqSketchQuick 1.0

// A sketch line drawn with a cascading layer style.
SketchLinePrimitive {
    property SketchLayerStyle layerStyle: null

    // A line has no interior: these only accept style overrides meant for any shape.
    property color fillColor: "transparent"
    property real fillOpacity: 1.0
    property int fillRule: 0

    opacity: layerStyle ? layerStyle.opacity : 1.0
    borderPosition: layerStyle ? layerStyle.borderPosition : SketchBorderPosition.Inside
    borderColor: layerStyle ? layerStyle.borderColor : "#000000"
    borderOpacity: layerStyle ? layerStyle.borderOpacity : 1.0
    borderWidth: layerStyle ? layerStyle.borderWidth : 1.0
    borderLineCap: layerStyle ? layerStyle.borderLineCap : Qt.FlatCap
    borderLineJoin: layerStyle ? layerStyle.borderLineJoin : Qt.SvgMiterJoin
    borderDashPattern: layerStyle ? layerStyle.borderDashPattern : ""
}
