#ifndef TOOLINSTANCE_IO_COMMANDS_H
#define TOOLINSTANCE_IO_COMMANDS_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewinstanceundocommand.h>

class SystemViewBaseIO;
class SystemViewIO;
class SystemViewToolInstance;

/**
 * @brief Deletes one IO of a tool instance and gives the tool the data that
 * describes the result; undo re-creates the IO at its index and restores the
 * previous data. The IO's links are deleted by link commands of the same macro.
 */
class TARNELFRAMEWORK_EXPORT ToolInstanceDeleteIOCommand : public SystemViewInstanceUndoCommand
{
public:
    ToolInstanceDeleteIOCommand(SystemViewToolInstance* instance, SystemViewIO* io, const QJsonObject& dataAfter,
                                qint64 index, QUndoCommand* parent = nullptr);
    ~ToolInstanceDeleteIOCommand() override;

protected:
    void _undo() override;
    void _redo() override;
    void _performAction(bool isUndo);

private:
    IOType::Value _type;
    SystemViewIOSubType::Value _subType;
    QString _name;
    IOValueType::Value _valueType;
    qint64 _index;
    QJsonObject _dataBefore;
    QJsonObject _dataAfter;
};

/**
 * @brief Renames one IO of a tool instance and gives the tool its new data;
 * undo restores the name, the data and the geometries the change moved.
 */
class TARNELFRAMEWORK_EXPORT ToolInstanceRenameIOCommand : public BaseInstanceGeometryWillChangeCommand
{
public:
    ToolInstanceRenameIOCommand(SystemViewToolInstance* instance, SystemViewBaseIO* io, const QString& newName,
                                const QJsonObject& dataAfter, QUndoCommand* parent = nullptr);
    ~ToolInstanceRenameIOCommand() override;

protected:
    void _performUndoAction(SystemView* view, SystemViewBaseInstance* instance) override;
    void _performRedoAction(SystemView* view, SystemViewBaseInstance* instance) override;
    void _performAction(SystemView* view, SystemViewBaseInstance* instance, const QString& currentName,
                        const QString& newName, const QJsonObject& data);

private:
    SystemViewIOSubType::Value _subType;
    QString _oldName;
    QString _newName;
    QJsonObject _dataBefore;
    QJsonObject _dataAfter;
};

#endif // TOOLINSTANCE_IO_COMMANDS_H
