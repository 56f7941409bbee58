#ifndef LIBRARYTEXTCOMMAND_H
#define LIBRARYTEXTCOMMAND_H

#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Library;

/**
 * @brief Base of the commands that change one text of a library element (a name,
 * a description, a script's code): redo applies the new text and undo the former
 * one to the element found again by UUID in the current library.
 *
 * Obsolete from construction when the new text equals the current one.
 */
class TARNELFRAMEWORK_EXPORT UpdateLibraryElementTextCommand : public SystemDocumentUndoCommand
{
public:
    const QString& uuid() const { return _uuid; }

protected:
    UpdateLibraryElementTextCommand(const QString& uuid, const QString& oldText, const QString& newText,
                                    QUndoCommand* parent);

    void _redo() override;
    void _undo() override;
    /// Applies @p text to the element of uuid() in @p library; warns when it is missing.
    virtual void _apply(Library& library, const QString& text) = 0;

private:
    void _applyToCurrentLibrary(const QString& text);

    QString _uuid;
    QString _oldText;
    QString _newText;
};

#endif // LIBRARYTEXTCOMMAND_H
