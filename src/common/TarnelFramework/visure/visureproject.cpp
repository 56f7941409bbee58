/*
 * Imports a project of the requirements server into the library as packages and requirements, and
 * posts later description edits back. Replies drive it as a chain: the hierarchy reply makes the
 * document packages and queues the top-level documents. The head of that queue gets a load
 * request, then an items request, and leaves the queue once its items are placed or given up. When
 * the queue runs empty, the link requests go out and scripts are tied to requirements by code.
 * Descriptions and links arrive independently of the queue, possibly after the busy flag has
 * dropped. Import replies carry the generation number of their import, so one that belongs to a
 * stopped or replaced import is ignored.
 */
#include "visureproject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>

#include <cassert>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/visure/visure.h>
#include <TarnelFramework/visure/visurejson_p.h>

namespace {

// Dynamic property of a reply that holds the generation of the import that sent it; written by
// _tagReply() and compared by _isCurrentReply().
const char* const VISURE_PROJECT_IMPORT_PROPERTY = "tarnelVisureImport";

// Gives 0 when the reply has no HTTP status, as after a failed connection, so callers that compare
// with 200 treat network errors and server errors alike.
int s_visureReplyStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Reads the body to its end: a caller must not expect to parse the reply afterwards.
void s_visureLogFailure(QNetworkReply* reply)
{
    qCritical() << "Reason:" << reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    qCritical() << "Reply content:" << QString::fromUtf8(reply->readAll());
}

/// A document of the hierarchy reply.
struct VisureHierarchyDocument
{
    int id = 0;
    // -1 marks a top-level document; documentHierarchyReceived() starts its walk from that value.
    int parentId = -1;
    QString name;
};

/// An element of a document's items reply, checked.
struct VisureItem
{
    int id = 0;
    // Stays 0 when the reply gives no parent; the item then normally goes to the package found
    // through its document names.
    int parentId = 0;
    // A heading becomes a package, any other item a requirement.
    bool heading = false;
    QString name;
    QString code;
    /// The names of the documents it belongs to, other than the document itself.
    QStringList documents;
    // Id of the attribute named "Test Status"; 0 when the item has none.
    int testAttrId = 0;
};

/// @p name as the library stores it, or @p fallback when nothing is left of it:
/// the server may name nothing, which is no reason to refuse the element.
QString s_visureElementName(const QString& name, const QString& fallback)
{
    const QString cleaned = PackageOrElement::cleanName(name);
    return cleaned.isEmpty() ? fallback : cleaned;
}

/// The fully qualified name of a package named @p name (cleaned) in @p path.
QString s_visureChildPath(const QString& path, const QString& name)
{
    // An empty path stands for the top level, so the name is returned without a leading separator.
    return path.isEmpty() ? name : path + PackageOrElement::SUB_PACKAGE_SEPARATOR + name;
}

/// Checks the hierarchy reply: an array of objects with integer, distinct ids.
bool s_visureReadHierarchy(const QJsonArray& array, QList<VisureHierarchyDocument>& documents, QString& error)
{
    // Distinct ids matter because the children are later looked up by their parent's id: with a
    // repeated id, the same children would belong to two documents.
    QSet<int> ids;
    documents.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QJsonObject object = array.at(index).toObject();
        VisureHierarchyDocument document;
        if (!array.at(index).isObject() || !Internal::visureReadInt(object, QLatin1String("id"), true, document.id)
            || !Internal::visureReadInt(object, QLatin1String("parentId"), true, document.parentId)
            || !Internal::visureReadString(object, QLatin1String("name"), document.name))
        {
            // The error is filled for a bad element only. The caller relies on this: an empty
            // error tells it that the reply was no array at all.
            error = QStringLiteral("its element %1 is not a document with an integer \"id\" and \"parentId\" "
                                   "and a text \"name\"")
                        .arg(index);
            return false;
        }
        if (ids.contains(document.id))
        {
            error = QStringLiteral("its element %1 repeats the document id %2").arg(index).arg(document.id);
            return false;
        }
        ids.insert(document.id);
        documents.append(document);
    }
    return true;
}

