/*
 * Declares a QObject controller bound to one tool instance at construction. It has two kinds of
 * members: virtual hooks for a subclass to override, and non-virtual helpers that read or change
 * the instance and its IOs. Inputs and outputs live in two list models held by value, which QML
 * reaches through constant pointers, so list changes show through the model's own signals. The two
 * triggers are single pointers that may be null, each with a change signal. Data reach a subclass
 * through updateFromData() and go back through saveData(), whose mode decides whether the change
 * can be undone.
 */
#ifndef SYSTEMVIEWTOOLINSTANCECONTROLLER_H
#define SYSTEMVIEWTOOLINSTANCECONTROLLER_H

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QSizeF>
#include <QUrl>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/views/systemviewbaseinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/tarnelframework_export.h>

// Pointers and references are enough for these types here, so code that uses their members must
// include their headers itself.
class QPainter;
class QUndoCommand;
class SystemViewThemePalette;
class SystemViewToolInstance;

/**
 * @brief What a tool plug-in attaches to each of its instances: owns the
 * tool's inputs, outputs and triggers, validates size and content scale,
 * reads and writes the plug-in data. Every virtual has a neutral default.
 */
class TARNELFRAMEWORK_EXPORT SystemViewToolInstanceController : public SystemViewBaseInstanceController
{
    Q_OBJECT
    Q_PROPERTY(bool isExpanded READ instanceIsExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* inputs READ inputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* outputs READ outputs CONSTANT)
    Q_PROPERTY(SystemViewTriggerIO* triggerIn READ triggerIn NOTIFY triggerInChanged)
    Q_PROPERTY(SystemViewTriggerIO* triggerOut READ triggerOut NOTIFY triggerOutChanged)

public:
    // Shared by saveData() and saveIsExpanded(), so a caller picks between undoable and immediate
    // changes in the same way for both.
    enum SavePropertyMode { UNDOABLE = 0, DIRECT = 1, DIRECT_SILENT = 2 };

    explicit SystemViewToolInstanceController(SystemViewToolInstance* instance);
    ~SystemViewToolInstanceController() override;

    // Size and scale are checked in one call, so a tool whose limits on one depend on the other
    // can correct both together. The pair holds the size first and the content scale second.
    virtual QPair<QSizeF, double> getValidSizeAndContentScale(double width, double height, double contentScale);
    virtual bool canSetNonUndoableChangesOnInvalidSizeAndContentScale() const { return true; }
    virtual bool canAssumeMissingIsExpandedFlagMeansTrue() const { return true; }
    virtual void updateFromIsExpanded(bool isExpanded, bool initializing);
    Q_INVOKABLE virtual void expandOrCollapse(bool expand);
    // The colour members belong together: an override that returns true here needs color()
    // overridden too, since its default stays NONE.
    virtual bool hasColor() const { return false; }
    virtual SystemDocumentColor::Value color() const { return SystemDocumentColor::NONE; }
    virtual QUndoCommand* getUndoRedoCommandToSetColor(SystemDocumentColor::Value color);
    virtual void updateFromData(const QJsonObject& data, bool initializing);
    // Const, so an override has to build the data without changing the controller's state.
    virtual QJsonObject exportData() const;
    // A hook for a name that has no input. It is not const, so an override may create the input on
    // the spot.
    virtual SystemViewIO* fallbackMissingInput(const QString& name);
    virtual SystemViewIO* fallbackMissingOutput(const QString& name);
    // The default bodies of this hook and of onAllLinksReady() are empty, so an override has no
    // base behaviour to call.
    virtual void onAllInstancesReady() {}
    virtual void onAllLinksReady() {}
    virtual void openUrls(const QList<QUrl>& urls);
    // Keep this in step with paintInstance(): returning true without overriding that method
    // exports an instance with nothing painted.
    virtual bool hasCustomPaint() const { return false; }
    // Takes the base IO type because triggers have a position too, while isPaintedIOCollapsed()
    // accepts plain inputs and outputs only.
    virtual QPointF getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const;
    virtual bool isPaintedIOCollapsed(SystemViewIO* io) const;
    /// Paints the whole instance for an export, in instance coordinates, when hasCustomPaint(); nothing by default.
    virtual void paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const;

    SystemViewToolInstance* instance() const;
    QJsonObject instanceData() const;
    bool instanceIsExpanded() const;

    /**
     * UNDOABLE pushes an undoable data update (nothing when the data do not change);
     * DIRECT and DIRECT_SILENT change the instance at once (DIRECT tells the controller).
     */
    void saveData(const QJsonObject& data, SavePropertyMode mode);
    void saveIsExpanded(bool value, SavePropertyMode mode);

