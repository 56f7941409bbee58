/*
 * Marks each controller as owned by C++ at construction, so QML's garbage collector leaves it
 * alone.
 */
#include "systemviewbaseinstancecontroller.h"

#include <QJSEngine>


SystemViewBaseInstanceController::SystemViewBaseInstanceController(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


SystemViewBaseInstanceController::~SystemViewBaseInstanceController() = default;
