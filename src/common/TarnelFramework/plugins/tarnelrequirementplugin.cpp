/*
 * Puts requirement plug-ins under C++ ownership, so QML's garbage collector leaves them alone.
 */
#include "tarnelrequirementplugin.h"

#include <QJSEngine>

TarnelRequirementPlugin::TarnelRequirementPlugin(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


TarnelRequirementPlugin::~TarnelRequirementPlugin() = default;