/// Checks one element of a document's items reply, @p documentName being the document's name.
bool s_visureReadItem(const QJsonValue& value, const QString& documentName, VisureItem& item)
{
    // A value that is no object gives an empty object here, so the reads below stay defined; the
    // isObject() test refuses it.
    const QJsonObject object = value.toObject();
    QJsonArray documents;
    QJsonArray attributes;
    const QJsonValue kind = object.value(QLatin1String("isRequirement"));
    if (!value.isObject() || !Internal::visureReadInt(object, QLatin1String("id"), true, item.id)
        || !Internal::visureReadInt(object, QLatin1String("parentId"), false, item.parentId)
        || !Internal::visureReadString(object, QLatin1String("name"), item.name)
        || !Internal::visureReadString(object, QLatin1String("code"), item.code)
        || !Internal::visureReadArray(object, QLatin1String("specific\x61tions"), documents)
        || !Internal::visureReadArray(object, QLatin1String("attributes"), attributes) || kind.isArray()
        || kind.isObject())
        return false;
    // The member may be text, a boolean, a number or absent. All are turned into text, so true
    // becomes "true" and an absent member an empty string: neither is "Heading", and the item
    // counts as a requirement.
    item.heading = kind.toVariant().toString() == QLatin1String("Heading");
    for (const QJsonValue& document : std::as_const(documents))
    {
        QString name;
        if (!document.isObject() || !Internal::visureReadString(document.toObject(), QLatin1String("name"), name))
            return false;
        // The document's own name is left out because the search for the target package already
        // starts in that document's package.
        if (name != documentName)
            item.documents.append(name);
    }
    for (const QJsonValue& attribute : std::as_const(attributes))
    {
        QString name;
        if (!attribute.isObject() || !Internal::visureReadString(attribute.toObject(), QLatin1String("name"), name))
            return false;
        // The first attribute with this name decides, and the ones after it are not looked at. Its
        // id is required: without an integer id the whole item is refused.
        if (name == QLatin1String("Test Status"))
            return Internal::visureReadInt(attribute.toObject(), QLatin1String("id"), true, item.testAttrId);
    }
    return true;
}

} // namespace

VisureProject::VisureProject(int projId, int groupId, const QString& code, const QString& name, QObject* parent)
    : QObject(parent)
    , _projId(projId)
    , _groupId(groupId)
    , _code(code)
    , _name(name)
{
}

VisureProject::~VisureProject() = default;

RequirementPackage* VisureProject::importInto() const
{
    return _importInto.data();
}

// Keeps a guarded pointer and watches the package, so that importIntoChanged(nullptr) is emitted
// when the package is destroyed. By then importInto() already returns null, because Qt clears
// guarded pointers before it emits destroyed.
void VisureProject::setimportInto(RequirementPackage* value)
{
    if (_importInto == value)
        return;
    // Without this, the destruction of the former package would announce a null target while the
    // new one is still in place.
    if (_importInto != nullptr)
        disconnect(_importInto, &QObject::destroyed, this, nullptr);
    _importInto = value;
    if (value != nullptr)
        connect(value, &QObject::destroyed, this, [this]() { Q_EMIT importIntoChanged(nullptr); });
    Q_EMIT importIntoChanged(value);
}

void VisureProject::setbusyImporting(bool value)
{
    if (_busyImporting == value)
        return;
    _busyImporting = value;
    Q_EMIT busyImportingChanged(value);
}

// Raising the generation makes the replies of the previous import stale before its queue and maps
// are emptied. The busy flag is not touched here.
void VisureProject::_beginImport()
{
    ++_importGeneration;
    _documentsToLoad.clear();
    _requirementsByCode.clear();
    // Links that an earlier import could not fetch are given up here.
    _requirementsById.clear();
    _requirementsAwaitingLinks.clear();
}

// Requests under way are not aborted: they still finish and are released, but their generation no
// longer matches, so the handlers drop them. What the import has already put into the library
// stays there.
void VisureProject::_stopImport()
{
    ++_importGeneration;
    setbusyImporting(false);
    _documentsToLoad.clear();
    _requirementsByCode.clear();
    _requirementsById.clear();
    _requirementsAwaitingLinks.clear();
}

