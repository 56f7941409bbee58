/*
 * Answers which instances and links lie at a point or in an area by looking only into the grid
 * cells that the question touches. Entries are first collected in plain lists; build() then sizes
 * the grid from their bounds and number and writes list indexes into the cells. A grid query turns
 * its area into a range of cells, takes the indexes there as candidates and tests their exact
 * geometry. The list index doubles as the stacking order, so the order of adding decides what
 * counts as topmost.
 */
#include "systemviewspatialindex.h"

#include <algorithm>
#include <cmath>

#include <QLineF>

namespace {

/// About this many entries per cell on average.
constexpr double s_spatialIndexEntriesPerCell = 4.0;
// Caps columns and rows separately, so one cell table has at most 512 × 512 = 262144 cells.
constexpr int s_spatialIndexMaximumSide = 512;

// Projects the point onto the segment and clamps the projection to its ends. For (13, 4) and the
// segment (0, 0)-(10, 0), t is 1.3, clamped to 1, and the result is 3² + 4² = 25. A segment of
// zero length gives the distance to its one point. The result stays squared, so callers compare it
// with a squared margin.
double s_spatialIndexSquaredDistanceToSegment(const QPointF& point, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    double t = (length <= 0) ? 0 : QPointF::dotProduct(point - a, ab) / length;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = point - (a + t * ab);
    return QPointF::dotProduct(d, d);
}

// The end points are tested first because a segment wholly inside crosses no edge. After that only
// a crossing of one of the four edges can make them meet.
bool s_spatialIndexSegmentMeetsRect(const QPointF& a, const QPointF& b, const QRectF& rect)
{
    if (rect.contains(a) || rect.contains(b))
        return true;
    const QLineF segment(a, b);
    const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    for (int index = 0; index < 4; ++index) {
        if (segment.intersects(QLineF(corners[index], corners[(index + 1) % 4]), nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

} // namespace


void SystemViewSpatialIndex::clear()
{
    _instances.clear();
    _instanceIndexes.clear();
    _links.clear();
    _linkIndexes.clear();
    _instanceCells.clear();
    _linkCells.clear();
    _bounds = QRectF();
    // With zero columns _cellRange() rejects every rectangle, so grid queries find nothing until
    // the next build().
    _columns = 0;
    _rows = 0;
}


void SystemViewSpatialIndex::addInstance(SystemViewBaseInstance* instance, const QRectF& rectangle)
{
    // The index is the entry's future place in the list, so it must be taken before the append.
    // Adding an instance twice keeps both entries, and the hash then points to the later one.
    _instanceIndexes.insert(instance, static_cast<int>(_instances.size()));
    _instances.append({instance, rectangle.normalized()});
}


void SystemViewSpatialIndex::addLink(SystemViewBaseLink* link, const QPolygonF& polyline)
{
    if (polyline.size() < 2)
        return;
    _linkIndexes.insert(link, static_cast<int>(_links.size()));
    _links.append({link, polyline, polyline.boundingRect()});
}


void SystemViewSpatialIndex::build()
{
    _instanceCells.clear();
    _linkCells.clear();
    QRectF bounds;
    for (const InstanceEntry& entry : std::as_const(_instances))
        bounds = bounds.isNull() ? entry.rectangle : bounds.united(entry.rectangle);
    for (const LinkEntry& entry : std::as_const(_links))
        bounds = bounds.isNull() ? entry.bounds : bounds.united(entry.bounds);
    // The margin of 1 gives the grid a width and a height even when all entries lie on one
    // straight line.
    _bounds = bounds.adjusted(-1, -1, 1, 1);
    const double entries = std::max<double>(1.0, double(_instances.size() + _links.size()));
    const double cells = std::max(1.0, entries / s_spatialIndexEntriesPerCell);
    // Columns follow the aspect ratio so that cells come out roughly square. 100 entries over 400
    // × 100 ask for 25 cells at aspect 4: sqrt(100) = 10 columns and ceil(25 / 10) = 3 rows.
    const double aspect = std::max(1e-6, _bounds.width()) / std::max(1e-6, _bounds.height());
    _columns = std::clamp(int(std::ceil(std::sqrt(cells * aspect))), 1, s_spatialIndexMaximumSide);
    _rows = std::clamp(int(std::ceil(cells / _columns)), 1, s_spatialIndexMaximumSide);
    _cellWidth = std::max(1e-9, _bounds.width() / _columns);
    _cellHeight = std::max(1e-9, _bounds.height() / _rows);
    _instanceCells.resize(_columns * _rows);
    _linkCells.resize(_columns * _rows);

    int left = 0, top = 0, right = 0, bottom = 0;
    for (int index = 0; index < _instances.size(); ++index) {
        if (!_cellRange(_instances.at(index).rectangle, left, top, right, bottom))
            continue;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column)
                _instanceCells[_cellIndex(column, row)].append(index);
        }
    }
    for (int index = 0; index < _links.size(); ++index) {
        const QPolygonF& polyline = _links.at(index).polyline;
        // Each segment is entered by its own box, which keeps a bent link out of most cells its
        // overall bounds would cover. A diagonal segment still reaches cells it does not cross, so
        // queries test the real geometry.
        for (qsizetype point = 1; point < polyline.size(); ++point) {
            const QRectF segment = QRectF(polyline.at(point - 1), polyline.at(point)).normalized();
            if (!_cellRange(segment, left, top, right, bottom))
                continue;
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    // Links are added one after the other: one of this link's segments was here already
                    // when the cell's last entry is this link.
                    QVector<int>& entries = _linkCells[_cellIndex(column, row)];
                    if (entries.isEmpty() || (entries.constLast() != index))
                        entries.append(index);
                }
            }
        }
    }
}


