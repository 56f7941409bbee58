/*
 * Turns SVG text into painter paths and reshapes those paths, along with the corner, angle, colour
 * and range arithmetic that goes with them. Number lists, points, dash arrays and path data all
 * run through the same scanner in the unnamed namespace, which moves a character pointer forward
 * through the text. Path data is drawn command by command while a current point, a subpath start
 * and the last control point are carried along. Borders are built by subtracting one rounded
 * outline from another, and both outlines get their radii from the same fitting step. Cutting by
 * length and placing by length convert to a fraction of the path and hand over to the percent
 * versions. No state is kept between calls.
 */
#include "zqgraphicshelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QByteArray>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <QVarLengthArray>
#include <QtQuick/private/qquicksvgparser_p.h>

#include <ZqQuick/zqquickgeneral.h>

namespace {

// The tolerance is absolute, not relative to the size of the operands, so it suits guards before
// divisions and checks for empty sides. NaN compares false and therefore does not count as zero.
bool s_zqGraphicsIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

bool s_zqGraphicsIsDigit(QChar c)
{
    return (c >= QLatin1Char('0')) && (c <= QLatin1Char('9'));
}

// Doubles as the loop condition of the list reader: each character accepted here is one that
// s_zqGraphicsReadNumber consumes, so every round moves forward. Widening this set without
// teaching the reader the same character would make the list loop endless.
bool s_zqGraphicsStartsNumber(QChar c)
{
    return s_zqGraphicsIsDigit(c) || (c == QLatin1Char('-')) || (c == QLatin1Char('+')) || (c == QLatin1Char('.'));
}

void s_zqGraphicsSkipSpaces(const QChar*& str, const QChar* end)
{
    while ((str < end) && str->isSpace())
        ++str;
}

// Reads one number at @p str and moves past it. Short numbers without exponent are
// converted in integer arithmetic, which is much faster than a conversion of text.
double s_zqGraphicsReadNumber(const QChar*& str, const QChar* end)
{
    // The text is collected in a fixed stack buffer, and each loop below also stops at this
    // length, so long input cannot write past the array.
    constexpr int maxLength = 255;
    char text[maxLength + 1];
    int length = 0;
    bool negative = false;
    bool hasExponent = false;
    int fractionDigits = 0;

    // The narrowing to char loses nothing, because only ASCII digits, signs, the point and the
    // exponent letter are passed in.
    const auto collect = [&](QChar c) {
        if (length < maxLength)
            text[length++] = char(c.unicode());
    };

    if ((str < end) && (*str == QLatin1Char('-'))) {
        negative = true;
        collect(*str++);
    } else if ((str < end) && (*str == QLatin1Char('+'))) {
        // A leading plus is dropped instead of collected, as it does not change the value.
        ++str;
    }
    while ((str < end) && s_zqGraphicsIsDigit(*str) && (length < maxLength))
        collect(*str++);
    // Only one point is taken, so a second one ends the number: "1.5.5" reads as 1.5 and then .5.
    // A sign ends it in the same way, which splits "30-5" into 30 and -5.
    if ((str < end) && (*str == QLatin1Char('.')) && (length < maxLength))
        collect(*str++);
    while ((str < end) && s_zqGraphicsIsDigit(*str) && (length < maxLength)) {
        collect(*str++);
        ++fractionDigits;
    }
    if ((str < end) && ((*str == QLatin1Char('e')) || (*str == QLatin1Char('E'))) && (length < maxLength)) {
        hasExponent = true;
        collect(*str++);
        if ((str < end) && ((*str == QLatin1Char('-')) || (*str == QLatin1Char('+'))) && (length < maxLength))
            collect(*str++);
        while ((str < end) && s_zqGraphicsIsDigit(*str) && (length < maxLength))
            collect(*str++);
    }

    // Below ten characters the digits fit easily into the 64-bit integer used further down. Longer
    // text and exponents need the full conversion.
    if (hasExponent || (length >= 10)) {
        bool ok = false;
        const double value = QByteArray(text, length).toDouble(&ok);
        // Text that does not convert, such as "1e" without exponent digits, or a value too large
        // for a double, counts as 0, so no infinity reaches the geometry.
        return ok ? value : 0.0;
    }

    // Sign and point are skipped and the digits form one integer, which is then divided by ten
    // once per fraction digit. "-12.5" gives 125, one division makes it 12.5, and the sign is
    // applied last.
    qint64 digits = 0;
    for (int i = 0; i < length; ++i) {
        if ((text[i] >= '0') && (text[i] <= '9'))
            digits = digits * 10 + (text[i] - '0');
    }
    double value = double(digits);
    for (int i = 0; i < fractionDigits; ++i)
        value /= 10.0;
    return negative ? -value : value;
}

bool s_zqGraphicsIsPathCommand(char command)
{
    static constexpr char commands[] = "mMlLhHvVcCsSqQtTaAzZ";
    // The array ends with the terminating null of the literal. Leaving that out of the search
    // matters, because the parser uses 0 for characters outside ASCII and 0 must not pass as a
    // command.
    return std::find(std::begin(commands), std::end(commands) - 1, command) != (std::end(commands) - 1);
}

// An arc flag, truncated to an integer; files may hold any number there.
int s_zqGraphicsFlag(double value)
{
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined behaviour.
    return int(std::clamp(value, -1e9, 1e9));
}

// A template so that the same loop fills both the QList of the public parser and the stack-based
// array of the path parser. Numbers are appended to what the list already holds. One comma is
// accepted after each number, so "1,,2" yields just 1 and leaves the pointer on the second comma.
template <typename List>
void s_zqGraphicsReadNumbers(const QChar*& str, const QChar* end, List& numbers)
{
    s_zqGraphicsSkipSpaces(str, end);
    while ((str < end) && s_zqGraphicsStartsNumber(*str)) {
        numbers.append(s_zqGraphicsReadNumber(str, end));
        s_zqGraphicsSkipSpaces(str, end);
        if ((str < end) && (*str == QLatin1Char(',')))
            ++str;
        s_zqGraphicsSkipSpaces(str, end);
    }
}

} // namespace


