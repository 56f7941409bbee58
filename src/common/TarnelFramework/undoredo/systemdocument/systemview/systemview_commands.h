#ifndef SYSTEMVIEW_COMMANDS_H
#define SYSTEMVIEW_COMMANDS_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>
#include <TarnelFramework/undoredo/undocommand.h>

class SystemView;

// Commands that edit the list of main system views of the current document and
// the choice of the current view. Views are found again by UUID at every undo
// and redo; a removed view is deleted at once and comes back from its JSON.
// Removing the current view (or switching views) disconnects the editor from
// the network when it is connected.

/// Appends an empty main view; it becomes current only in a document that had no main view.
class TARNELFRAMEWORK_EXPORT CreateSystemViewCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateSystemViewCommand(QUndoCommand* parent = nullptr);
    ~CreateSystemViewCommand() override;

    /// The UUID of the view made by the first redo (empty before it).
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
};

/// Removes a main view; undo puts it back at its index, with its instances and links, not current.
class TARNELFRAMEWORK_EXPORT DeleteSystemViewCommand : public SystemDocumentUndoCommand
{
public:
    DeleteSystemViewCommand(SystemView* systemView, qint64 index, QUndoCommand* parent = nullptr);
    ~DeleteSystemViewCommand() override;

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
    QJsonObject _json;
    qint64 _index;
};

/**
 * @brief Inserts a copy of a main view at an index, under a new view UUID and a
 * numbered variant of the source's name; its instances keep their UUIDs.
 */
class TARNELFRAMEWORK_EXPORT DuplicateSystemViewCommand : public SystemDocumentUndoCommand
{
public:
    /// Needs a current document.
    DuplicateSystemViewCommand(SystemView* systemView, qint64 index, QUndoCommand* parent = nullptr);
    ~DuplicateSystemViewCommand() override;

    /// The copy's UUID, chosen at construction.
    const QString& uuid() const { return _uuid; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
    QJsonObject _json;
    qint64 _index;
};

/**
 * @brief Makes a main view current. Not a change of the document: it never moves
 * the change count, and successive selections merge into one step (back to the
 * view where the run started; none at all when the run ends where it began).
 */
class TARNELFRAMEWORK_EXPORT SelectSystemViewCommand : public UndoCommand
{
public:
    static constexpr int ID = 1000;

    /// Obsolete when @p systemView (not null) is already the current view.
    explicit SelectSystemViewCommand(SystemView* systemView, QUndoCommand* parent = nullptr);
    ~SelectSystemViewCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return ID; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    /// Makes the view of @p uuid current; an empty UUID leaves the document without current view.
    void _selectSystemView(const QString& uuid);

private:
    QString _newUuid;
    QString _previousUuid;
};

/// Renames a system view; obsolete when the name does not change.
class TARNELFRAMEWORK_EXPORT UpdateSystemViewNameCommand : public SystemDocumentUndoCommand
{
public:
    UpdateSystemViewNameCommand(SystemView* systemView, const QString& name, QUndoCommand* parent = nullptr);
    ~UpdateSystemViewNameCommand() override;

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
    QString _newName;
    QString _previousName;
};

#endif // SYSTEMVIEW_COMMANDS_H
