// The controller's system commands: new systems, the open dialogs and open
// requests, reading and loading files, saving, the current file and the recent files.

#include "tarnel.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/modelweave.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <TarnelFramework/visure/visure.h>


//
// New systems and clearing
//

void Tarnel::_onCreateNewSystem()
{
    // The slots wrap the underscore methods in runBusyAction, and the underscore methods call each
    // other directly. A step needed inside another action is therefore called without a second
    // wrapper.
    runBusyAction([this]() { _createNewSystem(); });
}


void Tarnel::_onCreateNewSystemAndConnectToOrvalink()
{
    runBusyAction([this]() {
        _createNewSystem();
        // The connection is made after the new system is installed, so _createNewSystem tests the
        // connection as it was before this command.
        NetworkConfiguration::instance().connectToOrvalink();
    });
}


// Works in three steps: clone what is known, clear and install an empty document, then feed the
// clones into it. Without a connection or a document both lists stay empty and the new system
// starts blank.
void Tarnel::_createNewSystem()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // What the network told about the current system is carried into the new
    // one: the hosts, and the running agents with their links.
    QList<Host*> hosts;
    QList<RunningAgentInfo*> runningAgents;
    if (NetworkConfiguration::instance().isConnected() && handler.document() != nullptr) {
        // Clones are taken because _clearCurrentSystem below clears the document these hosts
        // belong to. This has to happen before that call.
        for (Host* host : handler.document()->hostsAsReference()) {
            if (host != nullptr)
                hosts.append(host->clone());
        }
        if (SystemView* systemView = handler.currentSystemView()) {
            for (RunningAgentInfo* runningAgent : systemView->getAllRunningAgentInfo()) {
                if (runningAgent != nullptr)
                    runningAgents.append(runningAgent->clone());
            }
        }
    }

    _clearCurrentSystem();
    handler.setdocument(handler.createEmptySystemDocument());
    qInfo() << "New (empty) system created";

    SystemDocument* document = handler.document();
    if (!runningAgents.isEmpty() && document != nullptr) {
        qDebug() << "Restore known hosts and launchers";
        for (Host* host : std::as_const(hosts))
            document->addHost(host);
        // The document has taken over the cloned hosts. Emptying the list keeps the qDeleteAll
        // below from deleting them a second time.
        hosts.clear();
        qDebug() << "Restore running instances";
        for (RunningAgentInfo* runningAgent : std::as_const(runningAgents)) {
            Host* host = document->getHost(runningAgent->ipAddress());
            const QString peerUuid = runningAgent->peerUuid();
            // The peer is made before the agent instance that refers to it, and once per uuid: for
            // two agents of one peer, the second finds it with getPeer and adds nothing. An agent
            // with an unknown host or no peer uuid gets no new peer here.
            if (host != nullptr && !peerUuid.isEmpty() && document->getPeer(peerUuid) == nullptr) {
                document->createPeer(host, peerUuid, QString(), runningAgent->commandLine(), QString(), QString());
            }
            handler.createOrUpdateAgentInstanceWithOrvDefinition(peerUuid, runningAgent->agentName(),
                                                                 runningAgent->agentUuid(),
                                                                 runningAgent->definitionJson());
            // Mappings and splits are looked up by the agent uuid, so they follow the call that
            // creates or updates that instance.
            handler.updateAgentInstanceMappingsAndSplitsWithOrvMappings(
                runningAgent->agentUuid(), runningAgent->mappingsJson(), runningAgent->splitsJson());
        }
    }
    qDeleteAll(hosts);
    // The agent clones were only read from, never handed over, so they are freed here whether or
    // not anything was restored.
    qDeleteAll(runningAgents);
    // Emitted last, so that listeners find the new document with its restored hosts and agents
    // already in it.
    Q_EMIT systemDocumentOpened();
}


void Tarnel::clearCurrentSystem()
{
    runBusyAction([this]() { _clearCurrentSystem(); });
}


