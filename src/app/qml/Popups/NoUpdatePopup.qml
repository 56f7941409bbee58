import QtQuick
import QtQuick.Templates as T
import Tarnel.UI 1.0

// The result of an update check that found nothing.
PopupMessage_Ok {
    width: 400
    anchors.centerIn: T.Overlay.overlay
    text: qsTr("No updates found.\nYou are running the latest version %1.").arg(Qt.application.version)
}
