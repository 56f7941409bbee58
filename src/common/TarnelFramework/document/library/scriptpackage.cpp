#include "scriptpackage.h"

#include <cassert>

#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString ScriptPackage::JSON_KEY_DESCRIPTION = QStringLiteral("description");
const QString ScriptPackage::FALLBACK_NAME = QStringLiteral("Unnamed package");

ScriptPackage::ScriptPackage(const QString& uuid, const QString& name, QObject* parent)
    : PackageOrScriptOrReport(uuid, PackageScriptType::PACKAGE, parent)
{
    setname(name);
}

ScriptPackage::~ScriptPackage() = default;

void ScriptPackage::setdescription(const QString& value)
{
    if (_description == value)
        return;
    _description = value;
    Q_EMIT descriptionChanged(value);
}

void ScriptPackage::addPackageOrScript(PackageOrScriptOrReport* child)
{
    assert(child != nullptr);
    addPackageOrElement(child);
}

void ScriptPackage::removePackageOrScript(PackageOrScriptOrReport* child, bool deleteIt)
{
    assert(child != nullptr);
    removePackageOrElement(child, deleteIt);
}

ScriptPackage* ScriptPackage::getScriptPackageWithName(const QString& name) const
{
    return qobject_cast<ScriptPackage*>(getPackageWithName(name));
}

Script* ScriptPackage::getScriptWithName(const QString& name) const
{
    return qobject_cast<Script*>(getElementWithName(name));
}

bool ScriptPackage::isPackageNameAlreadyUsed(const QString& name) const
{
    for (PackageOrElement* child : packagesAndElementsList())
    {
        if (child->isPackage() && (child->name() == name))
            return true;
    }
    return false;
}

bool ScriptPackage::isScriptNameAlreadyUsed(const QString& name) const
{
    for (PackageOrElement* child : packagesAndElementsList())
    {
        if (!child->isPackage() && (child->name() == name))
            return true;
    }
    return false;
}

QJsonObject ScriptPackage::exportToJsonObject() const
{
    QJsonObject json = PackageOrScriptOrReport::exportToJsonObject();
    json.insert(JSON_KEY_IS_PACKAGE, true);
    json.insert(JSON_KEY_DESCRIPTION, _description);
    return json;
}

void ScriptPackage::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path)
{
    PackageOrScriptOrReport::initFromJsonObject(json, errors, path);

    const auto descriptionValue = json.constFind(JSON_KEY_DESCRIPTION);
    if (descriptionValue == json.constEnd())
        return;
    if (!descriptionValue->isString())
    {
        if (errors != nullptr)
            errors->append(JsonDocumentError(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_DESCRIPTION)));
        return;
    }
    const QString value = descriptionValue->toString();
    const QString html = TarnelUtils::ensureHtmlDescription(value);
    // What will be saved is the converted text: the document now differs from its file.
    if (html != value)
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    setdescription(html);
}
