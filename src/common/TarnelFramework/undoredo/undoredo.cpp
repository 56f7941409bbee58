#include "undoredo.h"

#include <QDebug>
#include <QJSEngine>

#include <TarnelFramework/global/tarnelsettings.h>

UndoRedo& UndoRedo::instance()
{
    static UndoRedo undoRedo;
    return undoRedo;
}


QObject* UndoRedo::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


UndoRedo::UndoRedo(QObject* parent)
    : QUndoStack(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The limit can only be changed while the stack is empty, that is now.
    setUndoLimit(TarnelSettings::instance().undoLimit());
}


UndoRedo::~UndoRedo() = default;


void UndoRedo::undoAndRemoveLastCommand()
{
    if (!canUndo())
        return;

    // With commands undone since the last push, the last command of the stack is
    // already undone: undoing it again would revert its change twice, and the
    // stack's own undo would then revert another command.
    if (index() != count()) {
        qWarning() << "UndoRedo::undoAndRemoveLastCommand warning: the last command is not the current one,"
                   << "nothing is cancelled (index" << index() << "of" << count() << ")";
        return;
    }

    auto* lastCommand = const_cast<QUndoCommand*>(command(count() - 1));
    lastCommand->undo();
    lastCommand->setObsolete(true);
    // The stack sees an obsolete command: it deletes it without undoing it again.
    undo();
}
