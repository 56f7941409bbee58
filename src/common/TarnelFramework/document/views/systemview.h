#ifndef SYSTEMVIEW_H
#define SYSTEMVIEW_H

#include <QFlags>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/models/sortfilterservice.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewlinktype.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

class BaseTarnelSystemViewPlugin;
class BaseTarnelSystemViewToolPlugin;
class Class;
class EncounteredAgentInfo;
class EncounteredAgentsOnHost;
class Host;
class Peer;
class RunningAgentInfo;
class Snippet;
class SystemDocument;
class SystemViewBaseIO;
class SystemViewIO;
class TarnelSystemViewClassPlugin;

/// Why an instance may not be deleted from its view.
namespace CanNotDeleteSystemViewInstance {
Q_NAMESPACE_EXPORT(TARNELFRAMEWORK_EXPORT)
enum Flag {
    None = 0,
    Unknown = 1,
    IsRoot = 2,
    IsPatternRoot = 4,
    IsRunningAgent = 8,
    ContainsRunningAgents = 16,
};
Q_DECLARE_FLAGS(Flags, Flag)
Q_FLAG_NS(Flags)
} // namespace CanNotDeleteSystemViewInstance
Q_DECLARE_OPERATORS_FOR_FLAGS(CanNotDeleteSystemViewInstance::Flags)

/// Why an instance may not become a container.
namespace CanNotConvertSystemViewInstanceIntoContainer {
Q_NAMESPACE_EXPORT(TARNELFRAMEWORK_EXPORT)
enum Flag {
    None = 0,
    Unknown = 1,
    IsRoot = 2,
    IsPatternRoot = 4,
    IsNotAClassInstance = 8,
    IsAgent = 16,
    ContainsRunningAgents = 32,
};
Q_DECLARE_FLAGS(Flags, Flag)
Q_FLAG_NS(Flags)
} // namespace CanNotConvertSystemViewInstanceIntoContainer
Q_DECLARE_OPERATORS_FOR_FLAGS(CanNotConvertSystemViewInstanceIntoContainer::Flags)

/// Why the system view manager refuses to create an instance.
namespace CanNotAddSystemViewInstance {
Q_NAMESPACE_EXPORT(TARNELFRAMEWORK_EXPORT)
enum Flag {
    None = 0,
    Unknown = 1,
    OutsidePatternRoot = 2,
    CreateCircularClassReference = 4,
};
Q_DECLARE_FLAGS(Flags, Flag)
Q_FLAG_NS(Flags)
} // namespace CanNotAddSystemViewInstance
Q_DECLARE_OPERATORS_FOR_FLAGS(CanNotAddSystemViewInstance::Flags)

// Painting and export.
class QPainter;
class SystemViewThemePalette;

/**
 * @brief One diagram of a system document: a main view, or the pattern view of a class.
 *
 * The view holds a tree of instances below its root instance, the links between
 * their IOs and the running agents behind its class instances. It indexes every
 * instance of its tree by UUID (registration), lists its class instances and
 * agents, builds instances and links, decides which links and deletions are
 * allowed, and turns connected links into requests to running agents.
 *
 * Ownership: a main view belongs to its document, a pattern view to its class;
 * the view owns its root instance (and so the tree) and its links. An instance
 * that the view builds belongs to nobody until a caller adds it to a group.
 *
 * GUI thread only, except needToPropagateValueToIO(), which the agent
 * framework's thread calls. The link and instance queries run their predicates
 * on Qt's global thread pool while the calling thread waits.
 */
class TARNELFRAMEWORK_EXPORT SystemView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool isPatternView READ isPatternView CONSTANT)
    Q_PROPERTY(SystemViewRootInstance* rootInstance READ rootInstance CONSTANT)
    Q_PROPERTY(SystemViewClassPatternRootInstance* patternRootInstance READ patternRootInstance
                   NOTIFY patternRootInstanceChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* classInstances READ classInstances CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* agentInstances READ agentInstances CONSTANT)
    Q_PROPERTY(ZqConcatenateListsProxyModel* allServices READ allServices CONSTANT)
    Q_PROPERTY(SortFilterService* sortedServices READ sortedServices CONSTANT)
    Q_PROPERTY(int runningAgentsCount READ runningAgentsCount NOTIFY runningAgentsCountChanged)

