#ifndef REQUIREMENTCOMMANDS_H
#define REQUIREMENTCOMMANDS_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/library/librarytextcommand.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class PackageOrRequirement;
class Requirement;
class RequirementPackage;
class Script;

/*
 * Undoable editing of the requirements and requirement packages of the current
 * document's library. As the class commands, these keep UUIDs, paths, names and
 * JSON snapshots, never pointers, and find their elements again at each redo
 * and undo; a command that makes an element keeps the UUID of its first redo.
 */

/// Creates a requirement, or a requirement package, of a type in a package path.
class TARNELFRAMEWORK_EXPORT CreatePackageOrRequirementCommand : public SystemDocumentUndoCommand
{
public:
    const QString& uuid() const { return _uuid; }

protected:
    CreatePackageOrRequirementCommand(bool isPackage, const QString& type, const QString& name,
                                      const QString& packagePath, QUndoCommand* parent);
    void _redo() override;
    void _undo() override;

private:
    const bool _isPackage;
    QString _type;
    QString _uuid;
    QString _name;
    QString _packagePath;
};

class TARNELFRAMEWORK_EXPORT CreateRequirementCommand : public CreatePackageOrRequirementCommand
{
public:
    CreateRequirementCommand(const QString& type, const QString& name, const QString& packagePath,
                             QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT CreateRequirementPackageCommand : public CreatePackageOrRequirementCommand
{
public:
    CreateRequirementPackageCommand(const QString& type, const QString& name, const QString& packagePath,
                                    QUndoCommand* parent = nullptr);
};

/**
 * @brief Base of the commands that bring back a requirement or a requirement
 * package from a snapshot and remove it again: a copy makes it at redo, a
 * deletion removes it at redo and makes it again at undo, at its former index.
 *
 * A requirement is restored with its links: the requirements it derives from and
 * the scripts that verify it (from the snapshot) and the requirements that derive
 * from it (the derived-into list). A package is restored alone, without content.
 */
class TARNELFRAMEWORK_EXPORT RequirementSnapshotCommand : public SystemDocumentUndoCommand
{
public:
    const QString& uuid() const { return _uuid; }

protected:
    /// A copy of @p source named @p name in @p destination.
    RequirementSnapshotCommand(PackageOrRequirement* source, RequirementPackage* destination, const QString& name,
                               QUndoCommand* parent);
    /// The deletion of @p element.
    RequirementSnapshotCommand(PackageOrRequirement* element, QUndoCommand* parent);

    void _redo() override;
    void _undo() override;

private:
    /// Makes the element again under _uuid (kept from then on) at @p index of its package.
    void _restore(qint64 index);
    void _remove();

    const bool _isPackage;
    const bool _isDeletion;
    QString _type;
    QString _uuid;
    QString _name;
    QString _packagePath;
    qint64 _index = -1;
    QJsonObject _snapshot;
    QList<QString> _derivedInto;
};

/// Copies a requirement (its fields and links) into a package under a name.
class TARNELFRAMEWORK_EXPORT CopyRequirementCommand : public RequirementSnapshotCommand
{
public:
    CopyRequirementCommand(Requirement* source, RequirementPackage* destination, const QString& name,
                           QUndoCommand* parent = nullptr);
};

/// Copies a requirement package node (not its content) into a package under a name.
class TARNELFRAMEWORK_EXPORT CopyRequirementPackageCommand : public RequirementSnapshotCommand
{
public:
    CopyRequirementPackageCommand(RequirementPackage* source, RequirementPackage* destination, const QString& name,
                                  QUndoCommand* parent = nullptr);
};

/// Deletes a requirement; undo puts it back at its index with its UUID and links.
class TARNELFRAMEWORK_EXPORT DeleteRequirementCommand : public RequirementSnapshotCommand
{
public:
    explicit DeleteRequirementCommand(Requirement* requirement, QUndoCommand* parent = nullptr);
};

/// Deletes a requirement package that its content has left already (the handler deletes the content first).
class TARNELFRAMEWORK_EXPORT DeleteRequirementPackageCommand : public RequirementSnapshotCommand
{
public:
    explicit DeleteRequirementPackageCommand(RequirementPackage* package, QUndoCommand* parent = nullptr);
};

/// Moves a requirement or a requirement package to an index of a package path.
class TARNELFRAMEWORK_EXPORT MovePackageOrRequirementToPackage : public SystemDocumentUndoCommand
{
public:
    MovePackageOrRequirementToPackage(PackageOrRequirement* element, const QString& newPackagePath, qint64 newIndex,
                                      QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _moveTo(const QString& path, qint64 index);

    QString _uuid;
    QString _oldPackagePath;
    qint64 _oldIndex;
    QString _newPackagePath;
    qint64 _newIndex;
};

/**
 * @brief Base of the commands that add a link of a requirement (redo links,
 * undo unlinks) or take it away (the other way round).
 */
class TARNELFRAMEWORK_EXPORT RequirementLinkCommand : public SystemDocumentUndoCommand
{
protected:
    RequirementLinkCommand(bool removesLink, Requirement* requirement, QUndoCommand* parent);

    void _redo() override;
    void _undo() override;
    /// Links or unlinks the elements found again in the current library; warns when one is missing.
    virtual void _setLinked(bool linked) = 0;
    /// The requirement of the link in the current library, or null after a warning.
    Requirement* _findRequirement() const;

private:
    const bool _removesLink;
    QString _requirementUuid;
};

/// Makes a requirement derive from another one.
class TARNELFRAMEWORK_EXPORT AddDerivedFromRequirement : public RequirementLinkCommand
{
public:
    AddDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom, QUndoCommand* parent = nullptr);

protected:
    AddDerivedFromRequirement(bool removesLink, Requirement* requirement, Requirement* derivedFrom,
                              QUndoCommand* parent);
    void _setLinked(bool linked) override;

private:
    QString _derivedFromUuid;
};

/// Takes a derivation link away.
class TARNELFRAMEWORK_EXPORT RemoveDerivedFromRequirement : public AddDerivedFromRequirement
{
public:
    RemoveDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom, QUndoCommand* parent = nullptr);
};

/// Records that a script verifies a requirement.
class TARNELFRAMEWORK_EXPORT AddScriptInRequirement : public RequirementLinkCommand
{
public:
    AddScriptInRequirement(Requirement* requirement, Script* script, QUndoCommand* parent = nullptr);

protected:
    AddScriptInRequirement(bool removesLink, Requirement* requirement, Script* script, QUndoCommand* parent);
    void _setLinked(bool linked) override;

private:
    QString _scriptUuid;
};

class TARNELFRAMEWORK_EXPORT RemoveScriptInRequirement : public AddScriptInRequirement
{
public:
    RemoveScriptInRequirement(Requirement* requirement, Script* script, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT UpdatePackageOrRequirementNameCommand : public UpdateLibraryElementTextCommand
{
public:
    UpdatePackageOrRequirementNameCommand(PackageOrRequirement* element, const QString& name,
                                          QUndoCommand* parent = nullptr);

protected:
    void _apply(Library& library, const QString& text) override;
};

class TARNELFRAMEWORK_EXPORT UpdatePackageOrRequirementDescriptionCommand : public UpdateLibraryElementTextCommand
{
public:
    UpdatePackageOrRequirementDescriptionCommand(PackageOrRequirement* element, const QString& description,
                                                 QUndoCommand* parent = nullptr);

protected:
    void _apply(Library& library, const QString& text) override;
};

#endif // REQUIREMENTCOMMANDS_H
