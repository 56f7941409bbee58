import QtQuick
import QtQuick.Templates as T
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0

// The user's preferences on two pages, "General" and "Graphics". Every change is
// stored at once; the footer says when the program must restart to apply what
// changed since the popup opened, and `restart` asks for that restart.
T.Dialog {
    id: root

    readonly property int headerHeight: 49
    readonly property int footerHeight: 50
    readonly property int pageListWidth: 160
    property alias pageList: pageList
    property alias screenshotFactorField: screenshotFactorField
    // The information mark after a label that has a tooltip.
    readonly property string _infoMark: " <font face=\"%1\">%2</font>".arg(OrvtarnelFont.family).arg(OrvtarnelFont.iconInfo)

    signal restart()

    implicitWidth: 600
    implicitHeight: 500
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: T.Overlay.overlay

    // Change detection starts from the values shown.
    onAboutToShow: {
        TarnelPreferences.saveValues()
        screenshotFactorField.text = TarnelPreferences.screenshotMultiplicationFactor
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(TarnelTheme.grey9.r, TarnelTheme.grey9.g, TarnelTheme.grey9.b, 0.4)
    }

    background: ShadowedRectangle {
        color: TarnelTheme.grey7
        topLeftRadius: TarnelTheme.radius
        topRightRadius: TarnelTheme.radius
        bottomLeftRadius: TarnelTheme.radius
        bottomRightRadius: TarnelTheme.radius
        shadowY: 2
        shadowBlur: 8
    }

    header: Item {
        implicitHeight: root.headerHeight

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Preferences")
            color: TarnelTheme.white
            font: TarnelTheme.headerCondensedBoldFont
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: TarnelTheme.grey6
        }
    }

    contentItem: Item {
        ListView {
            id: pageList
            objectName: "pageList"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: root.pageListWidth
            clip: true
            focus: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            model: [qsTr("General"), qsTr("Graphics")]

            delegate: Rectangle {
                id: pageItem

                required property int index
                required property string modelData

                objectName: "page_" + index
                width: ListView.view.width
                height: 32
                color: ListView.isCurrentItem ? TarnelTheme.grey8
                                              : (pageMouse.containsMouse ? TarnelTheme.grey6 : "transparent")

                Rectangle {
                    visible: pageItem.ListView.isCurrentItem
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: 3
                    color: TarnelTheme.orange2
                }

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageItem.modelData
                    color: pageItem.ListView.isCurrentItem ? TarnelTheme.white : TarnelTheme.grey3
                    font: TarnelTheme.labelTextFont
                }

                MouseArea {
                    id: pageMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        pageList.currentIndex = pageItem.index
                        pageList.forceActiveFocus()
                    }
                }
            }
        }

        Rectangle {
            id: pageListSeparator
            anchors.left: pageList.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: TarnelTheme.grey6
        }

        // General: how the program starts, the theme, the screenshot factor, usage statistics.
        Item {
            id: generalPage
            objectName: "generalPage"
            visible: pageList.currentIndex === 0
            anchors.left: pageListSeparator.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            Column {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 16

                Item {
                    width: parent.width
                    height: 26

                    Text {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Application start")
                        color: TarnelTheme.grey3
                        font: TarnelTheme.labelTextFont
                    }

                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter

                        Repeater {
                            model: TarnelPreferences.startBehaviors

                            S.ToggleButtonGroupDark {
                                required property int value
                                required property string name

                                objectName: "startBehavior_" + value
                                width: 135
                                text: name
                                // Shows the stored value; a press sets it, never unchecks.
                                checkable: false
                                checked: value === TarnelPreferences.startBehavior
                                onClicked: {
                                    if (value !== TarnelPreferences.startBehavior)
                                        TarnelPreferences.startBehavior = value
                                }
                            }
                        }
                    }
                }

                Rectangle { width: parent.width; height: 1; color: TarnelTheme.grey6 }

                Item {
                    width: parent.width
                    height: 26

                    Text {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Appearance")
                        color: TarnelTheme.grey3
                        font: TarnelTheme.labelTextFont
                    }

                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter

                        Repeater {
                            model: TarnelPreferences.themes

                            S.ToggleButtonGroupDark {
                                required property int value
                                required property string name

                                objectName: "theme_" + value
                                width: 70
                                text: name
                                // Shows the stored value; a press sets it, never unchecks.
                                checkable: false
                                checked: value === TarnelPreferences.theme
                                onClicked: {
                                    if (value !== TarnelPreferences.theme)
                                        TarnelPreferences.theme = value
                                }
                            }
                        }
                    }
                }

                Rectangle { width: parent.width; height: 1; color: TarnelTheme.grey6 }

                Item {
                    width: parent.width
                    height: 26

                    Text {
                        id: screenshotFactorLabel
                        objectName: "screenshotFactorLabel"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        // The mark is our icon font's: no text font has it.
                        textFormat: Text.RichText
                        text: qsTr("Screenshot multiplication factor") + root._infoMark
                        color: TarnelTheme.grey3
                        font: TarnelTheme.labelTextFont

                        HoverHandler {
                            id: screenshotFactorHover
                        }

                        ITooltip {
                            objectName: "screenshotFactorTooltip"
                            visible: screenshotFactorHover.hovered
                            y: screenshotFactorLabel.height + 4
                            text: qsTr("Screenshot's width or height will not exceed 16384 pixels")
                        }
                    }

                    S.TextfieldJetSmallDark {
                        id: screenshotFactorField
                        objectName: "screenshotFactorField"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 140
                        // Integers from 1 upwards (nine digits at most, within an int).
                        validator: RegularExpressionValidator { regularExpression: /[1-9][0-9]{0,8}/ }
                        onEditingFinished: {
                            if (screenshotFactorField.acceptableInput)
                                TarnelPreferences.screenshotMultiplicationFactor = parseInt(screenshotFactorField.text, 10)
                            screenshotFactorField.text = TarnelPreferences.screenshotMultiplicationFactor
                        }
                        // Text left unaccepted gives way to the stored value.
                        onActiveFocusChanged: {
                            if (!screenshotFactorField.activeFocus)
                                screenshotFactorField.text = TarnelPreferences.screenshotMultiplicationFactor
                        }
                    }
                }

                Rectangle { width: parent.width; height: 1; color: TarnelTheme.grey6 }

                Item {
                    width: parent.width
                    height: 26

                    Text {
                        id: usageStatisticsLabel
                        objectName: "usageStatisticsLabel"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        // The mark is our icon font's: no text font has it.
                        textFormat: Text.RichText
                        text: qsTr("Usage statistics") + root._infoMark
                        color: TarnelTheme.grey3
                        font: TarnelTheme.labelTextFont

                        HoverHandler {
                            id: usageStatisticsHover
                        }

                        ITooltip {
                            objectName: "usageStatisticsTooltip"
                            visible: usageStatisticsHover.hovered
                            y: usageStatisticsLabel.height + 4
                            text: qsTr("Statistics are sent only when an endpoint is configured")
                        }
                    }

                    SunkenSwitch {
                        id: usageStatisticsSwitch
                        objectName: "usageStatisticsSwitch"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 24
                        checked: TarnelPreferences.usageStatisticsEnabled
                        onToggled: TarnelPreferences.usageStatisticsEnabled = usageStatisticsSwitch.checked
                    }
                }
            }
        }

        // Graphics: anti-aliasing and text renderer, applied at the next start.
        Item {
            id: graphicsPage
            objectName: "graphicsPage"
            visible: pageList.currentIndex === 1
            anchors.left: pageListSeparator.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            Column {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 16

                Item {
                    width: parent.width
                    height: 24

                    Text {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Anti-aliasing")
                        color: TarnelTheme.grey3
                        font: TarnelTheme.labelTextFont
                    }

                    SImpl.ComboboxSmallDarkEnum {
                        id: antialiasingCombo
                        objectName: "antialiasingCombo"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 275
                        model: TarnelPreferences.antialiasingValues
                        initialValue: TarnelPreferences.antialiasing
                        onActivated: TarnelPreferences.antialiasing = antialiasingCombo.currentValue
                    }
                }

                Rectangle { width: parent.width; height: 1; color: TarnelTheme.grey6 }

                Item {
                    width: parent.width
                    height: 24

                    Text {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Text renderer")
                        color: TarnelTheme.grey3
                        font: TarnelTheme.labelTextFont
                    }

                    SImpl.ComboboxSmallDarkEnum {
                        id: textRendererCombo
                        objectName: "textRendererCombo"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 275
                        model: TarnelPreferences.textRendererValues
                        initialValue: TarnelPreferences.textRenderer
                        onActivated: TarnelPreferences.textRenderer = textRendererCombo.currentValue
                    }
                }
            }
        }
    }

    footer: Item {
        implicitHeight: root.footerHeight

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: TarnelTheme.grey6
        }

        S.ButtonTextOrange {
            objectName: "okButton"
            visible: !TarnelPreferences.needToRestartToApplyChanges
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("OK")
            onClicked: root.close()
        }

        Row {
            objectName: "restartRow"
            visible: TarnelPreferences.needToRestartToApplyChanges
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            Text {
                objectName: "restartMessage"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Tarnel must restart to apply changes")
                color: TarnelTheme.orange1
                font: TarnelTheme.labelTextFont
            }
            S.ButtonText {
                objectName: "cancelButton"
                text: qsTr("CANCEL")
                onClicked: root.close()
            }
            S.ButtonTextOrange {
                objectName: "restartButton"
                text: qsTr("RESTART")
                onClicked: root.restart()
            }
        }
    }
}