// To be called for each import request right after it is sent; an untagged reply reads as
// generation 0 in _isCurrentReply().
void VisureProject::_tagReply(QNetworkReply* reply) const
{
    assert(reply != nullptr);
    reply->setProperty(VISURE_PROJECT_IMPORT_PROPERTY, _importGeneration);
}

bool VisureProject::_isCurrentReply(const QNetworkReply* reply) const
{
    assert(reply != nullptr);
    return reply->property(VISURE_PROJECT_IMPORT_PROPERTY).toULongLong() == _importGeneration;
}

Library* VisureProject::_library() const
{
    return SystemDocumentHandler::instance().library();
}

// Finds its reply through sender(), so it works only as a slot of a reply's signal. It runs in
// three passes: check the reply, compute the path of each document, then make the packages. An
// error in the first two passes leaves the library untouched.
void VisureProject::documentHierarchyReceived()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    assert(reply != nullptr);
    Library* library = _library();
    // A stale reply must leave without changing anything, since the queue and the busy flag may
    // already belong to a newer import.
    if (!_isCurrentReply(reply) || (_importInto == nullptr) || (library == nullptr))
        return;

    const int status = s_visureReplyStatus(reply);
    qDebug() << "Documents hierarchy reply arrived with status code" << status;
    if (status != 200)
    {
        s_visureLogFailure(reply);
        return;
    }

    // Read and placed whole before anything is made: a reply that cannot be
    // imported whole imports nothing.
    QJsonDocument json;
    QString error;
    QList<VisureHierarchyDocument> documents;
    if (!Internal::visureParseJson(reply->readAll(), json, error))
    {
        _refuseImport(QStringLiteral("The document hierarchy of project %1 is %2: nothing is imported").arg(_name, error));
        return;
    }
    if (!json.isArray() || !s_visureReadHierarchy(json.array(), documents, error))
    {
        _refuseImport(
            QStringLiteral("The document hierarchy of project %1 is not an array of documents%2: nothing is imported")
                .arg(_name, error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error)));
        return;
    }

    // Positions in the reply, grouped by parent id, in arrival order. For example, documents (5,
    // parent -1), (6, parent 5), (7, parent 5) give -1: [0] and 5: [1, 2].
    QHash<int, QList<qsizetype>> childrenOf;
    for (qsizetype index = 0; index < documents.size(); ++index)
        childrenOf[documents.at(index).parentId].append(index);

    // Depth first, in arrival order, without recursion: the depth comes from
    // the server. Each document takes its parent's path.
    struct Placement
    {
        qsizetype document;
        QString parentPath;
        QString path; // the document's fully qualified name
    };
    QList<Placement> placements;
    // Positions in placements, not in documents. The packages are made in the order of placements,
    // so the same position also finds the package.
    QList<qsizetype> topLevelPlacements;
    QList<bool> placed(documents.size(), false);
    const QString importPath = PackageOrElement::cleanPackage(_importInto->fullyQualifiedName());
    QList<std::pair<qsizetype, QString>> pending; // document, parent path
    // Placement starts from the documents whose parent id is -1; the others are reached through
    // their parents.
    for (const qsizetype topLevel : childrenOf.value(-1))
    {
        // An id of -1 passes the reader, and such a document has all top-level documents as its
        // children. One of them may therefore have been placed below it already, and is not placed
        // twice.
        if (placed.at(topLevel))
            continue;
        topLevelPlacements.append(placements.size());
        pending.append({topLevel, importPath});
        while (!pending.isEmpty())
        {
            // The list is used as a stack: the entry added last is placed next, which puts a
            // document's whole subtree before its next sibling.
            const auto [index, parentPath] = pending.takeLast();
            if (placed.at(index))
                continue;
            placed[index] = true;
            const QString path = s_visureChildPath(
                parentPath, s_visureElementName(documents.at(index).name, RequirementPackage::FALLBACK_NAME));
            // Checked while nothing has been made yet, so a hierarchy that is too deep or too long
            // can still be refused as a whole.
            if (!PackageOrElement::isPackagePathWithinLimits(path))
            {
                _refuseImport(QStringLiteral("The document hierarchy of project %1 nests its documents beyond %2 "
                                             "packages or %3 characters: nothing is imported")
                                  .arg(_name)
                                  .arg(PackageOrElement::MAX_PACKAGE_PATH_DEPTH)
                                  .arg(PackageOrElement::MAX_PACKAGE_PATH_LENGTH));
                return;
            }
            placements.append({index, parentPath, path});
            const QList<qsizetype> children = childrenOf.value(documents.at(index).id);
            // Pushed in reverse so that the first child is taken first: for children 6 and 7, 7 is
            // pushed before 6, and 6 with its subtree is placed before 7.
            for (auto child = children.crbegin(); child != children.crend(); ++child)
                if (!placed.at(*child))
                    pending.append({*child, path});
        }
    }

    if (!topLevelPlacements.isEmpty())
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    QList<RequirementPackage*> packages;
    packages.reserve(placements.size());
    // A parent stands before its children in placements, so its package is in the library by the
    // time a child names its path.
    for (const Placement& placement : std::as_const(placements))
    {
        const VisureHierarchyDocument& document = documents.at(placement.document);
        RequirementPackage* package = library->createRequirementPackage(
            ReservedRequirementType::ORV_REQUIREMENT, library->_generatePackageOrRequirementUUID(QString()));
        package->setname(s_visureElementName(document.name, RequirementPackage::FALLBACK_NAME));
        package->setvisureId(document.id);
        package->setpackage(placement.parentPath);
        library->addPackageOrRequirement(package, -1);
        packages.append(package);
    }
    // Only top-level documents are loaded. Their items carry the names of the nested documents
    // they belong to, and _onReqsFromNextDocumentLoaded() uses these to find the nested packages.
    for (const qsizetype placement : std::as_const(topLevelPlacements))
    {
        const VisureHierarchyDocument& document = documents.at(placements.at(placement).document);
        _documentsToLoad.append(VisureDocumentEntry{packages.at(placement), document.id, document.parentId});
    }

    qDebug() << documents.size() << "documents imported.";

    if (_documentsToLoad.isEmpty())
    {
        // No top-level document: nothing to load, the import ends here.
        qInfo() << "All documents requested";
        _requestLinkedItems();
        setbusyImporting(false);
        return;
    }
    _requestDocumentLoad();
}

