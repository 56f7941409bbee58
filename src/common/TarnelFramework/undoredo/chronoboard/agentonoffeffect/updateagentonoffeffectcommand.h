#ifndef UPDATEAGENTONOFFEFFECTCOMMAND_H
#define UPDATEAGENTONOFFEFFECTCOMMAND_H

#include <QString>
#include <QtGlobal>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

/**
 * @brief Gives an agent on/off effect another agent and state. The agent is kept by
 * name and looked up in the current system view at every run; a name that resolves to
 * nothing changes only the stored name (the link and the state stay). The previous
 * values are taken at every redo; an undo gives back what the redo changed, an effect
 * tied to no agent before it included.
 */
class TARNELFRAMEWORK_EXPORT UpdateAgentOnOffEffectCommand : public SystemDocumentUndoCommand
{
public:
    UpdateAgentOnOffEffectCommand(qint64 eventOrderId, qint64 effectOrder, const QString& agentName, bool on,
                                  QUndoCommand* parent = nullptr);
    ~UpdateAgentOnOffEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    void _apply(const QString& agentName, bool on, bool takePrevious);

    qint64 _eventOrderId = 0;
    qint64 _effectOrder = 0;
    QString _previousAgentName;
    QString _agentName;
    bool _previousOn = false;
    bool _on = false;
    /// Whether the effect was tied to an agent before the last redo.
    bool _previousLinked = false;
};

#endif // UPDATEAGENTONOFFEFFECTCOMMAND_H
