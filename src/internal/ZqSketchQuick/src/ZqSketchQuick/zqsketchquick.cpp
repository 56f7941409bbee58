#include "zqsketchquick.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>
#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuick/private/qquicktextinput_p.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>
#include <QtQuickTemplates2/private/qquickcheckbox_p.h>
#include <QtQuickTemplates2/private/qquickcombobox_p.h>
#include <QtQuickTemplates2/private/qquickcontrol_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>
#include <QtQuickTemplates2/private/qquicktextarea_p.h>
#include <QtQuickTemplates2/private/qquicktextfield_p.h>

#include <ZqSketchQuick/controls/sketchquickbuttons.h>
#include <ZqSketchQuick/controls/sketchquickcombobox.h>
#include <ZqSketchQuick/controls/sketchquickcomboboxpopup.h>
#include <ZqSketchQuick/controls/sketchtextarea.h>
#include <ZqSketchQuick/controls/sketchtextfield.h>
#include <ZqSketchQuick/misc/sketchfliptransform.h>
#include <ZqSketchQuick/misc/sketchutils.h>
#include <ZqSketchQuick/shapes/sketchborderposition.h>
#include <ZqSketchQuick/shapes/sketchlineprimitive.h>
#include <ZqSketchQuick/shapes/sketchovalprimitive.h>
#include <ZqSketchQuick/shapes/sketchrectangleprimitive.h>
#include <ZqSketchQuick/shapes/sketchshadowrectangleprimitive.h>
#include <ZqSketchQuick/styles/sketchlayerstyle.h>
#include <ZqSketchQuick/styles/sketchtextbehaviour.h>
#include <ZqSketchQuick/styles/sketchtextstyle.h>
#include <ZqSketchQuick/text/sketchtextmetrics.h>
#include <ZqSketchQuick/tooltips/sketchsharedtooltip.h>

