#ifndef SYSTEMDOCUMENTUNDOCOMMAND_H
#define SYSTEMDOCUMENTUNDOCOMMAND_H

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/undocommand.h>

/**
 * @brief Base of every command that changes the document.
 *
 * redo() counts one change of the document and undo() takes it back, around
 * the derived command's _redo() / _undo(), so that every push, undo and redo
 * moves the document's change count by one.
 *
 * A derived command:
 * - implements _redo() so that it can run again after each undo, and _undo() so
 *   that it reverts exactly what _redo() did, finding its elements again by
 *   UUID at every call (never keeping pointers to them);
 * - keeps the UUID of an element it creates from its first redo on
 *   (isFirstRedo() tells whether the current redo is the first one);
 * - may use _postRedo() / _postUndo(), run right after _redo() / _undo();
 * - never overrides redo(), undo() or mergeWith(); to merge, it overrides id()
 *   and _mergeWith();
 * - marks itself obsolete at construction when it would change nothing: the
 *   stack then neither runs nor keeps it.
 */
class TARNELFRAMEWORK_EXPORT SystemDocumentUndoCommand : public UndoCommand
{
public:
    explicit SystemDocumentUndoCommand(QUndoCommand* parent = nullptr);
    ~SystemDocumentUndoCommand() override;

    void undo() override;
    void redo() override;
    /// Merges through _mergeWith(); true when @p other was folded into this command.
    bool mergeWith(const QUndoCommand* other) override;

    /// True from construction until the first redo has finished.
    bool isFirstRedo() const { return _isFirstRedo; }

protected:
    /// Folds @p other into this command; the default merges nothing.
    virtual bool _mergeWith(const QUndoCommand* other);
    virtual void _undo() = 0;
    virtual void _postUndo();
    virtual void _redo() = 0;
    virtual void _postRedo();

private:
    bool _isFirstRedo = true;
};

#endif // SYSTEMDOCUMENTUNDOCOMMAND_H
