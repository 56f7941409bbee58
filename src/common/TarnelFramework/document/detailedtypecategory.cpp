/*
 * Supplies translated display labels for detailed type formats; a number without a case, such as
 * 5, gets the "Unknown" label.
 */
#include "detailedtypecategory.h"

ZQ_QML_ENUM_DEFINITIONS(DetailedTypeCategory)


QString DetailedTypeCategory::enumToString(int value)
{
    switch (value) {
    case CUSTOM:
        return tr("Custom");
    case JSON:
        return tr("JSON");
    case PROTOBUF:
        return tr("Protobuf");
    case ZEROMQ:
        return tr("ZeroMQ");
    case XML:
        return tr("XML");
    default:
        return tr("Unknown");
    }
}
