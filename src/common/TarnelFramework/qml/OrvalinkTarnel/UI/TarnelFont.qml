pragma Singleton

import QtQuick

// Glyphs of the shared components' icon font.
QtObject {
    id: root

    readonly property FontLoader fontLoader: FontLoader {
        source: "qrc:/resources/fonts/orvalink-icons/font/orvalink-icons.ttf"
    }

    readonly property string family: fontLoader.name
    readonly property int defaultPixelSize: 16
    readonly property font font: Qt.font({ family: root.family, pixelSize: root.defaultPixelSize })

    readonly property string iconNotValid: "\ue806"
    readonly property string iconValid: "\ue807"
    readonly property string iconClose: "\ue809"
    readonly property string iconCreate: "\ue80a"
    readonly property string iconFold: "\ue80d"
    readonly property string iconTrash: "\ue822"
    readonly property string iconReset: "\ue829"
    readonly property string iconPause: "\ue82e"
    readonly property string iconPeer: "\ue82f"
    readonly property string iconPlay: "\ue830"
    readonly property string iconSearch: "\ue831"
    readonly property string iconStop: "\ue834"
    readonly property string iconChanel: "\ue835"
    readonly property string iconEdit: "\ue838"
}
