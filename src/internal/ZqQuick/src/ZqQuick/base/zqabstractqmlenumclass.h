#ifndef ZQABSTRACTQMLENUMCLASS_H
#define ZQABSTRACTQMLENUMCLASS_H

#include <QDebug>
#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QStringList>

#include <ZqQuick/zqquick_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief Base of every QML enum wrapper.
 *
 * A wrapper is a process-wide singleton QObject that declares exactly one
 * enumerator, named `Value`, and converts between its values, key names and
 * display texts. Key names are the persistent form of a value in documents:
 * writers store enumToKey(), readers use enumFromKey() or the wrapper's
 * safeEnumFromKey(). enumToString() is for display only and may be
 * translated, so it must never be stored.
 *
 * Wrappers are written with the ZQ_QML_ENUM_MEMBERS / ZQ_QML_ENUM_DEFINITIONS
 * pair below. The base class is never registered nor instantiated on its own.
 * Objects get native ownership: the QML engine never deletes a wrapper.
 *
 * GUI thread; creation on first use is thread-safe.
 */
class ZQQUICK_EXPORT ZqAbstractQmlEnumClass : public QObject
{
    Q_OBJECT

public:
    explicit ZqAbstractQmlEnumClass(QObject* parent = nullptr);
    ~ZqAbstractQmlEnumClass() override;

    /// Index of the `Value` enumerator in the concrete class's static
    /// meta-object, -1 when the class declares none.
    virtual int getEnumeratorIndex() = 0;

    /// Enumerator at @p index of the concrete class's static meta-object.
    virtual QMetaEnum getEnumerator(int index) = 0;

public Q_SLOTS:
    /// Key of @p value; the first declared key when several share it; empty
    /// when no key has that value or there is no `Value` enumerator.
    QString enumToKey(int value);

    /// Value of @p key (exact, case-sensitive). Unknown key: -1, *ok false
    /// and a warning on ZqQuickGeneral. No `Value` enumerator: -1, *ok false,
    /// silently. @p ok may be null.
    int enumFromKey(const QString& key, bool* ok = nullptr);

    /// Display text of @p value; wrappers may override it with translated
    /// texts (declare the override Q_INVOKABLE again). Default: the key.
    virtual QString enumToString(int value);

    /// Value whose display text equals @p stringValue (exact); when several
    /// values share a text, the last declared one. No match: -1, *ok false,
    /// without a warning.
    int enumFromString(const QString& stringValue, bool* ok = nullptr);

    /// Keys in declaration order.
    QStringList allKeys();

    /// Same as allValuesAsString().
    QStringList allStrings();

    /// enumToString() of every value, in declaration order.
    QStringList allValuesAsString();

protected:
    /// The `Value` enumerator, invalid when the class declares none.
    QMetaEnum _valueEnumerator();
};

/**
 * Declaration helper of an enum wrapper, placed in the class body after
 * Q_OBJECT and the `enum Value { ... }; Q_ENUM(Value)` declaration:
 *
 *     class MYLIB_EXPORT IOConstraintType : public ZqAbstractQmlEnumClass
 *     {
 *         Q_OBJECT
 *     public:
 *         enum Value { NONE, MIN, MAX, RANGE, REGEXP };
 *         Q_ENUM(Value)
 *         ZQ_QML_ENUM_MEMBERS(IOConstraintType)
 *     };
 *
 * and, in exactly one source file of the library that owns the class,
 * ZQ_QML_ENUM_DEFINITIONS(IOConstraintType). The definitions are out of
 * line on purpose: an inline singleton would be duplicated in every shared
 * library that uses the wrapper.
 *
 * Generated members:
 * - instance(): the one object, created on first use, destroyed at process
 *   exit. After that destruction it warns "Trying to access destroyed
 *   singleton <class>" and hands out a retired copy that is never destroyed,
 *   so a late caller gets a usable object rather than a dangling one.
 *   Shutdown code should test exists() first.
 * - qmlSingleton(): the QML factory; null with the same warning once the
 *   wrapper was destroyed.
 * - exists() / isDestroyed(), allValues() (declaration order),
 *   safeEnumFromKey() (default value and *ok false for an empty key, silently,
 *   or for a key the enum lacks, with enumFromKey's warning).
 *
 * The macro leaves the class body in the private section.
 */
#define ZQ_QML_ENUM_MEMBERS(ClassName)                                                          \
public:                                                                                         \
    Q_INVOKABLE QList<ClassName::Value> allValues();                                            \
    ZQ_QML_ENUM_MEMBERS_WITHOUT_ALLVALUES(ClassName)

/// The same members with allValues() declared as a public slot (the wrappers
/// whose interface publishes it as one).
#define ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(ClassName)                                               \
public Q_SLOTS:                                                                                 \
    QList<ClassName::Value> allValues();                                                        \
    ZQ_QML_ENUM_MEMBERS_WITHOUT_ALLVALUES(ClassName)

