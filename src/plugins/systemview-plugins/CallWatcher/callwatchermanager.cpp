#include "callwatchermanager.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMutexLocker>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTime>

#include <cassert>
#include <cstdlib>
#include <cstring>

#include <orvalink.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "serviceargumentinfo.h"

const QString CallWatcherManager::JSON_KEY_SELECTED_AGENT_UUID = QStringLiteral("selectedAgentUuid");
const QString CallWatcherManager::JSON_KEY_MOST_RECENT_FIRST = QStringLiteral("mostRecentFirst");
const QString CallWatcherManager::JSON_KEY_SHOW_TIMESTAMPS = QStringLiteral("showTimestamps");
const QString CallWatcherManager::JSON_KEY_SHOW_ARGUMENTS = QStringLiteral("showArguments");
const QString CallWatcherManager::JSON_KEY_SELECTED_AGENT = QStringLiteral("selectedAgent");
const QString CallWatcherManager::TARNEL_UUID = QStringLiteral("Tarnel");

namespace {

// Sizes of the instance: without selection it is only the selector.
constexpr double s_callwatchermanager_minimumWidth = 250;
constexpr double s_callwatchermanager_emptyHeight = 64;
constexpr double s_callwatchermanager_defaultWidth = 350;
constexpr double s_callwatchermanager_minimumHeightWithAgent = 100;
constexpr double s_callwatchermanager_heightWithAgent = 175;

// The painted selector, in instance coordinates.
constexpr double s_callwatchermanager_selectorX = 16;
constexpr double s_callwatchermanager_selectorY = 20;
constexpr double s_callwatchermanager_selectorHeight = 24;

const QString s_callwatchermanager_csvSeparator = QStringLiteral("; ");

// The notifications published on the agents' call channels: the callee's
// "<service> from <caller> (<uuid>)" and the caller's
// "<caller>(<uuid>) calls <callee>.<service>(<uuid>)" (or "called").
const QRegularExpression& s_callwatchermanager_incomingPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(.+) from (.+) \\(([0-9A-Za-z]+)\\)$"));
    return pattern;
}

const QRegularExpression& s_callwatchermanager_callsPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\.]+\\([0-9A-Za-z]+\\) calls.([^\\.]+)\\.(.+)\\(([0-9A-Za-z]+)\\)$"));
    return pattern;
}

const QRegularExpression& s_callwatchermanager_calledPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\.]+\\([0-9A-Za-z]+\\) called ([^\\.]+)\\.(.+)\\(([0-9A-Za-z]+)\\)$"));
    return pattern;
}

QString s_callwatchermanager_ownAgentName()
{
    char* name = orv_agent_name();
    const QString result = (name != nullptr) ? QString::fromUtf8(name) : QString();
    std::free(name);
    return result;
}

QString s_callwatchermanager_defaultSaveFileDialog(const QString& caption, const QString& path,
                                                   const QString& filter)
{
    return QFileDialog::getSaveFileName(nullptr, caption, path, filter);
}

// A fixed-size value read from the start of a frame that holds it.
template <typename T>
T s_callwatchermanager_read(const QByteArray& frame)
{
    T value{};
    std::memcpy(&value, frame.constData(), sizeof(T));
    return value;
}

// Bytes a frame needs for a value of @p type.
qsizetype s_callwatchermanager_neededBytes(IOValueType::Value type)
{
    switch (type) {
    case IOValueType::INTEGER:
        return qsizetype(sizeof(qint32));
    case IOValueType::DOUBLE:
        return qsizetype(sizeof(double));
    case IOValueType::BOOL:
        return 1;
    default:
        return 0;
    }
}

} // namespace

CallWatcherManager::SaveFileDialog& CallWatcherManager::saveFileDialog()
{
    static SaveFileDialog dialog = &s_callwatchermanager_defaultSaveFileDialog;
    return dialog;
}


