import QtQuick 2.15
import QtTest 1.2
import DesignKitTest 1.0

// The committed gallery shows every type of the kit and every wrapper: a file of the kit's
// resource folders without an instance there fails, so the gallery cannot fall behind.
TestCase {
    id: testCase
    name: "DesignKitGallery"
    when: windowShown

    function test_everyKitFileHasAnInstance() {
        const component = Qt.createComponent(DesignKitFiles.galleryUrl())
        compare(component.status, Component.Ready, component.errorString())
        const gallery = createTemporaryObject(component, testCase)
        verify(gallery !== null)
        // A wrapper has the name of the kit's type it extends: its instance is named "Impl." and its name.
        const folders = [{ path: ":/qml/Tarnel/UI/Sketch", prefix: "" },
                         { path: ":/qml/Tarnel/UI/Sketch/impl", prefix: "Impl." }]
        const present = new Set(DesignKitFiles.objectNames(gallery))
        const missing = []
        for (const folder of folders) {
            for (const name of DesignKitFiles.typeNames(folder.path)) {
                if (name === "TarnelUISketchTheme" || name === "TarnelUISketchFontLoaders")
                    continue
                if (!present.has(folder.prefix + name))
                    missing.push(folder.path + "/" + name)
            }
        }
        compare(missing, [], "types without an instance in the gallery")
    }
}
