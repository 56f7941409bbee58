import QtQuick
import QtTest
import ConflictsReportTest 1.0

// The report over a real module: the class has the input "speed", the outputs
// "level" (double, described) and "old"; the agent adds the input "extra", turns
// "level" into an integer with another description, drops "old" and has another version.
TestCase {
    id: testCase
    name: "ConflictsReport"
    // Tall enough for every block of the richest report to be made.
    width: 840
    height: 1400
    when: windowShown
    // The report is shown: its parts are visible.
    visible: true

    readonly property string classJson: JSON.stringify({
        "name": "Pump", "version": "1",
        "inputs": [{ "name": "speed", "type": "INTEGER" }],
        "outputs": [{ "name": "level", "type": "DOUBLE" }, { "name": "old", "type": "BOOL" }],
        "attributes": [{ "name": "note", "type": "STRING", "description": "the tank level" }]
    })
    readonly property string agentJson: JSON.stringify({
        "name": "Pump", "version": "2",
        "inputs": [{ "name": "speed", "type": "INTEGER" }, { "name": "extra", "type": "STRING" }],
        "outputs": [{ "name": "level", "type": "INTEGER" }],
        "attributes": [{ "name": "note", "type": "STRING", "description": "the water tank level" }]
    })

    property var report: null
    property var module: null

    Component {
        id: reportComponent
        Loader {
            width: testCase.width
            height: testCase.height
            source: "qrc:/qml/Conflicts/Main.qml"
        }
    }

    function openReport(classText, agentText) {
        module = ConflictsReportTest.open(classText, agentText)
        const loader = createTemporaryObject(reportComponent, testCase)
        verify(loader.item !== null, "the report loads")
        report = loader.item
        ConflictsReportTest.attach(report, module)
        waitForRendering(report)
        return report
    }

    function cleanup() {
        report = null
        module = null
        ConflictsReportTest.clear()
    }

    function findAll(item, predicate, found) {
        found = found || []
        if (predicate(item))
            found.push(item)
        const children = item.children
        for (let index = 0; index < children.length; ++index)
            findAll(children[index], predicate, found)
        return found
    }

    function findNamed(item, objectName) {
        const found = findAll(item, function(child) { return child.objectName === objectName })
        return found.length > 0 ? found[0] : null
    }

    // The header of the element named @p name, in the report's blocks.
    function headerOf(name) {
        const found = findAll(report, function(child) {
            return child.objectName === "header" && child.name === name && child.visible
        })
        verify(found.length === 1, "one header for " + name)
        return found[0]
    }

    function blockOf(header) {
        return header.parent
    }

    function test_unexpectedInput() {
        openReport(classJson, agentJson)
        const header = headerOf("extra")
        const status = findNamed(header, "statusText")
        const toggle = findNamed(header, "toggle")
        verify(status.visible && toggle.visible)
        compare(status.text, "unexpected")
        compare(header.height, 29)
        verify(!findNamed(blockOf(header), "detail").visible, "no detail for an element on one side")
        // The value type's bullet tells the type in lower case.
        compare(findNamed(header, "typeBullet").typeName, "string")

        const applyButton = findNamed(report, "applyButton")
        verify(!applyButton.enabled)
        mouseClick(toggle)
        compare(status.text, "add")
        verify(blockOf(header).conflict.toBeApplied)
        verify(toggle.checked)
        verify(applyButton.enabled)

        mouseClick(toggle)
        compare(status.text, "unexpected")
        verify(!blockOf(header).conflict.toBeApplied)
        verify(!applyButton.enabled)
    }

    function test_missingOutput() {
        openReport(classJson, agentJson)
        const header = headerOf("old")
        const status = findNamed(header, "statusText")
        compare(status.text, "missing")
        mouseClick(findNamed(header, "toggle"))
        compare(status.text, "remove")
    }

    function test_valueTypeConflict() {
        openReport(classJson, agentJson)
        const header = headerOf("level")
        verify(!findNamed(header, "statusText").visible)
        verify(!findNamed(header, "toggle").visible)
        const detail = findNamed(blockOf(header), "detail")
        verify(detail.visible)
        verify(detail.item !== null, "the detail block is made")
        compare(detail.mapToItem(blockOf(header), 0, 0).x, 18)
        compare(findNamed(detail.item, "parameterText").text, "Type")
        compare(findNamed(detail.item, "classText").text, "double")
        const agentText = findNamed(detail.item, "agentText")
        compare(agentText.text, "integer")
        verify(!agentText.toggleConflict)

        mouseClick(findNamed(detail.item, "toggle"))
        verify(detail.item.conflict.toBeApplied)
        verify(agentText.toggleConflict)
        verify(findNamed(report, "applyButton").enabled)
    }

    function test_descriptionDiff() {
        openReport(classJson, agentJson)
        const header = headerOf("note")
        const detail = findNamed(blockOf(header), "detail")
        verify(detail.item !== null)
        const diffText = findNamed(detail.item, "diffText")
        verify(diffText.text.indexOf("<ins") >= 0, diffText.text)
        verify(diffText.text.indexOf("color: #FF0000") >= 0, "red while not ticked")
        mouseClick(findNamed(detail.item, "toggle"))
        verify(diffText.text.indexOf("color: #24AC04") >= 0, "green once ticked")
    }

    // Every kind of block loads its content, and every detail block its own.
    function test_everyBlockLoads() {
        const classText = JSON.stringify({
            "name": "Pump", "version": "1",
            "inputs": [{ "name": "limit", "type": "INTEGER", "constraint": "[1,10]" }],
            "outputs": [{ "name": "pose", "type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose",
                          "specific\u0061tion": "message Pose {}" }],
            "services": [{ "name": "s", "arguments": [{ "name": "a", "type": "INTEGER" }],
                           "replies": [{ "name": "r", "arguments": [{ "name": "x", "type": "BOOL" }] }] },
                         { "name": "gone" }]
        })
        const agentText = JSON.stringify({
            "name": "Pump", "version": "1",
            "inputs": [{ "name": "limit", "type": "INTEGER", "constraint": "[1,20]" }],
            "outputs": [{ "name": "pose", "type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose",
                          "specific\u0061tion": "message Pose { int32 x = 1; }" }],
            "services": [{ "name": "s", "arguments": [{ "name": "b", "type": "STRING" }],
                           "replies": [{ "name": "r", "arguments": [{ "name": "y", "type": "BOOL" }] }] },
                         { "name": "extra" }]
        })
        openReport(classText, agentText)
        const containers = findAll(report, function(child) { return child.objectName === "conflictContainer" })
        compare(containers.length, module.conflicts.count)
        const sources = []
        for (let index = 0; index < containers.length; ++index) {
            const container = containers[index]
            verify(container.item !== null, "no content for " + container.source)
            verify(container.height > 0, container.source)
            const detail = findNamed(container.item, "detail")
            if (detail && detail.visible) {
                verify(detail.item !== null, "no detail for " + detail.source)
                sources.push(String(detail.source).replace(/.*\//, ""))
            }
            sources.push(String(container.source).replace(/.*\//, ""))
        }
        for (const expected of ["IOABlock.qml", "ConstraintBlock.qml", "DetailedTypeBlock.qml", "ServiceBlock.qml",
                                "ServiceArgumentBlock.qml", "ParameterBlock.qml", "ReplyArgumentBlock.qml"])
            verify(sources.indexOf(expected) >= 0, expected + " in " + JSON.stringify(sources))

        // The constraint shows both values; the detailed type its names once and the diff of its definition text.
        const constraint = findAll(report, function(child) {
            return child.objectName === "agentText" && child.text === "[1,20]" && child.visible })
        compare(constraint.length, 1)
        const definitionTexts = findAll(report, function(child) { return child.objectName === "definitionText" })
        compare(definitionTexts.length, 1)
        verify(definitionTexts[0].text.indexOf("<ins") >= 0, definitionTexts[0].text)
        const nameRow = findAll(report, function(child) { return child.objectName === "nameRow" })[0]
        compare(findNamed(nameRow, "classText").text, "Pose")
        verify(!findNamed(nameRow, "agentText").visible)
    }

    function test_sections() {
        openReport(classJson, agentJson)
        const sections = findAll(report, function(child) {
            return child.objectName === "sectionButton" && child.visible
        }).map(function(section) { return section.text })
        verify(sections.length >= 2, JSON.stringify(sections))
        for (let index = 0; index < module.conflicts.count; ++index)
            verify(sections.indexOf(module.conflicts.get(index).section) >= 0, module.conflicts.get(index).section)
    }

    function test_noConflict() {
        openReport(classJson, classJson)
        compare(module.conflicts.count, 0)
        const noConflict = findNamed(report, "noConflict")
        verify(noConflict.visible)
        compare(noConflict.text, "No conflict.")
        verify(!findNamed(report, "conflictsList").visible)
        verify(!findNamed(report, "applyButton").enabled)
    }

    function test_applyThroughTheButton() {
        openReport(classJson, agentJson)
        const before = ConflictsReportTest.classJson()
        const entries = ConflictsReportTest.undoCount()
        mouseClick(findNamed(headerOf("extra"), "toggle"))
        mouseClick(findNamed(headerOf("old"), "toggle"))
        const applyButton = findNamed(report, "applyButton")
        verify(applyButton.enabled)
        mouseClick(applyButton)
        compare(ConflictsReportTest.undoCount(), entries + 1)
        compare(ConflictsReportTest.undoText(entries), "Apply conflicts to Library")
        verify(!applyButton.enabled)

        // The queued recomputation replaces the list: the applied differences are gone.
        tryVerify(function() { return findAll(report, function(child) {
            return child.objectName === "header" && (child.name === "extra" || child.name === "old") && child.visible
        }).length === 0 })
        verify(!applyButton.enabled)
        ConflictsReportTest.undo()
        compare(ConflictsReportTest.classJson(), before)
    }

    function test_commandLineIsCopiedWhole() {
        openReport(classJson, agentJson)
        ConflictsReportTest.setClipboardText("")
        const area = findNamed(report, "commandLine")
        verify(area.visible)
        compare(area.text, "pump --verbose")
        const badge = findNamed(report, "copiedBadge")
        compare(badge.opacity, 0)
        mouseClick(area)
        compare(ConflictsReportTest.clipboardText(), "pump --verbose")
        tryVerify(function() { return badge.opacity > 0 })
    }

    function test_openInLibrary() {
        openReport(classJson, agentJson)
        // The library editor is found, but its window is made of widgets, which this
        // test's Qt Quick host cannot show: it says so and opens none.
        ignoreWarning(new RegExp("LibraryEditorPlugin::createWindow.*a library window needs a QApplication"))
        mouseClick(findNamed(report, "openInLibrary"))
        compare(ConflictsReportTest.libraryWindowCount(), 0)
    }
}