// Brings the shared singletons back to an empty state, for a new system as well as for a loaded
// one. It asks nothing about unsaved changes; a caller must have settled those before.
void Tarnel::_clearCurrentSystem()
{
    qInfo() << "Clearing current system";
    QElapsedTimer timer;
    timer.start();

    // The undo stack and the views are emptied ahead of the document, so the objects they may
    // still refer to exist while they are cleared.
    UndoRedo::instance().clear();
    SystemViewManager::instance().clearAll();
    SystemDocumentHandler::instance().clearCurrentDocument();
    OrvalinkInterface::instance().removeAllAutoInputsAndMappings();
    Visure::instance().clearReqs();
    // Emptying the path matters for the next load too: setcurrentSystemFilePath ignores an
    // unchanged path, so reopening the same file would otherwise never give the new document its
    // path.
    if (!_currentSystemFilePath.isEmpty())
        setcurrentSystemFilePath(QString());

    qInfo() << "Current system destroyed in" << timer.elapsed() << "ms";
}


//
// Opening
//

void Tarnel::_askForFileToOpen(const QString& caption, const QString& filter)
{
    _resetLastSystemsDirPathUsedIfNotExist();
    TarnelSettings& settings = TarnelSettings::instance();
    const QString filePath = askForFile(FileDialogKind::OpenFile, caption, settings.lastSystemsDirPathUsed(), filter);
    // A cancelled dialog returns an empty path. The remembered folder then stays as it was and no
    // request goes out.
    if (filePath.isEmpty())
        return;
    settings.setlastSystemsDirPathUsed(QFileInfo(filePath).absolutePath());
    // The file is requested by signal instead of being opened here, which lets the receiver deal
    // with unsaved changes first.
    Q_EMIT openFileRequest(filePath, true, QString());
}


void Tarnel::_onOpenSystem()
{
    _askForFileToOpen(tr("Open system"), tr("System (*.%1)").arg(SYSTEM_FILE_EXTENSION));
}


void Tarnel::_onOpenTarnelV3Platform()
{
    _askForFileToOpen(tr("Open a Tarnel v3 platform"), tr("Platform (*%1)").arg(PLATFORM_FILE_EXTENSION));
}


void Tarnel::_onOpenModelweave()
{
    _askForFileToOpen(tr("Open a SysML v2 model"), tr("SysML V2 (*.%1)").arg(Modelweave::FILE_EXTENSION));
}


void Tarnel::_onOpenFile(const QString& filePath, bool addToRecentFiles, const QString& additionalArgument)
{
    // The arguments are captured by value on purpose. Loading empties _currentSystemFilePath in
    // _clearCurrentSystem, and a reference to that member would turn empty halfway through the
    // load.
    runBusyAction([this, filePath, addToRecentFiles, additionalArgument]() {
        _openFile(filePath, addToRecentFiles, additionalArgument);
    });
}


void Tarnel::_openFile(const QString& filePath, bool addToRecentFiles, const QString& additionalArgument)
{
    // A successful load has already made the waiting connection inside _loadSystemFromJson. The
    // call after this one then finds the request used up and does nothing.
    _openFileOfType(filePath, addToRecentFiles, additionalArgument);
    // A connection asked for on the command line waits for the start's file: one that
    // could not be opened does not keep it waiting.
    _connectAsAskedOnTheCommandLine();
}


void Tarnel::_openFileOfType(const QString& filePath, bool addToRecentFiles, const QString& additionalArgument)
{
    const QFileInfo fileInfo(filePath);
    if (filePath.isEmpty() || !fileInfo.exists()) {
        qWarning() << "File" << filePath << "does not exist";
        // The missing file may have been picked from the recent files, so the list is pruned along
        // with the error message.
        TarnelSettings::instance().removeInvalidRecentFiles();
        Q_EMIT openFileErrorPopup(tr("Can not open '%1'").arg(filePath), tr("File does not exist"));
        return;
    }

    // suffix() gives the part after the last dot, without the dot: "Plant.v2.JSON" yields "json"
    // here. The extension constants have to be lower case and without a dot to match.
    const QString suffix = fileInfo.suffix().toLower();
    if (suffix == SYSTEM_FILE_EXTENSION)
        _openSystemFile(filePath, addToRecentFiles, additionalArgument);
    else if (suffix == PLATFORM_FILE_EXTENSION)
        _openTarnelV3PlatformFile(filePath, addToRecentFiles);
    else if (suffix == Modelweave::FILE_EXTENSION)
        _openModelweaveFile(filePath, addToRecentFiles);
    else
        qWarning() << "Unusupported file" << filePath;
}


