pragma Singleton

import QtQuick
import OrvalinkTarnel 1.0

// Glyphs of the system icon font: the icons of classes and instances.
QtObject {
    id: root

    readonly property FontLoader fontLoader: FontLoader {
        source: "qrc:/resources/fonts/orvsystem-icons/font/orvsystem-icons.ttf"
    }

    readonly property string family: fontLoader.name
    readonly property int defaultPixelSize: 16
    readonly property font font: Qt.font({ family: root.family, pixelSize: root.defaultPixelSize })

    // Creates the singleton, and with it the font loader, before the first glyph is shown.
    function load() {
    }

    readonly property string iconAlarm: "\ue800"
    readonly property string iconBoard: "\ue801"
    readonly property string iconComputer: "\ue802"
    readonly property string iconConvert: "\ue803"
    readonly property string iconDatabase: "\ue804"
    readonly property string iconDown: "\ue805"
    readonly property string iconEngine: "\ue806"
    readonly property string iconFile: "\ue807"
    readonly property string iconFlag: "\ue808"
    readonly property string iconFolder: "\ue809"
    readonly property string iconHome: "\ue80a"
    readonly property string iconLeft: "\ue80b"
    readonly property string iconRight: "\ue80c"
    readonly property string iconNetwork: "\ue80d"
    readonly property string iconProxy: "\ue80e"
    readonly property string iconQuestion: "\ue80f"
    readonly property string iconRefresh: "\ue810"
    readonly property string iconRoundCheck: "\ue811"
    readonly property string iconRoundStar: "\ue812"
    readonly property string iconStar: "\ue813"
    readonly property string iconStorage: "\ue814"
    readonly property string iconUp: "\ue815"
    readonly property string iconUser: "\ue816"
    readonly property string iconUser2: "\ue817"
    readonly property string iconWarning: "\ue818"
    readonly property string iconActor: "\ue819"
    readonly property string iconCapability: "\ue81a"
    readonly property string iconCapabilityRealization: "\ue81b"
    readonly property string iconDiagram: "\ue81c"
    readonly property string iconEpbsStructure: "\ue81d"
    readonly property string iconFunctionalChain: "\ue81e"
    readonly property string iconInterface: "\ue81f"
    readonly property string iconLogicalComponent: "\ue820"
    readonly property string iconLogicalFunction: "\ue821"
    readonly property string iconMission: "\ue822"
    readonly property string iconOperationalActivity: "\ue823"
    readonly property string iconOperationalCapability: "\ue824"
    readonly property string iconOperationalEntity: "\ue825"
    readonly property string iconPhysicalFunction: "\ue826"
    readonly property string iconPhysicalLink: "\ue827"
    readonly property string iconPhysicalStructure: "\ue828"
    readonly property string iconScenario: "\ue829"
    readonly property string iconSystemComponent: "\ue82a"
    readonly property string iconSystemFunction: "\ue82b"
    readonly property string iconTopics: "\ue82c"
    readonly property string iconClass: "\ue82d"
    readonly property string iconCrosshair: "\ue82e"
    readonly property string iconOrvData: "\ue82f"
    readonly property string iconOrvNetwork: "\ue830"
    readonly property string iconRecord: "\ue831"
    readonly property string iconKafka: "\ue832"
    readonly property string iconMqtt: "\ue833"
    readonly property string iconOrv: "\ue834"
    readonly property string iconRequirement: "\ue835"
    readonly property string iconScript: "\ue836"
    readonly property string iconOrvTools: "\ue837"
    readonly property string iconFunction: "\ue839"
    readonly property string iconVariable: "\ue83a"
    readonly property string iconZenoh: "\ue83b"
    readonly property string iconFMI: "\ue853"
    readonly property string iconEvent: "\ue895"
    readonly property string iconRecorder: "\ue896"
    readonly property string iconSnippet: "\ue897"
    readonly property string iconTarget: "\ue8ec"

    // Icons a user picks for classes and instances.
    readonly property string icon0: iconAlarm
    readonly property string icon1: iconFlag
    readonly property string icon2: iconUser
    readonly property string icon3: iconStar
    readonly property string icon4: iconNetwork
    readonly property string icon5: iconRoundStar
    readonly property string icon6: iconRefresh
    readonly property string iconPackage: iconFolder
    readonly property string icon8: iconStorage
    readonly property string icon9: iconFile
    readonly property string icon10: iconRoundCheck
    readonly property string icon11: iconComputer
    readonly property string icon12: iconHome
    readonly property string icon13: iconEngine
    readonly property string icon14: iconConvert
    readonly property string icon15: iconBoard
    readonly property string icon16: iconWarning
    readonly property string icon17: iconQuestion
    readonly property string icon18: iconUser2
    readonly property string icon19: iconLeft
    readonly property string icon20: iconRight
    readonly property string icon21: iconUp
    readonly property string icon22: iconDown
    readonly property string icon23: iconDatabase
    readonly property string icon24: iconCrosshair

    // Icons of Capella model elements.
    readonly property string iconCapella0: iconOperationalEntity
    readonly property string iconCapella1: iconActor
    readonly property string iconCapella2: iconSystemComponent
    readonly property string iconCapella3: iconLogicalComponent
    readonly property string iconCapella4: iconPhysicalStructure
    readonly property string iconCapella5: iconEpbsStructure
    readonly property string iconCapella6: iconOperationalActivity
    readonly property string iconCapella7: iconSystemFunction
    readonly property string iconCapella8: iconLogicalFunction
    readonly property string iconCapella9: iconPhysicalFunction
    readonly property string iconCapella10: iconOperationalCapability
    readonly property string iconCapella11: iconMission
    readonly property string iconCapella12: iconCapability
    readonly property string iconCapella13: iconCapabilityRealization
    readonly property string iconCapella14: iconInterface
    readonly property string iconCapella15: iconDiagram
    readonly property string iconCapella16: iconFunctionalChain
    readonly property string iconCapella17: iconPhysicalLink
    readonly property string iconCapella18: iconScenario

    // The glyph of a SystemDocumentIcon value; the class glyph for any other value.
    function iconEnumValueToText(value) {
        if (Number.isInteger(value) && value >= SystemDocumentIcon.ICON_0 && value <= SystemDocumentIcon.ICON_24) {
            return value === SystemDocumentIcon.ICON_PACKAGE ? iconPackage : root["icon" + value];
        }
        if (Number.isInteger(value) && value >= SystemDocumentIcon.ICON_CAPELLA_0
                && value <= SystemDocumentIcon.ICON_CAPELLA_18) {
            return root["iconCapella" + (value - SystemDocumentIcon.ICON_CAPELLA_0)];
        }
        switch (value) {
        case SystemDocumentIcon.ICON_ORV_DATA:
            return iconOrvData;
        case SystemDocumentIcon.ICON_ORV_NETWORK:
            return iconOrvNetwork;
        case SystemDocumentIcon.ICON_ORV_RECORDER:
            return iconRecord;
        case SystemDocumentIcon.ICON_ORV_KAFKA:
            return iconKafka;
        case SystemDocumentIcon.ICON_ORV_MQTT:
            return iconMqtt;
        case SystemDocumentIcon.ICON_ORV_PROXY:
            return iconProxy;
        case SystemDocumentIcon.ICON_ORV_TOPICS:
            return iconTopics;
        case SystemDocumentIcon.ICON_ORV:
            return iconOrv;
        case SystemDocumentIcon.ICON_REQUIREMENT:
            return iconRequirement;
        case SystemDocumentIcon.ICON_SCRIPT:
            return iconScript;
        case SystemDocumentIcon.ICON_FMI:
            return iconFMI;
        case SystemDocumentIcon.ICON_ORV_ZENOH:
            return iconZenoh;
        case SystemDocumentIcon.ICON_VARIABLE:
            return iconVariable;
        default:
            return iconClass;
        }
    }
}
