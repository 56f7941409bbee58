// The controller's imports into the current system: a saved system chosen in a
// dialog, SysML v2 models chosen in a dialog or dropped (converted first), and a
// system that a peer sends through the "importSystem" service, which the user
// accepts or refuses first.

#include "tarnel.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cassert>
#include <cmath>
#include <limits>
#include <tuple>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/modelweave.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

namespace {

// The macro marks the text for extraction into the "Tarnel" translation context and leaves a plain
// literal; the lookup happens at run time, through the tr() call in _importSystemFromServiceCall.
const char* const s_tarnelImportServiceTitle = QT_TRANSLATE_NOOP("Tarnel", "'importSystem' service call");

/// Logs @p errors and returns them as the numbered messages of the popups.
QStringList s_tarnelImportNumberedMessages(const QList<JsonDocumentError>& errors)
{
    // An empty error list gives an empty list here, which the callers join into an empty string
    // and test to decide whether a successful import needs a popup.
    QStringList messages;
    if (!errors.isEmpty()) {
        qWarning() << "There are parsing errors and warnings:";
        for (const JsonDocumentError& error : errors) {
            qWarning().noquote() << " -" << error.message;
            // The number comes from the size before the append, so the first message is "1) ...".
            // The message text is inserted by the last arg() call; the other way round, a "%1"
            // inside it would be taken for a placeholder.
            messages.append(QStringLiteral("%1) %2").arg(messages.size() + 1).arg(error.message));
        }
    }
    return messages;
}

} // namespace


// Runs the dialog and remembers the chosen folder, then leaves the checks and the loading to
// _importFile. A cancelled dialog gives an empty path and changes no remembered folder.
void Tarnel::_onImportSystem()
{
    // Must come before the dialog, which starts in the remembered folder.
    _resetLastSystemsDirPathUsedIfNotExist();
    TarnelSettings& settings = TarnelSettings::instance();
    const QString filePath = askForFile(FileDialogKind::OpenFile, tr("Import a system"),
                                        settings.lastSystemsDirPathUsed(),
                                        tr("System (*.%1)").arg(SYSTEM_FILE_EXTENSION));
    if (filePath.isEmpty())
        return;
    settings.setlastSystemsDirPathUsed(QFileInfo(filePath).absolutePath());
    _importFile(filePath);
}


// Checks the path before any work starts, and reports a refusal through the error popup signal.
// The extension is compared in lower case, so "PLANT" and "plant" count as the same suffix.
void Tarnel::_importFile(const QString& filePath)
{
    const QFileInfo fileInfo(filePath);
    if (!fileInfo.exists()) {
        Q_EMIT openFileErrorPopup(tr("Can not import '%1'").arg(filePath), tr("File does not exist"));
        return;
    }
    if (fileInfo.suffix().toLower() != SYSTEM_FILE_EXTENSION) {
        Q_EMIT openFileErrorPopup(tr("Can not import '%1'").arg(filePath), tr("File type is not supported"));
        return;
    }
    // The path is captured by value, so the action does not depend on the caller's string still
    // existing when it runs.
    runBusyAction([this, filePath]() { _loadSystemFromFile(SYSTEM_FILE, filePath, false, false, true, QString()); });
}


