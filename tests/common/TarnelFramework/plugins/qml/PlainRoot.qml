import QtQuick
import OrvalinkTarnel

TarnelModuleItem {
}
