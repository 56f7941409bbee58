import QtQuick 2.15
import Tarnel.UI 1.0

// Tells that an element of the same name already lies in the chosen package. Its
// title, message and what "Keep both" and Cancel do are the opening plug-in's.
PopupInformativeMessage_Ok_Cancel {
    id: root

    property var element: null
    property string packagePath: ""

    okButtonText: qsTr("Keep both")

    onClosed: {
        root.element = null
        root.packagePath = ""
    }
}
