#ifndef SYSTEMVIEWCLASSINSTANCE_H
#define SYSTEMVIEWCLASSINSTANCE_H

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QList>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <cassert>
#include <memory>
#include <optional>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/document/views/systemsimulationcontext.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupwithimplicitiosinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlistondemand_p.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/tarnelframework_export.h>

class Class;
class Conflict;
class Host;
class IO;
class Peer;
class Service;
class SystemDocument;
class SystemView;

/**
 * @brief The box of a system view that stands for one instance of a library class.
 *
 * It shows one IO per input and output of its class (class IOs), the inputs
 * and outputs that only a running agent declares (agent IOs) and, in one list,
 * the class's services and the agents' own services. It may be an agent of the
 * network: it then keeps the launch configurations met so far (encountered
 * agents, grouped by host) and a record per agent running right now. When its
 * class has triggers, writing the trigger input runs a simulated task for the
 * simulation duration, after which the trigger output is written. A class
 * plug-in may extend it with a controller, which it owns.
 *
 * The class is never owned; when it is destroyed the instance stays usable
 * without class IOs and services. The instance owns its IOs, services,
 * triggers, records and controller. GUI thread only; native ownership
 * towards QML.
 */
class TARNELFRAMEWORK_EXPORT SystemViewClassInstance : public SystemViewBaseResizableGroupWithImplicitIOsInstance,
                                                      private SystemViewTriggerIO::Owner
{
    Q_OBJECT
    Q_PROPERTY(Class* classObject READ classObject NOTIFY classObjectChanged)
    Q_PROPERTY(SystemDocumentColor::Value color READ color NOTIFY colorChanged)
    Q_PROPERTY(SystemDocumentIcon::Value icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY commentChanged)
    Q_PROPERTY(SystemViewClassInstanceController* controller READ controller NOTIFY controllerChanged)
    Q_PROPERTY(bool canHaveInstances READ canHaveInstances NOTIFY canHaveInstancesChanged)
    Q_PROPERTY(bool isAgent READ isAgent NOTIFY isAgentChanged)
    Q_PROPERTY(bool canChangeIsAgent READ canChangeIsAgent NOTIFY canChangeIsAgentChanged)
    Q_PROPERTY(bool agentIsRunning READ agentIsRunning NOTIFY agentIsRunningChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* allEncounteredAgentsOnHost READ allEncounteredAgentsOnHost CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* runningAgentsInfo READ runningAgentsInfo CONSTANT)
    Q_PROPERTY(bool hasConflictingAgents READ hasConflictingAgents NOTIFY hasConflictingAgentsChanged)
    Q_PROPERTY(qsizetype numberOfRunningInstances READ numberOfRunningInstances NOTIFY numberOfRunningInstancesChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    Q_PROPERTY(SystemViewTriggerIO* triggerIn READ triggerIn NOTIFY triggerInChanged)
    Q_PROPERTY(SystemViewTriggerIO* triggerOut READ triggerOut NOTIFY triggerOutChanged)
    Q_PROPERTY(bool handleSimulationTimer READ handleSimulationTimer NOTIFY handleSimulationTimerChanged)
    Q_PROPERTY(QString simulationDurationStr READ simulationDurationStr NOTIFY simulationDurationStrChanged)
    Q_PROPERTY(QString simulationCountdownStr READ simulationCountdownStr NOTIFY simulationCountdownStrChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* inputs READ inputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* outputs READ outputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* services READ services CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* agentInputs READ agentInputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* agentOutputs READ agentOutputs CONSTANT)
    Q_PROPERTY(bool canBeLaunched READ canBeLaunched NOTIFY canBeLaunchedChanged)
    Q_PROPERTY(bool hasConflicts READ hasConflicts NOTIFY hasConflictsChanged)
    Q_PROPERTY(qsizetype agentsCountWithConflicts READ agentsCountWithConflicts NOTIFY agentsCountWithConflictsChanged)

public:
    /// Longest simulated task: one day minus one millisecond.
    static constexpr int MAXIMUM_SIMULATION_DURATION = 86399999;
    static constexpr int DEFAULT_SIMULATION_DURATION = 5000;
    /// Height of one IO row on either side.
    static constexpr double IO_ROW_HEIGHT = 22;
    /// Height of the header band; the triggers sit on its lower edge.
    static constexpr double HEADER_HEIGHT = 60;

    static const QString JSON_KEY_CLASS;
    static const QString JSON_KEY_COLOR;
    static const QString JSON_KEY_ICON;
    static const QString JSON_KEY_SIMULATION_TIME;
    static const QString JSON_KEY_COMMENT;
    static const QString JSON_KEY_AGENT;
    static const QString JSON_KEY_AGENT_INSTANCES;
    static const QString JSON_KEY_AGENT_INSTANCE_UUID;
    static const QString JSON_KEY_AGENT_INSTANCE_ATTACHED_TO_TARNEL;
    static const QString JSON_KEY_AGENT_INSTANCE_COMMAND_LINE_CUSTOM_ARGUMENTS;
    static const QString JSON_KEY_AGENT_INSTANCE_COMMAND_LINE;
    static const QString JSON_KEY_AGENT_INSTANCE_IP;
    static const QString JSON_KEY_AGENT_INSTANCE_HOSTNAME;
    static const QString JSON_KEY_AGENT_INSTANCE_MAC;
    static const QString JSON_KEY_DATA;
    static const QString JSON_KEY_PATTERN_MEMBERS;
    static const QString JSON_KEY_PATTERN_MEMBER_PATTERN_UUID;
    static const QString JSON_KEY_PATTERN_MEMBER_INSTANCE_UUID;
    static const QString JSON_KEY_PATTERN_MEMBER_OVERRIDES;

    /// @p classObject must not be null.
    SystemViewClassInstance(const QString& uuid, Class* classObject, QObject* parent = nullptr);
    /// An instance whose UUID is still empty (given later with forceUUID()).
    explicit SystemViewClassInstance(Class* classObject, QObject* parent = nullptr);
    ~SystemViewClassInstance() override;

    // Class, colour, icon, name, comment ------------------------------------

    Class* classObject() const { return _classObject; }
    /// The UUID of the class, kept when the class is destroyed.
    const QString& classUuid() const { return _classUuid; }
    /**
     * @brief Binds the instance to @p classObject.
     *
     * The class IOs and services of the previous class are deleted (agent
     * services too) and rebuilt from the new class; links are not touched.
     * A null class makes the instance a plain (non-agent) instance.
     */
    void setclassObject(Class* classObject);

    /// The explicit colour, else the class's, else GREY.
    SystemDocumentColor::Value color() const override;
    /// An UpdateInstanceColorCommand giving this instance @p color.
    QUndoCommand* getUndoRedoCommandToSetColor(SystemDocumentColor::Value color) override;
    bool colorIsExplicit() const { return _colorIsExplicit; }
    void setcolor(SystemDocumentColor::Value value);
    void resetcolor();
    bool hasColor() const override { return true; }

    /// The explicit icon, else the class's, else ICON_CLASS (-1).
    SystemDocumentIcon::Value icon() const;
    bool iconIsExplicit() const { return _iconIsExplicit; }
    void seticon(SystemDocumentIcon::Value value);
    void reseticon();

    const QString& comment() const { return _comment; }
    void setcomment(const QString& comment);

    /// Removes carriage returns, line feeds, tabs, vertical tabs and form feeds.
    void setname(const QString& name) override;
    static QString cleanName(const QString& name);

    // Agent flag and derived flags -------------------------------------------

    bool isAgent() const override { return _isAgent; }
    /// Refused with a warning when the class does not let instances change the flag.
    void setisAgent(bool value);
    bool canChangeIsAgent() const;
    bool isPureAgent() const override;

    bool isPatternInstance() const override;
    bool canHaveInstances() const override;
    bool canHaveAgentInstances() const override;
    bool canBeLaunched() const;

    // Controller ----------------------------------------------------------------

    SystemViewClassInstanceController* controller() const { return _controller; }
    /// Attaches @p controller (the instance owns it from then on); the previous one is only detached.
    void setcontroller(SystemViewClassInstanceController* controller);

    void onAllLinksReady() override;

    // JSON ------------------------------------------------------------------------

    /**
     * @brief The common instance keys plus "class", "color" and "icon" when
     * explicit, "simulationTime", "comment", "agent" (with the encountered
     * agents per host) and the controller's "data".
     */
    QJsonObject exportToJsonObject(bool includeChildren) const override;
    /// Applies the keys of exportToJsonObject() to an instance that has its class (and controller).
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                            const QString& jsonPath) override;

    // Class IOs -------------------------------------------------------------------

    // An instance makes the IO showing a class IO when it is first asked for (by name, by class IO, as a list or
    // a model): most IOs of a large view are never linked nor shown.
    AbstractZqCustomItemListModel* inputs() { return &_madeClassIOs(IOType::INPUT).model(); }
    ZqCustomItemListModel<SystemViewIO>& inputsAsReference() { return _madeClassIOs(IOType::INPUT).model(); }
    const ZqCustomItemListModel<SystemViewIO>& inputsAsReference() const
    {
        return _madeClassIOs(IOType::INPUT).model();
    }
    AbstractZqCustomItemListModel* outputs() { return &_madeClassIOs(IOType::OUTPUT).model(); }
    ZqCustomItemListModel<SystemViewIO>& outputsAsReference() { return _madeClassIOs(IOType::OUTPUT).model(); }
    const ZqCustomItemListModel<SystemViewIO>& outputsAsReference() const
    {
        return _madeClassIOs(IOType::OUTPUT).model();
    }
    /// The class IOs of that kind, without making their list model.
    const QList<SystemViewIO*>& classIOs(IOType::Value type) const { return _madeClassIOs(type).toList(); }
    /// How many class IOs of that kind the instance shows, made or not.
    qsizetype classIOCount(IOType::Value type) const { return _classIOList(type).count(); }

    /// The class's IO @p name of kind @p type (INPUT or OUTPUT) at @p index (appended when out of range).
    void addClassIO(IOType::Value type, const QString& name, qsizetype index);
    void removeClassIO(IOType::Value type, const QString& name);
    void moveClassIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex);
    /// The class IO backed by @p io (not null), or null.
    SystemViewIO* getClassIO(IO* io) const;
    /// getClassIO(@p io) for a class input or output of kind @p type that its class lists at @p classIndex
    /// among those of that kind (Class::getIOIndex(), -1 when unknown): the caller that knows both spares
    /// reading the IO.
    SystemViewIO* getClassIO(IOType::Value type, IO* io, qsizetype classIndex) const;
    /// The class IO of that kind and name; null with a warning when the class has no such IO.
    SystemViewIO* getClassIO(IOType::Value type, const QString& name) const;

    // Agent IOs ---------------------------------------------------------------

    // Most instances never show an agent IO: these lists' models are made on first use (the same
    // object from then on). The *List() readers make nothing.
    AbstractZqCustomItemListModel* agentInputs() { return &agentInputsAsReference(); }
    ZqCustomItemListModel<SystemViewIO>& agentInputsAsReference() { return _agentIOList(IOType::INPUT); }
    const ZqCustomItemListModel<SystemViewIO>& agentInputsAsReference() const
    {
        return const_cast<SystemViewClassInstance*>(this)->agentInputsAsReference();
    }
    const QList<SystemViewIO*>& agentInputsList() const { return _agentInputs.toList(); }
    AbstractZqCustomItemListModel* agentOutputs() { return &agentOutputsAsReference(); }
    ZqCustomItemListModel<SystemViewIO>& agentOutputsAsReference() { return _agentIOList(IOType::OUTPUT); }
    const ZqCustomItemListModel<SystemViewIO>& agentOutputsAsReference() const
    {
        return const_cast<SystemViewClassInstance*>(this)->agentOutputsAsReference();
    }
    const QList<SystemViewIO*>& agentOutputsList() const { return _agentOutputs.toList(); }

    /// A new agent IO owned by the instance but not listed yet (see addAgentIO()).
    SystemViewIO* createAgentIO(IOType::Value type, const QString& name, IOValueType::Value valueType);
    /// Lists @p io (not null) at @p index of the agent list of its kind (appended when out of range).
    void addAgentIO(SystemViewIO* io, qsizetype index);
    void removeAgentIO(SystemViewIO* io);
    void removeAgentIO(IOType::Value type, const QString& name);
    void removeAllAgentIOs();
    SystemViewIO* getAgentIO(IOType::Value type, const QString& name) const;
    qsizetype getAgentIOIndex(SystemViewIO* io) const;
    qsizetype getAgentInputsLastIndex() const { return _agentInputs.count() - 1; }
    /// The agent IO becomes the class IO of @p classIO at @p index; the same object, links kept.
    void transformAgentIoIntoClassIo(SystemViewIO* agentIO, IO* classIO, qsizetype index);
    /// The class IO becomes an agent IO with the value type a running agent declares; links kept.
    void transformClassIoIntoAgentIO(SystemViewIO* classIO);

    SystemViewBaseIO* getIO(SystemViewIOSubType::Value subType, const QString& name, bool useFallback) override;

    // Services --------------------------------------------------------------------

    // Made when first asked for, all at once.
    AbstractZqCustomItemListModel* services() { return &_madeServices().model(); }
    ZqCustomItemListModel<SystemViewService>& servicesAsReference() { return _madeServices().model(); }
    const ZqCustomItemListModel<SystemViewService>& servicesAsReference() const { return _madeServices().model(); }

    Service* getClassService(const QString& name) const;
    void addClassService(const QString& name);
    void removeClassService(const QString& name);
    /// Shows @p service (owned from now on); false with a warning when a service of that name is listed.
    bool addAgentService(Service* service);
    void removeSystemViewService(SystemViewService* service);
    Service* getService(const QString& name) const;
    SystemViewService* getSystemViewService(const QString& name) const;
    SystemViewService* getSystemViewAgentService(const QString& name) const;
    SystemViewService* getSystemViewClassService(const QString& name) const;
    SystemViewService* getSystemViewClassService(Service* service) const;

    // Triggers and simulated task ----------------------------------------------

    SystemViewTriggerIO* triggerIn() const
    {
        _makeTriggersWhenDue();
        return _triggerIn;
    }
    void settriggerIn(SystemViewTriggerIO* trigger);
    SystemViewTriggerIO* triggerOut() const
    {
        _makeTriggersWhenDue();
        return _triggerOut;
    }
    void settriggerOut(SystemViewTriggerIO* trigger);

    int simulationDuration() const { return _simulationDuration; }
    /// Clamped to 0..MAXIMUM_SIMULATION_DURATION milliseconds.
    void setsimulationDuration(int duration);
    const QString& simulationDurationStr() const { return _simulationDurationStr; }
    void setsimulationDurationStr(const QString& value);
    const QString& simulationCountdownStr() const { return _simulationCountdownStr; }
    void setsimulationCountdownStr(const QString& value);
    /// Whether the canvas shows the task's duration and countdown.
    bool handleSimulationTimer() const;
    bool isSimulationTimerRunning() const { return (_taskTimer != nullptr) && _taskTimer->isActive(); }
    /// The context of the last task; a new one (fresh uuid) when none ran yet, the same one from then on.
    SystemSimulationContext currentSimulationContext() const { return _madeSimulationContext(); }
    void setcurrentSimulationContext(const SystemSimulationContext& context) { _currentSimulationContext = context; }

    // Running agents --------------------------------------------------------------

    // Made on first use, like the agent IO lists; getAllRunningAgentInfo() and the count make nothing.
    AbstractZqCustomItemListModel* runningAgentsInfo() { return &runningAgentsInfoAsReference(); }
    ZqCustomItemListModel<RunningAgentInfo>& runningAgentsInfoAsReference();
    const ZqCustomItemListModel<RunningAgentInfo>& runningAgentsInfoAsReference() const
    {
        return const_cast<SystemViewClassInstance*>(this)->runningAgentsInfoAsReference();
    }
    bool agentIsRunning() const { return !_runningAgentsInfo.isEmpty(); }
    qsizetype numberOfRunningInstances() const { return _runningAgentsInfo.count(); }
    bool hasConflictingAgents() const;

    RunningAgentInfo* createRunningAgentInfo(Peer* peer, Host* host, const QString& agentUuid,
                                             const QString& agentName, const QJsonObject& definitionJson,
                                             bool isAttachedToTarnel);
    RunningAgentInfo* createConflictingRunningAgentInfo(Peer* peer, Host* host, const QString& agentUuid,
                                                        const QString& agentName, const QJsonObject& definitionJson,
                                                        bool isAttachedToTarnel, Class* agentClass,
                                                        bool ownsAgentClass);
    /// Registers @p agentInfo (not null), which the instance owns from now on.
    void addRunningAgentInfo(RunningAgentInfo* agentInfo);
    void deleteRunningAgentInfo(RunningAgentInfo* agentInfo);
    /// Compared without regard to letter case; null for an empty UUID.
    RunningAgentInfo* getRunningAgentInfo(const QString& agentUuid) const;
    QList<RunningAgentInfo*> getAllRunningAgentInfo() const { return _runningAgentsInfo.toList(); }
    /// The value type the first running agent declaring that IO gives it; empty when none does.
    std::optional<IOValueType::Value> getRunningAgentIOValueType(IOType::Value type, const QString& name) const;

    bool isMuted() const { return _isMuted; }
    void setisMuted(bool value);
    void updateIOsAreInRunningInstance() { _updateIOsAreInRunningInstance(); }

    // Encountered agents ------------------------------------------------------

    // Made on first use, like the agent IO lists; getAllEncounteredAgentsOnHost() makes nothing.
    AbstractZqCustomItemListModel* allEncounteredAgentsOnHost() { return &allEncounteredAgentsOnHostAsReference(); }
    ZqCustomItemListModel<EncounteredAgentsOnHost>& allEncounteredAgentsOnHostAsReference()
    {
        return _allEncounteredAgentsOnHost.model([](ZqCustomItemListModel<EncounteredAgentsOnHost>&) {});
    }
    QList<EncounteredAgentsOnHost*> getAllEncounteredAgentsOnHost() const
    {
        return _allEncounteredAgentsOnHost.toList();
    }

    /// The group of @p host (not null), created and registered when missing.
    EncounteredAgentsOnHost* getOrCreateEncounteredAgentsOnHost(Host* host);
    /// A group read from a file, waiting for its host (see updateEncounteredAgentsOnHostBackrefs()).
    EncounteredAgentsOnHost* getOrCreateEncounteredAgentsOnHost(const QString& ipAddress, const QString& hostName);
    EncounteredAgentsOnHost* getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    EncounteredAgentsOnHost* getExistingEncounteredAgentsOnHost(Host* host) const;
    EncounteredAgentsOnHost* getExistingEncounteredAgentsOnHostAttachedToTarnel() const
    {
        return _encounteredAgentsOnHostAttachedToTarnel;
    }
    EncounteredAgentInfo* createEncounteredAgentInfo(EncounteredAgentsOnHost* group, const QString& commandLine);
    /// The group's record of @p commandLine (with a warning) or a new one.
    EncounteredAgentInfo* getOrCreateEncounteredAgentInfo(EncounteredAgentsOnHost* group,
                                                          const QString& commandLine);
    void deleteEncounteredAgentsOnHost(EncounteredAgentsOnHost* group);
    void deleteEncounteredAgentsOnHost(Host* host);
    void deleteEncounteredAgentsOnHostAttachedToTarnel();
    /// Keeps only the records of @p host whose command line is @p commandLine (groups of other hosts go).
    void keepOnlyThisEncounteredInfo(Host* host, const QString& commandLine);
    /// Attaches the groups read from a file to the hosts of @p document.
    void updateEncounteredAgentsOnHostBackrefs(SystemDocument* document);
    void updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(SystemDocument* document);
    void updateHostOfEncounteredAgentsOnHost(EncounteredAgentsOnHost* group, Host* host);

    void startAllEncounteredAgentInfos();
    /**
     * @brief Asks for the start of the known agent @p agentInfo: the view this instance is registered in
     * relays it first (its startAgentRequested()), then startAgentRequested() is emitted.
     */
    void requestAgentStart(EncounteredAgentInfo* agentInfo);
    /// Asks for the stop of the running agent @p agentInfo, told to the view first as requestAgentStart() does.
    void requestAgentStop(RunningAgentInfo* agentInfo);

    // Conflicts between the class and running agents --------------------------

    bool hasConflicts() const { return !_conflictsByAgent.isEmpty(); }
    qsizetype agentsCountWithConflicts() const { return _conflictsByAgent.count(); }
    /**
     * @brief Replaces the conflicts of the agent @p agentUuid by @p conflicts,
     * which the instance owns from now on (nothing for an empty UUID).
     *
     * A service that only the agent offers is shown on the instance at once,
     * as an agent service adopted from its conflict.
     */
    void registerConflicts(const QString& agentUuid, const QList<Conflict*>& conflicts);
    void clearConflictsForAgent(const QString& agentUuid);
    /// @p agentUuid must not be empty.
    QList<Conflict*> getConflictsForAgent(const QString& agentUuid) const;
    /// The running records that have conflicts, in running order.
    Q_INVOKABLE QList<RunningAgentInfo*> getAgentsWithConficts() const;
    /// @p extraQmlFlag only makes QML bindings re-evaluate.
    Q_INVOKABLE bool hasConflictsForAgent(const QString& agentUuid, const QVariant& extraQmlFlag = QVariant()) const;

    // Layout ------------------------------------------------------------------

    double defaultGroupMinimumWidth() const override { return 110; }
    double defaultGroupMinimumHeight() const override { return 100; }
    /// Where links meet @p io (a trigger or an IO of this instance) in the instance's own space.
    QPointF getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const override;
    QPointF defaultGetPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const;

    // Painting into a QPainter (exports and previews) --------------------------

    /**
     * @brief The box under the content: glow of running descendants, body,
     * header band, simulation hatch, pattern fill, border, icon, badges,
     * title and subtitle and, when @p paintIOLabels, the labels of the class
     * and agent IOs.
     */
    void defaultPaintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette,
                                    bool paintIOLabels) const;
    /**
     * @brief The glyph of the icon @p name (any case) in the "orvsystem-icons"
     * font; empty, with a warning, when the font has none. The font's glyph
     * table is read once, on first use, and shared by every instance.
     */
    static QString iconGlyphInFont(const QString& name);
    /// Over the content: the linked triggers, the IOs' connection points and the simulated task's label.
    void defaultPaintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette, bool paintTriggers,
                                    bool paintIOs) const;

