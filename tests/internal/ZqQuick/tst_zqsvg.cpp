// SVG support: the SVG utilities, the simple SVG model and the SVG parser, the
// SVG file cache, the SVG item and the "zqsvg" image provider.

#include <memory>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <thread>
#include <QTest>

#include <ZqQuick/graphics/svg/zqsimplesvggradientmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgparser.h>
#include <ZqQuick/graphics/svg/zqsimplesvgshapemodel.h>
#include <ZqQuick/graphics/svg/zqsvgfilecache.h>
#include <ZqQuick/graphics/svg/zqsvgimageprovider.h>
#include <ZqQuick/graphics/svg/zqsvgitem.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>
#include <ZqQuick/zqquick.h>

using PointPair = std::pair<QPointF, QPointF>;

namespace {

// Collects the warnings emitted while it lives.
class WarningCollector
{
public:
    // The message handler is process-wide and s_current holds a single collector, so lifetimes
    // must not overlap: a second collector would take the messages of the first and clear the
    // pointer when it ends. The tests open a block per collector for that reason.
    WarningCollector()
    {
        // The pointer is set before the handler goes in, so a warning that arrives right after the
        // installation already has a list to go to.
        s_current = this;
        m_previous = qInstallMessageHandler(&WarningCollector::handle);
    }
    // Undoes the constructor in reverse: the earlier handler is back in place before the pointer
    // is cleared.
    ~WarningCollector()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    // Counts messages, not occurrences: a message that holds the fragment twice adds 1. The match
    // is a case-sensitive substring search, so comparing the result with 1 also proves that the
    // warning was not repeated.
    int count(const QString& fragment) const
    {
        int n = 0;
        for (const QString& message : m_messages)
            n += message.contains(fragment) ? 1 : 0;
        return n;
    }
    QStringList messages() const { return m_messages; }

private:
    // Static because qInstallMessageHandler takes a plain function pointer. Messages of other
    // types are dropped rather than passed on to m_previous, so QTest's own handler, and with it
    // QTest::ignoreMessage, sees nothing while a collector lives.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && s_current != nullptr)
            s_current->m_messages.append(message);
    }
    // The handler receives no user data, so this static pointer is its way to the collector that
    // is alive.
    static inline WarningCollector* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

// ZQ_TEST_SVG_DIR has to expand to a string literal, because it is joined with "/" at compile
// time. Nothing checks that the file exists, and some tests use that to get the URL of a missing
// one.
QUrl fixture(const char* name)
{
    return QUrl::fromLocalFile(QStringLiteral(ZQ_TEST_SVG_DIR "/") + QLatin1String(name));
}

// Gives null both for an id that the parser does not find and for an element of another class,
// since qobject_cast passes null through. Most callers dereference the result at once, so an id or
// a type changed in a fixture has to be changed in the tests too.
template <typename T>
T* element(const ZqSimpleSvgParser& parser, const char* id)
{
    return qobject_cast<T*>(parser.getSvgElement(QLatin1String(id)));
}

// Objects released with deleteLater stay alive until a DeferredDelete event reaches them, which
// does not happen by itself in the middle of a test function. A null receiver delivers these
// events for all objects of this thread, so a QPointer checked afterwards shows whether its object
// is gone.
void deletePostedDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// QtTest finds the private slots through the meta-object and runs them in the order of
// declaration. A slot ending in _data is not a test: it fills the table for the slot of the same
// name, which then runs once per row.
class tst_ZqSvg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void shapePaths_data();
    void shapePaths();
    void polylineWithOddCountWarns();
    void pathQueries();
    void transforms_data();
    void transforms();
    void colors_data();
    void colors();
    void illustratorIds_data();
    void illustratorIds();
    void callableFromQml();

    void modelValuesAndClamping();
    void shapeModelGeometry();
    void gradientStops();
    void configureWith();

    void gradientsDefinedLateOrUnknown();
    void gradientFlattening();
    void lookupsByIllustratorIds();
    void usesTextsAndSkippedContent();
    void failedAndEmptyDocuments();
    void documentWithoutSvgRootFreesItsElements();
    void attributes();
    void fonts();

    void fileCacheUrls();
    void fileCacheFailures();
    void fileCacheLookups();
    void fileCacheAsynchronousLoads();

    void itemElementIds();
    void itemFollowsCacheAndOwnFile();
    void itemPaints_data();
    void itemPaints();
    void itemDrawnBySceneGraph();
    void itemHitTest();

    void providerSizes_data();
    void providerSizes();
    void providerFailures();
    void providerColours();
    void providerLocalFilesAndCache();
    void providerServedByPreparedEngines();
    void providerFromSeveralThreads();
};

// Runs once before the tests, and a failure here keeps them from running. addApplicationFont
// returns -1 when the file can not be loaded. The family has to be registered before fonts()
// parses its document, because names are matched against the installed families.
void tst_ZqSvg::initTestCase()
{
    // A family whose PostScript name is camel case: "TitilliumWeb" gives "Titillium Web".
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(ZQ_TEST_FONT_FILE)) >= 0);
}

// --- utilities -----------------------------------------------------------------------

void tst_ZqSvg::shapePaths_data()
{
    // The paths are built while the table is filled, so the test itself only compares two texts.
    // The comparison is character by character, and the spacing and commas differ from shape to
    // shape.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const ZqSvgUtils& utils = ZqSvgUtils::instance();

    QTest::newRow("rectangle") << utils.pathForRectangle(0, 0, 10, 5) << "M0 0 L10 0 L10 5 L0 5 Z";
    // Starts at the leftmost point, x = 10 - 5 = 5, and draws two half arcs, 10 to the right and
    // 10 back. One arc can not do it: SVG drops an arc whose end equals its start.
    QTest::newRow("circle") << utils.pathForCircle(10, 10, 5) << "M5, 10 a 5, 5 0 1,1 10, 0 a 5, 5 0 1,1 -10, 0";
    // The horizontal radius alone sets the start and the width of the arcs, so the text differs
    // from the circle's just in the second radius, 2 instead of 5.
    QTest::newRow("ellipse") << utils.pathForEllipse(10, 10, 5, 2) << "M5, 10 a 5, 2 0 1,1 10, 0 a 5, 2 0 1,1 -10, 0";
    QTest::newRow("line") << utils.pathForLine(1, 2, 3.5, 4) << "M1, 2 L3.5, 4";
    // Rounding needs both radii: with radiusY at 0 the result is the text of the plain rectangle,
    // without curves.
    QTest::newRow("rounded without radiusY") << utils.pathForRoundedRectangle(0, 0, 10, 5, 3, 0)
                                             << utils.pathForRectangle(0, 0, 10, 5);
    // radiusX 50 on a width of 20 is limited to 10: the straight top edge vanishes.
    QTest::newRow("rounded, radius limited")
        << utils.pathForRoundedRectangle(0, 0, 20, 40, 50, 4)
        << "M10 0 L10 0 C15.5228 0 20 1.79086 20 4 L20 36 C20 38.2091 15.5228 40 10 40 L10 40 C4.47715 40 0 "
           "38.2091 0 36 L0 4 C0 1.79086 4.47715 0 10 0 Z";
    // Commas and blanks both separate the numbers of a points text. The overload that takes a list
    // of points must write the same form.
    QTest::newRow("polyline") << utils.pathForPolyline(QStringLiteral("0,0 10,10")) << "M0, 0L10, 10";
    QTest::newRow("polyline of points") << utils.pathForPolyline(QList<QPointF>{{0, 0}, {1.5, 2}})
                                        << "M0, 0L1.5, 2";
    // A polygon is the polyline's text with a closing "Z", here read from numbers separated by
    // blanks alone.
    QTest::newRow("polygon") << utils.pathForPolygon(QStringLiteral("0 0 10 0 10 10")) << "M0, 0L10, 0L10, 10Z";
    // Without points there is no lone "Z" either: the text stays empty.
    QTest::newRow("empty polygon") << utils.pathForPolygon(QString()) << "";
    // QTransform's six arguments come in the order of SVG's matrix(a b c d e f), so the numbers
    // pass through unchanged, translation last.
    QTest::newRow("matrix text") << utils.convertQTransformToSvgTransform(QTransform(1, 2, 3, 4, 5.5, 6))
                                 << "matrix(1 2 3 4 5.5 6)";
}

void tst_ZqSvg::shapePaths()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

// Five numbers make two points and a lone x. The whole text is refused: the result is empty
// instead of a line through the first two points.
void tst_ZqSvg::polylineWithOddCountWarns()
{
    const ZqSvgUtils& utils = ZqSvgUtils::instance();
    // Has to be announced before the call that warns. QTest also fails the test if the announced
    // warning does not come, so this line checks that it is emitted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("warning: invalid value for point'0,0 10,10 20'"));
    QCOMPARE(utils.pathForPolyline(QStringLiteral("0,0 10,10 20")), QString());
    // The points list reads the same text silently.
    QVERIFY(utils.pointsListForPolyline(QStringLiteral("0,0 10,10 20")).isEmpty());
    // The polygon form reads the same syntax as the path form but gives the points themselves.
    QCOMPARE(utils.qpolygonForPolyline(QStringLiteral("0,0 10,10")), QPolygonF(QList<QPointF>{{0, 0}, {10, 10}}));
}

void tst_ZqSvg::pathQueries()
{
    const ZqSvgUtils& utils = ZqSvgUtils::instance();
    const QString twoSubPaths = QStringLiteral("M0 0 L10 0 M20 20 L30 30 L40 40");
    // One pair for each sub-path, with the points between left out: the second one runs from (20,
    // 20) to (40, 40) and skips (30, 30).
    QCOMPARE(utils.getSubPathsExtremitiesOfPath(twoSubPaths),
             (QList<PointPair>{{{0, 0}, {10, 0}}, {{20, 20}, {40, 40}}}));
    QVERIFY(utils.getSubPathsExtremitiesOfPath(QString()).isEmpty());
    // A curve's end is its last point.
    QCOMPARE(utils.getSubPathsExtremitiesOfPath(QStringLiteral("M0 0 C1 1 2 2 3 0")),
             (QList<PointPair>{{{0, 0}, {3, 0}}}));

    // These queries take the path as a whole and ignore the sub-path borders: the first point
    // belongs to the first sub-path and the last point to the second.
    QCOMPARE(utils.getFirstPointOfPath(twoSubPaths), QPointF(0, 0));
    QCOMPARE(utils.getFirstAndLastPointsOfPath(twoSubPaths), PointPair({0, 0}, {40, 40}));
    // An empty path gives a default pair, both points at the origin, so a caller can not tell it
    // from a path that starts and ends there.
    QCOMPARE(utils.getFirstAndLastPointsOfPath(QString()), PointPair());
    // After a "Z" the current position is back at the start of the sub-path.
    QCOMPARE(utils.getLastPointOfPath(QStringLiteral("M5 5 L10 5 L10 10 Z")), QPointF(5, 5));

    const QString line = QStringLiteral("M0 0 L10 0");
    QCOMPARE(utils.getPointAt(line, 0.25), QPointF(2.5, 0));
    // Fractions outside 0..1 are limited, not extrapolated: 7 acts as 1 and gives the end, -1 acts
    // as 0 and gives the start.
    QCOMPARE(utils.getPointAt(line, 7), QPointF(10, 0));
    QCOMPARE(utils.getPointAt(line, -1), QPointF(0, 0));
    QCOMPARE(utils.getPointAt(QString(), 0.5), QPointF(0, 0));
}

