import QtQuick
import OrvalinkTarnel

TarnelModuleItem {
    property int closingCount: 0
    onClosing: (close) => {
        closingCount += 1
        close.accepted = false
    }
}
