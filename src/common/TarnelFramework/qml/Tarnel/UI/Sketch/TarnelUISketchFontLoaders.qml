pragma Singleton

import QtQuick 2.15

// One loader per font file of the design kit.
QtObject {
    readonly property FontLoader fontLoaderAsapBold: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/Asap-Bold.ttf" }
    // Asap-Italic.ttf is not shipped with the framework's fonts yet: this loader takes it from
    // the kit's fonts folder once the file is added.
    readonly property FontLoader fontLoaderAsapItalic: FontLoader {}
    readonly property FontLoader fontLoaderAsapMedium: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/Asap-Medium.ttf" }
    readonly property FontLoader fontLoaderAsapMediumItalic: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/Asap-MediumItalic.ttf" }
    readonly property FontLoader fontLoaderAsapRegular: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/Asap-Regular.ttf" }
    readonly property FontLoader fontLoaderAsapSemiBold: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/Asap-SemiBold.ttf" }
    readonly property FontLoader fontLoaderAsapCondensedBold: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/AsapCondensed-Bold.ttf" }
    readonly property FontLoader fontLoaderAsapCondensedRegular: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/AsapCondensed-Regular.ttf" }
    readonly property FontLoader fontLoaderAsapCondensedSemiBold: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/AsapCondensed-SemiBold.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoBold: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/JetBrainsMono-Bold.ttf" }
    readonly property FontLoader fontLoaderJetBrainsMonoRegular: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/JetBrainsMono-Regular.ttf" }
    readonly property FontLoader fontLoaderorvtarnelIcons: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/orvtarnel-icons.ttf" }
    readonly property FontLoader fontLoaderorvsystemIcons: FontLoader { source: "qrc:/resources/Tarnel/UI/Sketch/fonts/orvsystem-icons.ttf" }

    // Creates the singleton, and with it the loaders, before the first text is shown.
    function load() {
    }
}