ZqGraphicsHelpers::ZqGraphicsHelpers() = default;


ZqGraphicsHelpers::~ZqGraphicsHelpers() = default;


QList<double> ZqGraphicsHelpers::parseNumbersList(const QString& text)
{
    QList<double> numbers;
    if (text.isEmpty())
        return numbers;
    numbers.reserve(32);
    const QChar* str = text.constData();
    s_zqGraphicsReadNumbers(str, str + text.size(), numbers);
    return numbers;
}


// Each round reads one command letter and all numbers after it, then consumes those numbers in
// groups of the command's size, so a letter may be followed by several segments. Elements are
// added to the path as they are read, hence they remain when a later command fails. Empty data is
// a success that adds nothing.
bool ZqGraphicsHelpers::parsePathDataFast(const QString& data, QPainterPath& path)
{
    if (data.isEmpty())
        return true;

    const QChar* str = data.constData();
    const QChar* end = str + data.size();
    // Current point in absolute coordinates, followed by the start of the current subpath, to
    // which a close command returns.
    double x = 0.0;
    double y = 0.0;
    double x0 = 0.0;
    double y0 = 0.0;
    // Absolute control point of the latest curve, kept for the smooth commands. It is meaningful
    // only together with previousCommand, which tells whether the latest segment was a curve of
    // the matching kind.
    QPointF lastControl;
    char previousCommand = 0;
    // Eight inline slots hold the seven numbers of an arc, the largest group, without a heap
    // allocation.
    QVarLengthArray<double, 8> numbers;

    while (true) {
        s_zqGraphicsSkipSpaces(str, end);
        if (str >= end)
            return true;
        // Characters outside ASCII become 0 instead of being cut to a byte, which could otherwise
        // turn them into a valid command letter.
        char command = char(str->unicode() < 128 ? str->unicode() : 0);
        ++str;
        numbers.clear();
        s_zqGraphicsReadNumbers(str, end, numbers);
        if ((command == 'z') || (command == 'Z'))
            numbers.append(0.0);

        qsizetype i = 0;
        while (i < numbers.size()) {
            const qsizetype remaining = numbers.size() - i;
            const double* n = numbers.constData() + i;
            // Lower-case letters are relative. The offset is taken anew for each group, so in
            // "l5,0 5,0" the second pair starts from the end of the first.
            const bool relative = (command >= 'a') && (command <= 'z');
            const double dx = relative ? x : 0.0;
            const double dy = relative ? y : 0.0;

            switch (command) {
            case 'm':
            case 'M':
            case 'l':
            case 'L':
                // A leftover single number is skipped. The continue goes to the group loop and
                // bypasses the update of previousCommand, since nothing was drawn.
                if (remaining < 2) {
                    i += 1;
                    continue;
                }
                x = n[0] + dx;
                y = n[1] + dy;
                if ((command == 'm') || (command == 'M')) {
                    path.moveTo(x, y);
                    x0 = x;
                    y0 = y;
                    // Further pairs of a move are lines.
                    command = (command == 'm') ? 'l' : 'L';
                } else {
                    path.lineTo(x, y);
                }
                i += 2;
                break;
            case 'h':
            case 'H':
                x = n[0] + dx;
                path.lineTo(x, y);
                i += 1;
                break;
            case 'v':
            case 'V':
                y = n[0] + dy;
                path.lineTo(x, y);
                i += 1;
                break;
            case 'c':
            case 'C': {
                // An incomplete group drops the remaining numbers of this command, and parsing
                // goes on with the next letter.
                if (remaining < 6) {
                    i = numbers.size();
                    continue;
                }
                const QPointF c1(n[0] + dx, n[1] + dy);
                const QPointF c2(n[2] + dx, n[3] + dy);
                x = n[4] + dx;
                y = n[5] + dy;
                path.cubicTo(c1, c2, QPointF(x, y));
                lastControl = c2;
                i += 6;
                break;
            }
            case 's':
            case 'S': {
                if (remaining < 4) {
                    i = numbers.size();
                    continue;
                }
                // Line, arc, close and quadratic commands also overwrite previousCommand, so any
                // of them between two cubic curves breaks the chain and the first control point
                // falls back to the current point.
                const bool follows = (previousCommand == 'c') || (previousCommand == 'C') || (previousCommand == 's')
                                     || (previousCommand == 'S');
                // Mirrors the last control point at the current point for a smooth join: at (10,
                // 0) with the control point (8, 5) the result is (12, -5). It has to be computed
                // before x and y move to the new end.
                const QPointF c1 = follows ? QPointF(2 * x - lastControl.x(), 2 * y - lastControl.y()) : QPointF(x, y);
                const QPointF c2(n[0] + dx, n[1] + dy);
                x = n[2] + dx;
                y = n[3] + dy;
                path.cubicTo(c1, c2, QPointF(x, y));
                lastControl = c2;
                i += 4;
                break;
            }
            case 'q':
            case 'Q': {
                if (remaining < 4) {
                    i = numbers.size();
                    continue;
                }
                const QPointF c(n[0] + dx, n[1] + dy);
                x = n[2] + dx;
                y = n[3] + dy;
                path.quadTo(c, QPointF(x, y));
                lastControl = c;
                i += 4;
                break;
            }
            case 't':
            case 'T': {
                if (remaining < 2) {
                    i = numbers.size();
                    continue;
                }
                // Only quadratic predecessors count here. The reflected point is stored again
                // below, so a run of these commands keeps mirroring from one segment to the next.
                const bool follows = (previousCommand == 'q') || (previousCommand == 'Q') || (previousCommand == 't')
                                     || (previousCommand == 'T');
                const QPointF c = follows ? QPointF(2 * x - lastControl.x(), 2 * y - lastControl.y()) : QPointF(x, y);
                x = n[0] + dx;
                y = n[1] + dy;
                path.quadTo(c, QPointF(x, y));
                lastControl = c;
                i += 2;
                break;
            }
            case 'a':
            case 'A': {
                if (remaining < 7) {
                    i = numbers.size();
                    continue;
                }
                const double endX = n[5] + dx;
                const double endY = n[6] + dy;
                // The arc needs the old current point as its start, so x and y are updated only
                // after the call.
                pathArc(path, n[0], n[1], n[2], s_zqGraphicsFlag(n[3]), s_zqGraphicsFlag(n[4]), endX, endY, x, y);
                x = endX;
                y = endY;
                i += 7;
                break;
            }
            case 'z':
            case 'Z':
                // Later relative commands count from the start of the closed subpath, not from the
                // last point drawn before closing.
                path.closeSubpath();
                x = x0;
                y = y0;
                i += 1;
                break;
            default:
                return false;
            }
            // For a move this stores the line letter it was changed to. Either way a smooth curve
            // after it sees no curve to continue.
            previousCommand = command;
        }
        // A character that is no command stops the path even without numbers after it.
        if (numbers.isEmpty() && !s_zqGraphicsIsPathCommand(command))
            return false;
    }
}


