#ifndef SCRIPTCOMMANDS_H
#define SCRIPTCOMMANDS_H

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/library/librarytextcommand.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class PackageOrScriptOrReport;
class Script;
class ScriptPackage;

/*
 * Undoable editing of the verification scripts and script packages of the
 * current document's library. The commands keep UUIDs, paths, names, code and
 * snapshots, never pointers. Packages missing on a script's path are made by
 * the library itself and stay when the edit is undone; the document then counts
 * as changed (outside the undo history), as it differs from its file.
 */

/// Creates a script with its code in a package path.
class TARNELFRAMEWORK_EXPORT CreateScriptCommand : public SystemDocumentUndoCommand
{
public:
    CreateScriptCommand() = default;
    CreateScriptCommand(const QString& uuid, const QString& name, const QString& packagePath, const QString& code,
                        QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;
    /// A copy does nothing, and says nothing, without a current document.
    bool _warnsWithoutDocument = true;

private:
    QString _uuid;
    QString _name;
    QString _packagePath;
    QString _code;
    QStringList _impliedPackageUuids;
};

/// Creates a script package in a package path; its undo leaves a package that is not empty.
class TARNELFRAMEWORK_EXPORT CreateScriptPackageCommand : public SystemDocumentUndoCommand
{
public:
    CreateScriptPackageCommand() = default;
    CreateScriptPackageCommand(const QString& uuid, const QString& name, const QString& packagePath,
                               QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
    QString _name;
    QString _packagePath;
    QStringList _impliedPackageUuids;
};

/**
 * @brief Copies a script (its code, under a new name) into a package. The copy
 * starts from the source's UUID, which is taken, so its first redo draws a new one.
 */
class TARNELFRAMEWORK_EXPORT CopyScriptCommand : public CreateScriptCommand
{
public:
    CopyScriptCommand(Script* source, ScriptPackage* destination, const QString& name,
                      QUndoCommand* parent = nullptr);
};

/// Copies a script package node (not its content) into a package under a name.
class TARNELFRAMEWORK_EXPORT CopyScriptPackageCommand : public SystemDocumentUndoCommand
{
public:
    CopyScriptPackageCommand(ScriptPackage* source, ScriptPackage* destination, const QString& name,
                             QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
    QString _name;
    QString _destination;
    QJsonObject _snapshot;
};

/// Moves a script or a script package (by its kind) to another package path.
class TARNELFRAMEWORK_EXPORT MovePackageOrScriptToPackageCommand : public SystemDocumentUndoCommand
{
protected:
    MovePackageOrScriptToPackageCommand(PackageOrScriptOrReport* element, const QString& newPackagePath,
                                        QUndoCommand* parent);
    void _redo() override;
    void _undo() override;

private:
    void _moveTo(const QString& path);

    QString _uuid;
    bool _isPackage;
    QString _oldPackagePath;
    QString _newPackagePath;
    QStringList _impliedPackageUuids;
};

class TARNELFRAMEWORK_EXPORT MoveScriptToPackageCommand : public MovePackageOrScriptToPackageCommand
{
public:
    MoveScriptToPackageCommand(Script* script, const QString& newPackagePath, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT MoveScriptPackageToScriptPackageCommand : public MovePackageOrScriptToPackageCommand
{
public:
    MoveScriptPackageToScriptPackageCommand(ScriptPackage* package, const QString& newPackagePath,
                                            QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT UpdateScriptCodeCommand : public UpdateLibraryElementTextCommand
{
public:
    UpdateScriptCodeCommand(Script* script, const QString& code, QUndoCommand* parent = nullptr);

protected:
    void _apply(Library& library, const QString& text) override;
};

class TARNELFRAMEWORK_EXPORT UpdateScriptNameCommand : public UpdateLibraryElementTextCommand
{
public:
    UpdateScriptNameCommand(Script* script, const QString& name, QUndoCommand* parent = nullptr);

protected:
    void _apply(Library& library, const QString& text) override;
};

class TARNELFRAMEWORK_EXPORT UpdateScriptPackageNameCommand : public UpdateLibraryElementTextCommand
{
public:
    UpdateScriptPackageNameCommand(ScriptPackage* package, const QString& name, QUndoCommand* parent = nullptr);

protected:
    void _apply(Library& library, const QString& text) override;
};

class TARNELFRAMEWORK_EXPORT UpdateScriptPackageDescriptionCommand : public UpdateLibraryElementTextCommand
{
public:
    UpdateScriptPackageDescriptionCommand(ScriptPackage* package, const QString& description,
                                          QUndoCommand* parent = nullptr);

protected:
    void _apply(Library& library, const QString& text) override;
};

#endif // SCRIPTCOMMANDS_H
