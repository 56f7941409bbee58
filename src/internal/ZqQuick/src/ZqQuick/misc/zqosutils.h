#ifndef ZQOSUTILS_H
#define ZQOSUTILS_H

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <ZqQuick/zqquick_export.h>

class QQmlEngine;
class QJSEngine;
class QQuickWindow;

/**
 * @brief What the component library knows of the operating system.
 *
 * Process-wide singleton (instance(), QML singleton "ZqOSUtils") of the
 * platform variant chosen at build time. It tells the processor name, the
 * number of hardware threads, the installed memory and whether the program
 * runs emulated, and turns the system's sleep, wake and session lock
 * notifications into the signals below (isAwake and isUserSessionLocked
 * follow them). The per-window hooks (title-bar colours, menu items,
 * energy-efficiency features) do nothing unless a variant fills them.
 *
 * Values that cannot be read keep their defaults: cpuName "Unknown",
 * physicalMemory 0, emulateX8664 false. GUI thread only.
 */
class ZQQUICK_EXPORT ZqOSUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickWindow* currentWindow READ currentWindow WRITE setcurrentWindow NOTIFY currentWindowChanged)
    Q_PROPERTY(bool isAwake READ isAwake NOTIFY isAwakeChanged)
    Q_PROPERTY(bool isUserSessionLocked READ isUserSessionLocked NOTIFY isUserSessionLockedChanged)
    Q_PROPERTY(bool hasEnergyEfficiencyFeatures READ hasEnergyEfficiencyFeatures NOTIFY hasEnergyEfficiencyFeaturesChanged)
    Q_PROPERTY(bool preventEnergyEfficiencyFeatures READ preventEnergyEfficiencyFeatures WRITE setpreventEnergyEfficiencyFeatures NOTIFY preventEnergyEfficiencyFeaturesChanged)
    Q_PROPERTY(QString cpuName READ cpuName CONSTANT)
    Q_PROPERTY(unsigned int cpuCores READ cpuCores CONSTANT)
    Q_PROPERTY(quint64 physicalMemory READ physicalMemory CONSTANT)
    Q_PROPERTY(bool emulateX8664 READ emulateX8664 CONSTANT)

public:
    /// The singleton of the platform variant, destroyed at process exit.
    static ZqOSUtils& instance();
    /// QML singleton factory: the process-wide instance, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~ZqOSUtils() override;

    /// Window whose native handle receives the session notifications;
    /// cleared (and notified) when the window is destroyed.
    QQuickWindow* currentWindow() const;
    virtual void setcurrentWindow(QQuickWindow* value);

    bool isAwake() const;
    void setisAwake(bool value);

    bool isUserSessionLocked() const;
    void setisUserSessionLocked(bool value);

    bool hasEnergyEfficiencyFeatures() const;
    void sethasEnergyEfficiencyFeatures(bool value);

    bool preventEnergyEfficiencyFeatures() const;
    /// On a change, disables (true) or re-enables (false) the system's
    /// energy-efficiency features before notifying.
    void setpreventEnergyEfficiencyFeatures(bool value);

    const QString& cpuName() const;
    unsigned int cpuCores() const;
    /// Installed memory in bytes, 0 when unknown.
    quint64 physicalMemory() const;
    bool emulateX8664() const;

    /// Removes the menu items that the system adds to windows; no-op here.
    virtual void removeOSGeneratedMenuItems();
    /// Title-bar colours of a window; no-op unless a variant supports it.
    virtual void setWindowTitleBarColor(QQuickWindow* window, const QColor& color);
    virtual void setWindowTitleColor(QQuickWindow* window, const QColor& color);

Q_SIGNALS:
    void currentWindowChanged();
    void isAwakeChanged();
    void isUserSessionLockedChanged();
    void hasEnergyEfficiencyFeaturesChanged();
    void preventEnergyEfficiencyFeaturesChanged();
    void systemSleep();
    void systemWake();
    void userSessionLocked();
    void userSessionUnlocked();

protected:
    explicit ZqOSUtils(QObject* parent = nullptr);

    virtual void _enableEnergyEfficiencyFeatures();
    virtual void _disableEnergyEfficiencyFeatures();

protected Q_SLOTS:
    void _onSystemSleep();
    void _onSystemWake();
    void _onUserSessionLocked();
    void _onUserSessionUnlocked();

private Q_SLOTS:
    void _oncurrentWindowDestroyed();
    void _onisAwakeDestroyed();
    void _onisUserSessionLockedDestroyed();
    void _onhasEnergyEfficiencyFeaturesDestroyed();

protected:
    // Filled by the platform variant's constructor.
    QString _cpuName = QStringLiteral("Unknown");
    unsigned int _cpuCores = 0;
    quint64 _physicalMemory = 0;
    bool _emulateX8664 = false;

private:
    QQuickWindow* _currentWindow = nullptr;
    bool _isAwake = true;
    bool _isUserSessionLocked = false;
    bool _hasEnergyEfficiencyFeatures = false;
    bool _preventEnergyEfficiencyFeatures = false;
};

#endif // ZQOSUTILS_H
