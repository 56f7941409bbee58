/*
 * Publishes the library's C++ classes and QML files to the QML type system and gives an engine its
 * SVG image provider. Small helpers fix the module, the version and the kind of each registration,
 * so registerTypes() reads as a table pairing a C++ class with its QML name. init() runs that
 * table and then prepares the first engine, while initializeEngine() alone serves each later one.
 */
#include "zqquick.h"

#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <QtQuick/private/qquickevents_p_p.h>
#include <QtQuick/private/qquickflickable_p.h>
#include <QtQuick/private/qquickhoverhandler_p.h>
#include <QtQuick/private/qquickitemview_p.h>
#include <QtQuick/private/qquicklistview_p.h>
#include <QtQuick/private/qquicktaphandler_p.h>
#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuick/private/qquicktextinput_p.h>
#include <QtQuick/private/qquickwheelhandler_p.h>
#include <QtQuickTemplates2/private/qquickcombobox_p.h>
#include <QtQuickTemplates2/private/qquicktextarea_p.h>
#include <QtQuickTemplates2/private/qquicktextfield_p.h>

#include <ZqQuick/base/abstractzqcustomitemlistmodel.h>
#include <ZqQuick/base/abstractzqenumlistmodel.h>
#include <ZqQuick/base/abstractzqnumericlistmodel.h>
#include <ZqQuick/base/zqenumlistitemdata.h>
#include <ZqQuick/base/zqqmlsortfilterproxymodel.h>
#include <ZqQuick/base/zqsortfilterproxymodel.h>
#include <ZqQuick/graphics/shapes/zqborder.h>
#include <ZqQuick/graphics/shapes/zqcornerposition.h>
#include <ZqQuick/graphics/shapes/zqcubicbeziercurve.h>
#include <ZqQuick/graphics/shapes/zqfillrule.h>
#include <ZqQuick/graphics/shapes/zqisoscelestriangle.h>
#include <ZqQuick/graphics/shapes/zqline.h>
#include <ZqQuick/graphics/shapes/zqlinecap.h>
#include <ZqQuick/graphics/shapes/zqlinejoin.h>
#include <ZqQuick/dragndrop/zqdroparea.h>
#include <ZqQuick/dragndrop/zqdropareadrag.h>
#include <ZqQuick/dragndrop/zqdropareaevent.h>
#include <ZqQuick/dragndrop/zqdropareafinegrainedmatchevent.h>
#include <ZqQuick/dragndrop/zqdropsubarea.h>
#include <ZqQuick/graphics/misc/zqobjectassociation.h>
#include <ZqQuick/graphics/shapes/zqconicgradientborder.h>
#include <ZqQuick/graphics/shapes/zqconicgradientfill.h>
#include <ZqQuick/graphics/shapes/zqfastlineargradientborder.h>
#include <ZqQuick/graphics/shapes/zqlineargradientborder.h>
#include <ZqQuick/graphics/shapes/zqlineargradientfill.h>
#include <ZqQuick/graphics/misc/zqoverlayitem.h>
#include <ZqQuick/graphics/misc/zqcontrolstooltip.h>
#include <ZqQuick/graphics/misc/zqsharedtooltip.h>
#include <ZqQuick/graphics/shapes/zqpieslice.h>
#include <ZqQuick/graphics/shapes/zqrectangle.h>
#include <ZqQuick/graphics/shapes/zqrectangularbubbleshape.h>
#include <ZqQuick/graphics/shapes/zqrighttriangle.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadingrectangle.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadingrectangularbubbleshape.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadingrighttriangle.h>
#include <ZqQuick/graphics/svg/zqsvgfilecache.h>
#include <ZqQuick/graphics/svg/zqsvgimageprovider.h>
#include <ZqQuick/graphics/svg/zqsvgitem.h>
#include <ZqQuick/graphics/svg/zqsvgtransform.h>
#include <ZqQuick/graphics/svg/zqsvgvectorbasicshapeitems.h>
#include <ZqQuick/graphics/svg/zqsvgvectorfilecache.h>
#include <ZqQuick/graphics/svg/zqsvgvectorgroupitem.h>
#include <ZqQuick/graphics/svg/zqsvgvectoritem.h>
#include <ZqQuick/graphics/svg/zqsvgvectorpathitems.h>
#include <ZqQuick/graphics/svg/zqsvgvectorsubitemalias.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>
#include <ZqQuick/graphics/shapes/zqtwostrokescubicbeziercurve.h>
#include <ZqQuick/graphics/widgets/zqlistview.h>
#include <ZqQuick/graphics/widgets/zqquickcombobox.h>
#include <ZqQuick/graphics/widgets/zqquicktextarea.h>
#include <ZqQuick/graphics/widgets/zqquicktextfield.h>
#include <ZqQuick/misc/zqcursor.h>
#include <ZqQuick/misc/zqdebounce.h>
#include <ZqQuick/misc/zqdynamictranslator.h>
#include <ZqQuick/misc/zqhoverhandler.h>
#include <ZqQuick/misc/zqinnerpointereventsarea.h>
#include <ZqQuick/misc/zqosutils.h>
#include <ZqQuick/misc/zqqmlengine.h>
#include <ZqQuick/misc/zqqmlhotreloader.h>
#include <ZqQuick/misc/zqqmlutils.h>
#include <ZqQuick/misc/zqquickdebug.h>
#include <ZqQuick/misc/zqquickdebugvisualizationmode.h>
#include <ZqQuick/misc/zqsnapshothelper.h>
#include <ZqQuick/misc/zqtaphandler.h>
#include <ZqQuick/misc/zqthrottle.h>
#include <ZqQuick/misc/zqupdatebehavior.h>
#include <ZqQuick/misc/zqutils.h>
#include <ZqQuick/misc/zqwheelhandler.h>
#include <ZqQuick/misc/zqwindowdecoration.h>