// Same course as _onImportSystem, but for a single SysML v2 model.
void Tarnel::_onImportModelweave()
{
    _resetLastSystemsDirPathUsedIfNotExist();
    TarnelSettings& settings = TarnelSettings::instance();
    const QString filePath = askForFile(FileDialogKind::OpenFile, tr("Import SysML v2 model"),
                                        settings.lastSystemsDirPathUsed(),
                                        tr("SysML V2 (*.%1)").arg(Modelweave::FILE_EXTENSION));
    if (filePath.isEmpty())
        return;
    settings.setlastSystemsDirPathUsed(QFileInfo(filePath).absolutePath());
    // A model chosen in a dialog has no drop point. NaN in both coordinates says so, and
    // _importSystemFromJson tests for it when it picks the position; 0,0 could not serve, being a
    // valid point.
    _importModelweave(filePath, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
}


// Imports one model at window position x, y, or at a computed place when they are NaN. A missing
// file and an unsupported extension are refused with different messages before the busy action
// starts.
void Tarnel::_importModelweave(const QString& filePath, double x, double y)
{
    const QFileInfo fileInfo(filePath);
    if (!fileInfo.exists()) {
        Q_EMIT openFileErrorPopup(tr("Can not import '%1'").arg(filePath), tr("File does not exist"));
        return;
    }
    if (!Modelweave::instance().canOpenFileExension(fileInfo.suffix().toLower())) {
        Q_EMIT openFileErrorPopup(tr("Can not import '%1'").arg(filePath), tr("File type is not supported"));
        return;
    }
    runBusyAction([this, filePath, x, y]() {
        _loadSystemFromFile(SYSML_FILE, filePath, false, false, false, QString(), x, y);
        Analytics::instance().trackEvent(Analytics::GENERAL_CATEGORY, QStringLiteral("Import SysML v2"));
    });
}


// The variant for several URLs. They are handled in list order inside one busy action, and each is
// given the same x, y.
void Tarnel::_importModelweave(const QList<QUrl>& urls, double x, double y)
{
    runBusyAction([this, urls, x, y]() {
        const Modelweave& modelweave = Modelweave::instance();
        for (const QUrl& url : urls) {
            // URLs that cannot be opened as models are skipped without a popup, so a mixed drop
            // still imports the models it holds.
            if (modelweave.canOpenUrl(url))
                _loadSystemFromFile(SYSML_FILE, url.toLocalFile(), false, false, false, QString(), x, y);
        }
        Analytics::instance().trackEvent(Analytics::GENERAL_CATEGORY, QStringLiteral("Import SysML v2"));
    });
}


// Turns loaded JSON into content of the current system and reports the outcome. With messages, a
// success also opens a popup; a failure opens one in any case, even with an empty message list.
void Tarnel::_importLoadedSystem(SystemFileFormat format, const QJsonDocument& json, const QString& filePath,
                                 double x, double y)
{
    // The system is named after the file without its last suffix: "pump.v2.json" gives "pump.v2".
    const QString name = QFileInfo(filePath).completeBaseName();
    // The current system's own file brings nothing new to the library.
    const bool importLibrary = (filePath != _currentSystemFilePath);
    QList<JsonDocumentError> errors;
    const bool imported = _importSystemFromJson(format, json, name, importLibrary, true, true, &errors, x, y);
    // Conversion warnings go first because the conversion ran before the import. The numbering
    // runs through both lists: one warning and two import errors become 1), 2) and 3).
    errors = _takeConversionWarnings() + errors;
    const QString messages = s_tarnelImportNumberedMessages(errors).join(QStringLiteral("\n\n"));
    if (imported) {
        if (!messages.isEmpty())
            Q_EMIT openDetailedFileErrorPopup(filePath, tr("File imported with errors and/or warnings"), messages, true);
        // Emitted after a popup about warnings as well, since the content was imported either way.
        Q_EMIT systemDocumentOpened();
    } else {
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("Failed to parse file"), messages, true);
    }
}


// The common end of the file and service imports: checks the format, finds a position in the
// current view and hands the JSON to the document handler. Returns false for a format it does not
// take or when there is no view. The errors pointer may be null as far as the format check is
// concerned.
bool Tarnel::_importSystemFromJson(SystemFileFormat format, const QJsonDocument& json, const QString& name,
                                   bool importLibrary, bool undoable, bool ensureVisible,
                                   QList<JsonDocumentError>* errors, double x, double y)
{
    // A converted SysML v2 model is system JSON too; a platform file is not.
    if (format != SYSTEM_FILE && format != SYSML_FILE) {
        if (errors != nullptr)
            errors->append(JsonDocumentError(tr("Unsupported JSON format")));
        return false;
    }

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    SystemView* view = (document != nullptr) ? document->currentSystemView() : nullptr;
    // The assertion stops a debug build; where NDEBUG removes it, the test below still prevents
    // the view from being dereferenced when null.
    assert(view != nullptr && "view");
    if (view == nullptr)
        return false;

    // Stays null when no window position is given, so no parent group is passed on in that case.
    SystemViewBaseGroupInstance* group = nullptr;
    QPointF position;
    // One missing coordinate is enough to fall back to automatic placement, 50 units right of the
    // existing content and level with its top. A bounding box from 0,0 with width 400 gives the
    // position 450,0.
    if (std::isnan(x) || std::isnan(y)) {
        const QRectF box = view->boundingBox();
        position = QPointF(box.right() + 50, box.top());
    } else {
        // The filter is derived from the JSON itself, so the content decides which parent groups
        // are considered under the drop point. The resulting position belongs with the returned
        // group: pass the two on together.
        const SystemViewParentGroupFilter::Value filter = SystemDocumentHandler::parentGroupFilterForSystemJson(json);
        std::tie(group, position) =
            SystemViewManager::instance().getParentGroupAndRelativePositionAtWindowPosition(view, QPointF(x, y), filter);
    }
    return handler.createInstanceWithContentOfSystemJson(json, false, name, group, position, importLibrary, undoable,
                                                         ensureVisible, errors);
}


