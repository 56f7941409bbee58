// Commands the editor sends on the bus: to launchers (start a command line), to
// peers and agents (stop, mute, freeze, logs, saves, mappings, splits, values)
// and, for what a follower may not do itself, to the other editors on their
// coordination channel.
#include "orvalinkinterface.h"

#include <QDebug>
#include <QLocale>
#include <QtNumeric>

#include <cassert>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

zmsg_t* s_orvalinkCommandMessage(const QStringList& messageParts)
{
    zmsg_t* message = zmsg_new();
    for (const QString& part : messageParts) {
        const QByteArray bytes = part.toUtf8();
        zmsg_addmem(message, bytes.constData(), size_t(bytes.size()));
    }
    return message;
}

// Whether the value of a STRING or DATA IO counts as no value at all.
bool s_orvalinkCommandIsNullValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isNull();
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().isNull();
    return false;
}

// A double in fixed notation with 20 decimals, from the shortest text that
// reads back as the same double: 0.1 is written 0.1 and nineteen zeros, not
// with the far digits of its binary value. Values that need more than 20
// decimals (and infinities, NaN) are written by the plain conversion.
QByteArray s_orvalinkCommandDoubleFrame(double value)
{
    constexpr qsizetype decimalsCount = 20;
    if (!qIsFinite(value))
        return QByteArray::number(value, 'f', decimalsCount);
    QByteArray text = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf('.');
    const qsizetype decimals = (point < 0) ? 0 : text.size() - point - 1;
    if (decimals > decimalsCount)
        return QByteArray::number(value, 'f', decimalsCount);
    if (point < 0)
        text.append('.');
    return text.append(QByteArray(decimalsCount - decimals, '0'));
}

// The value frame of a "SET_INPUT" or "SET_OUTPUT" command, as agents read it.
QByteArray s_orvalinkCommandValueFrame(IOValueType::Value type, const QVariant& value)
{
    switch (type) {
    case IOValueType::INTEGER:
        return QByteArray::number(value.toInt());
    case IOValueType::DOUBLE:
        return s_orvalinkCommandDoubleFrame(value.toDouble());
    case IOValueType::STRING: {
        if (s_orvalinkCommandIsNullValue(value))
            return QByteArray();
        const QByteArray text = value.toString().toUtf8();
        // An empty text travels as a single zero byte: an empty frame means no value.
        return text.isEmpty() ? QByteArray(1, '\0') : text;
    }
    case IOValueType::BOOL:
        return value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case IOValueType::DATA:
        if (s_orvalinkCommandIsNullValue(value) || value.toByteArray().isNull())
            return QByteArray();
        return value.toByteArray().toHex();
    default:
        return QByteArray();
    }
}

} // namespace

void OrvalinkInterface::_connectDocumentHandlerRequests()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    connect(&handler, &SystemDocumentHandler::mappingRequest, this, &OrvalinkInterface::sendSystemMappingRequest);
    connect(&handler, &SystemDocumentHandler::splitRequest, this, &OrvalinkInterface::sendSystemSplitRequest);
    connect(&handler, &SystemDocumentHandler::sendIoValueToSystemAgentRequest, this,
            &OrvalinkInterface::sendIoValueToSystemAgent);
    connect(&handler, &SystemDocumentHandler::stopAgentRequested, this,
            &OrvalinkInterface::sendStopSystemAgentRequest);
    connect(&handler, &SystemDocumentHandler::startAgentRequested, this,
            &OrvalinkInterface::sendStartSystemAgentRequest);
    connect(&handler, &SystemDocumentHandler::saveAgentInstanceDefinitionOnHostRequest, this,
            &OrvalinkInterface::sendSaveAgentDefinitionRequest);
    connect(&handler, &SystemDocumentHandler::saveAgentInstanceMappingOnHostRequest, this,
            &OrvalinkInterface::sendSaveAgentMappingRequest);
    connect(&handler, &SystemDocumentHandler::updateAgentInstanceIsMutedRequest, this,
            &OrvalinkInterface::updateAgentInstanceIsMutedRequest);
    connect(&handler, &SystemDocumentHandler::updateAgentInstanceOutputIsMutedRequest, this,
            &OrvalinkInterface::updateAgentInstanceOutputIsMutedRequest);
    connect(&handler, &SystemDocumentHandler::updateAgentInstanceIsFrozenRequest, this,
            &OrvalinkInterface::sendFreezeAgentRequest);
    connect(&handler, &SystemDocumentHandler::updateAgentInstanceLogInFileRequest, this,
            &OrvalinkInterface::sendLogAgentInFileRequest);
    connect(&handler, &SystemDocumentHandler::updateAgentInstanceLogInStreamRequest, this,
            &OrvalinkInterface::sendLogAgentInStreamRequest);
}

