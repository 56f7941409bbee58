/*
 * Converts between SVG text and Qt geometry: it writes path data for basic shapes, finds points on
 * paths, translates element ids to and from Illustrator's escaped form, and reads transforms and
 * colours. The methods are const and work from their arguments, with one shared instance handed to
 * C++ and QML alike. String overloads mostly parse and then pass on to the overload for points or
 * QPainterPath. Input that can't be parsed gives an empty or default result, in some cases with a
 * logged warning, and no exception is thrown here.
 */
#include "zqsvgutils.h"

#include <QtMath>
#include <QDebug>
#include <QJSEngine>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/zqquickgeneral.h>

// The values that SVG gives a shape when an attribute is absent. No stroke is expressed as a
// transparent colour.
const double ZqSvgUtils::DEFAULT_OPACITY = 1.0;
const QColor ZqSvgUtils::DEFAULT_FILL = QColor(Qt::black);
const double ZqSvgUtils::DEFAULT_FILL_OPACITY = 1.0;
const Qt::FillRule ZqSvgUtils::DEFAULT_FILL_RULE = Qt::WindingFill;
const QColor ZqSvgUtils::DEFAULT_STROKE = QColor(Qt::transparent);
const double ZqSvgUtils::DEFAULT_STROKE_OPACITY = 1.0;
const double ZqSvgUtils::DEFAULT_STROKE_WIDTH = 1.0;
const Qt::PenCapStyle ZqSvgUtils::DEFAULT_STROKE_LINECAP = Qt::FlatCap;
const Qt::PenJoinStyle ZqSvgUtils::DEFAULT_STROKE_LINEJOIN = Qt::SvgMiterJoin;
const double ZqSvgUtils::DEFAULT_STROKE_MITERLIMIT = 4.0;
const QString ZqSvgUtils::DEFAULT_STROKE_DASHARRAY = QString();
const double ZqSvgUtils::DEFAULT_STROKE_DASHOFFSET = 0.0;
const int ZqSvgUtils::MAXIMUM_ADOBE_ILLUSTRATOR_PROOF_ID_CHECKS = 5;

// Takes one to three digits per channel, each with an optional percent sign. Signs and decimals
// don't match, while values such as 300 do and are limited later in parseColor().
const QRegularExpression ZqSvgUtils::REGEXP_RGB_COLOR(
    QStringLiteral("^rgb\\(\\s*([0-9]{1,3}\\s*%?)\\s*,\\s*([0-9]{1,3}\\s*%?)\\s*,\\s*([0-9]{1,3}\\s*%?)\\s*\\)$"));
// The characters 0 to 9 have the codes 30 to 39 in hexadecimal, so "_x31_" stands for a leading 1.
const QRegularExpression ZqSvgUtils::REGEXP_ADOBE_ILLUSTRATOR_ID_STARTING_WITH_A_NUMBER(QStringLiteral("^_x3\\d_"));
// Matches a number between underscores at the very end, as in "layer_2_".
const QRegularExpression ZqSvgUtils::REGEXP_ADOBE_ILLUSTRATOR_DUPLICATE_ID_SUFFIX(QStringLiteral("_(\\d+)_$"));
const QRegularExpression ZqSvgUtils::REGEXP_ADOBE_ILLUSTRAOTR_SPECIAL_CHARACTERS_AS_HEXA(
    QStringLiteral("_x([a-fA-F0-9][a-fA-F0-9])_"));

namespace {

const QRegularExpression s_svgUtilsStartsWithDigit(QStringLiteral("^\\d"));
const QRegularExpression s_svgUtilsStartsWithMinus(QStringLiteral("^-"));
// Inside the brackets the bar is a literal character, so it is stripped just like semicolons and
// commas.
const QRegularExpression s_svgUtilsTransformSeparators(QStringLiteral("[;|,]+"));

// "^0" to "^9": the leading digit of an id, one pattern per digit.
const QList<QRegularExpression>& s_svgUtilsLeadingDigits()
{
    // Built once on the first call, so that the patterns are not compiled again for each id.
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> list;
        for (int digit = 0; digit < 10; ++digit)
            list.append(QRegularExpression(QStringLiteral("^%1").arg(digit)));
        return list;
    }();
    return patterns;
}