void tst_ZqSvg::transforms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("expected");
    // Fragment of the one warning that the row must cause. An empty text means that parsing has to
    // stay silent.
    QTest::addColumn<QString>("warning");

    // The rotation takes (1, 0) to (0, 1), then the translation takes that to (10, 21). In the
    // opposite order the result would be (-20, 11).
    QTest::newRow("later acts first") << "translate(10,20) rotate(90)" << QPointF(1, 0) << QPointF(10, 21) << "";
    // The unknown function is skipped with a warning while the rest of the list still counts:
    // scale(2) takes (1, 1) to (2, 2).
    QTest::newRow("unknown kept out") << "scale(2) foo(1)" << QPointF(1, 1) << QPointF(2, 2)
                                      << "warning: unkown transformation";
    QTest::newRow("ill-formed") << "rotate()" << QPointF(1, 1) << QPointF(1, 1) << "warning: illformed transformation";
    // A known function with too many arguments is left out as a whole, so the point stays where it
    // is instead of moving by the first two numbers.
    QTest::newRow("bad count") << "translate(1,2,3)" << QPointF(1, 1) << QPointF(1, 1)
                               << "has an invalid number of arguments";
    // Function names match in any case, and commas, semicolons and blanks may stand between them.
    // A missing second argument of translate is 0: (1, 1) is scaled to (2, 3), then moved to (7,
    // 3).
    QTest::newRow("separators and case") << "Translate(5), ;Scale(2 3)" << QPointF(1, 1) << QPointF(7, 3) << "";
    QTest::newRow("matrix") << "matrix(1 0 0 1 3 4)" << QPointF(1, 1) << QPointF(4, 5) << "";
    // Turning the origin by 180 degrees about (5, 5) puts it on the opposite side, at (10, 10).
    // Without the centre it would stay at (0, 0).
    QTest::newRow("rotate about a centre") << "rotate(180 5 5)" << QPointF(0, 0) << QPointF(10, 10) << "";
    // skewX adds y * tan(45°) to x: 0 + 2 * 1 = 2, with y unchanged.
    QTest::newRow("skewX") << "skewX(45)" << QPointF(0, 2) << QPointF(2, 2) << "";
    QTest::newRow("empty") << "" << QPointF(1, 2) << QPointF(1, 2) << "";
}

void tst_ZqSvg::transforms()
{
    QFETCH(QString, text);
    QFETCH(QPointF, point);
    QFETCH(QPointF, expected);
    QFETCH(QString, warning);

    // Created before the parsing because the warnings come out of parseSvgTransform itself.
    WarningCollector warnings;
    const QPointF mapped = ZqSvgUtils::instance().parseSvgTransform(text).map(point);
    // Rotations go through sines and cosines, so the coordinates are compared with a small
    // tolerance rather than exactly.
    QVERIFY2(qAbs(mapped.x() - expected.x()) < 1e-9 && qAbs(mapped.y() - expected.y()) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(mapped.x()).arg(mapped.y())));
    // The silent rows check that there is no warning whatever, the others that theirs comes
    // exactly once.
    if (warning.isEmpty())
        QVERIFY2(warnings.messages().isEmpty(), qPrintable(warnings.messages().join('\n')));
    else
        QCOMPARE(warnings.count(warning), 1);
}

void tst_ZqSvg::colors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");

    // Channels are limited to 255 instead of making the colour invalid: 300 becomes 255.
    QTest::newRow("channel above 255") << "rgb(255, 0, 300)" << QColor(255, 0, 255);
    // Percentages are rounded, not cut: 50% of 255 is 127.5 and gives 128.
    QTest::newRow("percentages") << "rgb(100%, 50%, 0%)" << QColor(255, 128, 0);
    QTest::newRow("spaces") << "  rgb( 1 ,2,3 )  " << QColor(1, 2, 3);
    QTest::newRow("hexadecimal") << "#ff0000" << QColor(Qt::red);
    QTest::newRow("short hexadecimal") << "#00f" << QColor(Qt::blue);
    // The SVG name means (0, 128, 0). Qt::green is (0, 255, 0), which is why the expected value is
    // written in numbers.
    QTest::newRow("name") << "green" << QColor(0, 128, 0);
    // "none" gives an invalid QColor, the same answer as for empty or unreadable text. The model
    // uses that value to say that nothing is painted.
    QTest::newRow("none") << "none" << QColor();
    QTest::newRow("empty") << "" << QColor();
    QTest::newRow("garbage") << "rgb(1,2)" << QColor();
}

void tst_ZqSvg::colors()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    const QColor color = ZqSvgUtils::instance().parseColor(text);
    // Validity is compared first, because an invalid colour still has an rgba() value and could
    // pass for black. The channels are then compared as 8-bit values.
    QCOMPARE(color.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(color.rgba(), expected.rgba());
}