#define ZQ_QML_ENUM_MEMBERS_WITHOUT_ALLVALUES(ClassName)                                        \
public:                                                                                         \
    static ClassName& instance();                                                               \
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);                  \
    static bool exists();                                                                       \
    static bool isDestroyed();                                                                  \
    static ClassName::Value safeEnumFromKey(const QString& key, ClassName::Value defaultValue,  \
                                            bool* ok = nullptr);                                \
    int getEnumeratorIndex() override;                                                          \
    QMetaEnum getEnumerator(int index) override;                                                \
    ~ClassName() override;                                                                      \
                                                                                                \
private:                                                                                        \
    explicit ClassName(QObject* parent = nullptr);                                              \
    static bool getOrSetDestroyedFlag(bool set, bool value);                                    \
    Q_DISABLE_COPY_MOVE(ClassName)

#define ZQ_QML_ENUM_DEFINITIONS(ClassName)                                                      \
    ClassName::ClassName(QObject* parent)                                                       \
        : ZqAbstractQmlEnumClass(parent)                                                        \
    {                                                                                           \
        getOrSetDestroyedFlag(true, false);                                                     \
    }                                                                                           \
                                                                                                \
    ClassName::~ClassName()                                                                     \
    {                                                                                           \
        getOrSetDestroyedFlag(true, true);                                                      \
    }                                                                                           \
                                                                                                \
    bool ClassName::getOrSetDestroyedFlag(bool set, bool value)                                 \
    {                                                                                           \
        /* constant-initialised: still readable after the singleton is gone */                 \
        static bool destroyed = false;                                                          \
        if (set)                                                                                \
            destroyed = value;                                                                  \
        return destroyed;                                                                       \
    }                                                                                           \
                                                                                                \
    ClassName& ClassName::instance()                                                            \
    {                                                                                           \
        if (getOrSetDestroyedFlag(false, false)) {                                              \
            qWarning() << "Trying to access destroyed singleton" << #ClassName;                 \
            /* Leaked on purpose: whoever still runs after exit-time destruction gets a */      \
            /* valid object instead of the destroyed one. Its creation would clear the */      \
            /* flag, so the flag is set again right after. */                                   \
            static ClassName* const retired = [] {                                             \
                ClassName* object = new ClassName;                                              \
                getOrSetDestroyedFlag(true, true);                                              \
                return object;                                                                  \
            }();                                                                                \
            return *retired;                                                                  \
        }                                                                                       \
        static ClassName singleton;                                                             \
        return singleton;                                                                       \
    }                                                                                           \
                                                                                                \
    QObject* ClassName::qmlSingleton(QQmlEngine*, QJSEngine*)                                   \
    {                                                                                           \
        if (getOrSetDestroyedFlag(false, false)) {                                              \
            qWarning() << "Trying to access destroyed singleton" << #ClassName;                 \
            return nullptr;                                                                     \
        }                                                                                       \
        return &instance();                                                                     \
    }                                                                                           \
                                                                                                \
    bool ClassName::exists()                                                                    \
    {                                                                                           \
        return !getOrSetDestroyedFlag(false, false);                                            \
    }                                                                                           \
                                                                                                \
    bool ClassName::isDestroyed()                                                               \
    {                                                                                           \
        return getOrSetDestroyedFlag(false, false);                                             \
    }                                                                                           \
                                                                                                \
    int ClassName::getEnumeratorIndex()                                                         \
    {                                                                                           \
        static const int index = ClassName::staticMetaObject.indexOfEnumerator("Value");        \
        return index;                                                                           \
    }                                                                                           \
                                                                                                \
    QMetaEnum ClassName::getEnumerator(int index)                                               \
    {                                                                                           \
        return ClassName::staticMetaObject.enumerator(index);                                   \
    }                                                                                           \
                                                                                                \
    QList<ClassName::Value> ClassName::allValues()                                              \
    {                                                                                           \
        QList<ClassName::Value> values;                                                         \
        const int index = getEnumeratorIndex();                                                 \
        if (index < 0)                                                                          \
            return values;                                                                      \
        const QMetaEnum enumerator = getEnumerator(index);                                      \
        values.reserve(enumerator.keyCount());                                                  \
        for (int i = 0; i < enumerator.keyCount(); ++i)                                         \
            values.append(static_cast<ClassName::Value>(enumerator.value(i)));                  \
        return values;                                                                          \
    }                                                                                           \
                                                                                                \
    ClassName::Value ClassName::safeEnumFromKey(const QString& key, ClassName::Value defaultValue, \
                                                bool* ok)                                       \
    {                                                                                           \
        if (key.isEmpty()) {                                                                    \
            if (ok)                                                                             \
                *ok = false;                                                                    \
            return defaultValue;                                                                \
        }                                                                                       \
        bool found = false;                                                                     \
        const int value = instance().enumFromKey(key, &found);                                  \
        if (ok)                                                                                 \
            *ok = found;                                                                        \
        return found ? static_cast<ClassName::Value>(value) : defaultValue;                     \
    }

#endif // ZQABSTRACTQMLENUMCLASS_H