CallWatcherManager::CallWatcherManager(SystemViewToolInstance* instance,
                                       ZqCustomItemListModel<TarnelClass>* fakeTarnelList, QObject* parent)
    : SystemViewToolInstanceController(instance)
{
    assert(fakeTarnelList != nullptr && "fakeTarnelList");
    assert(fakeTarnelList->count() == 1 && "fakeTarnelList holds one item");
    assert(instance != nullptr && "instance");
    assert(instance->systemView() != nullptr && "systemView");
    if (parent != nullptr)
        setParent(parent);

    _ownAgentName = s_callwatchermanager_ownAgentName();

    setinstanceMinimumSize(s_callwatchermanager_minimumWidth, s_callwatchermanager_emptyHeight);
    setinstanceSize(s_callwatchermanager_defaultWidth, s_callwatchermanager_emptyHeight);

    _serviceInfoVMsSorted.setSourceModel(&_serviceInfoVMs);
    _updateRowProxyFlags();

    connect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::serviceEmitted, this,
            &CallWatcherManager::_onServiceEmitted);

    _fakeTarnel = fakeTarnelList->toList().constFirst();
    assert(_fakeTarnel != nullptr && "fakeTarnel");
    connect(_fakeTarnel, &QObject::destroyed, this, &CallWatcherManager::_onFakeTarnelDestroyed);

    _agentsWithTarnel.addSourceModel(fakeTarnelList);
    _agentsWithTarnel.addSourceModel(instance->systemView()->agentInstances());
}


CallWatcherManager::~CallWatcherManager()
{
    clear();
    if (_selectedAgent != nullptr)
        disconnect(_selectedAgent, &QObject::destroyed, this, &CallWatcherManager::_onSelectedAgentDestroyed);
    if (_fakeTarnel != nullptr)
        disconnect(_fakeTarnel, &QObject::destroyed, this, &CallWatcherManager::_onFakeTarnelDestroyed);
}


//
// Selection and options
//

void CallWatcherManager::setselectedAgent(QObject* agent)
{
    if (_selectedAgent == agent)
        return;
    if ((_selectedAgent == nullptr) && (agent != nullptr)) {
        setinstanceMinimumHeight(s_callwatchermanager_minimumHeightWithAgent);
        setinstanceHeight(qMax(instanceHeight(), s_callwatchermanager_heightWithAgent));
    } else if ((_selectedAgent != nullptr) && (agent == nullptr)) {
        setinstanceMinimumHeight(s_callwatchermanager_emptyHeight);
        setinstanceHeight(qMax(instanceHeight(), s_callwatchermanager_emptyHeight));
    }

    if (_selectedAgent != nullptr)
        disconnect(_selectedAgent, &QObject::destroyed, this, &CallWatcherManager::_onSelectedAgentDestroyed);
    _selectedAgent = agent;
    if (_selectedAgent != nullptr)
        connect(_selectedAgent, &QObject::destroyed, this, &CallWatcherManager::_onSelectedAgentDestroyed);
    const bool isTarnel = (_selectedAgent != nullptr) && (_selectedAgent == _fakeTarnel);
    _setselectedAgentIsTarnel(isTarnel);

    clear();

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (isTarnel)
        connect(&handler, &SystemDocumentHandler::serviceEmittedWithArgs, this,
                &CallWatcherManager::_onServiceEmittedWithArgs, Qt::UniqueConnection);
    else
        disconnect(&handler, &SystemDocumentHandler::serviceEmittedWithArgs, this,
                   &CallWatcherManager::_onServiceEmittedWithArgs);
    Q_EMIT selectedAgentChanged();
}


void CallWatcherManager::updateSelectedAgent(QObject* agent)
{
    assert(agent != nullptr && "agent");
    if ((agent == nullptr) || (agent == _selectedAgent))
        return;
    saveData(_exportDataFor(agent), UNDOABLE);
}


void CallWatcherManager::updateMostRecentFirst(bool value)
{
    if (value == _mostRecentFirst)
        return;
    QJsonObject data = exportData();
    data.insert(JSON_KEY_MOST_RECENT_FIRST, value);
    saveData(data, UNDOABLE);
}


void CallWatcherManager::updateShowTimestamps(bool value)
{
    if (value == _showTimestamps)
        return;
    QJsonObject data = exportData();
    data.insert(JSON_KEY_SHOW_TIMESTAMPS, value);
    saveData(data, UNDOABLE);
}


