import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The notices of what the program is built with: Qt on one tab, with the full text of its
// licence, and the other libraries and fonts the program links or ships on the other, each
// with its licence text from the program's resources.
PopupMessage {
    id: root

    // Where to ask for Qt's sources or for relinking; the paragraph is hidden while empty.
    property string supportAddress: ""
    property alias tabBar: tabBar
    property alias otherThirdParties: otherThirdParties

    readonly property var libraries: [
        { name: "libgit2", intro: qsTr("Git repositories are read with libgit2, licensed under the GNU GPL version 2 with a linking exception."), file: "libgit2.txt" },
        { name: "ZeroMQ", intro: qsTr("The bus is carried by the ZeroMQ library (libzmq), licensed under the GNU LGPL version 3 with a static linking exception."), file: "libzmq.txt" },
        { name: "CZMQ", intro: qsTr("The bus uses CZMQ, the high-level C binding of ZeroMQ, licensed under the Mozilla Public License 2.0."), file: "czmq.txt" },
        { name: "QtKeychain", intro: qsTr("Passwords are kept in the platform's credential store through QtKeychain, licensed under the BSD licence."), file: "qtkeychain.txt" },
        { name: "backward-cpp", intro: qsTr("Stack traces of crashes are written with backward-cpp, licensed under the MIT licence."), file: "backward-cpp.txt" },
        { name: "elfutils (libdw)", intro: qsTr("Function names, files and lines of stack traces come from libdw of elfutils, licensed under the GNU LGPL version 3 or later."), file: "elfutils.txt" },
        { name: "HtmlDiff", intro: qsTr("Differences between texts are shown with a port of HtmlDiff, licensed under the MIT licence."), file: "htmldiff.txt" }
    ]
    readonly property var fonts: [
        { name: "Asap", intro: qsTr("The Asap font is licensed under the SIL Open Font License 1.1."), file: "asap.txt" },
        { name: "Asap Condensed", intro: qsTr("The Asap Condensed font is licensed under the SIL Open Font License 1.1."), file: "asapcondensed.txt" },
        { name: "JetBrains Mono", intro: qsTr("The JetBrains Mono font is licensed under the SIL Open Font License 1.1."), file: "jetbrainsmono.txt" },
        { name: "Titillium Web", intro: qsTr("The Titillium Web font is licensed under the SIL Open Font License 1.1."), file: "titilliumweb.txt" },
        { name: "Ubuntu Mono", intro: qsTr("The Ubuntu Mono font is licensed under the Ubuntu Font Licence 1.0."), file: "ubuntumono.txt" }
    ]

    function licenceText(file) {
        return TarnelUtils.getFileContentAsString("qrc:/thirdparty/" + file);
    }

    width: 700
    anchors.centerIn: T.Overlay.overlay
    height: 600
    closePolicy: T.Popup.CloseOnEscape
    text: ""
    onOpened: okButton.forceActiveFocus()

    Item {
        id: page
        parent: root.contentItem
        anchors.fill: parent
        anchors.margins: 24
        anchors.bottomMargin: 58

        Text {
            id: title
            objectName: "acknowledgementsTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            text: qsTr("Acknowledgments")
            color: TarnelTheme.orvcolorTextEdited
            font.family: "Asap"
            font.pixelSize: 20
            font.bold: true
        }

        Text {
            id: introduction
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: title.bottom
            anchors.topMargin: 10
            wrapMode: Text.WordWrap
            color: TarnelTheme.orvcolorTextEdited
            font.family: "Asap"
            font.pixelSize: 13
            text: qsTr("%1 is built on the work of many people, whose software and fonts it uses under their licences.").arg(Qt.application.name)
                  + "\n\n" + qsTr("The notices and licence texts of these third parties follow.")
        }

        Row {
            id: tabBar
            objectName: "acknowledgementsTabs"
            property int currentIndex: 0
            anchors.top: introduction.bottom
            anchors.topMargin: 12
            spacing: 4

            Repeater {
                model: [qsTr("Qt®"), qsTr("Other third parties")]

                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    objectName: "acknowledgementsTab" + index
                    width: tabText.implicitWidth + 24
                    height: 28
                    radius: 3
                    color: (tabBar.currentIndex === index) ? TarnelTheme.grey6 : TarnelTheme.grey8

                    Text {
                        id: tabText
                        anchors.centerIn: parent
                        text: modelData
                        color: TarnelTheme.white
                        font.family: "Asap"
                        font.pixelSize: 13
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: tabBar.currentIndex = index
                    }
                }
            }
        }

        Rectangle {
            id: tabPage
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: tabBar.bottom
            anchors.bottom: parent.bottom
            color: TarnelTheme.grey8
            clip: true

            Flickable {
                id: qtPage
                objectName: "qtNotice"
                anchors.fill: parent
                anchors.margins: 10
                visible: tabBar.currentIndex === 0
                contentHeight: qtColumn.height
                boundsBehavior: Flickable.StopAtBounds
                T.ScrollBar.vertical: Scrollbar {}

                Column {
                    id: qtColumn
                    width: qtPage.width - 12
                    spacing: 10

                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        color: TarnelTheme.grey3
                        font.family: "Asap"
                        font.pixelSize: 13
                        text: qsTr("%1 %2 uses Qt %3, licensed under the GNU Lesser General Public License version 3 (LGPL v3).")
                                  .arg(Qt.application.name).arg(Qt.application.version).arg(ApplicationUtils.qtBuildVersion)
                              + "\n\n" + qsTr("Qt and the Qt logo are trademarks of The Qt Company Ltd. and/or its subsidiaries.")
                    }

                    Text {
                        objectName: "qtSourcesNotice"
                        width: parent.width
                        visible: root.supportAddress !== ""
                        wrapMode: Text.WordWrap
                        color: TarnelTheme.grey3
                        font.family: "Asap"
                        font.pixelSize: 13
                        text: qsTr("To obtain the sources of Qt used by %1, or what is needed to relink it with a modified Qt, contact %2.")
                                  .arg(Qt.application.name).arg(root.supportAddress)
                    }

                    Text {
                        width: parent.width
                        color: TarnelTheme.white
                        font.family: "Asap"
                        font.pixelSize: 15
                        font.bold: true
                        text: qsTr("Terms of the LPGL v3")
                    }

                    TextEdit {
                        objectName: "lgplText"
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: TarnelTheme.grey3
                        font.family: "JetBrains Mono"
                        font.pixelSize: 11
                        text: tabBar.currentIndex === 0 ? root.licenceText("LGPL-3.txt") : ""
                    }
                }
            }

            Flickable {
                id: otherPage
                anchors.fill: parent
                anchors.margins: 10
                visible: tabBar.currentIndex === 1
                contentHeight: otherThirdParties.height
                boundsBehavior: Flickable.StopAtBounds
                T.ScrollBar.vertical: Scrollbar {}

                Column {
                    id: otherThirdParties
                    objectName: "otherThirdParties"
                    width: otherPage.width - 12

                    Repeater {
                        model: [
                            { title: qsTr("Libraries"), entries: root.libraries },
                            { title: qsTr("Fonts"), entries: root.fonts }
                        ]

                        delegate: Column {
                            required property var modelData
                            width: otherThirdParties.width

                            Text {
                                height: 36
                                verticalAlignment: Text.AlignBottom
                                text: modelData.title
                                color: TarnelTheme.white
                                font.family: "Asap"
                                font.pixelSize: 15
                                font.bold: true
                            }

                            Repeater {
                                model: modelData.entries

                                delegate: Column {
                                    id: entry
                                    required property var modelData
                                    property bool expanded: false
                                    objectName: "notice_" + modelData.name
                                    width: otherThirdParties.width

                                    Item {
                                        width: parent.width
                                        height: 40

                                        Text {
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            elide: Text.ElideRight
                                            color: TarnelTheme.grey3
                                            font.family: "Asap"
                                            font.pixelSize: 13
                                            text: (entry.expanded ? "▾ " : "▸ ") + "<b>" + entry.modelData.name + "</b> – " + entry.modelData.intro
                                        }

                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: entry.expanded = !entry.expanded
                                        }
                                    }

                                    TextEdit {
                                        objectName: "licenceText"
                                        width: parent.width
                                        visible: entry.expanded
                                        readOnly: true
                                        selectByMouse: true
                                        wrapMode: TextEdit.Wrap
                                        color: TarnelTheme.grey4
                                        font.family: "JetBrains Mono"
                                        font.pixelSize: 11
                                        text: entry.expanded ? root.licenceText(entry.modelData.file) : ""
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ButtonTextOrange {
        id: okButton
        objectName: "okButton"
        anchors.centerIn: parent
        text: qsTr("OK")
        onClicked: root.close()
        Keys.onReturnPressed: event => { event.accepted = true; root.close(); }
        Keys.onEnterPressed: event => { event.accepted = true; root.close(); }
    }
}
