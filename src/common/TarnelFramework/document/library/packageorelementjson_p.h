#ifndef PACKAGEORELEMENTJSON_P_H
#define PACKAGEORELEMENTJSON_P_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/global/tarnelutils.h>

// Reading of the keys every node of a package tree has ("uuid", "name",
// "package"), shared by the requirement tree and the script tree.
namespace Internal {

inline QString jsonKeyPath(const QString& path, const QString& key)
{
    return QStringLiteral("%1.%2").arg(path, key);
}

/// The non-empty value of @p key, or an empty string (reported in @p errors when present but empty).
inline QString readNodeUuid(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path,
                            const QString& key)
{
    const auto uuidValue = json.constFind(key);
    if (uuidValue == json.constEnd())
        return QString();
    const QString value = uuidValue->toString();
    if (value.isEmpty() && (errors != nullptr))
        errors->append(JsonDocumentError(QStringLiteral("%1.%2 can not be empty").arg(path, key)));
    return value;
}

/// The value of @p key cleaned by @p cleanName, or @p fallbackName when that is empty;
/// each repair is reported in @p errors when it is not null.
template <typename CleanName>
QString readNodeName(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path,
                     const QString& key, CleanName cleanName, const QString& fallbackName)
{
    const bool report = (errors != nullptr);
    QString newName;
    const auto nameValue = json.constFind(key);
    if (nameValue != json.constEnd())
    {
        if (nameValue->isString())
        {
            const QString value = nameValue->toString();
            newName = cleanName(value);
            if ((newName != value) && report)
            {
                errors->append(JsonDocumentError(
                    QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                        .arg(jsonKeyPath(path, key), TarnelUtils::escapeNonSpaceWhitespaces(value), newName)));
            }
        }
        else if (report)
        {
            errors->append(JsonDocumentError(QStringLiteral("%1 must be a string").arg(jsonKeyPath(path, key))));
        }
    }
    if (newName.isEmpty())
    {
        newName = fallbackName;
        if (report)
            errors->append(JsonDocumentError(
                QStringLiteral("%1 does not have a name. Its name is set to '%2'").arg(path, newName)));
    }
    return newName;
}

/// Sets the package of @p node from @p key, cleaned; each repair is reported in @p errors when it is not null.
inline void readNodePackage(PackageOrElement& node, const QJsonObject& json, QList<JsonDocumentError>* errors,
                            const QString& path, const QString& key)
{
    const bool report = (errors != nullptr);
    const auto packageValue = json.constFind(key);
    if (packageValue == json.constEnd())
        return;
    if (packageValue->isString())
    {
        const QString value = packageValue->toString();
        node.setpackage(PackageOrElement::cleanPackage(value));
        if ((node.package() != value) && report)
        {
            errors->append(JsonDocumentError(QStringLiteral("%1 is illformed. Value '%2' is replaced by '%3'")
                                                 .arg(jsonKeyPath(path, key),
                                                      TarnelUtils::escapeNonSpaceWhitespaces(value), node.package())));
        }
    }
    else if (report)
    {
        errors->append(JsonDocumentError(QStringLiteral("%1 must be a string").arg(jsonKeyPath(path, key))));
    }
}

} // namespace Internal

#endif // PACKAGEORELEMENTJSON_P_H
