#include "zqabstractqmlenumclass.h"

#include <QJSEngine>

#include <ZqQuick/zqquickgeneral.h>

ZqAbstractQmlEnumClass::ZqAbstractQmlEnumClass(QObject* parent)
    : QObject(parent)
{
    // Wrappers are process-wide singletons handed to QML: the engine must
    // never garbage-collect them.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqAbstractQmlEnumClass::~ZqAbstractQmlEnumClass() = default;

QMetaEnum ZqAbstractQmlEnumClass::_valueEnumerator()
{
    // Each wrapper caches the index of its own `Value` in getEnumeratorIndex(),
    // so this stays cheap without assuming that all wrappers share one index.
    const int index = getEnumeratorIndex();
    return (index >= 0) ? getEnumerator(index) : QMetaEnum();
}

QString ZqAbstractQmlEnumClass::enumToKey(int value)
{
    const QMetaEnum enumerator = _valueEnumerator();
    if (!enumerator.isValid())
        return QString();
    // valueToKey() answers with the first declared key of a shared value.
    return QString::fromLatin1(enumerator.valueToKey(value));
}

int ZqAbstractQmlEnumClass::enumFromKey(const QString& key, bool* ok)
{
    const QMetaEnum enumerator = _valueEnumerator();
    if (!enumerator.isValid()) {
        if (ok)
            *ok = false;
        return -1;
    }

    bool found = false;
    const QByteArray latin1Key = key.toLatin1();
    const int value = enumerator.keyToValue(latin1Key.constData(), &found);
    if (ok)
        *ok = found;
    if (!found) {
        const char* className = metaObject() ? metaObject()->className() : "ZqAbstractQmlEnumClass";
        qCWarning(ZqQuickGeneral) << className << "::enumFromKey warning: key '" << key
                                  << "' does not exist";
        return -1;
    }
    return value;
}

QString ZqAbstractQmlEnumClass::enumToString(int value)
{
    return enumToKey(value);
}

int ZqAbstractQmlEnumClass::enumFromString(const QString& stringValue, bool* ok)
{
    const QMetaEnum enumerator = _valueEnumerator();
    bool found = false;
    int result = -1;
    if (enumerator.isValid()) {
        // Every value is examined so that the last one sharing a text wins,
        // as readers of older files expect.
        for (int i = 0; i < enumerator.keyCount(); ++i) {
            const int value = enumerator.value(i);
            if (enumToString(value) == stringValue) {
                result = value;
                found = true;
            }
        }
    }
    if (ok)
        *ok = found;
    return result;
}

QStringList ZqAbstractQmlEnumClass::allKeys()
{
    QStringList keys;
    const QMetaEnum enumerator = _valueEnumerator();
    if (!enumerator.isValid())
        return keys;
    keys.reserve(enumerator.keyCount());
    for (int i = 0; i < enumerator.keyCount(); ++i)
        keys.append(QString::fromLatin1(enumerator.key(i)));
    return keys;
}

QStringList ZqAbstractQmlEnumClass::allStrings()
{
    return allValuesAsString();
}

QStringList ZqAbstractQmlEnumClass::allValuesAsString()
{
    QStringList strings;
    const QMetaEnum enumerator = _valueEnumerator();
    if (!enumerator.isValid())
        return strings;
    strings.reserve(enumerator.keyCount());
    for (int i = 0; i < enumerator.keyCount(); ++i)
        strings.append(enumToString(enumerator.value(i)));
    return strings;
}
