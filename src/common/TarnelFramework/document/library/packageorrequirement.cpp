/*
 * Keeps the data that requirement packages and requirements have in common, and moves it to and
 * from JSON. Each setter compares, stores, then emits, so listeners hear of real changes only and
 * already find the new value in place. Reading goes through the same setters or through the
 * helpers shared with other nodes, and a bad value never stops it: the remaining keys are still
 * read. Requirement types add their structured description through the two virtual functions at
 * the end, which export and reading call at fixed points.
 */
#include "packageorrequirement.h"

#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

#include "packageorelementjson_p.h"

const QString PackageOrRequirement::JSON_KEY_UUID = QStringLiteral("uuid");
const QString PackageOrRequirement::JSON_KEY_PLUGIN = QStringLiteral("plugin");
const QString PackageOrRequirement::JSON_KEY_IMPORT_UUID = QStringLiteral("importUUID");
const QString PackageOrRequirement::JSON_KEY_NAME = QStringLiteral("name");
const QString PackageOrRequirement::JSON_KEY_PACKAGE = QStringLiteral("package");
const QString PackageOrRequirement::JSON_KEY_DESCRIPTION = QStringLiteral("description");
const QString PackageOrRequirement::JSON_KEY_DETAILED_DESCRIPTION = QStringLiteral("detailedDescription");

// An empty UUID is allowed here: initFromJsonObject() then takes one from the file.
PackageOrRequirement::PackageOrRequirement(const QString& plugin, const QString& uuid, bool isPackage, QObject* parent)
    : PackageOrElement(uuid, isPackage, parent)
    , _plugin(plugin)
{
}

PackageOrRequirement::~PackageOrRequirement() = default;

void PackageOrRequirement::setplugin(const QString& value)
{
    if (_plugin == value)
        return;
    _plugin = value;
    Q_EMIT pluginChanged(value);
}

void PackageOrRequirement::setimportUUID(const QString& value)
{
    if (_importUUID == value)
        return;
    _importUUID = value;
    Q_EMIT importUUIDChanged(value);
}

void PackageOrRequirement::setindexInParentPackage(qsizetype value)
{
    // A new node starts at 0, so placing it first among its parent's children emits no signal,
    // while moving it from 0 to 2 emits one.
    if (_indexInParentPackage == value)
        return;
    _indexInParentPackage = value;
    Q_EMIT indexInParentPackageChanged(value);
}

void PackageOrRequirement::setdescription(const QString& value)
{
    if (_description == value)
        return;
    _description = value;
    Q_EMIT descriptionChanged(value);
}

void PackageOrRequirement::setvisureId(int value)
{
    if (_visureId == value)
        return;
    _visureId = value;
    Q_EMIT visureIdChanged(value);
}

void PackageOrRequirement::setvisureTestAttrId(int value)
{
    if (_visureTestAttrId == value)
        return;
    _visureTestAttrId = value;
    Q_EMIT visureTestAttrIdChanged(value);
}

QJsonObject PackageOrRequirement::exportToJsonObject() const
{
    QJsonObject json;
    json.insert(JSON_KEY_UUID, uuid());
    // Written here but not read back by initFromJsonObject(): the plug-in must be known when the
    // node is constructed.
    json.insert(JSON_KEY_PLUGIN, _plugin);
    // Written even when empty, as the description is; only the detailed description is left out
    // when it has nothing to say.
    json.insert(JSON_KEY_IMPORT_UUID, _importUUID);
    json.insert(JSON_KEY_NAME, name());
    json.insert(JSON_KEY_PACKAGE, package());
    json.insert(JSON_KEY_DESCRIPTION, _description);
    const QJsonObject detailedDescription = _detailedDescriptionExportToJson();
    if (!detailedDescription.isEmpty())
        json.insert(JSON_KEY_DETAILED_DESCRIPTION, detailedDescription);
    return json;
}

