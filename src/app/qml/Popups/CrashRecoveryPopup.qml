import QtQuick
import OrvalinkTarnel 1.0

// Offers to recover the system of a previous run that crashed.
ChoicePopup {
    id: root

    text: qsTr("💣 Previous run crashed 💣\n\nWould you like to try to recover the system you were working on ?")
    firstChoiceText: qsTr("NO")
    secondChoiceText: qsTr("YES")
    onFirstChosen: Tarnel.crashReportRejected()
    onSecondChosen: Tarnel.crashReportAccepted()
}
