/*
 * Marks each class-type plug-in as C++ owned, so QML garbage collection leaves it alone.
 */
#include "tarnelclassplugin.h"

#include <QJSEngine>

TarnelClassPlugin::TarnelClassPlugin(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


TarnelClassPlugin::~TarnelClassPlugin() = default;