void Tarnel::_openSystemFile(const QString& filePath, bool addToRecentFiles, const QString& systemViewName)
{
    // The first true replaces the current system, the second drops the network connection before
    // loading. The view name is passed on to the loader.
    _loadSystemFromFile(SYSTEM_FILE, filePath, true, addToRecentFiles, true, systemViewName);
}


void Tarnel::_openTarnelV3PlatformFile(const QString& filePath, bool addToRecentFiles)
{
    _loadSystemFromFile(PLATFORM_FILE, filePath, true, addToRecentFiles, true, QString());
}


void Tarnel::_openModelweaveFile(const QString& filePath, bool addToRecentFiles)
{
    _loadSystemFromFile(SYSML_FILE, filePath, true, addToRecentFiles, true, QString());
}


// Turns each format into JSON text, then parses it in one place. Every failure up to that point
// returns with the current system and the connection untouched.
void Tarnel::_loadSystemFromFile(SystemFileFormat format, const QString& filePath, bool replace,
                                 bool addToRecentFiles, bool disconnect, const QString& systemViewName, double x,
                                 double y)
{
    qInfo() << "Opening file" << filePath;
    // A load that stops before _takeConversionWarnings leaves its warnings behind; they must not
    // show up under the next file.
    _conversionWarnings.clear();

    bool ok = false;
    QString errorMessage;
    QByteArray content;
    switch (format) {
    case SYSTEM_FILE:
    case PLATFORM_FILE:
        content = TarnelUtils::getContentOfUnsafeFile(filePath, &ok, &errorMessage);
        break;
    case SYSML_FILE:
        // The converter's output is system JSON, read below like a saved system. What
        // it says of a model it converted are warnings (elements it skipped).
        content = Modelweave::instance().convertModelweaveToTarnel(filePath, &ok, &errorMessage);
        _conversionWarnings.clear();
        if (ok) {
            for (const QString& line : errorMessage.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                qWarning().noquote() << "orvSysML:" << line;
                _conversionWarnings.append(line);
            }
        }
        break;
    }
    if (!ok) {
        // For a SysML model errorMessage holds warnings when ok is true and the reason for the
        // failure when it is false, so it is shown whole here.
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("Failed to read file content"), errorMessage, false);
        return;
    }

    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QString details = tr("%1 (at offset %2)").arg(parseError.errorString()).arg(parseError.offset);
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("Invalid JSON"), details, true);
        return;
    }

    _loadSystemFromJson(format, json, filePath, replace, addToRecentFiles, disconnect, systemViewName, x, y);
}


