#ifndef SNIPPETCOMMANDS_H
#define SNIPPETCOMMANDS_H

#include <QList>
#include <QRectF>
#include <QString>
#include <utility>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Snippet;
class SystemView;
class SystemViewToolInstance;

/**
 * @brief Creates a user snippet of the current document's library.
 *
 * The first redo keeps the uuid the library gave (the suggested one when free,
 * else a fresh one); every later redo re-creates the snippet under it.
 */
class TARNELFRAMEWORK_EXPORT CreateSnippetCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateSnippetCommand(QUndoCommand* parent = nullptr);
    CreateSnippetCommand(const QString& uuid, const QString& name, const QString& code,
                         QUndoCommand* parent = nullptr);
    ~CreateSnippetCommand() override;

    /// After the first redo, the uuid the snippet received.
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

    /// Creates the snippet from the three values; shared with the deletion's undo.
    void _createSnippet();
    /// Removes the user snippet of that uuid; shared with the deletion's redo.
    void _removeSnippet();

    QString _uuid;
    QString _name;
    QString _code;
};

/// Deletes a user snippet; undo re-creates it with its uuid, name and code.
class TARNELFRAMEWORK_EXPORT DeleteSnippetCommand : public CreateSnippetCommand
{
public:
    /// @p snippet must not be null.
    explicit DeleteSnippetCommand(Snippet* snippet, QUndoCommand* parent = nullptr);
    ~DeleteSnippetCommand() override;

protected:
    void _redo() override;
    void _undo() override;
};

/// Renames a user snippet (the name is cleaned); obsolete when the name does not change.
class TARNELFRAMEWORK_EXPORT UpdateSnippetNameCommand : public SystemDocumentUndoCommand
{
public:
    /// @p snippet must not be null.
    UpdateSnippetNameCommand(Snippet* snippet, const QString& newName, QUndoCommand* parent = nullptr);
    ~UpdateSnippetNameCommand() override;

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& name);

    QString _uuid;
    QString _previousName;
    QString _newName;
};

/**
 * @brief Changes the code of a user snippet; obsolete when the code does not change.
 *
 * The tool instances that run the snippet rebuild their IOs from the new code,
 * which may resize them and move what surrounds them: the command remembers the
 * geometry of every instance such a change can move and, after its first redo,
 * keeps only those that did move. Undo sets the previous code back, then their
 * geometry.
 */
class TARNELFRAMEWORK_EXPORT UpdateSnippetCodeCommand : public SystemDocumentUndoCommand
{
public:
    using ToolInstancesOfView = std::pair<SystemView*, QList<SystemViewToolInstance*>>;
    /// (view uuid, (instance uuid, geometry)).
    using Geometries = QList<std::pair<QString, QList<std::pair<QString, QRectF>>>>;

    /// @p snippet must not be null; no view and no instance of @p toolInstances may be.
    UpdateSnippetCodeCommand(Snippet* snippet, const QString& newCode, const QList<ToolInstancesOfView>& toolInstances,
                             QUndoCommand* parent = nullptr);
    ~UpdateSnippetCodeCommand() override;

    /// The remembered geometries (after the first redo: those the new code changed).
    const Geometries& geometries() const { return _geometries; }

protected:
    void _redo() override;
    void _undo() override;

private:
    void _apply(const QString& code);

    QString _uuid;
    QString _previousCode;
    QString _newCode;
    Geometries _geometries;
};

#endif // SNIPPETCOMMANDS_H