void tst_ZqSvg::illustratorIds_data()
{
    QTest::addColumn<QString>("svgId");
    QTest::addColumn<QString>("illustratorId");
    // A column of its own because the way back does not always restore the first text: a blank
    // becomes "_" and stays one, so "1st layer" comes back as "1st_layer".
    QTest::addColumn<QString>("back");

    // A digit is escaped at the start of the id, as its hexadecimal code: "1" is 0x31 and gives
    // "_x31_". A blank turns into a plain underscore.
    QTest::newRow("space and digit") << "1st layer" << "_x31_st_layer" << "1st_layer";
    // A real underscore is escaped too, as "_x5F_", which keeps it apart from an underscore that
    // stands for a blank. The brackets are 0x28 and 0x29.
    QTest::newRow("underscore and brackets") << "a_b(d)" << "a_x5F_b_x28_d_x29_" << "a_b(d)";
    QTest::newRow("leading minus") << "-x" << "_x2D_x" << "-x";
    QTest::newRow("leading digit and underscore") << "9_a" << "_x39__x5F_a" << "9_a";
    QTest::newRow("specials") << "$(/<>~)" << "_x24__x28__x2F__x3C__x3E__x7E__x29_" << "$(/<>~)";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_ZqSvg::illustratorIds()
{
    QFETCH(QString, svgId);
    QFETCH(QString, illustratorId);
    QFETCH(QString, back);
    const ZqSvgUtils& utils = ZqSvgUtils::instance();
    QCOMPARE(utils.convertSvgIdToAdobeIllustratorId(svgId), illustratorId);
    QCOMPARE(utils.convertAdobeIllustratorIdToSvgId(illustratorId), back);
    // Illustrator's duplicate suffix, cut only on request.
    if (!illustratorId.isEmpty()) {
        // The suffix is cut by default: "_x31_st_layer_2_" gives "1st_layer". With false as second
        // argument it stays, and the result is "1st_layer_2_". The empty row is left out because
        // its text would consist of the suffix alone.
        QCOMPARE(utils.convertAdobeIllustratorIdToSvgId(illustratorId + "_2_"), back);
        QCOMPARE(utils.convertAdobeIllustratorIdToSvgId(illustratorId + "_2_", false), back + "_2_");
    }
}

void tst_ZqSvg::callableFromQml()
{
    // The import of ZqQuick 1.0 in the text below resolves once the types are registered, so this
    // comes before the component is compiled.
    ZqQuick::registerTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The component is compiled from text, with an empty URL since nothing in it refers to a
    // relative path. Both properties call the singleton from QML bindings, which also proves that
    // its methods can be invoked and return types QML knows.
    component.setData("import QtQuick\nimport ZqQuick 1.0\nQtObject {\n"
                      "  property string polyline: ZqSvgUtils.pathForPolyline(\"0,0 10,10\")\n"
                      "  property color color: ZqSvgUtils.parseColor(\"#ff0000\")\n}",
                      QUrl());
    // The unique_ptr is declared after the engine and the component, so the object is destroyed
    // before them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object != nullptr, qPrintable(component.errorString()));
    QCOMPARE(object->property("polyline").toString(), QStringLiteral("M0, 0L10, 10"));
    QCOMPARE(object->property("color").value<QColor>(), QColor(Qt::red));
    // The singleton is the process-wide object and survives the engine.
    QCOMPARE(ZqSvgUtils::qmlSingleton(nullptr, nullptr), &ZqSvgUtils::instance());
}

// --- model -------------------------------------------------------------------------------

void tst_ZqSvg::modelValuesAndClamping()
{
    // The braces matter: with round brackets, plain(QString()) would declare a function instead of
    // creating a model.
    ZqSimpleSvgRectangleModel plain{QString()};
    QCOMPARE(plain.uid(), QString());
    QCOMPARE(plain.type(), ZqSimpleSvgItemType::SvgShape);
    QCOMPARE(plain.shapeType(), ZqSimpleSvgShapeType::SvgRectangle);
    // A shape without attributes has SVG's initial paint: a black fill and no visible stroke.
    QCOMPARE(plain.fill(), QColor(Qt::black));
    QCOMPARE(plain.stroke(), QColor(Qt::transparent));
    QCOMPARE(plain.strokeLineJoin(), Qt::SvgMiterJoin);

    // uid() is the id without the duplicate suffix, rawUid() the id as it was written.
    ZqSimpleSvgGroupModel duplicate(QStringLiteral("logo_2_"));
    QCOMPARE(duplicate.uid(), QStringLiteral("logo"));
    QCOMPARE(duplicate.rawUid(), QStringLiteral("logo_2_"));
    // uid() is worked out at construction: a raw id set later does not change it.
    duplicate.setrawUid(QStringLiteral("other"));
    QCOMPARE(duplicate.uid(), QStringLiteral("logo"));

    // The setters limit the value instead of refusing it: opacities to 0..1 and the stroke width
    // to 0 or more. Code that reads the model can rely on these ranges.
    plain.setopacity(1.5);
    QCOMPARE(plain.opacity(), 1.0);
    plain.setopacity(-0.2);
    QCOMPARE(plain.opacity(), 0.0);
    plain.setfillOpacity(3);
    QCOMPARE(plain.fillOpacity(), 1.0);
    plain.setstrokeOpacity(-1);
    QCOMPARE(plain.strokeOpacity(), 0.0);
    plain.setstrokeWidth(-3);
    QCOMPARE(plain.strokeWidth(), 0.0);
    // The miter limit is the exception: it is stored as given, even when negative.
    plain.setstrokeMiterLimit(-3);
    QCOMPARE(plain.strokeMiterLimit(), -3.0);

    // The root is declared before the text that hangs under it, so the text is destroyed first.
    ZqSimpleSvgRootModel root;
    ZqSimpleSvgTextModel text(QStringLiteral("t"), &root);
    QVERIFY(root.isRoot());
    QCOMPARE(text.parentItemModel(), &root);
    QCOMPARE(root.parentItemModel(), nullptr);
    QCOMPARE(text.font(), ZqSimpleSvgParser::DEFAULT_FONT);
    QCOMPARE(ZqSimpleSvgParser::DEFAULT_FONT.family(), QStringLiteral("Helvetica"));
    // Text is collected raw and cleaned in a second step: simplified() trims the ends and turns
    // inner runs of white space into one blank.
    text.addText(QStringLiteral("  a \n\t b "));
    text.simplified();
    QCOMPARE(text.text(), QStringLiteral("a b"));
}

void tst_ZqSvg::shapeModelGeometry()
{
    ZqSimpleSvgLineModel line{QString()};
    // The line runs from (0, 0) to (10, 0). Its stroke of 2 adds 1 above and below, while the flat
    // caps add nothing at the ends. The horizontal values are checked with a tolerance since they
    // come with rounding noise.
    line.setx2(10);
    line.setstrokeWidth(2);
    const QRectF flat = line.bounds();
    QVERIFY2(qAbs(flat.x()) < 1e-12 && qAbs(flat.width() - 10) < 1e-12, qPrintable(QString::number(flat.x())));
    QCOMPARE(flat.y(), -1.0);
    QCOMPARE(flat.height(), 2.0);
    // Round and square caps reach half the stroke width past both ends: x starts at -1 and the
    // width grows from 10 to 12.
    for (Qt::PenCapStyle cap : {Qt::RoundCap, Qt::SquareCap}) {
        line.setstrokeLineCap(cap);
        QCOMPARE(line.bounds(), QRectF(-1, -1, 12, 2));
    }
    // The centre comes from the geometry alone, whatever the stroke and the caps.
    QCOMPARE(line.center(), QPointF(5, 0));
    QCOMPARE(line.toSVGPath(), QStringLiteral("M0, 0 L10, 0"));

    ZqSimpleSvgRectangleModel rectangle{QString()};
    rectangle.setwidth(10);
    rectangle.setheight(5);
    // One radius is not enough for round corners: radiusY is still 0, so the path is that of the
    // plain rectangle until line ends below set both.
    rectangle.setradiusX(4);
    QCOMPARE(rectangle.toSVGPath(), ZqSvgUtils::instance().pathForRectangle(0, 0, 10, 5));
    rectangle.setradiusY(2);
    QVERIFY(rectangle.toSVGPath().contains(QLatin1Char('C')));
    // The default stroke width of 1 adds 0.5 on every side, although the default stroke colour is
    // transparent.
    QCOMPARE(rectangle.bounds(), QRectF(-0.5, -0.5, 11, 6));

    ZqSimpleSvgCircleModel circle{QString()};
    circle.setcenterX(5);
    // The bounds come out as for radius 2: 5 - 2 - 0.5 = 2.5, and a side of 2 * 2 + 1 = 5. The
    // sign of the radius has no effect on them.
    circle.setradius(-2);
    QCOMPARE(circle.bounds(), QRectF(2.5, -2.5, 5, 5));

    ZqSimpleSvgPolylineModel polyline{QString()};
    // Closing a polyline without points must not produce a lone "Z".
    polyline.setisClosed(true);
    QCOMPARE(polyline.toSVGPath(), QString());
    polyline.setpoints(QStringLiteral("0,0 10,0 10,4"));
    QCOMPARE(polyline.toSVGPath(), QStringLiteral("M0, 0L10, 0L10, 4Z"));
    QCOMPARE(polyline.firstPoint(), QPointF(0, 0));
    QCOMPARE(polyline.lastPoint(), QPointF(10, 4));
    // The centre of the bounding box of 10 x 4, not the mean of the three points.
    QCOMPARE(polyline.center(), QPointF(5, 2));
    QCOMPARE(polyline.bounds(), QRectF(-0.5, -0.5, 11, 5));

    ZqSimpleSvgPathModel path{QString()};
    path.setpath(QStringLiteral("M0 0 L10 0 M20 20 L40 40"));
    // The extremities come per sub-path, the first and last points for the path as a whole.
    QCOMPARE(path.subPathsExtremities().size(), 2);
    QCOMPARE(path.firstPoint(), QPointF(0, 0));
    QCOMPARE(path.lastPoint(), QPointF(40, 40));
    // Derived data follows a new text.
    path.setpath(QStringLiteral("M1 1 L3 5"));
    QCOMPARE(path.subPathsExtremities(), (QList<PointPair>{{{1, 1}, {3, 5}}}));
    QCOMPARE(path.center(), QPointF(2, 3));
    // The points span (1, 1) to (3, 5), and half of the default stroke width adds 0.5 on each
    // side: 2 + 1 = 3 wide and 4 + 1 = 5 high.
    QCOMPARE(path.bounds(), QRectF(0.5, 0.5, 3, 5));
}

void tst_ZqSvg::gradientStops()
{
    ZqSimpleSvgLinearGradientModel gradient(QStringLiteral("g"));
    QCOMPARE(gradient.type(), ZqSimpleSvgGradientType::SvgLinearGradient);
    QCOMPARE(gradient.x2(), 1.0);
    // An index outside 0..numberOfStops() - 1 gives null instead of failing, at both ends of the
    // range.
    QCOMPARE(gradient.stopAt(-1), nullptr);
    // Stops keep the order in which they are added and are not sorted by offset. Offset and
    // opacity are limited to 0..1: the third stop gets offset 1.0 and opacity 0.0.
    gradient.addStop(0.8, Qt::red, 1);
    gradient.addStop(0.2, Qt::blue, 0.5);
    gradient.addStop(1.7, Qt::green, -1);
    QCOMPARE(gradient.numberOfStops(), 3);
    QCOMPARE(gradient.stopAt(gradient.numberOfStops()), nullptr);
    QCOMPARE(gradient.stopAt(0)->offset(), 0.8);
    QCOMPARE(gradient.stopAt(1)->offset(), 0.2);
    QCOMPARE(gradient.stopAt(2)->offset(), 1.0);
    QCOMPARE(gradient.stopAt(2)->opacity(), 0.0);
    QCOMPARE(gradient.stopAt(0)->colorWithOpacity(), QColor(Qt::red));
    // The stop's opacity ends up in the alpha of the colour. QColor stores alpha as an integer, so
    // 0.5 is met within a tolerance.
    const QColor halfBlue = gradient.stopAt(1)->colorWithOpacity();
    QCOMPARE(halfBlue.rgb(), QColor(Qt::blue).rgb());
    QVERIFY(qAbs(halfBlue.alphaF() - 0.5) < 0.001);

    QPointer<ZqSimpleSvgGradientStopModel> stop = gradient.stopAt(0);
    delete new ZqSimpleSvgRadialGradientModel(QString()); // an empty gradient is fine to destroy
    {
        ZqSimpleSvgLinearGradientModel owner{QString()};
        owner.addStop(0, Qt::red, 1);
        // The gradient owns its stops. Its end at the closing brace has to destroy them at once:
        // no deferred deletions are delivered before the QPointer is checked.
        stop = owner.stopAt(0);
    }
    QVERIFY(stop.isNull());
}

void tst_ZqSvg::configureWith()
{
    ZqSimpleSvgTextModel source(QStringLiteral("source"));
    source.setx(3);
    source.settext(QStringLiteral("hello"));
    QFont font(QStringLiteral("Courier"));
    source.setfont(font);
    source.setfill(Qt::red);
    source.setstrokeDashArray(QStringLiteral("1 2"));
    source.setopacity(0.5);

    ZqSimpleSvgTextModel text(QStringLiteral("target"));
    // Between two texts the call copies position, text, font and paint. The dash array and the id
    // are not taken over: the target stays the element it was.
    text.configureWith(&source);
    QCOMPARE(text.text(), QStringLiteral("hello"));
    QCOMPARE(text.font(), font);
    QCOMPARE(text.x(), 3.0);
    QCOMPARE(text.fill(), QColor(Qt::red));
    QCOMPARE(text.opacity(), 0.5);
    QCOMPARE(text.strokeDashArray(), QString());
    QCOMPARE(text.uid(), QStringLiteral("target"));

    ZqSimpleSvgRectangleModel shape{QString()};
    shape.setstroke(Qt::blue);
    ZqSimpleSvgTextModel other{QString()};
    // From a source of another type just the common part is taken: the stroke arrives, the font
    // stays at its default.
    other.configureWith(&shape);
    QCOMPARE(other.stroke(), QColor(Qt::blue));
    QCOMPARE(other.font(), ZqSimpleSvgParser::DEFAULT_FONT);
    // A null source is accepted and leaves the values as they are.
    other.configureWith(nullptr);
    QCOMPARE(other.stroke(), QColor(Qt::blue));
}

// --- parser ----------------------------------------------------------------------------------

void tst_ZqSvg::gradientsDefinedLateOrUnknown()
{
    // Parsing happens in the constructor, so everything can be queried right away. The model holds
    // one plain colour for a fill or a stroke, and a gradient reference has to be turned into such
    // a colour.
    ZqSimpleSvgParser parser(fixture("gradient_defined_late.svg"));
    QVERIFY(parser.svgRoot() != nullptr);
    const QColor green(0, 255, 0);
    // A reference met before its gradient stays pending during parsing and is settled afterwards,
    // so the order of definitions in the document does not matter.
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "early")->fill(), green);
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "unknownFill")->fill(), QColor(Qt::black));
    // An unknown reference gives black for a stroke as well, not the transparent default of a
    // shape without a stroke.
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "unknownStroke")->stroke(), QColor(Qt::black));
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "group")->fill(), green);
    // A child copies its parent's value of the moment: the default, not the later colour.
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "inheritsPending")->fill(), QColor(Qt::black));
}

void tst_ZqSvg::gradientFlattening()
{
    // Each gradient is reduced to a single colour, because the model has no place for the stops in
    // a fill or stroke.
    ZqSimpleSvgParser parser(fixture("gradient_flattening.svg"));
    QVERIFY(parser.svgRoot() != nullptr);
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "a")->fill(), QColor(Qt::blue));
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "b")->fill(), QColor(Qt::red));
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "c")->fill(), QColor(0, 255, 0));
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "d")->fill(), QColor(Qt::red));
    // The opacity of the stop survives the reduction as the alpha of the colour.
    const QColor halfRed = element<ZqSimpleSvgItemModel>(parser, "e")->fill();
    QCOMPARE(halfRed.rgb(), QColor(Qt::red).rgb());
    QVERIFY(qAbs(halfRed.alphaF() - 0.5) < 0.001);
    // The blank before "stop-opacity" hides that declaration: opaque red.
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "f")->fill(), QColor(Qt::red));
    QCOMPARE(element<ZqSimpleSvgItemModel>(parser, "f")->stroke(), QColor(0, 255, 0));
}