public:
    /// Name of the document's first main view.
    static const QString FIRSTVIEW_NAME;
    /// Name of a view built from a UUID alone, and base of the names the document derives.
    static const QString OTHERVIEWS_DEFAULTNAME;

    /// A main view; both strings must not be empty.
    SystemView(const QString& uuid, const QString& name, QObject* parent = nullptr);
    /// A main view named OTHERVIEWS_DEFAULTNAME.
    explicit SystemView(const QString& uuid, QObject* parent = nullptr);
    /// The pattern view of @p systemClass: UUID "class://<class UUID>", no name, one pattern root.
    explicit SystemView(Class* systemClass, QObject* parent = nullptr);
    ~SystemView() override;

    // SVG and PDF export (systemview_exports.cpp) -------------------------------

    /**
     * @brief Paints @p instance (not null) with its content so that the top-left
     * corner of its paintingViewport(@p margin) lands on the painter's origin.
     * The caller scales first.
     */
    static void renderToPainter(SystemViewBaseInstance* instance, QPainter& painter,
                                const SystemViewThemePalette& palette, double margin);
    /*
     * The exports may run on any thread: the drawing is recorded on the view's
     * thread (the calling thread waits for it; that thread must be free to run
     * its event loop), then encoded and written on the calling thread, which
     * never reads the model. Files are written through QSaveFile: a file at the
     * target path stays untouched until the new one is complete.
     */
    /// The whole view as an SVG image at @p filePath (no suffix added), with the text fonts embedded.
    bool exportAsSVG(const QString& filePath, const SystemViewThemePalette& palette);
    /// The whole view as a one-page PDF titled with the view's name; ".pdf" is appended unless present.
    bool exportAsPDF(const QString& filePath, const SystemViewThemePalette& palette);
    /// @p instance (not null) as a one-page PDF titled with its name.
    bool exportAsPDF(SystemViewBaseInstance* instance, const QString& filePath, const SystemViewThemePalette& palette);
    /// One page per instance (the list must not be empty), each on its own paper; titled with the view's
    /// name, or with the instance's name for a single entry.
    bool exportAsPDF(const QList<SystemViewBaseInstance*>& instances, const QString& filePath,
                     const SystemViewThemePalette& palette);

    // Identity ----------------------------------------------------------------

    const QString& uuid() const { return _uuid; }
    void setuuid(const QString& uuid);
    const QString& name() const { return _name; }
    /// Drops carriage returns, line feeds, tabs, vertical tabs and form feeds.
    void setname(const QString& name);
    static QString cleanName(const QString& name);
    bool isPatternView() const { return _isPatternView; }

    SystemViewRootInstance* rootInstance() { return &_rootInstance; }
    SystemViewRootInstance& rootInstanceAsReference() { return _rootInstance; }
    SystemViewClassPatternRootInstance* patternRootInstance() const { return _patternRootInstance; }

    AbstractZqCustomItemListModel* classInstances() { return &_classInstances; }
    ZqCustomItemListModel<SystemViewClassInstance>& classInstancesAsReference() { return _classInstances; }
    AbstractZqCustomItemListModel* agentInstances() { return &_agentInstances; }
    ZqCustomItemListModel<SystemViewClassInstance>& agentInstancesAsReference() { return _agentInstances; }
    ZqCustomItemListModel<SystemViewService>& qtBugWorkaround_emptyServiceListAsReference()
    {
        return _qtBugWorkaround_emptyServiceList;
    }
    /// The services of the agents, in the order of agentInstances(). Gathered at the first call, then kept
    /// up to date: a view read from a file need not list the services of each agent as it comes.
    ZqConcatenateListsProxyModel* allServices() { return &allServicesAsReference(); }
    ZqConcatenateListsProxyModel& allServicesAsReference();
    /// The services of the agents by instance service name. They start
    /// following allServices() at the first call: until someone asks for
    /// their order, no service need tell of each change of its properties.
    SortFilterService* sortedServices() { return &sortedServicesAsReference(); }
    SortFilterService& sortedServicesAsReference();
    /// The sorted services as they are, to hold their sorting during a read:
    /// unlike sortedServices(), does not start them.
    SortFilterService& sortedServicesToHold() { return _sortedServices; }

    // Queries -------------------------------------------------------------------

    /// True when the root has no child (never for a pattern view).
    Q_INVOKABLE bool isEmpty() const;
    Q_INVOKABLE QRectF boundingBox() const;
    /// The pattern root in a pattern view, the root otherwise.
    SystemViewBaseGroupInstance* defaultParentGroupInstance();
    SystemViewBaseInstance* getInstanceByUuid(const QString& uuid) const;
    /// The class of the pattern root in a pattern view; null in a main view.
    Class* getPatternClass() const;
    bool isClassUsed(Class* classObject) const;
    bool isSnippetUsed(Snippet* snippet) const;
    Q_INVOKABLE bool canAddInstanceOfClass(Class* classObject, const QVariant& qmlFlag);
    Q_INVOKABLE bool canAddInstanceOfClass(Class* classObject);
    bool canDeleteInstance(SystemViewBaseInstance* instance, CanNotDeleteSystemViewInstance::Flags* reasons = nullptr);
    bool canDeleteInstances(const QList<SystemViewBaseInstance*>& instances,
                            CanNotDeleteSystemViewInstance::Flags* reasons = nullptr);
    bool canDeleteClassInstances(const QList<SystemViewClassInstance*>& instances,
                                 CanNotDeleteSystemViewInstance::Flags* reasons = nullptr);
    bool canConvertInstanceIntoContainer(SystemViewBaseInstance* instance,
                                         CanNotConvertSystemViewInstanceIntoContainer::Flags* reasons = nullptr);

    // Registration and the tree -------------------------------------------------
    // Reached by the view's own operations, the document's readers, the undo
    // commands and the network synchronisation.

    /// Indexes @p instance and its subtree; the registered signal comes after the descendants'.
    void _registerInstance(SystemViewBaseInstance* instance);
    void _registerInstances(const QList<SystemViewBaseInstance*>& instances);
    /// Forgets @p instance and its subtree; always signals, after the descendants.
    void _unregisterInstance(SystemViewBaseInstance* instance);

    /// Registers, then adds to @p parent (the root when null, also in a pattern view).
    void addInstance(SystemViewBaseInstance* instance, SystemViewBaseGroupInstance* parent = nullptr);
    void addInstanceAt(SystemViewBaseInstance* instance, const QPointF& position,
                       SystemViewBaseGroupInstance* parent = nullptr);
    void addInstances(const QList<SystemViewBaseInstance*>& instances, SystemViewBaseGroupInstance* parent = nullptr);
    void addInstancesAt(const QList<SystemViewBaseInstance*>& instances, const QPointF& position,
                        SystemViewBaseGroupInstance* parent = nullptr);
    /// Deletes the instance, its subtree and their links; false when refused.
    bool deleteInstance(SystemViewBaseInstance* instance);

    static void computeCandidateInstancesToUpdateGeometry(QList<SystemViewBaseInstance*>& candidates,
                                                          SystemViewBaseInstance* instance,
                                                          SystemViewBaseInstance* excluded = nullptr);
    static void computeCandidateInstancesToUpdateGeometry(QList<SystemViewBaseInstance*>& candidates, bool skipKnown,
                                                          SystemViewBaseInstance* instance,
                                                          SystemViewBaseInstance* excluded = nullptr);
    static void computeCandidateInstancesToUpdateGeometry(QList<SystemViewBaseInstance*>& candidates,
                                                          const QList<SystemViewBaseInstance*>& instances);
    /// Keeps only the entries none of whose ancestors is listed.
    static QList<SystemViewBaseInstance*> removeChildrenInstances(const QList<SystemViewBaseInstance*>& instances);
    static QList<SystemViewClassInstance*> removeChildrenInstances(const QList<SystemViewClassInstance*>& instances);

    // Creating instances (not added to the tree) -------------------------------

    /// @p candidate trimmed and lower-cased, or a new UUID when empty or registered.
    QString generateInstanceUUID(const QString& candidate = QString()) const;
    SystemViewClassInstance* createInstanceFromClass(SystemDocument* document, Class* classObject,
                                                     bool initializeInternalAgent, const QJsonObject& json,
                                                     const QString& uuid, bool setName, const QString& name);
    SystemViewClassInstance* createInstanceFromClassPlugin(SystemDocument* document, TarnelSystemViewClassPlugin* plugin,
                                                           const QString& uuid, const QJsonObject& json);
    SystemViewBaseInstance* createInstanceFromPlugin(SystemDocument* document, BaseTarnelSystemViewPlugin* plugin,
                                                     const QString& uuid, bool useDefaultData, const QJsonObject& json);
    SystemViewBaseInstance* createInstanceFromToolPlugin(BaseTarnelSystemViewToolPlugin* plugin, const QString& uuid,
                                                         bool useDefaultData, const QJsonObject& data);
    /// @p toolUuid must not be empty; null when no tool plug-in serves it.
    SystemViewBaseInstance* createInstanceForTool(const QString& toolUuid, const QString& uuid, bool useDefaultData,
                                                  const QJsonObject& data);

    // Agents ----------------------------------------------------------------------

    QList<SystemViewClassInstance*> getAllAgentInstances() const { return _agentInstances.toList(); }
    QList<SystemViewClassInstance*> getAllClassInstances() const { return _classInstances.toList(); }
    SystemViewClassInstance* getAgentByName(const QString& name) const;
    Q_INVOKABLE bool isAgentNameAlreadyUsed(const QString& name) const;
    QSet<QString> getAllAgentInstanceNames() const;
    QList<SystemViewClassInstance*> getAllAgentInstancesWithName(const QString& name) const;
    Q_INVOKABLE QString generateValidAgentName(const QString& candidate) const;
    Q_INVOKABLE QString generateValidAgentName() const;
    /// First free "base_N" from @p candidate once line breaks and tabs are removed; @p previousName (the agent
    /// being renamed) stays valid. Empty when nothing of @p candidate is left.
    QString generateValidAgentNameFromPreviousName(const QString& previousName, const QString& candidate) const;

    QList<SystemViewClassInstance*> getAllInstancesOfClass(Class* classObject) const;
    QList<SystemViewToolInstance*> getAllInstancesOfSnippet(Snippet* snippet) const;
    QList<SystemViewToolInstance*> getAllInstancesOfTool(const QString& toolUuid) const;
    SystemViewClassInstance* getClassInstanceFromAgentUuid(const QString& agentUuid) const;
    QList<EncounteredAgentsOnHost*> getAllEncounteredAgentsOnHost() const;

    // Running agents ---------------------------------------------------------------

    int runningAgentsCount() const { return _runningAgentsCount; }
    void setrunningAgentsCount(int value);
    void addRunningAgentInfo(SystemViewClassInstance* instance, RunningAgentInfo* agentInfo);
    RunningAgentInfo* getExistingRunningAgentInfo(const QString& agentUuid) const;
    RunningAgentInfo* getOrCreateRunningAgentInfo(SystemViewClassInstance* instance, Peer* peer, Host* host,
                                                  const QString& agentUuid, const QString& agentName,
                                                  const QJsonObject& definition, bool attachedToApplication);
    RunningAgentInfo* getOrCreateConflictingRunningAgentInfo(SystemViewClassInstance* instance, Peer* peer,
                                                             Host* host, const QString& agentUuid,
                                                             const QString& agentName, const QJsonObject& definition,
                                                             bool attachedToApplication, Class* classObject,
                                                             bool ownsClass);
    bool deleteRunningAgentInfo(const QString& agentUuid);
    QList<RunningAgentInfo*> getAllRunningAgentInfo() const { return _runningAgentsByUuid.values(); }
    /// Forgets every running agent; nothing is sent to the network.
    void stopAllRunningAgentInfo();
    void _registerRunningAgentInfo(SystemViewClassInstance* instance, RunningAgentInfo* agentInfo);
    void _unregisterRunningAgentInfo(RunningAgentInfo* agentInfo);

    void removeAgentIO(SystemViewClassInstance* instance, SystemViewIO* agentIO);
    void removeAllAgentIOs(SystemViewClassInstance* instance);

    /// Mappings drawn into @p instance that @p runningAgent does not report.
    QList<SystemViewLink*> getExtraMappings(SystemViewClassInstance* instance, RunningAgentInfo* runningAgent) const;
    /// (feeding link, split link) pairs drawn into @p instance that @p runningAgent does not report.
    QList<std::pair<SystemViewLink*, SystemViewLink*>> getExtraSplits(SystemViewClassInstance* instance,
                                                                      RunningAgentInfo* runningAgent) const;
    /// Draws, without undo, the mappings or splits @p runningAgent reports and the view lacks.
    void addMissingMappingsOrSplits(SystemViewLinkType::Value type, RunningAgentInfo* runningAgent);

    // Links -------------------------------------------------------------------------

    const QList<SystemViewLink*>& links() const { return _links; }
    /// Makes room for @p count more links: a reader that knows how many it adds does not grow the lists and
    /// indexes of the view's links step by step.
    void reserveLinks(qsizetype count);
    /// Puts @p link (one of links()) at @p index of links(), the order in which they are saved.
    void moveLink(SystemViewLink* link, qsizetype index);
    SystemViewLink* createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                               SystemViewBaseInstance* instance2, SystemViewBaseIO* io2);
    SystemViewLink* createLinkWithoutConnect(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                             SystemViewBaseInstance* instance2, SystemViewBaseIO* io2);
    SystemViewLink* _createLinkWithConditionalConnect(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                                      SystemViewBaseInstance* instance2, SystemViewBaseIO* io2,
                                                      bool connectLink);
    /**
     * @brief Inserts and connects a link built by the caller (a reader of stored links).
     *
     * False, with the link left to the caller, when the link is already listed or
     * is not allowed (canCreateLink, or canCreateSplit when an end is a splitter).
     */
    bool addLink(SystemViewLink* link);
    bool addSplit(SystemViewLink* link);
    bool deleteLink(SystemViewLink* link);
    /// Places @p link in the tree (owner group or chain of sub-links), lists and counts it.
    /// False when the group that would hold it already holds a link with the same ends.
    bool _addLink(SystemViewLink* link);
    /// Disconnects, unlists, releases and deletes @p link.
    bool _deleteLink(SystemViewLink* link);
    void _deleteLinks(const QList<SystemViewLink*>& links);
    /// Releases @p link (disconnected and unlisted), hands each of its sub-links that no other
    /// link chains any more to @p dropSubLink, and deletes it.
    void _releaseAndDeleteLink(SystemViewLink* link, const std::function<void(SystemViewSubLink*)>& dropSubLink);
    /// Deletes the links of the view being destroyed as _deleteLink() does each, except that the
    /// sub-links they leave unchained go after all of them, each group taking its own out at once.
    void _deleteAllLinksOfDestroyedView(const QObjectList& children);
    void _connectLink(SystemViewLink* link);

    bool linkExists(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1, SystemViewBaseInstance* instance2,
                    SystemViewBaseIO* io2) const;
    SystemViewLink* getLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                            SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const;
    /// The link whose id ("0x" and its address) is @p id.
    SystemViewLink* getLink(const QString& id) const;
    SystemViewLink* getLink(const QString& sourceUuid, SystemViewIOSubType::Value sourceSubType,
                            const QString& sourceIOName, const QString& destinationUuid,
                            SystemViewIOSubType::Value destinationSubType, const QString& destinationIOName) const;

    QList<SystemViewLink*> getLinksForInstance(const SystemViewBaseInstance* instance) const;
    QList<SystemViewLink*> getLinksForInstanceAsSource(const SystemViewBaseInstance* instance) const;
    QList<SystemViewLink*> getLinksForInstanceAsDestination(const SystemViewBaseInstance* instance) const;
    QList<SystemViewLink*> getLinksForInstanceIO(const SystemViewBaseIO* io) const;
    QList<SystemViewLink*> getLinksForInstanceIOAsSource(const SystemViewBaseIO* io) const;
    QList<SystemViewLink*> getLinksForInstanceIOAsDestination(const SystemViewBaseIO* io) const;
    QList<SystemViewLink*> getLinksForInstanceAndDescendants(const SystemViewBaseInstance* instance) const;
    QList<SystemViewLink*> getInnerLinksForInstance(const SystemViewBaseInstance* instance) const;
    QList<SystemViewLink*> mappings() const;
    QList<SystemViewLink*> splits() const;
    QList<SystemViewLink*> otherLinks() const;
    /// Sorts by position in the view's link list; unknown links count as -1.
    void sortLinks(QList<SystemViewLink*>& links, bool descending) const;

    // Rules, mappings and splits --------------------------------------------------------

    bool canCreateLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1, SystemViewBaseInstance* instance2,
                       SystemViewBaseIO* io2) const;
    bool canCreateMapping(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                          SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const;
    bool canCreateSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1, SystemViewBaseInstance* instance2,
                        SystemViewBaseIO* io2) const;
    bool canCreateOrvSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                           SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const;
    /// A MAPPING link, inserted, or null when canCreateMapping() refuses it. It is connected (the running
    /// agents at its ends are told, as by addLink()) only with @p connectLink.
    SystemViewLink* createMapping(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                  SystemViewBaseInstance* instance2, SystemViewBaseIO* io2, bool connectLink = false);
    /// Builds or completes the splitter between a source agent's output and a receiving agent's input.
    bool createSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1, SystemViewBaseInstance* instance2,
                     SystemViewBaseIO* io2);
    SystemViewToolInstance* getSplitterFromSourceIO(const SystemViewBaseIO* io) const;
    SystemViewLink* getSourceLinkOfSplitter(const SystemViewBaseInstance* splitter) const;
    SystemViewLink* getDestinationLinkOfSplitter(const SystemViewBaseInstance* splitter,
                                                 const SystemViewBaseIO* destinationIO) const;
    QList<SystemViewLink*> getDestinationLinksOfSplitter(const SystemViewBaseInstance* splitter) const;
    bool isSplitterLinkedToInstance(const SystemViewBaseInstance* splitter,
                                    const SystemViewBaseInstance* instance) const;

    // Values ------------------------------------------------------------------------------

    /**
     * @brief Whether an observed value of @p io must be stored and passed on.
     *
     * Called on the agent framework's thread: the counters it reads are safe to
     * read while the GUI thread changes them.
     */
    bool needToPropagateValueToIO(const SystemViewBaseIO* io) const;

    // JSON ----------------------------------------------------------------------------
    // A main view writes its name, its root's children and its links grouped as
    // mappings, splits and others; a pattern view writes its pattern root and a
    // flat array of links. The view's UUID is not written.

    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_CHILDREN;
    static const QString JSON_KEY_LINKS;
    static const QString JSON_KEY_LINKS_MAPPINGS;
    static const QString JSON_KEY_LINKS_SPLITS;
    static const QString JSON_KEY_LINKS_OTHERS;

    QJsonObject exportToJsonObject() const;
    /// One instance with its subtree, not added to the tree; null (with an error) when it can not be read.
    SystemViewBaseInstance* createInstanceFromJson(SystemDocument* document, const QJsonObject& json,
                                                   QList<JsonDocumentError>* errors, const QString& jsonPath);
    QList<SystemViewBaseInstance*> createInstancesFromJson(SystemDocument* document, const QJsonArray& array,
                                                           QList<JsonDocumentError>* errors, const QString& jsonPath);
    /// Reads a link in its plain form and adds it to the view; null (with an error) when it can not be made.
    SystemViewLink* createLinkFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                       const QString& jsonPath);
    /// The pattern root of a pattern view reads @p json and its children.
    void configurePatternRootInstanceFromJson(SystemDocument* document, const QJsonObject& json, bool postProcess,
                                              QList<JsonDocumentError>* errors, const QString& jsonPath);