public Q_SLOTS:
    void turnOn();
    void turnOn(EncounteredAgentInfo* agentInfo);
    void turnOff();
    void turnOff(RunningAgentInfo* agentInfo);

Q_SIGNALS:
    void classObjectChanged();
    void colorChanged();
    void iconChanged();
    void commentChanged();
    void controllerChanged();
    void canHaveInstancesChanged();
    void canChangeIsAgentChanged();
    void agentIsRunningChanged();
    void hasConflictingAgentsChanged();
    void numberOfRunningInstancesChanged();
    void isMutedChanged();
    void triggerInChanged();
    void triggerOutChanged();
    void handleSimulationTimerChanged();
    void simulationDurationStrChanged();
    void simulationCountdownStrChanged();
    void canBeLaunchedChanged();
    void isAgentToggled(bool oldValue, bool newValue);
    void recomputeConflictsRequest();
    void outputValueTypeChanged(SystemViewIO* io, IOValueType::Value valueType);
    void stopAgentRequested(RunningAgentInfo* agentInfo);
    void startAgentRequested(EncounteredAgentInfo* agentInfo);
    void encounteredAgentInfoCreated(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                     EncounteredAgentInfo* encounteredAgentInfo);
    void encounteredAgentsOnHostAttachedToTarnelCreated(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                        EncounteredAgentInfo* encounteredAgentInfo);
    void encounteredAgentsOnHostAttachedToTarnelDeleted();
    void runningAgentInfoCreated(RunningAgentInfo* runningAgentInfo);
    void runningAgentInfoRemoved(RunningAgentInfo* runningAgentInfo);
    void hasConflictsChanged();
    void agentsCountWithConflictsChanged();

