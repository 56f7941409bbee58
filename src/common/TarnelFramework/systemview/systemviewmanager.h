#ifndef SYSTEMVIEWMANAGER_H
#define SYSTEMVIEWMANAGER_H

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QObject>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QUrl>
#include <QVariant>
#include <QString>
#include <QtGlobal>

#include <limits>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/systemview/systemviewparentgroupfilter.h>
#include <TarnelFramework/tarnelframework_export.h>

class BaseTarnelSystemViewPlugin;
class EncounteredAgentInfo;
class EncounteredAgentsOnHost;
class Class;
class ConflictingRunningAgentInfo;
class FullSystemViewInteractionContext;
class SystemViewBaseGroupInstance;
class SystemViewBaseIO;
class SystemViewIO;
class QJSEngine;
class RunningAgentInfo;
class SystemViewBaseLink;
class SystemViewInteractionContext;
class SystemViewRootInstance;
class QQmlEngine;
class QQuickWindow;
class SystemView;
class SystemViewBaseInstance;
class SystemViewClassInstance;
class SystemViewContextQuery;
class SystemViewClassInstance;
class ConflictingRunningAgentInfo;

/**
 * @brief Entry point through which the canvas reaches the system views of the
 * open document.
 *
 * Keeps one interaction context per system view, created on first demand and
 * owned here. The QML items that show a view register a query
 * (SystemViewContextQuery) and receive the view's context; from the queries the
 * manager learns which window shows which view, and the context of the view
 * shown in the focus window is the focus window context, the target of the
 * commands that name no view. A view's context goes when the last query of the
 * view goes (on the next event-loop turn), when the view is destroyed, and in
 * clearAll(). Holds the application clipboard shared by all views.
 *
 * Process-wide singleton, native ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FullSystemViewInteractionContext* focusWindowInteractionContext READ focusWindowInteractionContext
                   NOTIFY focusWindowInteractionContextChanged)
    Q_PROPERTY(bool singleInstanceSelected READ singleInstanceSelected NOTIFY singleInstanceSelectedChanged)
    Q_PROPERTY(bool canCut READ canCut NOTIFY canCutChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY canCopyChanged)
    Q_PROPERTY(bool canPasteInstances READ canPasteInstances NOTIFY canPasteInstancesChanged)
    Q_PROPERTY(qsizetype numberOfInstancesToPaste READ numberOfInstancesToPaste
                   NOTIFY numberOfInstancesToPasteChanged)
    Q_PROPERTY(bool canPasteFromClipboard READ canPasteFromClipboard NOTIFY canPasteFromClipboardChanged)
    Q_PROPERTY(double deltaZ READ deltaZ CONSTANT)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool showLinks READ showLinks WRITE setshowLinks NOTIFY showLinksChanged)
    // True while a link is dragged from a connection point: the points make their drop
    // areas only while it is (or while they are hovered).
    Q_PROPERTY(bool linkDragInProgress READ linkDragInProgress WRITE setlinkDragInProgress
                   NOTIFY linkDragInProgressChanged)
    Q_PROPERTY(bool allowAppearAnimation READ allowAppearAnimation NOTIFY allowAppearAnimationChanged)

public:
    /// Keys of the drag-and-drop payload families accepted by the view root items and system-view plug-ins.
    static const QString DRAGNDROP_KEY_AGENT_INSTANCE;
    static const QString DRAGNDROP_KEY_BASIC_INSTANCE;
    static const QString DRAGNDROP_KEY_IO;
    static const QString DRAGNDROP_KEY_SPLITTER;
    static const QString DRAGNDROP_KEY_TRIGGER;

    /// The singleton, created on first use and destroyed at process exit.
    static SystemViewManager& instance();
    /// QML singleton factory: instance(), never deleted by the engine.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~SystemViewManager() override;

    FullSystemViewInteractionContext* focusWindowInteractionContext() const { return _focusWindowInteractionContext; }
    bool singleInstanceSelected() const;
    bool canCut() const;
    bool canCopy() const;
    bool canPasteInstances() const { return !_jsonToPaste.isEmpty(); }
    qsizetype numberOfInstancesToPaste() const { return _numberOfInstancesToPaste; }
    bool canPasteFromClipboard() const;
    double deltaZ() const { return _deltaZ; }
    bool isConnected() const;
    bool showLinks() const { return _showLinks; }
    void setshowLinks(bool value);
    bool linkDragInProgress() const { return _linkDragInProgress; }
    void setlinkDragInProgress(bool value);
    bool allowAppearAnimation() const { return _allowAppearAnimation; }
    void setallowAppearAnimation(bool value);

    /// The application clipboard: copied system-view JSON, empty when there is nothing to paste.
    const QJsonObject& jsonToPaste() const { return _jsonToPaste; }
    /// Replaces the application clipboard and tells every context.
    void _setjsonToPaste(const QJsonObject& json, qsizetype numberOfInstances);

    // Routing. Null views and queries are invariant violations.

    /// The address of @p object (not null) as a key.
    static quintptr _pointerToKey(QObject* object);
    /// The context of @p systemView, or null; never creates one.
    FullSystemViewInteractionContext* _getContextForSystemView(SystemView* systemView) const;
    FullSystemViewInteractionContext* _getContextForSystemViewKey(quintptr key) const;
    /// The context of @p systemView, created on first demand.
    FullSystemViewInteractionContext* _getOrCreateContextForSystemView(SystemView* systemView);

    /// Registers @p query for its view and window and gives it the view's context; a query without view stays out.
    void addQuery(SystemViewContextQuery* query);
    /// Forgets @p query; the view's context goes on the next event-loop turn when it was the view's last query.
    void removeQuery(SystemViewContextQuery* query);

    /// Unselects everything in the view of @p instance (not null) and empties the clipboard.
    void clear(SystemViewBaseInstance* instance);
    /// Forgets every query, window and context (contexts deleted at once) and empties the clipboard.
    void clearAll();

    /// Makes @p systemView (may be null) the current view of the document and fits it in the canvas.
    void doSelectSystemView(SystemView* systemView);

    // Selection. Instances, links and root instances are never null and belong to a view.

    Q_INVOKABLE void selectInstance(SystemViewBaseInstance* instance, bool multiSelection = false);
    Q_INVOKABLE void switchInstanceSelection(SystemViewBaseInstance* instance, bool multiSelection);
    /// In the view of the link's source instance.
    Q_INVOKABLE void switchLinkSelection(SystemViewBaseLink* link, bool multiSelection);
    Q_INVOKABLE void selectLinkChain(SystemViewBaseLink* link, bool multiSelection);
    Q_INVOKABLE void unselectAll(SystemView* systemView);
    Q_INVOKABLE void unselectAll(SystemViewBaseInstance* instance);
    /// Empties the selection of every view that has a context.
    Q_INVOKABLE void unselectAllInAllViews();
    Q_INVOKABLE void startRubberBandSelection(SystemViewRootInstance* systemViewRoot);
    Q_INVOKABLE void updateRubberBandSelection(SystemViewRootInstance* systemViewRoot, QQuickItem* qmlRootItem,
                                               const QRectF& qmlArea);
    Q_INVOKABLE void finishRubberBandSelection(SystemViewRootInstance* systemViewRoot);

    // Drag, resize and fit to content, forwarded to the instance's view context:
    // each finished gesture is one undo step.

    Q_INVOKABLE void startDragInstance(SystemViewBaseInstance* instance);
    Q_INVOKABLE void dragInstance(SystemViewBaseInstance* instance, double dx, double dy);
    Q_INVOKABLE void finishDragInstance(SystemViewBaseInstance* instance);
    Q_INVOKABLE void startResizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin);
    Q_INVOKABLE void resizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin, double x,
                                    double y, double width, double height);
    Q_INVOKABLE void finishResizeInstance(SystemViewBaseInstance* instance, QQuickItem::TransformOrigin origin);
    Q_INVOKABLE void fitInstanceToContent(SystemViewBaseInstance* instance);

    // Viewport, z order and lock

    Q_INVOKABLE void fitViewportToInstance(SystemViewBaseInstance* instance);
    Q_INVOKABLE void ensureInstanceIsVisible(SystemViewBaseInstance* instance);
    /// A locked instance keeps its z.
    Q_INVOKABLE void raiseInstance(SystemViewBaseInstance* instance, double targetZ);
    Q_INVOKABLE bool isOverlappedBySiblings(SystemViewBaseInstance* instance) const;
    /// Unselects and locks an instance that may be locked; nothing otherwise.
    Q_INVOKABLE void lockInstance(SystemViewBaseInstance* instance);
    Q_INVOKABLE void unlockInstance(SystemViewBaseInstance* instance);

    // Undoable edits

    Q_INVOKABLE void updateInstanceColor(SystemViewBaseInstance* instance, SystemDocumentColor::Value color);
    Q_INVOKABLE void updateInstanceIcon(SystemViewBaseInstance* instance, SystemDocumentIcon::Value icon);
    Q_INVOKABLE void updateInstanceComment(SystemViewBaseInstance* instance, const QString& comment);
    Q_INVOKABLE void updateInstanceSimulationDuration(SystemViewBaseInstance* instance, const QString& durationStr);
    /// An agent keeps a valid name, unique in its view; an agent name that is empty once cleaned changes nothing.
    Q_INVOKABLE void updateInstanceName(SystemViewBaseInstance* instance, const QString& value);
    /// Reports a refusal through the context's canNotConvertInstanceIntoContainer.
    Q_INVOKABLE void convertIntoContainer(SystemViewBaseInstance* instance);
    /// Nothing for a locked instance, a pattern root or an instance inside a pattern instance.
    Q_INVOKABLE void deleteInstance(SystemViewBaseInstance* instance);
    /// In the context of @p systemView (never created), or in the focus window context when null.
    Q_INVOKABLE void deleteSelection(SystemView* systemView = nullptr);
    void deleteSelection(SystemViewInteractionContext* context);

    // Navigation and zoom: the context of @p systemView (never created), or the focus window context when null.

    Q_INVOKABLE void left(SystemView* systemView = nullptr);
    Q_INVOKABLE void right(SystemView* systemView = nullptr);
    Q_INVOKABLE void up(SystemView* systemView = nullptr);
    Q_INVOKABLE void down(SystemView* systemView = nullptr);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void resetZoom();
    Q_INVOKABLE void fitAllInView(double percentage = 1.0);

    // Palettes and extension windows

    Q_INVOKABLE void openPalette(SystemViewBaseInstance* instance);
    Q_INVOKABLE void closePalette(SystemViewBaseInstance* instance);
    Q_INVOKABLE void closeAllPalettes(SystemView* systemView);
    /// The palette document of @p instance, empty when it has none; @p qmlExtraFlagToForceUpdate is unused.
    Q_INVOKABLE QUrl getInstancePaletteUrl(SystemViewBaseInstance* instance,
                                           const QVariant& qmlExtraFlagToForceUpdate = QVariant()) const;
    /// The canvas item document of @p instance; @p qmlExtraFlagToForceUpdate is unused.
    Q_INVOKABLE QUrl getInstanceViewUrl(SystemViewBaseInstance* instance,
                                        const QVariant& qmlExtraFlagToForceUpdate = QVariant()) const;
    Q_INVOKABLE void openCodeGeneration(SystemViewBaseInstance* instance);
    Q_INVOKABLE void openLibrary(SystemViewBaseInstance* instance);
    Q_INVOKABLE void openConflicts(SystemViewBaseInstance* instance, RunningAgentInfo* agentInfo);
    Q_INVOKABLE void openPattern(SystemViewBaseInstance* instance);

    // Creation at a canvas position. Positions are in the coordinates of the canvas item given
    // with them, which are the view's system coordinates; a NaN coordinate lets the manager place
    // the instance near the centre of the visible area. True when something was created or a
    // conflict question was raised through the view's context.

    /// The group that receives an instance dropped at (x, y), or null.
    Q_INVOKABLE SystemViewBaseGroupInstance* parentGroupAt(SystemView* systemView, QQuickItem* rootItem, double x,
                                                           double y, SystemViewParentGroupFilter::Value filter);
    SystemViewBaseGroupInstance* parentGroupAt(SystemView* systemView, QQuickItem* rootItem, const QPointF& position,
                                               SystemViewParentGroupFilter::Value filter);
    /// The receiving group and the position in its content; (null, (0, 0)) without group.
    std::pair<SystemViewBaseGroupInstance*, QPointF> getParentGroupAndRelativePositionAt(
        SystemView* systemView, QQuickItem* rootItem, const QPointF& position,
        SystemViewParentGroupFilter::Value filter);
    std::pair<SystemViewBaseGroupInstance*, QPointF> getParentGroupAndRelativePositionAtWindowPosition(
        SystemView* systemView, QQuickItem* rootItem, const QPointF& windowPosition,
        SystemViewParentGroupFilter::Value filter);
    /// With the scene item of the view's context as canvas item.
    std::pair<SystemViewBaseGroupInstance*, QPointF> getParentGroupAndRelativePositionAtWindowPosition(
        SystemView* systemView, const QPointF& windowPosition, SystemViewParentGroupFilter::Value filter);

    Q_INVOKABLE bool createInstanceFromClassAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                               Class* classObject, SystemDocumentColor::Value color,
                                               SystemDocumentIcon::Value icon, const QString& name, bool isAgent);
    Q_INVOKABLE bool createClassAndInstanceAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                              const QString& classTypeUuid, const QString& classFullyQualifiedName,
                                              SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                              const QString& name, bool isAgent);
    Q_INVOKABLE bool createInstanceFromClassUuidAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                   const QString& classUuid, const QString& instanceName);
    Q_INVOKABLE bool createInstanceFromToolUuidAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                  const QString& toolUuid, const QJsonObject& data = QJsonObject());
    Q_INVOKABLE bool createInstanceFromPluginAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                BaseTarnelSystemViewPlugin* plugin, bool usePluginData = true,
                                                const QJsonObject& data = QJsonObject());
    Q_INVOKABLE bool forceCreateInstanceFromPluginAt(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                                     const QPointF& positionInParent, bool centerInstance,
                                                     BaseTarnelSystemViewPlugin* plugin, bool usePluginData = true,
                                                     const QJsonObject& data = QJsonObject());
    Q_INVOKABLE bool createInstancesFromDragNDrop(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                  const QJsonArray& instancesData);
    Q_INVOKABLE bool forceCreateInstancesFromDragNDrop(SystemViewBaseGroupInstance* parentGroup,
                                                       const QPointF& positionInParent,
                                                       const QJsonArray& instancesData);
    Q_INVOKABLE bool createInstancesFromUrls(SystemView* systemView, QQuickItem* qmlRootItem, double sceneX,
                                             double sceneY, const QList<QUrl>& urls);
    /// An observer tool for an output, a writer tool for an input, linked to @p io.
    Q_INVOKABLE void createToolFromIORelativeToItem(QQuickItem* item, SystemViewBaseInstance* instance,
                                                    SystemViewIO* io, double x, double y);

    // Links

    Q_INVOKABLE bool canCreateLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                   SystemViewBaseInstance* instance2, SystemViewBaseIO* io2);
    Q_INVOKABLE void createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                SystemViewBaseInstance* instance2, SystemViewBaseIO* io2);
    Q_INVOKABLE SystemViewIO* getCandidateIOForLink(SystemViewBaseInstance* instance1, SystemViewIO* inputIo1,
                                                    SystemViewIO* outputIo1, SystemViewBaseInstance* instance2,
                                                    SystemViewBaseIO* io2);
    Q_INVOKABLE SystemViewBaseIO* getCandidateTriggerForLink(SystemViewBaseInstance* instance1,
                                                             SystemViewBaseInstance* instance2, SystemViewBaseIO* io2);

    // Placement

    Q_INVOKABLE QPointF randomInitialPosition(SystemView* systemView, double instanceWidth = 0,
                                              double instanceHeight = 0);
    /// Sets the z of an instance that has none yet.
    Q_INVOKABLE void initInstanceZ(SystemViewBaseInstance* instance, double value);

    // Copy, cut and paste through the application clipboard

    /// On the focus window context; a warning without one.
    Q_INVOKABLE void copy();
    Q_INVOKABLE void cut();
    Q_INVOKABLE void paste();
    /// @p context must be a FullSystemViewInteractionContext.
    void copy(SystemViewInteractionContext* context);
    void cut(SystemViewInteractionContext* context);
    /// The copied instances at the cursor, or else the clipboard image dropped as a PNG file at the cursor.
    void paste(SystemViewInteractionContext* context);
    Q_INVOKABLE void clearPaste() { _setjsonToPaste(QJsonObject(), 0); }
    /// Pastes @p json at @p position of @p rootItem, or raises the refusal or conflict question first.
    Q_INVOKABLE void addSubTreeFromJsonAt(SystemView* systemView, QQuickItem* rootItem, const QPointF& position,
                                          const QJsonObject& json);
    Q_INVOKABLE void forceAddSubTreeFromJsonAt(SystemViewBaseGroupInstance* parentGroup,
                                               const QPointF& positionInParent, const QJsonObject& jsonSubTree);

    // Agents

    /// Changes the agent flag of a class instance, asking the view's context first when other agents are in the way.
    Q_INVOKABLE void updateInstanceIsAgent(SystemViewBaseInstance* instance, bool isAgent);
    /// Changes the agent flag of a class instance; the document handler resolves the conflicts.
    Q_INVOKABLE void forceUpdateInstanceIsAgent(SystemViewBaseInstance* instance, bool isAgent);
    /// The user dropped a change of the agent flag of @p instance: the context of its view says so
    /// (cancelUpdateInstanceIsAgent), and what shows the flag reads it again.
    Q_INVOKABLE void cancelUpdateInstanceIsAgent(SystemViewBaseInstance* instance);
    /// Only instances of the current view are turned on or off. Command lines that came with the
    /// opened file are sent to a host only once the user confirmed them for that host: until then
    /// the view's context asks (confirmCommandLinesOnHost) and nothing is sent for the instance.
    Q_INVOKABLE void turnOnInstance(SystemViewBaseInstance* instance);
    /// Starts the agent of @p instance (a class instance of the current view) met on the host of
    /// @p encounteredAgentsOnHost with the command line of @p encounteredAgentInfo. A line that came
    /// with the opened file and was not edited is sent only once the user confirmed the lines of
    /// that host: until then the view's context asks (confirmCommandLinesOnHost) and nothing is sent.
    Q_INVOKABLE void turnOnEncounteredAgent(SystemViewBaseInstance* instance,
                                            EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                            EncounteredAgentInfo* encounteredAgentInfo);
    /// Records that the user accepts the command lines of the opened document for the host of
    /// @p encounteredAgentsOnHost, until another document is opened.
    Q_INVOKABLE void confirmCommandLinesOnHost(EncounteredAgentsOnHost* encounteredAgentsOnHost);
    Q_INVOKABLE void turnOffInstance(SystemViewBaseInstance* instance);
    Q_INVOKABLE void startAllAgents();
    Q_INVOKABLE void stopAllAgents();
    /// Edits the command line of a record without an undo step; the document is marked changed.
    Q_INVOKABLE void udapteEncounteredAgentInfoCommandLineNoUndoRedo(SystemViewBaseInstance* instance,
                                                                     EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                                     EncounteredAgentInfo* encounteredAgentInfo,
                                                                     const QString& commandLine, bool checkDuplicate);
    /// Deletes an encountered agent of a class instance, undoably (other instances are ignored).
    Q_INVOKABLE void deleteEncounteredAgentInfo(SystemViewBaseInstance* instance,
                                                EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                EncounteredAgentInfo* encounteredAgentInfo);
    /// Gives the instance of a running agent the class @p newClass and rebuilds its links; no undo step.
    Q_INVOKABLE void changeInstanceClass(SystemViewClassInstance* instance, Class* newClass);
    /// Leaves @p instance a plain instance and puts the running agent into a new agent beside it; no undo step.
    Q_INVOKABLE void detachRunningIntoNewAgent(SystemViewClassInstance* instance,
                                               ConflictingRunningAgentInfo* conflictingAgentInfo);

Q_SIGNALS:
    void focusWindowInteractionContextChanged();
    void singleInstanceSelectedChanged();
    void canCutChanged();
    void canCopyChanged();
    void canPasteInstancesChanged();
    void numberOfInstancesToPasteChanged();
    void canPasteFromClipboardChanged();
    void isConnectedChanged();
    void showLinksChanged();
    void linkDragInProgressChanged();
    void allowAppearAnimationChanged();

private Q_SLOTS:
    void _updateDataBasedOnFocusWindow();
    void _onFocusWindowInteractionContextDestroyed();
    void _onContextDestroyed(QObject* context);
    void _onWindowDestroyed(QObject* window);
    void _onSystemViewDestroyed(QObject* systemView);
    /// Forgets the confirmations and notes the command lines the new document came with.
    void _onDocumentChanged();

private:
    explicit SystemViewManager(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SystemViewManager)

    void _setfocusWindowInteractioncontext(FullSystemViewInteractionContext* context);
    void _emitFocusWindowSignals();
    /// Removes the context of the view @p key from both tables and deletes it later; false when it has none.
    bool _dropContext(quintptr key);
    void _forgetWindowsOfView(QObject* systemView);
    /// The context of the instance's view (asserted), created on first demand.
    FullSystemViewInteractionContext* _contextOfInstance(SystemViewBaseInstance* instance);
    /// The context of @p systemView when given (never created), else the focus window context; null with a warning.
    FullSystemViewInteractionContext* _contextForCommand(SystemView* systemView, const char* command);
    FullSystemViewInteractionContext* _focusContextForCommand(const char* command);
    SystemViewBaseGroupInstance* _parentGroupAt(QQuickItem* rootItem, const QPointF& point,
                                                SystemViewParentGroupFilter::Value filter,
                                                SystemViewBaseGroupInstance* currentGroup) const;
    /// The default parent group of @p systemView and the centre of the visible area in its content.
    std::pair<SystemViewBaseGroupInstance*, QPointF> _defaultPlacement(SystemView* systemView);
    /// Makes the instance @p uuid of @p systemView visible; false when the UUID is empty or unknown.
    bool _showCreatedInstance(SystemView* systemView, const QString& uuid);
    /// True when every command line of @p instance may be sent; otherwise asks the user for each host.
    bool _commandLinesConfirmed(SystemViewClassInstance* instance);
    /// The masked lines of @p group that came with the opened file, unedited, while its host is unconfirmed.
    QStringList _commandLinesWaitingForConfirmation(EncounteredAgentsOnHost* group) const;
    bool _isCommandLineFromFile(const EncounteredAgentInfo* agentInfo) const;

    const double _deltaZ = 0.01;
    bool _showLinks = true;
    bool _linkDragInProgress = false;
    bool _allowAppearAnimation = true;
    FullSystemViewInteractionContext* _focusWindowInteractionContext = nullptr;
    /// A fit of the current view asked for before any window showed it (its percentage), or NaN.
    double _pendingFitPercentage = std::numeric_limits<double>::quiet_NaN();
    QJsonObject _jsonToPaste;
    /// Command lines read with the current document, by record UUID, as they were read.
    QHash<QString, QString> _commandLinesFromFile;
    /// Hosts (name and address) whose file command lines the user accepted for the current document.
    QSet<QString> _hostsWithConfirmedCommandLines;
    qsizetype _numberOfInstancesToPaste = 0;
    QMetaObject::Connection _focusWindowConnection;

    QHash<quintptr, FullSystemViewInteractionContext*> _contextsByView;
    QHash<FullSystemViewInteractionContext*, QObject*> _viewsByContext;
    QHash<QObject*, QSet<QQuickWindow*>> _windowsByView;
    QHash<QQuickWindow*, QObject*> _viewsByWindow;
    QHash<QObject*, QSet<SystemViewContextQuery*>> _queriesByView;
    QHash<SystemViewContextQuery*, QObject*> _viewsByQuery;
};

#endif // SYSTEMVIEWMANAGER_H