private:
    void _parseChildrenFromJson(SystemDocument* document, SystemViewBaseInstance* instance, const QJsonObject& json,
                                QList<JsonDocumentError>* errors, const QString& jsonPath);
    /// Builds the content of @p classObject's pattern inside @p instance (see createInstanceFromClass()).
    void _instantiatePattern(SystemDocument* document, SystemViewClassInstance* instance, Class* classObject,
                             const QJsonObject& json);

Q_SIGNALS:
    void uuidChanged();
    void nameChanged();
    void patternRootInstanceChanged();
    void runningAgentsCountChanged();
    /// Emitted by the view's undo commands after they changed it.
    void updated();
    void mappingRequest(RunningAgentInfo* fromAgent, const QString& fromInput, const QString& toAgentName,
                        const QString& toOuput, bool map);
    void splitRequest(RunningAgentInfo* fromAgent, const QString& fromInput, const QString& toAgentName,
                      const QString& toOuput, bool map);
    void sendIoValueToSystemAgentRequest(RunningAgentInfo* agentFrom, SystemViewIO* io,
                                         IOValueType::Value sourceValueType, const QVariant& value);
    void stopAgentRequested(RunningAgentInfo* agentInfo);
    void startAgentRequested(EncounteredAgentInfo* agentInfo);
    void systemViewBaseInstanceRegistered(SystemViewBaseInstance* instance);
    void systemViewBaseInstanceUnregistered(SystemViewBaseInstance* instance);

