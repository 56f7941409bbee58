#ifndef UPDATEMAPPINGEFFECTCOMMAND_H
#define UPDATEMAPPINGEFFECTCOMMAND_H

#include <QString>
#include <QtGlobal>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

/**
 * @brief Gives a mapping effect another input of an agent, output of an other agent and
 * state. Agents and IOs are kept by name and looked up in the current system view at
 * every run; a name that resolves to nothing leaves the former link. The previous
 * values are taken at every redo.
 */
class TARNELFRAMEWORK_EXPORT UpdateMappingEffectCommand : public SystemDocumentUndoCommand
{
public:
    UpdateMappingEffectCommand(qint64 eventOrderId, qint64 effectOrder, const QString& agentName,
                               const QString& inputName, const QString& otherAgentName,
                               const QString& otherOutputName, bool on, QUndoCommand* parent = nullptr);
    ~UpdateMappingEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    struct Values
    {
        QString agentName;
        QString inputName;
        QString otherAgentName;
        QString otherOutputName;
        bool on = false;
        /// Whether each of the four was tied before the redo (kept for the previous values only).
        bool agentLinked = true;
        bool inputLinked = true;
        bool otherAgentLinked = true;
        bool otherOutputLinked = true;
    };

    void _apply(const Values& values, bool takePrevious);

    qint64 _eventOrderId = 0;
    qint64 _effectOrder = 0;
    Values _previous;
    Values _new;
};

#endif // UPDATEMAPPINGEFFECTCOMMAND_H