// The parser's success flag is dropped, so data with an unknown command yields the part drawn
// before it.
QPainterPath ZqGraphicsHelpers::convertSVGPath(const QString& data)
{
    QPainterPath path;
    if (!data.isEmpty())
        parsePathDataFast(data, path);
    return path;
}


QPainterPath ZqGraphicsHelpers::convertSVGPoints(const QString& points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    const QList<double> numbers = parseNumbersList(points);
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
        if (i == 0)
            path.moveTo(numbers.at(i), numbers.at(i + 1));
        else
            path.lineTo(numbers.at(i), numbers.at(i + 1));
    }
    return path;
}


// Relies on a private Qt Quick header, for which Qt gives no compatibility promise between
// versions, so this wrapper is the place to look when a Qt update breaks arcs.
void ZqGraphicsHelpers::pathArc(QPainterPath& path, double rx, double ry, double xAxisRotation, int largeArcFlag,
                                int sweepFlag, double x, double y, double currentX, double currentY)
{
    QQuickSvgParser::pathArc(path, rx, ry, xAxisRotation, largeArcFlag, sweepFlag, x, y, currentX, currentY);
}


// Text without a leading number, such as "none", parses to an empty list and gives an empty
// string. Commas in the input come out as single spaces.
QString ZqGraphicsHelpers::cleanStrokeDasharray(const QString& dasharray)
{
    const QString trimmed = dasharray.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QList<double> values = parseNumbersList(trimmed);
    if (values.isEmpty())
        return QString();
    // SVG repeats an odd list to make it even: "5 3 2" becomes "5 3 2 5 3 2". The copy keeps the
    // list from being appended to itself while it grows.
    if ((values.size() % 2) != 0)
        values += QList<double>(values);

    qsizetype i = 0;
    while (i < values.size() - 1) {
        // Pairs are tested from even positions, where a dash is followed by its gap. After a
        // removal the index stays, because the next pair has moved into its place: "0 0 5 3"
        // becomes "5 3", and "0 0" becomes empty.
        if (((i % 2) == 0) && s_zqGraphicsIsZero(values.at(i)) && s_zqGraphicsIsZero(values.at(i + 1)))
            values.remove(i, 2);
        else
            ++i;
    }

    QStringList texts;
    for (double value : values)
        texts << QString::number(value, 'g', 6);
    return texts.join(QLatin1Char(' '));
}