void CallWatcherManager::updateShowArguments(bool value)
{
    if (value == _showArguments)
        return;
    QJsonObject data = exportData();
    data.insert(JSON_KEY_SHOW_ARGUMENTS, value);
    saveData(data, UNDOABLE);
}


void CallWatcherManager::updateFromData(const QJsonObject& data, bool initializing)
{
    Q_UNUSED(initializing)
    _setmostRecentFirst(data.value(JSON_KEY_MOST_RECENT_FIRST).toBool(true));
    _setshowTimestamps(data.value(JSON_KEY_SHOW_TIMESTAMPS).toBool(true));
    _setshowArguments(data.value(JSON_KEY_SHOW_ARGUMENTS).toBool(false));
    _updateRowProxyFlags();

    SystemView* view = instance()->systemView();
    assert(view != nullptr && "systemView");
    QObject* selection = nullptr;
    if (data.contains(JSON_KEY_SELECTED_AGENT_UUID)) {
        const QString uuid = data.value(JSON_KEY_SELECTED_AGENT_UUID).toString();
        if (uuid == TARNEL_UUID) {
            selection = _fakeTarnel;
        } else if (!uuid.isEmpty()) {
            auto* agent = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
            if ((agent != nullptr) && agent->isAgent())
                selection = agent;
        }
    } else if (data.contains(JSON_KEY_SELECTED_AGENT)) {
        const QString name = data.value(JSON_KEY_SELECTED_AGENT).toString();
        if (name == TarnelClass::NAME)
            selection = _fakeTarnel;
        else if (!name.isEmpty())
            selection = view->getAgentByName(name);
        if (name.isEmpty() || (selection != nullptr)) {
            // Written again in the current form; the document has to be saved.
            saveData(_exportDataFor(selection), DIRECT_SILENT);
            SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
        }
    }
    setselectedAgent(selection);
}


QJsonObject CallWatcherManager::exportData() const
{
    return _exportDataFor(_selectedAgent);
}


void CallWatcherManager::onAllInstancesReady()
{
    updateFromData(instanceData(), false);
}


QJsonObject CallWatcherManager::_exportDataFor(const QObject* agent) const
{
    QString uuid;
    if (const auto* classInstance = qobject_cast<const SystemViewClassInstance*>(agent))
        uuid = classInstance->uuid();
    else if (qobject_cast<const TarnelClass*>(agent) != nullptr)
        uuid = TARNEL_UUID;
    return QJsonObject{{JSON_KEY_SELECTED_AGENT_UUID, uuid},
                       {JSON_KEY_MOST_RECENT_FIRST, _mostRecentFirst},
                       {JSON_KEY_SHOW_TIMESTAMPS, _showTimestamps},
                       {JSON_KEY_SHOW_ARGUMENTS, _showArguments}};
}


void CallWatcherManager::_updateRowProxyFlags()
{
    _serviceInfoVMsSorted.setmostRecentFirst(_mostRecentFirst);
    _serviceInfoVMsSorted.setshowTimestamp(_showTimestamps);
    _serviceInfoVMsSorted.setshowArgs(_showArguments);
}


void CallWatcherManager::_setmostRecentFirst(bool value)
{
    if (_mostRecentFirst == value)
        return;
    _mostRecentFirst = value;
    Q_EMIT mostRecentFirstChanged();
}


void CallWatcherManager::_setshowTimestamps(bool value)
{
    if (_showTimestamps == value)
        return;
    _showTimestamps = value;
    Q_EMIT showTimestampsChanged();
}


void CallWatcherManager::_setshowArguments(bool value)
{
    if (_showArguments == value)
        return;
    _showArguments = value;
    Q_EMIT showArgumentsChanged();
}


void CallWatcherManager::_setselectedAgentIsTarnel(bool value)
{
    if (_selectedAgentIsTarnel == value)
        return;
    _selectedAgentIsTarnel = value;
    Q_EMIT selectedAgentIsTarnelChanged();
}


