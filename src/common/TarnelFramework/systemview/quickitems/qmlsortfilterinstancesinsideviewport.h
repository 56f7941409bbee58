#ifndef QMLSORTFILTERINSTANCESINSIDEVIEWPORT_H
#define QMLSORTFILTERINSTANCESINSIDEVIEWPORT_H

#include <QMetaObject>
#include <QRectF>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/base/zqsortfilterproxymodel.h>

class SystemViewBaseGroupInstance;
class SystemViewBaseInstance;

/**
 * @brief The child instances of one group that meet the visible area, in source
 * order ("SortFilterInstancesInsideViewport"): the canvas creates items only for them.
 *
 * `parentVisibleArea` is the visible area in the coordinates of the group's parent
 * content (at the root, the workspace's visible area, without `localInstance`). It is
 * mapped into the group's content (`localRawVisibleArea`), then enlarged to a grid of
 * about a twentieth of its size, a power of 10 or of 2 (`localRoundedVisibleArea`).
 * Only the rounded area filters: small pans re-filter nothing, while the exact area
 * still reaches the next level. A move or a content-scale change of the group
 * recomputes both. With `detailed` false (the level is drawn by an overview, below the
 * overview zoom) only the instances holding a detail request (SystemViewDetailRequests)
 * pass, so that the level makes items for them alone. The group is not owned; its
 * destruction clears it. JavaScript owns the proxy. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterInstancesInsideViewport : public ZqSortFilterProxyModel
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbasegroupinstance.h")
    Q_PROPERTY(QRectF parentVisibleArea READ parentVisibleArea WRITE setparentVisibleArea
                   NOTIFY parentVisibleAreaChanged)
    Q_PROPERTY(SystemViewBaseGroupInstance* localInstance READ localInstance WRITE setlocalInstance
                   NOTIFY localInstanceChanged)
    Q_PROPERTY(QRectF localRawVisibleArea READ localRawVisibleArea NOTIFY localRawVisibleAreaChanged)
    Q_PROPERTY(QRectF localRoundedVisibleArea READ localRoundedVisibleArea NOTIFY localRoundedVisibleAreaChanged)
    Q_PROPERTY(bool detailed READ detailed WRITE setdetailed NOTIFY detailedChanged)

public:
    explicit QmlSortFilterInstancesInsideViewport(QObject* parent = nullptr);
    ~QmlSortFilterInstancesInsideViewport() override;

    QRectF parentVisibleArea() const { return _parentVisibleArea; }
    void setparentVisibleArea(const QRectF& area);
    SystemViewBaseGroupInstance* localInstance() const { return _localInstance; }
    void setlocalInstance(SystemViewBaseGroupInstance* group);
    QRectF localRawVisibleArea() const { return _localRawVisibleArea; }
    QRectF localRoundedVisibleArea() const { return _localRoundedVisibleArea; }
    bool detailed() const { return _detailed; }
    void setdetailed(bool detailed);

    /**
     * @brief @p area enlarged to a grid of step max(10^floor(log10(w / 20)),
     * 2^floor(log2(w / 20)), 1) horizontally (w its width), likewise vertically; the
     * null rectangle for an invalid area.
     */
    static QRectF roundedArea(const QRectF& area);

Q_SIGNALS:
    void parentVisibleAreaChanged(QRectF value);
    void localInstanceChanged(SystemViewBaseGroupInstance* value);
    void localRawVisibleAreaChanged(QRectF value);
    void localRoundedVisibleAreaChanged(QRectF value);
    void detailedChanged(bool value);

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    double refusedRowReach(QObject* item, int sourceRow, const QRectF& area) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

protected Q_SLOTS:
    void _onlocalInstanceDestroyed();

private:
    Q_DISABLE_COPY_MOVE(QmlSortFilterInstancesInsideViewport)

    void _disconnectFromLocalInstance();
    void _updateLocalAreas();
    /// @p item as an instance that may be shown at all (detailed, or asked in detail); null otherwise.
    const SystemViewBaseInstance* _mayBeShown(QObject* item) const;

    QRectF _parentVisibleArea;
    SystemViewBaseGroupInstance* _localInstance = nullptr;
    QRectF _localRawVisibleArea;
    QRectF _localRoundedVisibleArea;
    bool _detailed = true;
    QMetaObject::Connection _requestsConnection;
    QMetaObject::Connection _localDestroyedConnection;
    QMetaObject::Connection _localXConnection;
    QMetaObject::Connection _localYConnection;
    QMetaObject::Connection _localContentScaleConnection;
};

#endif // QMLSORTFILTERINSTANCESINSIDEVIEWPORT_H
