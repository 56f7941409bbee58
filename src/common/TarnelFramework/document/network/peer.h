#ifndef PEER_H
#define PEER_H

#include <QObject>
#include <QPointer>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class Host;

/**
 * @brief One process present on the bus, on its host.
 *
 * The host is not owned: it is followed through its `destroyed` signal and the
 * pointer cleared (with `hostChanged`). Owned by the system document; native
 * ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Peer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Host* host READ host NOTIFY hostChanged)
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged)
    Q_PROPERTY(QString commandLine READ commandLine NOTIFY commandLineChanged)
    Q_PROPERTY(QString logPort READ logPort NOTIFY logPortChanged)

public:
    /// @p host must not be null; `logPort` is set afterwards.
    Peer(Host* host, const QString& uuid, const QString& tcpEndpoint, const QString& commandLine,
         const QString& protocol, const QString& libraryVersion, QObject* parent = nullptr);
    /// A peer rebuilt from a command line; the caller sets its uuid.
    Peer(Host* host, const QString& commandLine, QObject* parent = nullptr);
    ~Peer() override;

    Host* host() const { return _host; }
    void sethost(Host* host);
    QString uuid() const { return _uuid; }
    void setuuid(const QString& value);
    QString commandLine() const { return _commandLine; }
    void setcommandLine(const QString& value);
    QString tcpEndpoint() const { return _tcpEndpoint; }
    void settcpEndpoint(const QString& value);
    QString protocol() const { return _protocol; }
    void setprotocol(const QString& value);
    QString libraryVersion() const { return _libraryVersion; }
    void setlibraryVersion(const QString& value);
    QString logPort() const { return _logPort; }
    void setlogPort(const QString& value);

Q_SIGNALS:
    void hostChanged();
    void uuidChanged();
    void commandLineChanged();
    void tcpEndpointChanged();
    void protocolChanged();
    void libraryVersionChanged();
    void logPortChanged();

private Q_SLOTS:
    void _onhostDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(Peer)

    Host* _host = nullptr;
    QString _uuid;
    QString _commandLine;
    QString _tcpEndpoint;
    QString _protocol;
    QString _libraryVersion;
    QString _logPort;
};

#endif // PEER_H
