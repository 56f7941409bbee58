import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import ZqQuick 1.0
import ZqSketchQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S
import "Menus"
import "Loading"
import "Popups"

// The main window: the menu bar, the loading screen shown while the content loads,
// the content itself (loaded from the hot reloader's URL once the start pause is
// over), the snapshots, the close flow that protects unsaved changes and the
// dialogs that belong to the whole window.
C.ApplicationWindow {
    id: rootWindow
    objectName: "mainWindow"

    readonly property int startPauseDuration: 250
    readonly property int fadeDuration: 200
    readonly property int maximumSnapshotSize: 16384

    // Whether a close may still be refused for the save-or-discard prompt.
    property bool canPreventClosing: true
    property bool contentLoaderIsReady: false
    property int _visibilityBeforeFullscreen: Window.Windowed
    property bool _showFrameRate: false
    // The text item that last had the active focus, and whether it has selected text.
    property Item _focusedTextItem: null
    readonly property bool _focusedTextItemHasSelection: (_focusedTextItem !== null)
                                                         && (_focusedTextItem.selectedText !== undefined)
                                                         && (_focusedTextItem.selectedText.length > 0)
    property bool _applicationViewLoadedSent: false
    // The web pages of the documentation and of the release notes; the menu entry and
    // the link that need them are disabled or hidden while they are empty.
    property string documentationUrl: ApplicationUtils.documentationUrl
    property string releaseNotesUrl: ApplicationUtils.releaseNotesUrl

    property alias contentLoader: contentLoader
    property alias loadingScreen: loadingScreen
    property alias saveChangesPopup: saveChangesPopup
    property alias crashRecoveryPopup: crashRecoveryPopup
    property alias updateAvailablePopup: updateAvailablePopup
    property alias noUpdatePopup: noUpdatePopup
    property alias snapshotFlash: snapshotFlash

    width: 1920
    height: 1080
    minimumWidth: 1024
    minimumHeight: 768
    visible: true
    color: SystemViewTheme.palette ? SystemViewTheme.palette.windowColor : TarnelTheme.grey9

    title: {
        if (_showFrameRate) {
            var frameTime = frameCounter.smoothFrameTime;
            if (frameTime > 0)
                return qsTr("FPS: %1 -- Frame time: %2 ms").arg(Math.round(1 / frameTime)).arg(Math.round(frameTime * 1000));
            return qsTr("FPS: 0 -- Frame time: ... ms");
        }
        return qsTr("%1 - v%2").arg(Qt.application.displayName).arg(Qt.application.version);
    }

    // Content item functions, when the content is there.
    function _content() {
        return (contentLoader.status === Loader.Ready) ? contentLoader.item : null;
    }

    // Full screen, or back to the visibility it replaced.
    function toggleFullscreen() {
        if (rootWindow.visibility !== Window.FullScreen) {
            rootWindow._visibilityBeforeFullscreen = rootWindow.visibility;
            rootWindow.visibility = Window.FullScreen;
        } else {
            rootWindow.visibility = rootWindow._visibilityBeforeFullscreen;
        }
    }

    // Ratio and size of a snapshot of the window's content: at most 16384 pixels a side.
    function snapshotGeometry() {
        var item = windowContent;
        var ratio = Math.max(1, TarnelPreferences.screenshotMultiplicationFactor);
        var largest = Math.max(item.width, item.height);
        if (ratio * largest > rootWindow.maximumSnapshotSize)
            ratio = Math.max(1, Math.floor(rootWindow.maximumSnapshotSize / largest));
        return {
            ratio: ratio,
            width: Math.min(rootWindow.maximumSnapshotSize, item.width * ratio),
            height: Math.min(rootWindow.maximumSnapshotSize, item.height * ratio)
        };
    }

    function takeSnapshot() {
        var geometry = snapshotGeometry();
        var datePattern = "-yyyy-MM-dd--hh-mm-ss-zzz" + ((geometry.ratio > 1) ? (".@" + geometry.ratio + "x") : "");
        _grabContent(geometry, function(result) {
            if (ZqSnapshotHelper.saveItemGrabResult(result, Qt.application.name, datePattern))
                snapshotFlash.flash();
        });
        Analytics.trackEvent(Analytics.generalCategory, "Take snasphot");
    }

    function copySnapshotToClipboard() {
        _grabContent(snapshotGeometry(), function(result) {
            if (ZqSnapshotHelper.copyItemGrabResultToClipboard(result))
                snapshotFlash.flash();
        });
        Analytics.trackEvent(Analytics.generalCategory, "Copy snasphot to clipboard");
    }

    // The content is transparent: a background in the window colour stays behind it during the grab.
    function _grabContent(geometry, callback) {
        snapshotBackground.visible = true;
        var grabbed = windowContent.grabToImage(function(result) {
            snapshotBackground.visible = false;
            callback(result);
        }, Qt.size(geometry.width, geometry.height));
        if (!grabbed)
            snapshotBackground.visible = false;
    }

    // After unsaved changes were saved or discarded.
    function _openFileAfterPrompt(filePath, addToRecentFiles) {
        saveChangesPopup.doIfChangesSavedOrDiscarded(function(discarded) {
            Tarnel.openFile(filePath, addToRecentFiles);
        });
    }

    function _onOpenFileRequest(filePath, addToRecentFiles) {
        _openFileAfterPrompt(filePath, addToRecentFiles);
    }

    function _onRestartRequested() {
        saveChangesPopup.doIfChangesSavedOrDiscarded(function(discarded) {
            Tarnel.restart();
        });
    }

    // The end of the start pause: the controller meets its window and the content starts loading.
    function _onStartPauseEnded() {
        Tarnel.openFileRequest.connect(rootWindow._onOpenFileRequest);
        Tarnel.restartRequested.connect(rootWindow._onRestartRequested);
        Tarnel.mainWindow = rootWindow;
        Tarnel.loadingScreenIsHidden = Qt.binding(function() { return !loadingScreen.visible; });
        Tarnel.onApplicationStarted();
        if (Tarnel.crashReport)
            crashRecoveryPopup.open();
        ZqSnapshotHelper.directory = Qt.binding(function() { return Tarnel.snapshotsDirectory; });
        if (ApplicationUtils.isDebug)
            rootWindow._showFrameRate = Qt.binding(function() { return Tarnel.showFrameRate; });
        contentLoader.source = Qt.binding(function() { return ZqQmlHotReloader.url; });
    }

    function _onContentReady() {
        rootWindow.contentLoaderIsReady = true;
        contentFadeIn.restart();
        loadingScreenFadeOut.restart();
        if (!rootWindow._applicationViewLoadedSent) {
            rootWindow._applicationViewLoadedSent = true;
            Tarnel.applicationViewLoaded();
        }
    }

    onActiveFocusItemChanged: {
        var item = rootWindow.activeFocusItem;
        // Text inputs and text edits: both have a selection and a cursor.
        if ((item !== null) && ("selectedText" in item) && ("cursorPosition" in item))
            rootWindow._focusedTextItem = item;
        else
            rootWindow._focusedTextItem = null;
    }

    // Every way of quitting comes here: the first close is refused for the prompt.
    onClosing: function(close) {
        if (rootWindow.canPreventClosing) {
            close.accepted = false;
            Tarnel.raiseMainWindow();
            saveChangesPopup.doIfChangesSavedOrDiscarded(function(discarded) {
                rootWindow.canPreventClosing = false;
                Qt.quit();
            });
        } else {
            close.accepted = true;
            Qt.quit();
        }
    }

    Component.onCompleted: {
        TarnelUtils.refreshFonts();
        var tooltipFont = Qt.font({ family: "Asap", pixelSize: 11, styleName: "Medium", weight: Font.Medium });
        for (var style of [ZqSharedTooltipStyle, ZqControlsTooltipStyle, SketchSharedTooltipStyle]) {
            style.font = tooltipFont;
            style.textColor = S.TarnelUISketchTheme.white;
            style.color = S.TarnelUISketchTheme.grey7;
        }
        if (ApplicationUtils.isDebug)
            ZqQuickDebug.visualizationMode = Qt.binding(function() { return Tarnel.debugVisualizationMode; });
        startPause.start();
    }

    // The fonts of the design kit and the three icon fonts, loaded before the first text is drawn.
    readonly property var _fontLoaders: [S.TarnelUISketchFontLoaders, OrvtarnelFont, OrvsystemFont, OrvtoolsFont]

    Timer {
        id: startPause
        objectName: "startPause"
        interval: rootWindow.startPauseDuration
        onTriggered: rootWindow._onStartPauseEnded()
    }

    FrameAnimation {
        id: frameCounter
        running: rootWindow._showFrameRate
    }

    menuBar: TarnelMenuBar {
        id: menuBar
        objectName: "menuBar"

        recentFiles: Tarnel.recentFiles
        canUndo: UndoRedo.canUndo
        canRedo: UndoRedo.canRedo
        canCut: SystemViewManager.canCut
        canCopy: SystemViewManager.canCopy && !rootWindow._focusedTextItemHasSelection
        canPaste: SystemViewManager.canPasteInstances || SystemViewManager.canPasteFromClipboard
        showLinks: SystemViewManager.showLinks

        onCreateNewSystem: saveChangesPopup.doIfChangesSavedOrDiscarded(function(discarded) { Tarnel.createNewSystem(); })
        onOpenSystem: Tarnel.openSystem()
        onOpenTarnelV3Platform: Tarnel.openTarnelV3Platform()
        onOpenModelweave: Tarnel.openModelweave()
        onOpenFile: filePath => rootWindow._openFileAfterPrompt(filePath, true)
        onClearRecentFiles: Tarnel.clearRecentFiles()
        onSave: Tarnel.save()
        onSaveAs: Tarnel.saveAs()
        onImportSystem: Tarnel.importSystem()
        onImportAgentDefinition: Tarnel.importAgentDefinition()
        onImportModelweave: Tarnel.importModelweave()
        onExportCurrentSystemViewAsPDF: useDarkTheme => Tarnel.exportCurrentSystemViewAsPDF(
                                            useDarkTheme ? SystemViewTheme.darkPalette : SystemViewTheme.lightPalette)
        onExportCurrentSystemViewAsSVG: useDarkTheme => Tarnel.exportCurrentSystemViewAsSVG(
                                            useDarkTheme ? SystemViewTheme.darkPalette : SystemViewTheme.lightPalette)
        onTakeSnapshot: rootWindow.takeSnapshot()
        onCopySnapshotToClipboard: rootWindow.copySnapshotToClipboard()
        onConvertLogsToVandVScript: speed => Tarnel.convertLogsToVandVScript(speed)
        onConvertLogsToRecordCsvFile: Tarnel.convertLogsToRecordCsvFile()
        onExit: Qt.quit()

        onUndo: UndoRedo.undo()
        onRedo: UndoRedo.redo()
        onCut: if (SystemViewManager.canCut) SystemViewManager.cut()
        onCopy: if (SystemViewManager.canCopy) SystemViewManager.copy()
        onPaste: SystemViewManager.paste()
        onPreferences: if (rootWindow._content()) rootWindow._content().openPreferences()

        onZoomIn: SystemViewManager.zoomIn()
        onZoomOut: SystemViewManager.zoomOut()
        onFitAllInView: SystemViewManager.fitAllInView()
        onResetZoom: SystemViewManager.resetZoom()
        onSetShowLinks: value => SystemViewManager.showLinks = value
        onToggleFullscreen: rootWindow.toggleFullscreen()

        onSetDebugVisualizationMode: value => Tarnel.debugVisualizationMode = value
        onSetShowFrameRate: value => Tarnel.showFrameRate = value
        onBadAccessCrash: Tarnel.badAccess()
        onSimuleSleep: Tarnel.simuleSleep()
        onSimuleWake: Tarnel.simuleWake()
        onClearSettings: {
            Tarnel.clearSettings();
            Tarnel.restartRequested();
        }
        onClearQMLCache: {
            ZqQmlUtils.clearCache();
            Tarnel.restartRequested();
        }

        onAboutApplication: if (rootWindow._content()) rootWindow._content().openAboutApplicationPopup()
        onAboutThirdParties: if (rootWindow._content()) rootWindow._content().openThirdpartiesPopup()
        onCheckForUpdates: TarnelUpdater.checkForUpdates(true)
        documentationAvailable: rootWindow.documentationUrl !== ""
        onOnlineDocumentation: if (rootWindow.documentationUrl !== "") Qt.openUrlExternally(rootWindow.documentationUrl)
    }

    Connections {
        target: TarnelUpdater

        function onCheckForUpdatesFinished(result) {
            if (result)
                updateAvailablePopup.open();
            else
                noUpdatePopup.open();
        }

        function onOpenUpdateAvailablePopup() {
            updateAvailablePopup.open();
        }
    }

    // Everything the window shows below the menu bar: what a snapshot grabs.
    Item {
        id: windowContent
        objectName: "windowContent"
        anchors.fill: parent

        // Behind the content only while a snapshot is grabbed.
        Rectangle {
            id: snapshotBackground
            objectName: "snapshotBackground"
            anchors.fill: parent
            visible: false
            color: rootWindow.color
        }

        Loader {
            id: contentLoader
            objectName: "contentLoader"
            anchors.fill: parent
            asynchronous: !ZqQmlHotReloader.isRunning
            opacity: 0

            onStatusChanged: {
                if (status === Loader.Ready) {
                    rootWindow._onContentReady();
                } else if (status === Loader.Error) {
                    rootWindow.contentLoaderIsReady = false;
                    loadingScreenFadeOut.stop();
                    loadingScreen.visible = false;
                    fatalErrorText.visible = true;
                }
            }

            NumberAnimation on opacity {
                id: contentFadeIn
                running: false
                from: 0
                to: 1
                duration: rootWindow.fadeDuration
                easing.type: Easing.OutQuad
            }
        }

        LoadingScreen {
            id: loadingScreen
            objectName: "loadingScreen"
            anchors.fill: parent

            SequentialAnimation {
                id: loadingScreenFadeOut
                NumberAnimation {
                    target: loadingScreen
                    property: "opacity"
                    to: 0
                    duration: rootWindow.fadeDuration
                    easing.type: Easing.OutQuad
                }
                PropertyAction {
                    target: loadingScreen
                    property: "visible"
                    value: false
                }
            }
        }

        Text {
            id: fatalErrorText
            objectName: "fatalErrorText"
            anchors.fill: parent
            anchors.margins: 40
            visible: false
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            color: "#E10600"
            font.bold: true
            font.pixelSize: 72
            text: !visible ? "" : "Well, this is awkward...\n\nThe application has encountered a fatal QML error and can not continue\n\n(ಠ╭╮ಠ)\n٩(ಥ﹏ಥ)۶\n୧(⇀‸↼‶)૭"
        }

    }

    // The component library's layer over the whole content: the instance palettes, the
    // shared tooltips and the other popups of the content open into it.
    ZqLayer {
        objectName: "overlayLayer"
        anchors.fill: parent
    }

    // The white flash that follows a snapshot.
    Rectangle {
        id: snapshotFlash
        objectName: "snapshotFlash"
        parent: T.Overlay.overlay
        anchors.fill: parent
        z: 1000001
        color: "white"
        opacity: 0
        visible: opacity > 0

        function flash() {
            flashAnimation.restart();
        }

        SequentialAnimation {
            id: flashAnimation
            NumberAnimation { target: snapshotFlash; property: "opacity"; to: 0.3; duration: 75; easing.type: Easing.InOutQuad }
            NumberAnimation { target: snapshotFlash; property: "opacity"; to: 0; duration: 75; easing.type: Easing.InOutQuad }
        }
    }

    SaveChangesPopup {
        id: saveChangesPopup
        objectName: "windowSaveChangesPopup"
    }

    CrashRecoveryPopup {
        id: crashRecoveryPopup
        objectName: "crashRecoveryPopup"
    }

    UpdateAvailablePopup {
        id: updateAvailablePopup
        objectName: "updateAvailablePopup"
        releaseNotesUrl: rootWindow.releaseNotesUrl
    }

    NoUpdatePopup {
        id: noUpdatePopup
        objectName: "noUpdatePopup"
    }
}