// Returns false, leaving the four outputs untouched, when there is no grid or the rectangle lies
// outside it. A rectangle reaching past an edge is clamped to the outer cells. This also covers
// the far edge itself: with ten columns of 40 from -1, x = 399 gives column 10, which becomes 9.
bool SystemViewSpatialIndex::_cellRange(const QRectF& rect, int& left, int& top, int& right, int& bottom) const
{
    // By the edges: a point or a straight segment is a rectangle that intersects nothing.
    if ((_columns == 0) || (rect.right() < _bounds.left()) || (rect.left() > _bounds.right())
        || (rect.bottom() < _bounds.top()) || (rect.top() > _bounds.bottom()))
        return false;
    left = std::clamp(int(std::floor((rect.left() - _bounds.left()) / _cellWidth)), 0, _columns - 1);
    right = std::clamp(int(std::floor((rect.right() - _bounds.left()) / _cellWidth)), 0, _columns - 1);
    top = std::clamp(int(std::floor((rect.top() - _bounds.top()) / _cellHeight)), 0, _rows - 1);
    bottom = std::clamp(int(std::floor((rect.bottom() - _bounds.top()) / _cellHeight)), 0, _rows - 1);
    return true;
}


SystemViewBaseInstance* SystemViewSpatialIndex::instanceAt(const QPointF& point) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!_cellRange(QRectF(point, QSizeF(0, 0)), left, top, right, bottom))
        return nullptr;
    const QVector<int>& entries = _instanceCells.at(_cellIndex(left, top));
    // A point falls into a single cell, whose indexes ascend in the order of adding. Walking
    // backwards therefore makes the first hit the topmost.
    for (qsizetype index = entries.size() - 1; index >= 0; --index) {
        const InstanceEntry& entry = _instances.at(entries.at(index));
        if (entry.rectangle.contains(point))
            return entry.instance;
    }
    return nullptr;
}


QRectF SystemViewSpatialIndex::rectangleOf(const SystemViewBaseInstance* instance) const
{
    const auto found = _instanceIndexes.constFind(instance);
    return (found == _instanceIndexes.constEnd()) ? QRectF() : _instances.at(found.value()).rectangle;
}


QPolygonF SystemViewSpatialIndex::polylineOf(const SystemViewBaseLink* link) const
{
    const auto found = _linkIndexes.constFind(link);
    return (found == _linkIndexes.constEnd()) ? QPolygonF() : _links.at(found.value()).polyline;
}