//
// Primitives
//

orv_result_t OrvalinkInterface::sendMessageOnBusToAgent(const QString& peerUuid, const QStringList& messageParts)
{
    zmsg_t* message = s_orvalinkCommandMessage(messageParts);
    const orv_result_t result = orv_channel_whisper_zmsg(peerUuid.toUtf8().constData(), &message);
    // The library takes the message whether or not it was sent; this frees what it may have left.
    zmsg_destroy(&message);
    if (result != ORV_SUCCESS) {
        qCritical() << "Fail to send message" << messageParts.value(0) << "with" << messageParts.size()
                    << "frames to peer" << peerUuid;
    }
    return result;
}

orv_result_t OrvalinkInterface::sendMessageOnBusToChannel(const QString& channelName, const QStringList& messageParts)
{
    zmsg_t* message = s_orvalinkCommandMessage(messageParts);
    const QString channel = QStringLiteral("\\o/ %1").arg(channelName);
    const orv_result_t result = orv_channel_shout_zmsg(channel.toUtf8().constData(), &message);
    zmsg_destroy(&message);
    if (result != ORV_SUCCESS) {
        qCritical() << "Fail to send message" << messageParts.value(0) << "with" << messageParts.size()
                    << "frames to channel" << channelName;
    }
    return result;
}

//
// Checks shared by the commands
//

namespace {

// The peer id of the running agent @p agent, or empty after a critical line
// when the record has none (a copy detached from its peer, a peer gone meanwhile).
QString s_orvalinkCommandPeerOf(const RunningAgentInfo* agent, const char* command)
{
    assert(agent != nullptr && "agent");
    const Peer* peer = agent->peer();
    const QString peerId = (peer != nullptr) ? peer->uuid() : QString();
    if (peerId.isEmpty()) {
        qCritical() << "Cannot send" << command << "to agent" << agent->agentName() << "(" << agent->agentUuid()
                    << "): it has no peer on the bus";
    }
    return peerId;
}

// Whether the agent uuid of @p agent, carried in the frames, is known.
bool s_orvalinkCommandHasAgentUuid(const RunningAgentInfo* agent, const char* command)
{
    if (!agent->agentUuid().isEmpty())
        return true;
    qCritical() << "Cannot send" << command << "to agent" << agent->agentName() << ": its uuid is empty";
    return false;
}

// Whether none of @p names is empty; a critical line names the command otherwise.
bool s_orvalinkCommandHasNames(const QStringList& names, const char* command)
{
    for (const QString& name : names) {
        if (name.isEmpty()) {
            qCritical() << "Cannot send" << command << "with an empty name:" << names;
            return false;
        }
    }
    return true;
}

} // namespace

//
// Launchers and peers
//

orv_result_t OrvalinkInterface::sendStartPeerRequest(const QString& launcherUuid, const QString& commandLine)
{
    if (launcherUuid.isEmpty() || commandLine.isEmpty()) {
        qCritical() << "Cannot send RUN: launcher" << launcherUuid << "command line"
                    << TarnelUtils::maskedCommandLine(commandLine) << "(both are needed)";
        return ORV_FAILURE;
    }
    return sendMessageOnBusToAgent(launcherUuid, {QStringLiteral("RUN"), commandLine});
}

orv_result_t OrvalinkInterface::sendStartSystemAgentRequest(EncounteredAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    const Host* host = agentInfo->host();
    if (host == nullptr)
        return ORV_FAILURE;
    if (host->launcherUUID().isEmpty()) {
        qCritical() << "Cannot send start agent command for a peer on a machine that does not have a laucher";
        return ORV_FAILURE;
    }
    qDebug() << "Running agent command on host" << host->hostName()
             << TarnelUtils::maskedCommandLine(agentInfo->commandLine());
    return sendStartPeerRequest(host->launcherUUID(), agentInfo->commandLine());
}

