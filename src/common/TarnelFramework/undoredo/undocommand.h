#ifndef UNDOCOMMAND_H
#define UNDOCOMMAND_H

#include <QUndoCommand>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Common base of every undo command of Tarnel.
 *
 * Commands that do not change the document (the choice of the current system
 * view...) derive from it directly: they define their own undo() and redo(),
 * may merge, and never move the document's change count. Commands that change
 * the document derive from SystemDocumentUndoCommand.
 */
class TARNELFRAMEWORK_EXPORT UndoCommand : public QUndoCommand
{
public:
    explicit UndoCommand(QUndoCommand* parent = nullptr);
    ~UndoCommand() override;
};

#endif // UNDOCOMMAND_H