// Characters that Illustrator writes as "_xHH_" (after "_" itself and the leading digit or minus).
const std::pair<const char*, const char*> s_svgUtilsEscapedCharacters[] = {
    {"$", "_x24_"}, {"(", "_x28_"}, {")", "_x29_"}, {"/", "_x2F_"}, {"<", "_x3C_"}, {">", "_x3E_"}, {"~", "_x7E_"},
};

// Six significant digits with a point as decimal sign in any locale: 123.4567 becomes "123.457"
// and 1234567 becomes "1.23457e+06". All path and matrix text here has this precision.
inline QString s_svgNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString s_svgPolylineText(const QList<QPointF>& points)
{
    QString text;
    // The first point starts the path and the others draw lines: (0,0) and (10,5) give "M0, 0L10,
    // 5". An empty list gives empty text.
    for (qsizetype i = 0; i < points.size(); ++i)
        text += QStringLiteral("%1%2, %3")
                    .arg(i == 0 ? QLatin1Char('M') : QLatin1Char('L'))
                    .arg(s_svgNumber(points.at(i).x()), s_svgNumber(points.at(i).y()));
    return text;
}

QList<QPointF> s_svgPointsOfNumbers(const QList<double>& numbers)
{
    QList<QPointF> points;
    points.reserve(numbers.size() / 2);
    // Pairs up x and y values; a last number without a partner would be ignored, so callers reject
    // odd counts first.
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        points.append(QPointF(numbers.at(i), numbers.at(i + 1)));
    return points;
}

// Radius limited to half the extent, carrying the extent's sign.
double s_svgSafeRadius(double extent, double radius)
{
    // For extent 10 a radius of 8 becomes 5, so opposite corners can't overlap. For extent -10 a
    // radius of 3 becomes -3, which lets the same path formulas draw the mirrored shape. A
    // negative radius becomes zero.
    const double limited = qMax(0.0, qMin(qAbs(extent) / 2.0, radius));
    return extent < 0 ? -limited : limited;
}

} // namespace