void CallWatcherManager::_setcurrentHistoryLength(qsizetype value)
{
    if (_currentHistoryLength == value)
        return;
    _currentHistoryLength = value;
    Q_EMIT currentHistoryLengthChanged();
}


void CallWatcherManager::_onFakeTarnelDestroyed()
{
    _fakeTarnel = nullptr;
    Q_EMIT fakeTarnelChanged();
}


void CallWatcherManager::_onSelectedAgentDestroyed()
{
    _selectedAgent = nullptr;
    Q_EMIT selectedAgentChanged();
}


//
// Recording
//

void CallWatcherManager::_onServiceEmitted(const QString& agentName, const QString& message)
{
    if (agentName.isEmpty() || message.isEmpty() || (_selectedAgent == nullptr))
        return;
    auto* tarnel = qobject_cast<TarnelClass*>(_selectedAgent);
    auto* selectedInstance = qobject_cast<SystemViewClassInstance*>(_selectedAgent);
    if ((tarnel == nullptr) && (selectedInstance == nullptr))
        return;

    bool isIncoming = true;
    QString otherAgent;
    QString serviceName;
    const QRegularExpressionMatch incoming = s_callwatchermanager_incomingPattern().match(message);
    if (incoming.hasMatch()) {
        otherAgent = incoming.captured(2);
        serviceName = incoming.captured(1);
    } else {
        QRegularExpressionMatch outgoing = s_callwatchermanager_callsPattern().match(message);
        if (!outgoing.hasMatch())
            outgoing = s_callwatchermanager_calledPattern().match(message);
        if (!outgoing.hasMatch()) {
            qWarning() << "Received message has bad format" << Q_FUNC_INFO;
            return;
        }
        isIncoming = false;
        otherAgent = outgoing.captured(1);
        serviceName = outgoing.captured(2);
    }
    if (serviceName.isEmpty() || otherAgent.isEmpty()) {
        qWarning() << "Received invalid message (service name or agent name is empty)" << Q_FUNC_INFO;
        return;
    }

    SystemView* view = instance()->systemView();
    assert(view != nullptr && "systemView");
    if (tarnel != nullptr) {
        // The program called service S of agent agentName.
        if (!isIncoming || (otherAgent != _ownAgentName))
            return;
        SystemViewClassInstance* callee = view->getAgentByName(agentName);
        if ((callee == nullptr) || (callee->classObject() == nullptr))
            return;
        Service* service = callee->classObject()->getService(serviceName);
        if (service == nullptr) {
            qWarning() << "getService returned nullptr for" << serviceName;
            return;
        }
        _addServiceInfo(new ServiceInfo(false, agentName, serviceName,
                                        TarnelUtils::plainTextFromRichText(service->description())));
        Q_EMIT modelUpdated();
        return;
    }

    if (agentName != selectedInstance->name())
        return;
    if (isIncoming) {
        Class* classObject = selectedInstance->classObject();
        if (classObject == nullptr)
            return;
        Service* service = classObject->getService(serviceName);
        if (service == nullptr) {
            qWarning() << "getService returned nullptr for" << serviceName;
            return;
        }
        _addServiceInfo(new ServiceInfo(true, otherAgent, serviceName,
                                        TarnelUtils::plainTextFromRichText(service->description())));
        Q_EMIT modelUpdated();
        return;
    }

    // The selected agent called service S of agent B, or answered B with its reply S.
    QString description;
    bool found = false;
    if (SystemViewClassInstance* callee = view->getAgentByName(otherAgent)) {
        assert(callee->classObject() != nullptr && "classObject");
        Service* service = (callee->classObject() != nullptr) ? callee->classObject()->getService(serviceName)
                                                              : nullptr;
        if (service != nullptr) {
            description = service->description();
            found = true;
        } else {
            qWarning() << "No service named" << serviceName << "in" << otherAgent;
        }
    }
    if (!found && (selectedInstance->classObject() != nullptr)) {
        for (Service* service : selectedInstance->classObject()->getServices()) {
            if (Reply* reply = (service != nullptr) ? service->getReply(serviceName) : nullptr) {
                description = reply->description();
                break;
            }
        }
    }
    _addServiceInfo(new ServiceInfo(false, otherAgent, serviceName, TarnelUtils::plainTextFromRichText(description)));
    Q_EMIT modelUpdated();
}