orv_result_t OrvalinkInterface::sendStopPeerRequest(const QString& peerUUID)
{
    if (peerUUID.isEmpty()) {
        qCritical() << "Cannot send STOP_PEER: the peer uuid is empty";
        return ORV_FAILURE;
    }
    return sendMessageOnBusToAgent(peerUUID, {QStringLiteral("STOP_PEER")});
}

orv_result_t OrvalinkInterface::sendStopSystemAgentRequest(RunningAgentInfo* agentInfo)
{
    const QString peerId = s_orvalinkCommandPeerOf(agentInfo, "STOP_PEER");
    if (peerId.isEmpty())
        return ORV_FAILURE;
    return sendStopPeerRequest(peerId);
}

orv_result_t OrvalinkInterface::sendStartAgentRequest(const QString& peerId, const QString& agentName)
{
    if (!s_orvalinkCommandHasNames({peerId, agentName}, "START_AGENT"))
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(peerId, {QStringLiteral("START_AGENT"), agentName});
}

orv_result_t OrvalinkInterface::sendStopAgentRequest(const QString& peerId, const QString& agentUuid)
{
    if (!s_orvalinkCommandHasNames({peerId, agentUuid}, "STOP_AGENT"))
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(peerId, {QStringLiteral("STOP_AGENT"), agentUuid});
}

//
// Running agents
//

orv_result_t OrvalinkInterface::sendFreezeAgentRequest(RunningAgentInfo* agent, bool freeze)
{
    const QString peerId = s_orvalinkCommandPeerOf(agent, "FREEZE");
    if (peerId.isEmpty())
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(peerId, {freeze ? QStringLiteral("FREEZE") : QStringLiteral("UNFREEZE")});
}

orv_result_t OrvalinkInterface::sendSaveAgentDefinitionRequest(RunningAgentInfo* agent)
{
    const QString peerId = s_orvalinkCommandPeerOf(agent, "SAVE_DEFINITION_TO_PATH");
    if (peerId.isEmpty() || !s_orvalinkCommandHasAgentUuid(agent, "SAVE_DEFINITION_TO_PATH"))
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(peerId, {QStringLiteral("SAVE_DEFINITION_TO_PATH"), agent->agentUuid()});
}

orv_result_t OrvalinkInterface::sendSaveAgentMappingRequest(RunningAgentInfo* agent)
{
    const QString peerId = s_orvalinkCommandPeerOf(agent, "SAVE_MAPPING_TO_PATH");
    if (peerId.isEmpty() || !s_orvalinkCommandHasAgentUuid(agent, "SAVE_MAPPING_TO_PATH"))
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(peerId, {QStringLiteral("SAVE_MAPPING_TO_PATH"), agent->agentUuid()});
}

orv_result_t OrvalinkInterface::sendLogAgentInFileRequest(RunningAgentInfo* agent, bool logInFile)
{
    const QString peerId = s_orvalinkCommandPeerOf(agent, "ENABLE_LOG_FILE");
    if (peerId.isEmpty())
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(
        peerId, {logInFile ? QStringLiteral("ENABLE_LOG_FILE") : QStringLiteral("DISABLE_LOG_FILE")});
}

orv_result_t OrvalinkInterface::sendLogAgentInStreamRequest(RunningAgentInfo* agent, bool logInStream)
{
    const QString peerId = s_orvalinkCommandPeerOf(agent, "ENABLE_LOG_STREAM");
    if (peerId.isEmpty())
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(
        peerId, {logInStream ? QStringLiteral("ENABLE_LOG_STREAM") : QStringLiteral("DISABLE_LOG_STREAM")});
}

orv_result_t OrvalinkInterface::_sendMuteAgentRequest(RunningAgentInfo* agent, bool mute)
{
    const QString peerId = s_orvalinkCommandPeerOf(agent, "MUTE_AGENT");
    if (peerId.isEmpty() || !s_orvalinkCommandHasAgentUuid(agent, "MUTE_AGENT"))
        return ORV_FAILURE;
    return sendMessageOnBusToAgent(
        peerId, {mute ? QStringLiteral("MUTE_AGENT") : QStringLiteral("UNMUTE_AGENT"), agent->agentUuid()});
}

