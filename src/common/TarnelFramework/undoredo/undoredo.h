#ifndef UNDOREDO_H
#define UNDOREDO_H

#include <QUndoStack>

#include <TarnelFramework/tarnelframework_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief The process-wide undo stack: every edit of the document is a command
 * pushed here (compound edits as macros).
 *
 * Created on first use with the undo limit of the persistent settings (the
 * settings object must be usable by then), destroyed at process exit. A macro
 * counts as one entry of the limit. Native ownership towards QML, where it is
 * the singleton "UndoRedo". GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT UndoRedo : public QUndoStack
{
    Q_OBJECT

public:
    static UndoRedo& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~UndoRedo() override;

public Q_SLOTS:
    /**
     * @brief Cancels the command that was just pushed: undoes it and removes it, so
     * that no redo step is left behind.
     *
     * Acts only when the last command of the stack is the current one (nothing was
     * undone since it was pushed) and no macro is open; otherwise it warns and
     * does nothing.
     */
    void undoAndRemoveLastCommand();

private:
    explicit UndoRedo(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(UndoRedo)
};

#endif // UNDOREDO_H
