# UI kit, second part: drag handles and reorderable lists, tooltips, buttons, containers,
# combo boxes and text inputs (":/qml/OrvalinkTarnel/UI/..."), the application-level
# components (":/qml/Tarnel/UI/...") and the shader effect rectangles with their compiled
# shader packs (":/qml/Tarnel/UI/Effects/..."). The UI module registers them.

set(TARNELFRAMEWORK_UIKIT2_QML
    qml/OrvalinkTarnel/UI/DragSide.qml
    qml/OrvalinkTarnel/UI/DragCorner.qml
    qml/OrvalinkTarnel/UI/DragNDropFeedback.qml
    qml/OrvalinkTarnel/UI/DraggableList.qml
    qml/OrvalinkTarnel/UI/DraggableListItem.qml
    qml/OrvalinkTarnel/UI/IText.qml
    qml/OrvalinkTarnel/UI/ShadowedRectangle.qml
    qml/OrvalinkTarnel/UI/BaseComboBox.qml
    qml/OrvalinkTarnel/UI/LightComboBox.qml
    qml/OrvalinkTarnel/UI/DarkComboBox.qml
    qml/OrvalinkTarnel/UI/DarkStringComboBox.qml
    qml/OrvalinkTarnel/UI/DarkObjectComboBox.qml
    qml/OrvalinkTarnel/UI/LightObjectComboBox.qml
    qml/OrvalinkTarnel/UI/LightEnumComboBox.qml
    qml/OrvalinkTarnel/UI/LightBooleanComboBox.qml
    qml/OrvalinkTarnel/UI/TextField.qml
    qml/OrvalinkTarnel/UI/DarkTextField.qml
    qml/OrvalinkTarnel/UI/LightTextField.qml
    qml/OrvalinkTarnel/UI/IScrollableTextArea.qml
    qml/OrvalinkTarnel/UI/DarkPseudoTooltip.qml
    qml/OrvalinkTarnel/UI/ShadowedCircle.qml
    qml/OrvalinkTarnel/UI/CheckBox.qml
    qml/OrvalinkTarnel/UI/OnOffButton.qml
    qml/OrvalinkTarnel/UI/BaseDialog.qml
    qml/OrvalinkTarnel/UI/TabButton.qml
    qml/OrvalinkTarnel/UI/ITooltip.qml
    qml/OrvalinkTarnel/UI/TextFieldErrorHandler.qml
    qml/OrvalinkTarnel/UI/DarkTextFieldErrorHandler.qml
    qml/OrvalinkTarnel/UI/TooltipWithMaxWidth.qml
    qml/OrvalinkTarnel/UI/Expander.qml
    qml/OrvalinkTarnel/UI/SunkenSwitch.qml
    qml/Tarnel/UI/ScrollNDragList.qml
    qml/Tarnel/UI/ScrollNDragListItem.qml
    qml/Tarnel/UI/ListViewAutoScrollOnDrag.qml
    qml/Tarnel/UI/TarnelValidators.qml
    qml/Tarnel/UI/FileDialogInput.qml
    qml/Tarnel/UI/FileDialogInputDark.qml
    qml/Tarnel/UI/CertificateInput.qml
    qml/Tarnel/UI/GhostDragCounter.qml
    qml/Tarnel/UI/PasteFeedback.qml
    qml/Tarnel/UI/TarnelBusyIndicator.qml
    qml/Tarnel/UI/Slider.qml
    qml/Tarnel/UI/SpeedItem.qml
    qml/Tarnel/UI/CopyFeedback.qml
    qml/Tarnel/UI/PopupMessage_Ok.qml
    qml/Tarnel/UI/PopupMessage_Ok_Cancel.qml
    qml/Tarnel/UI/PopupInformativeMessage_Ok.qml
    qml/Tarnel/UI/PopupInformativeMessage_Ok_Cancel.qml
    qml/Tarnel/UI/PopupDetailedMessage_Ok.qml
    qml/Tarnel/UI/PopupDetailedMessage_Ok_Cancel.qml
    qml/Tarnel/UI/DarkCertificateInput.qml
    qml/Tarnel/UI/ToggleExpander.qml
    qml/Tarnel/UI/BaseExtensionShortcut.qml
    qml/Tarnel/UI/ShortcutToggleButton.qml
    qml/Tarnel/UI/Shortcut/ShortcutListItem.qml
    qml/Tarnel/UI/Effects/BlueFunctionRectangle.qml
    qml/Tarnel/UI/Effects/FrostGlassRectangle.qml
    qml/Tarnel/UI/Effects/LiquidGlassRectangle.qml
)

qt_add_resources(TarnelFramework "tarnelframeworkuikit2"
    PREFIX "/"
    FILES ${TARNELFRAMEWORK_UIKIT2_QML})

# Fragment shaders compiled to Qt's shader packs (".frag.qsb" beside the QML files).
find_package(Qt6 6.4 REQUIRED COMPONENTS ShaderTools)
qt6_add_shaders(TarnelFramework "tarnelframeworkuishaders"
    PREFIX "/"
    FILES
        qml/Tarnel/UI/Effects/bluefunctionrectangle.frag
        qml/Tarnel/UI/Effects/frostglassrectangle.frag
        qml/Tarnel/UI/Effects/liquidglassrectangle.frag)
