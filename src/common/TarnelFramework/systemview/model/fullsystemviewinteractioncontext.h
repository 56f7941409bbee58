#ifndef FULLSYSTEMVIEWINTERACTIONCONTEXT_H
#define FULLSYSTEMVIEWINTERACTIONCONTEXT_H

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QRectF>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/model/systemviewinteractioncontext.h>

class BaseTarnelSystemViewPlugin;
class EncounteredAgentsOnHost;
class SystemViewLink;
class SystemViewRootInstance;

/**
 * @brief Interaction context of an editable system view: selection operations,
 * rubber band, viewport state and the requests that the model sends to the view.
 */
class TARNELFRAMEWORK_EXPORT FullSystemViewInteractionContext : public SystemViewInteractionContext
{
    Q_OBJECT
    Q_PROPERTY(double targetZoom READ targetZoom WRITE settargetZoom NOTIFY targetZoomChanged)
    Q_PROPERTY(double targetOriginX READ targetOriginX WRITE settargetOriginX NOTIFY targetOriginXChanged)
    Q_PROPERTY(double targetOriginY READ targetOriginY WRITE settargetOriginY NOTIFY targetOriginYChanged)
    Q_PROPERTY(QRectF sceneViewport READ sceneViewport WRITE setsceneViewport NOTIFY sceneViewportChanged)
    Q_PROPERTY(QQuickItem* sceneItem READ sceneItem WRITE setsceneItem NOTIFY sceneItemChanged)
    Q_PROPERTY(bool interactionInProgress READ interactionInProgress NOTIFY interactionInProgressChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* actions READ actions CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* palettes READ palettes CONSTANT)

public:
    FullSystemViewInteractionContext(SystemView* systemView, QObject* parent = nullptr);
    ~FullSystemViewInteractionContext() override;

    double targetZoom() const { return _targetZoom; }
    void settargetZoom(double value);
    double targetOriginX() const { return _targetOriginX; }
    void settargetOriginX(double value);
    double targetOriginY() const { return _targetOriginY; }
    void settargetOriginY(double value);
    QRectF sceneViewport() const { return _sceneViewport; }
    void setsceneViewport(const QRectF& value);
    QQuickItem* sceneItem() const { return _sceneItem; }
    void setsceneItem(QQuickItem* item);
    bool interactionInProgress() const { return _interactionInProgress; }
    bool canUpdateActions() const { return _canUpdateActions; }
    /// Actions that the actions-factory plug-ins offer for the current selection; owned by the context.
    AbstractZqCustomItemListModel* actions() { return &_actions; }
    const ZqCustomItemListModel<SystemViewAction>& actionsAsReference() const { return _actions; }

    bool hasDeletableInstances() const override;

    // Selection
    Q_INVOKABLE void selectInstance(SystemViewBaseInstance* instance, bool multiple);
    Q_INVOKABLE void unselectInstance(SystemViewBaseInstance* instance, bool multiple);
    Q_INVOKABLE void switchInstanceSelection(SystemViewBaseInstance* instance, bool multiple);
    Q_INVOKABLE void unselectInstances();
    Q_INVOKABLE void selectLink(SystemViewBaseLink* link, bool multiple);
    Q_INVOKABLE void unselectLink(SystemViewBaseLink* link, bool multiple);
    Q_INVOKABLE void switchLinkSelection(SystemViewBaseLink* link, bool multiple);
    Q_INVOKABLE void unselectLinks();
    Q_INVOKABLE void unselectAll();
    Q_INVOKABLE void selectLinkChain(SystemViewBaseLink* link, bool multiple);

    // Deletion, palettes and viewport requests
    /// Deletes what can be deleted of the selection; @p ok (may be null) tells whether anything could be.
    void deleteSelection(bool* ok = nullptr);
    /// (toJson(), number of selected instances) when the selection can be cut, then deletes it; else ({}, 0).
    std::pair<QJsonObject, qint64> cut(bool* ok = nullptr);
    AbstractZqCustomItemListModel* palettes() { return &_palettes; }
    ZqCustomItemListModel<SystemViewBaseInstance>& palettesAsReference() { return _palettes; }
    Q_INVOKABLE void openPalette(SystemViewBaseInstance* instance);
    Q_INVOKABLE void closePalette(SystemViewBaseInstance* instance);
    Q_INVOKABLE void closeAllPalettes();
    Q_INVOKABLE void ensureInstanceIsVisible(SystemViewBaseInstance* instance);
    Q_INVOKABLE void fitViewportToInstance(SystemViewBaseInstance* instance);
    /// Top-left corner, in system coordinates, that centres a new instance of that size in the visible area.
    Q_INVOKABLE QPointF randomInitialPosition(double width, double height) const;

