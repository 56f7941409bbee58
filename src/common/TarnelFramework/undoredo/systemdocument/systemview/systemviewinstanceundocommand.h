#ifndef SYSTEMVIEWINSTANCEUNDOCOMMAND_H
#define SYSTEMVIEWINSTANCEUNDOCOMMAND_H

#include <QString>

#include <utility>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

class SystemViewBaseInstance;

/**
 * @brief Base of the commands that edit one instance of a system view.
 *
 * Keeps the instance's UUID beside the view's and finds the instance again in
 * the view at every undo and redo (getInstance()).
 */
class TARNELFRAMEWORK_EXPORT SystemViewInstanceUndoCommand : public SystemViewUndoCommand
{
public:
    /// @p instance (not null) must belong to @p systemView (not null).
    SystemViewInstanceUndoCommand(SystemView* systemView, SystemViewBaseInstance* instance,
                                  QUndoCommand* parent = nullptr);
    /// Bound to @p instance (not null) in its own view, which must exist.
    explicit SystemViewInstanceUndoCommand(SystemViewBaseInstance* instance, QUndoCommand* parent = nullptr);
    ~SystemViewInstanceUndoCommand() override;

    const QString& instanceUUID() const { return _instanceUUID; }

    /// The instance in the view of the current document, or null after a warning.
    SystemViewBaseInstance* getInstance() const;
    /// The view and the instance, or (null, null) after a warning.
    std::pair<SystemView*, SystemViewBaseInstance*> getSystemViewAndInstance() const;

private:
    QString _instanceUUID;
};

/**
 * @brief A command that sets one value of one instance: the subclass keeps the
 * old and the new value and applies either in _performAction().
 */
class TARNELFRAMEWORK_EXPORT BaseUpdateInstanceUndoCommand : public SystemViewInstanceUndoCommand
{
public:
    explicit BaseUpdateInstanceUndoCommand(SystemViewBaseInstance* instance, QUndoCommand* parent = nullptr);
    ~BaseUpdateInstanceUndoCommand() override;

protected:
    void _undo() override;
    void _redo() override;

    /// Applies the old value when @p isUndo is true, the new one otherwise; @p instance is not null.
    virtual void _performAction(SystemViewBaseInstance* instance, bool isUndo) = 0;
};

#endif // SYSTEMVIEWINSTANCEUNDOCOMMAND_H
