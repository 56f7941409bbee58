/*
 * Undo commands that change which detailed type an IO uses, edit the type's category or definition
 * text, or add types to the library. Constructors copy UUIDs, names and values rather than keeping
 * pointers, because objects can be replaced between one undo and the next redo. Each _redo and
 * _undo therefore finds the library, class, IO and type again through the base class and returns
 * without a change when a required one is missing. The helpers above the commands keep the IO's
 * type pointer and its UUID in step, and rebuild a type that has left the library.
 */
#include "orvclassdetailedtypecommands.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>

namespace {

/// Links @p io to @p detailedType (none for null) together with the UUID the IO writes
/// in documents, so that the link is saved.
void s_orvClassDetailedTypeCommandsLink(OrvClassIO* io, DetailedType* detailedType)
{
    io->setdetailedType(detailedType);
    io->setdetailedTypeUuid((detailedType != nullptr) ? detailedType->uuid() : QString());
}

/// The detailed type @p uuid of @p library, made again from its kept full name and
/// definition text and added when the library no longer holds it.
DetailedType* s_orvClassDetailedTypeOrRecreated(Library* library, const QString& uuid, const QString& fullName,
                                                const QString& text)
{
    // A type still in the library is returned as it is, even if its name or text has changed
    // since. The kept name and text serve only to rebuild a missing one.
    DetailedType* detailedType = library->getDetailedType(uuid);
    if (detailedType != nullptr)
        return detailedType;
    detailedType = new DetailedType(uuid);
    detailedType->loadFullName(fullName);
    detailedType->setdefinitionText(text);
    // The type joins the library with its name and text already filled in, and under its old UUID,
    // so other commands that hold that UUID find it again.
    library->addDetailedType(detailedType);
    return detailedType;
}

} // namespace


//
// Update
//

