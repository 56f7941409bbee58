/*
 * Turns the JSON arrays of detailed types and snippets into objects, skipping an element that
 * cannot be used and going on with the next. The UUID of each element is compared first with the
 * document's library and then with what the same array has already given, and only a new one ends
 * up in the returned list. Nothing is added to the library here: the caller receives the new
 * objects as raw pointers. The error list may be null; parsing then gives the same objects, but no
 * paths or messages are kept.
 */
#include "systemdocumenthelpers.h"

#include <QSet>

#include <cassert>

#include <TarnelFramework/document/system/detailedtype.h>
#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/snippet.h>
#include <TarnelFramework/document/systemdocument.h>

namespace {

void s_libraryreader_error(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

/// The message for @p json clashing with @p existing on @p uuid; @p doubled marks a clash within one array.
QString s_libraryreader_detailedTypeClash(DetailedType* existing, const QJsonObject& json, const QString& elementPath,
                                           const QString& uuid, bool doubled)
{
    // Reached when the two types are not the same, so an equal specification leaves the name as
    // the difference to report. Otherwise the specification itself is reported as the clash.
    if (DetailedType::haveSameSpecification(existing, json))
        return QStringLiteral("%1.%2 a detailed type with the same UUID (%3) and specification is already defined "
                              "with another name (%4)")
            .arg(elementPath, DetailedType::JSON_KEY_UUID, uuid, existing->name());
    // The doubled article is the message users of the earlier program know.
    return QStringLiteral("%1.%2 %3detailed type with the same UUID (%4) and a different specification is already "
                          "defined")
        .arg(elementPath, DetailedType::JSON_KEY_UUID, doubled ? QStringLiteral("a a ") : QStringLiteral("a "), uuid);
}

} // namespace

// Returns the new types twice, as a list in the order of the array and as a hash by UUID. Both
// hold the same pointers, so an object must be deleted through one of them only. Types already in
// the library appear in neither.
QPair<QList<DetailedType*>, QHash<QString, DetailedType*>> SystemDocumentHelpers::parseLibraryDetailedTypes(
    SystemDocument* document, const QJsonArray& array, QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr);
    Library* library = document->library();
    QList<DetailedType*> created;
    QHash<QString, DetailedType*> byUuid;
    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QString elementPath =
            (errors != nullptr) ? QStringLiteral("%1[%2]").arg(path).arg(index) : QString();
        if (!array.at(index).isObject())
        {
            s_libraryreader_error(errors, QStringLiteral("%1 must be an object").arg(elementPath));
            continue;
        }
        const QJsonObject element = array.at(index).toObject();
        const QString uuid = element.value(DetailedType::JSON_KEY_UUID).toString();
        if (uuid.isEmpty())
        {
            s_libraryreader_error(errors,
                                   QStringLiteral("%1.%2 must not be empty. A detailed type must have an UUID")
                                       .arg(elementPath, DetailedType::JSON_KEY_UUID));
            continue;
        }
        DetailedType* existing = library->getDetailedType(uuid);
        // Means only that the library does not know the UUID. It marks a clash within the array
        // once the lookup below has found an earlier element, and is not used otherwise.
        const bool doubled = (existing == nullptr);
        if (existing == nullptr)
            existing = byUuid.value(uuid);
        if (existing != nullptr)
        {
            // A temporary object made just for the comparison and deleted at once. It gets no
            // error list, so its own parsing problems are not reported; if it cannot be created,
            // the element counts as different and is reported as a clash.
            DetailedType* probe = DetailedType::fromJson(element, nullptr, QString());
            const bool same = (probe != nullptr) && DetailedType::areSame(existing, probe);
            delete probe;
            if (!same && (errors != nullptr))
                s_libraryreader_error(errors,
                                       s_libraryreader_detailedTypeClash(existing, element, elementPath, uuid, doubled));
            // The existing type wins in either case. An identical repetition is skipped without a
            // message.
            continue;
        }
        DetailedType* detailedType = DetailedType::fromJson(element, errors, elementPath);
        if (detailedType == nullptr)
        {
            s_libraryreader_error(
                errors, QStringLiteral("%1 failed to create detailed type with UUID %2").arg(elementPath, uuid));
            continue;
        }
        created.append(detailedType);
        // Lets later elements of the array be compared with this one, which the library does not
        // hold yet.
        byUuid.insert(detailedType->uuid(), detailedType);
    }
    return {created, byUuid};
}