void tst_ZqSvg::lookupsByIllustratorIds()
{
    ZqSimpleSvgParser parser(fixture("ids_illustrator_duplicates.svg"));
    // The id exactly as written in the document. The lookups that follow reach the same object by
    // other spellings.
    ZqSimpleSvgItemModel* logo = parser.getSvgElement(QStringLiteral("logo_2_"));
    QVERIFY(logo != nullptr);
    // Surrounding blanks are trimmed, and an id without the duplicate suffix finds the element
    // that carries one.
    QCOMPARE(parser.getSvgElement(QStringLiteral(" logo ")), logo);
    // An empty id stands for the root here. In failedAndEmptyDocuments() the same call gives null
    // for the document without ids, although that one has a root.
    QCOMPARE(parser.getSvgElement(QString()), parser.svgRoot());
    QCOMPARE(parser.numberOfDuplicatesForSvgElement(QStringLiteral("icon")), 2);
    QVERIFY(parser.hasDuplicatesOfSvgElement(QStringLiteral("icon")));
    QVERIFY(!parser.containsSvgElement(QStringLiteral("nothing")));

    // Found only through Illustrator's escape of the id: returned with a warning.
    QCOMPARE(parser.getSvgElement(QStringLiteral("1st_layer")),
             parser.svgElementsById().value(QStringLiteral("_x31_st_x5F_layer")));
    // A blank is not allowed in an SVG id, so "my layer" finds "my_layer" with a warning. The
    // announcement has to precede the lookup.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(R"(warning: ID \(my layer\) is an invalid SVG ID)"));
    QCOMPARE(parser.getSvgElement(QStringLiteral("my layer")), parser.getSvgElement(QStringLiteral("my_layer")));

    // One id per element.
    const QSet<QString> ids = parser.svgElementsIDs();
    // The set lists the readable form of the ids, with escapes decoded and suffixes cut, as the
    // three checks below show.
    QCOMPARE(ids.size(), 6);
    QVERIFY(ids.contains(QStringLiteral("icon")));
    QVERIFY(ids.contains(QStringLiteral("logo")));
    QVERIFY(ids.contains(QStringLiteral("1st_layer")));

    ZqSimpleSvgParser later(fixture("ids_plain_after_duplicate.svg"));
    // An exact match wins over one found by cutting a suffix: "logo" gives the circle that has
    // this very id, and "logo_2_" still gives the rectangle.
    QCOMPARE(later.getSvgElement(QStringLiteral("logo"))->type(), ZqSimpleSvgItemType::SvgShape);
    QCOMPARE(element<ZqSimpleSvgShapeModel>(later, "logo")->shapeType(), ZqSimpleSvgShapeType::SvgCircle);
    QCOMPARE(element<ZqSimpleSvgShapeModel>(later, "logo_2_")->shapeType(), ZqSimpleSvgShapeType::SvgRectangle);
}

void tst_ZqSvg::usesTextsAndSkippedContent()
{
    // Created before the parser, since unresolved references are reported from its constructor.
    WarningCollector warnings;
    ZqSimpleSvgParser parser(fixture("uses_texts_and_skipped.svg"));
    QVERIFY(parser.svgRoot() != nullptr);

    // A reference to an element further down is resolved to the element object itself. One that
    // leads nowhere keeps a null item and is reported once.
    QCOMPARE(element<ZqSimpleSvgUseModel>(parser, "forward")->hrefItem(), parser.getSvgElement(QStringLiteral("target")));
    QCOMPARE(element<ZqSimpleSvgUseModel>(parser, "dangling")->hrefItem(), nullptr);
    QCOMPARE(warnings.count(QStringLiteral(": can not resolve xlink:href = ")), 1);
    QCOMPARE(element<ZqSimpleSvgUseModel>(parser, "short")->href(), QString());

    // One tspan and no own characters: folded into its text.
    auto* single = element<ZqSimpleSvgTextModel>(parser, "single");
    // The folded text takes over the characters of its span, and the position and font size are
    // read from the text element itself.
    QCOMPARE(single->text(), QStringLiteral("Hello world"));
    QCOMPARE(single->x(), 5.0);
    QCOMPARE(single->font().pointSizeF(), 12.0);
    // Once folded, the span is no element of its own, so its id can not be looked up.
    QVERIFY(!parser.containsSvgElement(QStringLiteral("spanId")));
    // Delivers pending deletions first, so that an object waiting for its end is not counted among
    // the children below.
    deletePostedDeletions();
    // Looks at direct children only, in the order in which they were created, which the indexes
    // below rely on.
    const auto textsOf = [](const QObject* parent) {
        QList<ZqSimpleSvgTextModel*> texts;
        for (QObject* child : parent->children())
            if (auto* text = qobject_cast<ZqSimpleSvgTextModel*>(child))
                texts.append(text);
        return texts;
    };
    const QList<ZqSimpleSvgTextModel*> texts = textsOf(parser.svgRoot());
    QCOMPARE(texts.size(), 4); // "single", and "double" with its two spans as siblings
    QCOMPARE(texts.at(1)->text(), QStringLiteral("Two"));
    QCOMPARE(texts.at(2)->text(), QStringLiteral("spans"));
    QCOMPARE(texts.at(3)->text(), QStringLiteral("here"));

    // Nothing inside a clip path or a mask, however deep, even after a nested clip path.
    for (const char* id : {"clip", "clipGroup", "deepClip", "afterInner", "mask", "deepMask"})
        QVERIFY2(!parser.containsSvgElement(QLatin1String(id)), id);

    // A nested svg element gets a root model of its own. isRoot() therefore does not identify the
    // document's root: compare with svgRoot() for that.
    auto* nested = element<ZqSimpleSvgItemModel>(parser, "insideNested")->parentItemModel();
    QVERIFY(nested != nullptr && nested->isRoot());
    QVERIFY(nested != parser.svgRoot());
    QCOMPARE(nested->parentItemModel(), parser.getSvgElement(QStringLiteral("holder")));
}

void tst_ZqSvg::failedAndEmptyDocuments()
{
    {
        WarningCollector warnings;
        // A syntax error discards the whole document, including elements read before it: the count
        // is 0 and the lookups give null. The failure is reported once.
        ZqSimpleSvgParser parser(fixture("unclosed_tag.svg"));
        QCOMPARE(parser.svgRoot(), nullptr);
        QCOMPARE(parser.svgElementsCount(), 0);
        QCOMPARE(parser.getSvgElement(QStringLiteral("a")), nullptr);
        QCOMPARE(parser.getSvgElement(QString()), nullptr);
        QCOMPARE(warnings.count(QStringLiteral(": parsing failed -")), 1);
    }
    {
        ZqSimpleSvgParser parser(fixture("no_ids.svg"));
        QVERIFY(parser.svgRoot() != nullptr);
        // The count covers elements without an id as well.
        QCOMPARE(parser.svgElementsCount(), 2);
        QCOMPARE(parser.getSvgElement(QString()), nullptr);
        QCOMPARE(parser.numberOfDuplicatesForSvgElement(QStringLiteral("x")), 0);
    }
    {
        WarningCollector warnings;
        ZqSimpleSvgParser missing(fixture("no_such_file.svg"));
        // The additional round brackets make the argument an expression, so that the line can not
        // be read as a function declaration. The URL itself is invalid because its bracket is
        // never closed.
        ZqSimpleSvgParser invalid((QUrl(QStringLiteral("http://[bad"))));
        QCOMPARE(missing.svgRoot(), nullptr);
        QCOMPARE(invalid.svgRoot(), nullptr);
        QCOMPARE(warnings.count(QStringLiteral("warning: can not open")), 1);
        QCOMPARE(warnings.count(QStringLiteral("warning: invalid URL")), 1);
    }

    // The tree goes with the parser.
    auto parser = std::make_unique<ZqSimpleSvgParser>(fixture("no_ids.svg"));
    // The QPointer turns null when the root is destroyed. Delivering the deferred deletions before
    // the check accepts both a direct delete and a deleteLater.
    QPointer<ZqSimpleSvgRootModel> root = parser->svgRoot();
    parser.reset();
    deletePostedDeletions();
    QVERIFY(root.isNull());
}

void tst_ZqSvg::documentWithoutSvgRootFreesItsElements()
{
    // Without an svg element at the top there is no root that could own the rest, yet the elements
    // are built and found by id. The parser has to release them itself.
    auto parser = std::make_unique<ZqSimpleSvgParser>(fixture("lone_group.svg"));
    QCOMPARE(parser->svgRoot(), nullptr);
    QPointer<ZqSimpleSvgItemModel> group = parser->getSvgElement(QStringLiteral("lone"));
    QPointer<ZqSimpleSvgItemModel> shape = parser->getSvgElement(QStringLiteral("shape"));
    QVERIFY(group != nullptr);
    // The relation between group and shape is kept even though the group has no parent in turn.
    QCOMPARE(shape->parentItemModel(), group.data());
    parser.reset();
    deletePostedDeletions();
    QVERIFY(group.isNull());
    QVERIFY(shape.isNull());
}