    // Geometry of the controlled instance: each a pass-through to the instance.
    double instanceWidth() const;
    double instanceHeight() const;
    QSizeF instanceSize() const;
    double instanceMinimumWidth() const;
    double instanceMinimumHeight() const;
    QSizeF instanceMinimumSize() const;
    double instanceMaximumWidth() const;
    double instanceMaximumHeight() const;
    QSizeF instanceMaximumSize() const;
    double instanceMinimumConentScale() const;
    double instanceMaximumContentScale() const;
    bool instanceCornerResizingPreservesAspectRatio() const;
    void setinstanceWidth(double value);
    void setinstanceHeight(double value);
    void setinstanceMinimumWidth(double value);
    void setinstanceMinimumHeight(double value);
    void setinstanceMaximumWidth(double value);
    void setinstanceMaximumHeight(double value);
    void setinstanceSize(const QSizeF& size);
    void setinstanceSize(double width, double height);
    void setinstanceMinimumSize(const QSizeF& size);
    void setinstanceMinimumSize(double width, double height);
    void setinstanceMaximumSize(const QSizeF& size);
    void setinstanceMaximumSize(double width, double height);
    void setinstanceMinimumContentScale(double value);
    void setinstanceMaximumContentScale(double value);
    void setinstanceCornerResizingPreservesAspectRatio(bool value);

    // Points to the member itself: it is valid as long as the controller lives, and the receiver
    // must not delete it.
    AbstractZqCustomItemListModel* inputs() { return &_inputs; }
    AbstractZqCustomItemListModel* outputs() { return &_outputs; }
    // The same list as inputs(), but read-only and typed, for C++ code that needs the IOs
    // themselves.
    const ZqCustomItemListModel<SystemViewIO>& inputsAsReference() const { return _inputs; }
    const ZqCustomItemListModel<SystemViewIO>& outputsAsReference() const { return _outputs; }
    /// Null (with a warning unless disabled) when an IO of that type has the name already.
    SystemViewIO* createInput(const QString& name, IOValueType::Value valueType, int index = -1);
    // Names are unique per type, not across both lists: "value" may exist once as an input and
    // once as an output, but a second output "value" is refused.
    SystemViewIO* createOutput(const QString& name, IOValueType::Value valueType, int index = -1);
    /// Only INPUT and OUTPUT; other types give a warning and null.
    SystemViewIO* createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, int index = -1);
    /// Takes @p io (not null) out of its list and deletes it.
    void deleteIO(SystemViewIO* io);
    void clearIOs();
    // This overload is const, so it can not run the non-const fallbackMissingInput(); a lookup
    // that may fall back needs the overload with useFallback.
    SystemViewIO* getInput(const QString& name) const;
    SystemViewIO* getInput(const QString& name, bool useFallback);
    SystemViewIO* getOutput(const QString& name, bool useFallback);
    SystemViewIO* getIO(IOType::Value type, const QString& name, bool useFallback);
    // Returns the base type because a sub type can also name a trigger, which is not a
    // SystemViewIO.
    SystemViewBaseIO* getIO(SystemViewIOSubType::Value subType, const QString& name, bool useFallback);

    // May be null, as it is by default, so callers must check it before use.
    SystemViewTriggerIO* triggerIn() const { return _triggerIn; }
    SystemViewTriggerIO* triggerOut() const { return _triggerOut; }
    void setHasTriggerIn(bool value);
    void setHasTriggerOut(bool value);
    void settriggerIn(SystemViewTriggerIO* trigger);
    void settriggerOut(SystemViewTriggerIO* trigger);

    // Governs only the message: with it off, creating an IO under a name already taken still gives
    // null.
    bool warningWhenIOExists() const { return _warningWhenIOExists; }
    void setwarningWhenIOExists(bool value);

Q_SIGNALS:
    // The controller keeps no copy of the expanded state: the property reads it from the instance,
    // so QML bindings refresh only when this signal is emitted.
    void isExpandedChanged();
    void triggerInChanged();
    void triggerOutChanged();
    void warningWhenIOExistsChanged();

private Q_SLOTS:
    void _onInstanceDestroyed();

private:
    SystemViewIO* _createAndAddIO(IOType::Value type, const QString& name, IOValueType::Value valueType, int index);
    // Static: it searches only the list it is given, so the same code can serve inputs and
    // outputs, from const methods too.
    static SystemViewIO* _findIO(const ZqCustomItemListModel<SystemViewIO>& list, const QString& name);

    // Has no default value, unlike the trigger pointers, so the constructor must set it.
    SystemViewToolInstance* _instance;
    // Held by value: both lists are destroyed after the destructor body has run, outputs before
    // inputs, and pointers handed out by inputs() and outputs() end there.
    ZqCustomItemListModel<SystemViewIO> _inputs;
    ZqCustomItemListModel<SystemViewIO> _outputs;
    SystemViewTriggerIO* _triggerIn = nullptr;
    SystemViewTriggerIO* _triggerOut = nullptr;
    bool _warningWhenIOExists = true;
};

#endif // SYSTEMVIEWTOOLINSTANCECONTROLLER_H
