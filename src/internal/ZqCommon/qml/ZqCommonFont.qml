pragma Singleton
import QtQuick 2.15

// The icon font of the rich-text toolbar and its characters.
QtObject {
    readonly property FontLoader _loader: FontLoader {
        source: "qrc:/resources/ToolboxRichtext/Sketch/fonts/toolbox-richtext.ttf"
    }

    readonly property string family: _loader.name
    readonly property int defaultPixelSize: 16
    readonly property font font: Qt.font({ family: family, pixelSize: defaultPixelSize })

    readonly property string iconBold: "\ue800"
    readonly property string iconItalic: "\ue801"
    readonly property string iconUnderlined: "\ue802"
    readonly property string iconDashed: "\ue803"
    readonly property string iconBullet: "\ue804"
    readonly property string iconLink: "\ue805"
    readonly property string iconTextImage: "\ue806"
    readonly property string iconAlignLeft: "\ue807"
    readonly property string iconAlignCenter: "\ue808"
    readonly property string iconAlignRight: "\ue809"
    readonly property string iconAlignTop: "\ue80a"
    readonly property string iconAlignMid: "\ue80b"
    readonly property string iconAlignBottom: "\ue80c"
    readonly property string iconTextColor: "\ue80d"
    readonly property string iconArrowDown: "\ue80e"
    readonly property string iconTextHighlight: "\ue80f"
}
