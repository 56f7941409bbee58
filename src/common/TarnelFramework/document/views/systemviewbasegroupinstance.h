#ifndef SYSTEMVIEWBASEGROUPINSTANCE_H
#define SYSTEMVIEWBASEGROUPINSTANCE_H

#include <QJsonArray>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/document/views/systemviewlistondemand_p.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Abstract base of the instances that contain instances: the root of a
 * view, resizable groups and, through them, class instances and group tools.
 *
 * A group owns its children (their QObject parent) and deletes them with
 * itself. Adding an instance re-parents it, takes it out of its previous
 * group without deleting it, and sets its first-level and pattern flags. The
 * group exports its children as "children", in creation order and with z
 * rewritten to 0, 0.01, 0.02, ... in stacking order.
 *
 * For a base group, content space and local space are the same.
 */
class SystemViewClassInstance;

class TARNELFRAMEWORK_EXPORT SystemViewBaseGroupInstance : public SystemViewBaseInstance
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* instances READ instances CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* backLinks READ backLinks CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* frontLinks READ frontLinks CONSTANT)
    Q_PROPERTY(bool containsRunningAgents READ containsRunningAgents NOTIFY containsRunningAgentsChanged)
    Q_PROPERTY(bool containsActiveSimulations READ containsActiveSimulations NOTIFY containsActiveSimulationsChanged)
    Q_PROPERTY(bool hoveredByExternalDragNDrop READ hoveredByExternalDragNDrop WRITE sethoveredByExternalDragNDrop
                   NOTIFY hoveredByExternalDragNDropChanged)

