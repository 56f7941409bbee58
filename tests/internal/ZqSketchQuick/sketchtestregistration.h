#ifndef SKETCHTESTREGISTRATION_H
#define SKETCHTESTREGISTRATION_H

#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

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

// The kit's types under "ZqSketchQuick" 1.0, for the tests' own engines, as
// the kit's start-up registration will make them known.
inline void registerSketchTestTypes()
{
    const char* uri = "ZqSketchQuick";
    qmlRegisterSingletonType<SketchUtils>(uri, 1, 0, "SketchUtils", &SketchUtils::qmlSingleton);
    qmlRegisterUncreatableType<SketchBorderPosition>(uri, 1, 0, "SketchBorderPosition", "Enum");
    qmlRegisterUncreatableType<SketchTextBehaviour>(uri, 1, 0, "SketchTextBehaviour", "Enum");
    qmlRegisterUncreatableType<SketchFlipTransform>(uri, 1, 0, "SketchFlipTransform", "Attached property");
    qmlRegisterType<SketchLayerStyle>(uri, 1, 0, "SketchLayerStyle");
    qmlRegisterType<SketchTextStyle>(uri, 1, 0, "SketchTextStyle");
    qmlRegisterType<SketchLinePrimitive>(uri, 1, 0, "SketchLinePrimitive");
    qmlRegisterType<SketchOvalPrimitive>(uri, 1, 0, "SketchOvalPrimitive");
    qmlRegisterType<SketchRectanglePrimitive>(uri, 1, 0, "SketchRectanglePrimitive");
    qmlRegisterType<SketchShadowRectanglePrimitive>(uri, 1, 0, "SketchShadowRectanglePrimitive");
    qmlRegisterType<SketchTextMetrics>(uri, 1, 0, "SketchTextMetrics");
    for (const char* name : {"QueuedStateGroup", "SketchBorderImage", "SketchImage", "SketchLine",
                             "SketchOval", "SketchRectangle", "SketchSimpleImage",
                             "SketchSymbolInstance", "SketchText"}) {
        qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/ZqSketchQuick/%1.qml").arg(QLatin1String(name))),
                        uri, 1, 0, name);
    }
}

// The native controls and the tooltip pair, with the template revisions
// whose members the tests use.
inline void registerSketchControlTestTypes()
{
    const char* uri = "ZqSketchQuick";
    qmlRegisterType<SketchQuickButton>(uri, 1, 0, "SketchQuickButton");
    qmlRegisterType<SketchQuickCheckBox>(uri, 1, 0, "SketchQuickCheckBox");
    qmlRegisterType<SketchQuickRadioButton>(uri, 1, 0, "SketchQuickRadioButton");
    qmlRegisterType<SketchQuickTabButton>(uri, 1, 0, "SketchQuickTabButton");
    qmlRegisterType<SketchQuickComboBoxPopup>(uri, 1, 0, "SketchQuickComboBoxPopup");
    qmlRegisterRevision<QQuickPopup, 5>(uri, 1, 0);
    qmlRegisterType<SketchQuickComboBox>(uri, 1, 0, "SketchQuickComboBox");
    qmlRegisterRevision<QQuickComboBox, 15>(uri, 1, 0);
    qmlRegisterType<SketchTextArea>(uri, 1, 0, "SketchTextArea");
    qmlRegisterType<SketchTextField>(uri, 1, 0, "SketchTextField");
    qmlRegisterSingletonType<SketchSharedTooltipStyle>(uri, 1, 0, "SketchSharedTooltipStyle",
                                                       &SketchSharedTooltipStyle::qmlSingleton);
    qmlRegisterUncreatableType<SketchSharedTooltipAttachedProperty>(uri, 1, 0, "SketchSharedTooltip",
                                                                    "Internal class");
}

#endif // SKETCHTESTREGISTRATION_H