namespace {

// Every uncreatable registration gives QML the same reason.
const QString s_internalClass = QStringLiteral("Internal class");

// Used for QML files only; the C++ classes below all go to ZqQuick::URI.
const char* const s_controlsUri = "ZqQuick.Controls";

// QML can name such a type, read its enums and use its attached properties, but an attempt to
// create one fails with s_internalClass as the message.
template <typename T>
void s_registerUncreatable(const char* qmlName)
{
    qmlRegisterUncreatableType<T>(ZqQuick::URI, ZqQuick::MAJOR_VERSION, 0, qmlName, s_internalClass);
}

// T needs a default constructor and must not be final, because Qt instantiates a class of its own
// that derives from T.
template <typename T>
void s_registerCreatable(const char* qmlName)
{
    qmlRegisterType<T>(ZqQuick::URI, ZqQuick::MAJOR_VERSION, 0, qmlName);
}

// T must offer a static qmlSingleton() with Qt's provider signature. Registering only stores the
// function: Qt calls it when an engine first needs the singleton, and that engine owns the
// returned object unless its ownership is set to C++.
template <typename T>
void s_registerSingleton(const char* qmlName)
{
    qmlRegisterSingletonType<T>(ZqQuick::URI, ZqQuick::MAJOR_VERSION, 0, qmlName, &T::qmlSingleton);
}

// A nameless registration of a Qt base class at a later meta-object revision
// keeps the members Qt added in that revision visible through the library's
// types derived from it.
template <typename T, int metaObjectRevision>
void s_registerRevision()
{
    // The number is a revision of the Qt class, not a version of this library: <QQuickFlickable,
    // 12> ties revision 12 of Flickable to version 1.0 of the module.
    qmlRegisterRevision<T, metaObjectRevision>(ZqQuick::URI, ZqQuick::MAJOR_VERSION, 0);
}

// Composite types need absolute URLs: Qt refuses relative ones with a
// warning and registers nothing.
void s_registerQmlFile(const char* uri, const QString& folder, const char* qmlName)
{
    // The folder must end with a slash, as the parts are simply joined: "ZqQuick/" and "ZqLayer"
    // give qrc:/qml/ZqQuick/ZqLayer.qml. The QML name doubles as the file name, so the two cannot
    // differ.
    const QUrl url(QStringLiteral("qrc:/qml/") + folder + QString::fromLatin1(qmlName) + QStringLiteral(".qml"));
    // Registering does not load the file; a missing file or a syntax error in it shows up only
    // when some QML first uses the type.
    qmlRegisterType(url, uri, ZqQuick::MAJOR_VERSION, 0, qmlName);
}

} // namespace

