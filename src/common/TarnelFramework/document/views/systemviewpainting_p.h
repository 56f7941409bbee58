#ifndef SYSTEMVIEWPAINTING_P_H
#define SYSTEMVIEWPAINTING_P_H

#include <QColor>

#include <TarnelFramework/document/iovaluetype.h>

namespace SystemViewPainting {

/// The colour of a value type's family: numbers (integer, double, bool), strings,
/// impulsions, data, triggers, and anything else.
inline QColor colorForValueType(IOValueType::Value type, const QColor& numeric, const QColor& string,
                                const QColor& impulsion, const QColor& data, const QColor& trigger,
                                const QColor& unknown)
{
    switch (type) {
    case IOValueType::INTEGER:
    case IOValueType::DOUBLE:
    case IOValueType::BOOL:
        return numeric;
    case IOValueType::STRING:
        return string;
    case IOValueType::IMPULSION:
        return impulsion;
    case IOValueType::DATA:
        return data;
    case IOValueType::TRIGGER:
        return trigger;
    default:
        return unknown;
    }
}

} // namespace SystemViewPainting

#endif // SYSTEMVIEWPAINTING_P_H