ZqGraphicsHelpers::CornerRadii ZqGraphicsHelpers::computeSafeCornerRadii(double width, double height, double topLeft,
                                                                         double topRight, double bottomRight,
                                                                         double bottomLeft)
{
    if (s_zqGraphicsIsZero(width) || s_zqGraphicsIsZero(height))
        return CornerRadii();

    // @p horizontal and @p vertical: the sums of the radii on the corner's two sides.
    const auto safe = [width, height](double radius, double horizontal, double vertical) {
        if (s_zqGraphicsIsZero(radius))
            return radius;
        double rH = radius;
        if (width < horizontal)
            rH = s_zqGraphicsIsZero(horizontal) ? 0.0 : width * radius / horizontal;
        double rV = radius;
        if (height < vertical)
            rV = s_zqGraphicsIsZero(vertical) ? 0.0 : height * radius / vertical;
        return std::min(rH, rV);
    };

    CornerRadii radii;
    // Each corner passes the sum along its horizontal side first and the one along its vertical
    // side second. Swapping them would compare widths with heights.
    radii.topLeft = safe(topLeft, topLeft + topRight, topLeft + bottomLeft);
    radii.topRight = safe(topRight, topLeft + topRight, topRight + bottomRight);
    radii.bottomRight = safe(bottomRight, bottomRight + bottomLeft, topRight + bottomRight);
    radii.bottomLeft = safe(bottomLeft, bottomRight + bottomLeft, topLeft + bottomLeft);
    return radii;
}


