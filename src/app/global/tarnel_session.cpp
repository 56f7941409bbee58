// The controller's ways of finding one's work again: the last session, the
// files the desktop asked to open, the crash data kept current while the program
// runs and the recovery offered at the next start.

#include "tarnel.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "tarnelapplication.h"

namespace {

// Tried names of a kept backup before giving up: "<name>", "<name>_1", ...
constexpr int TARNEL_SESSION_MAX_KEPT_NAMES = 10000;

} // namespace


const QString Tarnel::RECOVERED_SYSTEM_SUFFIX = QStringLiteral("[Recovered]");
const QString Tarnel::EXAMPLE_SYSTEM_RESOURCE = QStringLiteral(":/examples/Example.orvsystem");


//
// Last session
//

void Tarnel::_storeLastSession()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.setlastSessionFile(_currentSystemFilePath);
    // A view is only worth reopening in a file that can be reopened.
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    settings.setlastSessionSystemView((view != nullptr && !_currentSystemFilePath.isEmpty()) ? view->name()
                                                                                             : QString());
}


void Tarnel::_onCurrentSystemViewNameChanged()
{
    TarnelSettings::instance().setlastSessionSystemView(SystemDocumentHandler::instance().currentSystemViewName());
    _scheduleCrashDataSave();
}


void Tarnel::_onApplicationViewLoaded()
{
    if (_applicationViewLoaded)
        return;
    _applicationViewLoaded = true;

    TarnelApplication* application = TarnelApplication::instance();
    if (application != nullptr && application->hasPendingOpenFileRequest()) {
        _processOpenTarnelFileRequest(application->getPendingOpenFileRequest());
        return;
    }
    // The recovery takes the place of the example and of the last session, also when it was
    // answered before the view had loaded: what it reopened must not be replaced.
    if (_crashReportOffered)
        return;
    if (_firstStart)
        _openExampleSystem();
    else if (TarnelSettings::instance().continueLastSessionOnStart())
        Q_EMIT continueLastSession();
    else if (_crashReport == nullptr)
        _connectAsAskedOnTheCommandLine();
    // With a crash report, the user's answer to the recovery decides what opens.
}


