import QtQuick
import OrvalinkTarnel

// The names the start-up's engine offers under "OrvalinkTarnel": the program's
// singletons and one of the framework's.
Item {
    readonly property var tarnel: Tarnel
    readonly property var applicationUtils: ApplicationUtils
    readonly property var updater: TarnelUpdater
    readonly property var modelweave: Modelweave
}
