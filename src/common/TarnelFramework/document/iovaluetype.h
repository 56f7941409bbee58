#ifndef IOVALUETYPE_H
#define IOVALUETYPE_H

#include <QList>
#include <QString>
#include <QVariant>

#include <orvalink.h>

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of value carried by an input, output, attribute, service
 * argument or detailed type.
 *
 * Files store a value as its key ("INTEGER"). The numbers 0 to 6 are those of
 * the agent framework's value types; the negative values exist only in
 * Tarnel (they stand for "unknown" on the bus).
 *
 * GUI thread. The static operations hold no state except lists built once per
 * process.
 */
class TARNELFRAMEWORK_EXPORT IOValueType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        TRIGGER = -3,
        WILDCARD = -2,
        WILDCARD_SINGLE_MAPPING = -1,
        UNKNOWN = 0,
        INTEGER = 1,
        DOUBLE = 2,
        STRING = 3,
        BOOL = 4,
        IMPULSION = 5,
        DATA = 6,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(IOValueType)

public:
    /// The key of @p value; "UNKNOWN" for a number the enum does not define.
    Q_INVOKABLE QString enumToString(int value) override;

    /// Lower-case label for tooltips ("integer"); "unknown" for the wildcards and any
    /// number the enum does not define. Not translated.
    Q_INVOKABLE QString tooltipLabel(int value) const;

    /// The value whose key is exactly @p text (case-sensitive); UNKNOWN for any other text.
    static Value enumFromString(const QString& text);

    /// The agent framework's value type: the negative values become ORV_UNKNOWN_T.
    static orv_io_value_type_t toC_enum(Value value);

    /// toC_enum(enumFromString(text)).
    static orv_io_value_type_t c_enumFromString(const QString& text);

    /// Kinds a class input or output (any kind but ATTRIBUTE) or an attribute may
    /// use, in the order offered to the user.
    static QList<int> typesForClassIO(IOType::Value ioType);
    /// Keys of typesForClassIO().
    static QList<QString> typesForClassIOAsStrings(IOType::Value ioType);

    /// Kinds a service or reply argument may use, in the order offered to the user.
    static QList<int> typesForClassServiceArgument();
    /// Keys of typesForClassServiceArgument().
    static QList<QString> typesForClassServiceArgumentAsStrings();

    /**
     * @brief Converts @p value into the representation that @p type uses at run time.
     *
     * Never throws. *ok (when given) tells whether the conversion succeeded;
     * callers keep their previous value when it did not. After a failure the
     * result is an empty QVariant, except for a value Qt cannot turn into a
     * number (INTEGER gives 0, DOUBLE gives 0.0). IMPULSION and TRIGGER always
     * give an empty QVariant; the wildcards return @p value unchanged; UNKNOWN
     * and numbers outside the enum fail. Failures log a warning.
     */
    static QVariant convertQVariantToType(const QVariant& value, Value type, bool* ok = nullptr);
};

#endif // IOVALUETYPE_H
