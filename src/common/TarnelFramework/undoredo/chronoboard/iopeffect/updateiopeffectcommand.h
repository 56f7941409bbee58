#ifndef UPDATEIOPEFFECTCOMMAND_H
#define UPDATEIOPEFFECTCOMMAND_H

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

/**
 * @brief Gives an IOP effect another agent, input and value. The agent and input are
 * kept by name and looked up in the current system view at every run; a name that
 * resolves to nothing leaves the former link. The previous values are taken at every redo.
 */
class TARNELFRAMEWORK_EXPORT UpdateIOPEffectCommand : public SystemDocumentUndoCommand
{
public:
    UpdateIOPEffectCommand(qint64 eventOrderId, qint64 effectOrder, const QString& agentName, const QString& ioName,
                           const QVariant& value, QUndoCommand* parent = nullptr);
    ~UpdateIOPEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    void _apply(const QString& agentName, const QString& ioName, const QVariant& value, bool takePrevious);

    qint64 _eventOrderId = 0;
    qint64 _effectOrder = 0;
    QString _previousAgentName;
    QString _agentName;
    QString _previousIOName;
    QString _ioName;
    QVariant _previousValue;
    /// Whether the effect was tied to an agent, and to an input, before the last redo.
    bool _previousAgentLinked = false;
    bool _previousIOLinked = false;
    /// The value type the effect keeps for its IO while it is tied to none.
    QString _previousIOValueType;
    QVariant _value;
};

#endif // UPDATEIOPEFFECTCOMMAND_H