void tst_ZqSvg::attributes()
{
    ZqSimpleSvgParser parser(fixture("attributes.svg"));
    ZqSimpleSvgRootModel* root = parser.svgRoot();
    QVERIFY(root != nullptr);
    QCOMPARE(QRectF(root->x(), root->y(), root->width(), root->height()), QRectF(0, 0, 100, 50));

    // The root passes nothing down.
    auto* underRoot = element<ZqSimpleSvgRectangleModel>(parser, "underRoot");
    // An element directly below the root shows the defaults, whatever paint the root declares.
    QCOMPARE(underRoot->fill(), QColor(Qt::black));
    QCOMPARE(underRoot->stroke(), QColor(Qt::transparent));
    QCOMPARE(underRoot->strokeWidth(), 1.0);

    // Values read from the document pass through the same limits as the setters: no negative
    // stroke width, opacity at most 1.
    auto* clamped = element<ZqSimpleSvgRectangleModel>(parser, "clamped");
    QCOMPARE(clamped->strokeWidth(), 0.0);
    QCOMPARE(clamped->opacity(), 1.0);
    QCOMPARE(clamped->x(), 0.0);
    QCOMPARE(clamped->radiusX(), 0.0);
    QCOMPARE(clamped->fillRule(), Qt::OddEvenFill);
    QCOMPARE(clamped->strokeLineJoin(), Qt::RoundJoin);
    QCOMPARE(clamped->strokeLineCap(), Qt::FlatCap);

    auto* group = element<ZqSimpleSvgItemModel>(parser, "group");
    // Visibility, transform and opacity belong to the group itself. The child below starts with
    // its own defaults, since a transform copied into it would act twice once the group's is
    // applied too.
    QVERIFY(!group->visible());
    QCOMPARE(group->transform().map(QPointF(0, 0)), QPointF(5, 0));
    auto* inherits = element<ZqSimpleSvgItemModel>(parser, "inherits");
    // Paint is what a child does inherit: fill, stroke width, cap and dash array.
    QCOMPARE(inherits->fill(), QColor(Qt::red));
    QCOMPARE(inherits->strokeWidth(), 3.0);
    QCOMPARE(inherits->strokeLineCap(), Qt::RoundCap);
    QCOMPARE(inherits->strokeDashArray(), group->strokeDashArray());
    // Without this check the comparison above would also hold for two empty texts and prove
    // nothing.
    QVERIFY(!inherits->strokeDashArray().isEmpty());
    QCOMPARE(inherits->opacity(), 1.0);
    QVERIFY(inherits->visible());
    QVERIFY(inherits->transform().isIdentity());
    // "none" is kept as an invalid colour, which differs from transparent and from the default
    // black.
    QVERIFY(!element<ZqSimpleSvgItemModel>(parser, "noFill")->fill().isValid());

    auto* keywords = element<ZqSimpleSvgItemModel>(parser, "keywords");
    QCOMPARE(keywords->fill(), QColor(0, 255, 0));
    QCOMPARE(keywords->fillRule(), Qt::WindingFill);
    QCOMPARE(keywords->stroke(), QColor(0, 0, 255));
    QCOMPARE(keywords->strokeLineJoin(), Qt::BevelJoin);
    QCOMPARE(keywords->strokeLineCap(), Qt::SquareCap);
    QCOMPARE(keywords->strokeMiterLimit(), 7.0);
    QCOMPARE(keywords->strokeOpacity(), 0.0);
    QCOMPARE(keywords->fillOpacity(), 0.25);
    QCOMPARE(keywords->strokeDashOffset(), 1.5);
    QVERIFY(keywords->visible());

    auto* circle = element<ZqSimpleSvgCircleModel>(parser, "circle");
    // Comparing lists checks all numbers in one step, and the report names the index that differs.
    QCOMPARE(QList<double>({circle->centerX(), circle->centerY(), circle->radius()}), QList<double>({1, 2, 3}));
    auto* ellipse = element<ZqSimpleSvgEllipseModel>(parser, "ellipse");
    QCOMPARE(QList<double>({ellipse->centerX(), ellipse->centerY(), ellipse->radiusX(), ellipse->radiusY()}),
             QList<double>({1, 2, 3, 4}));
    auto* line = element<ZqSimpleSvgLineModel>(parser, "line");
    QCOMPARE(QList<double>({line->x1(), line->y1(), line->x2(), line->y2()}), QList<double>({1, 2, 3, 4}));
    QCOMPARE(element<ZqSimpleSvgPathModel>(parser, "path")->subPathsExtremities().size(), 2);
    // A polygon is a polyline model with the closed flag set, there is no separate class for it.
    auto* polygon = element<ZqSimpleSvgPolylineModel>(parser, "polygon");
    QVERIFY(polygon->isClosed());
    QCOMPARE(polygon->toSVGPath(), QStringLiteral("M0, 0L10, 0L10, 10Z"));
    auto* image = element<ZqSimpleSvgImageModel>(parser, "image");
    QCOMPARE(image->bounds(), QRectF(1, 2, 3, 4));
    // The source keeps the relative form written in the document and is not resolved against its
    // location.
    QCOMPARE(image->source(), QUrl(QStringLiteral("pictures/a.png")));
    auto* use = element<ZqSimpleSvgUseModel>(parser, "use");
    // The reference is stored without its leading "#", and hrefItem() gives the very object that a
    // lookup by id returns.
    QCOMPARE(use->href(), QStringLiteral("circle"));
    QCOMPARE(use->hrefItem(), circle);
    QCOMPARE(use->x(), 2.0);
    auto* symbol = element<ZqSimpleSvgSymbolModel>(parser, "symbol");
    QCOMPARE(QRectF(symbol->x(), symbol->y(), symbol->width(), symbol->height()), QRectF(1, 2, 3, 4));

    ZqSimpleSvgParser threeNumbers(fixture("root_viewbox_three_numbers.svg"));
    // The document still gives a root, with width and height left at 0.
    QVERIFY(threeNumbers.svgRoot() != nullptr);
    QCOMPARE(threeNumbers.svgRoot()->width(), 0.0);
    QCOMPARE(threeNumbers.svgRoot()->height(), 0.0);
}

void tst_ZqSvg::fonts()
{
    WarningCollector warnings;
    ZqSimpleSvgParser parser(fixture("fonts.svg"));
    QVERIFY(parser.svgRoot() != nullptr);
    // Returns a copy of the font. The element has to exist and be a text, since the pointer is not
    // checked.
    const auto fontOf = [&parser](const char* id) { return element<ZqSimpleSvgTextModel>(parser, id)->font(); };
    const QFont defaultFont = ZqSimpleSvgParser::DEFAULT_FONT;

    // The family name and the weight are judged separately: "Narrow" remains part of the family
    // and does not count as a weight.
    QCOMPARE(fontOf("lastEntry").family(), QStringLiteral("Arial Narrow"));
    QCOMPARE(fontOf("lastEntry").weight(), defaultFont.weight());
    QCOMPARE(fontOf("boldItalic").family(), QStringLiteral("Arial"));
    QCOMPARE(fontOf("boldItalic").weight(), 700);
    QVERIFY(fontOf("boldItalic").italic());
    QCOMPARE(fontOf("narrowBold").family(), QStringLiteral("PT Sans Narrow"));
    QCOMPARE(fontOf("narrowBold").weight(), 700);
    // Not installed here: its uncamelized guess "P T Sans Narrow" is not kept.
    QCOMPARE(warnings.count(QStringLiteral("\"PTSans-NarrowBold\"")), 1);
    QCOMPARE(warnings.count(QStringLiteral("'font-family' - \"NoSuchFamilyAnywhere\"")), 1);
    // The camel-case PostScript name of an installed family.
    QCOMPARE(fontOf("camelCase").family(), QStringLiteral("Titillium Web"));
    QCOMPARE(fontOf("camelCase").weight(), 400);
    // A second use of the same name must give the same family, again without a warning: the count
    // below covers both texts.
    QCOMPARE(fontOf("camelCaseAgain").family(), QStringLiteral("Titillium Web"));
    QCOMPARE(warnings.count(QStringLiteral("Titillium")), 0);

    // The unit decides which size is set: pt gives a point size, px and a bare number give a pixel
    // size. QFont keeps one of the two and reports -1 for the other.
    QCOMPARE(fontOf("points").pointSizeF(), 12.0);
    QCOMPARE(fontOf("pixels").pixelSize(), 16);
    QCOMPARE(fontOf("plain").pixelSize(), 16);
    // An em size is not applied, so the font keeps the size it started with. "oddWeight" serves
    // for comparison because its size is untouched.
    QCOMPARE(fontOf("em").pointSizeF(), fontOf("oddWeight").pointSizeF());
    QCOMPARE(fontOf("em").pixelSize(), -1);
    // An unknown weight costs one warning and leaves the default weight in place.
    QCOMPARE(warnings.count(QStringLiteral("warning: unknown font-weight value - ")), 1);
    QCOMPARE(fontOf("oddWeight").weight(), defaultFont.weight());
    QCOMPARE(fontOf("styled").weight(), 700);
    QVERIFY(fontOf("styled").italic());
    QVERIFY(fontOf("styled").underline());

    // Fonts are not inherited from groups; a tspan starts from its text's font.
    // (DEFAULT_FONT itself was made before the application: its size is not resolved the same way.)
    const QFont startingFont = fontOf("oddWeight");
    QCOMPARE(startingFont.family(), defaultFont.family());
    auto* inGroup = element<ZqSimpleSvgTextModel>(parser, "inGroup");
    QCOMPARE(inGroup->font(), startingFont);
    QList<ZqSimpleSvgTextModel*> spans;
    // The spans are siblings of their text in the model, so they are searched among the children
    // of its parent, without the text itself.
    for (QObject* child : inGroup->parent()->children())
        if (auto* text = qobject_cast<ZqSimpleSvgTextModel*>(child); text != nullptr && text != inGroup)
            spans.append(text);
    QCOMPARE(spans.size(), 2);
    // The first span changes nothing and equals its text's font. The second one changes the weight
    // to 300 and keeps the family.
    QCOMPARE(spans.at(0)->font(), startingFont);
    QCOMPARE(spans.at(1)->font().weight(), 300);
    QCOMPARE(spans.at(1)->font().family(), defaultFont.family());
}

// --- file cache --------------------------------------------------------------------------

void tst_ZqSvg::fileCacheUrls()
{
    ZqSvgFileCache cache;
    // Both spies are created before the first file is set, because the totals at the end count
    // from the very beginning.
    QSignalSpy changed(&cache, &ZqSvgFileCache::svgFileChanged);
    QSignalSpy loaded(&cache, &ZqSvgFileCache::svgFileLoadedChanged);

    // (QUrl writes the scheme in lower case: both name the same file.)
    for (const char* url : {"qrc:/icons/a.svg", "QRC:/icons/a.svg"}) {
        cache.setsvgFile(QUrl(QLatin1String(url)));
        QVERIFY2(cache.svgFileLoaded(), url);
        QCOMPARE(QRect(cache.viewboxX(), cache.viewboxY(), cache.viewboxWidth(), cache.viewboxHeight()),
                 QRect(0, 0, 20, 10));
        QVERIFY(cache.elementExists(QStringLiteral("disc")));
    }
    // One change for two passes of the loop: the second URL equals the first, so setting it does
    // nothing.
    QCOMPARE(changed.count(), 1);

    // The same URL again: nothing reloaded, nothing signalled.
    QSvgRenderer* renderer = cache.svgRenderer();
    cache.setsvgFile(QUrl(QStringLiteral("qrc:/icons/a.svg")));
    QCOMPARE(changed.count(), 1);
    // The same renderer object shows that the file was not read again.
    QCOMPARE(cache.svgRenderer(), renderer);

    cache.setsvgFile(fixture("filecache_illustrator_ids.svg"));
    QVERIFY(cache.svgFileLoaded());
    QCOMPARE(QRect(cache.viewboxX(), cache.viewboxY(), cache.viewboxWidth(), cache.viewboxHeight()),
             QRect(2, 3, 100, 50));

    WarningCollector warnings;
    // An empty URL is the regular way to unload: no warning, no renderer, and the view box goes
    // back to 0, 0, 1, 1.
    cache.setsvgFile(QUrl());
    QVERIFY(warnings.messages().isEmpty());
    QVERIFY(!cache.svgFileLoaded());
    QCOMPARE(cache.svgRenderer(), nullptr);
    QCOMPARE(QRect(cache.viewboxX(), cache.viewboxY(), cache.viewboxWidth(), cache.viewboxHeight()),
             QRect(0, 0, 1, 1));
    // One change each for a.svg, the second file and the empty URL.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(loaded.count(), 4); // true, false, true, false: once per change of value
}

