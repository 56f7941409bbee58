// The controller's file products: agent definition and mapping files, and the
// export of the current system view as PDF or SVG.

#include "tarnel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/packageorclass.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <ZqQuick/misc/zqutils.h>


// Imports agent definitions from JSON files, saves the definition or mapping of a running agent,
// and exports the current system view as PDF or SVG. Each operation starts with a file dialog,
// where an empty path means the user cancelled and nothing more happens. Import validates the
// content step by step before it touches the library. Both agent saves share one routine that
// writes through a temporary file and remembers the chosen folder, which the import dialog then
// starts from. Export records the view on the calling thread, writes it on a pool thread and
// reports back through a future watcher.
void Tarnel::_onImportAgentDefinition()
{
    QString folder = _lastAgentDefinitionsDirPath;
    if (folder.isEmpty()) {
        folder = QFileInfo(_defaultSystemsDirPath).isDir()
                     ? _defaultSystemsDirPath
                     : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    const QString filePath = askForFile(FileDialogKind::OpenFile, tr("Import an agent definition"), folder,
                                        tr("Definition (*.orvdefinition *.json)"));
    if (!filePath.isEmpty())
        _importAgentDefinition(filePath);
}


// Every check returns at the first failure, so the library is changed only once the JSON is well
// formed, names a class and does not clash with an existing one.
void Tarnel::_importAgentDefinition(const QString& filePath)
{
    bool ok = false;
    QString readError;
    const QByteArray content = TarnelUtils::getContentOfUnsafeFile(filePath, &ok, &readError);
    if (!ok) {
        Q_EMIT openFileErrorPopup(tr("Failed to open file '%1'").arg(filePath), readError);
        return;
    }

    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("Failed to parse JSON"), parseError.errorString(), true);
        return;
    }
    // An array is valid JSON too, and object() would turn it into an empty object, hiding the real
    // cause from the user.
    if (!json.isObject()) {
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("JSON is invalid"), tr("Root must be an object"), true);
        return;
    }

    // A class file saved by the program wraps the definition.
    QJsonObject definition = json.object();
    // Both layouts are accepted: with the key present, its value becomes the definition; without
    // it, the root object itself is the definition.
    if (definition.contains(PackageOrClass::JSON_KEY_DEFINITION)) {
        const QJsonValue wrapped = definition.value(PackageOrClass::JSON_KEY_DEFINITION);
        // toObject() returns an empty object for a string or an array, so the type has to be
        // checked before unwrapping.
        if (!wrapped.isObject()) {
            Q_EMIT openDetailedFileErrorPopup(filePath, tr("JSON is invalid"),
                                              tr("'definition' value must be a JSON object"), true);
            return;
        }
        definition = wrapped.toObject();
    }

    // The package path may be empty, which stands for the root package in the messages below; only
    // the class name is mandatory.
    const auto [packagePath, className] = Class::getPackageAndClassFromOrvalinkDefinition(definition);
    if (className.isEmpty()) {
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("JSON is invalid"), tr("Class does not have a name"), true);
        return;
    }

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    Library* library = handler.library();
    if (library == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: no library to import" << filePath << "into";
        return;
    }
    // The clash is looked up by package and name together, so the same class name in another
    // package does not block the import.
    if (library->getClassWithPackageAndName(packagePath, className) != nullptr) {
        Q_EMIT openFileErrorPopup(tr("Failed to import agent definition from '%1'").arg(filePath),
                                  packagePath.isEmpty()
                                      ? tr("A class named %1 already exists in the root package").arg(className)
                                      : tr("A class named %1 already exists in package %2").arg(className,
                                                                                                 packagePath));
        return;
    }

    // The created class and the error list are handled independently: a class that was created
    // along with errors is opened in the library extension and the errors are still shown.
    QList<QString> errors;
    if (Class* createdClass = handler.createClassWithOrvalinkDefinition(definition, &errors))
        PluginManager::instance().openExtensionWith(ReservedExtensions::LIBRARY, createdClass, {}, false);
    if (!errors.isEmpty()) {
        Q_EMIT openDetailedFileErrorPopup(filePath, tr("Failed to load agent definition"),
                                          QStringList(errors).join(QLatin1Char('\n')), true);
    }
}


void Tarnel::saveAgentInstanceDefinition(RunningAgentInfo* instance)
{
    // The assertion stops debug builds; where NDEBUG removes it, the test below still prevents a
    // null dereference.
    assert(instance != nullptr && "instance");
    if (instance == nullptr)
        return;
    _saveAgentInstanceFile(instance, tr("Save %1(%2) definition").arg(instance->agentName(), instance->agentUuid()),
                           QStringLiteral("%1_%2").arg(instance->agentName(), instance->agentUuid()),
                           tr("Definition (*.json)"), QJsonDocument(instance->definitionJson()), "Definition saved to");
}


void Tarnel::saveAgentInstanceMapping(RunningAgentInfo* instance)
{
    assert(instance != nullptr && "instance");
    if (instance == nullptr)
        return;
    _saveAgentInstanceFile(instance, tr("Save %1(%2) mapping").arg(instance->agentName(), instance->agentUuid()),
                           QStringLiteral("%1_%2_mapping").arg(instance->agentName(), instance->agentUuid()),
                           tr("Mapping (*.json)"), QJsonDocument(instance->mappingsJson()), "Mapping saved to");
}


