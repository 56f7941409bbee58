#ifndef SYSTEMVIEWBASEINSTANCE_H
#define SYSTEMVIEWBASEINSTANCE_H

#include <QJsonObject>
#include <QList>
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/document/views/systemviewlinkwatchers.h>
#include <TarnelFramework/tarnelframework_export.h>

class QPainter;
class QUndoCommand;
class SystemViewThemePalette;
class SystemView;
class SystemViewBaseGroupInstance;
class SystemViewBaseIO;
class SystemViewBaseResizableGroupInstance;
class SystemViewIO;

/**
 * @brief Abstract base of every box of a system view: class instances,
 * tools, group tools and the invisible root.
 *
 * An instance's QObject parent is its parent group (or, before it joins a
 * group, whoever created it); the view it belongs to is only referenced. Its
 * position is given in the parent group's content space; the system space is
 * the root instance's content space (see the mapping operations).
 *
 * Geometry numbers: two values are equal when they agree to 12 significant
 * digits, a magnitude up to 1e-12 is zero, NaN means "not set" (no position,
 * no limit, no z). A sequence of geometry changes made by a user or a
 * command is bracketed by geometryChangesStarted() and geometryChangesFinished(),
 * with geometryChanged() after each step; resizable groups follow these
 * signals of their children to grow.
 *
 * GUI thread only; native ownership towards QML.
 */
