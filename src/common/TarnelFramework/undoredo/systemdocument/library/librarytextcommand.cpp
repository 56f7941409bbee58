/*
 * Holds the part shared by the text commands: it stores both texts, finds the current library at
 * each undo or redo, and leaves the change itself to the subclass's _apply().
 */
#include "librarytextcommand.h"

#include <QDebug>

#include "librarycommand_p.h"

UpdateLibraryElementTextCommand::UpdateLibraryElementTextCommand(const QString& uuid, const QString& oldText,
                                                                 const QString& newText, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _uuid(uuid)
    , _oldText(oldText)
    , _newText(newText)
{
    if (_oldText == _newText)
        setObsolete(true);
}


void UpdateLibraryElementTextCommand::_redo()
{
    _applyToCurrentLibrary(_newText);
}


void UpdateLibraryElementTextCommand::_undo()
{
    _applyToCurrentLibrary(_oldText);
}


void UpdateLibraryElementTextCommand::_applyToCurrentLibrary(const QString& text)
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // _apply() takes a reference because the null case has already returned above.
    _apply(*library, text);
}
