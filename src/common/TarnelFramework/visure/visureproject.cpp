#include "visureproject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>

#include <functional>

#include <cassert>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/visure/visure.h>

namespace {

const char* const VISURE_PROJECT_IMPORT_PROPERTY = "tarnelVisureImport";

int s_visureReplyStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void s_visureLogFailure(QNetworkReply* reply)
{
    qCritical() << "Reason:" << reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    qCritical() << "Reply content:" << QString::fromUtf8(reply->readAll());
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

void VisureProject::setimportInto(RequirementPackage* value)
{
    if (_importInto == value)
        return;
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

void VisureProject::_beginImport()
{
    ++_importGeneration;
    _documentsToLoad.clear();
    _requirementsByCode.clear();
    // Links that an earlier import could not fetch are given up here.
    _requirementsById.clear();
    _requirementsAwaitingLinks.clear();
}

void VisureProject::_stopImport()
{
    ++_importGeneration;
    setbusyImporting(false);
    _documentsToLoad.clear();
    _requirementsByCode.clear();
    _requirementsById.clear();
    _requirementsAwaitingLinks.clear();
}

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

void VisureProject::documentHierarchyReceived()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    assert(reply != nullptr);
    Library* library = _library();
    if (!_isCurrentReply(reply) || (_importInto == nullptr) || (library == nullptr))
        return;

    const int status = s_visureReplyStatus(reply);
    qDebug() << "Documents hierarchy reply arrived with status code" << status;
    if (status != 200)
    {
        s_visureLogFailure(reply);
        return;
    }

    const QJsonArray documents = QJsonDocument::fromJson(reply->readAll()).array();
    QHash<int, QList<VisureDocumentEntry>> entriesByParent;
    for (const QJsonValue& value : documents)
    {
        const QJsonObject document = value.toObject();
        VisureDocumentEntry entry;
        entry.parentId = document.value(QStringLiteral("parentId")).toInt();
        entry.id = document.value(QStringLiteral("id")).toInt();
        RequirementPackage* package = library->createRequirementPackage(
            ReservedRequirementType::ORV_REQUIREMENT, library->_generatePackageOrRequirementUUID(QString()));
        package->setname(document.value(QStringLiteral("name")).toString());
        package->setvisureId(entry.id);
        entry.package = package;
        entriesByParent[entry.parentId].append(entry);
    }

    const QList<VisureDocumentEntry> topLevel = entriesByParent.value(-1);
    if (!topLevel.isEmpty())
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);

    QSet<RequirementPackage*> placed;
    // Depth first, in arrival order; a package takes its parent's path.
    std::function<void(const VisureDocumentEntry&)> placeDescendants = [&](const VisureDocumentEntry& parent) {
        for (const VisureDocumentEntry& child : entriesByParent.value(parent.id))
        {
            // A document listed as its own ancestor (repeated ids) is placed once: no endless walk.
            if (placed.contains(child.package.data()))
                continue;
            child.package->setpackage(PackageOrElement::cleanPackage(parent.package->fullyQualifiedName()));
            library->addPackageOrRequirement(child.package, -1);
            placed.insert(child.package);
            placeDescendants(child);
        }
    };
    for (const VisureDocumentEntry& entry : topLevel)
    {
        if (placed.contains(entry.package.data()))
            continue;
        entry.package->setpackage(PackageOrElement::cleanPackage(_importInto->fullyQualifiedName()));
        library->addPackageOrRequirement(entry.package, -1);
        placed.insert(entry.package);
        placeDescendants(entry);
        _documentsToLoad.append(entry);
    }
    // Packages made for documents whose parent is not in the hierarchy are not placed.
    for (const QList<VisureDocumentEntry>& entries : std::as_const(entriesByParent))
        for (const VisureDocumentEntry& entry : entries)
            if ((entry.package != nullptr) && !placed.contains(entry.package.data()))
                delete entry.package.data();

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

void VisureProject::_requestDocumentLoad()
{
    const VisureDocumentEntry& entry = _documentsToLoad.first();
    QNetworkReply* reply = Visure::instance().sendRequest(
        QByteArrayLiteral("POST"), QStringLiteral("api/v1/specific\x61tion/%1/load").arg(entry.id), true);
    if (reply == nullptr)
        return;
    _tagReply(reply);
    connect(reply, &QNetworkReply::finished, this, &VisureProject::_onNextDocumentLoaded);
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

void VisureProject::_skipDocument(QNetworkReply* reply)
{
    const VisureDocumentEntry& entry = _documentsToLoad.first();
    s_visureLogFailure(reply);
    qCritical() << "Skipping requirements from document"
                << ((entry.package != nullptr) ? entry.package->fullyQualifiedName() : QString());
    _nextDocument();
}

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
    setbusyImporting(false);
}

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

    QJsonArray items = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("items")).toArray();
    if (!items.isEmpty())
        items.removeFirst();
    qInfo() << documentName << "document loaded -" << items.size() << "reqs recieved";

