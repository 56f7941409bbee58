#include "logstreammanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <QUrl>

#include <new>

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/logs/logstream/logstream.h>

LogStreamManager& LogStreamManager::instance()
{
    static LogStreamManager manager;
    return manager;
}


QObject* LogStreamManager::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


LogStreamManager::LogStreamManager()
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    _logTypes.fillWithAllEnumValues();
}


LogStreamManager::~LogStreamManager()
{
    const QList<TarnelLogStreamQuickView*> windows = _openedLogStreams.toList();
    _openedLogStreams.clear();
    // Windows cannot be torn down once the application object is gone (a manager
    // destroyed at process exit): the process is ending, they are left to it.
    if (QCoreApplication::instance() != nullptr)
        qDeleteAll(windows);
}


void LogStreamManager::openLogStream(RunningAgentInfo* instance, const QString& hostName,
                                     const QString& subscriberAddress)
{
    if (instance == nullptr)
        qFatal("%s: error: the running agent must not be null (%s:%d)", Q_FUNC_INFO, __FILE__, __LINE__);
    // The agent's name and its host's name come from its peer's announcement: a stream
    // needs both, and an address, so an agent that left one empty gets no window.
    if (instance->agentName().isEmpty() || hostName.isEmpty() || subscriberAddress.isEmpty()) {
        qWarning() << "warning: No log stream for agent" << instance->agentUuid()
                   << ": its name, its host name or its log address is empty";
        return;
    }

    for (TarnelLogStreamQuickView* window : _openedLogStreams) {
        LogStream* stream = window->logStream();
        if ((stream == nullptr) || (stream->agentUUID() != instance->agentUuid()) || (stream->hostName() != hostName)
            || (stream->subscriberAddress() != subscriberAddress))
            continue;
        if (window->windowStates().testFlag(Qt::WindowMinimized))
            window->showNormal();
        window->raise();
        window->requestActivate();
        return;
    }

    auto* stream = new LogStream(instance->agentName(), instance->agentUuid(), hostName, subscriberAddress, nullptr);
    auto* window = new (std::nothrow) TarnelLogStreamQuickView(stream, nullptr);
    if (window == nullptr) {
        qCritical() << Q_FUNC_INFO << "error: failed to create a new TarnelLogStreamQuickView";
        delete stream;
        return;
    }
    window->loadSource(QUrl(QStringLiteral("qrc:/qml/LogStreamWindowContent.qml")));
    _openedLogStreams.append(window);
    window->show();
}


void LogStreamManager::closeAllLogStreams()
{
    const QList<TarnelLogStreamQuickView*> windows = _openedLogStreams.toList();
    for (TarnelLogStreamQuickView* window : windows)
        window->close();
}
