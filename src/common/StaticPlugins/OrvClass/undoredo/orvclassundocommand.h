#ifndef ORVCLASSUNDOCOMMAND_H
#define ORVCLASSUNDOCOMMAND_H

#include <QString>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Library;
class OrvClass;
class OrvClassIO;
class OrvClassReply;
class OrvClassService;
class OrvClassServiceArgument;
class ServiceCommon;

/**
 * @brief Base of the commands that edit an agent class: keeps the class's UUID
 * and finds the class and its elements again, by identifier, at every redo and
 * undo. Each lookup warns about the first element it misses and gives null.
 */
class TARNELFRAMEWORK_EXPORT OrvClassUndoCommand : public SystemDocumentUndoCommand
{
public:
    /// How a missing class is reported.
    enum class MissingClassWording {
        Class,         ///< "Class", the UUID, "does not exist in library"
        ClassWithUuid, ///< "Class with UUID", the UUID, "does not exist in library"
    };

    /// @p systemClass must not be null (asserted).
    OrvClassUndoCommand(OrvClass* systemClass, QUndoCommand* parent);
    ~OrvClassUndoCommand() override;

    const QString& classUuid() const { return _classUuid; }

    /// The library of the current document; null, silently, without a document.
    static Library* currentLibrary();

protected:
    OrvClass* _findClass(Library* library, MissingClassWording wording) const;
    OrvClassIO* _findIO(OrvClass* systemClass, IOType::Value type, const QString& name) const;
    static OrvClassService* _findService(OrvClass* systemClass, const QString& name);
    static OrvClassReply* _findReply(OrvClassService* service, const QString& name);
    static OrvClassServiceArgument* _findArgument(ServiceCommon* owner, const QString& name);

private:
    QString _classUuid;
};


/// An agent-class command on one input, output or attribute, kept by kind and name.
class TARNELFRAMEWORK_EXPORT OrvClassIOUndoCommand : public OrvClassUndoCommand
{
public:
    /// @p systemClass and @p io must not be null (asserted).
    OrvClassIOUndoCommand(OrvClass* systemClass, OrvClassIO* io, QUndoCommand* parent);
    ~OrvClassIOUndoCommand() override;

protected:
    /// The IO in the current document's class, or null (warned, or silent without a document).
    OrvClassIO* _findCurrentIO(MissingClassWording wording, Library** library = nullptr) const;

    IOType::Value _ioType;
    QString _ioName;
};

#endif // ORVCLASSUNDOCOMMAND_H