class TARNELFRAMEWORK_EXPORT SystemViewBaseInstance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double x READ x NOTIFY xChanged)
    Q_PROPERTY(double y READ y NOTIFY yChanged)
    Q_PROPERTY(double z READ z NOTIFY zChanged)
    Q_PROPERTY(double width READ width NOTIFY widthChanged)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    Q_PROPERTY(bool simulationActive READ simulationActive NOTIFY simulationActiveChanged)
    Q_PROPERTY(bool canDisplayName READ canDisplayName NOTIFY canDisplayNameChanged)
    Q_PROPERTY(bool canBeLocked READ canBeLocked NOTIFY canBeLockedChanged)
    Q_PROPERTY(bool canOpenCodeGeneration READ canOpenCodeGeneration NOTIFY canOpenCodeGenerationChanged)
    Q_PROPERTY(bool canOpenLibrary READ canOpenLibrary NOTIFY canOpenLibraryChanged)
    Q_PROPERTY(bool canOpenPalette READ canOpenPalette NOTIFY canOpenPaletteChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool isAtFirstLevel READ isAtFirstLevel NOTIFY isAtFirstLevelChanged)
    Q_PROPERTY(bool isInPatternInstance READ isInPatternInstance NOTIFY isInPatternInstanceChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(double defaultContentScale READ defaultContentScale CONSTANT)
    Q_PROPERTY(double contentScale READ contentScale NOTIFY contentScaleChanged)
    Q_PROPERTY(double contentScaleRelativeCoefficient READ contentScaleRelativeCoefficient
                   NOTIFY contentScaleRelativeCoefficientChanged)
    Q_PROPERTY(bool cornerResizingPreservesAspectRatio READ cornerResizingPreservesAspectRatio
                   NOTIFY cornerResizingPreservesAspectRatioChanged)
    Q_PROPERTY(QObject* systemView READ systemViewAsQObject NOTIFY systemViewChanged)
    Q_PROPERTY(bool isInPatternSystemView READ isInPatternSystemView NOTIFY isInPatternSystemViewChanged)
    Q_PROPERTY(bool isPatternRoot READ isPatternRoot CONSTANT)
    Q_PROPERTY(bool isPatternInstance READ isPatternInstance NOTIFY isPatternInstanceChanged)
    Q_PROPERTY(bool hasARunningAgentAncestor READ hasARunningAgentAncestor NOTIFY hasARunningAgentAncestorChanged)
    Q_PROPERTY(bool canBeMoved READ canBeMoved NOTIFY canBeMovedChanged)
    Q_PROPERTY(bool canBeResized READ canBeResized NOTIFY canBeResizedChanged)
    Q_PROPERTY(bool canBeDeleted READ canBeDeleted NOTIFY canBeDeletedChanged)
    Q_PROPERTY(bool canBeRaised READ canBeRaised NOTIFY canBeRaisedChanged)
    Q_PROPERTY(bool canBeSelected READ canBeSelected NOTIFY canBeSelectedChanged)

    friend class SystemViewBaseGroupInstance;
    friend class SystemViewBaseResizableGroupInstance;

public:
    static const QString JSON_KEY_UUID;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_X;
    static const QString JSON_KEY_Y;
    static const QString JSON_KEY_Z;
    static const QString JSON_KEY_WIDTH;
    static const QString JSON_KEY_HEIGHT;
    static const QString JSON_KEY_LOCKED;

    /// @p uuid must not be empty. The creation index is drawn from the document handler.
    SystemViewBaseInstance(const QString& uuid, QObject* parent = nullptr);
    ~SystemViewBaseInstance() override;

    const QString& uuid() const { return _uuid; }
    /// Replaces the UUID without any signal.
    void forceUUID(const QString& uuid) { _uuid = uuid; }
    /// Increasing stamp of creation; children are exported in this order.
    quint64 creationIndex() const { return _creationIndex; }
    /// Gives back the place among its siblings of an instance re-created by an undo.
    void restoreCreationIndex(quint64 index) { _creationIndex = index; }

    // Geometry ---------------------------------------------------------------

    double x() const { return _x; }
    double y() const { return _y; }
    double z() const { return _z; }
    double width() const { return _width; }
    double height() const { return _height; }
    double minimumWidth() const { return _minimumWidth; }
    double maximumWidth() const { return _maximumWidth; }
    double minimumHeight() const { return _minimumHeight; }
    double maximumHeight() const { return _maximumHeight; }
    QPointF position() const { return QPointF(_x, _y); }
    QSizeF size() const { return QSizeF(_width, _height); }
    QSizeF minimumSize() const { return QSizeF(_minimumWidth, _minimumHeight); }
    QSizeF maximumSize() const { return QSizeF(_maximumWidth, _maximumHeight); }

    /// Plain setters: only the property signal, no geometry signals and no limits.
    void setx(double value);
    void sety(double value);
    void setz(double value);

    /// These setters emit the geometry triple (started, changed, finished) when the geometry changed.
    void setwidth(double value);
    void setheight(double value);
    void setposition(double x, double y);
    void setposition(const QPointF& position) { setposition(position.x(), position.y()); }
    void setsize(double width, double height);
    void setsize(const QSizeF& size) { setsize(size.width(), size.height()); }
    void setminimumWidth(double value);
    void setminimumHeight(double value);
    void setminimumSize(double width, double height);
    void setminimumSize(const QSizeF& size) { setminimumSize(size.width(), size.height()); }
    void setmaximumWidth(double value);
    void setmaximumHeight(double value);
    void setmaximumSize(double width, double height);
    void setmaximumSize(const QSizeF& size) { setmaximumSize(size.width(), size.height()); }

    /// Undo and redo of geometry commands: NaN for what is not restored.
    void restoreGeometry(const QRectF& rect, bool notify);
    void restoreGeometryAndZ(const QRectF& rect, double z, bool notify);
    void restoreGeometryAndContentScale(const QRectF& rect, double contentScale, bool notify);
    void restoreSystemViewData(const QRectF& rect, double z, double contentScale, bool notify);

    /// (0, 0, width, height).
    virtual QRectF boundingRect() const;
    /// (x, y, width, height) in the parent's content space, an unset x or y read as 0.
    virtual QRectF geometry() const;

    virtual double maximumZoomLevel() const { return 1; }
    virtual double defaultContentScale() const { return 1; }
    virtual double contentScale() const { return 1; }
    virtual double contentScaleRelativeCoefficient() const { return 1; }
    virtual bool cornerResizingPreservesAspectRatio() const { return false; }
    virtual bool otherResizingPreservesAspectRatio() const { return false; }

    /// Union of the geometries of the non-null instances; a null rectangle for none.
    static QRectF computeBoundingBox(const QList<SystemViewBaseInstance*>& instances);
    /// Whether a sibling at the same z or above overlaps it (rectangles widened by 11 on both sides).
    bool isOverlappedBySiblings() const;

    // Coordinate spaces ------------------------------------------------------

    QPointF mapToParentContent(const QPointF& point) const;
    QRectF mapToParentContent(const QRectF& rect) const;
    QPointF mapFromParentContent(const QPointF& point) const;
    QRectF mapFromParentContent(const QRectF& rect) const;

    /// From the instance's local space to the system space.
    virtual QRectF mapToSystem(const QRectF& rect) const;
    Q_INVOKABLE virtual QPointF mapToSystem(double x, double y) const;
    QPointF mapToSystem(const QPointF& point) const { return mapToSystem(point.x(), point.y()); }
    /// From the system space to the instance's local space.
    virtual QRectF mapFromSystem(const QRectF& rect) const;
    Q_INVOKABLE virtual QPointF mapFromSystem(double x, double y) const;
    Q_INVOKABLE QPointF mapFromSystem(const QPointF& point) const { return mapFromSystem(point.x(), point.y()); }
    virtual QRectF mapFromParentContentToSystem(const QRectF& rect) const;
    virtual QPointF mapFromParentContentToSystem(double x, double y) const;
    QPointF mapFromParentContentToSystem(const QPointF& point) const
    {
        return mapFromParentContentToSystem(point.x(), point.y());
    }
    virtual QRectF mapFromSystemToParentContent(const QRectF& rect) const;
    Q_INVOKABLE virtual QPointF mapFromSystemToParentContent(double x, double y) const;
    Q_INVOKABLE QPointF mapFromSystemToParentContent(const QPointF& point) const
    {
        return mapFromSystemToParentContent(point.x(), point.y());
    }
    /// From the parent's content space to the content space of @p ancestor (not null).
    QPointF mapFromParentContentToAncestorContent(const SystemViewBaseGroupInstance* ancestor,
                                                  const QPointF& point) const;
    /// From the local space to the content space of @p ancestor (not null).
    QPointF mapToAncestorContent(const SystemViewBaseGroupInstance* ancestor, const QPointF& point) const;

    // Flags ------------------------------------------------------------------

    bool simulationActive() const { return _simulationActive; }
    void setsimulationActive(bool value);
    bool canDisplayName() const { return _canDisplayName; }
    void setcanDisplayName(bool value);
    bool canBeLocked() const { return _canBeLocked; }
    void setcanBeLocked(bool value);
    bool canOpenCodeGeneration() const { return _canOpenCodeGeneration; }
    void setcanOpenCodeGeneration(bool value);
    bool canOpenLibrary() const { return _canOpenLibrary; }
    void setcanOpenLibrary(bool value);
    bool canOpenPalette() const { return _canOpenPalette; }
    void setcanOpenPalette(bool value);

    const QString& name() const { return _name; }
    /// Stores the name; subclasses may clean it first.
    virtual void setname(const QString& name);

    /**
     * @brief Emits hasARunningAgentAncestorChanged(), after what the instance itself does then (see
     * _onHasARunningAgentAncestorChanged()): its receivers are told after the instance's descendants.
     */
    void notifyHasARunningAgentAncestorChanged();

    /// The view the instance belongs to; not owned.
    SystemView* systemView() const { return _systemView; }
    QObject* systemViewAsQObject() const;
    void setsystemView(SystemView* view);
    /// Whether the view is a pattern view.
    bool isInPatternSystemView() const;

    bool isAtFirstLevel() const { return _isAtFirstLevel; }
    bool isInPatternInstance() const { return _isInPatternInstance; }

    bool selected() const { return _selected; }
    /// Selects an instance that is neither selected nor locked.
    void select();
    void unselect();
    bool locked() const { return _locked; }
    /// Lock and unlock only act while canBeLocked is true.
    void lock();
    void unlock();

    bool canBeMoved() const;
    bool canBeResized() const;
    bool canBeDeleted() const;
    bool canBeRaised() const { return !_locked; }
    bool canBeSelected() const { return !_locked; }

    /// Number of canvas items showing the instance changes by one (called by the canvas).
    void increaseSystemViewQmlItems();
    void decreaseSystemViewQmlItems();
    bool isDisplayedInSystemView() const { return _systemViewQmlItemsCount > 0; }

    // Kind -------------------------------------------------------------------

    virtual bool isTool() const { return false; }
    virtual bool isGroup() const { return false; }
    virtual bool isPatternRoot() const { return false; }
    virtual bool isPatternInstance() const { return false; }
    virtual bool canHaveInstances() const { return isGroup() && !isPatternInstance(); }
    virtual bool hasColor() const { return false; }
    virtual SystemDocumentColor::Value color() const { return SystemDocumentColor::NONE; }
    /// The command that sets the colour; null for instances without colour.
    virtual QUndoCommand* getUndoRedoCommandToSetColor(SystemDocumentColor::Value color);
    virtual bool isAgent() const { return false; }
    virtual bool isPureAgent() const { return false; }
    virtual bool hasAnAgentDescendant() const { return false; }

    // Tree -------------------------------------------------------------------

    /// The QObject parent when it is a group, else null.
    Q_INVOKABLE SystemViewBaseGroupInstance* parentGroup() const;
    /**
     * @brief Moves the instance under @p group (or out of any group with null).
     *
     * The old group forgets it without deleting it; flags and the view follow
     * the new group. Does not list it in @p group's instances (addInstance does both).
     */
    void setParentGroup(SystemViewBaseGroupInstance* group);
    /// Number of group ancestors (a child of the root has depth 1).
    int depth() const;
    /// Nearest group ancestor at first level; null when the instance itself is at first level.
    SystemViewBaseGroupInstance* firstLevelAncestor() const;
    bool isChildOf(const SystemViewBaseInstance* instance) const;
    bool isParentOf(const SystemViewBaseInstance* instance) const;
    bool isSiblingOf(const SystemViewBaseInstance* instance) const;
    bool isDescendantOf(const SystemViewBaseInstance* instance) const;
    bool isAncestorOf(const SystemViewBaseInstance* instance) const;
    /// Deepest group containing both; the parent group for the instance itself; null when none.
    SystemViewBaseGroupInstance* lowestCommonAncestor(const SystemViewBaseInstance* instance) const;

    SystemViewBaseGroupInstance* getAgentAncestor() const;
    bool hasAnAgentAncestor() const { return getAgentAncestor() != nullptr; }
    Q_INVOKABLE bool isAgentOrHasAnAgentAncestor() const;
    bool hasAPureAgentAncestor() const;
    bool hasARunningAgentAncestor() const;
    /// Highest pattern instance among this instance and its ancestors; null when not in a pattern.
    SystemViewBaseGroupInstance* getTopMostPatternAncestor() const;

    // IOs --------------------------------------------------------------------

    /// @p useFallback lets a class instance ask its controller for an IO it does not list.
    virtual SystemViewBaseIO* getIO(SystemViewIOSubType::Value subType, const QString& name, bool useFallback);
    SystemViewBaseIO* getInput(const QString& name, bool useFallback = false);
    SystemViewBaseIO* getOutput(const QString& name, bool useFallback = false);
    SystemViewBaseIO* getTriggerInput();
    SystemViewBaseIO* getTriggerOutput();
    /// Whether the painted IO is collapsed; @p io must not be null.
    virtual bool isPaintedIOCollapsed(SystemViewIO* io) const;

    // Painting into a QPainter (exports and previews) --------------------------

    /// Paints the instance with its content at its position in the painter's space (an unset coordinate is 0).
    virtual void renderToPainter(QPainter& painter, const SystemViewThemePalette& palette) const;
    /// geometry() widened by max(@p margin, 0) on every side: what painting the instance covers.
    virtual QRectF paintingViewport(double margin) const;
    /// Where the connection point of @p ioOrTrigger (not null) is painted, in local space:
    /// the middle of the left side for an input, of the right side otherwise.
    virtual QPointF getPaintPositionOfTriggerOrIO(SystemViewBaseIO* ioOrTrigger) const;
    /// Colour of the connection point of @p io (not null) after its (resolved) value type.
    QColor paintIOColor(const SystemViewThemePalette& palette, const SystemViewBaseIO* io) const;
    /// A disc of radius 6 × @p scale around @p center; a thin bar for an implicit IO.
    void paintIO(QPainter& painter, const SystemViewThemePalette& palette, const SystemViewBaseIO* io,
                 const QPointF& center, double scale) const;
    /// The disc of paintIO() for a connection point of value type @p valueType.
    void paintIODisc(QPainter& painter, const SystemViewThemePalette& palette, IOValueType::Value valueType,
                     const QPointF& center, double scale) const;
    void paintCollapsedIO(QPainter& painter, const SystemViewThemePalette& palette, const QPointF& center,
                          double scale) const;
    /// A lozenge 14 × 16 (times @p scale) centred on @p center, filled when @p on, hollow otherwise.
    void paintTrigger(QPainter& painter, const SystemViewThemePalette& palette, bool on, const QPointF& center,
                      double scale) const;
    /**
     * @brief The name of @p io (not null) beside its connection point at @p anchor.
     *
     * A box 22 high centred on the anchor, @p availableWidth − 16 wide (− 28
     * with @p largeInset), starting 14 right of the anchor for an input and
     * ending 14 left of it otherwise, moved by @p offsetX. The name is elided at
     * the end (input) or the start (output). Dimmed when @p dimWhenNotRunning and
     * the IO is not in a running instance. Nothing for an implicit IO or an empty name.
     */
    void paintIOLabel(QPainter& painter, const SystemViewThemePalette& palette, const SystemViewIO* io,
                      const QPointF& anchor, double availableWidth, bool largeInset, bool dimWhenNotRunning,
                      double offsetX) const;
    /// The label of paintIOLabel() for the name @p text of an input (@p isInput) or output, dimmed when
    /// @p dimWhenNotRunning and not @p inRunningInstance.
    void paintIOLabelText(QPainter& painter, const SystemViewThemePalette& palette, const QString& text,
                          bool isInput, bool inRunningInstance, const QPointF& anchor, double availableWidth,
                          bool largeInset, bool dimWhenNotRunning, double offsetX) const;
    /// The label box of paintIOLabel().
    static QRectF ioLabelRect(bool isInput, const QPointF& anchor, double availableWidth, bool largeInset,
                              double offsetX);

protected:
    /// Paints the instance in its local space: by default its box outline, 1 unit wide, in black.
    virtual void _paint(QPainter& painter, const SystemViewThemePalette& palette) const;
    /// (x, y) with an unset coordinate read as 0.
    QPointF _paintOrigin() const;

public:
    // JSON and life cycle ----------------------------------------------------

    /// "uuid", "name", "x", "y", "width", "height", "z" when set, "locked" when locked.
    virtual QJsonObject exportToJsonObject(bool includeChildren) const;
    /**
     * @brief Reads the keys of exportToJsonObject(); problems are appended to
     * @p errors (nullable) with @p jsonPath and never stop the reading.
     */
    virtual void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                    const QString& jsonPath);
    /// Called once the links (instances) of a loaded view exist.
    virtual void onAllLinksReady() {}
    virtual void onAllInstancesReady() {}

