import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel
import OrvalinkTarnel.UI
import Tarnel.UI.Sketch

// A list of log records (any AbstractLog) with a date, a level and a text per row, a
// level filter, a button that clears the list and a tooltip for truncated rows.
Rectangle {
    id: root

    property string title: ""
    property bool logsAreClickable: false
    // The list model of the records, oldest first.
    property alias logs: sortFilterLogs.sourceModel
    // The levels that the filter offers (AbstractZqEnumListModel).
    property alias possibleTypes: sortFilterLogs.possibleTypes

    readonly property alias sortFilterLogs: sortFilterLogs
    readonly property alias listView: listView
    readonly property alias clearButton: clearButton
    readonly property alias typeFilter: typeFilter
    readonly property alias tooltip: tooltip

    signal clearLogs()
    signal logClicked(var log)

    function typeToColor(type) {
        return TarnelTheme.logTrace;
    }

    // New records are followed only while the user stays at the bottom.
    function positionListViewAtEndIfNeeded() {
        if (listView.followsEnd)
            listView.positionViewAtEnd();
        listView.changePending = false;
    }

    color: TarnelTheme.listBackground

    SortFilterLogs {
        id: sortFilterLogs
    }

    Text {
        id: titleText
        anchors.top: parent.top
        anchors.topMargin: 17
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: typeFilter.left
        anchors.rightMargin: 10
        visible: text !== ""
        elide: Text.ElideRight
        color: TarnelTheme.listTextNormal
        font: Qt.font({ family: "Asap Condensed", pixelSize: 20, styleName: "Bold", weight: Font.Bold })
        text: root.title
    }

    DropDownSelectLogTypes {
        id: typeFilter
        objectName: "typeFilter"
        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.right: listView.right
        width: 200
        height: 25
        z: 2
        possibleTypes: sortFilterLogs.possibleTypes
        selectedTypes: sortFilterLogs.selectedTypes

        function typeToColor(type) {
            return root.typeToColor(type);
        }

        onSelectAll: sortFilterLogs.selectAllTypes()
        onUnselectAll: sortFilterLogs.unselectAllTypes()
        onSelectType: (type) => sortFilterLogs.selectType(type)
        onUnselectType: (type) => sortFilterLogs.unselectType(type)
    }

    Item {
        id: header
        anchors.top: typeFilter.bottom
        anchors.topMargin: 15
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 20
        height: 33

        Text {
            id: dateHeader
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 150
            color: TarnelTheme.listTextNormal
            font: TarnelTheme.smallHeaderFont
            text: qsTr("Date")
        }

        Text {
            id: typeHeader
            anchors.left: dateHeader.right
            anchors.verticalCenter: parent.verticalCenter
            width: 70
            color: TarnelTheme.listTextNormal
            font: TarnelTheme.smallHeaderFont
            text: qsTr("Type")
        }

        Text {
            anchors.left: typeHeader.right
            anchors.verticalCenter: parent.verticalCenter
            color: TarnelTheme.listTextNormal
            font: TarnelTheme.smallHeaderFont
            text: qsTr("Log")
        }

        ButtonTextGrey {
            id: clearButton
            objectName: "clearButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("CLEAR LOGS")
            enabled: (root.logs !== null) && (root.logs.count > 0)
            onClicked: root.clearLogs()
        }
    }

    Rectangle {
        id: separator
        anchors.top: header.bottom
        anchors.left: header.left
        anchors.right: header.right
        height: 1
        color: TarnelTheme.listTextNormal
        opacity: 0.3
    }

    ListView {
        id: listView
        objectName: "logsListView"

        // Whether the list stood at its end before the latest change of its rows: read
        // before the rows change, since new rows move the end away from the view.
        property bool followsEnd: true
        property bool changePending: false

        function noteChangeComing() {
            if (!changePending) {
                followsEnd = atYEnd;
                changePending = true;
            }
        }

        anchors.top: separator.bottom
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        model: sortFilterLogs
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height

        T.ScrollBar.vertical: Scrollbar {
            objectName: "logsScrollbar"
            minimumHandleLength: 32
        }

        delegate: LogItem {
            id: logItem
            width: listView.width - 20
            log: model.qtObject
            clickable: root.logsAreClickable
            typeColor: root.typeToColor(log ? log.typeAsInt : -1)
            onClicked: root.logClicked(log)
            onDisplayOrHideTooltip: (show, mouseX) => {
                if (show) {
                    tooltip.text = log ? log.content : "";
                    const bottom = logItem.mapToItem(root, 0, logItem.height);
                    const top = logItem.mapToItem(root, 0, 0);
                    tooltip.x = Math.max(0, Math.min(root.width - tooltip.implicitWidth,
                                                     logItem.mapToItem(root, mouseX, 0).x + 150 + 70));
                    tooltip.y = (bottom.y + 5 + tooltip.implicitHeight <= root.height)
                                ? bottom.y + 5 : top.y - 5 - tooltip.implicitHeight;
                    tooltip.open();
                } else {
                    tooltip.close();
                }
            }
        }

        Connections {
            target: sortFilterLogs
            function onRowsAboutToBeInserted() { listView.noteChangeComing(); }
            function onRowsAboutToBeRemoved() { listView.noteChangeComing(); }
            function onModelAboutToBeReset() { listView.noteChangeComing(); }
        }
    }

    TooltipWithMaxWidth {
        id: tooltip
        objectName: "logTooltip"
        maxWidth: root.width
        textFormat: Text.PlainText
    }
}