ZqSvgUtils::ZqSvgUtils(QObject* parent)
    : QObject(parent)
{
    // Without this the QML engine could take ownership of the object returned by qmlSingleton()
    // and delete it, although it is a static that must not be deleted.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqSvgUtils& ZqSvgUtils::instance()
{
    static ZqSvgUtils utils;
    return utils;
}

// Every engine gets the same object, which is why its ownership stays on the C++ side.
QObject* ZqSvgUtils::qmlSingleton(QQmlEngine*, QJSEngine*)
{
    return &instance();
}

// The far corner is computed once and reused: x 1, y 2, width 10 and height 5 give "M1 2 L11 2 L11
// 7 L1 7 Z".
QString ZqSvgUtils::pathForRectangle(double x, double y, double width, double height) const
{
    return QStringLiteral("M%1 %2 L%3 %2 L%3 %4 L%1 %4 Z")
        .arg(s_svgNumber(x), s_svgNumber(y), s_svgNumber(x + width), s_svgNumber(y + height));
}

QString ZqSvgUtils::pathForRoundedRectangle(double x, double y, double width, double height, double radiusX,
                                            double radiusY) const
{
    const double rx = s_svgSafeRadius(width, radiusX);
    const double ry = s_svgSafeRadius(height, radiusY);
    // qFuzzyCompare() is relative and useless against zero, so 1 is added to both sides. If either
    // radius is zero the corners are square.
    if (qFuzzyCompare(rx + 1.0, 1.0) || qFuzzyCompare(ry + 1.0, 1.0))
        return pathForRectangle(x, y, width, height);

    // Distance of a Bézier control point from the corner, as a fraction of the radius, for the
    // usual approximation of a quarter ellipse. It is about 0.4477, so with radius 10 the control
    // points lie about 4.48 from the corner.
    const double k = 1.0 - 4.0 * (M_SQRT2 - 1.0) / 3.0;
    const auto point = [](double px, double py) { return s_svgNumber(px) + QLatin1Char(' ') + s_svgNumber(py); };
    const auto curve = [&point](double x1, double y1, double x2, double y2, double x3, double y3) {
        return QStringLiteral(" C") + point(x1, y1) + QLatin1Char(' ') + point(x2, y2) + QLatin1Char(' ')
            + point(x3, y3);
    };
    // Starts after the top left corner and follows the top, right, bottom and left edges, each
    // followed by its corner curve, ending where it began.
    QString text = QStringLiteral("M") + point(x + rx, y);
    text += QStringLiteral(" L") + point(x + width - rx, y);
    text += curve(x + width - k * rx, y, x + width, y + k * ry, x + width, y + ry);
    text += QStringLiteral(" L") + point(x + width, y + height - ry);
    text += curve(x + width, y + height - k * ry, x + width - k * rx, y + height, x + width - rx, y + height);
    text += QStringLiteral(" L") + point(x + rx, y + height);
    text += curve(x + k * rx, y + height, x, y + height - k * ry, x, y + height - ry);
    text += QStringLiteral(" L") + point(x, y + ry);
    text += curve(x, y + k * ry, x + k * rx, y, x + rx, y) + QStringLiteral(" Z");
    return text;
}

QString ZqSvgUtils::pathForCircle(double center, double centerY, double radius) const
{
    return pathForEllipse(center, centerY, radius, radius);
}

QString ZqSvgUtils::pathForEllipse(double centerX, double centerY, double radiusX, double radiusY) const
{
    // Two half arcs, from the leftmost point to the rightmost and back. A single arc can't do it,
    // since an SVG arc whose ends coincide draws nothing.
    return QStringLiteral("M%1, %2 a %3, %4 0 1,1 %5, 0 a %3, %4 0 1,1 -%5, 0")
        .arg(s_svgNumber(centerX - radiusX), s_svgNumber(centerY), s_svgNumber(radiusX), s_svgNumber(radiusY),
             s_svgNumber(2.0 * radiusX));
}

QString ZqSvgUtils::pathForLine(double x1, double y1, double x2, double y2) const
{
    return QStringLiteral("M%1, %2 L%3, %4").arg(s_svgNumber(x1), s_svgNumber(y1), s_svgNumber(x2), s_svgNumber(y2));
}

QString ZqSvgUtils::pathForPolyline(const QString& points) const
{
    if (points.isEmpty())
        return QString();
    const QList<double> numbers = ZqGraphicsHelpers::parseNumbersList(points);
    // An odd count leaves a coordinate without a partner, so the whole text is rejected with a
    // warning. pointsListForPolyline() rejects it silently.
    if ((numbers.size() % 2) != 0) {
        qCWarning(ZqQuickGeneral).noquote()
            << Q_FUNC_INFO << QStringLiteral("warning: invalid value for point'") + points + QLatin1Char('\'');
        return QString();
    }
    return s_svgPolylineText(s_svgPointsOfNumbers(numbers));
}

QString ZqSvgUtils::pathForPolyline(const QList<QPointF>& points) const
{
    return s_svgPolylineText(points);
}

QString ZqSvgUtils::pathForPolygon(const QString& points) const
{
    const QString text = pathForPolyline(points);
    // The closing command is added only to existing path data, so rejected or empty input stays
    // empty.
    return text.isEmpty() ? text : text + QLatin1Char('Z');
}

QPolygonF ZqSvgUtils::qpolygonForPolyline(const QString& points) const
{
    return QPolygonF(pointsListForPolyline(points));
}

QList<QPointF> ZqSvgUtils::pointsListForPolyline(const QString& points) const
{
    if (points.isEmpty())
        return {};
    const QList<double> numbers = ZqGraphicsHelpers::parseNumbersList(points);
    if ((numbers.size() % 2) != 0)
        return {};
    return s_svgPointsOfNumbers(numbers);
}

QString ZqSvgUtils::pathForPolylinePointsList(const QList<QPointF>& pointsList) const
{
    return s_svgPolylineText(pointsList);
}

QPainterPath ZqSvgUtils::qpainterPathForPath(const QString& path) const
{
    return ZqGraphicsHelpers::convertSVGPath(path);
}

QPointF ZqSvgUtils::getFirstPointOfPath(const QString& path) const
{
    if (path.isEmpty())
        return QPointF();
    const QPainterPath painterPath = ZqGraphicsHelpers::convertSVGPath(path);
    // A path without elements gives (0,0), which callers can't tell from a path that really starts
    // at the origin.
    return painterPath.elementCount() > 0 ? QPointF(painterPath.elementAt(0)) : QPointF();
}

QPointF ZqSvgUtils::getLastPointOfPath(const QString& path) const
{
    if (path.isEmpty())
        return QPointF();
    const QPainterPath painterPath = ZqGraphicsHelpers::convertSVGPath(path);
    return painterPath.elementCount() > 0 ? painterPath.currentPosition() : QPointF();
}

std::pair<QPointF, QPointF> ZqSvgUtils::getFirstAndLastPointsOfPath(const QString& path) const
{
    if (path.isEmpty())
        return {};
    return getFirstAndLastPointsOfPath(ZqGraphicsHelpers::convertSVGPath(path));
}

std::pair<QPointF, QPointF> ZqSvgUtils::getFirstAndLastPointsOfPath(const QPainterPath& painterPath) const
{
    const int count = painterPath.elementCount();
    if (count == 0)
        return {};
    // QPainterPath stores a curve as three elements with its end point last, so the last element
    // is an end point and not a control point.
    return {QPointF(painterPath.elementAt(0)), QPointF(painterPath.elementAt(count - 1))};
}

QList<std::pair<QPointF, QPointF>> ZqSvgUtils::getSubPathsExtremitiesOfPath(const QString& path) const
{
    if (path.isEmpty())
        return {};
    return getSubPathsExtremitiesOfPath(ZqGraphicsHelpers::convertSVGPath(path));
}

// Walks the elements and keeps the first and last point of the current sub-path; a new move ends
// that sub-path and opens the next. "M0,0 L10,0 M5,5 L5,9" gives (0,0) with (10,0) and (5,5) with
// (5,9). A lone move gives a pair of equal points.
QList<std::pair<QPointF, QPointF>> ZqSvgUtils::getSubPathsExtremitiesOfPath(const QPainterPath& painterPath) const
{
    QList<std::pair<QPointF, QPointF>> extremities;
    bool running = false;
    QPointF first;
    QPointF last;
    const int count = painterPath.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = painterPath.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            if (running)
                extremities.append({first, last});
            running = true;
            first = last = QPointF(element);
            break;
        case QPainterPath::LineToElement:
            last = QPointF(element);
            break;
        case QPainterPath::CurveToElement:
            // Element i is the first control point and the end point is two further on. The two
            // data elements are then passed over by the default case.
            if (i + 2 < count)
                last = QPointF(painterPath.elementAt(i + 2));
            else
                qWarning().noquote() << Q_FUNC_INFO << ": invalid QPainterPath";
            break;
        default:
            break;
        }
    }
    // No move follows the last sub-path, so it is added here.
    if (running)
        extremities.append({first, last});
    return extremities;
}

