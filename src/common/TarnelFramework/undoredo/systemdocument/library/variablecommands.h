#ifndef VARIABLECOMMANDS_H
#define VARIABLECOMMANDS_H

#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

/**
 * @brief Creates a variable, or a variable package, with a name in a package path
 * of the current library. The UUID drawn at the first redo is kept for later redos;
 * the undo of a package leaves it when it is no longer empty.
 */
class TARNELFRAMEWORK_EXPORT CreateVariableOrPackageCommand : public SystemDocumentUndoCommand
{
public:
    const QString& uuid() const { return _uuid; }

protected:
    CreateVariableOrPackageCommand(bool isPackage, const QString& name, const QString& packagePath,
                                   QUndoCommand* parent);
    void _redo() override;
    void _undo() override;

private:
    const bool _isPackage;
    QString _uuid;
    QString _name;
    QString _packagePath;
};

class TARNELFRAMEWORK_EXPORT CreateVariableCommand : public CreateVariableOrPackageCommand
{
public:
    CreateVariableCommand(const QString& name, const QString& packagePath, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT CreateVariablePackageCommand : public CreateVariableOrPackageCommand
{
public:
    CreateVariablePackageCommand(const QString& name, const QString& packagePath, QUndoCommand* parent = nullptr);
};

#endif // VARIABLECOMMANDS_H
