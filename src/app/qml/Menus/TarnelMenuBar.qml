import QtQuick
import QtQuick.Controls.Fusion as F
import QtQuick.Templates as T
import ZqQuick 1.0
import OrvalinkTarnel 1.0

// The main window's menu bar, drawn by Qt Quick Controls in the Fusion style. It knows
// no operation: every entry emits a signal that the window turns into a call, and the
// window feeds it what it shows. Signals go out on the next turn of the event loop,
// once the menu has closed, except the few marked as direct.
F.MenuBar {
    id: root

    property var recentFiles: []
    property bool canUndo: false
    property bool canRedo: false
    property bool canCut: false
    property bool canCopy: false
    property bool canPaste: false
    property bool showLinks: true
    // The documentation's web page is known.
    property bool documentationAvailable: false

    readonly property bool hasRecentFiles: (root.recentFiles !== null) && (root.recentFiles !== undefined)
                                           && (root.recentFiles.length > 0)

    property alias fileMenu: fileMenu
    property alias editMenu: editMenu
    property alias viewMenu: viewMenu
    property alias helpMenu: helpMenu
    property alias recentFilesMenu: recentFilesMenu
    property alias logsConversionMenu: logsConversionMenu
    property F.Menu debugMenu: null

    // File
    signal createNewSystem()
    signal openSystem()
    signal openTarnelV3Platform()
    signal openModelweave()
    signal openFile(string filePath)
    signal clearRecentFiles()
    signal save()
    signal saveAs()
    signal importSystem()
    signal importAgentDefinition()
    signal importModelweave()
    signal exportCurrentSystemViewAsPDF(bool useDarkTheme)
    signal exportCurrentSystemViewAsSVG(bool useDarkTheme)
    signal takeSnapshot()
    signal copySnapshotToClipboard()
    signal convertLogsToVandVScript(real speed)
    signal convertLogsToRecordCsvFile()
    signal exit()
    // Edit
    signal undo()
    signal redo()
    signal cut()
    signal copy()
    signal paste()
    signal preferences()
    // View
    signal zoomIn()
    signal zoomOut()
    signal fitAllInView()
    signal resetZoom()
    signal setShowLinks(bool value)
    signal toggleFullscreen()
    // Debug
    signal setDebugVisualizationMode(int value)
    signal setShowFrameRate(bool value)
    signal badAccessCrash()
    signal simuleSleep()
    signal simuleWake()
    signal clearSettings()
    signal clearQMLCache()
    // Help
    signal aboutApplication()
    signal aboutThirdParties()
    signal checkForUpdates()
    signal gettingStarted()
    signal onlineDocumentation()
    signal reportBug()

    // Room for the submenu arrow, so that entries with a submenu are not elided.
    readonly property int _submenuMargin: 6 + 20

    Component.onCompleted: {
        if (ApplicationUtils.isDebug) {
            root.debugMenu = debugMenuComponent.createObject(root);
            root.insertMenu(3, root.debugMenu);
        }
    }

    F.Menu {
        id: fileMenu
        objectName: "fileMenu"
        title: qsTr("&File")
        width: implicitWidth + root._submenuMargin

        T.Action {
            objectName: "newSystemAction"
            text: qsTr("&New system")
            shortcut: StandardKey.New
            onTriggered: Qt.callLater(root.createNewSystem)
        }
        T.Action {
            objectName: "openSystemAction"
            text: qsTr("Open a system...")
            shortcut: StandardKey.Open
            onTriggered: Qt.callLater(root.openSystem)
        }
        T.Action {
            objectName: "openTarnelV3PlatformAction"
            text: qsTr("Open a Tarnel v3 platform...")
            onTriggered: Qt.callLater(root.openTarnelV3Platform)
        }
        T.Action {
            objectName: "openModelweaveAction"
            text: qsTr("Open a SysML v2 model...")
            enabled: Modelweave.hasExecutable
            onTriggered: Qt.callLater(root.openModelweave)
        }
        F.Menu {
            id: recentFilesMenu
            objectName: "recentFilesMenu"
            title: qsTr("Recent files")
            enabled: root.hasRecentFiles

            Instantiator {
                id: recentFilesInstantiator
                model: root.recentFiles

                delegate: F.MenuItem {
                    required property string modelData
                    objectName: "recentFileItem"
                    text: Tarnel.menuItemTextForFilePath(modelData)
                    onTriggered: {
                        var filePath = modelData;
                        Qt.callLater(function() { root.openFile(filePath); });
                    }
                }

                onObjectAdded: (index, object) => recentFilesMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => recentFilesMenu.removeItem(object)
            }

            F.MenuSeparator {}

            T.Action {
                objectName: "clearRecentFilesAction"
                text: qsTr("Clear recent files")
                enabled: root.hasRecentFiles
                onTriggered: Qt.callLater(root.clearRecentFiles)
            }
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "saveAction"
            text: qsTr("Save")
            shortcut: StandardKey.Save
            onTriggered: Qt.callLater(root.save)
        }
        T.Action {
            objectName: "saveAsAction"
            text: qsTr("Save As...")
            shortcut: StandardKey.SaveAs
            onTriggered: Qt.callLater(root.saveAs)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "importSystemAction"
            text: qsTr("Import a system...")
            onTriggered: Qt.callLater(root.importSystem)
        }
        T.Action {
            objectName: "importAgentDefinitionAction"
            text: qsTr("Import an agent definition...")
            onTriggered: Qt.callLater(root.importAgentDefinition)
        }
        T.Action {
            objectName: "importModelweaveAction"
            text: qsTr("Import a SysML v2 model...")
            enabled: Modelweave.hasExecutable
            onTriggered: Qt.callLater(root.importModelweave)
        }

        F.MenuSeparator {}

        F.Menu {
            objectName: "exportMenu"
            title: qsTr("Export")
            width: implicitWidth + root._submenuMargin

            F.Menu {
                objectName: "exportPdfMenu"
                title: qsTr("Current system view as PDF")

                T.Action {
                    objectName: "exportPdfDarkAction"
                    text: qsTr("Using dark theme...")
                    onTriggered: Qt.callLater(function() { root.exportCurrentSystemViewAsPDF(true); })
                }
                T.Action {
                    objectName: "exportPdfLightAction"
                    text: qsTr("Using light theme...")
                    onTriggered: Qt.callLater(function() { root.exportCurrentSystemViewAsPDF(false); })
                }
            }

            F.Menu {
                objectName: "exportSvgMenu"
                title: qsTr("Current system view as SVG")

                T.Action {
                    objectName: "exportSvgDarkAction"
                    text: qsTr("Using dark theme...")
                    onTriggered: Qt.callLater(function() { root.exportCurrentSystemViewAsSVG(true); })
                }
                T.Action {
                    objectName: "exportSvgLightAction"
                    text: qsTr("Using light theme...")
                    onTriggered: Qt.callLater(function() { root.exportCurrentSystemViewAsSVG(false); })
                }
            }
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "takeSnapshotAction"
            text: qsTr("Take a snapshot")
            shortcut: StandardKey.AddTab
            onTriggered: Qt.callLater(root.takeSnapshot)
        }
        T.Action {
            objectName: "copySnapshotAction"
            text: qsTr("Copy snapshot to clipboard")
            onTriggered: Qt.callLater(root.copySnapshotToClipboard)
        }

        F.MenuSeparator {}

        F.Menu {
            id: logsConversionMenu
            objectName: "logsConversionMenu"
            title: qsTr("Convert logs to V&&V script")

            T.Action {
                objectName: "logsConversionAction"
                text: qsTr("x1.0 (real speed)")
                onTriggered: Qt.callLater(function() { root.convertLogsToVandVScript(1.0); })
            }
            T.Action {
                objectName: "logsConversionAction"
                text: qsTr("x2.0")
                onTriggered: Qt.callLater(function() { root.convertLogsToVandVScript(2.0); })
            }
            T.Action {
                objectName: "logsConversionAction"
                text: qsTr("x3.0")
                onTriggered: Qt.callLater(function() { root.convertLogsToVandVScript(3.0); })
            }
            T.Action {
                objectName: "logsConversionAction"
                text: qsTr("x4.0")
                onTriggered: Qt.callLater(function() { root.convertLogsToVandVScript(4.0); })
            }
            T.Action {
                objectName: "logsConversionAction"
                text: qsTr("x5.0")
                onTriggered: Qt.callLater(function() { root.convertLogsToVandVScript(5.0); })
            }
            T.Action {
                objectName: "logsConversionAction"
                text: qsTr("x10.0")
                onTriggered: Qt.callLater(function() { root.convertLogsToVandVScript(10.0); })
            }

            F.MenuSeparator {}

            T.Action {
                objectName: "logsConversionWithoutTimersAction"
                text: qsTr("Without timers")
                onTriggered: Qt.callLater(function() { root.convertLogsToVandVScript(0.0); })
            }
        }

        T.Action {
            objectName: "convertLogsToRecordAction"
            text: qsTr("Convert logs to record csv file...")
            onTriggered: Qt.callLater(root.convertLogsToRecordCsvFile)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "exitAction"
            text: qsTr("E&xit")
            onTriggered: Qt.callLater(root.exit)
        }
    }

    F.Menu {
        id: editMenu
        objectName: "editMenu"
        title: qsTr("&Edit")
        width: implicitWidth + root._submenuMargin

        T.Action {
            objectName: "undoAction"
            text: qsTr("&Undo")
            shortcut: StandardKey.Undo
            enabled: root.canUndo
            onTriggered: Qt.callLater(root.undo)
        }
        T.Action {
            objectName: "redoAction"
            text: qsTr("&Redo")
            shortcut: StandardKey.Redo
            enabled: root.canRedo
            onTriggered: Qt.callLater(root.redo)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "cutAction"
            text: qsTr("Cu&t")
            shortcut: StandardKey.Cut
            enabled: root.canCut
            onTriggered: Qt.callLater(root.cut)
        }
        T.Action {
            objectName: "copyAction"
            text: qsTr("Copy")
            shortcut: StandardKey.Copy
            enabled: root.canCopy
            onTriggered: Qt.callLater(root.copy)
        }
        T.Action {
            objectName: "pasteAction"
            text: qsTr("Paste")
            shortcut: StandardKey.Paste
            enabled: root.canPaste
            onTriggered: Qt.callLater(root.paste)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "preferencesAction"
            text: qsTr("Preferences...")
            shortcut: StandardKey.Preferences
            onTriggered: Qt.callLater(root.preferences)
        }
    }

    F.Menu {
        id: viewMenu
        objectName: "viewMenu"
        title: qsTr("View")

        T.Action {
            objectName: "zoomInAction"
            text: qsTr("Zoom In")
            shortcut: StandardKey.ZoomIn
            onTriggered: Qt.callLater(root.zoomIn)
        }
        T.Action {
            objectName: "zoomOutAction"
            text: qsTr("Zoom out")
            shortcut: StandardKey.ZoomOut
            onTriggered: Qt.callLater(root.zoomOut)
        }
        T.Action {
            objectName: "fitAllInViewAction"
            text: qsTr("Fit all in view")
            onTriggered: Qt.callLater(root.fitAllInView)
        }
        T.Action {
            objectName: "resetZoomAction"
            text: qsTr("Scale to 100%")
            onTriggered: Qt.callLater(root.resetZoom)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "showLinksAction"
            text: qsTr("Show links")
            checkable: true
            checked: root.showLinks
            onTriggered: {
                var value = checked;
                Qt.callLater(function() { root.setShowLinks(value); });
            }
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "toggleFullscreenAction"
            text: qsTr("Toggle fullscreen")
            shortcut: StandardKey.Find
            onTriggered: Qt.callLater(root.toggleFullscreen)
        }
    }

    F.Menu {
        id: helpMenu
        objectName: "helpMenu"
        title: qsTr("&Help")

        T.Action {
            objectName: "aboutAction"
            text: qsTr("&About %1").arg(Qt.application.name)
            onTriggered: Qt.callLater(root.aboutApplication)
        }
        T.Action {
            objectName: "thirdPartiesAction"
            text: qsTr("Third Party Notices")
            onTriggered: Qt.callLater(root.aboutThirdParties)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "checkForUpdatesAction"
            text: qsTr("Check for updates")
            onTriggered: Qt.callLater(root.checkForUpdates)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "gettingStartedAction"
            text: qsTr("Getting started")
            enabled: false
            onTriggered: root.gettingStarted()
        }
        T.Action {
            objectName: "onlineDocumentationAction"
            text: qsTr("Online documentation...")
            enabled: root.documentationAvailable
            onTriggered: Qt.callLater(root.onlineDocumentation)
        }

        F.MenuSeparator {}

        T.Action {
            objectName: "reportBugAction"
            text: qsTr("Report bug...")
            enabled: false
            onTriggered: Qt.callLater(root.reportBug)
        }
    }

    Component {
        id: debugMenuComponent

        F.Menu {
            id: debugMenu
            objectName: "debugMenu"
            title: qsTr("Debug")

            T.ActionGroup {
                id: visualizationModes
                exclusive: true
            }

            T.Action {
                text: qsTr("Normal rendering")
                checkable: true
                checked: true
                T.ActionGroup.group: visualizationModes
                onTriggered: Qt.callLater(function() { root.setDebugVisualizationMode(ZqQuickDebugVisualizationMode.Normal); })
            }
            T.Action {
                text: qsTr("Visualize clipping")
                checkable: true
                checked: false
                T.ActionGroup.group: visualizationModes
                onTriggered: Qt.callLater(function() { root.setDebugVisualizationMode(ZqQuickDebugVisualizationMode.Clipping); })
            }
            T.Action {
                text: qsTr("Visualize batches")
                checkable: true
                checked: false
                T.ActionGroup.group: visualizationModes
                onTriggered: Qt.callLater(function() { root.setDebugVisualizationMode(ZqQuickDebugVisualizationMode.Batches); })
            }
            T.Action {
                text: qsTr("Visualize overdraw")
                checkable: true
                checked: false
                T.ActionGroup.group: visualizationModes
                onTriggered: Qt.callLater(function() { root.setDebugVisualizationMode(ZqQuickDebugVisualizationMode.Overdraw); })
            }
            T.Action {
                text: qsTr("Visualize changes")
                checkable: true
                checked: false
                T.ActionGroup.group: visualizationModes
                onTriggered: Qt.callLater(function() { root.setDebugVisualizationMode(ZqQuickDebugVisualizationMode.Changes); })
            }

            F.MenuSeparator {}

            T.Action {
                text: qsTr("Show frame rate")
                checkable: true
                onTriggered: {
                    var value = checked;
                    Qt.callLater(function() { root.setShowFrameRate(value); });
                }
            }

            F.MenuSeparator {}

            T.Action {
                text: qsTr("Crash (💣 BAD_ACCESS)")
                checkable: true
                onTriggered: Qt.callLater(root.badAccessCrash)
            }

            F.MenuSeparator {}

            T.Action {
                text: checked ? qsTr("Wake") : qsTr("Sleep")
                checkable: true
                onTriggered: {
                    if (checked)
                        root.simuleSleep();
                    else
                        root.simuleWake();
                }
            }

            F.MenuSeparator {}

            T.Action {
                text: qsTr("Clear settings")
                onTriggered: root.clearSettings()
            }
            T.Action {
                text: qsTr("Clear QML cache")
                onTriggered: root.clearQMLCache()
            }
        }
    }
}