UpdateOrvClassIODetailedTypeCommand::UpdateOrvClassIODetailedTypeCommand(OrvClass* systemClass, OrvClassIO* io,
                                                                         DetailedType* newDetailedType,
                                                                         QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
{
    assert(newDetailedType != nullptr && "newDetailedType");
    _newDetailedTypeUuid = newDetailedType->uuid();
    // The old UUID stays empty when the IO has no type yet; _undo reads the empty value as an
    // order to unlink.
    if (io->detailedType() != nullptr)
        _oldDetailedTypeUuid = io->detailedType()->uuid();
}

void UpdateOrvClassIODetailedTypeCommand::_redo()
{
    Library* library = nullptr;
    OrvClassIO* io = _findCurrentIO(MissingClassWording::ClassWithUuid, &library);
    if (io == nullptr)
        return;
    // A type that has left the library leaves the IO's present link untouched instead of clearing
    // it.
    if (DetailedType* detailedType = library->getDetailedType(_newDetailedTypeUuid))
        s_orvClassDetailedTypeCommandsLink(io, detailedType);
}

void UpdateOrvClassIODetailedTypeCommand::_undo()
{
    Library* library = nullptr;
    OrvClassIO* io = _findCurrentIO(MissingClassWording::ClassWithUuid, &library);
    if (io == nullptr)
        return;
    // Three outcomes: no previous type unlinks the IO, a previous type still in the library is
    // linked again, and one that is gone leaves the IO as it is.
    if (_oldDetailedTypeUuid.isEmpty())
        s_orvClassDetailedTypeCommandsLink(io, nullptr);
    else if (DetailedType* detailedType = library->getDetailedType(_oldDetailedTypeUuid))
        s_orvClassDetailedTypeCommandsLink(io, detailedType);
}


//
// Category
//

UpdateOrvClassIODetailedTypeCategoryCommand::UpdateOrvClassIODetailedTypeCategoryCommand(
    OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType, DetailedTypeCategory::Value newCategory,
    QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
    , _newCategory(newCategory)
{
    assert(detailedType != nullptr && "detailedType");
    _detailedTypeUuid = detailedType->uuid();
    // The old category is read here, not at the first redo, so undo returns to the value the type
    // had when the command was built.
    _oldCategory = detailedType->category();
}

void UpdateOrvClassIODetailedTypeCategoryCommand::_redo() { _apply(_newCategory); }
void UpdateOrvClassIODetailedTypeCategoryCommand::_undo() { _apply(_oldCategory); }

// Shared by both directions, which differ only in the value passed. The IO is looked up just as a
// condition: the change goes to the library's own type object, not to something private to the IO.
void UpdateOrvClassIODetailedTypeCategoryCommand::_apply(DetailedTypeCategory::Value category)
{
    Library* library = nullptr;
    if (_findCurrentIO(MissingClassWording::ClassWithUuid, &library) == nullptr)
        return;
    if (DetailedType* detailedType = library->getDetailedType(_detailedTypeUuid))
        detailedType->setcategory(category);
}


//
// Definition text
//

UpdateOrvClassIODetailedTypeDefinitionTextCommand::UpdateOrvClassIODetailedTypeDefinitionTextCommand(
    OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType, const QString& newDefinitionText,
    QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
    , _newDefinitionText(newDefinitionText)
{
    assert(detailedType != nullptr && "detailedType");
    _detailedTypeUuid = detailedType->uuid();
    // The whole previous text is kept, not a difference, so undo puts back exactly what the type
    // held at construction.
    _oldDefinitionText = detailedType->definitionText();
}

void UpdateOrvClassIODetailedTypeDefinitionTextCommand::_redo() { _apply(_newDefinitionText); }
void UpdateOrvClassIODetailedTypeDefinitionTextCommand::_undo() { _apply(_oldDefinitionText); }

// A null result from the lookup also covers a null library, so the library pointer is used only
// after that check. As with the category, the edit applies to the type itself and the IO only has
// to exist.
void UpdateOrvClassIODetailedTypeDefinitionTextCommand::_apply(const QString& definitionText)
{
    Library* library = nullptr;
    if (_findCurrentIO(MissingClassWording::ClassWithUuid, &library) == nullptr)
        return;
    if (DetailedType* detailedType = library->getDetailedType(_detailedTypeUuid))
        detailedType->setdefinitionText(definitionText);
}


//
// Clear
//

ClearOrvClassIODetailedTypeCommand::ClearOrvClassIODetailedTypeCommand(OrvClass* systemClass, OrvClassIO* io,
                                                                       QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
{
    // Only the UUID is kept, since clearing the IO does not take the type out of the library.
    DetailedType* detailedTypeToClear = io->detailedType();
    assert(detailedTypeToClear != nullptr && "detailedTypeToClear");
    _detailedTypeUuid = detailedTypeToClear->uuid();
}

void ClearOrvClassIODetailedTypeCommand::_redo()
{
    Library* library = nullptr;
    if (OrvClassIO* io = _findCurrentIO(MissingClassWording::ClassWithUuid, &library)) {
        // The library clears the IO's type, then the UUID kept for saving is emptied too;
        // otherwise the document would still name the cleared type.
        library->clearIoDetailedType(io);
        io->setdetailedTypeUuid(QString());
    }
}

void ClearOrvClassIODetailedTypeCommand::_undo()
{
    Library* library = nullptr;
    OrvClassIO* io = _findCurrentIO(MissingClassWording::Class, &library);
    if (io == nullptr)
        return;
    // With only a UUID at hand the type cannot be rebuilt here, so a missing one is reported and
    // the IO stays without a type.
    DetailedType* detailedType = library->getDetailedType(_detailedTypeUuid);
    if (detailedType == nullptr)
    {
        qWarning() << "Detailed type" << _detailedTypeUuid << "does not exist in library";
        return;
    }
    s_orvClassDetailedTypeCommandsLink(io, detailedType);
}


//
// Duplicate
//

DuplicateOrvClassIODetailedTypeCommand::DuplicateOrvClassIODetailedTypeCommand(OrvClass* systemClass,
                                                                               OrvClassIO* io,
                                                                               DetailedType* detailedTypeToDuplicate,
                                                                               QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
{
    assert(detailedTypeToDuplicate != nullptr && "detailedTypeToDuplicate");
    // Name and text are kept beside the UUID so that undo can rebuild the source if it has left
    // the library by then.
    _sourceUuid = detailedTypeToDuplicate->uuid();
    _sourceFullName = detailedTypeToDuplicate->fullyQualifiedName();
    _sourceDefinitionText = detailedTypeToDuplicate->definitionText();
}

// The source and the IO are both checked before anything is copied, so a redo that fails adds no
// type to the library. The source must exist on later redos too, although only the first one
// copies from it.
void DuplicateOrvClassIODetailedTypeCommand::_redo()
{
    Library* library = currentLibrary();
    if (library == nullptr)
        return;
    DetailedType* source = library->getDetailedType(_sourceUuid);
    if (source == nullptr)
    {
        qWarning() << "Detailed type with UUID" << _sourceUuid << "does not exist in library";
        return;
    }
    OrvClassIO* io = _findIO(_findClass(library, MissingClassWording::ClassWithUuid), _ioType, _ioName);
    if (io == nullptr)
        return;

    DetailedType* duplicate = nullptr;
    // The empty UUID marks the first redo. Say the first copy gets UUID B: undo removes B, and the
    // next redo takes the else branch, finds no B and rebuilds it under the same UUID. If undo
    // left B in place because it was in use, the else branch simply links the existing one.
    if (_duplicateUuid.isEmpty())
    {
        duplicate = library->duplicateDetailedType(source);
        assert(duplicate != nullptr && "newDetailedType");
        _duplicateUuid = duplicate->uuid();
        _duplicateFullName = duplicate->fullyQualifiedName();
        _duplicateDefinitionText = duplicate->definitionText();
    }
    else
    {
        duplicate = s_orvClassDetailedTypeOrRecreated(library, _duplicateUuid, _duplicateFullName,
                                                      _duplicateDefinitionText);
    }
    s_orvClassDetailedTypeCommandsLink(io, duplicate);
}

// The order matters: the IO goes back to the source first, and only then is the copy tested for
// use, so that this IO's own link does not keep the copy in the library. A missing copy or IO ends
// the undo before anything changes.
void DuplicateOrvClassIODetailedTypeCommand::_undo()
{
    Library* library = currentLibrary();
    if (library == nullptr)
        return;
    DetailedType* duplicate = library->getDetailedType(_duplicateUuid);
    if (duplicate == nullptr)
    {
        qWarning() << "Detailed type with UUID" << _duplicateUuid << "does not exist in library";
        return;
    }
    OrvClassIO* io = _findIO(_findClass(library, MissingClassWording::Class), _ioType, _ioName);
    if (io == nullptr)
        return;

    DetailedType* oldDetailedType =
        s_orvClassDetailedTypeOrRecreated(library, _sourceUuid, _sourceFullName, _sourceDefinitionText);
    assert(oldDetailedType != nullptr && "oldDetailedType");
    s_orvClassDetailedTypeCommandsLink(io, oldDetailedType);
    // The copy leaves with the command; the next redo brings it back under its
    // UUID. One that something else uses meanwhile stays.
    if (!library->isDetailedTypeUsed(duplicate))
        library->removeDetailedType(_duplicateUuid);
}


//
// Create
//

CreateDetailedTypeCommand::CreateDetailedTypeCommand(DetailedTypeCategory::Value category,
                                                     IOValueType::Value valueType, const QString& name,
                                                     const QString& definitionText, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _category(category)
    , _valueType(valueType)
    , _name(name)
    , _definitionText(definitionText)
{
}

// Each redo builds a new object from the constructor's values, so a pointer to the type must not
// be kept across an undo; the UUID is what stays the same.
void CreateDetailedTypeCommand::_redo()
{
    Library* library = OrvClassUndoCommand::currentLibrary();
    if (library == nullptr)
        return;
    // On the first redo the UUID is empty, and the one the new object reports is stored. Later
    // redos pass the stored UUID in, so commands made after this one still find their type.
    auto* detailedType = new DetailedType(_uuid);
    if (_uuid.isEmpty())
        _uuid = detailedType->uuid();
    detailedType->setioValueType(_valueType);
    detailedType->setcategory(_category);
    detailedType->setname(_name);
    detailedType->setdefinitionText(_definitionText);
    library->addDetailedType(detailedType);
}

void CreateDetailedTypeCommand::_undo()
{
    if (Library* library = OrvClassUndoCommand::currentLibrary())
        library->removeDetailedType(_uuid);
}