private Q_SLOTS:
    void _onpatternRootInstanceDestroyed();

private:
    /// @p instance, registered here, is being deleted: the indexes must not keep it.
    void _onRegisteredInstanceDestroyed(SystemViewBaseInstance* instance);
    Q_DISABLE_COPY_MOVE(SystemView)

    void _init();
    void _setpatternRootInstance(SystemViewClassPatternRootInstance* instance);
    void _addAgent(SystemViewClassInstance* instance);
    void _removeAgent(SystemViewClassInstance* instance);
    friend class SystemViewClassInstance;
    friend class SystemViewBaseInstance;
    /// @p instance (not null) now has this view as its systemView(), or no longer has (see _pointingInstances).
    void _notePointingInstance(SystemViewBaseInstance* instance);
    void _forgetPointingInstance(SystemViewBaseInstance* instance);
    /// A registered class instance became an agent or stopped being one (it calls this itself).
    void _onClassInstanceIsAgentToggled(SystemViewClassInstance* instance, bool previous, bool current);
    bool _canDeleteOneInstance(SystemViewBaseInstance* instance, CanNotDeleteSystemViewInstance::Flags& reasons);
    QList<SystemViewLink*> _filterLinks(const std::function<bool(const SystemViewLink*)>& keep) const;
    void _addChainSegment(SystemViewLink* link, SystemViewBaseGroupInstance* group, SystemViewBaseInstance* end1,
                          SystemViewBaseIO* io1, SystemViewBaseInstance* end2, SystemViewBaseIO* io2,
                          const char* failureMessage);
    SystemViewIO* _implicitIOForChain(SystemViewBaseResizableGroupWithImplicitIOsInstance* group,
                                      SystemViewBaseIO* mainIO, SystemViewBaseIO* secondaryIO);
    friend class SystemViewLink;
    /// The link tells the view of each value written on its source IO, after lighting up: copied to the
    /// destination IO when @p copy, else handed to the destination agent.
    void _connectWritten(SystemViewLink* link, bool copy);
    /// The link no longer tells the view of its values (nothing when it did not).
    void _forgetWrittenLink(SystemViewLink* link);
    void _propagateCopy(SystemViewLink* link);
    void _propagateToAgent(SystemViewLink* link);
    void _disconnectLink(SystemViewLink* link);
    /// Split requests, added or removed, for the running agents of every instance @p splitter feeds.
    void _requestSplitsOfReceivers(const SystemViewBaseInstance* splitter, const SystemViewBaseInstance* source,
                                   const SystemViewBaseIO* sourceIO, bool split);
    void _updateRunningAgentsCount();

    QString _uuid;
    QString _name;
    const bool _isPatternView;
    SystemViewRootInstance _rootInstance;
    SystemViewClassPatternRootInstance* _patternRootInstance = nullptr;
    ZqCustomItemListModel<SystemViewClassInstance> _classInstances;
    ZqCustomItemListModel<SystemViewClassInstance> _agentInstances;
    ZqCustomItemListModel<SystemViewService> _qtBugWorkaround_emptyServiceList;
    ZqConcatenateListsProxyModel _allServices;
    /// Whether _allServices lists the agents' services (see allServices()).
    bool _allServicesGathered = false;
    SortFilterService _sortedServices;
    QHash<QString, SystemViewBaseInstance*> _instancesByUuid;
    QHash<QString, RunningAgentInfo*> _runningAgentsByUuid;
    QHash<QString, SystemViewClassInstance*> _agentsByUuid;
    int _runningAgentsCount = 0;
    QList<SystemViewLink*> _links;
    SystemViewLinkIndex<SystemViewLink, SystemViewLinkIndexKind::OfView> _linkIndex;
    /// The first of the links that tell the view of each value written on their source IO (see
    /// _connectWritten()), chained through the links themselves: one per mapping of a large view, entered and
    /// left without a table.
    SystemViewLinkWatch* _firstWrittenLink = nullptr;
    // Read by the agent framework's thread (needToPropagateValueToIO): every access holds the mutex.
    QHash<const SystemViewBaseIO*, int> _toolLinksCountBySourceIO;
    QHash<const SystemViewLink*, const SystemViewBaseIO*> _toolLinkSources;
    mutable QMutex _toolLinksCountMutex;
    qint64 _patternInstantiationDepth = 0;
    /// The instances whose systemView() is this view, each at its SystemViewBaseInstance::_systemViewIndex:
    /// those still there once the tree is gone (taken out of the view and kept) are told as the view goes.
    QList<SystemViewBaseInstance*> _pointingInstances;
};

/// Attaches the encountered agents of every class instance of the subtree of @p instance to @p document's hosts.
TARNELFRAMEWORK_EXPORT void s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(
    SystemDocument* document, SystemViewBaseInstance* instance);

/// Appends to @p members the pattern members pairing @p patternChildren with @p instanceChildren, depth first.
TARNELFRAMEWORK_EXPORT void s_computePatternMembersRecursively(const QJsonArray& patternChildren,
                                                               const QJsonArray& instanceChildren,
                                                               QJsonArray& members);
/// The values of @p instanceChild that differ from @p patternChild, identity, kind, content and geometry aside.
TARNELFRAMEWORK_EXPORT QJsonObject s_computePatternMemberOverrides(const QJsonObject& patternChild,
                                                                   const QJsonObject& instanceChild);

#endif // SYSTEMVIEW_H
