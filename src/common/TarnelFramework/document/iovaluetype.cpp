/*
 * Converts loosely typed values into the representation of an IO value type, and maps those types
 * to keys, labels and the agent framework's enum. convertQVariantToType() classifies the source by
 * its exact Qt type, then hands it to one helper per target; helpers that can fail clear a success
 * flag passed by reference. A null source is handled first in those helpers and is not a failure.
 * The lists of permitted types are built on first use and then reused.
 */
#include "iovaluetype.h"

#include <QByteArray>
#include <QDebug>
#include <QMetaEnum>

#include <cstdlib>
#include <cstring>
#include <locale.h>

ZQ_QML_ENUM_DEFINITIONS(IOValueType)

namespace {

// Numbers written by agents always use "." as decimal point, whatever the
// locale the application picked up from its environment.
double s_atofInCLocale(const QByteArray& text)
{
#if defined(_WIN32)
    static const _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(text.constData(), nullptr, cLocale);
#else
    // Created once and kept for the life of the process. Under a locale with a decimal comma,
    // plain strtod() would stop at the point and read "3.14" as 3; this reads 3.14. Text without a
    // leading number gives 0.0.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.constData(), nullptr, cLocale);
#endif
}

// atoi() has undefined behaviour on overflow; strtol() truncated to int gives
// the value atoi() gives with the C library we ship on.
int s_atoi(const QByteArray& text)
{
    // Parsing stops at the first character that is no digit: "12abc" gives 12 and "abc" gives 0.
    // Where long has 64 bits, "4294967297" (2^32 + 1) is truncated to 1.
    return static_cast<int>(std::strtol(text.constData(), nullptr, 10));
}

template <typename T>
QByteArray s_rawBytes(T number)
{
    // Copies the number in the machine's own byte order, so the int 1 becomes 01 00 00 00 on a
    // little-endian host.
    return QByteArray(reinterpret_cast<const char*>(&number), static_cast<qsizetype>(sizeof(T)));
}

template <typename T>
T s_fromRawBytes(const QByteArray& bytes)
{
    // The caller must have checked that the array holds exactly sizeof(T) bytes. Copying with
    // memcpy() avoids reading through a pointer that may not be aligned for T.
    T number;
    std::memcpy(&number, bytes.constData(), sizeof(T));
    return number;
}

enum class SourceKind { Bool, Int, Double, String, ByteArray, Other };

SourceKind s_sourceKind(const QVariant& value)
{
    // Only these exact types get a dedicated path. A qlonglong or a float is Other and goes
    // through QVariant's own conversions.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return SourceKind::Bool;
    case QMetaType::Int:
        return SourceKind::Int;
    case QMetaType::Double:
        return SourceKind::Double;
    case QMetaType::QString:
        return SourceKind::String;
    case QMetaType::QByteArray:
        return SourceKind::ByteArray;
    default:
        return SourceKind::Other;
    }
}

// A string never clears success here: unreadable text simply counts as 0. Failure comes from a
// byte array that is neither empty nor the size of an int, or from a value that toInt() rejects.
// Bool and Double sources take the default branch, so true becomes 1.
QVariant s_toInteger(const QVariant& value, SourceKind kind, bool& success)
{
    if (value.isNull())
        return QVariant(0);
    switch (kind) {
    case SourceKind::Int:
        return value;
    case SourceKind::String:
        return QVariant(s_atoi(value.toString().toUtf8()));
    case SourceKind::ByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            return QVariant(0);
        if (bytes.size() == static_cast<qsizetype>(sizeof(int)))
            return QVariant(s_fromRawBytes<int>(bytes));
        qWarning() << "Raw data" << value << "does not have proper size for integer (" << bytes.size() << "bytes vs "
                   << sizeof(int) << "bytes expected)";
        success = false;
        return QVariant();
    }
    default: {
        bool converted = false;
        const int number = value.toInt(&converted);
        if (!converted) {
            qWarning() << "Failed to convert" << value << "to integer";
            success = false;
            return QVariant(0);
        }
        return QVariant(number);
    }
    }
}

// Follows the same scheme as s_toInteger(), with raw arrays of sizeof(double) bytes. An Int source
// takes the default branch, so 3 becomes 3.0.
QVariant s_toDouble(const QVariant& value, SourceKind kind, bool& success)
{
    if (value.isNull())
        return QVariant(0.0);
    switch (kind) {
    case SourceKind::Double:
        return value;
    case SourceKind::String:
        return QVariant(s_atofInCLocale(value.toString().toUtf8()));
    case SourceKind::ByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            return QVariant(0.0);
        if (bytes.size() == static_cast<qsizetype>(sizeof(double)))
            return QVariant(s_fromRawBytes<double>(bytes));
        qWarning() << "Raw data" << value << "does not have proper size for double (" << bytes.size() << "bytes vs "
                   << sizeof(double) << "bytes expected)";
        success = false;
        return QVariant();
    }
    default: {
        bool converted = false;
        const double number = value.toDouble(&converted);
        if (!converted) {
            qWarning() << "Failed to convert" << value << "to double";
            success = false;
            return QVariant(0.0);
        }
        return QVariant(number);
    }
    }
}

