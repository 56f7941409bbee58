#ifndef SYSTEMVIEWUNDOCOMMAND_H
#define SYSTEMVIEWUNDOCOMMAND_H

#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class SystemView;
class SystemViewBaseInstance;

/**
 * @brief Base of the commands that edit one system view.
 *
 * The command keeps the view's UUID, never the view itself: commands stay on
 * the stack while views and instances are deleted and made again, so every
 * undo and redo finds the view again in the current document
 * (getSystemView()). Derived commands likewise keep UUIDs, values and JSON,
 * set no text of their own, and mark themselves obsolete at construction
 * when they would change nothing.
 *
 * After each undo and redo a class's pattern view emits `updated`, so that the
 * class's instances follow their pattern. A main view is never looked up
 * again for that purpose.
 */
class TARNELFRAMEWORK_EXPORT SystemViewUndoCommand : public SystemDocumentUndoCommand
{
public:
    /// Bound to @p systemView (not null); the pattern-view flag is the view's.
    explicit SystemViewUndoCommand(SystemView* systemView, QUndoCommand* parent = nullptr);
    /// Bound to the view of @p systemViewUUID (not empty), taken for a pattern view until it is found.
    explicit SystemViewUndoCommand(const QString& systemViewUUID, QUndoCommand* parent = nullptr);
    ~SystemViewUndoCommand() override;

    const QString& systemViewUUID() const { return _systemViewUUID; }

    /// The view in the current document, or null after a warning.
    SystemView* getSystemView() const;

    /**
     * @brief The view of @p systemViewUUID in the handler's current document.
     *
     * Null, after the warning "No current document" or "SystemView" <UUID>
     * "does not exist", when there is none. Shared with the commands that follow
     * these rules without deriving from this class.
     */
    static SystemView* findSystemView(const QString& systemViewUUID);
    /// The instance of @p instanceUUID in @p systemView (not null), or null after a warning.
    static SystemViewBaseInstance* findInstance(SystemView* systemView, const QString& instanceUUID);

protected:
    void _postUndo() override;
    void _postRedo() override;

    /// Emits `updated` when @p systemView (not null) is a pattern view.
    void _notifySystemViewUpdateIfNeeded(SystemView* systemView);
    /// Looks the view up, refreshes the pattern-view flag and emits `updated` for a pattern view.
    void _notifySystemViewUpdateIfNeeded();

private:
    QString _systemViewUUID;
    bool _isPatternView = true;
};

#endif // SYSTEMVIEWUNDOCOMMAND_H
