#ifndef ORVCLASSDETAILEDTYPECOMMANDS_H
#define ORVCLASSDETAILEDTYPECOMMANDS_H

#include <TarnelFramework/document/detailedtypecategory.h>
#include <TarnelFramework/document/iovaluetype.h>

#include <StaticPlugins/OrvClass/undoredo/orvclassundocommand.h>

class DetailedType;

// The detailed types of the IOs of an agent class, kept by UUID. A detailed
// type that the update, category and definition-text commands no longer find is
// skipped silently.

/// Gives an IO another detailed type of the library; undo gives back the previous one, or none.
class TARNELFRAMEWORK_EXPORT UpdateOrvClassIODetailedTypeCommand : public OrvClassIOUndoCommand
{
public:
    UpdateOrvClassIODetailedTypeCommand(OrvClass* systemClass, OrvClassIO* io, DetailedType* newDetailedType,
                                        QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _newDetailedTypeUuid;
    QString _oldDetailedTypeUuid;
};


class TARNELFRAMEWORK_EXPORT UpdateOrvClassIODetailedTypeCategoryCommand : public OrvClassIOUndoCommand
{
public:
    UpdateOrvClassIODetailedTypeCategoryCommand(OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType,
                                                DetailedTypeCategory::Value newCategory,
                                                QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(DetailedTypeCategory::Value category);
    QString _detailedTypeUuid;
    DetailedTypeCategory::Value _oldCategory;
    DetailedTypeCategory::Value _newCategory;
};


class TARNELFRAMEWORK_EXPORT UpdateOrvClassIODetailedTypeDefinitionTextCommand : public OrvClassIOUndoCommand
{
public:
    UpdateOrvClassIODetailedTypeDefinitionTextCommand(OrvClass* systemClass, OrvClassIO* io,
                                                     DetailedType* detailedType, const QString& newDefinitionText,
                                                     QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& definitionText);
    QString _detailedTypeUuid;
    QString _oldDefinitionText;
    QString _newDefinitionText;
};


/// Takes its detailed type from an IO (the type stays in the library); undo gives it back.
class TARNELFRAMEWORK_EXPORT ClearOrvClassIODetailedTypeCommand : public OrvClassIOUndoCommand
{
public:
    /// The IO must have a detailed type (asserted).
    ClearOrvClassIODetailedTypeCommand(OrvClass* systemClass, OrvClassIO* io, QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _detailedTypeUuid;
};


/**
 * @brief Gives an IO a copy of a detailed type, added to the library under a free name.
 *
 * The copy keeps the UUID, name and definition text of its first redo: undo gives
 * the IO its source type back and takes the copy out of the library, and redo
 * brings the same copy back, so that later commands naming it still find it.
 */
class TARNELFRAMEWORK_EXPORT DuplicateOrvClassIODetailedTypeCommand : public OrvClassIOUndoCommand
{
public:
    DuplicateOrvClassIODetailedTypeCommand(OrvClass* systemClass, OrvClassIO* io,
                                           DetailedType* detailedTypeToDuplicate, QUndoCommand* parent = nullptr);

    /// The copy's UUID, empty before the first redo.
    const QString& duplicateUuid() const { return _duplicateUuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _sourceUuid;
    QString _sourceFullName;
    QString _sourceDefinitionText;
    QString _duplicateUuid;
    QString _duplicateFullName;
    QString _duplicateDefinitionText;
};


/// Adds a new detailed type to the library; undo removes and deletes it, redo brings it back under the same UUID.
class TARNELFRAMEWORK_EXPORT CreateDetailedTypeCommand : public SystemDocumentUndoCommand
{
public:
    CreateDetailedTypeCommand(DetailedTypeCategory::Value category, IOValueType::Value valueType,
                              const QString& name, const QString& definitionText, QUndoCommand* parent = nullptr);

    /// The new type's UUID, empty before the first redo.
    const QString& newDetailedTypeUuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
    DetailedTypeCategory::Value _category;
    IOValueType::Value _valueType;
    QString _name;
    QString _definitionText;
};

#endif // ORVCLASSDETAILEDTYPECOMMANDS_H
