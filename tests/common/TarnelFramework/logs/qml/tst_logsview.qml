import QtQuick
import QtTest
import OrvalinkTarnel
import OrvalinkTarnel.UI

TestCase {
    id: testCase
    name: "LogsView"
    width: 800
    height: 700
    visible: true
    when: windowShown

    property Component contentComponent: Qt.createComponent("qrc:/qml/LogStreamWindowContent.qml")

    function createContent() {
        compare(contentComponent.status, Component.Ready, contentComponent.errorString());
        const stream = logsViewTestStreams.newStream();
        const content = createTemporaryObject(contentComponent, testCase,
                                              { width: testCase.width, height: testCase.height, logStream: stream });
        verify(content !== null);
        return content;
    }

    // Raises the records as the stream's subscriber does and waits for the flush.
    function receive(content, lines) {
        const stream = content.logStream;
        const expected = stream.logs.count + lines.length;
        for (let i = 0; i < lines.length; ++i)
            stream.logReceived(new Date(), lines[i]);
        tryCompare(stream.logs, "count", expected, 5000);
    }

    function lines(count, prefix) {
        const result = [];
        for (let i = 0; i < count; ++i)
            result.push("svc;INFO;" + prefix + " " + i);
        return result;
    }

    function test_clearButton() {
        const content = createContent();
        const button = content.logsView.clearButton;
        verify(!button.enabled);
        receive(content, lines(3, "line"));
        tryCompare(button, "enabled", true);
        mouseClick(button);
        compare(content.logStream.logs.count, 0);
        verify(!button.enabled);
        compare(content.logsView.listView.count, 0);
    }

    function test_levelFilter() {
        const content = createContent();
        receive(content, ["a;TRACE;t", "a;DEBUG;d", "a;INFO;i", "a;WARNING;w", "a;ERROR;e", "a;FATAL;f"]);
        const view = content.logsView;
        const filter = view.typeFilter;
        const label = findChild(filter, "dropDownText");
        compare(label.text, "- All types selected -");
        tryCompare(view.listView, "count", 6);

        mouseClick(findChild(filter, "dropDownButton"));
        tryCompare(filter.popup, "opened", true);
        const names = ["TRACE", "DEBUG", "INFO", "WARNING"];
        for (let i = 0; i < names.length; ++i) {
            const box = findChild(filter.popup.contentItem, "typeCheckbox_" + names[i]);
            verify(box !== null, names[i]);
            verify(box.checked);
            mouseClick(box);
        }
        compare(label.text, "- 2 types selected -");
        compare(view.listView.count, 2);
        mouseClick(findChild(filter.popup.contentItem, "typeCheckbox_ERROR"));
        compare(label.text, "- 1 type selected -");
        compare(view.listView.count, 1);
        view.listView.forceLayout();
        compare(view.listView.itemAtIndex(0).log.typeAsString, "FATAL");

        // "All types" brings every record back.
        const all = findChild(filter.popup.contentItem, "allTypesCheckbox");
        verify(!all.checked);
        mouseClick(all);
        compare(label.text, "- All types selected -");
        compare(view.listView.count, 6);
        verify(all.checked);
        mouseClick(all);
        compare(view.listView.count, 0);
        compare(label.text, "- 0 type selected -");

        // Hiding the filter closes its list.
        filter.visible = false;
        tryCompare(filter.popup, "opened", false);
    }

    function test_rowShowsDateLevelAndColour() {
        const content = createContent();
        content.logStream.logReceived(new Date(2026, 2, 5, 7, 8, 9, 12), "svc;WARNING;late");
        tryCompare(content.logStream.logs, "count", 1);
        const row = content.logsView.listView.itemAtIndex(0);
        verify(row !== null);
        compare(row.dateText, "05/03 07:08:09.012");
        compare(findChild(row, "typeText").text, "WARNING");
        compare(findChild(row, "contentText").text, "late");
        // The window colours levels as the theme does.
        compare(row.typeColor, TarnelTheme.logWarning);
    }

    // The level wrapper as QML reaches it: its own text rule, not the base's.
    function test_levelWrapperFromQml() {
        compare(LogTWrapper.enumFromString("WARNING"), LogTWrapper.LogTWrapper_ORV_LOG_WARN);
        compare(LogTWrapper.enumFromString("info"), LogTWrapper.LogTWrapper_ORV_LOG_INFO);
        compare(LogTWrapper.enumToString(LogTWrapper.LogTWrapper_ORV_LOG_WARN), "WARNING");
        compare(LogTWrapper.enumToString(9), "");
        compare(LogStreamManager.logTypes.count, 6);
        compare(LogStreamManager.logTypes.get(3).name, "WARNING");
    }

    function test_themeLevelColours_data() {
        return [
            { tag: "TRACE", value: LogTWrapper.LogTWrapper_ORV_LOG_TRACE, colour: "#add8e6" },
            { tag: "DEBUG", value: LogTWrapper.LogTWrapper_ORV_LOG_DEBUG, colour: "#00ffff" },
            { tag: "INFO", value: LogTWrapper.LogTWrapper_ORV_LOG_INFO, colour: "#00ff00" },
            { tag: "WARN", value: LogTWrapper.LogTWrapper_ORV_LOG_WARN, colour: "#ffff00" },
            { tag: "ERROR", value: LogTWrapper.LogTWrapper_ORV_LOG_ERROR, colour: "#ff0000" },
            { tag: "FATAL", value: LogTWrapper.LogTWrapper_ORV_LOG_FATAL, colour: "#ff00ff" },
            { tag: "no level", value: -1, colour: "#ffffff" },
            { tag: "unknown value", value: 9, colour: "#ffffff" },
        ];
    }

    function test_themeLevelColours(data) {
        verify(Qt.colorEqual(TarnelTheme.logTWrapperColor(data.value), data.colour),
               String(TarnelTheme.logTWrapperColor(data.value)));
    }

    function test_followsNewRecordsOnlyAtTheBottom() {
        const content = createContent();
        const list = content.logsView.listView;
        receive(content, lines(100, "first"));
        tryCompare(list, "atYEnd", true);

        // Scrolled up: new records leave the list where it is.
        list.positionViewAtBeginning();
        waitForRendering(list);
        const top = list.contentY;
        verify(!list.atYEnd);
        receive(content, lines(20, "second"));
        wait(100);
        compare(list.contentY, top);
        verify(!list.atYEnd);

        // Back at the bottom: the list follows.
        list.positionViewAtEnd();
        waitForRendering(list);
        verify(list.atYEnd);
        receive(content, lines(20, "third"));
        tryCompare(list, "atYEnd", true);
        tryVerify(() => list.itemAtIndex(list.count - 1) !== null && list.contentY > top);
    }

    function test_tooltipShowsTruncatedText() {
        const content = createContent();
        // A peer's line is shown as it is, never read as markup.
        let longText = "<b>bold</b> <img src='http://127.0.0.1:1/x.png'> ";
        for (let i = 0; i < 60; ++i)
            longText += "word" + i + " ";
        receive(content, ["svc;INFO;" + longText, "svc;INFO;short"]);
        const tooltip = content.logsView.tooltip;
        const longRow = content.logsView.listView.itemAtIndex(0);
        const shortRow = content.logsView.listView.itemAtIndex(1);
        verify(longRow.contentTruncated);
        verify(!shortRow.contentTruncated);

        mouseMove(findChild(shortRow, "contentMouseArea"), 5, 5);
        wait(50);
        verify(!tooltip.opened);

        mouseMove(findChild(longRow, "contentMouseArea"), 5, 5);
        tryCompare(tooltip, "opened", true);
        compare(tooltip.text, longText);
        const label = findChild(tooltip.contentItem, "tooltipLabel");
        compare(label.textFormat, Text.PlainText);
        compare(findChild(longRow, "contentText").textFormat, Text.PlainText);
        verify(findChild(longRow, "contentText").text.indexOf("<b>bold</b>") === 0);
        // Below the row, within the view.
        verify(tooltip.y >= longRow.mapToItem(content.logsView, 0, longRow.height).y);
        verify(tooltip.width <= content.logsView.width);

        mouseMove(findChild(shortRow, "contentMouseArea"), 5, 5);
        tryCompare(tooltip, "opened", false);
    }
}