protected:
    /// Emits canHaveInstancesChanged() after the children were told.
    void _onHasARunningAgentAncestorChanged() override;
    /// Tells the instance's services.
    void _onNameChanged() override;
    /// Sets the agent flag whatever the class allows.
    void _setIsAgent(bool value);
    double _computeMinimumHeight() override;
    void _updateContainsActiveSimulation() override;
    void _paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const override;
    void _paintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette) const override;
    /// The record of @p agentUuid in @p group, else a new one (both texts not empty).
    EncounteredAgentInfo* _getOrCreateEncounteredAgentInfo(EncounteredAgentsOnHost* group, const QString& agentUuid,
                                                           const QString& commandLine);
    static QString _keyByIpAndHost(const QString& ipAddress, const QString& hostName);

private:
    // Its triggers tell the instance of their events directly (see SystemViewTriggerIO::Owner).
    void triggerWritten(SystemViewTriggerIO* trigger) override;
    void triggerHasLinksChanged(SystemViewTriggerIO* trigger) override;
    void triggerIsLinkedToDescendantChanged(SystemViewTriggerIO* trigger) override;
    void triggerDestroyed(SystemViewTriggerIO* trigger) override;

private Q_SLOTS:
    void _onClassObjectDestroyed();
    void _oncontrollerDestroyed(QObject* object);

    void _onTriggerIn();
    void _onTriggerOut();
    void _onTriggerLinkedToDescendantsChanged();
    void _onSimulationTimerTimeout();

    void _updateIsMuted();
    void _updateAgentOutputIsMutedFromInstances(const QString& outputName);
    void _updateIOIsInRunningInstance(SystemViewIO* viewIO);
    /// Whether a running agent of this instance has an IO of kind @p kind named @p name.
    bool _runningAgentsHaveIO(IOType::Value kind, const QString& name) const;
    void _updateIOsAreInRunningInstance();

    void _recomputeConflicts();

