#ifndef HOST_H
#define HOST_H

#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One computer seen on the bus, found by its IP address.
 *
 * `isLocalMachine` (its address is the network configuration's current one) and
 * `hasLauncher` (a launcher peer runs there) are computed on each read; every
 * change of the configuration's address emits `isLocalMachineChanged`.
 *
 * Owned by the system document (the local machine's entry included); native
 * ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Host : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(QString macAddress READ macAddress NOTIFY macAddressChanged)
    Q_PROPERTY(QString hostName READ hostName NOTIFY hostNameChanged)
    Q_PROPERTY(QString launcherUUID READ launcherUUID NOTIFY launcherUUIDChanged)
    Q_PROPERTY(bool isLocalMachine READ isLocalMachine NOTIFY isLocalMachineChanged)
    Q_PROPERTY(bool hasLauncher READ hasLauncher NOTIFY hasLauncherChanged)

public:
    Host(const QString& ipAddress, const QString& hostName, QObject* parent = nullptr);
    ~Host() override;

    QString ipAddress() const { return _ipAddress; }
    void setipAddress(const QString& value);
    QString macAddress() const { return _macAddress; }
    void setmacAddress(const QString& value);
    QString hostName() const { return _hostName; }
    void sethostName(const QString& value);
    /// Peer UUID of the launcher of this computer; empty when it has none.
    QString launcherUUID() const { return _launcherUUID; }
    void setlauncherUUID(const QString& value);

    bool isLocalMachine() const;
    bool hasLauncher() const { return !_launcherUUID.isEmpty(); }

    /// A copy without parent, MAC address and launcher included; the caller owns it.
    Host* clone() const;

Q_SIGNALS:
    void ipAddressChanged();
    void macAddressChanged();
    void hostNameChanged();
    void launcherUUIDChanged();
    void isLocalMachineChanged();
    void hasLauncherChanged();

private Q_SLOTS:
    void _onipAddressDestroyed(QObject* object);
    void _onmacAddressDestroyed(QObject* object);
    void _onhostNameDestroyed(QObject* object);
    void _onlauncherUUIDDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(Host)

    QString _ipAddress;
    QString _macAddress;
    QString _hostName;
    QString _launcherUUID;
};

#endif // HOST_H
