import QtQuick
import ZqQuick
import OrvalinkTarnel
import OrvalinkTarnel.UI

// Content of an agent's log-stream window: the log view over the window's stream.
TarnelLogStreamItem {
    id: root

    readonly property alias logsView: logsView

    Binding {
        target: (root.Window.window && ApplicationUtils.isDebug) ? root.Window.window.ZqQuickDebug : null
        property: "visualizationMode"
        // Tarnel is only read by debug builds.
        value: ApplicationUtils.isDebug ? Tarnel.debugVisualizationMode : 0
        when: root.Window.window !== null && ApplicationUtils.isDebug
    }

    Connections {
        target: root.logStream
        function onModelUpdated() { logsView.positionListViewAtEndIfNeeded(); }
    }

    LogsView {
        id: logsView
        objectName: "logsView"
        anchors.fill: parent
        possibleTypes: LogStreamManager.logTypes
        logsAreClickable: false
        logs: root.logStream ? root.logStream.logs : null

        function typeToColor(type) {
            return TarnelTheme.logTWrapperColor(type);
        }

        onClearLogs: {
            if (root.logStream)
                root.logStream.clearLogs();
        }
    }
}