private:
    friend class SystemViewIO;
    friend class SystemViewClassInstanceFollowers;
    friend class SystemView;

    void _deleteClassIOsAndServices();
    SystemViewIO* _createIO(IO* io);
    /// Called by an IO this instance made (see _createIO()) as it is renamed.
    void _onOwnIONameChanged(SystemViewIO* viewIO);
    /// Called by an output this instance made (class or agent output) as its value type changes.
    void _onOwnOutputValueTypeChanged(SystemViewIO* viewIO);
    void _connectToIOChanges();
    void _disconnectToIOChanges();
    SystemSimulationContext& _madeSimulationContext() const
    {
        if (!_currentSimulationContext.has_value())
            _currentSimulationContext.emplace();
        return *_currentSimulationContext;
    }
    /// A class IO list's count changed: the height follows while the IO counts are tracked.
    void _onClassIOCountChanged();
    void _addAgentService(Service* service);
    void _updateSimulationActive();
    void _registerRunningAgentInfo(RunningAgentInfo* agentInfo);
    void _initRunningAgentInfo(RunningAgentInfo* agentInfo, const QJsonObject& definitionJson,
                               bool isAttachedToTarnel);
    void _registerEncounteredAgentsOnHost(EncounteredAgentsOnHost* group);
    using ClassIOList =
        SystemViewListModelOnRequest<SystemViewIO, SystemViewClassInstance, &SystemViewClassInstance::_onClassIOCountChanged>;
    ClassIOList& _classIOList(IOType::Value type)
    {
        assert(((type == IOType::INPUT) || (type == IOType::OUTPUT)) && "type");
        return (type == IOType::INPUT) ? _inputs : _outputs;
    }
    const ClassIOList& _classIOList(IOType::Value type) const
    {
        assert(((type == IOType::INPUT) || (type == IOType::OUTPUT)) && "type");
        return (type == IOType::INPUT) ? _inputs : _outputs;
    }
    /// The triggers of a class with triggers are made when first asked for (most are never linked); until
    /// then the instance behaves as with triggers linked to nothing.
    void _makeTriggersWhenDue() const
    {
        if (_triggersDue)
            const_cast<SystemViewClassInstance*>(this)->_makeTriggers();
    }
    void _makeTriggers();

    /// The class IO list of that kind with each of its IOs made.
    const ClassIOList& _madeClassIOs(IOType::Value type) const
    {
        if (!_pendingClassIOs[_pendingIndex(type)].isEmpty())
            const_cast<SystemViewClassInstance*>(this)->_makePendingClassIOs(type);
        return _classIOList(type);
    }
    ClassIOList& _madeClassIOs(IOType::Value type)
    {
        return const_cast<ClassIOList&>(std::as_const(*this)._madeClassIOs(type));
    }
    static int _pendingIndex(IOType::Value type) { return (type == IOType::INPUT) ? 0 : 1; }
    void _makePendingClassIOs(IOType::Value type);
    /// Makes the IO at @p index of the class IO list of that kind, a null place.
    SystemViewIO* _makePendingClassIO(IOType::Value type, qsizetype index);
    using ServiceList = SystemViewListModelOnRequest<SystemViewService, SystemViewClassInstance>;
    const ServiceList& _madeServices() const
    {
        if (_servicesDue)
            const_cast<SystemViewClassInstance*>(this)->_makeServices();
        return _services;
    }
    ServiceList& _madeServices() { return const_cast<ServiceList&>(std::as_const(*this)._madeServices()); }
    void _makeServices();
    /// Lists the IOs and services of the class just bound without making them (see _pendingClassIOs).
    void _listClassMembersPending();
    /// @p member, an IO or a service of the class, is going: the place this instance kept for it goes too.
    void _forgetPendingClassMember(const QObject* member);

    /// The agent list of that kind, its model made when missing.
    ZqCustomItemListModel<SystemViewIO>& _agentIOList(IOType::Value type);
    const SystemViewListOnDemand<SystemViewIO>& _agentIOs(IOType::Value type) const;

    /// Connects recomputeConflictsRequest() to _recomputeConflicts() (queued), once.
    void _followConflictRequests();
    /// Takes the agent's entry out, deleting its conflicts but those of @p kept.
    void _clearConflictsForAgent(const QString& agentUuid, const QList<Conflict*>& kept);
    /// Reads the "agent" member of the instance at @p jsonPath.
    void _readAgentSection(const QJsonValue& value, QList<JsonDocumentError>* errors, const QString& jsonPath);
    void _initPatternGeometry();
    QJsonArray _exportAgentInstances() const;

    Class* _classObject = nullptr;
    /// Place among the instances following _classObject (see SystemViewClassInstanceFollowers), -1 when not
    /// following: one set of connections per class rather than per instance.
    qsizetype _classFollowerIndex = -1;
    /// UUID of the class last bound, written when the class has gone.
    QString _classUuid;
    QString _comment;
    SystemViewClassInstanceController* _controller = nullptr;
    SystemViewListOnDemand<EncounteredAgentsOnHost> _allEncounteredAgentsOnHost;
    SystemViewListOnDemand<RunningAgentInfo> _runningAgentsInfo;
    bool _isMuted = false;
    SystemViewTriggerIO* _triggerIn = nullptr;
    SystemViewTriggerIO* _triggerOut = nullptr;
    bool _triggersDue = false;
    QString _simulationDurationStr;
    QString _simulationCountdownStr;
    // The class IO lists tell the instance of their count themselves (see _onClassIOCountChanged()). Their
    // models, and the services', are made when asked for.
    ClassIOList _inputs{this};
    ClassIOList _outputs{this};
    ServiceList _services{this};
    /**
     * The class IOs (inputs, then outputs) while some of their IOs are not made yet: a class IO list's null
     * item stands for the class IO at the same place here. Both are the class's lists as they were when the
     * instance was made (shared with the class until it changes them); every edit of a list makes its IOs
     * first, so the places stay paired. Emptied once all are made (_makePendingClassIOs()).
     */
    QList<IO*> _pendingClassIOs[2];
    /// The class's services to make when the services are first asked for (see _servicesDue).
    QList<Service*> _pendingServices;
    bool _servicesDue = false;
    SystemViewListOnDemand<SystemViewIO> _agentInputs;
    SystemViewListOnDemand<SystemViewIO> _agentOutputs;
    bool _tracksIOCounts = false;
    bool _isAgent = false;
    int _color = 0;
    bool _colorIsExplicit = false;
    int _icon = 0;
    bool _iconIsExplicit = false;
    /// Made when the first simulated task starts: most instances never run one.
    std::unique_ptr<QTimer> _taskTimer;
    QElapsedTimer _taskClock;
    int _simulationDuration = 0;
    /// Made when first needed: most instances never run a task.
    mutable std::optional<SystemSimulationContext> _currentSimulationContext;
    QHash<Host*, EncounteredAgentsOnHost*> _encounteredAgentsOnHostByHost;
    QHash<QString, EncounteredAgentsOnHost*> _pendingEncounteredAgentsOnHost;
    /// Keys of the pending groups in the order they were read.
    QStringList _pendingEncounteredAgentsOnHostKeys;
    EncounteredAgentsOnHost* _encounteredAgentsOnHostAttachedToTarnel = nullptr;
    QHash<QString, QList<Conflict*>> _conflictsByAgent;
    /// Whether recomputeConflictsRequest() is connected to _recomputeConflicts(): from the first running agent
    /// or the first conflicts registered on, as a recomputation only concerns those.
    bool _followsConflictRequests = false;
};

/**
 * @brief The class instance at the root of a class's pattern view: the
 * diagram every instance of a pattern class contains.
 */
class TARNELFRAMEWORK_EXPORT SystemViewClassPatternRootInstance : public SystemViewClassInstance
{
    Q_OBJECT

public:
    SystemViewClassPatternRootInstance(const QString& uuid, Class* classObject, QObject* parent = nullptr);
    explicit SystemViewClassPatternRootInstance(Class* classObject, QObject* parent = nullptr);
    ~SystemViewClassPatternRootInstance() override;

    bool isPatternRoot() const override { return true; }

private Q_SLOTS:
    void _onGeometryChanged();

private:
    void _initPatternRoot();
};

#endif // SYSTEMVIEWCLASSINSTANCE_H