void CallWatcherManager::_onServiceEmittedWithArgs(const QString& agentUUID, const QString& replyName,
                                                   const QString& token, const QList<QByteArray>& args)
{
    Q_UNUSED(token)
    if ((_selectedAgent == nullptr) || (_selectedAgent != _fakeTarnel))
        return;
    SystemView* view = instance()->systemView();
    assert(view != nullptr && "systemView");

    RunningAgentInfo* runningAgent = view->getExistingRunningAgentInfo(agentUUID);
    if (runningAgent == nullptr) {
        qWarning() << "Agent with uuid" << agentUUID
                   << "doesn't have running agent info in system view. Can't interpret reply" << replyName
                   << "in services observer tool";
        return;
    }

    Reply* reply = nullptr;
    SystemViewClassInstance* classInstance = view->getClassInstanceFromAgentUuid(agentUUID);
    if ((classInstance != nullptr) && (classInstance->classObject() != nullptr)) {
        for (Service* service : classInstance->classObject()->getServices()) {
            reply = (service != nullptr) ? service->getReply(replyName) : nullptr;
            if (reply != nullptr)
                break;
        }
    }
    if (reply == nullptr)
        reply = runningAgent->definitionAsReference().getReply(replyName);
    if (reply == nullptr) {
        qWarning() << "Reply" << replyName << "is not defined in agent defintion or agent class";
        Q_EMIT modelUpdated();
        return;
    }

    auto* serviceInfo = new ServiceInfo(true, runningAgent->agentName(), replyName, reply->description());
    _decodeArguments(serviceInfo, reply, args);
    _addServiceInfo(serviceInfo);
    Q_EMIT modelUpdated();
}


void CallWatcherManager::_decodeArguments(ServiceInfo* serviceInfo, const ServiceCommon* reply,
                                          const QList<QByteArray>& args)
{
    assert(serviceInfo != nullptr && "serviceInfo");
    assert(reply != nullptr && "reply");
    const QList<ServiceArgument*>& declared = reply->argumentsAsReference().toList();
    if (args.size() != declared.size()) {
        serviceInfo->setargumentsErrorMessage(tr("%1 argument(s) received (%2 argument(s) were expected)")
                                                  .arg(args.size())
                                                  .arg(declared.size()));
        return;
    }
    // A peer may send fewer bytes than a value needs: nothing is read past a frame.
    for (qsizetype i = 0; i < args.size(); ++i) {
        assert(declared.at(i) != nullptr && "declared argument");
        const qsizetype needed = s_callwatchermanager_neededBytes(declared.at(i)->valueType());
        if (args.at(i).size() < needed) {
            serviceInfo->setargumentsErrorMessage(
                tr("argument %1: %2 byte(s) received, %3 expected").arg(i + 1).arg(args.at(i).size()).arg(needed));
            return;
        }
    }

    QList<ServiceArgumentInfo*> decoded;
    decoded.reserve(args.size());
    for (qsizetype i = 0; i < args.size(); ++i) {
        ServiceArgument* argument = declared.at(i);
        const QByteArray& frame = args.at(i);
        QVariant value;
        QString prefix;
        switch (argument->valueType()) {
        case IOValueType::INTEGER:
            value = int(s_callwatchermanager_read<qint32>(frame));
            break;
        case IOValueType::DOUBLE:
            value = s_callwatchermanager_read<double>(frame);
            break;
        case IOValueType::STRING: {
            // The frame ends with the text's terminating zero.
            QString text = (frame.size() < 2) ? QString() : QString::fromUtf8(frame.constData(), frame.size() - 1);
            if (frame.size() > MAXIMUM_PAYLOAD_LENGTH) {
                text = QStringLiteral("%1\u2026").arg(text.left(MAXIMUM_PAYLOAD_LENGTH));
                prefix = tr("%1 chars").arg(frame.size() - 1);
            }
            value = text;
            break;
        }
        case IOValueType::BOOL:
            value = (frame.at(0) != 0);
            break;
        case IOValueType::DATA: {
            QString text = QString::fromUtf8(frame);
            if (frame.size() > MAXIMUM_PAYLOAD_LENGTH) {
                text = QStringLiteral("%1\u2026").arg(text.left(MAXIMUM_PAYLOAD_LENGTH));
                prefix = tr("%1 bytes").arg(frame.size());
            }
            value = text;
            break;
        }
        default:
            break;
        }
        decoded.append(new ServiceArgumentInfo(argument, value, prefix));
    }
    serviceInfo->appendArguments(decoded);
}