namespace {

constexpr const char* s_sketchUri = "ZqSketchQuick";
constexpr const char* s_sketchControlsUri = "ZqSketchQuick.Controls";
constexpr const char* s_sketchControlsImplUri = "ZqSketchQuick.Controls.impl";

// One folder of QML files under one URI: the type name is the file's base name.
struct SketchQmlFolder
{
    const char* uri;
    const char* folder; // below qrc:/qml/ZqSketchQuick/, empty for the top level
    std::initializer_list<const char*> names;
};

// Bases of the controls, registered without a name so that a document
// importing only "ZqSketchQuick" 1.0 sees their revisioned members.
template <typename T, int revision>
void s_sketchRegisterRevision()
{
    qmlRegisterRevision<T, revision>(s_sketchUri, 1, 0);
}

void s_sketchRegisterCppTypes()
{
    const char* uri = s_sketchUri;
    qmlRegisterSingletonType<SketchUtils>(uri, 1, 0, "SketchUtils", &SketchUtils::qmlSingleton);
    qmlRegisterUncreatableType<SketchBorderPosition>(uri, 1, 0, "SketchBorderPosition", QStringLiteral("Enum"));
    qmlRegisterUncreatableType<SketchTextBehaviour>(uri, 1, 0, "SketchTextBehaviour", QStringLiteral("Enum"));
    qmlRegisterUncreatableType<SketchFlipTransform>(uri, 1, 0, "SketchFlipTransform",
                                                    QStringLiteral("Attached property"));
    qmlRegisterType<SketchLayerStyle>(uri, 1, 0, "SketchLayerStyle");
    qmlRegisterType<SketchTextStyle>(uri, 1, 0, "SketchTextStyle");
    qmlRegisterType<SketchLinePrimitive>(uri, 1, 0, "SketchLinePrimitive");
    qmlRegisterType<SketchOvalPrimitive>(uri, 1, 0, "SketchOvalPrimitive");
    qmlRegisterType<SketchRectanglePrimitive>(uri, 1, 0, "SketchRectanglePrimitive");
    qmlRegisterType<SketchShadowRectanglePrimitive>(uri, 1, 0, "SketchShadowRectanglePrimitive");
    qmlRegisterType<SketchTextMetrics>(uri, 1, 0, "SketchTextMetrics");

    qmlRegisterType<SketchQuickButton>(uri, 1, 0, "SketchQuickButton");
    s_sketchRegisterRevision<QQuickAbstractButton, 5>();
    s_sketchRegisterRevision<QQuickControl, 5>();
    s_sketchRegisterRevision<QQuickItem, 11>();
    qmlRegisterType<SketchQuickCheckBox>(uri, 1, 0, "SketchQuickCheckBox");
    s_sketchRegisterRevision<QQuickCheckBox, 4>();
    qmlRegisterType<SketchQuickComboBoxPopup>(uri, 1, 0, "SketchQuickComboBoxPopup");
    // Qt 6.4's popup has revisions up to 2.5.
    s_sketchRegisterRevision<QQuickPopup, 5>();
    qmlRegisterType<SketchQuickComboBox>(uri, 1, 0, "SketchQuickComboBox");
    s_sketchRegisterRevision<QQuickComboBox, 15>();
    qmlRegisterType<SketchQuickRadioButton>(uri, 1, 0, "SketchQuickRadioButton");
    qmlRegisterType<SketchQuickTabButton>(uri, 1, 0, "SketchQuickTabButton");
    qmlRegisterType<SketchTextArea>(uri, 1, 0, "SketchTextArea");
    s_sketchRegisterRevision<QQuickTextArea, 5>();
    s_sketchRegisterRevision<QQuickTextEdit, 10>();
    qmlRegisterType<SketchTextField>(uri, 1, 0, "SketchTextField");
    s_sketchRegisterRevision<QQuickTextInput, 9>();
    s_sketchRegisterRevision<QQuickTextField, 5>();
    qmlRegisterSingletonType<SketchSharedTooltipStyle>(uri, 1, 0, "SketchSharedTooltipStyle",
                                                       &SketchSharedTooltipStyle::qmlSingleton);
    qmlRegisterUncreatableType<SketchSharedTooltipAttachedProperty>(uri, 1, 0, "SketchSharedTooltip",
                                                                    QStringLiteral("Internal class"));
}

void s_sketchRegisterQmlFiles()
{
    static const SketchQmlFolder folders[] = {
        {s_sketchUri,
         "",
         {"QueuedStateGroup", "SketchBorderImage", "SketchImage", "SketchLine", "SketchOval", "SketchRectangle",
          "SketchSimpleImage", "SketchSymbolInstance", "SketchText"}},
        {s_sketchControlsUri,
         "Controls",
         {"ImageData",
          "RectangleData",
          "TextData",
          "BaseSketchAbstractButton",
          "SketchButton",
          "SketchCheckBox",
          "BaseSketchComboBox",
          "SketchComboBox",
          "BaseSketchComboBoxItem",
          "SketchImageComboBoxItem",
          "SketchMaterialComboBoxItem",
          "SketchSymbolComboBoxItem",
          "SketchMenu",
          "SketchMenuItem",
          "SketchPopup",
          "SketchRadioButton",
          "SketchSlider",
          "BaseSketchScrollBar",
          "SketchImageScrollBar",
          "SketchMaterialScrollBar",
          "SketchSymbolScrollBar",
          "SketchScrollView",
          "BaseSketchTextArea",
          "BaseSketchTextAreaScrollView",
          "BaseSketchScrollableTextArea",
          "SketchImageTextArea",
          "SketchImageScrollableTextArea",
          "SketchMaterialTextArea",
          "SketchMaterialScrollableTextArea",
          "SketchSymbolTextArea",
          "SketchSymbolScrollableTextArea",
          "SketchTabBar",
          "SketchTabButton",
          "BaseSketchTextField",
          "SketchImageTextField",
          "SketchMaterialTextField",
          "SketchSymbolTextField",
          "SketchToggleButton"}},
        {s_sketchControlsImplUri,
         "Controls/impl",
         {"SketchControlImagePart",
          "SketchControlMaterialPart",
          "SketchControlSymbolPart",
          "SketchControlTextPart",
          // button
          "SketchButtonImageBackground",
          "SketchButtonMaterialBackground",
          "SketchButtonSymbolBackground",
          "SketchButtonImageFeedbackBackground",
          "SketchButtonMaterialFeedbackBackground",
          "SketchButtonSymbolFeedbackBackground",
          "SketchButtonText",
          "SketchButtonIcon",
          "SketchButtonVectorIcon",
          // check box
          "SketchCheckBoxImageBackground",
          "SketchCheckBoxMaterialBackground",
          "SketchCheckBoxSymbolBackground",
          "SketchCheckBoxImageFeedbackBackground",
          "SketchCheckBoxMaterialFeedbackBackground",
          "SketchCheckBoxSymbolFeedbackBackground",
          "SketchCheckBoxText",
          "SketchCheckBoxImageIndicator",
          "SketchCheckBoxVectorIndicator",
          // combo box
          "SketchComboBoxImageBackground",
          "SketchComboBoxMaterialBackground",
          "SketchComboBoxSymbolBackground",
          "SketchComboBoxImageFeedbackBackground",
          "SketchComboBoxMaterialFeedbackBackground",
          "SketchComboBoxSymbolFeedbackBackground",
          "SketchComboBoxImageIndicator",
          "SketchComboBoxSymbolIndicator",
          "SketchComboBoxItemImageFeedbackBackground",
          "SketchComboBoxItemMaterialFeedbackBackground",
          "SketchComboBoxItemSymbolFeedbackBackground",
          // menu item
          "SketchMenuItemImageBackground",
          "SketchMenuItemMaterialBackground",
          "SketchMenuItemSymbolBackground",
          "SketchMenuItemImageFeedbackBackground",
          "SketchMenuItemMaterialFeedbackBackground",
          "SketchMenuItemSymbolFeedbackBackground",
          // radio button
          "SketchRadioButtonImageBackground",
          "SketchRadioButtonMaterialBackground",
          "SketchRadioButtonSymbolBackground",
          "SketchRadioButtonImageFeedbackBackground",
          "SketchRadioButtonMaterialFeedbackBackground",
          "SketchRadioButtonSymbolFeedbackBackground",
          "SketchRadioButtonImageIndicator",
          "SketchRadioButtonText",
          "SketchRadioButtonVectorIndicator",
          // slider
          "SketchSliderSymbolBackground",
          "SketchSliderSymbolProgress",
          "SketchSliderMaterialHandle",
          // tab button
          "SketchTabButtonImageBackground",
          "SketchTabButtonMaterialBackground",
          "SketchTabButtonSymbolBackground",
          "SketchTabButtonImageFeedbackBackground",
          "SketchTabButtonMaterialFeedbackBackground",
          "SketchTabButtonSymbolFeedbackBackground",
          "SketchTabButtonText",
          "SketchTabButtonIcon",
          "SketchTabButtonVectorIcon",
          // toggle button
          "SketchToggleButtonImageBackground",
          "SketchToggleButtonMaterialBackground",
          "SketchToggleButtonSymbolBackground",
          "SketchToggleButtonImageFeedbackBackground",
          "SketchToggleButtonMaterialFeedbackBackground",
          "SketchToggleButtonSymbolFeedbackBackground",
          "SketchToggleButtonText",
          "SketchToggleButtonIcon",
          "SketchToggleButtonVectorIcon",
          // text field and text area
          "SketchTextFieldMaterialFeedbackBackground",
          "SketchTextFieldImageFeedbackBackground",
          "SketchTextFieldSymbolFeedbackBackground",
          "SketchTextAreaMaterialFeedbackBackground",
          "SketchTextAreaImageFeedbackBackground",
          "SketchTextAreaSymbolFeedbackBackground"}},
        {s_sketchControlsUri,
         "Controls/retrocompatibility",
         {"BaseSketchButton", "BaseSketchImageButton", "SketchImageButton", "SketchImageIconButton",
          "SketchImageVectorIconButton", "BaseSketchMaterialButton", "SketchMaterialButton", "SketchMaterialIconButton",
          "SketchMaterialVectorIconButton", "BaseSketchSymbolButton", "SketchSymbolButton", "SketchSymbolIconButton",
          "SketchSymbolVectorIconButton"}},
        {s_sketchControlsImplUri,
         "Controls/retrocompatibility",
         {"SketchComboBoxImagePopupBackground", "SketchComboBoxMaterialPopupBackground",
          "SketchComboBoxSymbolPopupBackground"}},
        {s_sketchControlsUri,
         "Controls/retrocompatibility",
         {"BaseSketchToggleButton", "BaseSketchImageToggleButton", "SketchImageToggleButton",
          "SketchImageIconToggleButton", "SketchImageVectorIconToggleButton", "BaseSketchMaterialToggleButton",
          "SketchMaterialToggleButton", "SketchMaterialIconToggleButton", "SketchMaterialVectorIconToggleButton",
          "BaseSketchSymbolToggleButton", "SketchSymbolToggleButton", "SketchSymbolIconToggleButton",
          "SketchSymbolVectorIconToggleButton"}},
    };

    for (const SketchQmlFolder& folder : folders) {
        const QString prefix = *folder.folder == '\0' ? QStringLiteral("qrc:/qml/ZqSketchQuick/")
                                                      : QStringLiteral("qrc:/qml/ZqSketchQuick/%1/")
                                                            .arg(QLatin1String(folder.folder));
        for (const char* name : folder.names)
            qmlRegisterType(QUrl(prefix + QLatin1String(name) + QLatin1String(".qml")), folder.uri, 1, 0, name);
    }
}

} // namespace

void ZqSketchQuick::registerTypes(bool registerCppTypes)
{
    if (registerCppTypes)
        s_sketchRegisterCppTypes();
    s_sketchRegisterQmlFiles();
}
