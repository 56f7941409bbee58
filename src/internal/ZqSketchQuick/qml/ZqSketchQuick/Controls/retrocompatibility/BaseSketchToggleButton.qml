import QtQuick 2.15
import ZqSketchQuick.Controls 1.0

// Base of the toggle buttons of older generated components.
SketchToggleButton {
}
