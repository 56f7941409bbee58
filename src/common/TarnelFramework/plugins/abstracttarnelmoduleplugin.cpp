/*
 * Keeps the list of an extension's open view instances and decides, for each opening, whether to
 * reuse one or to create another. The three instance settings steer that choice in openWith(),
 * which passes the object and arguments on, places a secondary window before showing it and
 * records the opening. Application and system notifications are relayed from here to the instances
 * in the list. An instance leaves the list when its window reports its destruction, or when
 * clear(), the destructor or the end of the application deletes them all.
 */
#include "abstracttarnelmoduleplugin.h"

#include <QDebug>
#include <QGuiApplication>
#include <QJSEngine>
#include <QWindow>

#include <TarnelFramework/global/analytics.h>

namespace {

// Added to the active window's position: with that window at (100, 50), the new one goes to (120,
// 70).
const QPoint s_extensionDefaultSecondaryWindowOffset(20, 20);

} // namespace


AbstractTarnelModulePlugin::AbstractTarnelModulePlugin(QObject* parent)
    : QObject(parent)
{
    // Without this the QML engine could take ownership of a parentless plug-in handed to it and
    // garbage-collect it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


AbstractTarnelModulePlugin::~AbstractTarnelModulePlugin()
{
    clear();
}


void AbstractTarnelModulePlugin::setname(const QString& value)
{
    // The setters share this pattern: the signal is emitted on a real change only, so setting the
    // same value again does not re-evaluate bindings.
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged();
}


// Windows already open are left alone; the setting is read again at the next openWith().
void AbstractTarnelModulePlugin::setallowsMultipleInstances(bool value)
{
    if (_allowsMultipleInstances == value)
        return;
    _allowsMultipleInstances = value;
    Q_EMIT allowsMultipleInstancesChanged();
}


void AbstractTarnelModulePlugin::setdistinguishesBetweenPrimaryAndSecondaryInstances(bool value)
{
    if (_distinguishesBetweenPrimaryAndSecondaryInstances == value)
        return;
    _distinguishesBetweenPrimaryAndSecondaryInstances = value;
    Q_EMIT distinguishesBetweenPrimaryAndSecondaryInstancesChanged();
}


void AbstractTarnelModulePlugin::setonlyOneInstancePerObject(bool value)
{
    if (_onlyOneInstancePerObject == value)
        return;
    _onlyOneInstancePerObject = value;
    Q_EMIT onlyOneInstancePerObjectChanged();
}


void AbstractTarnelModulePlugin::setisInModulesMenu(bool value)
{
    if (_isInModulesMenu == value)
        return;
    _isInModulesMenu = value;
    Q_EMIT isInModulesMenuChanged();
}


void AbstractTarnelModulePlugin::setmodulesMenuLabel(const QString& value)
{
    if (_modulesMenuLabel == value)
        return;
    _modulesMenuLabel = value;
    Q_EMIT modulesMenuLabelChanged();
}


void AbstractTarnelModulePlugin::setmodulesMenuIcon(const QUrl& value)
{
    if (_modulesMenuIcon == value)
        return;
    _modulesMenuIcon = value;
    Q_EMIT modulesMenuIconChanged();
}


void AbstractTarnelModulePlugin::sethasShortcut(bool value)
{
    if (_hasShortcut == value)
        return;
    _hasShortcut = value;
    Q_EMIT hasShortcutChanged();
}


void AbstractTarnelModulePlugin::setshortcutIndex(qint64 value)
{
    if (_shortcutIndex == value)
        return;
    _shortcutIndex = value;
    Q_EMIT shortcutIndexChanged();
}


void AbstractTarnelModulePlugin::setshortcutQmlItemUrl(const QUrl& value)
{
    if (_shortcutQmlItemUrl == value)
        return;
    _shortcutQmlItemUrl = value;
    Q_EMIT shortcutQmlItemUrlChanged();
}


QString AbstractTarnelModulePlugin::jsonTag() const
{
    return QString();
}


QJsonObject AbstractTarnelModulePlugin::exportToJson() const
{
    return QJsonObject();
}


void AbstractTarnelModulePlugin::loadFromJson(const QJsonObject& json, QList<JsonDocumentError>& errors)
{
    Q_UNUSED(json)
    Q_UNUSED(errors)
}


void AbstractTarnelModulePlugin::onSystemDocumentReady()
{
}


void AbstractTarnelModulePlugin::onSystemDocumentCleared()
{
}


bool AbstractTarnelModulePlugin::canAddUndoRedoOnInstanceDeletion() const
{
    return false;
}


// Does nothing, in keeping with the false returned by canAddUndoRedoOnInstanceDeletion(); a
// plug-in that supports undo overrides both.
void AbstractTarnelModulePlugin::addUndoRedoOnInstanceDeletion(QUndoStack* stack, SystemView* view,
                                                               SystemViewBaseInstance* instance)
{
    Q_UNUSED(stack)
    Q_UNUSED(view)
    Q_UNUSED(instance)
}


template<typename Notification>
void AbstractTarnelModulePlugin::_relay(Notification notification)
{
    // A copy: an instance may react by closing its window.
    const QList<AbstractTarnelModuleViewInstance*> instances = _instances.toList();
    // An instance whose window goes away during the loop is removed from _instances but deleted
    // later, so its pointer in the copy can still be called.
    for (AbstractTarnelModuleViewInstance* instance : instances)
        (instance->*notification)();
}


void AbstractTarnelModulePlugin::onApplicationAboutToQuit()
{
    if (_instances.count() == 0)
        return;
    _relay(&AbstractTarnelModuleViewInstance::onApplicationAboutToQuit);
    // Comes after the whole relay, so that no instance is deleted before the others have been
    // told.
    _instances.deleteAllItems();
}


void AbstractTarnelModulePlugin::onApplicationCrashed()
{
    // Unlike at a normal quit, the instances stay in the list afterwards.
    _relay(&AbstractTarnelModuleViewInstance::onApplicationCrashed);
}


void AbstractTarnelModulePlugin::onApplicationKilled()
{
    _relay(&AbstractTarnelModuleViewInstance::onApplicationKilled);
}


void AbstractTarnelModulePlugin::onSystemSleep()
{
    _relay(&AbstractTarnelModuleViewInstance::onSystemSleep);
}


void AbstractTarnelModulePlugin::onSystemWake()
{
    _relay(&AbstractTarnelModuleViewInstance::onSystemWake);
}


bool AbstractTarnelModulePlugin::offsetSecondaryWindows() const
{
    return true;
}


QPoint AbstractTarnelModulePlugin::secondaryWindowOffset() const
{
    return s_extensionDefaultSecondaryWindowOffset;
}


bool AbstractTarnelModulePlugin::overrideSizeOfSecondaryWindows() const
{
    return false;
}


QSize AbstractTarnelModulePlugin::secondaryWindowOverriddenSize() const
{
    return QSize();
}


void AbstractTarnelModulePlugin::open(const QVariantList& customArguments, bool priorityToPrimaryInstance)
{
    openWith(nullptr, customArguments, priorityToPrimaryInstance);
}


void AbstractTarnelModulePlugin::openWith(QObject* object, const QVariantList& customArguments, bool priorityToPrimaryInstance)
{
    const QList<AbstractTarnelModuleViewInstance*>& instances = _instances.toList();

    // A single window is reused as it is: it keeps the object it was first opened on.
    if (instances.size() == 1 && !_allowsMultipleInstances) {
        AbstractTarnelModuleViewInstance* instance = instances.first();
        instance->open(object, customArguments);
        instance->raise();
        _trackOpening();
        return;
    }

    if (_allowsMultipleInstances && !instances.isEmpty()) {
        // If no primary window is open, the search goes on by object. With a secondary window open
        // on A and one window per object, asking for the primary on A therefore reuses that
        // secondary window.
        if (_distinguishesBetweenPrimaryAndSecondaryInstances && priorityToPrimaryInstance) {
            for (AbstractTarnelModuleViewInstance* instance : instances) {
                if (instance->isPrimary()) {
                    _reopen(instance, object, customArguments);
                    return;
                }
            }
        }
        // A null object never matches, so openings without an object are not merged by this rule.
        if (_onlyOneInstancePerObject && object != nullptr) {
            for (AbstractTarnelModuleViewInstance* instance : instances) {
                if (instance->initialObject() == object) {
                    _reopen(instance, object, customArguments);
                    return;
                }
            }
        }
    }

    // A window is secondary in one case only: several windows allowed, primary and secondary told
    // apart, and no priority to the primary. Allowing several windows without telling them apart
    // makes each one primary.
    const bool isPrimary = !_allowsMultipleInstances || priorityToPrimaryInstance
                           || !_distinguishesBetweenPrimaryAndSecondaryInstances;
    AbstractTarnelModuleViewInstance* instance = _createViewInstance(isPrimary);
    if (instance == nullptr) {
        qCritical().noquote().nospace() << Q_FUNC_INFO << " error: failed to create a new view instance of our module ("
                                        << _name << "," << this << ")";
        return;
    }

    connect(instance, &AbstractTarnelModuleViewInstance::viewDestroyed, this,
            &AbstractTarnelModulePlugin::_onViewInstanceDestroyed);
    // Set before open(), so that the window's logic already finds the object when it handles the
    // opening.
    instance->setinitialObject(object);
    instance->open(object, customArguments);
    // Done after open(), so that the position and size set here replace earlier ones, and before
    // show(), so that the window does not jump on screen.
    if (!isPrimary)
        _placeSecondaryWindow(instance);
    _instances.append(instance);
    instance->show();
    _trackOpening();
}


void AbstractTarnelModulePlugin::clear()
{
    _instances.deleteAllItems();
}


void AbstractTarnelModulePlugin::_reopen(AbstractTarnelModuleViewInstance* instance, QObject* object,
                                         const QVariantList& customArguments)
{
    // The reused window now counts as opened on this object: a primary window first opened on A
    // and reopened on B is later found under B.
    instance->setinitialObject(object);
    instance->open(object, customArguments);
    instance->raise();
    _trackOpening();
}


void AbstractTarnelModulePlugin::_trackOpening()
{
    Analytics::instance().trackEvent(Analytics::EXTENSIONS_CATEGORY,
                                     _name.isEmpty() ? QStringLiteral("Unnamed") : _name);
}


void AbstractTarnelModulePlugin::_placeSecondaryWindow(AbstractTarnelModuleViewInstance* instance)
{
    if (offsetSecondaryWindows()) {
        // The most recent top-level window the user works in.
        const QWindowList windows = QGuiApplication::topLevelWindows();
        // The new window is not shown yet, so the visibility test skips it. Without a visible
        // active window the position is left unchanged.
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            if ((*it)->isVisible() && (*it)->isActive()) {
                instance->setposition((*it)->position() + secondaryWindowOffset());
                break;
            }
        }
    }
    if (overrideSizeOfSecondaryWindows()) {
        const QSize size = secondaryWindowOverriddenSize();
        // The default QSize() is -1 by -1 and is ignored, whereas 0 by 0 counts as valid and would
        // be applied.
        if (size.isValid())
            instance->setsize(size);
    }
}


void AbstractTarnelModulePlugin::_onViewInstanceDestroyed()
{
    // sender() is set during a signal delivery only; a direct call ends here.
    auto* instance = qobject_cast<AbstractTarnelModuleViewInstance*>(sender());
    if (instance == nullptr)
        return;
    disconnect(instance, &AbstractTarnelModuleViewInstance::viewDestroyed, this,
               &AbstractTarnelModulePlugin::_onViewInstanceDestroyed);
    _instances.remove(instance);
    // Deferred because the instance is still emitting viewDestroyed(); deleting it at once would
    // destroy the object whose code is running.
    instance->deleteLater();
}
