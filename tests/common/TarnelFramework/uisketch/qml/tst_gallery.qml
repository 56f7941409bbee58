import QtQuick 2.15
import QtTest 1.2
import DesignKitTest 1.0

// The committed gallery shows every type of the kit: a file of the kit's resource folders
// without an instance there fails, so the gallery cannot fall behind the kit.
TestCase {
    id: testCase
    name: "DesignKitGallery"
    when: windowShown

    function test_everyKitFileHasAnInstance() {
        const component = Qt.createComponent(DesignKitFiles.galleryUrl())
        compare(component.status, Component.Ready, component.errorString())
        const gallery = createTemporaryObject(component, testCase)
        verify(gallery !== null)
        const folders = [":/qml/Tarnel/UI/Sketch", ":/qml/Tarnel/UI/Sketch/impl"]
        const missing = []
        for (const folder of folders) {
            for (const name of DesignKitFiles.typeNames(folder)) {
                if (name === "TarnelUISketchTheme" || name === "TarnelUISketchFontLoaders")
                    continue
                if (findChild(gallery, name) === null)
                    missing.push(folder + "/" + name)
            }
        }
        compare(missing, [], "types without an instance in the gallery")
    }
}
