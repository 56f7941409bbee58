/*
 * Makes the windows of a Qt Quick extension. A module object comes first, a new window takes it
 * over, the QML root is loaded into that window, and the window is returned wrapped in a view
 * instance.
 */
#include "tarnelmoduleplugin.h"

#include <QDebug>

#include <TarnelFramework/plugins/tarnelmoduleitem.h>
#include <TarnelFramework/plugins/tarnelmodulequickviewinstance.h>
#include <TarnelFramework/plugins/tarnelmodulequickwindow.h>

TarnelModulePlugin::TarnelModulePlugin(QObject* parent)
    : AbstractTarnelModulePlugin(parent)
{
}


TarnelModulePlugin::~TarnelModulePlugin() = default;


void TarnelModulePlugin::setqmlItemUrl(const QUrl& value)
{
    if (_qmlItemUrl == value)
        return;
    // Read only when a window is created, so windows already open keep their old root.
    _qmlItemUrl = value;
    Q_EMIT qmlItemUrlChanged();
}


AbstractTarnelModuleViewInstance* TarnelModulePlugin::_createViewInstance(bool isPrimary)
{
    TarnelModule* module = createTarnelModule(isPrimary);
    auto* window = new TarnelModuleQuickWindow(module, nullptr);

    // A source from the resources is created at once: the root item exists now.
    window->setSource(_qmlItemUrl);
    // A wrong root only gives a warning: the window is still returned, without an item's settings.
    if (qobject_cast<TarnelModuleItem*>(window->rootObject()) == nullptr)
        qWarning() << Q_FUNC_INFO << "warning: the root item of" << _qmlItemUrl << "is not an TarnelModuleItem";

    return new TarnelModuleQuickViewInstance(window, isPrimary, nullptr);
}