// Common end of the definition and mapping saves: proposes a path, asks the user, then writes the
// indented JSON. Failures at opening, writing or committing are each reported through
// saveFileError, and the success message is logged only after the commit.
void Tarnel::_saveAgentInstanceFile(RunningAgentInfo* instance, const QString& caption, const QString& fileName,
                                    const QString& filter, const QJsonDocument& content, const char* savedMessage)
{
    Q_UNUSED(instance)
    if ((_lastAgentDefinitionsDirPath != _defaultSystemsDirPath) && !QFileInfo(_lastAgentDefinitionsDirPath).isDir())
        _lastAgentDefinitionsDirPath = _defaultSystemsDirPath;

    // The name and UUID come from the bus: a "/" or ".." in them must not lead out of the folder.
    const QString proposedPath = QDir(_lastAgentDefinitionsDirPath)
                                     .filePath(ZqUtils::sanitizeFilenameForCrossPlatform(
                                         fileName, QStringLiteral("_"), true));
    const QString filePath = askForFile(FileDialogKind::SaveFile, caption, proposedPath, filter);
    if (filePath.isEmpty())
        return;
    // Stored before writing, so the folder is remembered even if the save then fails.
    _lastAgentDefinitionsDirPath = QFileInfo(filePath).absolutePath();

    // QSaveFile writes to a temporary file and replaces the target only on commit, so an existing
    // file keeps its old content if anything fails before that.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        Q_EMIT saveFileError(filePath, file.errorString());
        return;
    }
    // The error text is read before the write is cancelled, so that it still describes the write
    // failure.
    if (!ZqUtils::writeAll(file, content.toJson(QJsonDocument::Indented))) {
        Q_EMIT saveFileError(filePath, file.errorString());
        file.cancelWriting();
        return;
    }
    if (const QString error = ZqUtils::commitSaveFile(file); !error.isEmpty()) {
        Q_EMIT saveFileError(filePath, error);
        return;
    }
    qInfo() << savedMessage << filePath;
}


void Tarnel::_onExportCurrentSystemViewAsPDF(SystemViewThemePalette* palette)
{
    _exportCurrentSystemView(palette, true);
}


void Tarnel::_onExportCurrentSystemViewAsSVG(SystemViewThemePalette* palette)
{
    _exportCurrentSystemView(palette, false);
}


// Runs on the controller's thread up to the start of the worker, and returns without waiting for
// the file to be written. The outcome is only logged, once the watcher signals the end.
void Tarnel::_exportCurrentSystemView(SystemViewThemePalette* palette, bool asPdf)
{
    const QString format = asPdf ? QStringLiteral("PDF") : QStringLiteral("SVG");
    if (palette == nullptr) {
        qWarning().noquote() << QStringLiteral("Can not export %1 without a palette").arg(format);
        return;
    }
    // Has to come before the last export folder is read for the dialog below.
    _resetLastExportDirPathUsedIfNotExist();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    assert(document != nullptr && "document");
    if (document == nullptr)
        return;

    // A view without a name falls back on the name of the document.
    QString name = handler.currentSystemViewName();
    if (name.isEmpty())
        name = document->name();
    // The extension is added first, so the sanitizer sees the complete file name: a view called
    // "Plant" is passed as "Plant.pdf" or "Plant.svg".
    name = ZqUtils::sanitizeFilenameForCrossPlatform(name + (asPdf ? QStringLiteral(".pdf") : QStringLiteral(".svg")),
                                                     QStringLiteral("_"), true);
    TarnelSettings& settings = TarnelSettings::instance();
    const QString filePath = askForFile(FileDialogKind::SaveFile, asPdf ? tr("Export PDF") : tr("Export SVG"),
                                        QDir(settings.lastExportDirPathUsed()).filePath(name),
                                        asPdf ? tr("PDF (*.pdf)") : tr("svg (*.svg)"));
    if (filePath.isEmpty())
        return;
    settings.setlastExportDirPathUsed(QFileInfo(filePath).absolutePath());

    // Recorded now, on this thread: the worker touches nothing of the model, which
    // may be edited, replaced or closed while the file is being written.
    SystemDocumentHandler::RecordedExportWriter writer = asPdf ? handler.recordCurrentSystemViewForPDF(palette)
                                                               : handler.recordCurrentSystemViewForSVG(palette);

    // The watcher belongs to the controller and is connected before it receives its future, so the
    // end of even a very short export is not missed. With the controller as context object, the
    // lambda runs on the controller's thread.
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [watcher, filePath, format]() {
        if (watcher->result())
            qInfo().noquote() << QStringLiteral("Export as %1 completed successfully - file path:").arg(format) << filePath;
        else
            qWarning().noquote() << QStringLiteral("Export as %1 failed").arg(format);
        // Deletion is deferred because this code runs inside a signal of the watcher itself.
        watcher->deleteLater();
        Analytics::instance().trackEvent(Analytics::GENERAL_CATEGORY,
                                         QStringLiteral("Export current system view as %1").arg(format), QString(), 0);
    });
    // The worker owns the moved writer and its own copy of the path, so it depends on no local
    // variable of this function, which may already have returned. The local writer must not be
    // used after this. An empty writer yields false and is logged as a failed export.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [writer = std::move(writer), filePath]() {
        return writer ? writer(filePath) : false;
    }));
}
