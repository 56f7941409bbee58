#ifndef SYSTEMVIEWLINKGEOMETRY_H
#define SYSTEMVIEWLINKGEOMETRY_H

#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>

#include <TarnelFramework/tarnelframework_export.h>

class SystemViewBaseGroupInstance;
class SystemViewBaseInstance;
class SystemViewBaseIO;
class SystemViewBaseLink;

/**
 * @brief The four points of a link's curve, in the coordinates of the item that draws
 * the links of one group (`coordinateSystemItem`, showing the content of
 * `coordinateSystemInstance`), written back into the link.
 *
 * An end comes from its connection-point item when that is shown, otherwise from
 * the model: the instance's geometry and the IO offset recorded in the link. A front
 * link is cut where it leaves the nearest shown ancestor of a hidden end, and each
 * end's cumulative scale is that of the hidden content above it. Every watched change
 * only marks work; it runs at the next polish, once per frame, and an unchanged result
 * emits nothing. The link receives the points on a later turn of the event loop. The
 * link, the instances and the items are not owned; their destruction is followed.
 * GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewLinkGeometry : public QQuickItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbaselink.h")
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbasegroupinstance.h")
    Q_PROPERTY(SystemViewBaseLink* link READ link WRITE setlink NOTIFY linkChanged)
    Q_PROPERTY(SystemViewBaseGroupInstance* coordinateSystemInstance READ coordinateSystemInstance
                   WRITE setcoordinateSystemInstance NOTIFY coordinateSystemInstanceChanged)
    Q_PROPERTY(QQuickItem* coordinateSystemItem READ coordinateSystemItem WRITE setcoordinateSystemItem
                   NOTIFY coordinateSystemItemChanged)
    Q_PROPERTY(QQuickItem* sourceItem READ sourceItem WRITE setsourceItem NOTIFY sourceItemChanged)
    Q_PROPERTY(QQuickItem* destinationItem READ destinationItem WRITE setdestinationItem
                   NOTIFY destinationItemChanged)
    Q_PROPERTY(bool hasGeometry READ hasGeometry NOTIFY hasGeometryChanged)
    Q_PROPERTY(QPointF sourcePoint READ sourcePoint NOTIFY sourcePointChanged)
    Q_PROPERTY(QPointF sourceControlPoint READ sourceControlPoint NOTIFY sourceControlPointChanged)
    Q_PROPERTY(QPointF destinationControlPoint READ destinationControlPoint NOTIFY destinationControlPointChanged)
    Q_PROPERTY(QPointF destinationPoint READ destinationPoint NOTIFY destinationPointChanged)
    Q_PROPERTY(bool sourcePointIsClipped READ sourcePointIsClipped NOTIFY sourcePointIsClippedChanged)
    Q_PROPERTY(bool destinationPointIsClipped READ destinationPointIsClipped NOTIFY destinationPointIsClippedChanged)
    Q_PROPERTY(double sourceCumulativeScale READ sourceCumulativeScale NOTIFY sourceCumulativeScaleChanged)
    Q_PROPERTY(double destinationCumulativeScale READ destinationCumulativeScale
                   NOTIFY destinationCumulativeScaleChanged)

public:
    explicit SystemViewLinkGeometry(QQuickItem* parent = nullptr);
    ~SystemViewLinkGeometry() override;

    SystemViewBaseLink* link() const { return _link; }
    /// Adopts the points the link already holds from an earlier item; marks no work.
    void setlink(SystemViewBaseLink* link);
    SystemViewBaseGroupInstance* coordinateSystemInstance() const { return _coordinateSystemInstance; }
    void setcoordinateSystemInstance(SystemViewBaseGroupInstance* instance);
    QQuickItem* coordinateSystemItem() const { return _coordinateSystemItem; }
    void setcoordinateSystemItem(QQuickItem* item);
    QQuickItem* sourceItem() const { return _sourceItem; }
    void setsourceItem(QQuickItem* item);
    QQuickItem* destinationItem() const { return _destinationItem; }
    void setdestinationItem(QQuickItem* item);

    bool hasGeometry() const { return _hasGeometry; }
    void sethasGeometry(bool value);
    QPointF sourcePoint() const { return _sourcePoint; }
    void setsourcePoint(const QPointF& value);
    QPointF sourceControlPoint() const { return _sourceControlPoint; }
    void setsourceControlPoint(const QPointF& value);
    QPointF destinationControlPoint() const { return _destinationControlPoint; }
    void setdestinationControlPoint(const QPointF& value);
    QPointF destinationPoint() const { return _destinationPoint; }
    void setdestinationPoint(const QPointF& value);
    bool sourcePointIsClipped() const { return _sourcePointIsClipped; }
    void setsourcePointIsClipped(bool value);
    bool destinationPointIsClipped() const { return _destinationPointIsClipped; }
    void setdestinationPointIsClipped(bool value);
    double sourceCumulativeScale() const { return _sourceCumulativeScale; }
    void setsourceCumulativeScale(double value);
    double destinationCumulativeScale() const { return _destinationCumulativeScale; }
    void setdestinationCumulativeScale(double value);

public Q_SLOTS:
    void needToUpdatePoints();
    void needToUpdatePointsAndSourceScale();
    void needToUpdatePointsAndDestinationScale();
    void needToUpdateEverything();

Q_SIGNALS:
    void linkChanged();
    void coordinateSystemInstanceChanged();
    void coordinateSystemItemChanged();
    void sourceItemChanged();
    void destinationItemChanged();
    void hasGeometryChanged();
    void sourcePointChanged();
    void sourceControlPointChanged();
    void destinationControlPointChanged();
    void destinationPointChanged();
    void sourcePointIsClippedChanged();
    void destinationPointIsClippedChanged();
    void sourceCumulativeScaleChanged();
    void destinationCumulativeScaleChanged();
    /// Delivered queued to the item itself, which writes the points into the link.
    void updateLinkData(QPointF sourceRawPoint, QPointF destinationRawPoint);
    /// Delivered queued to the item itself, which resets the link's drawn data.
    void resetLinkData();

protected:
    void componentComplete() override;
    void updatePolish() override;

private Q_SLOTS:
    void _onLinkDestroyed();
    void _onCoordinateSystemInstanceDestroyed();
    void _onCoordinateSystemItemDestroyed();
    void _onSourceItemDestroyed();
    void _onDestinationItemDestroyed();
    void _updateLinkData(QPointF sourceRawPoint, QPointF destinationRawPoint);
    void _resetLinkData();

private:
    Q_DISABLE_COPY_MOVE(SystemViewLinkGeometry)

    /// One end as computed: its raw point, whether it is clipped, at which rectangle.
    struct EndGeometry
    {
        bool found = false;
        QPointF rawPoint;
        bool explicitDelta = false;
        bool clipped = false;
        QRectF clipRectangle;
    };

    void _requestPolish();
    void _subscribeModel();
    void _unsubscribeModel();
    void _fastClearOnDestroyed();
    void _watchEnd(SystemViewBaseInstance* instance, SystemViewBaseIO* io,
                   QList<SystemViewBaseGroupInstance*>& ancestors,
                   void (SystemViewLinkGeometry::*onContentScale)());
    /// Watches @p item's destruction and geometry; returns the connections made.
    QList<QMetaObject::Connection> _watchItem(QQuickItem* item, void (SystemViewLinkGeometry::*onDestroyed)(),
                                              bool geometry);
    static void _disconnectAll(QList<QMetaObject::Connection>& connections);

    void _updatePoints();
    void _updateSourceScale();
    void _updateDestinationScale();
    EndGeometry _computeEnd(bool source, bool front, bool coordinateItemUsable) const;
    /// The position of @p io on @p instance in its own coordinates, offset by @p delta when recorded.
    static QPointF _relativePoint(const SystemViewBaseInstance* instance, const SystemViewBaseIO* io,
                                  const QPointF& delta);
    /// @p rect in @p instance's parent content, in the content of the coordinate-system instance.
    QRectF _mapParentContentRect(const SystemViewBaseInstance* instance, const QRectF& rect) const;
    static double _cumulativeScale(const QList<SystemViewBaseGroupInstance*>& ancestors);

    SystemViewBaseLink* _link = nullptr;
    SystemViewBaseGroupInstance* _coordinateSystemInstance = nullptr;
    QQuickItem* _coordinateSystemItem = nullptr;
    QQuickItem* _sourceItem = nullptr;
    QQuickItem* _destinationItem = nullptr;
    bool _hasGeometry = false;
    QPointF _sourcePoint;
    QPointF _sourceControlPoint;
    QPointF _destinationControlPoint;
    QPointF _destinationPoint;
    bool _sourcePointIsClipped = false;
    bool _destinationPointIsClipped = false;
    double _sourceCumulativeScale = 1.0;
    double _destinationCumulativeScale = 1.0;

    bool _pointsDirty = false;
    bool _sourceScaleDirty = false;
    bool _destinationScaleDirty = false;
    bool _subscribed = false;
    QList<SystemViewBaseGroupInstance*> _sourceAncestors;
    QList<SystemViewBaseGroupInstance*> _destinationAncestors;
    QRectF _sourceClipRectangle;
    QRectF _destinationClipRectangle;
    bool _sourceDeltaExplicit = false;
    bool _destinationDeltaExplicit = false;

    QMetaObject::Connection _linkDestroyedConnection;
    QMetaObject::Connection _coordinateSystemInstanceDestroyedConnection;
    QList<QMetaObject::Connection> _modelConnections;
    QList<QMetaObject::Connection> _coordinateSystemItemConnections;
    QList<QMetaObject::Connection> _sourceItemConnections;
    QList<QMetaObject::Connection> _destinationItemConnections;
};

#endif // SYSTEMVIEWLINKGEOMETRY_H
