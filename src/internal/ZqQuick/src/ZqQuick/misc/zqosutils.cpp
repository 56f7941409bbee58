/*
 * Holds the state common to the platform variants and hands out the one instance that C++ and QML
 * share. The constructor connects the sleep, wake and session signals to slots that store the new
 * state through the setters, so a property's change signal goes out only when its value really
 * changes. The energy-efficiency hooks are empty here; they are called when the prevent flag
 * changes, on sleep and on wake, and take effect only where a variant overrides them.
 */
#include "zqosutils.h"

#include <QJSEngine>
#include <QQuickWindow>

#include <thread>

#include <ZqQuick/misc/zqlinuxutils.h>

// The first call constructs the variant, so /proc is read at that moment; later calls return the
// same object.
ZqOSUtils& ZqOSUtils::instance()
{
    // Only the Linux variant is built: the other platforms' system services
    // are not part of this program.
    static ZqLinuxUtils utils;
    return utils;
}

QObject* ZqOSUtils::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

// hardware_concurrency() may return 0 when the number of threads cannot be determined, so
// cpuCores() can be 0 as well.
ZqOSUtils::ZqOSUtils(QObject* parent)
    : QObject(parent)
    , _cpuCores(std::thread::hardware_concurrency())
{
    // An engine takes ownership of what a singleton factory returns unless told otherwise; it
    // would then delete an object with static storage.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    connect(this, &ZqOSUtils::systemSleep, this, &ZqOSUtils::_onSystemSleep);
    connect(this, &ZqOSUtils::systemWake, this, &ZqOSUtils::_onSystemWake);
    connect(this, &ZqOSUtils::userSessionLocked, this, &ZqOSUtils::_onUserSessionLocked);
    connect(this, &ZqOSUtils::userSessionUnlocked, this, &ZqOSUtils::_onUserSessionUnlocked);
}

ZqOSUtils::~ZqOSUtils()
{
    disconnect(this, &ZqOSUtils::systemSleep, this, &ZqOSUtils::_onSystemSleep);
    disconnect(this, &ZqOSUtils::systemWake, this, &ZqOSUtils::_onSystemWake);
    disconnect(this, &ZqOSUtils::userSessionLocked, this, &ZqOSUtils::_onUserSessionLocked);
    disconnect(this, &ZqOSUtils::userSessionUnlocked, this, &ZqOSUtils::_onUserSessionUnlocked);

    // _oncurrentWindowDestroyed() clears the pointer, so a non-null value here means that the
    // window still exists.
    if (_currentWindow != nullptr)
        disconnect(_currentWindow, &QObject::destroyed, this, &ZqOSUtils::_oncurrentWindowDestroyed);
}

QQuickWindow* ZqOSUtils::currentWindow() const
{
    return _currentWindow;
}

void ZqOSUtils::setcurrentWindow(QQuickWindow* value)
{
    // Setting the same window again must stop here: a second connection would run the destroyed
    // slot twice.
    if (_currentWindow == value)
        return;

    // Without this, the later destruction of the old window would clear the pointer to the new
    // one.
    if (_currentWindow != nullptr)
        disconnect(_currentWindow, &QObject::destroyed, this, &ZqOSUtils::_oncurrentWindowDestroyed);

    _currentWindow = value;

    if (_currentWindow != nullptr)
        connect(_currentWindow, &QObject::destroyed, this, &ZqOSUtils::_oncurrentWindowDestroyed);

    Q_EMIT currentWindowChanged();
}

bool ZqOSUtils::isAwake() const
{
    return _isAwake;
}

void ZqOSUtils::setisAwake(bool value)
{
    // Two systemSleep signals in a row emit isAwakeChanged() once: the second finds the value
    // already false.
    if (_isAwake == value)
        return;

    _isAwake = value;
    Q_EMIT isAwakeChanged();
}

bool ZqOSUtils::isUserSessionLocked() const
{
    return _isUserSessionLocked;
}

void ZqOSUtils::setisUserSessionLocked(bool value)
{
    if (_isUserSessionLocked == value)
        return;

    _isUserSessionLocked = value;
    Q_EMIT isUserSessionLockedChanged();
}

bool ZqOSUtils::hasEnergyEfficiencyFeatures() const
{
    return _hasEnergyEfficiencyFeatures;
}

void ZqOSUtils::sethasEnergyEfficiencyFeatures(bool value)
{
    if (_hasEnergyEfficiencyFeatures == value)
        return;

    _hasEnergyEfficiencyFeatures = value;
    Q_EMIT hasEnergyEfficiencyFeaturesChanged();
}

bool ZqOSUtils::preventEnergyEfficiencyFeatures() const
{
    return _preventEnergyEfficiencyFeatures;
}

void ZqOSUtils::setpreventEnergyEfficiencyFeatures(bool value)
{
    if (_preventEnergyEfficiencyFeatures == value)
        return;

    // Stored before the hook runs, so an override that reads the flag sees the new value.
    _preventEnergyEfficiencyFeatures = value;
    if (value)
        _disableEnergyEfficiencyFeatures();
    else
        _enableEnergyEfficiencyFeatures();

    Q_EMIT preventEnergyEfficiencyFeaturesChanged();
}

const QString& ZqOSUtils::cpuName() const
{
    return _cpuName;
}

unsigned int ZqOSUtils::cpuCores() const
{
    return _cpuCores;
}

quint64 ZqOSUtils::physicalMemory() const
{
    return _physicalMemory;
}

bool ZqOSUtils::emulateX8664() const
{
    return _emulateX8664;
}

void ZqOSUtils::removeOSGeneratedMenuItems()
{
}

void ZqOSUtils::setWindowTitleBarColor(QQuickWindow* window, const QColor& color)
{
    Q_UNUSED(window)
    Q_UNUSED(color)
}

void ZqOSUtils::setWindowTitleColor(QQuickWindow* window, const QColor& color)
{
    Q_UNUSED(window)
    Q_UNUSED(color)
}

void ZqOSUtils::_enableEnergyEfficiencyFeatures()
{
}

void ZqOSUtils::_disableEnergyEfficiencyFeatures()
{
}

void ZqOSUtils::_onSystemSleep()
{
    setisAwake(false);
    // The prevent flag is left untouched, which lets _onSystemWake() know whether to disable the
    // features again.
    _enableEnergyEfficiencyFeatures();
}

void ZqOSUtils::_onSystemWake()
{
    setisAwake(true);
    // Waking up re-enables the system's throttling; the user asked for it
    // to stay off.
    if (_preventEnergyEfficiencyFeatures)
        _disableEnergyEfficiencyFeatures();
}

void ZqOSUtils::_onUserSessionLocked()
{
    setisUserSessionLocked(true);
}

void ZqOSUtils::_onUserSessionUnlocked()
{
    setisUserSessionLocked(false);
}

void ZqOSUtils::_oncurrentWindowDestroyed()
{
    // destroyed() comes from the QObject destructor, when the window part of the object is already
    // gone: only forget the pointer, never call through it.
    _currentWindow = nullptr;
    Q_EMIT currentWindowChanged();
}

void ZqOSUtils::_onisAwakeDestroyed()
{
}

void ZqOSUtils::_onisUserSessionLockedDestroyed()
{
}

void ZqOSUtils::_onhasEnergyEfficiencyFeaturesDestroyed()
{
}
