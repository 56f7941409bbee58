/*
 * Keeps the palette pointers of the system view and offers helpers that raise instances and build
 * a log stream address. The setters share _setPalette(), which ties each stored pointer to the
 * destroyed signal of its palette; the matching slot then clears the pointer and reports the
 * change, so that no getter returns a palette already destroyed.
 */
#include "systemviewutils.h"

#include <QDebug>
#include <QHostAddress>
#include <QJSEngine>

#include <cassert>

#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>

namespace {
// Step between a raised instance and the sibling it is raised above.
constexpr double s_utilsRaiseStep = 0.01;
constexpr int s_utilsLargestPort = 65535;
} // namespace


SystemViewUtils& SystemViewUtils::instance()
{
    static SystemViewUtils utils;
    return utils;
}


QObject* SystemViewUtils::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


SystemViewUtils::SystemViewUtils(QObject* parent)
    : QObject(parent)
{
    // The object is a function-local static: an engine that took ownership, as engines do with
    // singletons from a factory, would delete memory that new never allocated.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


SystemViewUtils::~SystemViewUtils() = default;


// Each property passes its own destroyed slot, since one palette may be stored in two properties,
// for example as dark and current; disconnecting one slot then leaves the other property's
// connection in place.
void SystemViewUtils::_setPalette(SystemViewThemePalette*& stored, SystemViewThemePalette* palette,
                                  void (SystemViewUtils::*onDestroyed)(), void (SystemViewUtils::*changed)())
{
    if (stored == palette)
        return;
    // Without this, the later destruction of a replaced palette would clear the pointer to its
    // successor.
    if (stored != nullptr)
        disconnect(stored, &QObject::destroyed, this, onDestroyed);
    stored = palette;
    if (stored != nullptr)
        connect(stored, &QObject::destroyed, this, onDestroyed);
    Q_EMIT(this->*changed)();
}


void SystemViewUtils::setcurrentPalette(SystemViewThemePalette* palette)
{
    _setPalette(_currentPalette, palette, &SystemViewUtils::_oncurrentPaletteDestroyed,
                &SystemViewUtils::currentPaletteChanged);
}


void SystemViewUtils::setdarkPalette(SystemViewThemePalette* palette)
{
    _setPalette(_darkPalette, palette, &SystemViewUtils::_ondarkPaletteDestroyed, &SystemViewUtils::darkPaletteChanged);
}


void SystemViewUtils::setlightPalette(SystemViewThemePalette* palette)
{
    _setPalette(_lightPalette, palette, &SystemViewUtils::_onlightPaletteDestroyed,
                &SystemViewUtils::lightPaletteChanged);
}


void SystemViewUtils::_oncurrentPaletteDestroyed()
{
    _currentPalette = nullptr;
    Q_EMIT currentPaletteChanged();
}


void SystemViewUtils::_ondarkPaletteDestroyed()
{
    _darkPalette = nullptr;
    Q_EMIT darkPaletteChanged();
}


void SystemViewUtils::_onlightPaletteDestroyed()
{
    _lightPalette = nullptr;
    Q_EMIT lightPaletteChanged();
}


void SystemViewUtils::raiseInstanceAndAncestors(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    SystemViewBaseInstance* current = instance;
    // With an item in group A inside group B, A raises the item, then B raises A; B has no parent
    // and ends the loop. A top-level instance changes nothing.
    for (SystemViewBaseGroupInstance* group = current->parentGroup(); group != nullptr;
         group = current->parentGroup()) {
        group->raiseInstance(current, s_utilsRaiseStep);
        current = group;
    }
}


QString SystemViewUtils::logStreamEndpoint(RunningAgentInfo* agentInfo) const
{
    if ((agentInfo == nullptr) || (agentInfo->host() == nullptr) || (agentInfo->peer() == nullptr))
        return QString();
    const QString address = agentInfo->host()->ipAddress();
    const QString announcedPort = agentInfo->peer()->logPort();
    bool isNumber = false;
    const int port = announcedPort.toInt(&isNumber);
    // setAddress() parses literals and looks up no names, so "localhost" is refused. toInt()
    // clears isNumber for text such as "abc", while "70000" parses but exceeds the port limit.
    if (!QHostAddress().setAddress(address) || !isNumber || (port < 1) || (port > s_utilsLargestPort)) {
        qWarning() << "warning: No log stream for peer" << agentInfo->peer()->uuid()
                   << ": its address" << address << "or its log port" << announcedPort << "is not valid";
        return QString();
    }
    return QStringLiteral("tcp://%1:%2").arg(address).arg(port);
}
