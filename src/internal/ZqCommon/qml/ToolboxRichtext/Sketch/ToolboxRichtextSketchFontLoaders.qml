pragma Singleton
import QtQuick 2.15

// The fonts of the rich-text tool box; load() does nothing but creates the singleton.
QtObject {
    readonly property FontLoader fontLoadertoolboxRichtext: FontLoader {
        source: "qrc:/resources/ToolboxRichtext/Sketch/fonts/toolbox-richtext.ttf"
    }
    readonly property FontLoader fontLoaderAsapCondensedBold: FontLoader {
        source: "qrc:/resources/ToolboxRichtext/Sketch/fonts/AsapCondensed-Bold.ttf"
    }

    function load() {}
}
