#include "systemdocumentundocommand.h"

#include <TarnelFramework/handler/systemdocumenthandler.h>

SystemDocumentUndoCommand::SystemDocumentUndoCommand(QUndoCommand* parent)
    : UndoCommand(parent)
{
}


SystemDocumentUndoCommand::~SystemDocumentUndoCommand() = default;


void SystemDocumentUndoCommand::redo()
{
    // Counted before the change itself: a command that fails to find its
    // elements still counts, and its undo takes the count back symmetrically.
    SystemDocumentHandler::instance().increaseChangesCount();
    _redo();
    _postRedo();
    _isFirstRedo = false;
}


void SystemDocumentUndoCommand::undo()
{
    SystemDocumentHandler::instance().decreaseChangesCount();
    _undo();
    _postUndo();
}


bool SystemDocumentUndoCommand::mergeWith(const QUndoCommand* other)
{
    if (!_mergeWith(other))
        return false;
    // The merged command's own redo counted one change, now folded into this one.
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.decreaseChangesCount();
    // The stack drops a command made obsolete by the merge without undoing it:
    // its own change is gone as well.
    if (isObsolete())
        handler.decreaseChangesCount();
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
