#ifndef CLASSARGUMENTCOMMAND_H
#define CLASSARGUMENTCOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;
class ServiceArgument;
class ServiceCommon;

/*
 * Undoable editing of the arguments of a service or of a reply of a library class.
 *
 * The commands keep the class's UUID and the names of the service, of the reply
 * (none for a service argument) and of the argument, and find them again at every
 * redo and undo. The service argument and reply argument commands are these
 * commands with or without a reply.
 */

/// Finds the service or the reply that holds the arguments.
class TARNELFRAMEWORK_EXPORT ClassArgumentCommand : public SystemDocumentUndoCommand
{
public:
    ClassArgumentCommand(Class* systemClass, Service* service, Reply* reply, QUndoCommand* parent);

protected:
    /// The service or reply; null (with the warning of the missing level) otherwise.
    ServiceCommon* _findOwner() const;
    /// The argument named @p name; null (with a warning) otherwise.
    ServiceArgument* _findArgument(const QString& name) const;
    void _removeArgument(const QString& name) const;
    static ServiceArgument* _findArgumentIn(ServiceCommon* owner, const QString& name);

    QString _classUuid;
    QString _serviceName;
    QString _replyName;
    bool _ofReply;
};

class TARNELFRAMEWORK_EXPORT AddClassArgumentCommand : public ClassArgumentCommand
{
public:
    AddClassArgumentCommand(Class* systemClass, Service* service, Reply* reply, const QString& name,
                            IOValueType::Value valueType, qint64 index, QUndoCommand* parent);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _name;
    IOValueType::Value _valueType;
    qint64 _index;
};

/// Adds an argument read from @p json (its "name" replaced), or a copy of an argument.
class TARNELFRAMEWORK_EXPORT AddClassArgumentFromJsonCommand : public ClassArgumentCommand
{
public:
    AddClassArgumentFromJsonCommand(Class* systemClass, Service* service, Reply* reply, const QString& name,
                                    const QJsonObject& json, qint64 index, QUndoCommand* parent);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _name;
    QJsonObject _description;
    qint64 _index;
};

class TARNELFRAMEWORK_EXPORT MoveClassArgumentCommand : public ClassArgumentCommand
{
public:
    MoveClassArgumentCommand(Class* systemClass, Service* service, Reply* reply, qint64 fromIndex, qint64 toIndex,
                             QUndoCommand* parent);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _moveArgument(qint64 fromIndex, qint64 toIndex);

    qint64 _fromIndex;
    qint64 _toIndex;
};

/// Removes an argument; undo makes it again at its index, with the class type's data of its JSON.
class TARNELFRAMEWORK_EXPORT RemoveClassArgumentCommand : public ClassArgumentCommand
{
public:
    RemoveClassArgumentCommand(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                               qint64 index, QUndoCommand* parent);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _name;
    IOValueType::Value _valueType;
    QJsonObject _description;
    qint64 _index;
};

/// Obsolete from construction when the name is unchanged.
class TARNELFRAMEWORK_EXPORT UpdateClassArgumentNameCommand : public ClassArgumentCommand
{
public:
    UpdateClassArgumentNameCommand(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                   const QString& name, QUndoCommand* parent);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _updateName(const QString& from, const QString& to);

    QString _newName;
    QString _previousName;
};

/// Obsolete from construction when the value type is unchanged.
class TARNELFRAMEWORK_EXPORT UpdateClassArgumentValueTypeCommand : public ClassArgumentCommand
{
public:
    UpdateClassArgumentValueTypeCommand(Class* systemClass, Service* service, Reply* reply,
                                        ServiceArgument* argument, IOValueType::Value valueType,
                                        QUndoCommand* parent);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _setValueType(IOValueType::Value valueType);

    QString _name;
    IOValueType::Value _newValueType;
    IOValueType::Value _previousValueType;
};

#endif // CLASSARGUMENTCOMMAND_H