orv_result_t OrvalinkInterface::_sendMuteAgentOutputRequest(RunningAgentInfo* agent, IO* output, bool mute)
{
    assert(output != nullptr && "output");
    const QString peerId = s_orvalinkCommandPeerOf(agent, "MUTE");
    if (peerId.isEmpty() || !s_orvalinkCommandHasAgentUuid(agent, "MUTE")
        || !s_orvalinkCommandHasNames({output->name()}, "MUTE"))
        return ORV_FAILURE;
    if (output->type() != IOType::OUTPUT) {
        qCritical() << "Cannot mute" << output->name() << "of agent" << agent->agentName() << ": it is not an output";
        return ORV_FAILURE;
    }
    return sendMessageOnBusToAgent(
        peerId, {mute ? QStringLiteral("MUTE") : QStringLiteral("UNMUTE"), output->name(), agent->agentUuid()});
}

orv_result_t OrvalinkInterface::updateAgentInstanceIsMutedRequest(RunningAgentInfo* agent, bool mute)
{
    switch (electionResult()) {
    case ElectionResult::NO_ANSWER:
    case ElectionResult::WON:
        return _sendMuteAgentRequest(agent, mute);
    default:
        return _sendMuteToElectionChannel(agent, mute);
    }
}

orv_result_t OrvalinkInterface::updateAgentInstanceOutputIsMutedRequest(RunningAgentInfo* agent, IO* output,
                                                                         bool mute)
{
    switch (electionResult()) {
    case ElectionResult::NO_ANSWER:
    case ElectionResult::WON:
        return _sendMuteAgentOutputRequest(agent, output, mute);
    default:
        return _sendMuteOutputToElectionChannel(agent, output, mute);
    }
}

//
// Mappings and splits
//

orv_result_t OrvalinkInterface::_sendLinkRequest(const char* command, RunningAgentInfo* fromAgent,
                                                 const QString& fromInput, const QString& toAgentName,
                                                 const QString& toOutput, bool toElectionChannel)
{
    const QString peerId = s_orvalinkCommandPeerOf(fromAgent, command);
    if (peerId.isEmpty() || !s_orvalinkCommandHasAgentUuid(fromAgent, command)
        || !s_orvalinkCommandHasNames({fromInput, toAgentName, toOutput}, command))
        return ORV_FAILURE;
    const QString type = QString::fromLatin1(command);
    qDebug().noquote() << (toElectionChannel ? QStringLiteral("ELECTION %1 FROM").arg(type)
                                             : QStringLiteral("%1 FROM").arg(type))
                       << fromAgent->agentName() << "." << fromInput << "TO" << toAgentName << "." << toOutput;
    const QStringList frames = {type, fromInput, toAgentName, toOutput, fromAgent->agentUuid()};
    if (toElectionChannel)
        return sendMessageOnBusToChannel(QString::fromLatin1(TARNELS_ELECTION_NAME), frames);
    return sendMessageOnBusToAgent(peerId, frames);
}

orv_result_t OrvalinkInterface::sendSystemMappingRequest(RunningAgentInfo* fromAgent, const QString& fromInput,
                                                         const QString& toAgentName, const QString& toOutput, bool map)
{
    if (map)
        return _sendLinkRequest("MAP", fromAgent, fromInput, toAgentName, toOutput, false);
    if (electionResult() == ElectionResult::LOST)
        return sendUnmapToElectionChannel(fromAgent, fromInput, toAgentName, toOutput);
    return _sendLinkRequest("UNMAP", fromAgent, fromInput, toAgentName, toOutput, false);
}

orv_result_t OrvalinkInterface::sendSystemSplitRequest(RunningAgentInfo* fromAgent, const QString& fromInput,
                                                       const QString& toAgentName, const QString& toOutput, bool split)
{
    if (split)
        return _sendLinkRequest("ADD_SPLIT", fromAgent, fromInput, toAgentName, toOutput, false);
    if (electionResult() == ElectionResult::LOST)
        return sendRemoveSplitToElectionChannel(fromAgent, fromInput, toAgentName, toOutput);
    return _sendLinkRequest("REMOVE_SPLIT", fromAgent, fromInput, toAgentName, toOutput, false);
}

//
// Values
//

