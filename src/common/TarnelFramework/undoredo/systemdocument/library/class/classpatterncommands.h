#ifndef CLASSPATTERNCOMMANDS_H
#define CLASSPATTERNCOMMANDS_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;

/*
 * Creation and deletion of the pattern of a class (the class's own system view).
 *
 * The document cannot take a pattern view away yet, so undoing a creation and
 * redoing a deletion leave the pattern in place; the opposite steps then find a
 * class that still has its pattern and leave it as it is.
 */

/// Gives a class its pattern; obsolete when the class already has one.
class TARNELFRAMEWORK_EXPORT CreateClassPatternCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateClassPatternCommand(Class* systemClass, QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
};

/// Takes its pattern from a class; obsolete when the class has none.
class TARNELFRAMEWORK_EXPORT DeleteClassPatternCommand : public SystemDocumentUndoCommand
{
public:
    explicit DeleteClassPatternCommand(Class* systemClass, QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _uuid;
    QJsonObject _pattern;
};

#endif // CLASSPATTERNCOMMANDS_H
