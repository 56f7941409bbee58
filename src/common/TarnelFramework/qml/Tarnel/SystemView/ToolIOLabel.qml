import QtQuick
import Tarnel.SystemView 1.0

// The label of a tool's IO, in the tool colours.
IOLabel {
    defaultTextColor: SystemViewTheme.palette.toolIoTextColor
    missingTextColor: SystemViewTheme.palette.missingToolIoTextColor
}