public Q_SLOTS:
    void startDrag();
    void dragTo(const QPointF& position) { dragTo(position.x(), position.y()); }
    void dragTo(double x, double y);
    void dragBy(double dx, double dy);
    void finishDrag();
    /// @p origin names the handle being dragged: the opposite side or corner stays.
    void startResize(QQuickItem::TransformOrigin origin);
    /// The rectangle the canvas proposes, in the parent's content space.
    void resize(QQuickItem::TransformOrigin origin, double x, double y, double width, double height);
    void finishResize(QQuickItem::TransformOrigin origin);
    void fitToContent();

Q_SIGNALS:
    void xChanged();
    void yChanged();
    void zChanged();
    void widthChanged();
    void heightChanged();
    void minimumWidthChanged();
    void maximumWidthChanged();
    void minimumHeightChanged();
    void maximumHeightChanged();
    void simulationActiveChanged();
    void canDisplayNameChanged();
    void canBeLockedChanged();
    void canOpenCodeGenerationChanged();
    void canOpenLibraryChanged();
    void canOpenPaletteChanged();
    void nameChanged();
    void contentScaleChanged();
    void contentScaleRelativeCoefficientChanged();
    void cornerResizingPreservesAspectRatioChanged();
    void isAgentChanged();
    void systemViewChanged();
    void isInPatternSystemViewChanged();
    void isAtFirstLevelChanged();
    void isInPatternInstanceChanged();
    void isPatternInstanceChanged();
    void hasARunningAgentAncestorChanged();
    void isDisplayedInSystemViewChanged();
    void geometryChangesStarted();
    void geometryChanged(const QRectF& newGeometry);
    void geometryChangesFinished();
    void minimumOrMaximumGeometryChanged();
    void canBeMovedChanged();
    void canBeResizedChanged();
    void canBeDeletedChanged();
    void canBeRaisedChanged();
    void canBeSelectedChanged();
    void selectedChanged();
    void lockedChanged();

