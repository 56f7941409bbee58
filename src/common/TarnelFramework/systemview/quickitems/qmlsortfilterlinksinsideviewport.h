#ifndef QMLSORTFILTERLINKSINSIDEVIEWPORT_H
#define QMLSORTFILTERLINKSINSIDEVIEWPORT_H

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QQmlParserStatus>
#include <QRectF>
#include <QSet>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/base/zqsortfilterproxymodel.h>

class SystemViewBaseGroupInstance;
class SystemViewBaseInstance;
class SystemViewBaseLink;

/**
 * @brief The links of one group (its back or front links) that have an end in the
 * visible area, in source order ("SortFilterLinksInsideViewport").
 *
 * Only the two ends are tested, never the curve: an end's drawn point once the link
 * was shown (or its raw point when the end is clipped at a collapsed group),
 * otherwise the rectangle of its instance; an end on the group's own border counts
 * while that border is in view. The moves of every end are followed, however deep it
 * lies below the group (its own move, or that of a group it lies in), and ask again
 * only the links of the ends that moved. `localVisibleArea` is in the group's content
 * coordinates, or in system coordinates at the root (no `localInstance`). Nothing is
 * filtered before the QML component is complete; a change from one empty area to
 * another re-filters nothing. With `detailed` false (the level is drawn by an overview)
 * only the links with an end on an instance that holds a detail request pass: the others
 * are drawn by the overview. The group is not owned; its destruction clears it.
 * JavaScript owns the proxy. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterLinksInsideViewport : public ZqSortFilterProxyModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbasegroupinstance.h")
    Q_PROPERTY(QRectF localVisibleArea READ localVisibleArea WRITE setlocalVisibleArea NOTIFY localVisibleAreaChanged)
    Q_PROPERTY(SystemViewBaseGroupInstance* localInstance READ localInstance WRITE setlocalInstance
                   NOTIFY localInstanceChanged)
    Q_PROPERTY(bool detailed READ detailed WRITE setdetailed NOTIFY detailedChanged)

public:
    explicit QmlSortFilterLinksInsideViewport(QObject* parent = nullptr);
    ~QmlSortFilterLinksInsideViewport() override;

    QRectF localVisibleArea() const { return _localVisibleArea; }
    void setlocalVisibleArea(const QRectF& area);
    SystemViewBaseGroupInstance* localInstance() const { return _localInstance; }
    void setlocalInstance(SystemViewBaseGroupInstance* instance);
    bool detailed() const { return _detailed; }
    void setdetailed(bool detailed);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void localVisibleAreaChanged(QRectF value);
    void localInstanceChanged(SystemViewBaseGroupInstance* value);
    void detailedChanged(bool value);

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    double refusedRowReach(QObject* item, int sourceRow, const QRectF& area) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

protected Q_SLOTS:
    void _onLocalInstanceDestroyed();
    void _safeInvalidateFilter();

private:
    Q_DISABLE_COPY_MOVE(QmlSortFilterLinksInsideViewport)

    /// Recomputes the derived data; false only when there was no visible area and there is still none.
    bool _updateFilterData();
    /// _updateFilterData(), and whether the rows are to be filtered again (complete, with a source).
    bool _updateFilterDataToRefilter();
    void _disconnectFromLocalInstance();

    /// The drawn point of an end in the area, or its raw point when the end is clipped.
    bool _pointTest(const QPointF& point, bool clipped, const QPointF& rawPoint) const;
    /// Whether the border of @p ioIsInput's side of the local instance is in view.
    bool _borderVisible(bool ioIsInput) const;
    /// @p instance's rectangle in the local instance's content; false without a parent group.
    bool _geometryInLocalContent(const SystemViewBaseInstance* instance, QRectF& rect) const;
    /// @p instance's rectangle in system coordinates; false without a parent group.
    bool _geometryInSystem(const SystemViewBaseInstance* instance, QRectF& rect) const;
    /// Whether @p link may be shown at all: detailed, or one of its ends outside the local instance asked in detail.
    bool _mayBeShown(const SystemViewBaseLink& link) const;
    /// How far @p area must grow to take in an end (refusedRowReach()), from what filterAccepts() asks of it.
    double _endReach(const SystemViewBaseInstance* end, bool explicitPoint, const QPointF& point, bool clipped,
                     const QPointF& rawPoint, const QRectF& area) const;
    bool _acceptsInGroup(const SystemViewBaseLink& link) const;
    bool _acceptsAtRoot(const SystemViewBaseLink& link) const;
    /// Children of the local instance changed (moved, resized): the links with an end on them,
    /// or inside those that are groups, are asked again, the points drawn for those ends no
    /// longer counting (SystemViewBaseLink::endMoved()).
    void _onLocalChildrenChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    /// A new source: its links and the changes of their ends are followed.
    void _onSourceModelReplaced();
    /// Follows the instances between each end nested deeper than a child of the local instance and
    /// that child (the end included, the child not: _onLocalChildrenChanged() hears it), and the
    /// lists of children that hold them. With @p reask, the links whose ends were or are now
    /// nested so are asked again.
    void _followDeepEnds(bool reask);
    /// _followDeepEnds() on the next turn of the event loop, once for many changes of the source.
    void _scheduleDeepEndsFollow();
    /// An instance was added to or taken from a list that holds an end or a group on the way to one:
    /// where the ends lie is not known until they are followed again.
    void _onDeepEndsTreeChanged();
    /// @p node, an end nested deeper or a group on the way to one, moved: its links are asked again,
    /// as _onLocalChildrenChanged() asks those of a child.
    void _onDeepNodeMoved(const SystemViewBaseInstance* node);
    void _stopFollowingDeepEnds();
    /// Every link with a followed end (see _followDeepEnds()).
    QSet<const QObject*> _followedDeepLinks() const;

    QRectF _localVisibleArea;
    SystemViewBaseGroupInstance* _localInstance = nullptr;
    bool _componentComplete = false;
    bool _hasVisibleArea = false;
    bool _leftBorderVisible = false;
    bool _rightBorderVisible = false;
    bool _detailed = true;
    QMetaObject::Connection _requestsConnection;
    QMetaObject::Connection _localDestroyedConnection;
    QMetaObject::Connection _localWidthConnection;
    QMetaObject::Connection _localChildrenConnection;
    /// The roles of the children's geometry in the local instance's list of children.
    QList<int> _childGeometryRoles;
    QList<QMetaObject::Connection> _sourceConnections;
    /// The roles of a link's two ends in the source.
    QList<int> _linkEndRoles;
    /// The links through each followed instance (see _followDeepEnds()).
    QHash<const SystemViewBaseInstance*, QList<SystemViewBaseLink*>> _deepNodeLinks;
    QList<QMetaObject::Connection> _deepConnections;
    /// The ends are to be followed again: meanwhile a deeper end may move unheard.
    bool _deepEndsFollowScheduled = false;
};

#endif // QMLSORTFILTERLINKSINSIDEVIEWPORT_H