// The helpers drop the type ids that Qt returns, so a refused registration does not stop the run
// and shows only in Qt's own messages or as a type unknown to QML. The strings are the names QML
// code relies on: a C++ class can be renamed freely while its string stays, but changing a string
// breaks the QML that uses it.
void ZqQuick::registerTypes()
{
    // Qt's mouse event, carried by the click signals of the text items.
    s_registerUncreatable<QQuickMouseEvent>("MouseEvent");

    // These models serve QML as types for properties and for access to their enums; instances have
    // to come from C++ or from a creatable derived type.
    s_registerUncreatable<AbstractZqCustomItemListModel>("AbstractZqCustomItemListModel");
    s_registerUncreatable<AbstractZqNumericListModel>("AbstractZqNumericListModel");
    s_registerUncreatable<AbstractZqEnumListModel>("AbstractZqEnumListModel");
    s_registerUncreatable<ZqEnumListItemData>("ZqEnumListItemData");
    s_registerSingleton<ZqDynamicTranslator>("ZqDynamicTranslator");
    s_registerSingleton<ZqQmlEngine>("ZqQmlEngine");
    // QML builds its proxies from the script-driven class; the C++ base is
    // only known as a type.
    s_registerUncreatable<ZqSortFilterProxyModel>("ZqSortFilterProxyModelCpp");
    // Mind the crossed names: ZqSortFilterProxyModel in QML is ZqQmlSortFilterProxyModel in C++,
    // while the C++ class ZqSortFilterProxyModel appears in QML with the suffix Cpp.
    s_registerCreatable<ZqQmlSortFilterProxyModel>("ZqSortFilterProxyModel");
    s_registerSingleton<ZqUtils>("ZqUtils");
    s_registerSingleton<ZqQmlUtils>("ZqQmlUtils");
    s_registerSingleton<ZqQmlHotReloader>("ZqQmlHotReloader");

    // QML can only receive these three objects, whereas the two area types after them can be
    // declared in a QML file.
    s_registerUncreatable<ZqDropAreaDrag>("ZqDropAreaDrag");
    s_registerUncreatable<ZqDropAreaEvent>("ZqDropAreaEvent");
    s_registerUncreatable<ZqDropAreaFineGrainedMatchEvent>("ZqDropAreaFineGrainedMatchEvent");
    s_registerCreatable<ZqDropArea>("ZqDropArea");
    s_registerCreatable<ZqDropSubArea>("ZqDropSubArea");

    s_registerUncreatable<ZqBorder>("ZqBorder");
    s_registerUncreatable<ZqCursor>("ZqCursor");
    s_registerCreatable<ZqListView>("ZqListView");
    // A revision registration covers a single class. QQuickListView inherits QQuickItemView, which
    // inherits QQuickFlickable, so each level of the chain needs its own line and its own number.
    s_registerRevision<QQuickFlickable, 12>();
    s_registerRevision<QQuickItemView, 15>();
    s_registerRevision<QQuickListView, 4>();
    // The QML name of the registry is its attached association.
    s_registerUncreatable<ZqObjectAssociationAttachedProperty>("ZqObjectAssociation");
    s_registerCreatable<ZqObjectAssociationQuery>("ZqObjectAssociationQuery");
    s_registerCreatable<ZqOverlayItem>("ZqOverlayItem");

    s_registerSingleton<ZqQuickDebugVisualizationMode>("ZqQuickDebugVisualizationMode");
    s_registerUncreatable<ZqQuickDebug>("ZqQuickDebug");
    s_registerUncreatable<ZqSharedTooltipAttachedProperty>("ZqSharedTooltip");
    s_registerSingleton<ZqSharedTooltipStyle>("ZqSharedTooltipStyle");
    s_registerUncreatable<ZqControlsTooltipAttachedProperty>("ZqControlsTooltip");
    s_registerSingleton<ZqControlsTooltipStyle>("ZqControlsTooltipStyle");

    s_registerSingleton<ZqSnapshotHelper>("ZqSnapshotHelper");
    // The revision stands before the library's type here and after it for ZqWheelHandler; either
    // order works, as Qt consults the registrations only when QML uses the type.
    s_registerRevision<QQuickHoverHandler, 12>();
    s_registerCreatable<ZqHoverHandler>("ZqHoverHandler");

    s_registerSingleton<ZqCornerPosition>("ZqCornerPosition");
    s_registerCreatable<ZqConicGradientBorder>("ZqConicGradientBorder");
    s_registerCreatable<ZqConicGradientFill>("ZqConicGradientFill");
    s_registerCreatable<ZqCubicBezierCurve>("ZqCubicBezierCurve");
    s_registerCreatable<ZqFastLinearGradientBorder>("ZqFastLinearGradientBorder");
    s_registerCreatable<ZqIsoscelesTriangle>("ZqIsoscelesTriangle");
    s_registerCreatable<ZqLine>("ZqLine");
    s_registerCreatable<ZqLinearGradientBorder>("ZqLinearGradientBorder");
    s_registerCreatable<ZqLinearGradientFill>("ZqLinearGradientFill");
    s_registerCreatable<ZqPieSlice>("ZqPieSlice");
    s_registerCreatable<ZqRectangle>("ZqRectangle");
    s_registerCreatable<ZqRectangularBubbleShape>("ZqRectangularBubbleShape");
    s_registerCreatable<ZqRightTriangle>("ZqRightTriangle");
    s_registerCreatable<ZqSmoothShadingRectangle>("ZqSmoothShadingRectangle");
    s_registerCreatable<ZqSmoothShadingRectangularBubbleShape>("ZqSmoothShadingRectangularBubbleShape");
    s_registerCreatable<ZqSmoothShadingRightTriangle>("ZqSmoothShadingRightTriangle");
    s_registerCreatable<ZqTwoStrokesCubicBezierCurve>("ZqTwoStrokesCubicBezierCurve");
    s_registerSingleton<ZqFillRule>("ZqFillRule");
    s_registerSingleton<ZqLineCap>("ZqLineCap");
    s_registerSingleton<ZqLineJoin>("ZqLineJoin");
    s_registerSingleton<ZqSvgUtils>("ZqSvgUtils");
    s_registerSingleton<ZqSvgImageProviderHelper>("ZqSvgImageProviderHelper");
    s_registerCreatable<ZqSvgFileCache>("ZqSvgFileCache");
    s_registerCreatable<ZqSvgItem>("ZqSvgItem");
    s_registerCreatable<ZqSvgTransform>("ZqSvgTransform");
    // The six shape items drop "Vector" and "Item" from their QML names, so
    // ZqSvgVectorRectangleItem is written ZqSvgRectangle. The other vector classes below keep
    // their C++ names.
    s_registerCreatable<ZqSvgVectorCircleItem>("ZqSvgCircle");
    s_registerCreatable<ZqSvgVectorEllipseItem>("ZqSvgEllipse");
    s_registerCreatable<ZqSvgVectorLineItem>("ZqSvgLine");
    s_registerCreatable<ZqSvgVectorPathItem>("ZqSvgPath");
    s_registerCreatable<ZqSvgVectorPolylineItem>("ZqSvgPolyline");
    s_registerCreatable<ZqSvgVectorRectangleItem>("ZqSvgRectangle");
    s_registerCreatable<ZqSvgVectorFileCache>("ZqSvgVectorFileCache");
    s_registerCreatable<ZqSvgVectorItem>("ZqSvgVectorItem");
    // Unlike the shapes above, a group cannot be declared in QML; the name only lets QML refer to
    // the type.
    s_registerUncreatable<ZqSvgVectorGroupItem>("ZqSvgVectorGroupItem");
    s_registerCreatable<ZqSvgVectorSubItemAlias>("ZqSvgVectorSubItemAlias");

    s_registerCreatable<ZqQuickComboBox>("ZqQuickComboBox");
    s_registerRevision<QQuickComboBox, 15>();
    s_registerCreatable<ZqQuickTextField>("ZqQuickTextField");
    // QQuickTextField inherits QQuickTextInput, just as QQuickTextArea inherits QQuickTextEdit, so
    // each text control needs one revision for its template class and another for the item beneath
    // it.
    s_registerRevision<QQuickTextInput, 9>();
    s_registerRevision<QQuickTextField, 5>();
    s_registerCreatable<ZqQuickTextArea>("ZqQuickTextArea");
    s_registerRevision<QQuickTextArea, 5>();
    s_registerRevision<QQuickTextEdit, 10>();
    s_registerSingleton<ZqUpdateBehavior>("ZqUpdateBehavior");
    s_registerCreatable<ZqDebounce>("ZqDebounce");
    s_registerCreatable<ZqInnerPointerEventsArea>("ZqInnerPointerEventsArea");
    s_registerCreatable<ZqTapHandler>("ZqTapHandler");
    s_registerRevision<QQuickTapHandler, 5>();
    s_registerCreatable<ZqThrottle>("ZqThrottle");
    s_registerCreatable<ZqWheelHandler>("ZqWheelHandler");
    // ZqWheelHandler derives from this class, so the revision applies to the type registered just
    // before.
    s_registerRevision<QQuickWheelHandler, 3>();
    s_registerSingleton<ZqOSUtils>("ZqOSUtils");
    // Uncreatable does not rule out ZqWindowDecoration.titleBarColor inside a Window: attached
    // access goes through qmlAttachedProperties(), which builds the object itself.
    s_registerUncreatable<ZqWindowDecoration>("ZqWindowDecoration");

    // A new base item needs both a name in this list and a file of the same name in the resources
    // under qml/ZqQuick/.
    const QString baseFolder = QStringLiteral("ZqQuick/");
    for (const char* name : {"ZqLayer", "ZqPopupBase", "ZqSvgImage", "ZqTooltip"})
        s_registerQmlFile(URI, baseFolder, name);

    // These files differ from the base items in folder and module: "ZqSwitch" resolves to
    // qrc:/qml/ZqQuick/Controls/ZqSwitch.qml and is imported from ZqQuick.Controls, so QML that
    // mixes both groups needs both imports.
    const QString controlsFolder = QStringLiteral("ZqQuick/Controls/");
    for (const char* name : {"ZqBaseButton", "ZqRasterBaseButton", "ZqRasterIconButton", "ZqRasterTextButton",
                             "ZqTextButton", "ZqRasterCheckBox", "ZqRasterRadioButton", "ZqRasterTextField",
                             "ZqTextField", "ZqScrollableTextField", "ZqScrollableTextArea", "ZqTextArea",
                             "ZqRasterBaseToggleButton", "ZqRasterIconToggleButton", "ZqRasterTextToggleButton",
                             "ZqBaseToggleButton", "ZqTextToggleButton", "ZqScrollView", "ZqScrollBar", "ZqSwitch"})
        s_registerQmlFile(s_controlsUri, controlsFolder, name);
}

// Registration comes first and does not touch the engine; the types are therefore known before the
// caller loads any QML on it.
void ZqQuick::init(QQmlEngine* engine)
{
    registerTypes();
    initializeEngine(engine);
}

// Has to run for each engine, because image providers belong to one engine and are not shared like
// type registrations. Call it before loading QML whose image sources name the zqsvg provider.
void ZqQuick::initializeEngine(QQmlEngine* engine)
{
    // Checked in debug builds only, so callers must guarantee a non-null engine themselves.
    Q_ASSERT(engine != nullptr);
    // The engine owns the provider.
    engine->addImageProvider(QStringLiteral("zqsvg"), new ZqSVGImageProvider());
}

void ZqQuick::initResources()
{
}