// A link within the margin must have a segment reaching into the square around the point, so the
// cells of that square hold all candidates. Among the links close enough the one added last wins,
// not the nearest.
SystemViewBaseLink* SystemViewSpatialIndex::linkAt(const QPointF& point, double margin) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!_cellRange(QRectF(point - QPointF(margin, margin), QSizeF(2 * margin, 2 * margin)), left, top, right,
                    bottom))
        return nullptr;
    const double limit = margin * margin;
    int best = -1;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            for (const int index : _linkCells.at(_cellIndex(column, row))) {
                // Skips links below the best hit so far, and the hit itself when it turns up again
                // in another cell.
                if (index <= best)
                    continue;
                const QPolygonF& polyline = _links.at(index).polyline;
                for (qsizetype segment = 1; segment < polyline.size(); ++segment) {
                    if (s_spatialIndexSquaredDistanceToSegment(point, polyline.at(segment - 1), polyline.at(segment))
                        <= limit) {
                        best = index;
                        break;
                    }
                }
            }
        }
    }
    return (best < 0) ? nullptr : _links.at(best).link;
}


QList<SystemViewBaseInstance*> SystemViewSpatialIndex::instancesIn(const QRectF& area, bool fullyContained) const
{
    QList<SystemViewBaseInstance*> found;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!_cellRange(area, left, top, right, bottom))
        return found;
    QVector<bool> seen(_instances.size(), false);
    QList<int> indexes;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            for (const int index : _instanceCells.at(_cellIndex(column, row))) {
                if (seen.at(index))
                    continue;
                seen[index] = true;
                const QRectF& rectangle = _instances.at(index).rectangle;
                if (fullyContained ? area.contains(rectangle) : area.intersects(rectangle))
                    indexes.append(index);
            }
        }
    }
    // Cells are visited row by row, so indexes turn up out of paint order; sorting restores it.
    std::sort(indexes.begin(), indexes.end());
    for (const int index : std::as_const(indexes))
        found.append(_instances.at(index).instance);
    return found;
}


bool SystemViewSpatialIndex::linkMeets(const SystemViewBaseLink* link, const QRectF& area, bool fullyContained,
                                       bool& indexed) const
{
    const auto found = _linkIndexes.constFind(link);
    indexed = (found != _linkIndexes.constEnd());
    if (!indexed)
        return false;
    const LinkEntry& entry = _links.at(found.value());
    if (fullyContained)
        return area.contains(entry.bounds);
    // The tiny enlargement matters for a horizontal or vertical link: its bounds have no height or
    // width, and such a rectangle intersects nothing.
    if (!area.intersects(entry.bounds.adjusted(-1e-9, -1e-9, 1e-9, 1e-9)))
        return false;
    // Overlapping bounds are not enough. The link (0, 0)-(100, 0)-(100, 100) has bounds around the
    // area at (10, 50) sized 20 × 20, yet no segment touches it.
    for (qsizetype segment = 1; segment < entry.polyline.size(); ++segment) {
        if (s_spatialIndexSegmentMeetsRect(entry.polyline.at(segment - 1), entry.polyline.at(segment), area))
            return true;
    }
    return false;
}


QList<SystemViewBaseLink*> SystemViewSpatialIndex::linksIn(const QRectF& area) const
{
    QList<SystemViewBaseLink*> found;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!_cellRange(area, left, top, right, bottom))
        return found;
    QVector<bool> seen(_links.size(), false);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            for (const int index : _linkCells.at(_cellIndex(column, row))) {
                if (seen.at(index))
                    continue;
                // The whole polyline is tested at the first encounter, so one visit per link
                // settles it. Results keep the order in which the cells reveal them, not the order
                // of adding.
                seen[index] = true;
                const QPolygonF& polyline = _links.at(index).polyline;
                for (qsizetype segment = 1; segment < polyline.size(); ++segment) {
                    if (s_spatialIndexSegmentMeetsRect(polyline.at(segment - 1), polyline.at(segment), area)) {
                        found.append(_links.at(index).link);
                        break;
                    }
                }
            }
        }
    }
    return found;
}
