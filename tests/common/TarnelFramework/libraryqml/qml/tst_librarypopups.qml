import QtQuick
import QtTest
import Tarnel.Library
import LibraryQmlTest

// The create and move popups: their titles, placeholders, error texts and OK.
Item {
    id: top
    width: 800
    height: 600

    CreateElementOrPackagePopup {
        id: createPopup
    }

    MoveToPackagePopup {
        id: movePopup
        comboBoxErrorElementName: "Class"
    }

    SignalSpy {
        id: moveSpy
        target: movePopup
        signalName: "movePackageOrElementToPackage"
    }

    SignalSpy {
        id: createSpy
        target: createPopup
        signalName: "createPackageOrElement"
    }

    TestCase {
        name: "LibraryPopups"
        when: windowShown

        function init() {
            LibraryQmlTest.makeTree(["line::cell::robot", "pump"])
            moveSpy.clear()
            createSpy.clear()
        }

        function cleanup() {
            createPopup.close()
            movePopup.close()
            tryCompare(createPopup, "visible", false)
            tryCompare(movePopup, "visible", false)
            LibraryQmlTest.clear()
        }

        function test_movePaths_data() {
            return [
                { tag: "two names", path: "line::cell", used: false, isPackage: false, error: "" },
                { tag: "single colon", path: "line:cell", used: false, isPackage: false, error: "Path contains extra ':'" },
                { tag: "three colons", path: "line:::cell", used: false, isPackage: false, error: "Path contains extra ':'" },
                { tag: "leading", path: "::line", used: false, isPackage: false, error: "Path contains extra ':'" },
                { tag: "trailing", path: "line::", used: false, isPackage: false, error: "Path contains extra ':'" },
                { tag: "root package", path: "", used: false, isPackage: false, error: "" },
                { tag: "used in the root", path: "", used: true, isPackage: false,
                  error: "Class is already present in the root package" },
                { tag: "used in a package", path: "line", used: true, isPackage: false,
                  error: "Class is already present in the package 'line'" },
                { tag: "package used", path: "line::cell", used: true, isPackage: true,
                  error: "Package is already present in the package 'line::cell'" },
            ]
        }

        function test_movePaths(data) {
            movePopup.packageOrElement = LibraryQmlTest.item("pump").packageOrElement
            movePopup.isPackage = data.isPackage
            movePopup.comboBoxNameVerification = data.used
            movePopup.open()
            tryCompare(movePopup, "opened", true)
            movePopup.comboBoxSearch.editText = data.path
            compare(movePopup.packagePath, data.path)
            compare(movePopup.errorText, data.error)
            compare(movePopup.inputAccepted, data.error === "")
            compare(movePopup.comboBoxSearch.textfield.acceptInput, data.error === "")
            compare(findChild(movePopup.contentItem, "okButton").enabled, data.error === "")
        }

        function test_moveAcceptEmitsThePath() {
            const pump = LibraryQmlTest.item("pump").packageOrElement
            movePopup.packageOrElement = pump
            movePopup.open()
            tryCompare(movePopup, "opened", true)
            movePopup.comboBoxSearch.editText = "line::cell"
            movePopup.accept()
            compare(moveSpy.count, 1)
            compare(moveSpy.signalArguments[0][0], pump)
            compare(moveSpy.signalArguments[0][1], "line::cell")
            tryCompare(movePopup, "visible", false)
            // Closing resets the popup.
            compare(movePopup.packageOrElement, null)
        }

        function test_createTitlesAndPlaceholders() {
            createPopup.elementTitle = "Requirement"
            createPopup.open()
            tryCompare(createPopup, "opened", true)
            compare(createPopup.title, "Create Requirement")
            compare(createPopup.elementOrPackageName.placeholderText, "Requirement name")
            verify(createPopup.elementOrPackageName.activeFocus)
            verify(!createPopup.confirmButton.enabled)

            mouseClick(findChild(createPopup.contentItem, "packageSide"))
            verify(createPopup.isPackage)
            compare(createPopup.title, "Create Package")
            compare(createPopup.elementOrPackageName.placeholderText, "Package name")
            verify(createPopup.elementOrPackageName.activeFocus)
        }

        function test_createNeedsANameAndAValidPackage() {
            createPopup.open()
            tryCompare(createPopup, "opened", true)
            compare(createPopup.title, "Create Element")
            verify(!createPopup.confirmButton.enabled)
            keyClick(Qt.Key_Return)
            compare(createSpy.count, 0)
            keyClick(Qt.Key_V)
            compare(createPopup.elementOrPackageName.text, "v")
            verify(createPopup.confirmButton.enabled)

            createPopup.packagesCombo.editText = "line::"
            verify(!createPopup.packagesCombo.textfield.acceptInput)
            compare(createPopup.packagesCombo.textfield.errorMessage.text, "Package is incorrect, separate packages with ::")
            verify(!createPopup.confirmButton.enabled)
            createPopup.packagesCombo.editText = "line::cell"
            verify(createPopup.confirmButton.enabled)
            keyClick(Qt.Key_Return)
            compare(createSpy.count, 1)
            compare(createSpy.signalArguments[0][0], true)

            createPopup.close()
            tryCompare(createPopup, "visible", false)
            compare(createPopup.elementOrPackageName.text, "")
        }
    }
}
