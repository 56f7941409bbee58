pragma Singleton

import QtQuick

// Glyphs of the tools icon font.
QtObject {
    id: root

    readonly property FontLoader fontLoader: FontLoader {
        source: "qrc:/resources/fonts/orvtools-icons/font/orvtools-icons.ttf"
    }

    readonly property string family: fontLoader.name
    readonly property int defaultPixelSize: 16
    readonly property font font: Qt.font({ family: root.family, pixelSize: root.defaultPixelSize })

    // Creates the singleton, and with it the font loader, before the first glyph is shown.
    function load() {
    }

    readonly property string iconActions: "\ue800"
    readonly property string iconBranch: "\ue801"
    readonly property string iconCount: "\ue802"
    readonly property string iconListen: "\ue803"
    readonly property string iconEnd: "\ue804"
    readonly property string iconFile: "\ue805"
    readonly property string iconImage: "\ue806"
    readonly property string iconKafka: "\ue807"
    readonly property string iconMQTT: "\ue808"
    readonly property string iconObserver: "\ue809"
    readonly property string iconProxy: "\ue80a"
    readonly property string iconPushToTalk: "\ue80b"
    readonly property string iconServiceCaller: "\ue80c"
    readonly property string iconCallWatcher: "\ue80d"
    readonly property string iconSplitter: "\ue80e"
    readonly property string iconStart: "\ue80f"
    readonly property string iconSync: "\ue810"
    readonly property string iconTask: "\ue811"
    readonly property string iconTimer: "\ue812"
    readonly property string iconTopics: "\ue813"
    readonly property string iconWriter: "\ue814"
    readonly property string iconCreate: "\ue815"
    readonly property string iconVideo: "\ue816"
    readonly property string iconNoMic: "\ue817"
    readonly property string iconText: "\ue818"
    readonly property string iconContainer: "\ue819"
    readonly property string iconFMI: "\ue81a"
    readonly property string iconZenoh: "\ue81b"
    readonly property string iconBusinessProcess: "\ue874"
    readonly property string iconGateways: "\ue875"
    readonly property string iconMultimedia: "\ue876"
}
