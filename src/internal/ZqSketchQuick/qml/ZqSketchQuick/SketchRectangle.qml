import QtQuick 2.15
import ZqSketchQuick 1.0

// A sketch rectangle drawn with a cascading layer style; without a style it
// has an inside black border of 1 and a white fill.
SketchRectanglePrimitive {
    property SketchLayerStyle layerStyle: null

    opacity: layerStyle ? layerStyle.opacity : 1.0
    borderPosition: layerStyle ? layerStyle.borderPosition : SketchBorderPosition.Inside
    borderColor: layerStyle ? layerStyle.borderColor : "#000000"
    borderOpacity: layerStyle ? layerStyle.borderOpacity : 1.0
    borderWidth: layerStyle ? layerStyle.borderWidth : 1.0
    borderLineCap: layerStyle ? layerStyle.borderLineCap : Qt.FlatCap
    borderLineJoin: layerStyle ? layerStyle.borderLineJoin : Qt.SvgMiterJoin
    borderDashPattern: layerStyle ? layerStyle.borderDashPattern : ""
    fillColor: layerStyle ? layerStyle.fillColor : "#FFFFFF"
    fillOpacity: layerStyle ? layerStyle.fillOpacity : 1.0
    fillRule: layerStyle ? layerStyle.fillRule : Qt.OddEvenFill
}
