/*
 * Describes one process on the bus through plain text values and a pointer to the host it runs on.
 * Setters signal only on a real change. The host is the one value that can vanish by itself, so it
 * goes through a tracked pointer, and its destruction is reported like any other host change.
 */
#include "peer.h"

#include <QJSEngine>

#include <cassert>

#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

Peer::Peer(Host* host, const QString& uuid, const QString& tcpEndpoint, const QString& commandLine,
           const QString& protocol, const QString& libraryVersion, QObject* parent)
    : QObject(parent)
    , _uuid(uuid)
    , _commandLine(commandLine)
    , _tcpEndpoint(tcpEndpoint)
    , _protocol(protocol)
    , _libraryVersion(libraryVersion)
{
    assert(host != nullptr);
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    sethost(host);
}

// Passes through the full constructor, so the host must not be null here either; UUID, endpoint,
// protocol and library version start empty.
Peer::Peer(Host* host, const QString& commandLine, QObject* parent)
    : Peer(host, QString(), QString(), commandLine, QString(), QString(), parent)
{
}

Peer::~Peer() = default;

void Peer::sethost(Host* host)
{
    if (TarnelInternal::setTrackedPointer(this, _host, host, &Peer::_onhostDestroyed))
        Q_EMIT hostChanged();
}

// The Host part is already destroyed when this runs, so the pointer is only cleared. From then on
// host() returns null, which hostChanged listeners must expect.
void Peer::_onhostDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _host = nullptr;
    Q_EMIT hostChanged();
}

void Peer::setuuid(const QString& value)
{
    if (_uuid == value)
        return;
    _uuid = value;
    Q_EMIT uuidChanged();
}

void Peer::setcommandLine(const QString& value)
{
    if (_commandLine == value)
        return;
    _commandLine = value;
    Q_EMIT commandLineChanged();
}

void Peer::settcpEndpoint(const QString& value)
{
    if (_tcpEndpoint == value)
        return;
    _tcpEndpoint = value;
    Q_EMIT tcpEndpointChanged();
}

void Peer::setprotocol(const QString& value)
{
    if (_protocol == value)
        return;
    _protocol = value;
    Q_EMIT protocolChanged();
}

void Peer::setlibraryVersion(const QString& value)
{
    if (_libraryVersion == value)
        return;
    _libraryVersion = value;
    Q_EMIT libraryVersionChanged();
}

void Peer::setlogPort(const QString& value)
{
    if (_logPort == value)
        return;
    _logPort = value;
    Q_EMIT logPortChanged();
}
