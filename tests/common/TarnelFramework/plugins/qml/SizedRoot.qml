import QtQuick
import OrvalinkTarnel

TarnelModuleItem {
    windowWidth: 900
    windowHeight: 500
    windowTitle: "Sized extension"
}
