import QtQuick 2.15
import ZqSketchQuick 1.0

// A control part showing one design symbol instance, hidden without one.
SketchSymbolInstance {
    visible: contentItem !== null
}