void Tarnel::_loadSystemFromJson(SystemFileFormat format, const QJsonDocument& json, const QString& filePath,
                                 bool replace, bool addToRecentFiles, bool disconnect, const QString& systemViewName,
                                 double x, double y)
{
    SystemViewManager& systemViewManager = SystemViewManager::instance();
    // Switched off while views are built in bulk. Both ways out of this method switch it on again,
    // and any further return has to do the same.
    systemViewManager.setallowAppearAnimation(false);

    NetworkConfiguration& network = NetworkConfiguration::instance();
    if (disconnect && network.isConnected())
        network.disconnectFromOrvalink(false);

    if (!replace) {
        _importLoadedSystem(format, json, filePath, x, y);
        systemViewManager.setallowAppearAnimation(true);
        return;
    }

    // The loaders build a new document without touching the installed one: a file
    // that turns out to be bad leaves the current system as it was.
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Taken before the loaders run, as their changes add to the same counter. With 5 before and 7
    // after, loadedChanges is 2.
    const qint64 changesCountBeforeLoading = handler.changesCount();
    QList<JsonDocumentError> errors;
    SystemDocument* document = nullptr;
    switch (format) {
    case SYSTEM_FILE:
    case SYSML_FILE:
        document = handler.loadDocumentFromSystemJson(json, errors, systemViewName);
        break;
    case PLATFORM_FILE:
        document = handler.loadDocumentFromTarnelV3PlatformJson(json, errors);
        break;
    }
    // What the loader counted belongs to the new document; the instances it made
    // were numbered after the current system's.
    const qint64 loadedChanges = handler.changesCount() - changesCountBeforeLoading;
    // Asking for the index also uses it up, so this number itself belongs to no loaded instance.
    const quint64 lastInstanceIndex = handler.getNewSystemViewInstanceIndex();

    // Conversion warnings come first in the numbered list: with two of them and one loader error,
    // the error is shown as "3)".
    errors = _takeConversionWarnings() + errors;
    QStringList messages;
    if (!errors.isEmpty()) {
        qWarning() << "There are parsing errors and warnings:";
        for (const JsonDocumentError& error : std::as_const(errors)) {
            qWarning().noquote() << " -" << error.message;
            messages.append(QStringLiteral("%1) %2").arg(messages.size() + 1).arg(error.message));
        }
    }
    const QString joinedMessages = messages.join(QStringLiteral("\n\n"));

    if (document != nullptr) {
        _clearCurrentSystem();
        // Each test draws a number, so the empty body is intended. If lastInstanceIndex is 12, the
        // loop ends when a draw returns 11, and the next instance gets 12.
        while (handler.getNewSystemViewInstanceIndex() + 1 < lastInstanceIndex) {
            // The clearing restarted the numbering: later instances come after the loaded ones.
        }
        // The loader's changes are counted again after the clearing, which belongs to the old
        // system.
        for (qint64 change = 0; change < loadedChanges; ++change)
            handler.increaseChangesCount();

        handler.setdocument(document);
        // The path is set after setdocument, because it is also written into the installed
        // document. A platform or SysML source gets no current path, so saving asks for a new file
        // and does not overwrite the source.
        if (format == SYSTEM_FILE)
            setcurrentSystemFilePath(filePath);
        else
            _resetSystemFilePath(QFileInfo(filePath).completeBaseName());

        if (addToRecentFiles)
            TarnelSettings::instance().addRecentFile(filePath);

        _connectAsAskedOnTheCommandLine();

        if (!messages.isEmpty()) {
            // Content that raised messages may differ from what the file holds, and undo can not
            // bring that back. The flag marks the system as changed even when the loader counted
            // nothing.
            handler.sethasNonUndoableChanges(true);
            Q_EMIT openDetailedFileErrorPopup(filePath, tr("File opened with errors and/or warnings"), joinedMessages,
                                              true);
        }
        Q_EMIT systemDocumentOpened();
    } else {
        // No document means nothing was cleared: the current system, its path and the recent files
        // stay as they were.
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("Failed to parse file"), joinedMessages, true);
    }

    systemViewManager.setallowAppearAnimation(true);
}


//
// Saving
//

void Tarnel::_onSave()
{
    runBusyAction([this]() {
        // An empty path means a new, converted or recovered system, which has no file to write to
        // yet.
        if (_currentSystemFilePath.isEmpty())
            _saveAs();
        else
            _saveSystemToFile(_currentSystemFilePath);
    });
}


void Tarnel::_onSaveAs()
{
    runBusyAction([this]() { _saveAs(); });
}


void Tarnel::_saveAs()
{
    _resetLastSystemsDirPathUsedIfNotExist();
    TarnelSettings& settings = TarnelSettings::instance();
    SystemDocument* document = SystemDocumentHandler::instance().document();
    // Without a document the name is empty, and the dialog is offered just the folder.
    const QString proposedPath = QDir(settings.lastSystemsDirPathUsed())
                                     .filePath(document != nullptr ? document->name() : QString());
    const QString filePath = askForFile(FileDialogKind::SaveFile, tr("Save system"), proposedPath,
                                        tr("System (*.%1)").arg(SYSTEM_FILE_EXTENSION));
    if (filePath.isEmpty()) {
        // Cancelling is reported, unlike in the open dialog, so that whoever waits for the outcome
        // of a save gets an answer.
        Q_EMIT saveCanceled();
        return;
    }
    settings.setlastSystemsDirPathUsed(QFileInfo(filePath).absolutePath());
    _saveSystemToFile(filePath);
}


