#pragma once

#include <functional>
#include <utility>

#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

/// The library side of a class edit, played on the test class type and pushed
/// in the same macro as the instance command, in the order the handler uses.
class ClassEditCommand : public SystemDocumentUndoCommand
{
public:
    ClassEditCommand(std::function<void()> redo, std::function<void()> undo)
        : _doRedo(std::move(redo))
        , _doUndo(std::move(undo))
    {
    }

protected:
    void _redo() override { _doRedo(); }
    void _undo() override { _doUndo(); }

private:
    std::function<void()> _doRedo;
    std::function<void()> _doUndo;
};
