#include "undocommand.h"

UndoCommand::UndoCommand(QUndoCommand* parent)
    : QUndoCommand(parent)
{
}


UndoCommand::~UndoCommand() = default;
