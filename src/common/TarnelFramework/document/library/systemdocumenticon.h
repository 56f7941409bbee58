#ifndef SYSTEMDOCUMENTICON_H
#define SYSTEMDOCUMENTICON_H

#include <QList>
#include <QString>

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Icon of a package, a class or an instance: a glyph of the system icon font.
 *
 * Documents store the number, so the numbers never change. The 1000 range is
 * named after Capella concepts; the 10000 range is reserved for the elements
 * Tarnel provides itself and is never offered to the user.
 */
class TARNELFRAMEWORK_EXPORT SystemDocumentIcon : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    // Int-sized: the number comes from files and from QML; one that names no
    // glyph must still be a value of the type (it is kept and drawn as nothing).
    enum Value : int {
        ICON_CLASS = -1,
        ICON_0 = 0,
        ICON_1 = 1,
        ICON_2 = 2,
        ICON_3 = 3,
        ICON_4 = 4,
        ICON_5 = 5,
        ICON_6 = 6,
        ICON_PACKAGE = 7,
        ICON_8 = 8,
        ICON_9 = 9,
        ICON_10 = 10,
        ICON_11 = 11,
        ICON_12 = 12,
        ICON_13 = 13,
        ICON_14 = 14,
        ICON_15 = 15,
        ICON_16 = 16,
        ICON_17 = 17,
        ICON_18 = 18,
        ICON_19 = 19,
        ICON_20 = 20,
        ICON_21 = 21,
        ICON_22 = 22,
        ICON_23 = 23,
        ICON_24 = 24,
        ICON_CAPELLA_0 = 1000,
        ICON_CAPELLA_1 = 1001,
        ICON_CAPELLA_2 = 1002,
        ICON_CAPELLA_3 = 1003,
        ICON_CAPELLA_4 = 1004,
        ICON_CAPELLA_5 = 1005,
        ICON_CAPELLA_6 = 1006,
        ICON_CAPELLA_7 = 1007,
        ICON_CAPELLA_8 = 1008,
        ICON_CAPELLA_9 = 1009,
        ICON_CAPELLA_10 = 1010,
        ICON_CAPELLA_11 = 1011,
        ICON_CAPELLA_12 = 1012,
        ICON_CAPELLA_13 = 1013,
        ICON_CAPELLA_14 = 1014,
        ICON_CAPELLA_15 = 1015,
        ICON_CAPELLA_16 = 1016,
        ICON_CAPELLA_17 = 1017,
        ICON_CAPELLA_18 = 1018,
        ICON_ORV_DATA = 10000,
        ICON_ORV_NETWORK = 10001,
        ICON_ORV_RECORDER = 10002,
        ICON_ORV_KAFKA = 10003,
        ICON_ORV_MQTT = 10004,
        ICON_ORV_PROXY = 10005,
        ICON_ORV_TOPICS = 10006,
        ICON_ORV = 10007,
        ICON_REQUIREMENT = 10008,
        ICON_SCRIPT = 10009,
        ICON_FMI = 10010,
        ICON_ORV_ZENOH = 10011,
        ICON_VARIABLE = 10012,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemDocumentIcon)

public:
    /// The icons offered to the user: ICON_CLASS, ICON_PACKAGE, the 0 to 24 range
    /// (7 being ICON_PACKAGE) and the Capella range; never the reserved range.
    Q_INVOKABLE static QList<int> allIcons();

    /// Name of the glyph in the system icon font (compared without regard to case);
    /// "iconClass" for a number that is not a value.
    Q_INVOKABLE static QString nameInFont(int value);
};

#endif // SYSTEMDOCUMENTICON_H