QList<Snippet*> SystemDocumentHelpers::parseLibrarySnippets(SystemDocument* document, const QJsonArray& array,
                                                            QList<JsonDocumentError>* errors, const QString& path)
{
    return _parseSnippets(document, array, false, errors, path);
}

QList<Snippet*> SystemDocumentHelpers::parseTarnelV3Snippets(SystemDocument* document, const QJsonArray& array,
                                                             QList<JsonDocumentError>* errors, const QString& path)
{
    // The older format takes the same route; the flag changes only the key under which the UUID is
    // looked up.
    return _parseSnippets(document, array, true, errors, path);
}

// Returns the snippets whose UUID is new to both the library and this array. An element whose UUID
// the library already has is never returned, whether or not it is the same snippet.
QList<Snippet*> SystemDocumentHelpers::_parseSnippets(SystemDocument* document, const QJsonArray& array,
                                                      bool tarnelV3, QList<JsonDocumentError>* errors,
                                                      const QString& path)
{
    assert(document != nullptr);
    QList<Snippet*> snippets;
    if (array.isEmpty())
        return snippets;
    Library* library = document->library();
    const QString uuidKey = tarnelV3 ? QStringLiteral("identity") : Snippet::JSON_KEY_UUID;
    QSet<QString> readUuids;
    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QString elementPath =
            (errors != nullptr) ? QStringLiteral("%1[%2]").arg(path).arg(index) : QString();
        if (!array.at(index).isObject())
        {
            s_libraryreader_error(errors, QStringLiteral("%1 must be an object").arg(elementPath));
            continue;
        }
        const QJsonObject element = array.at(index).toObject();
        const QString uuid = element.value(uuidKey).toString();
        if (uuid.isEmpty())
        {
            s_libraryreader_error(
                errors, QStringLiteral("%1.%2 must not be empty. A snippet must have an UUID").arg(elementPath, uuidKey));
            continue;
        }
        if (Snippet* existing = library->getSnippet(uuid))
        {
            // The UUID of a predefined snippet is refused even if the element has the same
            // content.
            if (existing->isPredefined())
            {
                s_libraryreader_error(errors, QStringLiteral("%1.%2 UUID %3 is reserved to a predefined snippet")
                                                   .arg(elementPath, uuidKey, uuid));
            }
            else if (!Snippet::areSame(existing, element))
            {
                // The snippets differ; comparing the code decides whether the message blames the
                // name or the code.
                const QString code = element.value(Snippet::JSON_KEY_CODE).toString();
                if (code == existing->code())
                    s_libraryreader_error(
                        errors,
                        QStringLiteral("%1.%2 a snippet with the same UUID (%3) and code is already defined with "
                                       "another name (%4)")
                            .arg(elementPath, uuidKey, uuid, existing->name()));
                else
                    s_libraryreader_error(
                        errors,
                        QStringLiteral("%1.%2 a snippet with the same UUID (%3) and a different code is already defined")
                            .arg(elementPath, uuidKey, uuid));
            }
            continue;
        }
        // Two snippets of one file with one UUID would share an identity: the first one wins.
        if (readUuids.contains(uuid))
        {
            s_libraryreader_error(
                errors, QStringLiteral("%1.%2 UUID %3 is already used by an earlier snippet; this one is not loaded")
                            .arg(elementPath, uuidKey, uuid));
            continue;
        }
        // The UUID is passed in separately because the key it was read from depends on the format.
        if (Snippet* snippet = Snippet::fromJson(element, false, uuid, errors, elementPath))
        {
            // Recorded only after success, so if an element fails to load, a later one with the
            // same UUID still gets its chance.
            readUuids.insert(uuid);
            snippets.append(snippet);
        }
    }
    return snippets;
}