protected:
    /// The links that use the instance as an end recompute their type; call before isAgentChanged().
    void _tellLinksIsAgentChanged() const { _linkWatchers.tellIsAgentChanged(); }

    // What an instance does itself on some of its own changes, before the change's signal reaches its
    // receivers (in place of connections of the instance to itself). Overrides call the base first.
    /// Emits isPatternInstanceChanged() after _onIsPatternInstanceChanged().
    void _notifyIsPatternInstanceChanged();
    virtual void _onIsPatternInstanceChanged();
    virtual void _onHasARunningAgentAncestorChanged() {}
    /// Called by setname() before nameChanged() is emitted.
    virtual void _onNameChanged() {}

    /// Size and position; an x or y alone is ignored, a wrong type reads as 0.
    virtual void _initGeometryFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                       const QString& jsonPath);
    /// Stores z (when set) and the rectangle; returns whether the rectangle changed.
    virtual bool _restoreSystemViewData(const QRectF& rect, double z, double contentScale);
    virtual void _startResize(QQuickItem::TransformOrigin origin) = 0;
    virtual void _resize(QQuickItem::TransformOrigin origin, double x, double y, double width, double height) = 0;
    virtual void _finishResize(QQuickItem::TransformOrigin origin) = 0;
    /// Returns whether the geometry changed.
    virtual bool _fitToContent() = 0;

    /// The first size, for a constructor before any limit is set: not announced, as nothing can be connected to
    /// an object still being made.
    void _initSize(double width, double height)
    {
        _width = width;
        _height = height;
    }
    /// Each protected setter emits property signals only and returns whether the value changed.
    bool _setWidth(double value);
    bool _setHeight(double value);
    bool _setSize(double width, double height);
    /// A NaN coordinate is left unchanged; no limits.
    bool _setPosition(double x, double y);
    bool _setPosition(const QPointF& position) { return _setPosition(position.x(), position.y()); }
    /// No NaN test and no limits.
    bool _setGeometry(double x, double y, double width, double height);
    bool _setGeometry(const QRectF& rect) { return _setGeometry(rect.x(), rect.y(), rect.width(), rect.height()); }
    /// These return whether the size changed.
    bool _setMinimumWidth(double value);
    bool _setMinimumHeight(double value);
    bool _setMinimumSize(double width, double height);
    bool _setMaximumWidth(double value);
    bool _setMaximumHeight(double value);
    bool _setMaximumSize(double width, double height);
    /// Moves by the non-zero components.
    void _translate(double dx, double dy);
    /// The geometry triple.
    void _notifyGeometryChanged();
    // The group that subscribed to this instance (see _subscribedGroup) is told first, then the signal goes.
    void _emitGeometryChangesStarted();
    void _emitGeometryChanged();
    void _emitGeometryChangesFinished();

    /// width / height; NaN when either is NaN or zero.
    double _currentAspectRatio() const;
    /**
     * @brief (@p width, @p height) shrunk (or, with @p grow, grown) to @p ratio.
     *
     * Unchanged unless @p ratio is a positive number and both sides are numbers
     * whose magnitude is above 1e-12.
     */
    static QSizeF _fixSizeToPreserveAspectRatio(double width, double height, double ratio, bool grow);
    QSizeF _fixSizeToPreserveCurrentAspectRatio(double width, double height, bool grow) const;

    /// Lock or unlock whatever canBeLocked says.
    void _setlocked(bool value);
    void _setisInPatternInstance(bool value);
    void _setisAtFirstLevelAndIsInPatternInstance(bool atFirstLevel, bool inPatternInstance);
    /// canBeMovedChanged, canBeResizedChanged, canBeDeletedChanged.
    void _emitLockDependentSignals();

    /// The view this instance is registered in (set and cleared by the view): it is told of the instance's
    /// destruction and, for a class instance, of the agent flag's changes and of start and stop requests by
    /// direct calls, as connections would give every instance a connection table of its own.
    QPointer<SystemView> _registeredView;

