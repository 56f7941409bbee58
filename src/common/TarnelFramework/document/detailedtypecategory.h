#ifndef DETAILEDTYPECATEGORY_H
#define DETAILEDTYPECATEGORY_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Format in which a detailed type is described (JSON, protobuf...).
 *
 * The key ("PROTOBUF") is what documents store, inside the full name of a
 * detailed type; enumToString() is a translated display text only.
 */
class TARNELFRAMEWORK_EXPORT DetailedTypeCategory : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        CUSTOM = 0,
        JSON = 1,
        PROTOBUF = 2,
        ZEROMQ = 3,
        XML = 4,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(DetailedTypeCategory)

public:
    /// Translated label (context "DetailedTypeCategory"); "Unknown" for a number that is not a value.
    Q_INVOKABLE QString enumToString(int value) override;
};

#endif // DETAILEDTYPECATEGORY_H
