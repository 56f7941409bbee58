#ifndef ORVCLASSCONSTRAINTCOMMANDS_H
#define ORVCLASSCONSTRAINTCOMMANDS_H

#include <QVariant>

#include <TarnelFramework/document/ioconstrainttype.h>

#include <StaticPlugins/OrvClass/undoredo/orvclassundocommand.h>

/**
 * @brief Sets the constraint type of an IO with a value for it.
 *
 * Redo writes the new type and value. Undo writes the old type, and the old
 * value when there was one (or when the new value is null as well).
 */
class TARNELFRAMEWORK_EXPORT UpdateOrvClassIOConstraintTypeCommand : public OrvClassIOUndoCommand
{
public:
    UpdateOrvClassIOConstraintTypeCommand(OrvClass* systemClass, OrvClassIO* io,
                                          IOConstraintType::Value constraintType, const QVariant& constraintValue,
                                          QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(IOConstraintType::Value constraintType, const QVariant& constraintValue);
    IOConstraintType::Value _newType;
    QVariant _newValue;
    IOConstraintType::Value _oldType;
    QVariant _oldValue;
};


/**
 * @brief Sets the constraint value of an IO under the constraint type it had at
 * construction; a null value (in either direction) removes the constraint.
 */
class TARNELFRAMEWORK_EXPORT UpdateOrvClassIOConstraintValueCommand : public OrvClassIOUndoCommand
{
public:
    UpdateOrvClassIOConstraintValueCommand(OrvClass* systemClass, OrvClassIO* io, const QVariant& constraintValue,
                                           QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QVariant& constraintValue);
    IOConstraintType::Value _constraintType;
    QVariant _newValue;
    QVariant _oldValue;
};

#endif // ORVCLASSCONSTRAINTCOMMANDS_H
