// Feeds arbitrary bytes, read as a system file, to the readers of its library
// sections one by one (user snippets, in both the system-file and the
// previous-generation form; detailed types; script packages and scripts) into a
// fresh document's library, and writes that document back as a system file;
// then to the loader, reads the library once more into the loaded document as
// an import would (every element now known, requirements placed among existing
// ones), writes it, and loads what was written.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "../fuzzframework.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Classes and requirements are made by the type plug-ins built into the framework.
    tarnelFuzzStartFramework(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!json.isObject())
        return 0;
    const QJsonObject library = json.object().value(SystemDocument::JSON_KEY_LIBRARY).toObject();
    const QJsonArray snippets = library.value(Library::JSON_KEY_SNIPPETS).toArray();

    SystemDocument document(true);
    QList<JsonDocumentError> errors;
    document.library()->addUserSnippets(
        SystemDocumentHelpers::parseLibrarySnippets(&document, snippets, &errors, QStringLiteral("snippets")));
    // Read again into the same library: every element is now known or refused.
    qDeleteAll(SystemDocumentHelpers::parseLibrarySnippets(&document, snippets, nullptr, QString()));
    qDeleteAll(SystemDocumentHelpers::parseTarnelV3Snippets(&document, snippets, &errors, QStringLiteral("snippets")));

    const auto types = SystemDocumentHelpers::parseLibraryDetailedTypes(
        &document, library.value(Library::JSON_KEY_DETAILED_TYPES).toArray(), &errors, QStringLiteral("t"));
    document.library()->addDetailedTypes(types.first);
    const QJsonArray scriptsArray = library.value(Library::JSON_KEY_SCRIPTS).toArray();
    const LibraryParsingResult scripts =
        SystemDocumentHelpers::parseLibraryPackagesAndScripts(&document, scriptsArray, &errors, QStringLiteral("s"));
    document.library()->addScriptPackages(scripts.scriptPackages);
    document.library()->addScripts(scripts.scripts);
    // A second read meets every UUID in the library.
    const LibraryParsingResult again =
        SystemDocumentHelpers::parseLibraryPackagesAndScripts(&document, scriptsArray, &errors, QStringLiteral("s"));
    document.library()->addScriptPackages(again.scriptPackages);
    document.library()->addScripts(again.scripts);

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(&document);
    const QByteArray text = handler.toJsonDocument().toJson(QJsonDocument::Indented);
    handler.setdocument(nullptr);
    if (QJsonDocument::fromJson(text).isNull())
        __builtin_trap();

    QList<JsonDocumentError> loadErrors;
    SystemDocument* loaded = handler.loadDocumentFromSystemJson(json, loadErrors, QStringLiteral("Main"));
    if (loaded == nullptr)
        __builtin_trap();
    if (handler.library() != nullptr)
        __builtin_trap(); // the loader leaves the shortcut as it found it
    SystemDocumentHelpers::parseLibrary(loaded, library,
                                        LibraryParsingFlag::CLASSES | LibraryParsingFlag::SNIPPETS
                                            | LibraryParsingFlag::SCRIPTS | LibraryParsingFlag::REQUIREMENTS
                                            | LibraryParsingFlag::DETAILED_TYPES,
                                        nullptr, QString());
    handler.setdocument(loaded);
    const QJsonDocument saved = QJsonDocument::fromJson(handler.toJsonDocument().toJson(QJsonDocument::Indented));
    handler.setdocument(nullptr);
    delete loaded;
    if (!saved.isObject())
        __builtin_trap();
    delete handler.loadDocumentFromSystemJson(saved, loadErrors, QString());
    return 0;
}