void Tarnel::_openExampleSystem()
{
    const QString filePath = QDir(_defaultSystemsDirPath).filePath(QFileInfo(EXAMPLE_SYSTEM_RESOURCE).fileName());
    // A file of that name is the user's (an earlier copy, edited or not): it is opened as it is.
    if (!QFileInfo::exists(filePath)) {
        if (!QFile::copy(EXAMPLE_SYSTEM_RESOURCE, filePath)) {
            qWarning() << "Can not copy the example system to" << filePath;
            _connectAsAskedOnTheCommandLine();
            return;
        }
        // The copy keeps the resource's read-only permissions.
        QFile::setPermissions(filePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    _onOpenFile(filePath, true, QString());
}


void Tarnel::_onContinueLastSession()
{
    TarnelSettings& settings = TarnelSettings::instance();
    const QString filePath = settings.lastSessionFile();
    if (!filePath.isEmpty())
        _onOpenFile(filePath, true, settings.lastSessionSystemView());
    else
        _connectAsAskedOnTheCommandLine();
}


//
// Desktop requests
//

void Tarnel::_onApplicationOpenFileRequest()
{
    // Earlier requests wait in the application object until the view has loaded.
    TarnelApplication* application = TarnelApplication::instance();
    if (!_applicationViewLoaded || application == nullptr || !application->hasPendingOpenFileRequest())
        return;
    _processOpenTarnelFileRequest(application->getPendingOpenFileRequest());
}


void Tarnel::_processOpenTarnelFileRequest(const QUrl& url)
{
    raiseMainWindow();

    const QString filePath = url.toLocalFile();
    const QFileInfo fileInfo(filePath);
    if (filePath.isEmpty() || !fileInfo.exists()) {
        Q_EMIT openFileErrorPopup(tr("Can not open file '%1'").arg(filePath), tr("File does not exist"));
        return;
    }
    if (fileInfo.isDir()) {
        Q_EMIT openFileErrorPopup(tr("Can not import directory '%1'").arg(filePath), tr("You can only open files"));
        return;
    }
    const QString suffix = fileInfo.suffix();
    if (supportedFileExtensions().contains(suffix.toLower())) {
        // The main window settles unsaved changes first.
        Q_EMIT openFileRequest(filePath, true, QString());
        return;
    }
    Q_EMIT openFileErrorPopup(tr("Can not open file '%1'").arg(filePath), tr("Unknown file type %1").arg(suffix));
}


//
// Crash report
//

void Tarnel::setcrashReport(CrashToken::CrashReport* report)
{
    if (report == _crashReport)
        return;
    CrashToken::CrashReport* previous = _crashReport;
    if (previous != nullptr)
        disconnect(previous, &QObject::destroyed, this, &Tarnel::_onCrashReportDestroyed);
    _crashReport = report;
    if (report != nullptr) {
        _crashReportOffered = true;
        connect(report, &QObject::destroyed, this, &Tarnel::_onCrashReportDestroyed);
    }
    Q_EMIT crashReportChanged();
    delete previous;
}


void Tarnel::_onCrashReportDestroyed()
{
    _crashReport = nullptr;
    Q_EMIT crashReportChanged();
}


void Tarnel::_onCrashReportAccepted()
{
    if (_crashReport == nullptr)
        return;
    const QString filePath = _crashReport->filePath();
    const bool hadUnsavedChanges = _crashReport->hadUnsavedChanges();
    const QString systemViewName = _crashReport->systemViewName();

    if (!hadUnsavedChanges) {
        qInfo().noquote() << "Crash recovery: reopening file" << filePath;
        _loadSystemFromFile(SYSTEM_FILE, filePath, true, false, true, systemViewName);
        _cleanUpCrashReport();
        return;
    }

    qInfo().noquote() << "Crash recovery: recovering unsaved system from file" << filePath;
    // The backup is the only copy of that work: one that can not be read is kept
    // aside before the crash data is removed.
    QString error;
    SystemDocumentHandler::readSystemFile(filePath, &error);
    if (!error.isEmpty()) {
        const QString keptPath = _keepUnrecoverableCrashBackup(filePath);
        const QString where = keptPath.isEmpty()
                                  ? tr("The backup of the unsaved system could not be kept.")
                                  : tr("The backup of the unsaved system was kept as '%1'.").arg(keptPath);
        qWarning().noquote() << "Crash recovery failed:" << error << "-" << where;
        Q_EMIT openDetailedFileErrorPopup(keptPath.isEmpty() ? filePath : keptPath,
                                          tr("Failed to recover the unsaved system"),
                                          error + QStringLiteral("\n\n") + where, false);
        _cleanUpCrashReport();
        return;
    }

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QPointer<SystemDocument> previous = handler.document();
    _loadSystemFromFile(SYSTEM_FILE, filePath, true, false, true, systemViewName);
    // A load that fails leaves the previous document installed.
    SystemDocument* recovered = handler.document();
    if (recovered != nullptr && (previous.isNull() || recovered != previous.data())) {
        QString name = recovered->name();
        if (!name.endsWith(RECOVERED_SYSTEM_SUFFIX))
            name = QStringLiteral("%1 %2").arg(name, RECOVERED_SYSTEM_SUFFIX);
        handler.increaseChangesCount();
        // No file: saving asks where to write and never writes over the backup.
        _resetSystemFilePath(name);
    }
    _cleanUpCrashReport();
}


void Tarnel::_onCrashReportRejected()
{
    _cleanUpCrashReport();
}


void Tarnel::_cleanUpCrashReport()
{
    // The recovery was the start's file, recovered or not.
    _connectAsAskedOnTheCommandLine();
    if (_crashReport != nullptr) {
        CrashToken::CrashReport* report = _crashReport;
        disconnect(report, &QObject::destroyed, this, &Tarnel::_onCrashReportDestroyed);
        _crashReport = nullptr;
        Q_EMIT crashReportChanged();
        delete report;
    }
    if (_ownsCrashData)
        CrashToken::clean();
    _startCrashDataAutosave();
}


QString Tarnel::_keepUnrecoverableCrashBackup(const QString& backupPath)
{
    QString baseName = QFileInfo(backupPath).completeBaseName();
    if (!baseName.endsWith(RECOVERED_SYSTEM_SUFFIX))
        baseName = QStringLiteral("%1 %2").arg(baseName, RECOVERED_SYSTEM_SUFFIX);
    _createDirectoryIfNotExists(_defaultSystemsDirPath);
    const QDir folder(_defaultSystemsDirPath);
    for (int index = 0; index < TARNEL_SESSION_MAX_KEPT_NAMES; ++index) {
        const QString name = (index == 0) ? baseName : QStringLiteral("%1_%2").arg(baseName).arg(index);
        const QString keptPath = folder.absoluteFilePath(name + QLatin1Char('.') + SYSTEM_FILE_EXTENSION);
        if (QFileInfo::exists(keptPath))
            continue;
        if (QFile::rename(backupPath, keptPath))
            return keptPath;
        break;
    }
    qWarning().noquote() << "Failed to keep the crash backup" << backupPath << "in" << folder.absolutePath();
    return QString();
}


//
// Crash data kept current
//

void Tarnel::_startCrashDataAutosave()
{
    if (!_ownsCrashData || _crashDataAutosave || _killedWithUnsavedChanges)
        return;
    _crashDataAutosaveStarted = true;
    _crashDataAutosave = true;
    _scheduleCrashDataSave();
}


void Tarnel::_followDocumentForCrashData()
{
    disconnect(_documentNameConnection);
    if (SystemDocument* document = SystemDocumentHandler::instance().document())
        _documentNameConnection = connect(document, &SystemDocument::nameChanged, this, &Tarnel::_scheduleCrashDataSave);
    _scheduleCrashDataSave();
}


void Tarnel::_scheduleCrashDataSave()
{
    // Not restarted by later changes: a steady stream of edits still reaches the disk.
    if (_crashDataAutosave && !_crashDataTimer.isActive())
        _crashDataTimer.start();
}


void Tarnel::_saveCrashData()
{
    if (!_crashDataAutosave)
        return;
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (handler.document() == nullptr || (!handler.hasChanges() && _currentSystemFilePath.isEmpty()))
        CrashToken::clean();
    else
        CrashToken::save(_currentSystemFilePath);
}
