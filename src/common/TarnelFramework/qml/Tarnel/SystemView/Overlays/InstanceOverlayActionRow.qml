import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// The buttons of an instance's actions overlay, from left to right: lock or code
// generation, library, palette, delete. A button shows when the instance has the
// capability and the room it is given holds it beside the buttons shown to its right:
// when the room shrinks, buttons leave from the left. Presses inside reach the target
// as inner presses, and nothing below the row sees the pointer.
DetectInnerPressArea {
    id: root

    property Item target: null
    readonly property QtObject instance: (root.target && root.target.instance) ? root.target.instance : null
    property real availableWidth: 0
    property real spacing: 2
    // Tools have a lock button where class instances have code generation.
    property bool hasLockButton: false
    property bool paletteActiveFocusOnPress: true
    readonly property bool containsMouse: rowArea.containsMouse
    readonly property real rowWidth: buttons.width

    // The buttons that show, from the right: each fits with the shown ones beside it.
    readonly property var _shown: root._computeShown(root.availableWidth, root.spacing, root.instance,
                                                    root.hasLockButton, deleteButton.implicitWidth,
                                                    paletteButton.implicitWidth, libraryButton.implicitWidth,
                                                    codeGenerationButton.implicitWidth, lockButton.implicitWidth)

    function _computeShown(available, spacing, instance, hasLock, deleteWidth, paletteWidth, libraryWidth,
                           codeGenerationWidth, lockWidth) {
        const shown = {deleteButton: false, paletteButton: false, libraryButton: false,
                       codeGenerationButton: false, lockButton: false};
        if (!instance)
            return shown;
        const candidates = [
            {name: "deleteButton", able: instance.canBeDeleted === true, width: deleteWidth},
            {name: "paletteButton", able: instance.canOpenPalette === true, width: paletteWidth},
            {name: "libraryButton", able: instance.canOpenLibrary === true, width: libraryWidth},
            hasLock ? {name: "lockButton", able: instance.canBeLocked === true, width: lockWidth}
                    : {name: "codeGenerationButton", able: instance.canOpenCodeGeneration === true,
                       width: codeGenerationWidth}
        ];
        let used = 0;
        for (const candidate of candidates) {
            if (!candidate.able)
                continue;
            const needed = candidate.width + ((used > 0) ? used + spacing : 0);
            if (available < needed)
                break;
            shown[candidate.name] = true;
            used = needed;
        }
        return shown;
    }

    width: buttons.width
    height: 20

    onInnerPressAccepted: function(modifiers) {
        if (root.target && (typeof root.target.overlayInnerPress === "function"))
            root.target.overlayInnerPress(modifiers);
    }

    // Stops events from reaching the items below, so that hovering or pressing the row
    // never drags an ancestor.
    MouseArea {
        id: rowArea

        objectName: "actionRowArea"
        anchors.fill: parent
        hoverEnabled: root.visible
        acceptedButtons: Qt.AllButtons

        Row {
            id: buttons

            anchors.bottom: parent.bottom
            height: parent.height
            spacing: root.spacing

            ButtonSystemviewIcon {
                id: lockButton

                objectName: "lockButton"
                visible: root._shown.lockButton
                anchors.bottom: parent.bottom
                text: OrvtarnelFont.iconLocked
                defaultText.color: SystemViewTheme.palette.overlayIconColor
                disabledText.color: SystemViewTheme.palette.overlayIconColor

                ZqSharedTooltip.text: qsTr("Lock")
                ZqSharedTooltip.visible: lockButton.hovered
                ZqSharedTooltip.delay: 250
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: -4
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom

                onClicked: {
                    if (root.instance)
                        SystemViewManager.lockInstance(root.instance);
                }
            }

            ButtonSystemviewIcon {
                id: codeGenerationButton

                objectName: "codeGenerationButton"
                visible: root._shown.codeGenerationButton
                anchors.bottom: parent.bottom
                text: OrvtarnelFont.iconCodegen
                defaultText.color: SystemViewTheme.palette.overlayIconColor
                disabledText.color: SystemViewTheme.palette.overlayIconColor

                ZqSharedTooltip.text: qsTr("Generate code")
                ZqSharedTooltip.visible: codeGenerationButton.hovered
                ZqSharedTooltip.delay: 250
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: -4
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom

                onClicked: {
                    if (root.instance)
                        SystemViewManager.openCodeGeneration(root.instance);
                }
            }

            ButtonSystemviewIcon {
                id: libraryButton

                objectName: "libraryButton"
                visible: root._shown.libraryButton
                anchors.bottom: parent.bottom
                text: OrvtarnelFont.iconLibrary
                defaultText.color: SystemViewTheme.palette.overlayIconColor
                disabledText.color: SystemViewTheme.palette.overlayIconColor

                ZqSharedTooltip.text: qsTr("Open in Library")
                ZqSharedTooltip.visible: libraryButton.hovered
                ZqSharedTooltip.delay: 250
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: -4
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom

                onClicked: {
                    if (root.instance)
                        SystemViewManager.openLibrary(root.instance);
                }
            }

            ButtonSystemviewIcon {
                id: paletteButton

                objectName: "paletteButton"
                visible: root._shown.paletteButton
                anchors.bottom: parent.bottom
                activeFocusOnPress: root.paletteActiveFocusOnPress
                focusPolicy: root.paletteActiveFocusOnPress ? Qt.ClickFocus : Qt.NoFocus
                text: OrvtarnelFont.iconPalette
                defaultText.color: SystemViewTheme.palette.overlayIconColor
                disabledText.color: SystemViewTheme.palette.overlayIconColor

                ZqSharedTooltip.text: qsTr("Configure")
                ZqSharedTooltip.visible: paletteButton.hovered
                ZqSharedTooltip.delay: 250
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: -4
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom

                onClicked: {
                    if (root.instance)
                        SystemViewManager.openPalette(root.instance);
                }
            }

            // The manager explains a refusal itself.
            ButtonSystemviewIcon {
                id: deleteButton

                objectName: "deleteButton"
                visible: root._shown.deleteButton
                anchors.bottom: parent.bottom
                text: OrvtarnelFont.iconDelete
                defaultText.color: SystemViewTheme.palette.overlayIconColor
                disabledText.color: SystemViewTheme.palette.overlayIconColor

                onClicked: {
                    if (root.instance)
                        SystemViewManager.deleteInstance(root.instance);
                }
            }
        }
    }
}