orv_result_t OrvalinkInterface::sendIoValueToSystemAgent(RunningAgentInfo* agentInfo, SystemViewIO* io,
                                                         IOValueType::Value sourceValueType, const QVariant& value)
{
    assert(io != nullptr && "io");
    // The class IO, when there is one, says what the agent knows.
    const IO* classIO = io->io();
    const IOType::Value kind = (classIO != nullptr) ? classIO->type() : io->type();
    const QString ioName = (classIO != nullptr) ? classIO->name() : io->name();
    QString command;
    switch (kind) {
    case IOType::INPUT:
        command = QStringLiteral("SET_INPUT");
        break;
    case IOType::OUTPUT:
    case IOType::ATTRIBUTE:
        // Agents take attributes with the command of outputs.
        command = QStringLiteral("SET_OUTPUT");
        break;
    default:
        return ORV_FAILURE;
    }
    const QString peerId = s_orvalinkCommandPeerOf(agentInfo, qPrintable(command));
    if (peerId.isEmpty() || !s_orvalinkCommandHasAgentUuid(agentInfo, qPrintable(command))
        || !s_orvalinkCommandHasNames({ioName}, qPrintable(command)))
        return ORV_FAILURE;

    // Built by hand: a value frame is bytes, not always UTF-8 text.
    zmsg_t* message = zmsg_new();
    zmsg_addstr(message, qPrintable(command));
    const QByteArray name = ioName.toUtf8();
    zmsg_addmem(message, name.constData(), size_t(name.size()));
    const QByteArray frame = s_orvalinkCommandValueFrame(sourceValueType, value);
    zmsg_addmem(message, frame.constData(), size_t(frame.size()));
    const QByteArray agentUuid = agentInfo->agentUuid().toUtf8();
    zmsg_addmem(message, agentUuid.constData(), size_t(agentUuid.size()));
    const orv_result_t result = orv_channel_whisper_zmsg(peerId.toUtf8().constData(), &message);
    zmsg_destroy(&message);
    if (result != ORV_SUCCESS)
        qCritical() << "Fail to send value" << value << "for IO" << ioName << "to peer" << peerId;
    return result;
}

//
// Coordination channel of the editors
//

orv_result_t OrvalinkInterface::sendUnmapToElectionChannel(RunningAgentInfo* fromAgent, const QString& fromInput,
                                                           const QString& toAgentName, const QString& toOutput)
{
    return _sendLinkRequest("UNMAP", fromAgent, fromInput, toAgentName, toOutput, true);
}

orv_result_t OrvalinkInterface::sendRemoveSplitToElectionChannel(RunningAgentInfo* fromAgent,
                                                                 const QString& fromInput,
                                                                 const QString& toAgentName,
                                                                 const QString& toOutput)
{
    return _sendLinkRequest("REMOVE_SPLIT", fromAgent, fromInput, toAgentName, toOutput, true);
}

orv_result_t OrvalinkInterface::_sendMuteToElectionChannel(RunningAgentInfo* agent, bool mute)
{
    const QString type = mute ? QStringLiteral("MUTE_AGENT") : QStringLiteral("UNMUTE_AGENT");
    if (s_orvalinkCommandPeerOf(agent, qPrintable(type)).isEmpty()
        || !s_orvalinkCommandHasAgentUuid(agent, qPrintable(type)))
        return ORV_FAILURE;
    qDebug().noquote() << "ELECTION" << type << agent->agentName() << "(" << agent->agentUuid() << ")";
    return sendMessageOnBusToChannel(QString::fromLatin1(TARNELS_ELECTION_NAME), {type, agent->agentUuid()});
}

orv_result_t OrvalinkInterface::_sendMuteOutputToElectionChannel(RunningAgentInfo* agent, IO* output, bool mute)
{
    assert(output != nullptr && "output");
    const QString type = mute ? QStringLiteral("MUTE") : QStringLiteral("UNMUTE");
    if (s_orvalinkCommandPeerOf(agent, qPrintable(type)).isEmpty()
        || !s_orvalinkCommandHasAgentUuid(agent, qPrintable(type))
        || !s_orvalinkCommandHasNames({output->name()}, qPrintable(type)))
        return ORV_FAILURE;
    if (output->type() != IOType::OUTPUT) {
        qCritical() << "Cannot mute" << output->name() << "of agent" << agent->agentName() << ": it is not an output";
        return ORV_FAILURE;
    }
    qDebug().noquote() << "ELECTION" << type << agent->agentName() << "." << output->name();
    return sendMessageOnBusToChannel(QString::fromLatin1(TARNELS_ELECTION_NAME),
                                     {type, output->name(), agent->agentUuid()});
}
