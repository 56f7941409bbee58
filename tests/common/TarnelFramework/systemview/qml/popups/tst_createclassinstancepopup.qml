import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import SystemViewPopupsTest 1.0
import "qrc:/qml/Tarnel/SystemView/Popups"

// The class-instance creation popup on a real document: class paths, names, the rules
// of agents and pattern views, what OK emits, and the reset on every close.
Item {
    id: host
    width: 800
    height: 600

    // Centred, as the editor shows it.
    CreateClassInstancePopup {
        id: popup
        x: (host.width - width) / 2
        y: (host.height - height) / 2
    }

    SignalSpy {
        id: createInstanceSpy
        target: popup
        signalName: "createInstance"
    }

    SignalSpy {
        id: createClassAndInstanceSpy
        target: popup
        signalName: "createClassAndInstance"
    }

    TestCase {
        id: testCase
        name: "CreateClassInstancePopup"
        when: windowShown

        property QtObject view: null

        function init() {
            testCase.view = SystemViewPopupsTest.newDocument()
            popup.systemView = testCase.view
            createInstanceSpy.clear()
            createClassAndInstanceSpy.clear()
        }

        function cleanup() {
            popup.close()
            tryCompare(popup, "visible", false)
            popup.systemView = null
            SystemViewPopupsTest.clear()
        }

        function makeClass(name, options) {
            const o = options || {}
            return SystemViewPopupsTest.makeClass(name, o.package || "", o.color !== undefined ? o.color : 0,
                                                  o.icon !== undefined ? o.icon : SystemDocumentIcon.ICON_CLASS, !!o.isAgentByDefault,
                                                  o.canChangeIsAgent !== undefined ? o.canChangeIsAgent : true,
                                                  o.defaultInstanceName || "")
        }

        function openAt(x, y, parentGroup) {
            popup.openWithArgs(x, y, parentGroup === undefined ? testCase.view.rootInstance : parentGroup)
            tryCompare(popup, "opened", true)
            tryVerify(() => popup.classCombo.textfield.activeFocus)
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Types in the class field until the list shows the class alone, then clicks it.
        function chooseClass(fullyQualifiedName) {
            popup.classCombo.textfield.forceActiveFocus()
            typeText(fullyQualifiedName)
            const list = popup.classCombo.comboboxPopupListView
            tryVerify(() => popup.classCombo.popup.opened && list.count === 1 && list.itemAtIndex(0) !== null)
            mouseClick(list.itemAtIndex(0))
            tryCompare(popup.classCombo, "currentText", fullyQualifiedName)
            // OK takes the focus, unless a rule keeps it disabled.
            if (popup.okButton.enabled)
                tryVerify(() => popup.okButton.activeFocus)
        }

        function clickToggle() {
            mouseClick(popup.agentToggle)
        }

        function errorLine(name) {
            const line = findChild(popup.contentItem, name)
            verify(line !== null)
            return line
        }

        function test_classPaths_data() {
            return [
                {tag: "trailing separator", text: "plant::", accepted: false},
                {tag: "leading colon", text: ":pump", accepted: false},
                {tag: "three colons", text: "plant:::Pump", accepted: false},
                {tag: "single colon", text: "plant:Pump", accepted: false},
                {tag: "packages and class", text: "site::plant::Pump", accepted: true},
                {tag: "class alone", text: "Pump", accepted: true},
            ]
        }

        function test_classPaths(data) {
            openAt(NaN, NaN)
            verify(!popup.okButton.enabled)
            typeText(data.text)
            compare(popup.classCombo.editText, data.text)
            compare(popup.classCombo.textfield.acceptInput, data.accepted)
            compare(popup.classCombo.textfield.errorMessage.text, "Class path is incorrect, separate packages with ::")
            compare(popup.okButton.enabled, data.accepted)
        }

        function test_agentNameFromTypedPath_data() {
            return [
                {tag: "no agent yet", existingAgent: false, expected: "Pump"},
                {tag: "agent Pump exists", existingAgent: true, expected: "Pump_1"},
            ]
        }

        function test_agentNameFromTypedPath(data) {
            if (data.existingAgent)
                SystemViewPopupsTest.addInstance(testCase.view, makeClass("Valve"), "Pump", true)
            openAt(NaN, NaN)
            typeText("site::plant::Pump")
            verify(popup.agentToggle.enabled)
            clickToggle()
            verify(popup.agentToggle.checked)
            compare(popup.nameField.text, data.expected)
            verify(popup.okButton.enabled)

            mouseClick(popup.okButton)
            compare(createClassAndInstanceSpy.count, 1)
            compare(createInstanceSpy.count, 0)
            const args = createClassAndInstanceSpy.signalArguments[0]
            verify(isNaN(args[0]) && isNaN(args[1]))
            compare(args[2], "")
            compare(args[3], "site::plant::Pump")
            compare(args[4], SystemDocumentColor.GREY)
            compare(args[5], SystemDocumentIcon.ICON_CLASS)
            compare(args[6], data.expected)
            compare(args[7], true)
            tryCompare(popup, "visible", false)
        }

        function test_agentNamesAreUniquePlainNamesAreNot() {
            const valve = makeClass("Valve")
            SystemViewPopupsTest.addInstance(testCase.view, valve, "Main", true)
            SystemViewPopupsTest.addInstance(testCase.view, valve, "Spare", false)
            openAt(NaN, NaN)
            // A new class.
            typeText("plant::Gate")

            // A plain instance may take the name of an agent.
            popup.nameField.forceActiveFocus()
            typeText("Main")
            verify(popup.nameField.acceptInput)
            verify(popup.okButton.enabled)

            clickToggle()
            verify(popup.agentToggle.checked)
            compare(popup.nameField.text, "Main")
            verify(!popup.nameField.acceptInput)
            compare(popup.nameField.errorMessage.text, "This name is already used by another agent")
            verify(!popup.okButton.enabled)

            // The name of a plain instance is free for an agent.
            popup.nameField.forceActiveFocus()
            popup.nameField.selectAll()
            typeText("Spare")
            verify(popup.nameField.acceptInput)
            verify(popup.okButton.enabled)

            // An agent needs a name.
            popup.nameField.selectAll()
            keyClick(Qt.Key_Delete)
            compare(popup.nameField.text, "")
            verify(!popup.okButton.enabled)

            // Enter fills an empty agent name and moves on to OK.
            keyClick(Qt.Key_Return)
            compare(popup.nameField.text, "Gate")
            verify(popup.okButton.activeFocus)
            verify(popup.okButton.enabled)
            keyClick(Qt.Key_Return)
            compare(createClassAndInstanceSpy.count, 1)
            compare(createClassAndInstanceSpy.signalArguments[0][3], "plant::Gate")
            compare(createClassAndInstanceSpy.signalArguments[0][6], "Gate")
        }

        function test_chosenClassEmitsCreateInstance() {
            const pump = makeClass("Pump", {package: "plant", color: SystemDocumentColor.BLUE,
                                            icon: SystemDocumentIcon.ICON_3, defaultInstanceName: "pump"})
            SystemViewPopupsTest.addInstance(testCase.view, pump, "pump", true)
            openAt(120, 45)
            chooseClass("plant::Pump")
            compare(popup.colorIconPicker.currentColor, SystemDocumentColor.BLUE)
            compare(popup.colorIconPicker.currentIcon, SystemDocumentIcon.ICON_3)
            verify(popup.okButton.enabled)

            clickToggle()
            // The class's default instance name, made unique among the agents.
            compare(popup.nameField.text, "pump_1")
            mouseClick(popup.okButton)
            compare(createInstanceSpy.count, 1)
            compare(createClassAndInstanceSpy.count, 0)
            const args = createInstanceSpy.signalArguments[0]
            compare(args[0], 120)
            compare(args[1], 45)
            compare(args[2], pump)
            compare(args[3], SystemDocumentColor.BLUE)
            compare(args[4], SystemDocumentIcon.ICON_3)
            compare(args[5], "pump_1")
            compare(args[6], true)
            tryCompare(popup, "visible", false)

            // Every close resets the fields.
            openAt(0, 0)
            compare(popup.nameField.text, "")
            compare(popup.classCombo.currentIndex, -1)
            compare(popup.classCombo.editText, "")
            verify(!popup.agentToggle.checked)
            compare(popup.colorIconPicker.currentColor, SystemDocumentColor.GREY)
            compare(popup.colorIconPicker.currentIcon, SystemDocumentIcon.ICON_CLASS)
        }

        function test_noClassBringsBackTheDefaults() {
            makeClass("Pump", {color: SystemDocumentColor.BLUE, icon: SystemDocumentIcon.ICON_3})
            openAt(NaN, NaN)
            chooseClass("Pump")
            compare(popup.colorIconPicker.currentColor, SystemDocumentColor.BLUE)
            // Cancelling the edit of the class field.
            popup.classCombo.textfield.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            verify(popup.opened)
            compare(popup.classCombo.currentIndex, -1)
            compare(popup.colorIconPicker.currentColor, SystemDocumentColor.GREY)
            compare(popup.colorIconPicker.currentIcon, SystemDocumentIcon.ICON_CLASS)
        }

        function test_closingEmitsNothing_data() {
            return [{tag: "cancel"}, {tag: "escape"}, {tag: "press outside"}]
        }

        function test_closingEmitsNothing(data) {
            openAt(NaN, NaN)
            typeText("Pump")
            popup.nameField.forceActiveFocus()
            typeText("main")
            verify(popup.okButton.enabled)
            if (data.tag === "cancel")
                mouseClick(popup.cancelButton)
            else if (data.tag === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(host, 5, 5)
            tryCompare(popup, "visible", false)
            compare(createInstanceSpy.count, 0)
            compare(createClassAndInstanceSpy.count, 0)
            openAt(NaN, NaN)
            compare(popup.nameField.text, "")
            compare(popup.classCombo.editText, "")
        }

        function test_noAgentInsideAnAgent_data() {
            return [{tag: "agent parent", nested: false}, {tag: "inside an agent", nested: true}]
        }

        function test_noAgentInsideAnAgent(data) {
            const container = makeClass("Cell")
            const agentGroup = SystemViewPopupsTest.addInstance(testCase.view, container, "cell", true)
            const parentGroup = data.nested
                ? SystemViewPopupsTest.addInstance(testCase.view, container, "inner", false, agentGroup)
                : agentGroup
            makeClass("Free")
            makeClass("Forced", {isAgentByDefault: true, canChangeIsAgent: false})

            openAt(30, 30, parentGroup)
            verify(!popup.agentToggle.enabled)
            verify(!popup.agentToggle.checked)
            clickToggle()
            verify(!popup.agentToggle.checked)

            chooseClass("Free")
            verify(!popup.agentToggle.checked)
            verify(!errorLine("agentInAgentError").visible)
            verify(popup.okButton.enabled)

            // A class whose instances are always agents.
            popup.classCombo.textfield.forceActiveFocus()
            popup.classCombo.textfield.selectAll()
            chooseClass("Forced")
            verify(popup.agentToggle.checked)
            verify(!popup.agentToggle.enabled)
            const line = errorLine("agentInAgentError")
            verify(line.visible)
            compare(line.text, "Cannot create an agent within another agent")
            verify(!popup.okButton.enabled)
        }

        function test_circularDependencyInAPattern() {
            const tank = makeClass("Tank")
            const plant = makeClass("Plant")
            makeClass("Valve")
            // The pattern of Plant holds a tank: no plant in the pattern of Tank.
            const plantPattern = SystemViewPopupsTest.patternView(plant)
            SystemViewPopupsTest.addInstance(plantPattern, tank, "tank", false,
                                             SystemViewPopupsTest.patternRoot(plantPattern))
            const tankPattern = SystemViewPopupsTest.patternView(tank)
            popup.systemView = tankPattern
            openAt(10, 10, SystemViewPopupsTest.patternRoot(tankPattern))

            chooseClass("Plant")
            const line = errorLine("circularDependencyError")
            verify(line.visible)
            compare(line.text, "Cannot create an instance due to circular class dependency")
            verify(!popup.okButton.enabled)

            popup.classCombo.textfield.forceActiveFocus()
            popup.classCombo.textfield.selectAll()
            chooseClass("Valve")
            verify(!line.visible)
            verify(popup.okButton.enabled)
        }

        function test_withoutViewNoDefaultName() {
            popup.systemView = null
            openAt(NaN, NaN, null)
            typeText("Pump")
            popup.nameField.forceActiveFocus()
            ignoreWarning(new RegExp("Can not generate a valid default name: system view is null"))
            keyClick(Qt.Key_Return)
            compare(popup.nameField.text, "")
        }
    }
}
