/*
 * Lists the icons a user may pick and turns an icon number into a glyph name. The list comes from
 * numeric ranges while the names come from a hand-written switch, so a new value concerns both:
 * outside the ranges it is not offered, and without a case it gets the class glyph name.
 */
#include "systemdocumenticon.h"

ZQ_QML_ENUM_DEFINITIONS(SystemDocumentIcon)


QList<int> SystemDocumentIcon::allIcons()
{
    // The lambda runs once, on the first call; later calls return implicitly shared copies of the
    // same list.
    static const QList<int> icons = [] {
        QList<int> list = {ICON_CLASS, ICON_PACKAGE};
        for (int value = ICON_0; value <= ICON_24; ++value) {
            // ICON_PACKAGE is 7, inside this range, and already stands second in the list; without
            // the test it would appear twice. The loop thus adds 24 of the 25 numbers.
            if (value != ICON_PACKAGE)
                list.append(value);
        }
        // Relies on the values being contiguous: 1000 to 1018 adds 19 entries, for 45 in total.
        for (int value = ICON_CAPELLA_0; value <= ICON_CAPELLA_18; ++value)
            list.append(value);
        return list;
    }();
    return icons;
}


QString SystemDocumentIcon::nameInFont(int value)
{
    // The switch is on an int, so that numbers outside the enum are accepted; the compiler
    // therefore cannot warn about an enum value that has no case.
    switch (value) {
    case ICON_0:
        return QStringLiteral("iconAlarm");
    case ICON_1:
        return QStringLiteral("iconFlag");
    case ICON_2:
        return QStringLiteral("iconUser");
    case ICON_3:
        return QStringLiteral("iconStar");
    case ICON_4:
        return QStringLiteral("iconNetwork");
    case ICON_5:
        return QStringLiteral("iconRound-Star");
    case ICON_6:
        return QStringLiteral("iconRefresh");
    case ICON_PACKAGE:
        return QStringLiteral("iconFolder");
    case ICON_8:
        return QStringLiteral("iconStorage");
    case ICON_9:
        return QStringLiteral("iconFile");
    case ICON_10:
        return QStringLiteral("iconRound-Check");
    case ICON_11:
        return QStringLiteral("iconComputer");
    case ICON_12:
        return QStringLiteral("iconHome");
    case ICON_13:
        return QStringLiteral("iconEngine");
    case ICON_14:
        return QStringLiteral("iconConvert");
    case ICON_15:
        return QStringLiteral("iconBoard");
    case ICON_16:
        return QStringLiteral("iconWarning");
    case ICON_17:
        return QStringLiteral("iconQuestion");
    case ICON_18:
        return QStringLiteral("iconUser2");
    case ICON_19:
        return QStringLiteral("iconLeft");
    case ICON_20:
        return QStringLiteral("iconLRight");
    case ICON_21:
        return QStringLiteral("iconUp");
    case ICON_22:
        return QStringLiteral("iconDown");
    case ICON_23:
        return QStringLiteral("iconDatabase");
    case ICON_24:
        return QStringLiteral("iconCrosshair");
    case ICON_CAPELLA_0:
        return QStringLiteral("iconOperationalEntity");
    case ICON_CAPELLA_1:
        return QStringLiteral("iconActor");
    case ICON_CAPELLA_2:
        return QStringLiteral("iconSystemComponent");
    case ICON_CAPELLA_3:
        return QStringLiteral("iconLogicalComponent");
    case ICON_CAPELLA_4:
        return QStringLiteral("iconPhysicalStructure");
    case ICON_CAPELLA_5:
        return QStringLiteral("iconEpbsStructure");
    case ICON_CAPELLA_6:
        return QStringLiteral("iconOperationalActivity");
    case ICON_CAPELLA_7:
        return QStringLiteral("iconSystemFunction");
    case ICON_CAPELLA_8:
        return QStringLiteral("iconLogicalFunction");
    case ICON_CAPELLA_9:
        return QStringLiteral("iconPhysicalFunction");
    case ICON_CAPELLA_10:
        return QStringLiteral("iconOperationalCapability");
    case ICON_CAPELLA_11:
        return QStringLiteral("iconMission");
    case ICON_CAPELLA_12:
        return QStringLiteral("iconCapability");
    case ICON_CAPELLA_13:
        return QStringLiteral("iconCapabilityRealization");
    case ICON_CAPELLA_14:
        return QStringLiteral("iconInterface");
    case ICON_CAPELLA_15:
        return QStringLiteral("iconDiagram");
    case ICON_CAPELLA_16:
        return QStringLiteral("iconFunctionalChain");
    case ICON_CAPELLA_17:
        return QStringLiteral("iconPhysicalLink");
    case ICON_CAPELLA_18:
        return QStringLiteral("iconScenario");
    // The reserved values are named here although allIcons() leaves them out, because elements
    // that carry them still need a glyph.
    case ICON_ORV_DATA:
        return QStringLiteral("iconorv-data");
    case ICON_ORV_NETWORK:
        return QStringLiteral("iconorv-network");
    case ICON_ORV_RECORDER:
        return QStringLiteral("iconRecord");
    case ICON_ORV_KAFKA:
        return QStringLiteral("iconKafka");
    case ICON_ORV_MQTT:
        return QStringLiteral("iconMqtt");
    case ICON_ORV_PROXY:
        return QStringLiteral("iconProxy");
    case ICON_ORV_TOPICS:
        return QStringLiteral("iconTopics");
    case ICON_ORV:
        return QStringLiteral("icontarnel");
    case ICON_REQUIREMENT:
        return QStringLiteral("iconrequirements");
    case ICON_SCRIPT:
        return QStringLiteral("iconScript");
    case ICON_FMI:
        return QStringLiteral("iconFMI");
    case ICON_ORV_ZENOH:
        return QStringLiteral("iconZenoh");
    case ICON_VARIABLE:
        return QStringLiteral("iconVariable");
    // ICON_CLASS (-1) has no case of its own and gets its name here, together with unknown numbers
    // such as 25 or 999. Changing this result would also change the class icon.
    default:
        return QStringLiteral("iconClass");
    }
}
