/*
 * Writes a constraint type and value to an IO, for redo and undo alike. Both commands copy the
 * IO's state at construction, so they must be built before the change they record. Each sends its
 * two directions through one _apply(), which looks the IO up again and does nothing when that
 * gives null.
 */
#include "orvclassconstraintcommands.h"

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>

UpdateOrvClassIOConstraintTypeCommand::UpdateOrvClassIOConstraintTypeCommand(OrvClass* systemClass, OrvClassIO* io,
                                                                             IOConstraintType::Value constraintType,
                                                                             const QVariant& constraintValue,
                                                                             QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
    , _newType(constraintType)
    , _newValue(constraintValue)
    , _oldType(io->constraintType())
    , _oldValue(io->constraintValue())
{
}

void UpdateOrvClassIOConstraintTypeCommand::_redo() { _apply(_newType, _newValue); }
void UpdateOrvClassIOConstraintTypeCommand::_undo() { _apply(_oldType, _oldValue); }

void UpdateOrvClassIOConstraintTypeCommand::_apply(IOConstraintType::Value constraintType,
                                                   const QVariant& constraintValue)
{
    OrvClassIO* io = _findCurrentIO(MissingClassWording::Class);
    if (io == nullptr)
        return;
    io->setconstraintType(constraintType);
    // Redo passes _newValue itself, so the value is written. Undoing MIN with 5 back to NONE
    // without a value fails the test: only the type is set. Null states are compared apart from
    // the values, so a null variant does not pass for an equal non-null one.
    if (!_oldValue.isNull() || (constraintValue.isNull() == _newValue.isNull() && constraintValue == _newValue))
        io->setconstraintValue(constraintValue);
}


UpdateOrvClassIOConstraintValueCommand::UpdateOrvClassIOConstraintValueCommand(OrvClass* systemClass,
                                                                               OrvClassIO* io,
                                                                               const QVariant& constraintValue,
                                                                               QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
    , _constraintType(io->constraintType())
    , _newValue(constraintValue)
    , _oldValue(io->constraintValue())
{
}

void UpdateOrvClassIOConstraintValueCommand::_redo() { _apply(_newValue); }
void UpdateOrvClassIOConstraintValueCommand::_undo() { _apply(_oldValue); }

void UpdateOrvClassIOConstraintValueCommand::_apply(const QVariant& constraintValue)
{
    OrvClassIO* io = _findCurrentIO(MissingClassWording::Class);
    if (io == nullptr)
        return;
    // Undo also comes here when the IO had a type but no value, and then ends with NONE.
    if (constraintValue.isNull())
    {
        io->setconstraintType(IOConstraintType::NONE);
        io->setconstraintValue(QVariant());
        return;
    }
    // Brings back the type that a null value replaced: after MIN with 5 is cleared, undo sets MIN
    // again, then 5.
    io->setconstraintType(_constraintType);
    // The IO announces the value only when it changes.
    io->setconstraintValue(constraintValue);
}