public:
    static const QString JSON_KEY_CHILDREN;

    SystemViewBaseGroupInstance(const QString& uuid, QObject* parent = nullptr);
    /// Stops following the children, then deletes them.
    ~SystemViewBaseGroupInstance() override;

    // Most groups are class instances without children: the children's list model is made on first use
    // (the same object from then on). instancesList() makes nothing.
    AbstractZqCustomItemListModel* instances() { return &instancesAsReference(); }
    ZqCustomItemListModel<SystemViewBaseInstance>& instancesAsReference() { return _instanceList(); }
    const ZqCustomItemListModel<SystemViewBaseInstance>& instancesAsReference() const
    {
        return const_cast<SystemViewBaseGroupInstance*>(this)->instancesAsReference();
    }
    const QList<SystemViewBaseInstance*>& instancesList() const { return _instances.toList(); }
    // Most groups are class instances that hold no link: the link lists' models are made on first use (the
    // same object from then on). The *List() readers make nothing.
    AbstractZqCustomItemListModel* links() { return &linksAsReference(); }
    ZqCustomItemListModel<SystemViewBaseLink>& linksAsReference() { return _linkList(_links); }
    const ZqCustomItemListModel<SystemViewBaseLink>& linksAsReference() const
    {
        return const_cast<SystemViewBaseGroupInstance*>(this)->linksAsReference();
    }
    const QList<SystemViewBaseLink*>& linksList() const { return _links.toList(); }
    AbstractZqCustomItemListModel* backLinks() { return &backLinksAsReference(); }
    ZqCustomItemListModel<SystemViewBaseLink>& backLinksAsReference() { return _linkList(_backLinks); }
    const QList<SystemViewBaseLink*>& backLinksList() const { return _backLinks.toList(); }
    AbstractZqCustomItemListModel* frontLinks() { return &frontLinksAsReference(); }
    ZqCustomItemListModel<SystemViewBaseLink>& frontLinksAsReference() { return _linkList(_frontLinks); }
    const QList<SystemViewBaseLink*>& frontLinksList() const { return _frontLinks.toList(); }

    bool containsRunningAgents() const { return _containsRunningAgents; }
    void setcontainsRunningAgents(bool value);
    bool containsActiveSimulations() const { return _containsActiveSimulations; }
    void setcontainsActiveSimulations(bool value);
    bool hoveredByExternalDragNDrop() const { return _hoveredByExternalDragNDrop; }
    void sethoveredByExternalDragNDrop(bool value);

    bool isGroup() const override { return true; }
    bool canHaveInstances() const override { return !isPatternInstance(); }
    bool hasAnAgentDescendant() const override;
    /// 1 / the smallest product of content scales down to a descendant group with children.
    double maximumZoomLevel() const override;
    QJsonObject exportToJsonObject(bool includeChildren) const override;
    void onAllLinksReady() override;
    void onAllInstancesReady() override;

    virtual bool isRoot() const = 0;
    /// Whether agents may be created inside: not under a pure or running agent.
    virtual bool canHaveAgentInstances() const;
    /// The agent class instances below, in list order; nothing is searched below an agent.
    QList<SystemViewClassInstance*> getAgentDescendants() const;
    /// Union of the children's geometries in content space; null without children.
    virtual QRectF instancesBoundingBoxInContent() const;

    /// Content space to local space.
    virtual QRectF mapFromContent(const QRectF& rect) const;
    virtual QPointF mapFromContent(const QPointF& point) const;
    virtual QRectF mapFromContentToParentContent(const QRectF& rect) const;
    virtual QPointF mapFromContentToParentContent(const QPointF& point) const;
    virtual QRectF mapFromParentContentToContent(const QRectF& rect) const;
    virtual QPointF mapFromParentContentToContent(const QPointF& point) const;
    /// Local space to content space.
    virtual QRectF mapToContent(const QRectF& rect) const;
    virtual QPointF mapToContent(const QPointF& point) const;
    QPointF mapFromContentToSystem(const QPointF& point) const;
    QPointF mapFromSystemToContent(const QPointF& point) const;

    /**
     * @brief Adds the instances not yet listed, sorted by increasing z.
     *
     * Into a group that already has children, their z is reset (unset) so
     * that they stack as the group decides. False for an empty list.
     */
    virtual bool addInstances(const QList<SystemViewBaseInstance*>& instances);
    /// False when @p instance (not null) is already a child.
    virtual bool addInstance(SystemViewBaseInstance* instance);
    /// addInstance(), then places the instance at @p position of the content space.
    virtual bool addInstanceAt(SystemViewBaseInstance* instance, const QPointF& position);
    /// addInstances(), then moves them together so that their bounding box starts at @p position.
    virtual bool addInstancesAt(const QList<SystemViewBaseInstance*>& instances, const QPointF& position);
    /**
     * @brief Takes @p instance (not null) out of the group; false when it is not a child.
     *
     * Its QObject parent is cleared. With @p deleteInstance it is deleted at
     * once; otherwise it keeps living outside any group.
     */
    virtual bool removeInstance(SystemViewBaseInstance* instance, bool deleteInstance);

    Q_INVOKABLE bool hasInstance(SystemViewBaseInstance* instance) const;
    bool hasInstances() const { return !_instances.isEmpty(); }
    bool isEmpty() const { return _instances.isEmpty(); }
    /// False for an empty name.
    Q_INVOKABLE bool hasInstanceNamed(const QString& name) const;
    QList<SystemViewBaseInstance*> instancesByCreationOrder() const;
    /// Sorted by z (unset z compares as equal to everything); ties keep list order.
    QList<SystemViewBaseInstance*> instancesByZOrder(bool descending) const;
    /// Places @p instance (not null) @p delta above the topmost child, unless it is the topmost.
    void raiseInstance(SystemViewBaseInstance* instance, double delta);
    /// The children's JSON objects, see the class description.
    QJsonArray exportInstancesToJsonArray(bool includeChildren) const;

    /**
     * @brief Holds @p link (not null): it becomes the link's parent and goes to
     * the front or back list after its onFront().
     *
     * A link between two ends (this group or its children) that an held link
     * already joins, in either direction, is refused with a warning and deleted.
     */
    bool addLink(SystemViewBaseLink* link);
    /// As addLink(), for a link whose ends no held link joins yet, as the caller has just found
    /// (hasLink(), findLinkBetween()): it is not searched for again.
    void addNewLink(SystemViewBaseLink* link);
    /// A link of the group between these ends in either direction, or null; unlike getLink(), the ends are not checked.
    SystemViewBaseLink* findLinkBetween(const SystemViewBaseInstance* instance1, const SystemViewBaseIO* io1,
                                        const SystemViewBaseInstance* instance2, const SystemViewBaseIO* io2) const
    {
        return _linkIndex.find(instance1, io1, instance2, io2);
    }
    /// Clears and deletes @p link (not null); false when the group does not hold it.
    bool removeLink(SystemViewBaseLink* link);
    /// Clears and deletes, in their order, those of @p links the group holds, as removeLink() does
    /// each, but takes them all out of the group's lists first, in one pass over each list
    /// (removing links one by one looks each up in lists as long as the group's).
    void removeLinks(const QList<SystemViewBaseLink*>& links);
    /// The first held link joining the two ends in either direction; null for null
    /// arguments, equal instances or an instance that is neither this group nor a child.
    SystemViewBaseLink* getLink(const SystemViewBaseInstance* sourceInstance, const SystemViewBaseIO* sourceIO,
                                const SystemViewBaseInstance* destinationInstance,
                                const SystemViewBaseIO* destinationIO) const;
    bool hasLink(const SystemViewBaseInstance* sourceInstance, const SystemViewBaseIO* sourceIO,
                 const SystemViewBaseInstance* destinationInstance, const SystemViewBaseIO* destinationIO) const;
    /// Held links with @p io (not null) at one end, in list order.
    QList<SystemViewBaseLink*> getLinksForIO(const SystemViewBaseIO* io) const;
    /// Held links with @p instance (not null) at one end, in list order.
    QList<SystemViewBaseLink*> getLinksForInstance(const SystemViewBaseInstance* instance) const;
    /// Held links between this group and its children; with @p recursive, followed by those of the child groups.
    QList<SystemViewBaseLink*> getInnerLinks(bool recursive) const;

    /// This group when it is an agent, else its agent ancestor.
    SystemViewBaseGroupInstance* getSelfIfAgentOrAgentAncestor();

    // Painting: background, links behind, children by z, links in front, foreground.

    const ZqCustomItemListModel<SystemViewBaseLink>& backLinksAsReference() const
    {
        return const_cast<SystemViewBaseGroupInstance*>(this)->backLinksAsReference();
    }
    const ZqCustomItemListModel<SystemViewBaseLink>& frontLinksAsReference() const
    {
        return const_cast<SystemViewBaseGroupInstance*>(this)->frontLinksAsReference();
    }
    /// The geometry grown by the links drawn with the group, then by max(@p margin, 0).
    QRectF paintingViewport(double margin) const override;

