pragma Singleton

import QtQuick

// Error texts of the validated text inputs.
QtObject {
    readonly property string integerErrorMessage: qsTr("Invalid integer value")
    readonly property string doubleErrorMessage: qsTr("Invalid double value")
    readonly property string hexaErrorMessage: qsTr("Invalid hexadecimal value")
    readonly property string percentageErrorMessage: qsTr("Value must be between 0 and 100")
}