QPointF ZqSvgUtils::getPointAt(const QString& path, double value) const
{
    return getPointAt(ZqGraphicsHelpers::convertSVGPath(path), value);
}

QPointF ZqSvgUtils::getPointAt(const QPainterPath& painterPath, double value) const
{
    // Takes a fraction of the path's length and limits it to 0 to 1: 0.25 on a path 40 long is the
    // point at length 10.
    const double fraction = qBound(0.0, value, 1.0);
    if (painterPath.isEmpty())
        return painterPath.pointAtPercent(0);
    // Qt's percentage is not proportional to length on curves, so the length is first converted to
    // the matching percentage.
    return painterPath.pointAtPercent(painterPath.percentAtLength(painterPath.length() * fraction));
}

QString ZqSvgUtils::convertSvgIdToAdobeIllustratorId(const QString& svgId) const
{
    if (svgId.isEmpty())
        return svgId;
    QString id = svgId;
    // Underscores go first, because the later escapes contain underscores that must not be escaped
    // again. "1 a_b" turns into "1 a_x5F_b", then "_x31_ a_x5F_b", and finally "_x31__a_x5F_b".
    id.replace(QLatin1Char('_'), QStringLiteral("_x5F_"));
    if (s_svgUtilsStartsWithDigit.match(id).hasMatch()) {
        const int digit = id.at(0).digitValue();
        if (digit >= 0 && digit <= 9)
            id.replace(s_svgUtilsLeadingDigits().at(digit), QStringLiteral("_x3%1_").arg(digit));
    } else if (s_svgUtilsStartsWithMinus.match(id).hasMatch()) {
        id.replace(s_svgUtilsStartsWithMinus, QStringLiteral("_x2D_"));
    }
    for (const auto& [character, escape] : s_svgUtilsEscapedCharacters)
        id.replace(QLatin1String(character), QLatin1String(escape));
    // Spaces come last, since the plain underscores they become would otherwise be escaped too.
    id.replace(QLatin1Char(' '), QLatin1Char('_'));
    return id;
}