// Null and empty byte arrays give an empty QVariant, not an empty string. Numbers and booleans
// become the text QVariant makes of them.
QVariant s_toString(const QVariant& value, SourceKind kind, bool& success)
{
    if (value.isNull())
        return QVariant();
    switch (kind) {
    case SourceKind::String:
        return value;
    case SourceKind::ByteArray: {
        const QByteArray bytes = value.toByteArray();
        // Has to precede back(), which requires a non-empty array.
        if (bytes.isEmpty())
            return QVariant();
        // The final zero byte guarantees that fromUtf8() on a bare pointer stops inside the array.
        // The bytes "ab\0cd\0" pass this test and yield "ab".
        if (bytes.back() != '\0') {
            qWarning() << "Non NULL-terminated data is not allowed into string";
            success = false;
            return QVariant();
        }
        // Agents send C strings: the text ends at the first zero byte.
        return QVariant(QString::fromUtf8(bytes.constData()));
    }
    default:
        return QVariant(value.toString());
    }
}

// Text other than the listed spellings is read as an integer, without failing: "2" and "-1" are
// true, while "yes", "tRuE" and "0.5" all parse to 0 and are false.
QVariant s_toBool(const QVariant& value, SourceKind kind, bool& success)
{
    if (value.isNull())
        return QVariant(false);
    switch (kind) {
    case SourceKind::Bool:
        return value;
    case SourceKind::String: {
        const QString text = value.toString();
        if ((text == QLatin1String("true")) || (text == QLatin1String("True")) || (text == QLatin1String("TRUE")))
            return QVariant(true);
        if ((text == QLatin1String("false")) || (text == QLatin1String("False")) || (text == QLatin1String("FALSE")))
            return QVariant(false);
        return QVariant(s_atoi(text.toUtf8()) != 0);
    }
    case SourceKind::ByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            return QVariant(false);
        // A one-byte array is true for any non-zero byte, which matches the single byte s_toData()
        // writes for a bool.
        if (bytes.size() == 1)
            return QVariant(bytes.at(0) != '\0');
        qWarning() << "Raw data" << value << "does not have proper size for bool (" << bytes.size() << "bytes vs " << 1
                   << "bytes)";
        success = false;
        return QVariant();
    }
    default:
        return QVariant(value.toBool());
    }
}

// Takes no success flag because each path yields a result that counts as converted. Numbers become
// their raw bytes, which s_toInteger() and s_toDouble() can read back on a host with the same byte
// order.
QVariant s_toData(const QVariant& value, SourceKind kind)
{
    if (value.isNull())
        return QVariant();
    switch (kind) {
    case SourceKind::ByteArray:
        return value;
    case SourceKind::Bool:
        return QVariant(QByteArray(1, value.toBool() ? '\1' : '\0'));
    case SourceKind::Int:
        return QVariant(s_rawBytes<int>(value.toInt()));
    case SourceKind::Double:
        return QVariant(s_rawBytes<double>(value.toDouble()));
    case SourceKind::String: {
        const QString text = value.toString();
        const QByteArray utf8 = text.toUtf8();
        uint8_t* decoded = model_string_to_bytes(utf8.constData());
        if (decoded != nullptr) {
            // The decoder stops at the first zero byte of the text: never read
            // beyond what it decoded, even for a text holding a NUL character.
            const qsizetype decodedSize = static_cast<qsizetype>(std::strlen(utf8.constData()) / 2);
            // Two hexadecimal digits make one byte: for "0A1B" both counts are 4 / 2 = 2, so two
            // bytes are copied.
            const qsizetype size = qMin(text.size() / 2, decodedSize);
            // The array makes its own copy, so the decoder's buffer can be freed right after.
            const QByteArray bytes(reinterpret_cast<const char*>(decoded), size);
            std::free(decoded);
            return QVariant(bytes);
        }
        qWarning() << "String" << text << "is not a valid hexadecimal-encoded string and will be encoded as raw data";
        QByteArray raw = utf8;
        // The added zero byte lets s_toString() accept the result later. If the decoder returns
        // null for "hello", the data is six bytes long.
        raw.append('\0');
        return QVariant(raw);
    }
    default:
        return QVariant(value.toByteArray());
    }
}

} // namespace


QString IOValueType::enumToString(int value)
{
    const QString key = enumToKey(value);
    return key.isEmpty() ? QStringLiteral("UNKNOWN") : key;
}