void tst_ZqSvg::fileCacheFailures()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg><rect");
    // Closing writes the buffered text to disk, so the cache finds the whole of it, a tag that
    // never ends.
    file.close();

    ZqSvgFileCache cache;
    // A good file goes first, so that the checks prove that a failure clears the renderer and the
    // view box of the file before it.
    cache.setsvgFile(fixture("second.svg"));
    // Created after the first load and therefore counts the broken file alone. The change of URL
    // is signalled even though the parsing failed.
    QSignalSpy changed(&cache, &ZqSvgFileCache::svgFileChanged);
    {
        WarningCollector warnings;
        cache.setsvgFile(QUrl::fromLocalFile(path));
        QCOMPARE(warnings.count(QStringLiteral("ZqSvgFileCache warning: failed to parse file")), 1);
    }
    QCOMPARE(changed.count(), 1);
    QVERIFY(!cache.svgFileLoaded());
    QCOMPARE(cache.svgRenderer(), nullptr);
    QCOMPARE(QRect(cache.viewboxX(), cache.viewboxY(), cache.viewboxWidth(), cache.viewboxHeight()),
             QRect(0, 0, 1, 1));
    // Queries on a failed file answer neutral values, silently.
    WarningCollector warnings;
    QVERIFY(!cache.elementExists(QStringLiteral("disc")));
    QVERIFY(cache.boundsOnElement(QStringLiteral("disc")).isNull());
    QVERIFY(cache.qmlTransformForElement(QStringLiteral("disc")).isIdentity());
    QVERIFY(warnings.messages().isEmpty());
}

void tst_ZqSvg::fileCacheLookups()
{
    ZqSvgFileCache cache;
    cache.setsvgFile(fixture("filecache_illustrator_ids.svg"));
    QVERIFY(cache.svgFileLoaded());
    {
        WarningCollector warnings;
        // The element is stored with a duplicate suffix. Finding it by its plain name is an
        // expected case and stays silent.
        QVERIFY(cache.elementExists(QStringLiteral("logo")));
        QCOMPARE(cache.boundsOnElement(QStringLiteral("logo")), QRectF(10, 5, 32, 16));
        QVERIFY(warnings.messages().isEmpty());
    }
    {
        WarningCollector warnings;
        // Found through Illustrator's escape of the leading digit, which is answered correctly but
        // asks for a rename once.
        QCOMPARE(cache.boundsOnElement(QStringLiteral("1st")), QRectF(1, 1, 4, 4));
        QCOMPARE(warnings.count(QStringLiteral("is an invalid SVG ID. Please rename this element")), 1);
    }
    {
        WarningCollector warnings;
        // An empty id gets a neutral answer without a warning from these two calls.
        // qmlTransformForElement() gives the same answer but does warn.
        QVERIFY(cache.boundsOnElement(QString()).isNull());
        QVERIFY(cache.transformForElement(QString()).isIdentity());
        QVERIFY(warnings.messages().isEmpty());
        QVERIFY(cache.qmlTransformForElement(QString()).isIdentity());
        QCOMPARE(warnings.count(QStringLiteral("qmlTransformForElement warning: element")), 1);
        QVERIFY(cache.boundsOnElement(QStringLiteral("nothing")).isNull());
        // The collector covers the whole block, so this count includes the warning for the empty
        // id as well as the one for "nothing".
        QCOMPARE(warnings.count(QStringLiteral("does not exist in SVG")), 2);
    }
    // Bounds at the origin: the element's transform (its parents') unchanged.
    QCOMPARE(cache.qmlTransformForElement(QStringLiteral("scaled")), QTransform::fromScale(2, 2));
    // Elsewhere: about the bounds' corner, (3, 4) here.
    const QTransform moved = cache.qmlTransformForElement(QStringLiteral("moved"));
    QCOMPARE(cache.boundsOnElement(QStringLiteral("moved")).topLeft(), QPointF(3, 4));
    // The transform works on coordinates relative to the element's corner: it scales by 2 and then
    // moves to (3, 4). So (0, 0) gives the corner and (1, 0) gives 3 + 2 = 5 in x.
    QCOMPARE(moved.map(QPointF(0, 0)), QPointF(3, 4));
    QCOMPARE(moved.map(QPointF(1, 0)), QPointF(5, 4));
}

void tst_ZqSvg::fileCacheAsynchronousLoads()
{
    ZqSvgFileCache cache;
    QSignalSpy changed(&cache, &ZqSvgFileCache::svgFileChanged);
    {
        WarningCollector warnings;
        // Returns before the file is loaded. The renderer object exists already, yet until the
        // load is finished the cache answers as if empty: neutral values, the default view box, no
        // signal and no warnings.
        cache.asyncSetSvgFile(fixture("filecache_illustrator_ids.svg"));
        QVERIFY(cache.svgRenderer() != nullptr);
        QVERIFY(!cache.elementExists(QStringLiteral("logo")));
        QVERIFY(cache.boundsOnElement(QStringLiteral("logo")).isNull());
        QVERIFY(cache.transformForElement(QStringLiteral("logo")).isIdentity());
        QVERIFY(cache.qmlTransformForElement(QStringLiteral("logo")).isIdentity());
        QVERIFY(warnings.messages().isEmpty());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cache.viewboxWidth(), 1);
        // The checks above run without returning to the event loop. This macro runs the loop while
        // it waits, so that the end of the load can be handled.
        QTRY_VERIFY_WITH_TIMEOUT(cache.svgFileLoaded(), 10000);
    }
    QCOMPARE(changed.count(), 1);
    QVERIFY(cache.elementExists(QStringLiteral("logo")));

    // A load superseded by a newer file is dropped, whichever ends first.
    cache.asyncSetSvgFile(fixture("second.svg"));
    // Started while the first load may still be running. The rest of the block holds in whatever
    // order the two end.
    cache.asyncSetSvgFile(fixture("filecache_illustrator_ids.svg"));
    // Waits for the worker threads, then for the handling in this thread. The events processed
    // next give a late result of the dropped load its chance to appear, so the count of 2 is a
    // real proof: one change from the first load above and one from here.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QTRY_VERIFY_WITH_TIMEOUT(cache.svgFileLoaded(), 10000);
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(cache.viewboxWidth(), 100);
    QVERIFY(!cache.elementExists(QStringLiteral("disc")));

    // Destroyed while loading: waits for its load instead of freeing a renderer in use.
    auto* loading = new ZqSvgFileCache;
    loading->asyncSetSvgFile(fixture("second.svg"));
    // Passes if the destruction returns without a crash. There is nothing to compare afterwards.
    delete loading;
}

// --- SVG item ----------------------------------------------------------------------------

