import QtQuick
import OrvalinkTarnel 1.0

// Asks before a system sent by another agent over the bus is imported into the current one.
ChoicePopup {
    id: root

    property string systemName: ""
    property string callerName: ""
    property string callerUuid: ""

    function ask(name, agentName, agentUuid) {
        root.systemName = name;
        root.callerName = agentName;
        root.callerUuid = agentUuid;
        root.open();
    }

    width: 600
    text: qsTr("The agent '%1' (%2) asks to import the system '%3' into the current system.\n\nDo you want to import it?")
              .arg(root.callerName).arg(root.callerUuid).arg(root.systemName)
    firstChoiceText: qsTr("NO")
    secondChoiceText: qsTr("YES")
    onFirstChosen: Tarnel.rejectImportSystem()
    onSecondChosen: Tarnel.acceptImportSystem()
}