// Undoes the escapes, but not without loss: a plain underscore may have been a space and stays an
// underscore, so "_x31__a_x5F_b" comes back as "1_a_b".
QString ZqSvgUtils::convertAdobeIllustratorIdToSvgId(const QString& adobeIllustratorId,
                                                     bool removeDuplicationSuffix) const
{
    if (adobeIllustratorId.isEmpty())
        return adobeIllustratorId;
    QString id = adobeIllustratorId;
    if (removeDuplicationSuffix) {
        // The suffix is cut before decoding, so a decoded underscore can't be taken for part of
        // it. An id that ends in such a number by itself is shortened as well.
        const QRegularExpressionMatch suffix = REGEXP_ADOBE_ILLUSTRATOR_DUPLICATE_ID_SUFFIX.match(id);
        if (suffix.hasMatch())
            id.truncate(suffix.capturedStart());
    }
    if (REGEXP_ADOBE_ILLUSTRATOR_ID_STARTING_WITH_A_NUMBER.match(id).hasMatch()) {
        for (int digit = 0; digit < 10; ++digit)
            id.replace(QStringLiteral("_x3%1_").arg(digit), QString::number(digit));
    } else if (id.startsWith(QLatin1String("_x2D_"))) {
        id.replace(QLatin1String("_x2D_"), QLatin1String("-"));
    }
    // Matches are searched in an unchanged copy, as the loop edits the id. It also keeps text
    // formed by decoding from being decoded again: "_x5F_x24_x5F_" becomes "_x24_" and stops
    // there.
    const QString escaped = id;
    QRegularExpressionMatchIterator matches = REGEXP_ADOBE_ILLUSTRAOTR_SPECIAL_CHARACTERS_AS_HEXA.globalMatch(escaped);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QChar character(char16_t(match.captured(1).toUShort(nullptr, 16)));
        // Replaces each occurrence of this escape, so a repeated match later finds nothing more to
        // do.
        id.replace(match.captured(0), QString(character));
    }
    return id;
}