    // Drag, resize and fit to content: live changes, one undo step at the end of each gesture
    Q_INVOKABLE void startDragInstance(SystemViewBaseInstance* instance);
    /// Moves by (@p dx, @p dy) in the instance's parent-content coordinates; in a multi-drag,
    /// every selected instance moves by the same distance on screen.
    Q_INVOKABLE void dragInstance(SystemViewBaseInstance* instance, double dx, double dy);
    Q_INVOKABLE void finishDragInstance(SystemViewBaseInstance* instance);
    /// Whether a drag in progress records the geometry and z of @p instance for its undo step.
    bool dragRecordsInstance(const SystemViewBaseInstance* instance) const;
    /// Whether @p instance is being resized: its raise then belongs to the resize's undo step.
    bool resizeRecordsInstance(const SystemViewBaseInstance* instance) const;
    Q_INVOKABLE void startResizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin);
    /// The proposed rectangle, in the parent's content coordinates.
    Q_INVOKABLE void resizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin, double x,
                                    double y, double width, double height);
    Q_INVOKABLE void finishResizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin);
    Q_INVOKABLE void fitInstanceToContent(SystemViewBaseInstance* instance);

    // Rubber band
    Q_INVOKABLE void startRubberBandSelection();
    /// Recomputes the selection from what @p rectangle (in @p qmlRootItem's coordinates) covers.
    Q_INVOKABLE void updateRubberBandSelection(SystemViewRootInstance* systemViewRoot, QQuickItem* qmlRootItem,
                                               const QRectF& rectangle);
    Q_INVOKABLE void finishRubberBandSelection();
    QRect rubberBandRectangle() const { return _rubberBandRectangle; }

public Q_SLOTS:
    void _onSystemViewDestroyed() override;
    /**
     * @brief Rebuilds the actions when the selection or the paste state differs from the
     * last rebuild: an empty selection deletes them all; otherwise the actions that are
     * not reusable for this context go and each actions-factory plug-in adds its own.
     */
    void updateActions();

Q_SIGNALS:
    void targetZoomChanged();
    void targetOriginXChanged();
    void targetOriginYChanged();
    void sceneViewportChanged();
    void sceneItemChanged();
    void interactionInProgressChanged();

    void left();
    void right();
    void up();
    void down();
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void fitAllInView(double percentage);
    void fitToArea(const QRectF& area, double percentage);
    void ensureAreaIsVisible(double scale, const QRectF& area);
    void canNotDeleteSelection();
    void canNotCutSelection();
    void openDetailedErrorPopup(const QString& title, const QString& error, const QString& errorDetails);

    // Refusals and questions of the system view manager's canvas operations
    void canNotDeleteInstance(CanNotDeleteSystemViewInstance::Flags flags);
    void canNotConvertInstanceIntoContainer(CanNotConvertSystemViewInstanceIntoContainer::Flags flags);
    void canNotAddInstance(CanNotAddSystemViewInstance::Flags flags);
    void canNotAddInstances(CanNotAddSystemViewInstance::Flags flags);
    void conflictsInCreateInstanceFromPluginAt(SystemViewBaseGroupInstance* parentGroup, const QPointF& positionInParent,
                                               bool centerInstance, BaseTarnelSystemViewPlugin* plugin,
                                               bool usePluginData, const QJsonObject& data,
                                               const QString& agentToUntoggle);
    void conflictsInCreateInstancesFromDragNDrop(SystemViewBaseGroupInstance* parentGroup,
                                                 const QPointF& positionInParent, const QJsonArray& instancesData,
                                                 const QString& agentToUntoggle);
    void conflictsInAddSubTreeFromJsonAt(SystemViewBaseGroupInstance* parentGroup, const QPointF& positionInParent,
                                         const QJsonObject& json, const QStringList& agentsToUntoggle,
                                         const QJsonObject& agentNameChanges);
    void canNotUpdateInstanceIsAgent(SystemViewBaseInstance* instance, const QString& message);
    void cancelUpdateInstanceIsAgent(SystemViewBaseInstance* instance);
    void conflictsInUpdateInstanceIsAgent(SystemViewBaseInstance* instance, const QJsonObject& renames,
                                          const QStringList& agentsToUntoggle);
    /// Command lines that came with the opened file wait for the user's confirmation before they are
    /// sent to the host of @p encounteredAgentsOnHost (secrets masked in @p commandLines).
    void confirmCommandLinesOnHost(SystemViewBaseInstance* instance, EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                   const QStringList& commandLines);