//
// The "importSystem" service: any peer on the bus may call it, so the user is
// asked first and told who sent the system.
//

void Tarnel::_onImportSystemServiceCalled(const QString& name, const QString& json, const QString& callerAgentName,
                                          const QString& callerAgentUuid)
{
    // One request can wait at a time. A later one is logged and dropped rather than replacing the
    // first, otherwise the user could accept a system other than the one named in the question.
    if (_pendingImportSystem.has_value()) {
        qWarning().noquote() << "warning: 'importSystem' request from" << callerAgentName << "(" << callerAgentUuid
                             << ") refused: another request waits for the user's answer";
        return;
    }
    qInfo().noquote() << "'importSystem' request from" << callerAgentName << "(" << callerAgentUuid
                      << "): the user is asked to import" << name;
    // Stored before the signal goes out, so that a directly connected slot that answers at once
    // already finds the request.
    _pendingImportSystem = PendingImportSystem{name, json, callerAgentName, callerAgentUuid};
    Q_EMIT importSystemConfirmationRequested(name, callerAgentName, callerAgentUuid);
}


// Does nothing without a waiting request, so a second answer to the same question has no effect.
void Tarnel::acceptImportSystem()
{
    if (!_pendingImportSystem.has_value())
        return;
    // Copied before the reset, which destroys the stored value; a reference would dangle. Clearing
    // it before the import also lets a new request be taken from then on.
    const PendingImportSystem request = *_pendingImportSystem;
    _pendingImportSystem.reset();
    qInfo().noquote() << "'importSystem' request from" << request.callerAgentName << "(" << request.callerAgentUuid
                      << ") accepted";
    runBusyAction([this, request]() { _importSystemFromServiceCall(request.name, request.json); });
}


// Drops the waiting request with a log entry and imports nothing. The copy is needed for the names
// in that entry, written after the reset.
void Tarnel::rejectImportSystem()
{
    if (!_pendingImportSystem.has_value())
        return;
    const PendingImportSystem request = *_pendingImportSystem;
    _pendingImportSystem.reset();
    qInfo().noquote() << "'importSystem' request from" << request.callerAgentName << "(" << request.callerAgentUuid
                      << ") refused by the user";
}


// Parses the accepted text and imports it as system JSON. The received text is shown in the
// popups, as there is no file the user could open to look at it.
void Tarnel::_importSystemFromServiceCall(const QString& name, const QString& json)
{
    const QString title = tr(s_tarnelImportServiceTitle);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Both values go into one arg() call, which replaces the placeholders in a single pass;
        // percent signs inside the received JSON are therefore left as they are.
        Q_EMIT openDetailedFileErrorPopup(title, tr("Invalid JSON"),
                                          tr("%1\n\nReceived JSON:\n%2").arg(parseError.errorString(), json), false);
        return;
    }

    SystemViewManager& systemViewManager = SystemViewManager::instance();
    // Turned off after the parse check, so the early return above has nothing to turn back on.
    systemViewManager.setallowAppearAnimation(false);

    // One undo step: the user can take back what a peer sent.
    QList<JsonDocumentError> errors;
    // Unlike a file import, this passes false for ensureVisible. It takes the library along, and
    // the NaN coordinates place the content beside what is already there.
    const bool imported = _importSystemFromJson(SYSTEM_FILE, document, name, true, true, false, &errors,
                                                std::numeric_limits<double>::quiet_NaN(),
                                                std::numeric_limits<double>::quiet_NaN());
    const QString messages = s_tarnelImportNumberedMessages(errors).join(QStringLiteral("\n\n"));
    if (imported) {
        // Work that came from elsewhere is never lost without the save prompt.
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
        if (!messages.isEmpty()) {
            Q_EMIT openDetailedFileErrorPopup(title, tr("There are parsing errors and warnings"),
                                              tr("%1\n\nReceived JSON:\n%2").arg(messages, json), false);
        }
        Q_EMIT systemDocumentOpened();
    } else {
        Q_EMIT openDetailedFileErrorPopup(title, tr("Failed to parse JSON"),
                                          tr("%1\n\nReceived JSON:\n%2").arg(messages, json), false);
    }

    // Reached after success and failure alike. A return added between the two calls would leave
    // the animation off for later work.
    systemViewManager.setallowAppearAnimation(true);
}