ZqGraphicsHelpers::CornerRadii ZqGraphicsHelpers::computeSafeCornerRadii(const QRectF& rect, double topLeft,
                                                                         double topRight, double bottomRight,
                                                                         double bottomLeft)
{
    return computeSafeCornerRadii(rect.width(), rect.height(), topLeft, topRight, bottomRight, bottomLeft);
}


QPainterPath ZqGraphicsHelpers::roundedRectangle(const QRectF& rect, double topLeft, double topRight,
                                                 double bottomRight, double bottomLeft)
{
    QPainterPath path;
    if (s_zqGraphicsIsZero(rect.width()) || s_zqGraphicsIsZero(rect.height()))
        return path;

    const CornerRadii r = computeSafeCornerRadii(rect, topLeft, topRight, bottomRight, bottomLeft);
    if (s_zqGraphicsIsZero(r.topLeft) && s_zqGraphicsIsZero(r.topRight) && s_zqGraphicsIsZero(r.bottomRight)
        && s_zqGraphicsIsZero(r.bottomLeft)) {
        path.addRect(rect);
        return path;
    }

    const double left = rect.left();
    const double top = rect.top();
    const double right = rect.right();
    const double bottom = rect.bottom();
    // Runs along the top edge, then right, bottom and left. Each arc is given the square of side
    // 2r around its corner circle and a sweep of -90, which is clockwise because QPainterPath
    // counts angles counter-clockwise. With right 100, top 0 and radius 10 the square starts at
    // (80, 0), and the arc leads from (90, 0) to (100, 10).
    path.moveTo(left + r.topLeft, top);
    path.lineTo(right - r.topRight, top);
    // With a radius of zero the line before has already reached the corner itself, so no arc is
    // needed.
    if (!s_zqGraphicsIsZero(r.topRight))
        path.arcTo(right - 2 * r.topRight, top, 2 * r.topRight, 2 * r.topRight, 90, -90);
    path.lineTo(right, bottom - r.bottomRight);
    if (!s_zqGraphicsIsZero(r.bottomRight))
        path.arcTo(right - 2 * r.bottomRight, bottom - 2 * r.bottomRight, 2 * r.bottomRight, 2 * r.bottomRight, 0, -90);
    path.lineTo(left + r.bottomLeft, bottom);
    if (!s_zqGraphicsIsZero(r.bottomLeft))
        path.arcTo(left, bottom - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft, -90, -90);
    path.lineTo(left, top + r.topLeft);
    if (!s_zqGraphicsIsZero(r.topLeft))
        path.arcTo(left, top, 2 * r.topLeft, 2 * r.topLeft, 180, -90);
    path.closeSubpath();
    return path;
}


QPainterPath ZqGraphicsHelpers::roundedRectangleBorder(const QRectF& rect, double topLeft, double topRight,
                                                       double bottomRight, double bottomLeft, double borderWidth)
{
    double width = (borderWidth > 0.0) ? borderWidth : 0.0;
    // Limiting to half the shorter side keeps the inner rectangle from turning inside out. A 20 x
    // 10 rectangle with a border of 8 uses 5, the inner outline is empty, and the band fills the
    // whole shape.
    width = std::min(width, std::min(rect.width(), rect.height()) / 2.0);
    if (s_zqGraphicsIsZero(width))
        return QPainterPath();

    QPainterPath outer = roundedRectangle(rect, topLeft, topRight, bottomRight, bottomLeft);
    // Reducing each radius by the border width keeps the band evenly thick around a corner: radius
    // 8 with border 3 leaves 5 inside. A radius smaller than the border gives a sharp inner
    // corner.
    const auto inset = [width](double radius) { return std::max(0.0, radius - width); };
    QPainterPath inner = roundedRectangle(rect.adjusted(width, width, -width, -width), inset(topLeft),
                                          inset(topRight), inset(bottomRight), inset(bottomLeft));
    outer.setFillRule(Qt::WindingFill);
    inner.setFillRule(Qt::WindingFill);
    return outer.subtracted(inner);
}


