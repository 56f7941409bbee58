#ifndef CLASSIOCOMMANDS_H
#define CLASSIOCOMMANDS_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class IO;

/*
 * Undoable editing of the inputs, outputs and attributes of a library class.
 *
 * A command keeps the class's UUID and the IO's kind and name, never pointers,
 * and finds both again in the current library at every redo and undo; the class
 * type does the change through the class's virtual interface.
 */

class TARNELFRAMEWORK_EXPORT AddClassIOCommand : public SystemDocumentUndoCommand
{
public:
    AddClassIOCommand(Class* systemClass, IOType::Value type, const QString& name, IOValueType::Value valueType,
                      qint64 index, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    IOType::Value _type;
    QString _name;
    IOValueType::Value _valueType;
    QString _classUuid;
    qint64 _index;
};

/// Adds an IO read from its JSON description (its "name" replaced by the name given).
class TARNELFRAMEWORK_EXPORT AddClassIOFromJsonCommand : public SystemDocumentUndoCommand
{
public:
    AddClassIOFromJsonCommand(Class* systemClass, IOType::Value type, const QString& name, const QJsonObject& json,
                              qint64 index, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    IOType::Value _type;
    QString _name;
    QJsonObject _description;
    QString _classUuid;
    qint64 _index;
};

/// Adds a copy of an IO, of the same kind, under another name.
class TARNELFRAMEWORK_EXPORT DuplicateClassIOCommand : public AddClassIOFromJsonCommand
{
public:
    DuplicateClassIOCommand(Class* systemClass, IO* io, const QString& name, qint64 index,
                            QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT MoveClassIOCommand : public SystemDocumentUndoCommand
{
public:
    MoveClassIOCommand(Class* systemClass, IO* io, qint64 fromIndex, qint64 toIndex, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _moveClassIO(qint64 fromIndex, qint64 toIndex);

    QString _classUuid;
    IOType::Value _type;
    qint64 _fromIndex;
    qint64 _toIndex;
};

/// Removes an IO; undo reads it back from its JSON export at its former index.
class TARNELFRAMEWORK_EXPORT RemoveClassIOCommand : public SystemDocumentUndoCommand
{
public:
    RemoveClassIOCommand(Class* systemClass, IO* io, qint64 index, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _classUuid;
    QString _name;
    IOType::Value _type;
    QJsonObject _description;
    qint64 _index;
};

/// Obsolete from construction when the name is unchanged.
class TARNELFRAMEWORK_EXPORT UpdateClassIONameCommand : public SystemDocumentUndoCommand
{
public:
    UpdateClassIONameCommand(Class* systemClass, IO* io, const QString& name, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _updateName(const QString& from, const QString& to);

    QString _classUuid;
    IOType::Value _type;
    QString _newName;
    QString _previousName;
};

/// Obsolete from construction when the value type is unchanged.
class TARNELFRAMEWORK_EXPORT UpdateClassIOValueTypeCommand : public SystemDocumentUndoCommand
{
public:
    UpdateClassIOValueTypeCommand(Class* systemClass, IO* io, IOValueType::Value valueType,
                                  QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _setValueType(IOValueType::Value valueType);

    QString _classUuid;
    IOType::Value _type;
    QString _name;
    IOValueType::Value _newValueType;
    IOValueType::Value _previousValueType;
};

#endif // CLASSIOCOMMANDS_H
