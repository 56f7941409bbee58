#ifndef SYSTEMVIEWTOOLDATA_P_H
#define SYSTEMVIEWTOOLDATA_P_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

#include <TarnelFramework/document/jsondocumenterror.h>

// The plug-in data object that tool and group-tool instances store under "data".
namespace SystemViewToolData {

/**
 * @brief The object under @p key of @p json; nothing when the key is missing
 * or holds another type (then "<path>.<key> must be an object" is appended
 * to @p errors when given).
 */
inline std::optional<QJsonObject> read(const QJsonObject& json, const QString& key, QList<JsonDocumentError>* errors,
                                       const QString& path)
{
    if (!json.contains(key))
        return std::nullopt;
    const QJsonValue value = json.value(key);
    if (value.isObject())
        return value.toObject();
    if (errors != nullptr)
        errors->append(JsonDocumentError(QStringLiteral("%1.%2 must be an object").arg(path, key)));
    return std::nullopt;
}

} // namespace SystemViewToolData

#endif // SYSTEMVIEWTOOLDATA_P_H