QPainterPath ZqGraphicsHelpers::expandPath(const QPainterPath& path, double width, Qt::PenCapStyle cap,
                                           Qt::PenJoinStyle join)
{
    const double w = (width > 0.0) ? width : 0.0;
    if (s_zqGraphicsIsZero(w) || path.isEmpty())
        return path;
    QPainterPathStroker stroker;
    // A stroke is centred on the outline, so a pen of twice the width reaches the wanted distance
    // outwards. Its inner half is absorbed by uniting it with the path.
    stroker.setWidth(2 * w);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    return stroker.createStroke(path).united(path).simplified();
}


QPainterPath ZqGraphicsHelpers::optimizePath(const QPainterPath& path)
{
    if (path.isEmpty())
        return path;
    QPainterPath result;
    // Each subpath becomes a polygon of its own, so separate contours are not joined. Flattening
    // happens at the path's own scale, so enlarging the result later makes the straight segments
    // visible.
    for (const QPolygonF& polygon : path.toSubpathPolygons(QTransform()))
        result.addPolygon(polygon);
    return result;
}


QPainterPath ZqGraphicsHelpers::resizeQPainterPath(const QPainterPath& path, double x, double y, double width,
                                                   double height, bool keepAspectRatio)
{
    if (path.isEmpty())
        return QPainterPath();
    const QRectF bounds = path.boundingRect();
    // A path without extent along one axis, such as a straight horizontal line, keeps the factor 1
    // there instead of dividing by zero.
    double sx = s_zqGraphicsIsZero(bounds.width()) ? 1.0 : width / bounds.width();
    double sy = s_zqGraphicsIsZero(bounds.height()) ? 1.0 : height / bounds.height();

    // QTransform applies the step added last first: a point is moved to the origin, scaled,
    // centred and then placed at (x, y). Bounds (10, 10, 20, 10) fitted evenly into (0, 0, 100,
    // 100) get the factors 5 and 10, use 5, and leave 50 units of height, so the top-left point
    // lands at (0, 25).
    QTransform transform;
    transform.translate(x, y);
    if (keepAspectRatio) {
        const double s = std::min(sx, sy);
        transform.translate((width - bounds.width() * s) / 2.0, (height - bounds.height() * s) / 2.0);
        sx = s;
        sy = s;
    }
    transform.scale(sx, sy);
    transform.translate(-bounds.x(), -bounds.y());

    QPainterPath result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            result.moveTo(transform.map(QPointF(element)));
            break;
        case QPainterPath::LineToElement:
            result.lineTo(transform.map(QPointF(element)));
            break;
        case QPainterPath::CurveToElement:
            // A cubic curve occupies three consecutive elements: the first control point, then the
            // second one and the end point as data elements. All three are read here and the index
            // skips the two data elements.
            if (i + 2 < path.elementCount()) {
                result.cubicTo(transform.map(QPointF(element)), transform.map(QPointF(path.elementAt(i + 1))),
                               transform.map(QPointF(path.elementAt(i + 2))));
            }
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return result;
}