void Tarnel::_saveSystemToFile(const QString& filePath)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (handler.document() == nullptr) {
        Q_EMIT saveFileError(filePath, tr("There is no system to save"));
        return;
    }
    // An empty string means success. On failure the path, the name and the changes count are kept,
    // so the system still counts as unsaved.
    const QString error = handler.saveToFile(filePath);
    if (!error.isEmpty()) {
        qWarning().noquote() << "Failed to save system:" << error;
        Q_EMIT saveFileError(filePath, error);
        return;
    }

    setcurrentSystemFilePath(filePath);
    handler.setDocumentName(QFileInfo(filePath).completeBaseName());
    // Reset after the renaming, so a change counted by setDocumentName does not leave a freshly
    // saved system marked as changed.
    handler.resetChangesCount();
    TarnelSettings::instance().addRecentFile(filePath);
    qInfo() << "System saved to" << filePath;
    Q_EMIT systemSaved();
}


//
// Current file, remembered folders, recent files
//

void Tarnel::setcurrentSystemFilePath(const QString& filePath)
{
    // An unchanged path returns before the document is touched, so a document installed later does
    // not receive it from a repeated call.
    if (filePath == _currentSystemFilePath)
        return;
    _currentSystemFilePath = filePath;
    TarnelSettings::instance().setlastSessionFile(filePath);
    if (SystemDocument* document = SystemDocumentHandler::instance().document())
        document->setsystemFilePath(filePath);
    Q_EMIT currentSystemFilePathChanged();
}


// Works once per request: the first call connects and clears the flag, later ones return at once.
// That is why every path that ends the start's opening can call it without checking.
void Tarnel::_connectAsAskedOnTheCommandLine()
{
    if (!_autoconnect)
        return;
    qInfo() << "Autoconnect after loading the given document using the given network CLI arguments";
    NetworkConfiguration::instance().connectToOrvalink();
    setautoconnect(false);
}


QList<JsonDocumentError> Tarnel::_takeConversionWarnings()
{
    QList<JsonDocumentError> warnings;
    for (const QString& warning : std::as_const(_conversionWarnings))
        warnings.append(JsonDocumentError(warning));
    // Taking empties the list, so the same warnings are not reported for two loads.
    _conversionWarnings.clear();
    return warnings;
}


void Tarnel::_resetSystemFilePath(const QString& name)
{
    // After _clearCurrentSystem the path is already empty and this returns early. It matters for a
    // caller that arrives with a path still set.
    setcurrentSystemFilePath(QString());
    if (SystemDocument* document = SystemDocumentHandler::instance().document())
        document->setname(name);
}


void Tarnel::_resetLastSystemsDirPathUsedIfNotExist()
{
    TarnelSettings& settings = TarnelSettings::instance();
    const QString path = settings.lastSystemsDirPathUsed();
    // An empty path, or one whose folder has since been removed, falls back to the default. The
    // default itself is not tested, as replacing it with itself would change nothing.
    if (path.isEmpty() || (path != _defaultSystemsDirPath && !QFileInfo(path).isDir()))
        settings.setlastSystemsDirPathUsed(_defaultSystemsDirPath);
}


void Tarnel::_resetLastExportDirPathUsedIfNotExist()
{
    TarnelSettings& settings = TarnelSettings::instance();
    const QString path = settings.lastExportDirPathUsed();
    // Exports remember their own folder, so exporting does not move the place where the system
    // dialogs open.
    if (path.isEmpty() || (path != _defaultExportDirPath && !QFileInfo(path).isDir()))
        settings.setlastExportDirPathUsed(_defaultExportDirPath);
}


void Tarnel::_onClearRecentFiles()
{
    TarnelSettings::instance().setrecentFiles(QStringList());
}


QString Tarnel::menuItemTextForFilePath(const QString& filePath) const
{
    if (filePath.isEmpty())
        return QString();
    // Shows the name without its folder: "/home/a/Plant.orvsystem" becomes "Plant.orvsystem".
    // Files of the same name in different folders get the same text.
    return QFileInfo(filePath).fileName();
}
