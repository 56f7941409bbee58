#ifndef INSTANCE_UPDATE_COMMANDS_H
#define INSTANCE_UPDATE_COMMANDS_H

#include <QString>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewinstanceundocommand.h>

// Commands that change one value of one instance. Each reads the current value
// when it is built and is obsolete when the change would do nothing; undo
// applies the old value, redo the new one, to the instance found by UUID.
// Name, locked state and z apply to any instance; the others to class
// instances only (obsolete on any other instance).

/// Renames an instance (through its own setname rules).
class TARNELFRAMEWORK_EXPORT UpdateInstanceNameCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceNameCommand(SystemViewBaseInstance* instance, const QString& name, QUndoCommand* parent = nullptr);
    ~UpdateInstanceNameCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    QString _oldName;
    QString _newName;
};

/// Locks or unlocks an instance; obsolete when nothing would change or the instance can not be locked.
class TARNELFRAMEWORK_EXPORT UpdateInstanceLockedCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceLockedCommand(SystemViewBaseInstance* instance, bool locked, QUndoCommand* parent = nullptr);
    ~UpdateInstanceLockedCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    bool _newLocked;
};

/// Sets an instance's z (values compared under the fuzzy rule).
class TARNELFRAMEWORK_EXPORT UpdateInstanceZCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceZCommand(SystemViewBaseInstance* instance, double z, QUndoCommand* parent = nullptr);
    ~UpdateInstanceZCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    double _oldZ;
    double _newZ;
};

/// Sets a class instance's comment.
class TARNELFRAMEWORK_EXPORT UpdateInstanceCommentCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceCommentCommand(SystemViewBaseInstance* instance, const QString& comment,
                                 QUndoCommand* parent = nullptr);
    ~UpdateInstanceCommentCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    QString _oldComment;
    QString _newComment;
};

/**
 * @brief Gives a class instance an explicit colour; undo of a command built
 * while the instance showed its class's colour makes it follow the class again.
 */
class TARNELFRAMEWORK_EXPORT UpdateInstanceColorCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceColorCommand(SystemViewBaseInstance* instance, SystemDocumentColor::Value color,
                               QUndoCommand* parent = nullptr);
    ~UpdateInstanceColorCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    SystemDocumentColor::Value _oldColor;
    bool _oldColorIsExplicit = false;
    SystemDocumentColor::Value _newColor;
};

/// Gives a class instance an explicit icon, as UpdateInstanceColorCommand does for the colour.
class TARNELFRAMEWORK_EXPORT UpdateInstanceIconCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceIconCommand(SystemViewBaseInstance* instance, SystemDocumentIcon::Value icon,
                              QUndoCommand* parent = nullptr);
    ~UpdateInstanceIconCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    SystemDocumentIcon::Value _oldIcon;
    bool _oldIconIsExplicit = false;
    SystemDocumentIcon::Value _newIcon;
};

/// Turns a class instance into an agent or back (the class decides whether it may).
class TARNELFRAMEWORK_EXPORT UpdateInstanceIsAgentCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceIsAgentCommand(SystemViewBaseInstance* instance, bool isAgent, QUndoCommand* parent = nullptr);
    ~UpdateInstanceIsAgentCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    bool _newIsAgent;
};

/// Sets a class instance's simulation duration, in milliseconds.
class TARNELFRAMEWORK_EXPORT UpdateInstanceSimulationDurationCommand : public BaseUpdateInstanceUndoCommand
{
public:
    UpdateInstanceSimulationDurationCommand(SystemViewBaseInstance* instance, int duration,
                                            QUndoCommand* parent = nullptr);
    ~UpdateInstanceSimulationDurationCommand() override;

protected:
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override;

private:
    int _oldDuration = 0;
    int _newDuration;
};

#endif // INSTANCE_UPDATE_COMMANDS_H
