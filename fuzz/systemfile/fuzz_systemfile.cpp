// Feeds arbitrary bytes, read as a system file, to the readers of its library
// sections that exist (user snippets, in both the system-file and the
// previous-generation form; detailed types; script packages and scripts), adds what they read to a fresh document's library,
// and writes that document back as a system file.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/snippet.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/systemdocumenthandler.h>
#include <TarnelFramework/document/systemdocumenthelpers.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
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
    return 0;
}
