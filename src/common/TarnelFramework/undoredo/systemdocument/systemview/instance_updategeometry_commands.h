#ifndef INSTANCE_UPDATEGEOMETRY_COMMANDS_H
#define INSTANCE_UPDATEGEOMETRY_COMMANDS_H

#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QRectF>
#include <QString>

#include <utility>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class SystemView;
class SystemViewBaseInstance;

// Commands that change where an instance stands (geometry, z, content scale),
// a tool's data or its expanded state. They keep UUIDs and values only and
// find view and instances again at every undo and redo; a missing document,
// view or instance is a warning and that step changes nothing.
//
// The new-values flag of the constructors tells which side the given values
// are: true, they are the new ones (the command applies them on its first
// redo); false, they are the values from before a change that the model
// already holds (a drag or resize that changed it live), so the first redo
// finds nothing to do.
//
// Values are restored without the instance's geometry-changes signals: only
// the property change signals fire, so enclosing groups do not grow in
// response to an undo.

/**
 * @brief Base of the commands whose edit may move or resize instances as a side
 * effect (a tool resized by its new data or by expanding, groups growing around it).
 *
 * The first redo records the geometry that every instance moved by the edit had
 * before (the instance's children, the instance, then its ancestors' children
 * and the ancestors up to the first level); every undo first reverts the edit,
 * then puts those geometries back.
 */
class TARNELFRAMEWORK_EXPORT BaseInstanceGeometryWillChangeCommand : public SystemDocumentUndoCommand
{
public:
    /// @p instance must not be null and must belong to a view.
    explicit BaseInstanceGeometryWillChangeCommand(SystemViewBaseInstance* instance, QUndoCommand* parent = nullptr);
    ~BaseInstanceGeometryWillChangeCommand() override;

    const QString& systemViewUUID() const { return _systemViewUUID; }
    const QString& instanceUUID() const { return _instanceUUID; }

protected:
    void _undo() override;
    void _redo() override;

    /// Reverts the edit on @p instance of @p view (both found, not null).
    virtual void _performUndoAction(SystemView* view, SystemViewBaseInstance* instance) = 0;
    /// Applies the edit on @p instance of @p view (both found, not null).
    virtual void _performRedoAction(SystemView* view, SystemViewBaseInstance* instance) = 0;

private:
    QString _systemViewUUID;
    QString _instanceUUID;
    QList<std::pair<QString, QRectF>> _geometriesBefore;
};

/**
 * @brief One instance's part of a geometry command: geometries before and
 * after and, for the z and content-scale variants, the value before and after
 * (NaN in the plain geometry commands).
 */
struct TARNELFRAMEWORK_EXPORT InstanceGeometryCommandEntry
{
    QString instanceUUID;
    QRectF previousGeometry;
    QRectF nextGeometry;
    double previousValue;
    double nextValue;
};

/**
 * @brief Common part of the geometry commands, on one instance or on several
 * instances of one view: per instance, its geometry (and z or content scale)
 * before and after.
 *
 * Null instances and instances that already hold the given values (geometry
 * and doubles compared under the fuzzy rule) are left out; the command is
 * obsolete when none is left. Undo and redo apply the entries in list order;
 * an instance that no longer exists is reported and skipped.
 */
class TARNELFRAMEWORK_EXPORT BaseUpdateInstancesGeometryCommand : public SystemDocumentUndoCommand
{
public:
    /// Which value the command sets beside the geometry.
    enum class Value { None, Z, ContentScale };
    /// (instance, (geometry, value)) in the order the command applies them.
    using Values = QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>;

    ~BaseUpdateInstancesGeometryCommand() override;

protected:
    /// The first instance of a non-empty @p values must not be null and must belong to a view.
    BaseUpdateInstancesGeometryCommand(Value value, const Values& values, bool newValues, QUndoCommand* parent);

    void _undo() override;
    void _redo() override;
    /// Applies the previous values when @p isUndo is true, the next ones otherwise.
    void _performAction(bool isUndo);

private:
    const Value _value;
    QString _systemViewUUID;
    QList<InstanceGeometryCommandEntry> _entries;
};

/// Sets an instance's geometry.
class TARNELFRAMEWORK_EXPORT UpdateInstanceGeometryCommand : public BaseUpdateInstancesGeometryCommand
{
public:
    /// @p instance must not be null and must belong to a view.
    UpdateInstanceGeometryCommand(SystemViewBaseInstance* instance, const QRectF& geometry, bool newValues,
                                  QUndoCommand* parent = nullptr);
    ~UpdateInstanceGeometryCommand() override;
};

