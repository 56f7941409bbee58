/*
 * Reads and writes what script packages, scripts and reports have in common, and keeps a report's
 * package in step with its script. The type given at construction decides how a name is cleaned,
 * which fallback it gets and how the full name is built. Packages and scripts mostly follow the
 * base class, while reports take their own way at each of these points. When the parent's full
 * name changes, a report copies the script's package, and other nodes leave the update to the base
 * class.
 */
#include "packageorscriptorreport.h"

#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/global/tarnelutils.h>

#include "packageorelementjson_p.h"

const QString PackageOrScriptOrReport::JSON_KEY_UUID = QStringLiteral("uuid");
const QString PackageOrScriptOrReport::JSON_KEY_NAME = QStringLiteral("name");
const QString PackageOrScriptOrReport::JSON_KEY_PACKAGE = QStringLiteral("package");
const QString PackageOrScriptOrReport::JSON_KEY_IS_PACKAGE = QStringLiteral("isPackage");

// The base class is built before _type is set, so the package flag comes from the parameter and
// not from isPackage() or _type.
PackageOrScriptOrReport::PackageOrScriptOrReport(const QString& uuid, PackageScriptType::Value type, QObject* parent)
    : PackageOrElement(uuid, type == PackageScriptType::PACKAGE, parent)
    , _type(type)
{
}

PackageOrScriptOrReport::~PackageOrScriptOrReport() = default;

Script* PackageOrScriptOrReport::parentScript() const
{
    // Null as well when the node has no parent or hangs below a package.
    return qobject_cast<Script*>(parent());
}

QString PackageOrScriptOrReport::cleanReportName(const QString& name)
{
    return TarnelUtils::cleanScriptReportName(name);
}

QJsonObject PackageOrScriptOrReport::exportToJsonObject() const
{
    QJsonObject json;
    // The node's type is not among these keys, although JSON_KEY_IS_PACKAGE is declared here.
    json.insert(JSON_KEY_UUID, uuid());
    json.insert(JSON_KEY_NAME, name());
    json.insert(JSON_KEY_PACKAGE, package());
    return json;
}

void PackageOrScriptOrReport::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                 const QString& path)
{
    // A UUID given at construction is kept, and the one in the file is then not even read.
    if (uuid().isEmpty())
    {
        const QString newUuid = Internal::readNodeUuid(json, errors, path, JSON_KEY_UUID);
        if (!newUuid.isEmpty())
            _setuuidSilently(newUuid);
    }

    const auto cleanName = [this](const QString& value) {
        return isReport() ? cleanReportName(value) : TarnelUtils::cleanPackageOrScriptName(value);
    };
    const QString newName = Internal::readNodeName(json, errors, path, JSON_KEY_NAME, cleanName, _fallbackName());
    // Already cleaned by the rule of the node's type; setname() would also drop
    // the colons of a report's time.
    if (isReport())
        _setnameWithoutCleaning(newName);
    else
        setname(newName);

    Internal::readNodePackage(*this, json, errors, path, JSON_KEY_PACKAGE);
}

void PackageOrScriptOrReport::_onParentFullyQualifiedNameChanged()
{
    QObject* parentObject = parent();
    if (parentObject == nullptr)
        return;
    // This test has to come before the next one: a script is no package either, and would be
    // rejected there as a parent.
    if (auto* script = qobject_cast<Script*>(parentObject))
    {
        // A report is listed under its script but belongs to the script's package.
        _setpackageWithoutCleaning(script->package());
        return;
    }
    auto* parentElement = qobject_cast<PackageOrElement*>(parentObject);
    // A parent that is no library node passes this check and is left to the base class; a rejected
    // one leaves the package path as it was.
    if ((parentElement != nullptr) && !parentElement->isPackage())
    {
        qCritical() << "A Script report is not supposed to be a parent. Report name:" << name();
        return;
    }
    PackageOrElement::_onParentFullyQualifiedNameChanged();
}

void PackageOrScriptOrReport::_updateFullyQualifiedName()
{
    if (!isReport())
    {
        PackageOrElement::_updateFullyQualifiedName();
        return;
    }
    // A report takes its name only once it has been read; until then it has no full name.
    if (PackageOrElement::cleanName(name()).isEmpty())
        return;
    // The script's own name is no part of it. The test above looks at a cleaned copy, but the name
    // goes in as stored, with its colons.
    setfullyQualifiedName(PackageOrElement::buildFullyQualifiedName(package(), name()));
}

QString PackageOrScriptOrReport::_fallbackName() const
{
    // Without a default case, compilers can warn when a new type is added and not handled here.
    switch (_type)
    {
    case PackageScriptType::PACKAGE:
        return ScriptPackage::FALLBACK_NAME;
    case PackageScriptType::SCRIPT:
        return Script::FALLBACK_NAME;
    case PackageScriptType::REPORT:
        return ScriptReport::FALLBACK_NAME;
    }
    return QStringLiteral("Unnamed item");
}
