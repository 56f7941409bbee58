import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0

// Offers to recover the system of a previous run that crashed. The bombs around the
// title are our icon font's: no text font has that glyph.
ChoicePopup {
    id: root

    readonly property string _bomb: "<font face=\"%1\">%2</font>".arg(OrvtarnelFont.family).arg(OrvtarnelFont.iconBomb)

    message.textFormat: Text.RichText
    text: qsTr("%1 Previous run crashed %1<br><br>Would you like to try to recover the system you were working on ?")
              .arg(root._bomb)
    firstChoiceText: qsTr("NO")
    secondChoiceText: qsTr("YES")
    onFirstChosen: Tarnel.crashReportRejected()
    onSecondChosen: Tarnel.crashReportAccepted()
}