QPainterPath ZqGraphicsHelpers::subpathBasedOnPercents(const QPainterPath& path, double startPercent,
                                                       double endPercent)
{
    const double start = std::clamp(startPercent, 0.0, 1.0);
    const double end = std::clamp(endPercent, 0.0, 1.0);
    if (start > end) {
        if (ZqQuickGeneral().isWarningEnabled())
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "startPercent should be less than or equal to endPercent";
        return QPainterPath();
    }
    // The full range returns the original with its curves instead of a sampled polyline.
    if (s_zqGraphicsIsZero(start) && qFuzzyCompare(end, 1.0))
        return path;

    // Limited as a double: a huge (or undefined) length must not overflow the count.
    const double wanted = std::ceil(path.length() * (end - start) / 10.0);
    // Half of a path of length 300 is 150 units and gives 15 segments. A length of 5000 would ask
    // for 500 and is held at 150, which bounds the cost of the sampling loop.
    const int segments = (wanted >= 150.0) ? 150 : ((wanted > 2.0) ? int(wanted) : 2);
    QPainterPath result;
    for (int k = 0; k <= segments; ++k) {
        // Rounding could push the last fraction slightly above 1, which pointAtPercent rejects,
        // hence the second clamp.
        const double percent = std::clamp(start + k * (end - start) / segments, 0.0, 1.0);
        const QPointF point = path.pointAtPercent(percent);
        if (k == 0)
            result.moveTo(point);
        else
            result.lineTo(point);
    }
    return result;
}


QPainterPath ZqGraphicsHelpers::subpathBasedOnLengths(const QPainterPath& path, double startLength,
                                                      double endLength)
{
    const double length = path.length();
    // Returning early protects the divisions below, which turn lengths into fractions: 50 to 100
    // on a path of length 200 becomes 0.25 to 0.5.
    if (path.isEmpty() || (length <= 0.0))
        return path;
    const double start = std::clamp(startLength, 0.0, length);
    const double end = std::clamp(endLength, 0.0, length);
    if (start > end) {
        if (ZqQuickGeneral().isWarningEnabled())
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "startLength should be less than or equal to endLength";
        return QPainterPath();
    }
    return subpathBasedOnPercents(path, start / length, end / length);
}


std::pair<QPointF, double> ZqGraphicsHelpers::positionAndAngleInDegreesAtPercent(const QPainterPath& path,
                                                                                 double percent,
                                                                                 ZqItemOrientation::Value orientation)
{
    const double p = std::clamp(percent, 0.0, 1.0);
    const QPointF position = path.pointAtPercent(p);
    const double angle = path.angleAtPercent(p);
    double rotation = 0.0;
    // The path angle is counter-clockwise and the item rotation clockwise, so the angle is
    // subtracted from the direction in which the named side points on an unrotated item. On a path
    // leading straight down the angle is 270: the top side needs -180, the right side -270, the
    // bottom side 0 and the left side -90. Results are not normalised.
    switch (orientation) {
    case ZqItemOrientation::NONE:
        rotation = 0.0;
        break;
    case ZqItemOrientation::TOP_FIRST:
        rotation = 90.0 - angle;
        break;
    case ZqItemOrientation::RIGHT_FIRST:
        rotation = -angle;
        break;
    case ZqItemOrientation::BOTTOM_FIRST:
        rotation = 270.0 - angle;
        break;
    case ZqItemOrientation::LEFT_FIRST:
        rotation = 180.0 - angle;
        break;
    }
    return {position, rotation};
}


std::pair<QPointF, double> ZqGraphicsHelpers::positionAndAngleInDegreesAtLength(const QPainterPath& path,
                                                                                double length,
                                                                                ZqItemOrientation::Value orientation)
{
    return positionAndAngleInDegreesAtPercent(path, path.percentAtLength(length), orientation);
}


double ZqGraphicsHelpers::normalizeAngleInDegrees(double angle)
{
    // fmod keeps the sign of its first operand, so -30 stays -30, becomes 330 after the addition
    // and is kept by the outer call. For 370 the sum is 370 again, and the outer call brings it
    // back to 10.
    return std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
}


double ZqGraphicsHelpers::shortestRotationInDegrees(double currentAngle, double targetAngle)
{
    if (qFuzzyCompare(currentAngle, targetAngle))
        return currentAngle;
    const double normalizedCurrent = normalizeAngleInDegrees(currentAngle);
    const double normalizedTarget = normalizeAngleInDegrees(targetAngle);
    if (normalizedCurrent == normalizedTarget)
        return currentAngle;
    // The difference lies between -360 and 360, so adding 540 makes it positive before fmod, and
    // subtracting 180 maps it to [-180, 180). From 10 to 350 it is 340, then 880, 160 and finally
    // -20, which gives -10. An exact half turn comes out as -180. The result continues from the
    // current angle and may leave [0, 360).
    return currentAngle + (std::fmod(normalizedTarget - normalizedCurrent + 540.0, 360.0) - 180.0);
}


