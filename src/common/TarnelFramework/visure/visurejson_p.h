#ifndef VISUREJSON_P_H
#define VISUREJSON_P_H

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <limits>

// Readers of the requirements server's replies. A reply is outside data: each
// reader says whether the value has the type the client needs, so that a reply
// of the wrong shape is refused with a message instead of being read as empty
// values. An absent member and a JSON null are the same.
namespace Internal {

/// @p body read as JSON: false, with @p error saying why, for a body that is
/// not one JSON document (trailing bytes included).
inline bool visureParseJson(const QByteArray& body, QJsonDocument& document, QString& error)
{
    QJsonParseError parseError;
    document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError)
        return true;
    error = QStringLiteral("not valid JSON (%1 at byte %2)").arg(parseError.errorString()).arg(parseError.offset);
    return false;
}

inline bool visureIsAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

/// Member @p key of @p object as an int into @p value. Absent: @p value is left
/// as it is, and the result is !@p required. Any other type, a fraction or a
/// number beyond int: false.
inline bool visureReadInt(const QJsonObject& object, QLatin1String key, bool required, int& value)
{
    const QJsonValue member = object.value(key);
    if (visureIsAbsent(member))
        return !required;
    if (!member.isDouble())
        return false;
    const double number = member.toDouble();
    if ((std::floor(number) != number) || (number < double(std::numeric_limits<int>::min()))
        || (number > double(std::numeric_limits<int>::max())))
        return false;
    value = int(number);
    return true;
}

/// Member @p key of @p object as a string into @p value; absent gives an empty
/// string. Any other type: false.
inline bool visureReadString(const QJsonObject& object, QLatin1String key, QString& value)
{
    const QJsonValue member = object.value(key);
    if (visureIsAbsent(member)) {
        value.clear();
        return true;
    }
    if (!member.isString())
        return false;
    value = member.toString();
    return true;
}

/// Member @p key of @p object as an array into @p value; absent gives an empty
/// array. Any other type: false.
inline bool visureReadArray(const QJsonObject& object, QLatin1String key, QJsonArray& value)
{
    const QJsonValue member = object.value(key);
    if (visureIsAbsent(member)) {
        value = QJsonArray();
        return true;
    }
    if (!member.isArray())
        return false;
    value = member.toArray();
    return true;
}

} // namespace Internal

#endif // VISUREJSON_P_H
