#ifndef PACKAGEORCLASSCOMMANDS_H
#define PACKAGEORCLASSCOMMANDS_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Package;
class PackageOrClass;

/*
 * Undoable editing of the classes and packages of the current document's library.
 *
 * Every command keeps UUIDs, paths, names and JSON snapshots, never pointers:
 * it finds its element again by UUID in the current library at each redo and
 * undo. A creating command draws its UUID at its first redo and keeps it, so
 * that redo after undo gives back the same element identity.
 */

/// Creates a class of a type in a package path.
class TARNELFRAMEWORK_EXPORT CreateClassCommand : public SystemDocumentUndoCommand
{
public:
    CreateClassCommand(const QString& type, const QString& name, const QString& packagePath,
                       SystemDocumentColor::Value color, SystemDocumentIcon::Value icon, QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _type;
    QString _uuid;
    QString _name;
    QString _packagePath;
    SystemDocumentColor::Value _color;
    SystemDocumentIcon::Value _icon;
};

/// Creates a package of a type in a package path; its undo leaves a package that is not empty.
class TARNELFRAMEWORK_EXPORT CreatePackageCommand : public SystemDocumentUndoCommand
{
public:
    CreatePackageCommand(const QString& type, const QString& name, const QString& packagePath,
                         SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                         QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _type;
    QString _uuid;
    QString _name;
    QString _packagePath;
    SystemDocumentColor::Value _color;
    SystemDocumentIcon::Value _icon;
};

/**
 * Creates an agent class from an agent definition of the bus.
 *
 * Reading the definition may add detailed types and packages to the library: the
 * first redo notes them, undo removes them with the class, and a later redo gives
 * back the same class, types and packages (same UUIDs) from snapshots instead of
 * reading the definition again.
 */
class TARNELFRAMEWORK_EXPORT CreateClassFromOrvalinkDefinitionCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateClassFromOrvalinkDefinitionCommand(const QJsonObject& definition, QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }
    /// The problems met while the first redo read the definition (the class is created all the same).
    const QList<JsonDocumentError>& errors() const { return _errors; }

protected:
    void _redo() override;
    void _undo() override;

private:
    /// A package the first redo added, to be made again under the same UUID.
    struct AddedPackage
    {
        QString type;
        QString uuid;
        QString name;
        QString packagePath;
        SystemDocumentColor::Value color;
        SystemDocumentIcon::Value icon;
    };

    QString _uuid;
    QJsonObject _definition;
    bool _snapshotTaken = false;
    QJsonObject _classSnapshot;
    QList<QJsonObject> _addedDetailedTypes;
    QList<AddedPackage> _addedPackages;
    QList<JsonDocumentError> _errors;
};

/// Copies a class, as it is when the command is made, into a package under a name.
class TARNELFRAMEWORK_EXPORT CopyClassCommand : public SystemDocumentUndoCommand
{
public:
    CopyClassCommand(Class* systemClass, Package* destination, const QString& name, QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _type;
    QString _uuid;
    QString _destination;
    QString _name;
    QJsonObject _snapshot;
};

/// Copies a package node (not its contents) into a package under a name.
class TARNELFRAMEWORK_EXPORT CopyPackageCommand : public SystemDocumentUndoCommand
{
public:
    CopyPackageCommand(Package* source, Package* destination, const QString& newName, QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _type;
    QString _uuid;
    QString _name;
    QString _destination;
    QJsonObject _snapshot;
};

/// Deletes a class (its instances must be gone); undo builds it again from its snapshot.
class TARNELFRAMEWORK_EXPORT DeleteClassCommand : public SystemDocumentUndoCommand
{
public:
    explicit DeleteClassCommand(Class* systemClass, QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _type;
    QString _uuid;
    QJsonObject _snapshot;
};

/// Deletes a package that is empty when the command runs; undo builds it again.
class TARNELFRAMEWORK_EXPORT DeletePackageCommand : public SystemDocumentUndoCommand
{
public:
    explicit DeletePackageCommand(Package* package, QUndoCommand* parent = nullptr);
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _type;
    QString _uuid;
    QJsonObject _snapshot;
};

/// Moves a class or a package (by its kind) to another package path.
class TARNELFRAMEWORK_EXPORT MovePackageOrClassToPackageCommand : public SystemDocumentUndoCommand
{
public:
    MovePackageOrClassToPackageCommand(PackageOrClass* packageOrClass, const QString& newPackagePath,
                                       QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _moveTo(const QString& path);

    QString _uuid;
    bool _isPackage;
    QString _oldPackagePath;
    QString _newPackagePath;
};

class TARNELFRAMEWORK_EXPORT MoveClassToPackageCommand : public MovePackageOrClassToPackageCommand
{
public:
    MoveClassToPackageCommand(Class* systemClass, const QString& newPackagePath, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT MovePackageToPackageCommand : public MovePackageOrClassToPackageCommand
{
public:
    MovePackageToPackageCommand(Package* package, const QString& newPackagePath, QUndoCommand* parent = nullptr);
};

/**
 * @brief Changes one property of a class or package: its name, colour, icon,
 * description or version. Obsolete from construction when the value is unchanged.
 */
class TARNELFRAMEWORK_EXPORT UpdatePackageOrClassPropertyCommand : public SystemDocumentUndoCommand
{
public:
    enum class Property { Name, Color, Icon, Description, Version };

    UpdatePackageOrClassPropertyCommand(PackageOrClass* packageOrClass, Property property, const QVariant& newValue,
                                        QUndoCommand* parent = nullptr);

    static QVariant currentValue(const PackageOrClass* packageOrClass, Property property);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QVariant& value);

    QString _uuid;
    bool _isPackage;
    Property _property;
    QVariant _newValue;
    QVariant _oldValue;
};

class TARNELFRAMEWORK_EXPORT UpdateClassNameCommand : public UpdatePackageOrClassPropertyCommand
{
public:
    UpdateClassNameCommand(Class* systemClass, const QString& name, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT UpdatePackageNameCommand : public UpdatePackageOrClassPropertyCommand
{
public:
    UpdatePackageNameCommand(Package* package, const QString& name, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT UpdatePackageOrClassColorCommand : public UpdatePackageOrClassPropertyCommand
{
public:
    UpdatePackageOrClassColorCommand(PackageOrClass* packageOrClass, SystemDocumentColor::Value color,
                                     QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT UpdatePackageOrClassIconCommand : public UpdatePackageOrClassPropertyCommand
{
public:
    UpdatePackageOrClassIconCommand(PackageOrClass* packageOrClass, SystemDocumentIcon::Value icon,
                                    QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT UpdatePackageOrClassDescriptionCommand : public UpdatePackageOrClassPropertyCommand
{
public:
    UpdatePackageOrClassDescriptionCommand(PackageOrClass* packageOrClass, const QString& description,
                                           QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT UpdatePackageOrClassVersionCommand : public UpdatePackageOrClassPropertyCommand
{
public:
    UpdatePackageOrClassVersionCommand(PackageOrClass* packageOrClass, const QString& version,
                                       QUndoCommand* parent = nullptr);
};

#endif // PACKAGEORCLASSCOMMANDS_H
