import QtQuick
import Tarnel.SystemView 1.0

// The name of a tool's IO, in the tool colours.
IOText {
    defaultTextColor: SystemViewTheme.palette.toolIoTextColor
    missingTextColor: SystemViewTheme.palette.missingToolIoTextColor
}