void VisureProject::_reportBadReply(const QString& reason)
{
    qCritical().noquote() << reason;
    Visure::instance().setlastErrorMsg(reason);
}

// Ends the whole import, unlike _refuseDocument(), which gives up one document and goes on with
// the next.
void VisureProject::_refuseImport(const QString& reason)
{
    _reportBadReply(reason);
    _documentsToLoad.clear();
    setbusyImporting(false);
}

// First of two requests for the head of the queue, which must not be empty. The items are asked
// for once the server has confirmed the load. The entry stays in the queue until _nextDocument(),
// since both handlers read it from there.
void VisureProject::_requestDocumentLoad()
{
    const VisureDocumentEntry& entry = _documentsToLoad.first();
    QNetworkReply* reply = Visure::instance().sendRequest(
        QByteArrayLiteral("POST"), QStringLiteral("api/v1/specific\x61tion/%1/load").arg(entry.id), true);
    if (reply == nullptr)
        return;
    _tagReply(reply);
    connect(reply, &QNetworkReply::finished, this, &VisureProject::_onNextDocumentLoaded);
    // Bound to the reply itself rather than to the project, so the reply is released even if the
    // project is destroyed before it finishes.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void VisureProject::_onNextDocumentLoaded()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    assert(reply != nullptr);
    if (!_isCurrentReply(reply) || _documentsToLoad.isEmpty())
        return;
    const VisureDocumentEntry entry = _documentsToLoad.first();
    const QString documentName = (entry.package != nullptr) ? entry.package->fullyQualifiedName() : QString();

    const int status = s_visureReplyStatus(reply);
    qDebug() << documentName << "load reply arrived with status code" << status;
    // The package may have been deleted while the request was under way; its document is then
    // skipped like one the server failed to load.
    if ((status != 200) || (entry.package == nullptr))
    {
        _skipDocument(reply);
        return;
    }

    QNetworkReply* items = Visure::instance().sendRequest(
        QByteArrayLiteral("GET"),
        QStringLiteral("api/v1/specific\x61tion/%1/document/0/500?includeAttributes=true").arg(entry.id), true);
    if (items == nullptr)
        return;
    _tagReply(items);
    connect(items, &QNetworkReply::finished, this, &VisureProject::_onReqsFromNextDocumentLoaded);
    connect(items, &QNetworkReply::finished, items, &QObject::deleteLater);
}

