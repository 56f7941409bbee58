#ifndef SYSTEMVIEWSPATIALINDEX_H
#define SYSTEMVIEWSPATIALINDEX_H

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include <TarnelFramework/tarnelframework_export.h>

class SystemViewBaseInstance;
class SystemViewBaseLink;

/**
 * @brief A uniform grid over the rectangles of instances and the polylines of links of one
 * level of the canvas, in that level's content coordinates, for the pointer's questions
 * (what lies under it, what a rubber band encloses) without an item per instance.
 *
 * Entries are added in paint order (an instance before its children, siblings from the
 * lowest z up): of the instances at a point the last added is the topmost. The grid is
 * made once all entries are in (build()); adding afterwards needs another build(). Nothing
 * is owned. Not thread-safe.
 */
class TARNELFRAMEWORK_EXPORT SystemViewSpatialIndex
{
public:
    SystemViewSpatialIndex() = default;

    void clear();
    void addInstance(SystemViewBaseInstance* instance, const QRectF& rectangle);
    void addLink(SystemViewBaseLink* link, const QPolygonF& polyline);
    /// Lays the grid over what was added.
    void build();

    bool isEmpty() const { return _instances.isEmpty() && _links.isEmpty(); }
    int instanceCount() const { return static_cast<int>(_instances.size()); }
    int linkCount() const { return static_cast<int>(_links.size()); }

    /// The topmost instance whose rectangle holds @p point, or null.
    SystemViewBaseInstance* instanceAt(const QPointF& point) const;
    /// The rectangle @p instance was added with (null when it was not).
    QRectF rectangleOf(const SystemViewBaseInstance* instance) const;
    /// The polyline @p link was added with (empty when it was not).
    QPolygonF polylineOf(const SystemViewBaseLink* link) const;
    /// The topmost link passing within @p margin of @p point, or null.
    SystemViewBaseLink* linkAt(const QPointF& point, double margin) const;
    /// Instances whose rectangle lies inside @p area (@p fullyContained) or meets it, in paint order.
    QList<SystemViewBaseInstance*> instancesIn(const QRectF& area, bool fullyContained) const;
    /// Links whose polyline crosses or lies inside @p area.
    QList<SystemViewBaseLink*> linksIn(const QRectF& area) const;
    /// Whether @p link lies inside @p area (@p fullyContained) or crosses it; @p indexed tells
    /// whether the link was added at all.
    bool linkMeets(const SystemViewBaseLink* link, const QRectF& area, bool fullyContained, bool& indexed) const;

private:
    struct InstanceEntry
    {
        SystemViewBaseInstance* instance = nullptr;
        QRectF rectangle;
    };
    struct LinkEntry
    {
        SystemViewBaseLink* link = nullptr;
        QPolygonF polyline;
        QRectF bounds;
    };

    /// Cells met by @p rect, as a range of columns and rows (empty when outside the grid).
    bool _cellRange(const QRectF& rect, int& left, int& top, int& right, int& bottom) const;
    int _cellIndex(int column, int row) const { return row * _columns + column; }

    QVector<InstanceEntry> _instances;
    QHash<const SystemViewBaseInstance*, int> _instanceIndexes;
    QVector<LinkEntry> _links;
    QHash<const SystemViewBaseLink*, int> _linkIndexes;
    QRectF _bounds;
    double _cellWidth = 1;
    double _cellHeight = 1;
    int _columns = 0;
    int _rows = 0;
    /// Per cell, the indexes of the entries that meet it, in insertion order.
    QVector<QVector<int>> _instanceCells;
    QVector<QVector<int>> _linkCells;
};

#endif // SYSTEMVIEWSPATIALINDEX_H