namespace {

// The item painted at @p size onto a transparent image.
QImage paintedItem(ZqSvgItem& item, const QSize& size)
{
    // The drawing is fitted to the item's size, so the size is set before painting.
    item.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. With a transparent ground, a non-zero alpha later
    // proves that the item painted there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Calls paint() directly, without a window or scene graph. itemDrawnBySceneGraph() covers the
    // way through Qt Quick.
    item.paint(&painter);
    return image;
}

bool isTransparent(const QImage& image)
{
    // Looks at alpha alone and stops at the first painted pixel. An image without pixels counts as
    // transparent.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

bool colourNear(QRgb actual, const QColor& expected, int tolerance = 3)
{
    // Compares channel by channel, alpha included. The tolerance absorbs the rounding of blending
    // and of premultiplied storage, from which pixel() converts back.
    return std::abs(qRed(actual) - expected.red()) <= tolerance && std::abs(qGreen(actual) - expected.green()) <= tolerance
        && std::abs(qBlue(actual) - expected.blue()) <= tolerance
        && std::abs(qAlpha(actual) - expected.alpha()) <= tolerance;
}

} // namespace

void tst_ZqSvg::itemElementIds()
{
    // The cache is declared before the item, so it outlives it.
    ZqSvgFileCache cache;
    cache.setsvgFile(fixture("filecache_illustrator_ids.svg"));
    ZqSvgItem item;
    item.setsvgFileCache(&cache);
    QSignalSpy idChanged(&item, &ZqSvgItem::svgElementIdChanged);

    // "logo" was exported as "logo_2_".
    item.setsvgElementId(QStringLiteral("logo"));
    QVERIFY(item.svgElementIdExists());
    // The item replaces the given id by the one stored in the file, so reading the property back
    // can differ from what was set.
    QCOMPARE(item.svgElementId(), QStringLiteral("logo_2_"));
    QCOMPARE(QRectF(item.svgX(), item.svgY(), item.svgWidth(), item.svgHeight()), QRectF(10, 5, 32, 16));
    QCOMPARE(QSizeF(item.implicitWidth(), item.implicitHeight()), QSizeF(32, 16));
    // The plain name leads to the same stored id again, so there is no second signal.
    item.setsvgElementId(QStringLiteral("logo"));
    QCOMPARE(idChanged.count(), 1);

    // Transforms: the element's own, and about its corner.
    item.setsvgElementId(QStringLiteral("moved"));
    // The first is the bare transform of the element, a scale without a shift. The second one
    // includes the shift to the corner of its bounds.
    QCOMPARE(item.svgTransformForElement(), QTransform::fromScale(2, 2));
    QCOMPARE(item.qmlTransformForElement(), cache.qmlTransformForElement(QStringLiteral("moved")));

    {
        WarningCollector warnings;
        // Blanks around a known id are dropped silently. An id that is not found is kept exactly
        // as given, blanks included, and the single warning names the file.
        item.setsvgElementId(QStringLiteral(" logo "));
        QVERIFY(item.svgElementIdExists());
        QCOMPARE(item.svgElementId(), QStringLiteral("logo_2_"));
        QVERIFY(warnings.messages().isEmpty());
        item.setsvgElementId(QStringLiteral(" nothing "));
        QCOMPARE(warnings.count(QStringLiteral("ZqSvgItem warning: element")), 1);
        QCOMPARE(warnings.count(QStringLiteral("filecache_illustrator_ids.svg")), 1);
    }
    QVERIFY(!item.svgElementIdExists());
    QCOMPARE(item.svgElementId(), QStringLiteral(" nothing "));
    // An unknown element leaves no natural size behind, so a layout does not keep the space of the
    // one shown before.
    QCOMPARE(item.implicitWidth(), 0.0);

    item.setsvgElementId(QStringLiteral("logo"));
    QVERIFY(item.svgElementIdExists());
    {
        WarningCollector warnings;
        // An empty id means that no element is chosen, which is not worth a warning.
        item.setsvgElementId(QString());
        QVERIFY(warnings.messages().isEmpty());
    }
    QVERIFY(!item.svgElementIdExists());
    QCOMPARE(QSizeF(item.implicitWidth(), item.implicitHeight()), QSizeF(0, 0));
    QVERIFY(isTransparent(paintedItem(item, QSize(32, 16))));

    item.setdisplayWholeSvgFile(true);
    // The whole file is shown without any element being selected, so the flag stays false while
    // the bounds come from the view box, (2, 3, 100, 50).
    QVERIFY(!item.svgElementIdExists());
    QCOMPARE(QRectF(item.svgX(), item.svgY(), item.svgWidth(), item.svgHeight()), QRectF(2, 3, 100, 50));
    QCOMPARE(QSizeF(item.implicitWidth(), item.implicitHeight()), QSizeF(100, 50));
    QVERIFY(!isTransparent(paintedItem(item, QSize(100, 50))));
}

void tst_ZqSvg::itemFollowsCacheAndOwnFile()
{
    // A cache still loading serves nothing; its item shows the element once it is loaded.
    auto* cache = new ZqSvgFileCache;
    ZqSvgItem item;
    item.setsvgElementId(QStringLiteral("disc"));
    // The load starts before the item gets the cache, so the item meets a cache that has nothing
    // to serve yet. It must neither find the element nor warn about it.
    cache->asyncSetSvgFile(QUrl(QStringLiteral("qrc:/icons/a.svg")));
    {
        WarningCollector warnings;
        item.setsvgFileCache(cache);
        QVERIFY(!item.svgElementIdExists());
        QVERIFY(warnings.messages().isEmpty());
    }
    // Nothing is set on the item any more: it has to notice by itself that the cache has finished.
    QTRY_VERIFY_WITH_TIMEOUT(item.svgElementIdExists(), 10000);
    QCOMPARE(item.implicitWidth(), 10.0);

    // The cache's destruction only detaches it.
    QSignalSpy cacheChanged(&item, &ZqSvgItem::svgFileCacheChanged);
    // The item does not own the cache. It clears its pointer, signals that once and keeps what it
    // knew about the element.
    delete cache;
    QCOMPARE(item.svgFileCache(), nullptr);
    QCOMPARE(cacheChanged.count(), 1);
    QVERIFY(item.svgElementIdExists());

    // The item's own file, as a local-file URL.
    item.setsvgElementId(QStringLiteral("logo"));
    // From here on the item reads a file of its own, without a shared cache.
    item.setsvgFile(fixture("filecache_illustrator_ids.svg"));
    QVERIFY(item.svgElementIdExists());
    QVERIFY(!isTransparent(paintedItem(item, QSize(32, 16))));

    // An invalid URL drops the own renderer: nothing to show.
    {
        WarningCollector warnings;
        item.setsvgFile(QUrl(QStringLiteral("http://[bad")));
        QVERIFY(warnings.messages().isEmpty());
    }
    QVERIFY(!item.svgElementIdExists());
    QVERIFY(isTransparent(paintedItem(item, QSize(32, 16))));
}

void tst_ZqSvg::itemPaints_data()
{
    // The columns are the three colour settings of the item and the colour expected in the middle
    // of the disc.
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QColor>("replacement");
    QTest::addColumn<QColor>("overlay");
    QTest::addColumn<QColor>("centre");

    // The black replacement has no effect because the switch in the first column is off.
    QTest::newRow("as drawn") << false << QColor(Qt::black) << QColor(Qt::transparent) << QColor(255, 0, 0);
    QTest::newRow("replaced") << true << QColor(Qt::blue) << QColor(Qt::transparent) << QColor(0, 0, 255);
    // Half-transparent white over opaque red.
    QTest::newRow("overlay") << false << QColor(Qt::black) << QColor(255, 255, 255, 128) << QColor(255, 128, 128);
    // A transparent replacement is applied like any other colour and makes the drawing vanish.
    QTest::newRow("transparent replacement") << true << QColor(Qt::transparent) << QColor(Qt::transparent)
                                             << QColor(Qt::transparent);
}

void tst_ZqSvg::itemPaints()
{
    QFETCH(bool, replace);
    QFETCH(QColor, replacement);
    QFETCH(QColor, overlay);
    QFETCH(QColor, centre);

    ZqSvgItem item;
    item.setsvgFile(QUrl(QStringLiteral("qrc:/icons/a.svg")));
    item.setsvgElementId(QStringLiteral("disc"));
    item.setuseReplacementColor(replace);
    item.setreplacementColor(replacement);
    item.setoverlayColor(overlay);
    const QImage image = paintedItem(item, QSize(64, 64));
    QVERIFY2(colourNear(image.pixel(32, 32), centre), qPrintable(QColor(image.pixel(32, 32)).name(QColor::HexArgb)));
    // The disc fills the 64 x 64 image with a radius of 32. The point (3, 3) is 29 away from the
    // middle in both directions, about 41 in all, so it lies outside and must stay untouched by
    // replacement and overlay.
    for (const QPoint corner : {QPoint(3, 3), QPoint(60, 3), QPoint(3, 60), QPoint(60, 60)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
}

void tst_ZqSvg::itemDrawnBySceneGraph()
{
    // A painted item: Qt Quick's software renderer draws it without OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Declared before the item, which hangs under the window's content item and is destroyed
    // first.
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(80, 80);
    ZqSvgItem item(window.contentItem());
    item.setsvgFile(QUrl(QStringLiteral("qrc:/icons/a.svg")));
    item.setsvgElementId(QStringLiteral("disc"));
    item.setSize(QSizeF(64, 64));
    item.setoverlayColor(QColor(255, 255, 255, 128));
    window.show();
    // A window has to be exposed before its rendered content can be relied on, so the picture is
    // taken after this.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Converted to a known format for the pixel checks. They take item coordinates as image
    // pixels, which holds at a device pixel ratio of 1.
    const QImage image = window.grabWindow().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    // Green and blue come from the overlay alone: 255 * 128 / 255 = 128. Red is 255 in both layers
    // and stays.
    QVERIFY2(colourNear(image.pixel(32, 32), QColor(255, 128, 128)),
             qPrintable(QColor(image.pixel(32, 32)).name(QColor::HexArgb)));
    // Outside the disc the window's white shows: the overlay stays on the painted pixels.
    for (const QPoint corner : {QPoint(3, 3), QPoint(60, 3), QPoint(3, 60), QPoint(60, 60)})
        QCOMPARE(image.pixel(corner), qRgb(255, 255, 255));
}

void tst_ZqSvg::itemHitTest()
{
    // 30 x 10: alpha 128 in x 0..10, 127 in x 10..20, nothing in x 20..30.
    ZqSvgItem item;
    item.setsvgFile(fixture("item_alpha_steps.svg"));
    item.setdisplayWholeSvgFile(true);
    item.setSize(QSizeF(30, 10));
    QVERIFY(item.mask().isNull());
    // The mask exists only while something needs it. Switching this on renders the item into an
    // image of its own size, which contains() then reads.
    item.setuseAdvancedContains(true);
    QCOMPARE(item.mask().size(), QSize(30, 10));
    QCOMPARE(qAlpha(item.mask().pixel(5, 5)), 128);
    QCOMPARE(qAlpha(item.mask().pixel(15, 5)), 127);

    const QPointF at128(5, 5);
    const QPointF at127(15, 5);
    const QPointF empty(25, 5);
    // No fill behind the drawing, so the alpha in the mask is that of the SVG content.
    item.setFillColor(Qt::transparent);
    // The two steps lie on either side of the threshold: 128 / 255 is about 0.502 and passes, 127
    // / 255 is about 0.498 and does not.
    item.setcontainsOpacityThreshold(0.5);
    QVERIFY(item.contains(at128));
    QVERIFY(!item.contains(at127));
    QVERIFY(!item.contains(empty));
    // Outside the item's rectangle of 30 x 10, where the mask has no pixel.
    QVERIFY(!item.contains(QPointF(35, 5)));

    // At 1 a pixel has to be fully opaque, so alpha 128 no longer counts.
    item.setcontainsOpacityThreshold(1);
    QVERIFY(!item.contains(at128));

    // An opaque fill covers every pixel of the mask.
    item.setFillColor(Qt::white);
    item.setcontainsOpacityThreshold(0.99);
    QVERIFY(item.contains(at127));
    QVERIFY(item.contains(empty));

    item.setFillColor(Qt::transparent);
    item.setcontainsOpacityThreshold(0.5);
    // Without the mask the plain rectangle decides again, and a point over an empty part is
    // inside.
    item.setuseAdvancedContains(false);
    QVERIFY(item.mask().isNull());
    QVERIFY(item.contains(empty));
    // Clipping needs the mask too, even with the advanced test switched off.
    item.setClip(true);
    QVERIFY(!item.mask().isNull());
    QVERIFY(!item.contains(empty));
    // A new size renders a new mask. An old one would answer for the wrong places.
    item.setSize(QSizeF(60, 20));
    QCOMPARE(item.mask().size(), QSize(60, 20));
}

// --- image provider ----------------------------------------------------------------------

void tst_ZqSvg::providerSizes_data()
{
    QTest::addColumn<QString>("id");
    // The size asked for by the caller, as Image.sourceSize does. A default QSize() means that
    // none was asked for.
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");

    // "logo" of icons/a.svg is 32 x 16.
    QTest::newRow("natural") << "icons/a.svg#logo" << QSize() << QSize(32, 16);
    // One side given: the other follows the proportions of 32 x 16, so 64 wide makes 32 high.
    QTest::newRow("width") << "icons/a.svg#logo?width=64" << QSize() << QSize(64, 32);
    QTest::newRow("height") << "icons/a.svg#logo?height=64" << QSize() << QSize(128, 64);
    // Both sides given: they are used as they are, and the proportions are lost.
    QTest::newRow("stretched") << "icons/a.svg#logo?width=10&height=10" << QSize() << QSize(10, 10);
    QTest::newRow("scale") << "icons/a.svg#logo?scale=2" << QSize() << QSize(64, 32);
    // The scale acts on the size that width and height have produced: 64 x 32 halved is 32 x 16.
    QTest::newRow("width and scale") << "icons/a.svg#logo?width=64&scale=0.5" << QSize() << QSize(32, 16);
    // 32 * 0.001 would round to 0. Each side is kept at 1 or more, so the image is not null.
    QTest::newRow("at least 1") << "icons/a.svg#logo?scale=0.001" << QSize() << QSize(1, 1);
    // A requested size replaces width, height and scale altogether.
    QTest::newRow("source size wins") << "icons/a.svg#logo?width=64&scale=3" << QSize(7, 9) << QSize(7, 9);
    QTest::newRow("key case") << "icons/a.svg#logo?WIDTH=64" << QSize() << QSize(64, 32);
    QTest::newRow("later key wins") << "icons/a.svg#logo?width=64&width=16" << QSize() << QSize(16, 8);
    // A value that is no number is ignored, and the natural size is used.
    QTest::newRow("not a number") << "icons/a.svg#logo?width=wide" << QSize() << QSize(32, 16);
    QTest::newRow("leading slash") << "/icons/a.svg#logo" << QSize() << QSize(32, 16);
    QTest::newRow("whole file") << "icons/a.svg" << QSize() << QSize(20, 10);
    // A second "#" makes the id ambiguous, and the file is drawn as a whole. The query still
    // applies: 40 wide gives 20 high for the view box of 20 x 10.
    QTest::newRow("two elements: whole file") << "icons/a.svg#logo#disc?width=40" << QSize() << QSize(40, 20);
}

void tst_ZqSvg::providerSizes()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);

    QSize size;
    const QImage image = ZqSVGImageProvider::requestQImage(id, &size, requested);
    QCOMPARE(image.size(), expected);
    // The size reported through the pointer must be that of the returned image, since Qt Quick
    // takes the implicit size from it.
    QCOMPARE(size, expected);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    // requestImageSize() has no parameter for a requested size, so the two agree just in the rows
    // without one.
    if (requested.isEmpty())
        QCOMPARE(ZqSVGImageProvider::requestImageSize(id), expected);
}

void tst_ZqSvg::providerFailures()
{
    struct Failure
    {
        const char* id;
        // Size of the transparent image that stands in for the result: 100 x 100, or a square of
        // the width given in the query.
        QSize size;
        const char* warning;
    };
    const Failure failures[] = {
        {"icons/a.svg#", QSize(100, 100), "ZqSVGImageProvider warning: empty SVG element ID is not allowedicons/a.svg#"},
        {"icons/a.svg#?width=50", QSize(50, 50), "ZqSVGImageProvider warning: empty SVG element ID is not allowed"},
        {"icons/a.svg#nothing", QSize(100, 100),
         "ZqSVGImageProvider warning: element 'nothing' does not exist in SVG file icons/a.svg"},
        {"icons/missing.svg#logo", QSize(100, 100), "ZqSVGImageProvider warning: invalid SVG file :/icons/missing.svg"},
        {"", QSize(100, 100), "ZqSVGImageProvider warning: empty string is not a valid ID in requestImage"},
    };
    for (const Failure& failure : failures) {
        // A fresh collector per case, so that each warning is counted for its own id.
        WarningCollector warnings;
        // The size pointer may be null when the caller does not need it.
        const QImage image = ZqSVGImageProvider::requestQImage(QLatin1String(failure.id), nullptr, QSize());
        QCOMPARE(image.size(), failure.size);
        QVERIFY2(isTransparent(image), failure.id);
        QVERIFY2(warnings.count(QLatin1String(failure.warning)) == 1, qPrintable(warnings.messages().join('\n')));
        QCOMPARE(ZqSVGImageProvider::requestImageSize(QLatin1String(failure.id)), QSize(-1, -1));
    }

    ZqSVGImageProvider::showErrorsAsImage = true;
    const QImage error = ZqSVGImageProvider::requestQImage(QStringLiteral("icons/a.svg#nothing"), nullptr, QSize());
    // The switch is static and shared by all tests. It is reset before the checks because a
    // failing QCOMPARE leaves the function at once.
    ZqSVGImageProvider::showErrorsAsImage = false;
    QCOMPARE(error.size(), QSize(100, 100));
    // The visible error image is opaque, hence a format without alpha, with a dark frame on a
    // white ground.
    QCOMPARE(error.format(), QImage::Format_RGB32);
    QCOMPARE(error.pixel(50, 1), qRgb(0, 0, 0)); // frame
    QCOMPARE(error.pixel(50, 10), qRgb(255, 255, 255));
}

void tst_ZqSvg::providerColours()
{
    struct Case
    {
        // Appended to the file name. A "#" inside a colour is written as %23, because a plain one
        // would start an element id.
        const char* query;
        // Expected at (5, 5), the middle of the disc.
        QColor centre;
        // Expected at (15, 5), next to the disc. A fill colour shows here, and a replacement
        // colour covers the fill too: blue with lime gives lime in both places.
        QColor outside;
        // "true" in any case and "1" make the image opaque, in a format without alpha where empty
        // parts turn black. Another word such as "yes" leaves it transparent.
        QImage::Format format;
    };
    // The whole file, 20 x 10: the red disc on the left, nothing on the right.
    const Case cases[] = {
        {"", QColor(255, 0, 0), QColor(Qt::transparent), QImage::Format_ARGB32_Premultiplied},
        {"?replacementcolor=%23336699", QColor(0x33, 0x66, 0x99), QColor(Qt::transparent),
         QImage::Format_ARGB32_Premultiplied},
        {"?fillcolor=blue&replacementcolor=transparent", QColor(0, 0, 255), QColor(0, 0, 255),
         QImage::Format_ARGB32_Premultiplied},
        {"?fillcolor=blue&replacementcolor=lime", QColor(0, 255, 0), QColor(0, 255, 0),
         QImage::Format_ARGB32_Premultiplied},
        {"?overlaycolor=%2380ffffff", QColor(255, 128, 128), QColor(Qt::transparent),
         QImage::Format_ARGB32_Premultiplied},
        {"?opaque=TRUE", QColor(255, 0, 0), QColor(0, 0, 0), QImage::Format_RGB32},
        {"?opaque=1", QColor(255, 0, 0), QColor(0, 0, 0), QImage::Format_RGB32},
        {"?opaque=yes", QColor(255, 0, 0), QColor(Qt::transparent), QImage::Format_ARGB32_Premultiplied},
    };
    for (const Case& test : cases) {
        const QImage image =
            ZqSVGImageProvider::requestQImage(QStringLiteral("icons/a.svg") + QLatin1String(test.query), nullptr, QSize());
        QCOMPARE(image.size(), QSize(20, 10));
        QVERIFY2(image.format() == test.format, test.query);
        QVERIFY2(colourNear(image.pixel(5, 5), test.centre, 4), test.query);
        QVERIFY2(colourNear(image.pixel(15, 5), test.outside), test.query);
    }
}

void tst_ZqSvg::providerLocalFilesAndCache()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.svg"));
    // As ZqSvgImage writes an absolute path: "~file/" then the path with its root.
    const QString id = QStringLiteral("~file/") + path + QStringLiteral("#logo?width=64");
    // The id relies on an absolute path that starts with a slash, so that two slashes follow
    // "~file".
    QVERIFY(path.startsWith(QLatin1Char('/')));
    {
        WarningCollector warnings;
        // The file does not exist yet. This failed request also leaves its mark in the cache,
        // which the next step depends on.
        ZqSVGImageProvider::requestQImage(id, nullptr, QSize());
        QCOMPARE(warnings.count(QStringLiteral("invalid SVG file :/~file/")), 1);
    }
    QVERIFY(QFile::copy(fixture("filecache_illustrator_ids.svg").toLocalFile(), path));
    // Missing until the cache is cleared.
    QCOMPARE(ZqSVGImageProvider::requestImageSize(id), QSize(-1, -1));
    // The cache remembers failures as well, so a file that appears later is seen after this call.
    ZqSVGImageProvider::clearSvgFilesCache();
    // "logo" is stored as "logo_2_".
    QCOMPARE(ZqSVGImageProvider::requestImageSize(id), QSize(64, 32));
    QCOMPARE(ZqSVGImageProvider::requestQImage(id, nullptr, QSize()).size(), QSize(64, 32));