void CallWatcherManager::_addServiceInfo(ServiceInfo* serviceInfo)
{
    assert(serviceInfo != nullptr && "serviceInfo");
    _serviceInfos.append(serviceInfo);

    const bool isIncoming = serviceInfo->isIncoming();
    const qint64 timestamp = serviceInfo->time().toMSecsSinceEpoch();
    QList<ServiceInfoVM*> rows;
    const QString info = isIncoming
        ? tr("%1 from %2").arg(serviceInfo->serviceName(), serviceInfo->agentName())
        : tr("%1.%2").arg(serviceInfo->agentName(), serviceInfo->serviceName());
    rows.append(new ServiceInfoVM(serviceInfo, isIncoming, timestamp, ServiceInfoType::INFO, info));
    rows.append(new ServiceInfoVM(serviceInfo, isIncoming, timestamp, ServiceInfoType::TIMESTAMP,
                                  QDateTime::fromMSecsSinceEpoch(timestamp).toString(ServiceInfo::TIME_FORMAT)));
    if (serviceInfo->hasArgumentsError())
        rows.append(new ServiceInfoVM(serviceInfo, isIncoming, timestamp, ServiceInfoType::ARGUMENT_ERROR,
                                      serviceInfo->argumentsErrorMessage()));
    for (const ServiceArgumentInfo* argument : serviceInfo->argumentsAsReference()) {
        assert(argument != nullptr && "argument");
        rows.append(new ServiceInfoVM(serviceInfo, isIncoming, timestamp, ServiceInfoType::ARGUMENT,
                                      argument->value().toString()));
    }
    qsizetype added = 0;
    for (ServiceInfoVM* row : std::as_const(rows)) {
        added += row->value().size();
        _rowsOfServiceInfo.insert(serviceInfo, row);
    }

    // The oldest calls go, whole, until the new one fits; the new one always stays.
    qsizetype length = _currentHistoryLength;
    QList<ServiceInfo*> dropped;
    if (!_serviceInfoVMs.isEmpty()) {
        qsizetype rowCount = _serviceInfoVMs.count();
        const QList<ServiceInfo*>& calls = _serviceInfos.toList();
        qsizetype next = 0;
        while (((length + added > MAXIMUM_HISTORY_LENGTH) || (rowCount + rows.size() > MAXIMUM_ROW_COUNT))
               && (next < calls.size()) && (calls.at(next) != serviceInfo)) {
            ServiceInfo* oldest = calls.at(next++);
            for (const ServiceInfoVM* row : _rowsOfServiceInfo.values(oldest))
                length -= row->value().size();
            rowCount -= _rowsOfServiceInfo.count(oldest);
            dropped.append(oldest);
        }
    }

    if (!dropped.isEmpty()) {
        QSet<const ServiceInfo*> droppedCalls;
        for (ServiceInfo* call : std::as_const(dropped))
            droppedCalls.insert(call);
        // Rows are appended call after call: those of the oldest calls come first.
        qsizetype prefix = 0;
        const QList<ServiceInfoVM*>& allRows = _serviceInfoVMs.toList();
        while ((prefix < allRows.size()) && droppedCalls.contains(allRows.at(prefix)->serviceInfo()))
            ++prefix;
        QList<ServiceInfoVM*> droppedRows;
        for (ServiceInfo* call : std::as_const(dropped))
            droppedRows.append(_rowsOfServiceInfo.values(call));
        if (prefix == droppedRows.size()) {
            _serviceInfoVMs.erase(_serviceInfoVMs.constBegin(), _serviceInfoVMs.constBegin() + prefix);
        } else {
            for (ServiceInfoVM* row : std::as_const(droppedRows))
                _serviceInfoVMs.remove(row);
        }
        qDeleteAll(droppedRows);
        for (ServiceInfo* call : std::as_const(dropped)) {
            _rowsOfServiceInfo.remove(call);
            _serviceInfos.remove(call);
            delete call;
        }
    }

    _serviceInfoVMs.append(rows);
    _setcurrentHistoryLength(length + added);
}