protected:
    void _paint(QPainter& painter, const SystemViewThemePalette& palette) const override;
    /// The box outline by default.
    virtual void _paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const;
    /// Links behind, the children in increasing z, links in front, at the content scale.
    virtual void _paintChildrenAndLinks(QPainter& painter, const SystemViewThemePalette& palette) const;
    /// Nothing by default.
    virtual void _paintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette) const;
    /// The children and links in content space; the caller places the content.
    void _paintContent(QPainter& painter, const SystemViewThemePalette& palette) const;
    /// The back (or front) links with their four ends set, as curves; front links get their connection points.
    void _paintLinks(QPainter& painter, const SystemViewThemePalette& palette, bool back) const;
    /**
     * @brief Bounding box, in local space, of the curves of the back (or front)
     * links with their four ends set; with @p onlyDescendantEnds, only links
     * whose two ends lie strictly inside the group. Null when none.
     */
    QRectF _computeLinksBoundingBox(bool back, bool onlyDescendantEnds) const;
    /// The painted end of a held link at (@p end, @p io), in content space.
    QPointF _linkEndPointInContent(SystemViewBaseInstance* end, SystemViewBaseIO* io) const;

public:
Q_SIGNALS:
    void containsRunningAgentsChanged();
    void containsActiveSimulationsChanged();
    void hoveredByExternalDragNDropChanged();