    // Without the cache every request reads the file again.
    ZqSVGImageProvider::clearSvgFilesCache();
    // The cache is emptied first and then bypassed, so an earlier entry can not answer. Removing
    // the file below shows at once in the result.
    ZqSVGImageProvider::useSvgFilesCache = false;
    QCOMPARE(ZqSVGImageProvider::requestImageSize(id), QSize(64, 32));
    QVERIFY(QFile::remove(path));
    QCOMPARE(ZqSVGImageProvider::requestImageSize(id), QSize(-1, -1));
    // Static like the cache itself, so it is switched on again for the tests that follow.
    ZqSVGImageProvider::useSvgFilesCache = true;

    ZqSvgImageProviderHelper helper;
    const QString element = QStringLiteral("icons/a.svg#logo?width=64");
    // The helper accepts the URL with or without its prefix, in any case, and with a single slash
    // after the scheme.
    for (const QString& prefix : {QStringLiteral("image://zqsvg/"), QStringLiteral("IMAGE://ZQSVG/"),
                                  QStringLiteral("image://Zqsvg/"), QStringLiteral("image:/zqsvg/"), QString()})
        QCOMPARE(helper.requestImageSize(prefix + element), QSize(64, 32));
    QCOMPARE(helper.requestImageSize(QStringLiteral("image://zqsvg/icons/a.svg#nothing")), QSize(-1, -1));
}

void tst_ZqSvg::providerServedByPreparedEngines()
{
    // Different sources: Qt Quick keeps loaded images in a cache shared by all engines.
    for (const bool prepared : {false, true}) {
        // The provider's name is written with a capital on purpose: the engine looks providers up
        // without regard to case.
        const QByteArray qml = "import QtQuick\nImage { source: \"image://Zqsvg/icons/a.svg#logo?width="
            + QByteArray(prepared ? "64" : "48") + "\" }";
        QQmlEngine engine;
        if (prepared)
            ZqQuick::initializeEngine(&engine);
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/provider-test.qml")));
        // Also keeps the expected complaint about the missing provider out of the test output.
        WarningCollector warnings;
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image != nullptr, qPrintable(component.errorString()));
        const int ready = 1; // Image.Ready
        // Waits until the status leaves Loading instead of waiting for Ready, because the engine
        // without the provider ends in another state.
        QTRY_VERIFY_WITH_TIMEOUT(image->property("status").toInt() != 2, 10000); // Image.Loading
        QCOMPARE(image->property("status").toInt() == ready, prepared);
        if (prepared)
            QCOMPARE(image->property("implicitWidth").toReal(), 64.0);
    }
}

void tst_ZqSvg::providerFromSeveralThreads()
{
    // Each request reads the cache and draws with a cached renderer while another
    // thread empties the cache.
    std::vector<std::thread> threads;
    // The workers count wrong results here instead of using QCOMPARE, which belongs in the test's
    // own thread. The counter is atomic because they all write to it.
    QAtomicInt wrong = 0;
    for (int t = 0; t < 4; ++t) {
        // The number is captured by value, since the loop changes it while the threads run. The
        // counter is captured by reference and outlives them because of the joins below.
        threads.emplace_back([t, &wrong]() {
            for (int i = 0; i < 50; ++i) {
                // Thread 0 empties the cache at every fifth pass, ten times in all, and goes on
                // drawing like the others.
                if (t == 0 && i % 5 == 0)
                    ZqSVGImageProvider::clearSvgFilesCache();
                const QImage image = ZqSVGImageProvider::requestQImage(
                    QStringLiteral("icons/a.svg#disc?width=%1").arg(10 + t), nullptr, QSize());
                // "disc" is as high as it is wide, so the height equals the width asked for. Each
                // thread has its own width, from 10 to 13, so an image mixed up between threads
                // would be noticed.
                if (image.size() != QSize(10 + t, 10 + t))
                    wrong.fetchAndAddRelaxed(1);
            }
        });
    }
    // All threads have to be joined before the vector goes, because destroying a running
    // std::thread ends the program. The joins also make the final value visible to the relaxed
    // read.
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(wrong.loadRelaxed(), 0);
}

// Creates the application object before the tests run, which fonts, windows and painting need. The
// moc output is included below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_ZqSvg)
#include "tst_zqsvg.moc"