QColor ZqGraphicsHelpers::smoothQuadInterpolation(double u, double v, const QColor& topLeft, const QColor& topRight,
                                                  const QColor& bottomRight, const QColor& bottomLeft)
{
    // Channels are interpolated as fractions, without premultiplying alpha, and rounded to 0..255
    // at the end. That range holds for u and v within [0, 1]; beyond it the weights extrapolate,
    // and QColor's integer constructor does not accept the values.
    const auto channel = [u, v](float c1, float c2, float c3, float c4) {
        return qRound(smoothQuadInterpolation(u, v, c1, c2, c3, c4) * 255.0);
    };
    return QColor(channel(topLeft.redF(), topRight.redF(), bottomRight.redF(), bottomLeft.redF()),
                  channel(topLeft.greenF(), topRight.greenF(), bottomRight.greenF(), bottomLeft.greenF()),
                  channel(topLeft.blueF(), topRight.blueF(), bottomRight.blueF(), bottomLeft.blueF()),
                  channel(topLeft.alphaF(), topRight.alphaF(), bottomRight.alphaF(), bottomLeft.alphaF()));
}


double ZqGraphicsHelpers::smoothQuadInterpolation(double u, double v, double topLeft, double topRight,
                                                  double bottomRight, double bottomLeft)
{
    // The four weights add up to 1. At u = 0.25 and v = 0.5 they are 0.375, 0.125, 0.125 and
    // 0.375, and in a corner one of them is 1 and the others are 0.
    const double w1 = (1.0 - v) * (1.0 - u);
    const double w2 = (1.0 - v) * u;
    const double w3 = u * v;
    const double w4 = (1.0 - u) * v;
    return w1 * topLeft + w2 * topRight + w3 * bottomRight + w4 * bottomLeft;
}


QPointF ZqGraphicsHelpers::computeAntialiasingParameters(double value)
{
    if (value < 1.0)
        return {0.05, 0.768};
    if (value >= 6.0)
        return {2.5 + 0.5 * (value - 6.0), 1.08};
    // From here the value lies in [1, 6), so the default case stands for 5. Neighbouring pieces
    // meet at the whole numbers, and a changed constant must be changed in both, or the result
    // jumps. For 2.5 the fraction is 0.5 and the result is (0.67, 1.08).
    const double f = value - int(value);
    switch (int(value)) {
    case 1:
        return {0.05 + 0.33 * f, 0.768 + 0.312 * f};
    case 2:
        return {0.38 + 0.58 * f, 1.08};
    case 3:
        return {0.96 + 0.48 * f, 1.08};
    case 4:
        return {1.44 + 0.46 * f, 1.08};
    default:
        return {1.9 + 0.6 * f, 1.08};
    }
}


const double ZqGraphicsHelpers::MAXIMUM_TRIANGULATED_COORDINATE = 1e6;


bool ZqGraphicsHelpers::isWithinTriangulationRange(const QRectF& bounds, double margin, double scale)
{
    const double m = std::abs(margin);
    const double s = std::abs(scale);
    for (const double value : {bounds.left(), bounds.right(), bounds.top(), bounds.bottom()}) {
        // NaN fails the comparison too.
        if (!(s * (std::abs(value) + m) <= MAXIMUM_TRIANGULATED_COORDINATE))
            return false;
    }
    return true;
}


bool ZqGraphicsHelpers::isWithinTriangulationRange(const QPainterPath& path, double margin, double scale)
{
    // A Bézier curve stays within the hull of its control points, so this rectangle covers the
    // whole path. The test is on the strict side: a distant control point fails it even if the
    // curve itself stays in range.
    return isWithinTriangulationRange(path.controlPointRect(), margin, scale);
}