private:
    /// Called by the view going away (see SystemView::_pointingInstances).
    void _onSystemViewDestroyed();

    friend class SystemViewBaseLink;
    friend class SystemView;

    bool _applyWidthLimits();
    bool _applyHeightLimits();

    QString _uuid;
    double _x;
    double _y;
    double _z;
    double _width = 0;
    double _height = 0;
    double _minimumWidth;
    double _maximumWidth;
    double _minimumHeight;
    double _maximumHeight;
    bool _simulationActive = false;
    bool _canDisplayName = true;
    bool _canBeLocked = false;
    bool _canOpenCodeGeneration = false;
    bool _canOpenLibrary = false;
    bool _canOpenPalette = false;
    QString _name;
    SystemView* _systemView = nullptr;
    /// The group following this instance's geometry and running or simulation state (it subscribed, see
    /// SystemViewBaseGroupInstance::_subscribeToInstance()), else null. Told by direct calls: connections to
    /// the instance's signals would give every child a connection table as long as its signals.
    SystemViewBaseGroupInstance* _subscribedGroup = nullptr;
    /// Place among the instances of _systemView that it tells when it goes, -1 without a view: no
    /// connection per instance to the view's destruction.
    qsizetype _systemViewIndex = -1;
    int _systemViewQmlItemsCount = 0;
    quint64 _creationIndex = 0;
    bool _isAtFirstLevel = false;
    bool _isInPatternInstance = false;
    bool _selected = false;
    bool _locked = false;
    /// The links that use this instance as an end; told when the instance goes.
    SystemViewLinkWatchers _linkWatchers;
};

#endif // SYSTEMVIEWBASEINSTANCE_H
