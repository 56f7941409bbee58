#ifndef CLASSINSTANCE_IO_COMMANDS_H
#define CLASSINSTANCE_IO_COMMANDS_H

#include <QString>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewinstanceundocommand.h>

class SystemViewClassInstance;
class SystemViewIO;

// Commands on the inputs and outputs of one class instance: its agent IOs
// (edited on the instance) and its class IOs (kept in step with an edit of the
// class, pushed in the same macro as the library command). An IO of an
// instance is known by its kind and name. Attributes have no instance-side IO:
// a command built for one is obsolete.
//
// When a class gains an IO that an agent IO of the instance already is, the
// agent IO becomes the class IO (the same object, links kept); when a class
// loses an IO that the running agent still has, the instance keeps it as an
// agent IO.

/// Adds an agent IO at an index of its list; undo removes it with its links.
class TARNELFRAMEWORK_EXPORT ClassInstanceAgentIOAddedCommand : public BaseInstanceGeometryWillChangeCommand
{
public:
    ClassInstanceAgentIOAddedCommand(SystemViewClassInstance* instance, IOType::Value type, const QString& name,
                                     IOValueType::Value valueType, qint64 index, QUndoCommand* parent = nullptr);
    ~ClassInstanceAgentIOAddedCommand() override;

protected:
    void _performUndoAction(SystemView* view, SystemViewBaseInstance* instance) override;
    void _performRedoAction(SystemView* view, SystemViewBaseInstance* instance) override;

private:
    IOType::Value _type;
    QString _name;
    IOValueType::Value _valueType;
    qint64 _index;
};

/// Removes an agent IO; undo re-creates it at its index (its links come back through the link commands).
class TARNELFRAMEWORK_EXPORT ClassInstanceAgentIORemovedCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceAgentIORemovedCommand(SystemViewClassInstance* instance, SystemViewIO* agentIO, qint64 index,
                                       QUndoCommand* parent = nullptr);
    ~ClassInstanceAgentIORemovedCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    IOType::Value _type;
    QString _name;
    IOValueType::Value _valueType;
    qint64 _index;
};

/// Renames an agent IO.
class TARNELFRAMEWORK_EXPORT ClassInstanceAgentIORenameCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceAgentIORenameCommand(SystemViewClassInstance* instance, SystemViewIO* agentIO,
                                      const QString& newName, QUndoCommand* parent = nullptr);
    ~ClassInstanceAgentIORenameCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    void _rename(const QString& from, const QString& to);

    IOType::Value _type;
    QString _oldName;
    QString _newName;
};

/// Changes the value type of an agent IO.
class TARNELFRAMEWORK_EXPORT ClassInstanceAgentIOChangeTypeCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceAgentIOChangeTypeCommand(SystemViewClassInstance* instance, SystemViewIO* agentIO,
                                          IOValueType::Value newValueType, QUndoCommand* parent = nullptr);
    ~ClassInstanceAgentIOChangeTypeCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    void _apply(IOValueType::Value valueType);

    IOType::Value _type;
    QString _name;
    IOValueType::Value _oldValueType;
    IOValueType::Value _newValueType;
};

/**
 * @brief The instance follows its class gaining an IO (the class IO exists when it runs).
 *
 * An agent IO of that kind and name becomes the class IO; otherwise a class IO
 * is added. Undo turns it back into an agent IO while the running agent has
 * it, else removes it, and puts back the geometries the addition changed.
 */
class TARNELFRAMEWORK_EXPORT ClassInstanceClassIOAddedCommand : public BaseInstanceGeometryWillChangeCommand
{
public:
    ClassInstanceClassIOAddedCommand(SystemViewClassInstance* instance, IOType::Value type, const QString& name,
                                     qint64 index, QUndoCommand* parent = nullptr);
    ~ClassInstanceClassIOAddedCommand() override;

protected:
    void _performUndoAction(SystemView* view, SystemViewBaseInstance* instance) override;
    void _performRedoAction(SystemView* view, SystemViewBaseInstance* instance) override;

private:
    IOType::Value _type;
    QString _name;
    qint64 _index;
};

/**
 * @brief The instance follows its class losing an IO: redo runs while the class
 * IO still exists, undo once it is back.
 *
 * An IO the running agent still has stays as an agent IO.
 */
class TARNELFRAMEWORK_EXPORT ClassInstanceClassIORemovedCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceClassIORemovedCommand(SystemViewClassInstance* instance, IO* classIO, qint64 index,
                                       QUndoCommand* parent = nullptr);
    ~ClassInstanceClassIORemovedCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    IOType::Value _type;
    QString _name;
    qint64 _index;
};

/// The instance follows a class IO moving from one index to another.
class TARNELFRAMEWORK_EXPORT ClassInstanceIOMovedCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceIOMovedCommand(SystemViewClassInstance* instance, IO* classIO, qint64 fromIndex, qint64 toIndex,
                                QUndoCommand* parent = nullptr);
    ~ClassInstanceIOMovedCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    void _move(qint64 from, qint64 to);

    IOType::Value _type;
    qint64 _fromIndex;
    qint64 _toIndex;
};

/// Turns an agent IO into the class IO of the same kind and name; undo turns it back.
class TARNELFRAMEWORK_EXPORT ClassInstanceReplaceAgentIOWithClassIOCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceReplaceAgentIOWithClassIOCommand(SystemViewClassInstance* instance, IOType::Value type,
                                                  const QString& name, qint64 index, QUndoCommand* parent = nullptr);
    ~ClassInstanceReplaceAgentIOWithClassIOCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    IOType::Value _type;
    QString _name;
    qint64 _index;
};

/**
 * @brief The instance follows a class IO changing its name: redo runs before
 * the class IO gets the new name, undo after the old one is back.
 *
 * When the running agent has the IO under the old name, an agent IO of that
 * name is appended; an agent IO already named like the new name is removed
 * (the class IO takes its place). Undo reverts both.
 */
class TARNELFRAMEWORK_EXPORT ClassInstanceUpdateIONameCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceUpdateIONameCommand(SystemViewClassInstance* instance, IO* classIO, const QString& newName,
                                     QUndoCommand* parent = nullptr);
    ~ClassInstanceUpdateIONameCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    IOType::Value _type;
    IOValueType::Value _valueType;
    QString _oldName;
    QString _newName;
    qint64 _replacedAgentIOIndex = 0;
    bool _oldNameAgentIOAdded = false;
    bool _newNameAgentIOReplaced = false;
};

#endif // CLASSINSTANCE_IO_COMMANDS_H