protected Q_SLOTS:
    void _updateContainsRunningAgents();
    void _notifyAncestorIsRunningAgent();
    virtual void _updateContainsActiveSimulation();

protected:
    /// Tells the children whether they are in a pattern instance.
    void _onIsPatternInstanceChanged() override;
    /// Tells the children first.
    void _onHasARunningAgentAncestorChanged() override { _notifyAncestorIsRunningAgent(); }
    /// Called when the number of children changes, before the children list's countChanged() is emitted.
    virtual void _onInstancesCountChanged() {}

    /**
     * @brief Follows the state of @p child (not null) that the group aggregates: the child tells the group
     * directly (see SystemViewBaseInstance::_subscribedGroup), first its geometry changes
     * (_childGeometryChangesStarted() and the others), then, for a child group, its running agents and
     * simulations, and for a class instance its own running agents and simulation.
     */
    virtual void _subscribeToInstance(SystemViewBaseInstance* child);
    virtual void _unsubscribeToInstance(SystemViewBaseInstance* child);
    /// Tells the group subscribed to @p child (not null), if any, that the running agents below it changed.
    static void _notifySubscribedGroupOfRunningAgents(SystemViewBaseInstance* child);
    /// A subscribed child's geometry changes; nothing by default.
    virtual void _childGeometryChangesStarted() {}
    virtual void _childGeometryChanged(const QRectF& geometry) { Q_UNUSED(geometry) }
    virtual void _childGeometryChangesFinished() {}
    /// Moves the child @p instance (not null).
    void _translateInstance(SystemViewBaseInstance* instance, double dx, double dy);
    /// Re-parents @p instance to this group as setParentGroup() does.
    void _adoptInstance(SystemViewBaseInstance* instance);
    /// Stops following every child (once).
    void _unsubscribeFromAllChildren();
    /// Empties the front and back lists and deletes every held link.
    void _clearLinks();
    /// Empties the children's list in one removal, then deletes each child in its order; a child deleted
    /// meanwhile by another one's deletion is not deleted again.
    void _deleteAllInstances();

private:
    friend class SystemViewBaseLink;
    friend class SystemViewBaseInstance;
    bool _isThisOrChild(const SystemViewBaseInstance* instance) const;
    /// Takes a held @p link out of the front or back list, the index and the list of links.
    void _unlistLink(SystemViewBaseLink* link);
    /// A link being destroyed (only its address is read) leaves the lists and the index when it is held.
    void _forgetLink(SystemViewBaseLink* link);
    /// The children's list model, made when missing.
    ZqCustomItemListModel<SystemViewBaseInstance>& _instanceList();
    /// The model of one of the link lists, made when missing.
    static ZqCustomItemListModel<SystemViewBaseLink>& _linkList(SystemViewListOnDemand<SystemViewBaseLink>& list);

    SystemViewListOnDemand<SystemViewBaseInstance,
                           SystemViewCountedList<SystemViewBaseInstance, SystemViewBaseGroupInstance>>
        _instances;
    SystemViewListOnDemand<SystemViewBaseLink> _links;
    SystemViewLinkIndex<SystemViewBaseLink, SystemViewLinkIndexKind::OfGroup> _linkIndex;
    SystemViewListOnDemand<SystemViewBaseLink> _backLinks;
    SystemViewListOnDemand<SystemViewBaseLink> _frontLinks;
    bool _containsRunningAgents = false;
    bool _containsActiveSimulations = false;
    bool _hoveredByExternalDragNDrop = false;
    bool _childrenUnsubscribed = false;
    /// While removeLinks() deletes them: the links still to delete, which a link deleted by another
    /// one's deletion leaves.
    QSet<const QObject*>* _linksBeingRemoved = nullptr;
    /// While _deleteAllInstances() deletes them: the children still to delete, which a child leaves when
    /// destroyed.
    QSet<const QObject*>* _instancesBeingDeleted = nullptr;
};

#endif // SYSTEMVIEWBASEGROUPINSTANCE_H