    QHash<int, QPointer<RequirementPackage>> headings;
    for (const QJsonValue& value : std::as_const(items))
    {
        const QJsonObject item = value.toObject();

        // Target package: walk down by the names of the documents the item belongs to.
        QStringList names;
        for (const QJsonValue& itemDocument : item.value(QStringLiteral("specific\x61tions")).toArray())
        {
            const QString name = itemDocument.toObject().value(QStringLiteral("name")).toString();
            if (name != document->name())
                names.append(name);
        }
        PackageOrElement* target = document;
        bool found = true;
        while (!names.isEmpty())
        {
            RequirementPackage* next = nullptr;
            for (const QString& name : std::as_const(names))
            {
                next = qobject_cast<RequirementPackage*>(target->getPackageWithName(name));
                if (next != nullptr)
                {
                    names.removeOne(name);
                    break;
                }
            }
            if ((next == nullptr) || (next == target))
            {
                found = false;
                break;
            }
            target = next;
        }
        if (!found)
        {
            qCritical() << "Cannot get package for a requirement. Skipping";
            continue;
        }

        const QString isRequirement = item.value(QStringLiteral("isRequirement")).toVariant().toString();
        const int id = item.value(QStringLiteral("id")).toInt();
        const QString name = item.value(QStringLiteral("name")).toString();

        PackageOrRequirement* element = nullptr;
        if (isRequirement == QStringLiteral("Heading"))
        {
            RequirementPackage* heading = library->createRequirementPackage(
                ReservedRequirementType::ORV_REQUIREMENT, library->_generatePackageOrRequirementUUID(QString()));
            heading->setname(name);
            headings.insert(id, heading);
            element = heading;
        }
        else
        {
            Requirement* requirement = library->createRequirement(
                ReservedRequirementType::ORV_REQUIREMENT, library->_generatePackageOrRequirementUUID(QString()));
            const QString code = item.value(QStringLiteral("code")).toString();
            requirement->setname(name.isEmpty() ? code : code + QStringLiteral(" - ") + name);
            for (const QJsonValue& attribute : item.value(QStringLiteral("attributes")).toArray())
            {
                const QJsonObject object = attribute.toObject();
                if (object.value(QStringLiteral("name")).toString() == QStringLiteral("Test Status"))
                {
                    requirement->setvisureTestAttrId(object.value(QStringLiteral("id")).toInt());
                    break;
                }
            }
            connect(requirement, &PackageOrRequirement::descriptionChanged, this,
                    [this, requirement]() { _sendDescriptionUpdate(requirement); });
            _requirementsByCode.insert(code, requirement);
            _requirementsById.insert(id, requirement);
            element = requirement;
        }
        element->setvisureId(id);

        PackageOrElement* parent = headings.value(item.value(QStringLiteral("parentId")).toInt()).data();
        if (parent == nullptr)
            parent = target;
        element->setpackage(PackageOrElement::cleanPackage(parent->fullyQualifiedName()));
        library->addPackageOrRequirement(element, parent->packagesAndElementsAsReference().count());

        _requestDescription(element, id);
    }
    _nextDocument();
}

void VisureProject::_requestDescription(PackageOrRequirement* element, int id)
{
    QNetworkReply* reply = Visure::instance().sendRequest(
        QByteArrayLiteral("GET"), QStringLiteral("api/v1/element/%1/description").arg(id), true);
    if (reply == nullptr)
        return;
    _tagReply(reply);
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
    const QString description =
        QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("description")).toString();
    if (description.isEmpty())
        return;
    _applyingServerDescription = true;
    req->setdescription(QStringLiteral("<html>") + description + QStringLiteral("</html>"));
    _applyingServerDescription = false;
}

void VisureProject::_requestLinkedItems()
{
    _requirementsAwaitingLinks.clear();
    for (const QPointer<Requirement>& requirement : std::as_const(_requirementsById))
        if (requirement != nullptr)
            _requirementsAwaitingLinks.append(requirement);

    for (auto it = _requirementsById.cbegin(); it != _requirementsById.cend(); ++it)
    {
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

    const QJsonArray links = QJsonDocument::fromJson(reply->readAll()).array();
    for (const QJsonValue& value : links)
    {
        const QJsonObject link = value.toObject();
        if (link.value(QStringLiteral("direction")).toString() != QStringLiteral("Incoming"))
            continue;
        Requirement* linked = _requirementsById.value(link.value(QStringLiteral("linkedItemID")).toInt()).data();
        if (linked == nullptr)
            continue;
        qDebug() << requirement->fullyQualifiedName() << "is linked to" << linked->fullyQualifiedName();
        // Both sides, once; a link that would close a cycle is refused.
        requirement->addDerivedFrom(linked);
    }

    _requirementsAwaitingLinks.removeIf(
        [requirement](const QPointer<Requirement>& pending) { return pending == nullptr || pending == requirement; });
    if (_requirementsAwaitingLinks.isEmpty())
    {
        qDebug() << "All links info received";
        _requirementsById.clear();
    }
}

void VisureProject::_linkScriptsToRequirements()
{
    Library* library = _library();
    if (library == nullptr)
        return;
    static const QRegularExpression codeLine(QStringLiteral("\"(.*)\"\\s+\".*\"\\s+{"));
    QHash<QString, QList<Script*>> scriptsByCode;
    for (Script* script : library->scriptsAsReference().toList())
    {
        const QStringList lines = script->code().split(QLatin1Char('\n'));
        for (const QString& line : lines)
        {
            const QRegularExpressionMatch match = codeLine.match(line.trimmed());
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
    connect(reply, &QNetworkReply::finished, reply, [reply]() {
        const int status = s_visureReplyStatus(reply);
        qDebug() << "Description update request finished with status code" << status;
        if (status != 200)
            s_visureLogFailure(reply);
        reply->deleteLater();
    });
}
