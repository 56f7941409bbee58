// Opening a previous-generation platform file into a new document.

#include "systemdocumenthandler.h"

#include <QPointer>

#include <cassert>

#include <TarnelFramework/handler/orvplatformreader.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>

SystemDocument* SystemDocumentHandler::loadDocumentFromTarnelV3PlatformJson(const QJsonDocument& json,
                                                                            QList<JsonDocumentError>& errors)
{
    if (!json.isObject()) {
        errors.append(JsonDocumentError(tr("Root value of JSON structure must be an object")));
        return nullptr;
    }
    const QJsonObject root = json.object();
    auto* document = new SystemDocument(true, nullptr);
    SystemView* view = document->currentSystemView();
    assert(view != nullptr && "the new document's first main view");

    // Library operations that consult library() act on the new library while it is
    // read; the shortcut points back where it was on return.
    struct PlatformLibraryShortcut
    {
        SystemDocumentHandler* handler;
        QPointer<Library> previous;
        ~PlatformLibraryShortcut() { handler->_setlibrary(previous.data()); }
    } shortcut{this, QPointer<Library>(_library)};
    _setlibrary(document->library());

    if (root.contains(OrvPlatformReader::JSON_KEY_SNIPPETS)) {
        const QJsonValue snippets = root.value(OrvPlatformReader::JSON_KEY_SNIPPETS);
        if (snippets.isArray()) {
            const QList<Snippet*> read = SystemDocumentHelpers::parseTarnelV3Snippets(
                document, snippets.toArray(), &errors, OrvPlatformReader::JSON_KEY_SNIPPETS);
            if (!read.isEmpty())
                document->library()->addUserSnippets(read);
        } else {
            errors.append(JsonDocumentError(QStringLiteral("%1 must be an array").arg(OrvPlatformReader::JSON_KEY_SNIPPETS)));
        }
    }

    if (root.contains(OrvPlatformReader::JSON_KEY_CHRONOBOARD)) {
        const QJsonValue chronoBoard = root.value(OrvPlatformReader::JSON_KEY_CHRONOBOARD);
        if (!chronoBoard.isObject())
            errors.append(
                JsonDocumentError(QStringLiteral("%1 must be an object").arg(OrvPlatformReader::JSON_KEY_CHRONOBOARD)));
        else if (AbstractTarnelModulePlugin* plugin =
                     PluginManager::instance().getExtensionPlugin(ReservedExtensions::EVENTS_AND_TIMELINE))
            plugin->loadFromJson(chronoBoard.toObject(), errors);
        else
            errors.append(JsonDocumentError(
                QStringLiteral("%1: Plugin %2 is not available, events & timeline cannot be imported.")
                    .arg(OrvPlatformReader::JSON_KEY_CHRONOBOARD, ReservedExtensions::EVENTS_AND_TIMELINE)));
    }

    if (root.contains(OrvPlatformReader::JSON_KEY_PLATFORM)) {
        const QJsonValue platform = root.value(OrvPlatformReader::JSON_KEY_PLATFORM);
        if (platform.isObject())
            OrvPlatformReader::readPlatform(document, view, platform.toObject(), errors,
                                            OrvPlatformReader::JSON_KEY_PLATFORM);
        else
            errors.append(
                JsonDocumentError(QStringLiteral("%1 must be an object").arg(OrvPlatformReader::JSON_KEY_PLATFORM)));
    }

    SystemDocumentHelpers::systemViewParsingPostProcessing(document, view);
    // Nothing of it is saved yet.
    increaseChangesCount();
    return document;
}
