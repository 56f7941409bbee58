/*
 * Declares one undo command for each kind of element that has a description. They differ in the
 * path they store: the IO command adds no name of its own, while the others keep one to three
 * names. _redo() and _undo() only choose the text, and the private _apply() does the lookup and
 * the write.
 */
#ifndef ORVCLASSDESCRIPTIONCOMMANDS_H
#define ORVCLASSDESCRIPTIONCOMMANDS_H

#include <StaticPlugins/OrvClass/undoredo/orvclassundocommand.h>

// Used only as pointers here, so declarations are enough; code that calls their methods must
// include their headers.
class OrvClassIO;
class OrvClassReply;
class OrvClassService;
class OrvClassServiceArgument;

// The descriptions of the elements of an agent class. Each keeps the new text
// and the element's text at construction; redo writes the first, undo the second.

class TARNELFRAMEWORK_EXPORT UpdateOrvClassIODescriptionCommand : public OrvClassIOUndoCommand
{
public:
    UpdateOrvClassIODescriptionCommand(OrvClass* systemClass, OrvClassIO* io, const QString& description,
                                       QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& description);
    QString _newDescription;
    QString _oldDescription;
};


// Finds its service by the name it had at construction.
class TARNELFRAMEWORK_EXPORT UpdateOrvClassServiceDescriptionCommand : public OrvClassUndoCommand
{
public:
    UpdateOrvClassServiceDescriptionCommand(OrvClass* systemClass, OrvClassService* service,
                                            const QString& description, QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& description);
    QString _serviceName;
    QString _newDescription;
    QString _oldDescription;
};


// For an argument that belongs directly to a service. An argument of a reply has the same C++
// type, so the compiler does not stop it from being passed here, but the lookup would search the
// service instead.
class TARNELFRAMEWORK_EXPORT UpdateOrvClassServiceArgumentDescriptionCommand : public OrvClassUndoCommand
{
public:
    UpdateOrvClassServiceArgumentDescriptionCommand(OrvClass* systemClass, OrvClassService* service,
                                                    OrvClassServiceArgument* argument, const QString& description,
                                                    QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& description);
    // Together with _argumentName, the path to the argument, fixed at construction.
    QString _serviceName;
    QString _argumentName;
    QString _newDescription;
    QString _oldDescription;
};


// Needs the service as well as the reply, because replies are looked up inside their service.
class TARNELFRAMEWORK_EXPORT UpdateOrvClassReplyDescriptionCommand : public OrvClassUndoCommand
{
public:
    UpdateOrvClassReplyDescriptionCommand(OrvClass* systemClass, OrvClassService* service, OrvClassReply* reply,
                                          const QString& description, QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& description);
    QString _serviceName;
    QString _replyName;
    QString _newDescription;
    QString _oldDescription;
};


// The counterpart of UpdateOrvClassServiceArgumentDescriptionCommand for arguments of a reply,
// with the reply as an extra step in the path.
class TARNELFRAMEWORK_EXPORT UpdateOrvClassReplyArgumentDescriptionCommand : public OrvClassUndoCommand
{
public:
    UpdateOrvClassReplyArgumentDescriptionCommand(OrvClass* systemClass, OrvClassService* service,
                                                  OrvClassReply* reply, OrvClassServiceArgument* argument,
                                                  const QString& description, QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& description);
    QString _serviceName;
    // Keeps the lookup inside this reply, apart from arguments of the same name in the service.
    QString _replyName;
    QString _argumentName;
    QString _newDescription;
    QString _oldDescription;
};

#endif // ORVCLASSDESCRIPTIONCOMMANDS_H
