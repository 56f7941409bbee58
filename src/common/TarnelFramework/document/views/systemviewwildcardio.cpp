/*
 * Keeps a wildcard IO's resolved value type apart from its declared one, starting with both equal
 * and signalling each real change of the resolved type.
 */
#include "systemviewwildcardio.h"

#include <cassert>


SystemViewWildcardIO::SystemViewWildcardIO(IOType::Value type, const QString& name, IOValueType::Value valueType,
                                           QObject* parent)
    : SystemViewIO(type, name, valueType, false, parent)
    , _resolvedValueType(valueType)
{
    assert(((valueType == IOValueType::WILDCARD) || (valueType == IOValueType::WILDCARD_SINGLE_MAPPING))
           && "(valueType == IOValueType::WILDCARD) || (valueType == IOValueType::WILDCARD_SINGLE_MAPPING)");
}


void SystemViewWildcardIO::setresolvedValueType(IOValueType::Value value)
{
    // Setting the same type again emits nothing, which also stops a chain of links from echoing
    // one value back and forth.
    if (_resolvedValueType == value)
        return;
    _resolvedValueType = value;
    _emitResolvedValueTypeChanged();
}


void SystemViewWildcardIO::resetResolvedValueType()
{
    // With links, the old resolved type stays in place until a receiver of the signal sets
    // another.
    if (hasLinks())
        Q_EMIT resolveWildcard();
    else
        setresolvedValueType(valueType());
}


void SystemViewWildcardIO::setvalueType(IOValueType::Value valueType)
{
    _setvalueType(valueType, false);
}