/// Sets an instance's geometry and z.
class TARNELFRAMEWORK_EXPORT UpdateInstanceGeometryAndZCommand : public BaseUpdateInstancesGeometryCommand
{
public:
    UpdateInstanceGeometryAndZCommand(SystemViewBaseInstance* instance, const QRectF& geometry, double z,
                                      bool newValues, QUndoCommand* parent = nullptr);
    ~UpdateInstanceGeometryAndZCommand() override;
};

/// Sets an instance's geometry and content scale.
class TARNELFRAMEWORK_EXPORT UpdateInstanceGeometryAndContentScaleCommand : public BaseUpdateInstancesGeometryCommand
{
public:
    UpdateInstanceGeometryAndContentScaleCommand(SystemViewBaseInstance* instance, const QRectF& geometry,
                                                 double contentScale, bool newValues, QUndoCommand* parent = nullptr);
    ~UpdateInstanceGeometryAndContentScaleCommand() override;
};

/// Sets the geometry of several instances of one view.
class TARNELFRAMEWORK_EXPORT UpdateMultipleInstancesGeometryCommand : public BaseUpdateInstancesGeometryCommand
{
public:
    UpdateMultipleInstancesGeometryCommand(const QList<std::pair<SystemViewBaseInstance*, QRectF>>& geometries,
                                           bool newValues, QUndoCommand* parent = nullptr);
    ~UpdateMultipleInstancesGeometryCommand() override;
};

/// Sets the geometry and z of several instances of one view.
class TARNELFRAMEWORK_EXPORT UpdateMultipleInstancesGeometryAndZCommand : public BaseUpdateInstancesGeometryCommand
{
public:
    UpdateMultipleInstancesGeometryAndZCommand(
        const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndZ, bool newValues,
        QUndoCommand* parent = nullptr);
    ~UpdateMultipleInstancesGeometryAndZCommand() override;
};

/// Sets the geometry and content scale of several instances of one view.
class TARNELFRAMEWORK_EXPORT UpdateMultipleInstancesGeometryAndContentScaleCommand
    : public BaseUpdateInstancesGeometryCommand
{
public:
    UpdateMultipleInstancesGeometryAndContentScaleCommand(
        const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndContentScales,
        bool newValues, QUndoCommand* parent = nullptr);
    ~UpdateMultipleInstancesGeometryAndContentScaleCommand() override;
};

/**
 * @brief Expands or collapses a tool instance.
 *
 * Obsolete for any other instance and when the flag does not change. The tool
 * is told through its controller (updateFromIsExpanded, isExpandedChanged);
 * the size change that follows is put back by undo.
 */
class TARNELFRAMEWORK_EXPORT UpdateInstanceIsExpandedCommand : public BaseInstanceGeometryWillChangeCommand
{
public:
    UpdateInstanceIsExpandedCommand(SystemViewBaseInstance* instance, bool isExpanded, bool newValues,
                                    QUndoCommand* parent = nullptr);
    ~UpdateInstanceIsExpandedCommand() override;

protected:
    void _performUndoAction(SystemView* view, SystemViewBaseInstance* instance) override;
    void _performRedoAction(SystemView* view, SystemViewBaseInstance* instance) override;

private:
    void _setIsExpanded(SystemViewBaseInstance* instance, bool value);

    bool _previousIsExpanded = false;
    bool _nextIsExpanded = false;
};

/**
 * @brief Replaces the free data of a tool or group-tool instance.
 *
 * Obsolete for any other instance and when the data does not change. A tool
 * instance may declare its pending data commands obsolete by emitting
 * undoRedoDataIsObsolete(): the stack then drops this command the next time it
 * would undo or redo it, without running it.
 */
class TARNELFRAMEWORK_EXPORT UpdateInstanceDataCommand : public BaseInstanceGeometryWillChangeCommand
{
public:
    UpdateInstanceDataCommand(SystemViewBaseInstance* instance, const QJsonObject& previousData,
                              const QJsonObject& nextData, QUndoCommand* parent = nullptr);
    UpdateInstanceDataCommand(SystemViewBaseInstance* instance, const QJsonObject& data, bool newValues,
                              QUndoCommand* parent = nullptr);
    ~UpdateInstanceDataCommand() override;

protected:
    void _performUndoAction(SystemView* view, SystemViewBaseInstance* instance) override;
    void _performRedoAction(SystemView* view, SystemViewBaseInstance* instance) override;

private:
    /// Obsolete when the data do not change; otherwise listens to the tool's undoRedoDataIsObsolete().
    void _checkAndWatch(SystemViewBaseInstance* instance);
    void _setData(SystemViewBaseInstance* instance, const QJsonObject& data);

    QJsonObject _previousData;
    QJsonObject _nextData;
    QMetaObject::Connection _obsoleteConnection;
};

#endif // INSTANCE_UPDATEGEOMETRY_COMMANDS_H
