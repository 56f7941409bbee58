#include "systemdocumentundocommand.h"

SystemDocumentUndoCommand::SystemDocumentUndoCommand(QUndoCommand* parent)
    : UndoCommand(parent)
{
}


SystemDocumentUndoCommand::~SystemDocumentUndoCommand() = default;


void SystemDocumentUndoCommand::redo()
{
    // TODO(document handler): count one change (increaseChangesCount) before the change
    // itself, so that a command that fails to find its elements still counts.
    _redo();
    _postRedo();
    _isFirstRedo = false;
}


void SystemDocumentUndoCommand::undo()
{
    // TODO(document handler): take the change back (decreaseChangesCount).
    _undo();
    _postUndo();
}


bool SystemDocumentUndoCommand::mergeWith(const QUndoCommand* other)
{
    if (!_mergeWith(other))
        return false;
    // TODO(document handler): the merged command's own redo counted one change, now
    // folded into this one (decreaseChangesCount); once more when this command became
    // obsolete through the merge, since the stack drops it too.
    return true;
}


bool SystemDocumentUndoCommand::_mergeWith(const QUndoCommand* other)
{
    Q_UNUSED(other)
    return false;
}


void SystemDocumentUndoCommand::_postUndo()
{
}


void SystemDocumentUndoCommand::_postRedo()
{
}