// Reads a list such as "translate(10,0) scale(2)". Each step is put in front of those before it,
// so the rightmost acts on a point first, as SVG defines: (1,1) is scaled to (2,2) and then moved
// to (12,2). Steps that can't be read are logged and skipped, and the rest still apply.
QTransform ZqSvgUtils::parseSvgTransform(const QString& svgTransform) const
{
    QTransform transform;
    if (svgTransform.isEmpty())
        return transform;
    // Trimming keeps trailing blanks from becoming a last part that would be reported as
    // ill-formed.
    const QStringList parts = svgTransform.trimmed().split(QLatin1Char(')'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QStringList pieces = part.split(QLatin1Char('('), Qt::SkipEmptyParts);
        if (pieces.size() != 2) {
            qCWarning(ZqQuickGeneral).noquote()
                << Q_FUNC_INFO << "warning: illformed transformation" << part + QLatin1Char(')');
            continue;
        }
        // A separator before a name is left over from the split, as in ", rotate". Lower case
        // makes "skewX" match "skewx".
        const QString name = QString(pieces.at(0)).remove(s_svgUtilsTransformSeparators).trimmed().toLower();
        const QList<double> n = ZqGraphicsHelpers::parseNumbersList(pieces.at(1));
        const qsizetype count = n.size();
        bool known = true;
        bool valid = true;
        if (name == QLatin1String("matrix")) {
            // The count is tested before the numbers are read, so a wrong count never indexes past
            // the list. Qt applies the left factor first, hence the new matrix on the left.
            if ((valid = count == 6))
                transform = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]) * transform;
        } else if (name == QLatin1String("translate")) {
            if ((valid = count == 2 || count == 1))
                transform.translate(n[0], count == 2 ? n[1] : 0.0);
        } else if (name == QLatin1String("rotate")) {
            if (count == 1) {
                transform.rotate(n[0]);
            } else if (count == 3) {
                // Turns about a pivot by moving it to the origin and back: rotate(90,10,0) leaves
                // (10,0) in place and sends (11,0) to (10,1).
                transform.translate(n[1], n[2]);
                transform.rotate(n[0]);
                transform.translate(-n[1], -n[2]);
            } else {
                valid = false;
            }
        } else if (name == QLatin1String("scale")) {
            // One number scales both axes alike, whereas a single translate number leaves y at 0.
            if ((valid = count == 2 || count == 1))
                transform.scale(n[0], count == 2 ? n[1] : n[0]);
        } else if (name == QLatin1String("skewx")) {
            // Shearing takes the tangent of the angle: skewX(45) moves (0,10) to (10,10).
            if ((valid = count == 1))
                transform.shear(qTan(qDegreesToRadians(n[0])), 0);
        } else if (name == QLatin1String("skewy")) {
            if ((valid = count == 1))
                transform.shear(0, qTan(qDegreesToRadians(n[0])));
        } else {
            known = false;
        }
        if (!known)
            qCWarning(ZqQuickGeneral).noquote() << Q_FUNC_INFO << "warning: unkown transformation" << name
                                                << " - (" + part + QLatin1Char(')');
        else if (!valid)
            qCWarning(ZqQuickGeneral).noquote() << Q_FUNC_INFO << "warning: transformation" << name
                                                << " has an invalid number of arguments - (" + part + QLatin1Char(')');
    }
    return transform;
}

QString ZqSvgUtils::convertQTransformToSvgTransform(const QTransform& transform) const
{
    // The order is SVG's a to f, so a move by 10 and 20 gives "matrix(1 0 0 1 10 20)". Perspective
    // terms have no place in this form and are dropped.
    return QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
        .arg(s_svgNumber(transform.m11()), s_svgNumber(transform.m12()), s_svgNumber(transform.m21()),
             s_svgNumber(transform.m22()), s_svgNumber(transform.dx()), s_svgNumber(transform.dy()));
}

// An invalid QColor means no colour, for empty text and "none" as well as for text that can't be
// read, so callers need isValid() to tell it from black.
QColor ZqSvgUtils::parseColor(const QString& svgColor) const
{
    if (svgColor.isEmpty() || svgColor == QLatin1String("none"))
        return QColor();
    const QString text = svgColor.trimmed();
    const QRegularExpressionMatch match = REGEXP_RGB_COLOR.match(text);
    // Anything but the rgb() form, such as names and hexadecimal notation, is left to Qt.
    if (!match.hasMatch())
        return QColor::fromString(text);
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        QString channel = match.captured(i + 1);
        int value = 0;
        if (channel.contains(QLatin1Char('%'))) {
            channel.remove(QLatin1Char('%'));
            // 50% gives 127.5, rounded to 128. Blanks before the percent sign are allowed by the
            // pattern and have to be trimmed, or the conversion would fail and give 0.
            value = qRound(channel.trimmed().toInt() / 100.0 * 255.0);
        } else {
            value = channel.trimmed().toInt(nullptr, 10);
        }
        // Limits values the pattern lets through, such as 300 or 120% (306), to 255.
        channels[i] = qBound(0, value, 255);
    }
    QColor color;
    color.setRgb(channels[0], channels[1], channels[2], 255);
    return color;
}