QString IOValueType::tooltipLabel(int value) const
{
    switch (value) {
    case TRIGGER:
        return QStringLiteral("trigger");
    case INTEGER:
        return QStringLiteral("integer");
    case DOUBLE:
        return QStringLiteral("double");
    case STRING:
        return QStringLiteral("string");
    case BOOL:
        return QStringLiteral("bool");
    case IMPULSION:
        return QStringLiteral("impulsion");
    case DATA:
        return QStringLiteral("data");
    default:
        return QStringLiteral("unknown");
    }
}


IOValueType::Value IOValueType::enumFromString(const QString& text)
{
    // Compared key by key: QMetaEnum::keyToValue() would also accept scoped
    // forms such as "IOValueType::INTEGER", which files never hold.
    const QMetaEnum enumerator = QMetaEnum::fromType<Value>();
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (text == QLatin1String(enumerator.key(i)))
            return static_cast<Value>(enumerator.value(i));
    }
    return UNKNOWN;
}


// The default branch casts the number directly, so INTEGER (1) stays 1. This relies on the
// non-negative enum values keeping the framework's numbering; a new Tarnel-only value needs its
// own case above.
orv_io_value_type_t IOValueType::toC_enum(Value value)
{
    switch (value) {
    case TRIGGER:
    case WILDCARD:
    case WILDCARD_SINGLE_MAPPING:
        return ORV_UNKNOWN_T;
    default:
        return static_cast<orv_io_value_type_t>(value);
    }
}


orv_io_value_type_t IOValueType::c_enumFromString(const QString& text)
{
    return toC_enum(enumFromString(text));
}


QList<int> IOValueType::typesForClassIO(IOType::Value ioType)
{
    static const QList<int> inputOrOutputTypes = {IMPULSION, BOOL, INTEGER, DOUBLE, STRING, DATA};
    static const QList<int> attributeTypes = {BOOL, INTEGER, DOUBLE, STRING, DATA};
    // Anything but ATTRIBUTE gets the longer list; the two differ only by IMPULSION.
    return (ioType == IOType::ATTRIBUTE) ? attributeTypes : inputOrOutputTypes;
}


QList<QString> IOValueType::typesForClassIOAsStrings(IOType::Value ioType)
{
    static const auto toKeys = [](const QList<int>& values) {
        QList<QString> keys;
        keys.reserve(values.size());
        for (int value : values)
            keys.append(instance().enumToString(value));
        return keys;
    };
    // The INPUT list also serves OUTPUT, because typesForClassIO() treats them alike. If they ever
    // differ there, a separate key list is needed here.
    static const QList<QString> inputOrOutputKeys = toKeys(typesForClassIO(IOType::INPUT));
    static const QList<QString> attributeKeys = toKeys(typesForClassIO(IOType::ATTRIBUTE));
    return (ioType == IOType::ATTRIBUTE) ? attributeKeys : inputOrOutputKeys;
}


QList<int> IOValueType::typesForClassServiceArgument()
{
    static const QList<int> argumentTypes = {BOOL, INTEGER, DOUBLE, STRING, DATA};
    return argumentTypes;
}


QList<QString> IOValueType::typesForClassServiceArgumentAsStrings()
{
    // The lambda runs once, on the first call, and keeps the order of
    // typesForClassServiceArgument().
    static const QList<QString> argumentKeys = [] {
        QList<QString> keys;
        for (int value : typesForClassServiceArgument())
            keys.append(instance().enumToString(value));
        return keys;
    }();
    return argumentKeys;
}


// For example, the string "42" gives the int 42 for INTEGER, 42.0 for DOUBLE and true for BOOL.
QVariant IOValueType::convertQVariantToType(const QVariant& value, Value type, bool* ok)
{
    bool success = true;
    QVariant result;
    const SourceKind kind = s_sourceKind(value);

    switch (type) {
    case WILDCARD:
    case WILDCARD_SINGLE_MAPPING:
        result = value;
        break;
    case IMPULSION:
    case TRIGGER:
        // Leaves result empty and success true: these types carry no value, so whatever came in is
        // dropped without a warning.
        break;
    case INTEGER:
        result = s_toInteger(value, kind, success);
        break;
    case DOUBLE:
        result = s_toDouble(value, kind, success);
        break;
    case STRING:
        result = s_toString(value, kind, success);
        break;
    case BOOL:
        result = s_toBool(value, kind, success);
        break;
    case DATA:
        result = s_toData(value, kind);
        break;
    default:
        qWarning() << "Can not convert" << value << "to" << instance().enumToString(type);
        success = false;
        break;
    }

    // Reached on success and failure alike, so a caller that passes ok can read it without
    // initialising it.
    if (ok != nullptr)
        *ok = success;
    return result;
}
