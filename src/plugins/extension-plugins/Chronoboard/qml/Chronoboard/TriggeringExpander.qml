import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// When and how often an event runs: its temporality, the duration of a DURATION event,
// a random time between "min" and "max", and the repeat (at a fixed interval, or at
// random). Each field sends its number when its editing ends.
Expander {
    id: root

    property var event: null
    property bool editable: true
    readonly property var triggering: root.event ? root.event.triggering : null
    readonly property int temporality: root.triggering ? root.triggering.temporality : Temporality.IMMEDIATE
    readonly property bool lasting: root.temporality === Temporality.DURATION
                                    || root.temporality === Temporality.PERMANENT
    readonly property bool random: root.triggering !== null && root.triggering.random
    readonly property bool repeat: root.triggering !== null && root.triggering.repeat

    // "DURATION" is shown "Duration".
    function displayName(key) {
        const text = String(key)
        return text.length > 0 ? text.charAt(0).toUpperCase() + text.slice(1).toLowerCase() : text
    }

    checked: true
    // Rows and editors appear and go at once; only folding is animated.
    animateNewContentAppeared: false
    animateContentHeightChanges: false
    canCreate: false
    defaultHeaderBackgroundColor: TarnelTheme.grey8
    defaultHeaderTextColor: TarnelTheme.white
    defaultCollapseIndicatorTextColor: TarnelTheme.grey5
    separatorColor: TarnelTheme.grey7

    headerContent: Item {
        height: 32
        width: parent ? parent.width : 0

        Text {
            objectName: "triggeringTitle"
            height: 32
            verticalAlignment: Text.AlignVCenter
            text: qsTr("TRIGGERING")
            font: TarnelTheme.smallHeaderFont
            color: TarnelTheme.white
        }

        Text {
            objectName: "triggeringSummary"
            anchors.right: parent.right
            anchors.rightMargin: 12
            height: 32
            verticalAlignment: Text.AlignVCenter
            text: root.temporality === Temporality.DURATION
                  ? qsTr("%1 ms").arg(root.triggering ? root.triggering.duration : 0)
                  : (root.temporality === Temporality.PERMANENT ? qsTr("permanent") : qsTr("immediate"))
            font: TarnelTheme.labelTextFont
            color: TarnelTheme.grey5
        }
    }

    Column {
        x: 20
        width: root.width - 32
        spacing: 6
        topPadding: 6
        bottomPadding: 8

        LightComboBox {
            id: temporalityBox
            objectName: "temporalityBox"
            width: parent.width
            height: 26
            enabled: root.editable
            model: Chronoboard.allTemporalities
            textRole: "key"
            valueRole: "value"
            currentIndex: Chronoboard.allTemporalities.indexOfEnumValue(root.temporality)

            function prettyPrint(text) {
                return root.displayName(text)
            }

            onActivated: (index) => {
                const value = Chronoboard.allTemporalities.getValue(index)
                if (root.event && value !== root.temporality)
                    Chronoboard.updateTriggeringTemporality(root.event, value)
                temporalityBox.currentIndex = Qt.binding(
                    () => Chronoboard.allTemporalities.indexOfEnumValue(root.temporality))
            }
        }

        TriggeringNumberField {
            objectName: "durationField"
            visible: root.temporality === Temporality.DURATION
            width: parent.width
            label: qsTr("Duration")
            editable: root.editable
            value: root.triggering ? root.triggering.duration : 0
            onNumberEntered: (number) => Chronoboard.updateTriggeringDuration(root.event, number)
        }

        CheckBox {
            id: randomBox
            objectName: "randomBox"
            visible: root.lasting
            enabled: root.editable
            text: qsTr("Random")
            checked: root.random
            defaultTextColor: TarnelTheme.white
            onToggled: {
                Chronoboard.updateTriggeringRandom(root.event, randomBox.checked)
                randomBox.checked = Qt.binding(() => root.random)
            }
        }

        TriggeringNumberField {
            objectName: "randomMinField"
            visible: root.lasting && root.random
            width: parent.width
            label: qsTr("min")
            editable: root.editable
            value: root.triggering ? root.triggering.randomMin : 0
            onNumberEntered: (number) => Chronoboard.updateTriggeringRandomMin(root.event, number)
        }

        TriggeringNumberField {
            objectName: "randomMaxField"
            visible: root.lasting && root.random
            width: parent.width
            label: qsTr("max")
            editable: root.editable
            value: root.triggering ? root.triggering.randomMax : 0
            onNumberEntered: (number) => Chronoboard.updateTriggeringRandomMax(root.event, number)
        }

        Row {
            visible: root.lasting
            spacing: 6

            CheckBox {
                id: repeatBox
                objectName: "repeatBox"
                enabled: root.editable
                text: root.random ? qsTr("Repeat at random") : (root.repeat ? qsTr("Repeat every") : qsTr("Repeat"))
                checked: root.repeat
                defaultTextColor: TarnelTheme.white
                onToggled: {
                    Chronoboard.updateTriggeringRepeat(root.event, repeatBox.checked)
                    repeatBox.checked = Qt.binding(() => root.repeat)
                }
            }

            TriggeringNumberField {
                objectName: "repeatIntervalField"
                visible: root.repeat && !root.random
                width: 120
                editable: root.editable
                value: root.triggering ? root.triggering.repeatInterval : 0
                onNumberEntered: (number) => Chronoboard.updateTriggeringRepeatInterval(root.event, number)
            }
        }
    }
}
