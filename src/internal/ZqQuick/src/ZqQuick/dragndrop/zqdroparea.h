#ifndef ZQDROPAREA_H
#define ZQDROPAREA_H

#include <QHash>
#include <QList>

#include <ZqQuick/dragndrop/zqbasedroparea.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief The item that receives the window's raw drag events and routes each
 * of them to the topmost matching drop area of its own subtree (a
 * ZqDropSubArea, a nested ZqDropArea, or itself).
 *
 * Per drag source (its address; 0 for drags from other applications) it
 * remembers the current target, emits targetChanged when that changes and
 * answers getTargetForDragSource().
 *
 * Three switches bound the cost of the search that runs on every move:
 * canContainsSubDropAreas false tests the area alone,
 * subDropAreasCanAcceptDragEvents false offers the drag to the topmost
 * candidate only, usePointerOptimizations true skips every subtree without
 * an item that has both a cursor and hover handling (every drop area
 * handles hover, every sub-area has a cursor).
 */
class ZQQUICK_EXPORT ZqDropArea : public ZqBaseDropArea
{
    Q_OBJECT
    Q_PROPERTY(bool usePointerOptimizations READ usePointerOptimizations WRITE setusePointerOptimizations NOTIFY
                   usePointerOptimizationsChanged)
    Q_PROPERTY(bool canContainsSubDropAreas READ canContainsSubDropAreas WRITE setcanContainsSubDropAreas NOTIFY
                   canContainsSubDropAreasChanged)
    Q_PROPERTY(bool subDropAreasCanAcceptDragEvents READ subDropAreasCanAcceptDragEvents WRITE
                   setsubDropAreasCanAcceptDragEvents NOTIFY subDropAreasCanAcceptDragEventsChanged)
    Q_PROPERTY(bool dragInProgress READ dragInProgress NOTIFY dragInProgressChanged)

public:
    explicit ZqDropArea(QQuickItem* parent = nullptr);
    ~ZqDropArea() override;

    bool usePointerOptimizations() const { return _usePointerOptimizations; }
    void setusePointerOptimizations(bool value);
    bool canContainsSubDropAreas() const { return _canContainsSubDropAreas; }
    void setcanContainsSubDropAreas(bool value);
    bool subDropAreasCanAcceptDragEvents() const { return _subDropAreasCanAcceptDragEvents; }
    void setsubDropAreasCanAcceptDragEvents(bool value);

    /// True from a drag's entering the area until it leaves it or is dropped (after the drop's
    /// handlers ran), whether or not any area takes it meanwhile.
    bool dragInProgress() const { return _dragInProgress; }

    /// The current target of the drags of @p source (null: drags from other applications).
    Q_INVOKABLE ZqBaseDropArea* getTargetForDragSource(QObject* source) const;

    // Candidate search, exposed for the tests and the benchmark. Point and
    // MIME data must not be null.
    QList<ZqBaseDropArea*> _getCandidatesAt(const QPointF& point, const QMimeData* mimeData);
    ZqBaseDropArea* _getBestCandidateAt(const QPointF& point, const QMimeData* mimeData);

Q_SIGNALS:
    void usePointerOptimizationsChanged();
    void canContainsSubDropAreasChanged();
    void subDropAreasCanAcceptDragEventsChanged();
    void targetChanged();
    void dragInProgressChanged();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private Q_SLOTS:
    void _onDragTargetDestroyed(QObject* target);

private:
    Q_DISABLE_COPY_MOVE(ZqDropArea)

    // One item of the search: false when its subtree is skipped.
    bool _isSearchable(QQuickItem* item) const;
    ZqBaseDropArea* _dropAreaBestCandidateAt(QQuickItem* item, const QPointF& pointInItem, const QMimeData* mimeData);
    void _dropAreaCandidatesAt(QQuickItem* item, const QPointF& pointInItem, const QMimeData* mimeData,
                               QList<ZqBaseDropArea*>& candidates);
    // Whether @p item, once its children are searched, is a candidate itself.
    bool _isItemCandidate(QQuickItem* item, bool inside, const QMimeData* mimeData) const;
    bool _isCandidate(const QPointF& point, const QMimeData* mimeData);
    // The entry checks shared by move and drop: MIME data matching our keys.
    bool _isRoutable(QDropEvent* event) const;

    void _setdragInProgress(bool value);
    void _addDragTarget(quint64 sourceKey, ZqBaseDropArea* target, bool removePrevious);
    void _removeDragTarget(quint64 sourceKey);
    void _removeAllDragTargets();

    bool _usePointerOptimizations = false;
    bool _canContainsSubDropAreas = true;
    bool _subDropAreasCanAcceptDragEvents = true;
    bool _dragInProgress = false;
    QHash<quint64, ZqBaseDropArea*> _targetBySourceKey;
    QHash<quint64, QList<quint64>> _sourceKeysByTarget;
};

#endif // ZQDROPAREA_H