// The entry is a reference into the queue and dangles once _nextDocument() has removed the head,
// so that call has to stay last.
void VisureProject::_skipDocument(QNetworkReply* reply)
{
    const VisureDocumentEntry& entry = _documentsToLoad.first();
    s_visureLogFailure(reply);
    qCritical() << "Skipping requirements from document"
                << ((entry.package != nullptr) ? entry.package->fullyQualifiedName() : QString());
    _nextDocument();
}

// Drops the head of the queue and loads the next document, or closes the import. Documents are
// thus handled strictly one after the other, and a failed one does not hold up the rest.
void VisureProject::_nextDocument()
{
    _documentsToLoad.removeFirst();
    if (!_documentsToLoad.isEmpty())
    {
        _requestDocumentLoad();
        return;
    }
    qInfo() << "All documents requested";
    _requestLinkedItems();
    // Comes after the scripts have been linked. The replies to the link requests, and perhaps some
    // descriptions, are still to come at this point.
    setbusyImporting(false);
}

// Plans first and builds second: the first loop checks every item and works out its parent path,
// the second makes the elements. A refusal in the first loop therefore leaves no half-imported
// document behind.
void VisureProject::_onReqsFromNextDocumentLoaded()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    assert(reply != nullptr);
    Library* library = _library();
    if (!_isCurrentReply(reply) || _documentsToLoad.isEmpty() || (library == nullptr))
        return;
    const VisureDocumentEntry entry = _documentsToLoad.first();
    RequirementPackage* document = entry.package.data();
    const QString documentName = (document != nullptr) ? document->fullyQualifiedName() : QString();

    const int status = s_visureReplyStatus(reply);
    qDebug() << documentName << "requirements reply arrived with status code" << status;
    if ((status != 200) || (document == nullptr))
    {
        _skipDocument(reply);
        return;
    }

    // The items are read and placed whole before anything is made: a reply
    // that cannot be imported whole leaves the document as it is.
    QJsonDocument json;
    QString error;
    if (!Internal::visureParseJson(reply->readAll(), json, error))
    {
        _refuseDocument(QStringLiteral("The requirements of document %1 are %2").arg(documentName, error));
        return;
    }
    if (!json.isObject() || !json.object().value(QLatin1String("items")).isArray())
    {
        _refuseDocument(
            QStringLiteral("The requirements of document %1 are not an object with an array \"items\"").arg(documentName));
        return;
    }
    QJsonArray items = json.object().value(QLatin1String("items")).toArray();
    // The first entry of the reply is not imported. This is why the message about a bad element
    // below adds 1 to the index: index 0 here is element 1 of the reply.
    if (!items.isEmpty())
        items.removeFirst();
    qInfo() << documentName << "document loaded -" << items.size() << "reqs recieved";

    struct Planned
    {
        VisureItem item;
        QString parentPath;
    };
    QList<Planned> planned;
    planned.reserve(items.size());
    // The headings of this reply by id, and the packages they will be, by path.
    QHash<int, QString> headingPaths;
    // Packages that are planned but not yet in the library, so that the search below can also walk
    // into a heading seen earlier in this reply.
    QSet<QString> headingPackages;
    const QString documentPath = PackageOrElement::cleanPackage(documentName);
    const auto packageExists = [&](const QString& path) {
        return headingPackages.contains(path) || (library->getRequirementPackageWithPath(path) != nullptr);
    };
    for (qsizetype index = 0; index < items.size(); ++index)
    {
        Planned next;
        VisureItem& item = next.item;
        if (!s_visureReadItem(items.at(index), document->name(), item))
        {
            _refuseDocument(QStringLiteral("The requirements of document %1 are not a list of elements with an "
                                           "integer \"id\" (element %2 is not)")
                                .arg(documentName)
                                .arg(index + 1));
            return;
        }

        // Target package: walk down by the names of the documents the item belongs to.
        QString target = documentPath;
        QStringList names = item.documents;
        bool found = true;
        // Each round looks for any remaining name that is a package directly below the target, so
        // the order of the names need not follow the nesting. With the names [C, B] and C lying
        // inside B, the first round finds B and the second finds C. A name left without a package
        // ends the search, and the item is skipped.
        while (found && !names.isEmpty())
        {
            found = false;
            for (const QString& name : std::as_const(names))
            {
                // Only a name the library could store names a package.
                const QString path = s_visureChildPath(target, name);
                if (!name.isEmpty() && (PackageOrElement::cleanName(name) == name) && packageExists(path))
                {
                    names.removeOne(name);
                    target = path;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
        {
            qCritical() << "Cannot get package for a requirement. Skipping";
            continue;
        }

        // A parent that is a heading already seen wins over the package found by names. Any other
        // parent, such as none, a requirement, a skipped heading or one that comes later in the
        // reply, leaves the item in the target.
        next.parentPath = headingPaths.value(item.parentId, target);
        if (item.heading)
        {
            const QString path =
                s_visureChildPath(next.parentPath, s_visureElementName(item.name, RequirementPackage::FALLBACK_NAME));
            if (!PackageOrElement::isPackagePathWithinLimits(path))
            {
                _refuseDocument(QStringLiteral("The headings of document %1 nest beyond %2 packages or %3 characters")
                                    .arg(documentName)
                                    .arg(PackageOrElement::MAX_PACKAGE_PATH_DEPTH)
                                    .arg(PackageOrElement::MAX_PACKAGE_PATH_LENGTH));
                return;
            }
            // Later items with this heading as parent will take this path. The second loop gives
            // the package the same cleaned or fallback name, which keeps path and package in step.
            headingPaths.insert(item.id, path);
            headingPackages.insert(path);
        }
        planned.append(next);
    }

    // Keeps the order of the reply, so a heading is added to the library before the items planned
    // below it.
    for (const Planned& next : std::as_const(planned))
    {
        const VisureItem& item = next.item;
        PackageOrRequirement* element = nullptr;
        if (item.heading)
        {
            RequirementPackage* heading = library->createRequirementPackage(
                ReservedRequirementType::ORV_REQUIREMENT, library->_generatePackageOrRequirementUUID(QString()));
            heading->setname(s_visureElementName(item.name, RequirementPackage::FALLBACK_NAME));
            element = heading;
        }
        else
        {
            Requirement* requirement = library->createRequirement(
                ReservedRequirementType::ORV_REQUIREMENT, library->_generatePackageOrRequirementUUID(QString()));
            // Code and name are joined: code "R-1" and name "Login" give "R-1 - Login" before
            // cleaning. Without a name the code stands alone, and if cleaning leaves nothing the
            // fallback is used.
            requirement->setname(s_visureElementName(
                item.name.isEmpty() ? item.code : item.code + QStringLiteral(" - ") + item.name,
                Requirement::FALLBACK_NAME));
            requirement->setvisureTestAttrId(item.testAttrId);
            // Outlives the import: later edits of the description are posted as long as both the
            // project and the requirement exist. Headings get no such connection, so their edits
            // are not sent. The server id is read when sending, which is why it may be set further
            // down.
            connect(requirement, &PackageOrRequirement::descriptionChanged, this,
                    [this, requirement]() { _sendDescriptionUpdate(requirement); });
            // Both maps cover the whole import, not one document: links and scripts are resolved
            // after the last document, and may point from one document to another.
            _requirementsByCode.insert(item.code, requirement);
            _requirementsById.insert(item.id, requirement);
            element = requirement;
        }
        element->setvisureId(item.id);
        element->setpackage(next.parentPath);
        // At the end of its parent's children.
        library->addPackageOrRequirement(element, -1);

        // The reply is handled later from the event loop, when this element is complete and in the
        // library.
        _requestDescription(element, item.id);
    }
    _nextDocument();
}

// Reports the reason and moves on to the next document. As in _skipDocument(), the entry must not
// be used after _nextDocument().
void VisureProject::_refuseDocument(const QString& reason)
{
    _reportBadReply(reason + QStringLiteral(": none of them is imported"));
    const VisureDocumentEntry& entry = _documentsToLoad.first();
    qCritical() << "Skipping requirements from document"
                << ((entry.package != nullptr) ? entry.package->fullyQualifiedName() : QString());
    _nextDocument();
}

void VisureProject::_requestDescription(PackageOrRequirement* element, int id)
{
    QNetworkReply* reply = Visure::instance().sendRequest(
        QByteArrayLiteral("GET"), QStringLiteral("api/v1/element/%1/description").arg(id), true);
    if (reply == nullptr)
        return;
    _tagReply(reply);
    // The element may be deleted before the reply arrives; the guarded pointer is then null and
    // the reply is ignored.
    const QPointer<PackageOrRequirement> target(element);
    connect(reply, &QNetworkReply::finished, this, [this, target, reply]() {
        if (target != nullptr)
            _descriptionReceived(target.data(), reply);
    });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void VisureProject::_descriptionReceived(PackageOrRequirement* req, QNetworkReply* reply)
{
    assert(req != nullptr);
    assert(reply != nullptr);
    if (!_isCurrentReply(reply))
        return;
    const int status = s_visureReplyStatus(reply);
    qDebug() << req->fullyQualifiedName() << "description reply arrived with status code" << status;
    if (status != 200)
    {
        s_visureLogFailure(reply);
        return;
    }
    QJsonDocument json;
    QString error;
    QString description;
    if (!Internal::visureParseJson(reply->readAll(), json, error) || !json.isObject()
        || !Internal::visureReadString(json.object(), QLatin1String("description"), description))
    {
        // The error text is empty when the body was valid JSON of the wrong shape, so the message
        // then names the expected shape instead.
        _reportBadReply(QStringLiteral("The description of %1 is %2: it is left as it is")
                            .arg(req->fullyQualifiedName(),
                                 error.isEmpty() ? QStringLiteral("not an object with a text \"description\"") : error));
        return;
    }
    // An absent, null or empty description does not overwrite what the element has.
    if (description.isEmpty())
        return;
    // Setting the description can trigger _sendDescriptionUpdate() through the connection made at
    // import, which would post the server's own text back. The busy flag is not enough to prevent
    // this, because descriptions may arrive after the import has ended.
    _applyingServerDescription = true;
    req->setdescription(QStringLiteral("<html>") + description + QStringLiteral("</html>"));
    _applyingServerDescription = false;
}

// Runs once the queue is empty, so that a linked id can be found whichever document it came from.
// The id map must outlive this method, as the replies look up their targets in it; the code map is
// finished with as soon as the scripts are linked.
void VisureProject::_requestLinkedItems()
{
    _requirementsAwaitingLinks.clear();
    for (const QPointer<Requirement>& requirement : std::as_const(_requirementsById))
        if (requirement != nullptr)
            _requirementsAwaitingLinks.append(requirement);

    for (auto it = _requirementsById.cbegin(); it != _requirementsById.cend(); ++it)
    {
        // A requirement may have been deleted since it was imported; its entry remains with a null
        // pointer.
        if (it.value() == nullptr)
            continue;
        QNetworkReply* reply = Visure::instance().sendRequest(
            QByteArrayLiteral("GET"), QStringLiteral("api/v1/element/%1/linkeditems").arg(it.key()), true);
        if (reply == nullptr)
            continue;
        _tagReply(reply);
        const QPointer<PackageOrRequirement> target(it.value().data());
        connect(reply, &QNetworkReply::finished, this, [this, target, reply]() {
            if (target != nullptr)
                _linkedIdsReceived(target.data(), reply);
        });
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

    _linkScriptsToRequirements();
    _requirementsByCode.clear();
}

// Turns the incoming links of one requirement into derivations: if the reply for requirement 12
// lists 7 as "Incoming", 12 becomes derived from 7. Ids that this import did not bring in are
// passed over.
void VisureProject::_linkedIdsReceived(PackageOrRequirement* req, QNetworkReply* reply)
{
    assert(req != nullptr);
    assert(reply != nullptr);
    if (!_isCurrentReply(reply))
        return;
    const int status = s_visureReplyStatus(reply);
    qDebug() << req->fullyQualifiedName() << "linked ids reply arrived with status code" << status;
    if (status != 200)
    {
        s_visureLogFailure(reply);
        return;
    }
    auto* requirement = qobject_cast<Requirement*>(req);
    if (requirement == nullptr)
        return;

    QJsonDocument json;
    QString error;
    if (!Internal::visureParseJson(reply->readAll(), json, error) || !json.isArray())
        _reportBadReply(QStringLiteral("The linked items of %1 are %2: no link is added")
                            .arg(requirement->fullyQualifiedName(),
                                 error.isEmpty() ? QStringLiteral("not an array") : error));
    // Empty when the body was refused above, so the loop adds nothing and the requirement still
    // counts as answered.
    const QJsonArray links = json.array();
    for (const QJsonValue& value : links)
    {
        const QJsonObject link = value.toObject();
        int linkedId = 0;
        // Other directions, and entries that name no element, add nothing.
        if (link.value(QStringLiteral("direction")).toString() != QStringLiteral("Incoming")
            || !Internal::visureReadInt(link, QLatin1String("linkedItemID"), true, linkedId))
            continue;
        Requirement* linked = _requirementsById.value(linkedId).data();
        if (linked == nullptr)
            continue;
        qDebug() << requirement->fullyQualifiedName() << "is linked to" << linked->fullyQualifiedName();
        // Both sides, once; a link that would close a cycle is refused.
        requirement->addDerivedFrom(linked);
    }

    // Also drops requirements deleted in the meantime. The id map is released once nobody is
    // waiting; a requirement whose reply failed keeps waiting, and the map then stays until an
    // import is begun or stopped.
    _requirementsAwaitingLinks.removeIf(
        [requirement](const QPointer<Requirement>& pending) { return pending == nullptr || pending == requirement; });
    if (_requirementsAwaitingLinks.isEmpty())
    {
        qDebug() << "All links info received";
        _requirementsById.clear();
    }
}

// Collects the codes quoted in all scripts first, then looks up each imported requirement, so the
// scripts are searched once and not once per requirement.
void VisureProject::_linkScriptsToRequirements()
{
    Library* library = _library();
    if (library == nullptr)
        return;
    // Matches a line with two quoted texts and an opening brace, all separated by white space, and
    // captures the first text: "R-1" "Login" { gives R-1. The capture is greedy: with three quoted
    // texts it runs to the end of the second one.
    static const QRegularExpression codeLine(QStringLiteral("\"(.*)\"\\s+\".*\"\\s+{"));
    QHash<QString, QList<Script*>> scriptsByCode;
    for (Script* script : library->scriptsAsReference().toList())
    {
        const QStringList lines = script->code().split(QLatin1Char('\n'));
        for (const QString& line : lines)
        {
            const QRegularExpressionMatch match = codeLine.match(line.trimmed());
            // Empty codes are left out, otherwise requirements without a code would be tied to
            // such scripts.
            if (match.hasMatch() && !match.captured(1).isEmpty())
                scriptsByCode[match.captured(1)].append(script);
        }
    }
    for (auto it = _requirementsByCode.cbegin(); it != _requirementsByCode.cend(); ++it)
    {
        if (it.value() == nullptr)
            continue;
        for (Script* script : scriptsByCode.value(it.key()))
            it.value()->addScript(script);
    }
}

// Sends a user's edit to the server. Changes made during an import, or by _descriptionReceived()
// itself, are not sent.
void VisureProject::_sendDescriptionUpdate(Requirement* requirement)
{
    assert(requirement != nullptr);
    if (_busyImporting || _applyingServerDescription)
        return;
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("description"), requirement->description()}})
            .toJson(QJsonDocument::Compact);
    QNetworkReply* reply = Visure::instance().sendRequest(
        QByteArrayLiteral("POST"), QStringLiteral("api/v1/element/%1/description").arg(requirement->visureId()), true,
        &body);
    if (reply == nullptr)
        return;
    // The reply is its own context and carries no generation: the result is logged and the reply
    // released even if the import is stopped or the project destroyed meanwhile.
    connect(reply, &QNetworkReply::finished, reply, [reply]() {
        const int status = s_visureReplyStatus(reply);
        qDebug() << "Description update request finished with status code" << status;
        if (status != 200)
            s_visureLogFailure(reply);
        reply->deleteLater();
    });
}