void CallWatcherManager::clear()
{
    _rowsOfServiceInfo.clear();
    _serviceInfos.deleteAllItems();
    _serviceInfoVMs.deleteAllItems();
    _setcurrentHistoryLength(0);
}


//
// Export
//

QString CallWatcherManager::csvField(const QString& text)
{
    const bool needsQuotes = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}


void CallWatcherManager::download(QString agentName)
{
    if (_serviceInfos.isEmpty())
        return;
    const QString fileName = QStringLiteral("%1_services_export_%2.csv")
                                 .arg(agentName.replace(QLatin1Char(' '), QLatin1Char('-')),
                                      QTime::currentTime().toString(QStringLiteral("HH.mm.ss.zzz")));
    const QString proposed =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(fileName);
    const SaveFileDialog& dialog = saveFileDialog();
    const QString path = dialog ? dialog(tr("Save file"), proposed, tr("CSV (*.csv)")) : QString();
    if (path.isEmpty())
        return;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Unable to open file" << path;
        return;
    }

    const QMutexLocker lock(&_mutex);
    qsizetype argumentCount = 0;
    for (const ServiceInfo* call : _serviceInfos)
        argumentCount = qMax(argumentCount, call->argumentsAsReference().count());

    QStringList header{QStringLiteral("Time; Agent name; Service name; Direction")};
    for (qsizetype i = 1; i <= argumentCount; ++i) {
        header.append(QStringLiteral("Argument %1 name").arg(i));
        header.append(QStringLiteral("Argument %1 value").arg(i));
    }
    QByteArray content = header.join(s_callwatchermanager_csvSeparator).toUtf8() + '\n';
    for (const ServiceInfo* call : _serviceInfos) {
        QStringList fields{call->time().toString(ServiceInfo::TIME_FORMAT), csvField(call->agentName()),
                           csvField(call->serviceName()),
                           call->isIncoming() ? QStringLiteral("incoming") : QStringLiteral("outgoing")};
        for (const ServiceArgumentInfo* argument : call->argumentsAsReference()) {
            fields.append(csvField((argument->argument() != nullptr) ? argument->argument()->name()
                                                                     : QStringLiteral("N/A")));
            fields.append(csvField(argument->value().toString()));
        }
        content += fields.join(s_callwatchermanager_csvSeparator).toUtf8() + '\n';
    }
    if (file.write(content) != content.size())
        qWarning() << "Unable to write file" << path;
}


//
// Painting
//

void CallWatcherManager::paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const
{
    const SystemViewToolInstance* tool = instance();
    assert(tool != nullptr && "instance");
    tool->defaultPaintInstance(painter, palette, false, false, false, true);

    QString value;
    QString placeholder;
    bool highlighted = false;
    if (const auto* tarnel = qobject_cast<const TarnelClass*>(_selectedAgent)) {
        value = tarnel->name();
        highlighted = true;
    } else if (const auto* agent = qobject_cast<const SystemViewClassInstance*>(_selectedAgent)) {
        value = agent->name();
    } else {
        placeholder = tr("Select an agent");
    }
    TarnelUtils::paintComboboxJetSmallDark(painter, QPointF(s_callwatchermanager_selectorX, s_callwatchermanager_selectorY),
                                           tool->width() - 2 * s_callwatchermanager_selectorX,
                                           s_callwatchermanager_selectorHeight, value, placeholder, highlighted);
}
