import QtQuick
import OrvalinkTarnel

// The names the start-up's engine offers under "OrvalinkTarnel": the program's
// singletons and some of the framework's (a singleton and a view of its files).
Item {
    readonly property var tarnel: Tarnel
    readonly property var applicationUtils: ApplicationUtils
    readonly property var updater: TarnelUpdater
    readonly property var modelweave: Modelweave
    readonly property Component logsView: Component { LogsView {} }
}