protected:
    /// An instance whose geometry may change during a gesture, as it was at the start.
    struct GeometrySnapshotEntry
    {
        QPointer<SystemViewBaseInstance> instance;
        QRectF geometry;
        /// z for a drag, content scale for a resize.
        double value = 0;
    };

    void _setcanUpdateActions(bool value);
    /// Stops actions updates (copying the selection the actions match); returns whether they were running.
    bool _suspendActionsUpdates();
    void _setinteractionInProgress(bool value);
    /// Which value a snapshot records beside the geometry.
    enum class SnapshotValue { None, Z, ContentScale };
    /// (instance, geometry(), the value) for each instance of @p instances.
    static QList<GeometrySnapshotEntry> _takeSnapshot(const QList<SystemViewBaseInstance*>& instances,
                                                      SnapshotValue value);
    /// The entries whose instance still exists and whose geometry or value changed since the snapshot.
    static QList<GeometrySnapshotEntry> _changedEntries(const QList<GeometrySnapshotEntry>& snapshot,
                                                        SnapshotValue value);
    void _onInstancesCountChanged();
    void _onLinksCountChanged();
    void _announceIsEmpty();
    /// Selects @p link (flag and entry) when it is not yet selected; true when it was added.
    bool _addLinkToSelection(SystemViewBaseLink* link);
    void _removeInstanceFromSelection(SystemViewBaseInstance* instance);
    void _removeLinkFromSelection(SystemViewBaseLink* link);
    void _selectLinkChainRecursively(SystemViewBaseLink* link, bool upstream, bool downstream);

    /// What a rubber band found, children before their groups.
    struct RubberBandHits
    {
        QList<SystemViewBaseInstance*> instances;
        QList<SystemViewBaseLink*> links;
    };
    /**
     * @brief Whether the item of @p link (the one most recently associated with it,
     * visible) meets @p rectangle, given in @p referenceItem's coordinates: contains it
     * with @p fullyContained, else touches it (the curve itself for a link curve).
     */
    static bool _rubberBandHitsLink(SystemViewBaseLink* link, QQuickItem* referenceItem, const QRectF& rectangle,
                                    bool fullyContained);
    /**
     * @brief Adds @p instance to @p hits when its visible item is covered by (with
     * @p instancesFullyContained) or touches @p rectangle, after what a touched group
     * holds: its links and, recursively, its children, tested in the group item's
     * coordinates. Locked instances are skipped with @p skipLocked.
     */
    static void _rubberBandHitInstance(SystemViewBaseInstance* instance, QQuickItem* referenceItem,
                                       const QRectF& rectangle, bool instancesFullyContained,
                                       bool linksFullyContained, bool skipLocked, RubberBandHits& hits);
    void _clearSelectionSuspended();

private:
    double _targetZoom = 1;
    double _targetOriginX = 0;
    double _targetOriginY = 0;
    QRectF _sceneViewport;
    QPointer<QQuickItem> _sceneItem;
    QMetaObject::Connection _sceneItemDestroyedConnection;
    QRect _rubberBandRectangle;
    ZqCustomItemListModel<SystemViewAction> _actions;
    ZqCustomItemListModel<SystemViewBaseInstance> _palettes;
    bool _interactionInProgress = false;
    bool _canUpdateActions = true;
    bool _multiDrag = false;
    QList<GeometrySnapshotEntry> _dragSnapshot;
    QList<GeometrySnapshotEntry> _resizeSnapshot;
    /// The instance being resized and its z when the resize started.
    QPointer<SystemViewBaseInstance> _resizedInstance;
    double _resizeStartZ = 0;

    // Selection and paste state at the last actions rebuild. A change of the selection while updates run marks it
    // changed; a batch of changes (updates suspended) compares its end with a copy taken when it began.
    QList<SystemViewBaseInstance*> _actionsInstances;
    QList<SystemViewBaseLink*> _actionsLinks;
    bool _actionsSnapshotTaken = false;
    bool _selectionChangedSinceActions = false;
    bool _actionsCanPaste = false;
    qint64 _actionsRebuildCount = 0;

    QList<QMetaObject::Connection> _constructionConnections;

    // The values last told through hasInstancesChanged (with canCopyChanged), singleInstanceSelectedChanged and
    // isEmptyChanged.
    bool _announcedHasInstances = false;
    bool _announcedSingleInstance = false;
    bool _announcedIsEmpty = true;

public:
    /// Number of actions rebuilds so far (a rebuild happens only on a real change).
    qint64 actionsRebuildCount() const { return _actionsRebuildCount; }
};

#endif // FULLSYSTEMVIEWINTERACTIONCONTEXT_H