void PackageOrRequirement::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                              const QString& path)
{
    // With a null list the same repairs are made, only without messages.
    const bool report = (errors != nullptr);

    // A UUID the node already has wins over the one in the file, so reading into an existing node
    // keeps its identity.
    if (uuid().isEmpty())
    {
        const QString newUuid = Internal::readNodeUuid(json, errors, path, JSON_KEY_UUID);
        if (!newUuid.isEmpty())
            _setuuidSilently(newUuid);
    }

    // The two kinds of node share this reader, so the name to fall back on has to be picked before
    // the helper runs.
    const QString fallbackName = isPackage() ? RequirementPackage::FALLBACK_NAME : Requirement::FALLBACK_NAME;
    const QString newName = Internal::readNodeName(json, errors, path, JSON_KEY_NAME,
                                                   &TarnelUtils::cleanPackageOrRequirementName, fallbackName);
    setname(newName);

    Internal::readNodePackage(*this, json, errors, path, JSON_KEY_PACKAGE);

    // A missing key is no error and keeps the current description; a key with a value of another
    // type keeps it too, but is reported.
    const auto descriptionValue = json.constFind(JSON_KEY_DESCRIPTION);
    if (descriptionValue != json.constEnd())
    {
        if (descriptionValue->isString())
        {
            const QString value = descriptionValue->toString();
            const QString html = TarnelUtils::ensureHtmlDescription(value);
            // The converted text is what will be saved: the document now differs from its file.
            if (html != value)
                SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
            setdescription(html);
        }
        else if (report)
        {
            // Both arguments are replaced in one pass, so a percent sign in the path can't be
            // taken for a placeholder. With the path "requirements[3]" the message reads
            // "requirements[3].description must be a string".
            errors->append(
                JsonDocumentError(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_DESCRIPTION)));
        }
    }

    const auto importValue = json.constFind(JSON_KEY_IMPORT_UUID);
    if (importValue != json.constEnd())
    {
        if (importValue->isString())
            setimportUUID(importValue->toString());
        else if (report)
            errors->append(
                JsonDocumentError(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_IMPORT_UUID)));
    }

    const auto detailedValue = json.constFind(JSON_KEY_DETAILED_DESCRIPTION);
    if (detailedValue != json.constEnd())
    {
        // The path is put together only when it can appear in a message; without an error list the
        // subclass gets an empty one.
        const QString detailedPath = report ? Internal::jsonKeyPath(path, JSON_KEY_DETAILED_DESCRIPTION) : QString();
        if (detailedValue->isObject())
            _initDetailedDescriptionFromJsonObject(detailedValue->toObject(), errors, detailedPath);
        else if (report)
            errors->append(JsonDocumentError(QStringLiteral("%1 must be an object").arg(detailedPath)));
    }
}

std::pair<QString, QString> PackageOrRequirement::getPackageAndNameFromJsonObject(const QJsonObject& json)
{
    // A missing key gives an undefined value, which is no string, so it ends as an empty text just
    // like a value of a wrong type.
    const QJsonValue packageValue = json.value(JSON_KEY_PACKAGE);
    const QJsonValue nameValue = json.value(JSON_KEY_NAME);
    const QString packagePath = packageValue.isString() ? PackageOrElement::cleanPackage(packageValue.toString())
                                                        : QString();
    // No fallback name is used here, unlike in initFromJsonObject(): an object whose name is the
    // number 5 gives an empty name.
    const QString name = nameValue.isString() ? TarnelUtils::cleanPackageOrRequirementName(nameValue.toString())
                                              : QString();
    return {packagePath, name};
}

QJsonObject PackageOrRequirement::_detailedDescriptionExportToJson() const
{
    // An empty object makes exportToJsonObject() leave the key out altogether.
    return QJsonObject();
}

void PackageOrRequirement::_initDetailedDescriptionFromJsonObject(const QJsonObject& json,
                                                                  QList<JsonDocumentError>* errors, const QString& path)
{
    // Without an override, a detailed description found in the file is accepted without a message
    // and not kept, so the next export won't contain it.
    Q_UNUSED(json)
    Q_UNUSED(errors)
    Q_UNUSED(path)
}
