import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import Tarnel.SystemView.Palette 1.0
import Container 1.0

// The palette of a container: its name, its background (a colour of the document or an
// image, with an opacity) and its border colour. Typing and sliding change the container
// live; the end of each edit records one change in the history.
GroupToolInstancePalette {
    id: root

    readonly property ContainerController controller: (root.instance && root.instance.controller)
                                                      ? root.instance.controller : null
    readonly property bool showsOpacity: !!root.controller
                                         && ((root.controller.fillColor !== SystemDocumentColor.NONE)
                                             || root.controller.hasFillImage)

    property alias nameField: nameField
    property alias fillColors: fillColors
    property alias imageChooser: imageChooser
    property alias opacityRow: opacityRow
    property alias opacitySlider: opacitySlider
    property alias opacityField: opacityField
    property alias borderColors: borderColors

    minimumWidth: 244
    allowsHorizontalResizing: true
    allowsVerticalResizing: false
    implicitWidth: 260
    implicitHeight: root.headerHeight + column.implicitHeight + 16

    // A tap anywhere takes the focus away from the text being edited.
    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    Column {
        id: column

        anchors {
            left: parent.left
            right: parent.right
            leftMargin: 10
            rightMargin: 10
        }
        spacing: 8

        S.TextfieldSmallDark {
            id: nameField

            objectName: "nameField"
            width: parent.width
            placeholderText: qsTr("Name (optional)")
            enabled: !!root.controller

            onActiveFocusChanged: {
                if (nameField.activeFocus && root.controller)
                    root.controller.saveName();
            }
            onTextEdited: {
                if (root.controller)
                    root.controller.updateName(nameField.text, true);
            }
            onEditingFinished: {
                if (root.controller)
                    root.controller.updateName(nameField.text);
            }

            // The name follows the instance, except while it is being edited.
            Binding on text {
                when: !nameField.activeFocus
                value: root.instance ? root.instance.name : ""
                restoreMode: Binding.RestoreNone
            }
        }

        Text {
            objectName: "backgroundTitle"
            topPadding: 6
            text: qsTr("Background")
            color: S.TarnelUISketchTheme.white
            font.family: "Asap"
            font.pixelSize: 14
            font.bold: true
        }

        SImpl.ColorsToolbar {
            id: fillColors

            objectName: "fillColors"
            currentColor: root.controller ? root.controller.fillColor : SystemDocumentColor.GREY
            enabled: !!root.controller

            onColorSelected: value => {
                if (root.controller)
                    root.controller.updateFillColor(value);
            }
        }

        FileDialogInput {
            id: imageChooser

            objectName: "imageChooser"
            width: parent.width
            fileDialogTitle: qsTr("Select an image")
            fileDialogDirectory: root.controller ? root.controller.imagesDirectory : ""
            fileDialogFilter: qsTr("Images (*.png *.jpg *.jpeg *.bmp *.svg *.svgz *.pbm *.xbm *.xpm *.gif *.icns *.ico"
                                   + " *.tga *.tiff *.wbmp *.webp)")
            placeholderText: qsTr("Select an image...")
            currentURL: root.controller ? root.controller.imageFilePath : ""
            enabled: !!root.controller

            onUrlChosen: url => {
                if (root.controller)
                    root.controller.updateFillImage(url);
            }
        }

        Item {
            id: opacityRow

            objectName: "opacityRow"
            width: parent.width
            height: 24
            visible: root.showsOpacity

            Text {
                id: opacityTitle

                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Opacity")
                color: S.TarnelUISketchTheme.white
                font.family: "Asap"
                font.pixelSize: 14
            }

            SImpl.SliderDark {
                id: opacitySlider

                objectName: "opacitySlider"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: opacityTitle.right
                anchors.leftMargin: 8
                anchors.right: opacityField.left
                anchors.rightMargin: 8
                from: 0
                to: 1
                stepSize: 0.01
                snapMode: T.Slider.SnapOnRelease
                value: root.controller ? root.controller.fillOpacity : 0

                onMoved: {
                    if (root.controller)
                        root.controller.updateFillOpacity(opacitySlider.value, true);
                }
                onPressedChanged: {
                    if (!opacitySlider.pressed && root.controller)
                        root.controller.updateFillOpacity(opacitySlider.value);
                }
            }

            S.TextfieldSmallDark {
                id: opacityField

                objectName: "opacityField"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: percent.left
                anchors.rightMargin: 2
                width: 44
                horizontalAlignment: TextInput.AlignRight
                validator: IntValidator {
                    bottom: 0
                    top: 100
                }

                onEditingFinished: {
                    if (root.controller && opacityField.text !== "")
                        root.controller.updateFillOpacity(parseInt(opacityField.text, 10) / 100);
                }

                // The percentage follows the container, except while it is being edited.
                Binding on text {
                    when: !opacityField.activeFocus
                    value: root.controller ? String(Math.round(root.controller.fillOpacity * 100)) : ""
                    restoreMode: Binding.RestoreNone
                }
            }

            Text {
                id: percent

                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                text: "%"
                color: S.TarnelUISketchTheme.white
                font.family: "Asap"
                font.pixelSize: 14
            }
        }

        Text {
            objectName: "borderTitle"
            topPadding: 6
            text: qsTr("Border")
            color: S.TarnelUISketchTheme.white
            font.family: "Asap"
            font.pixelSize: 14
            font.bold: true
        }

        SImpl.ColorsToolbar {
            id: borderColors

            objectName: "borderColors"
            currentColor: root.controller ? root.controller.borderColor : SystemDocumentColor.NONE
            enabled: !!root.controller

            onColorSelected: value => {
                if (root.controller)
                    root.controller.updateBorderColor(value);
            }
        }
    }
}
