/*
 * Construction and destruction of the actions-factory base, which marks each instance as C++ owned
 * so that the QML engine's garbage collector never deletes it.
 */
#include "systemviewactionsfactoryplugin.h"

#include <QJSEngine>

SystemViewActionsFactoryPlugin::SystemViewActionsFactoryPlugin(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


SystemViewActionsFactoryPlugin::~SystemViewActionsFactoryPlugin() = default;
