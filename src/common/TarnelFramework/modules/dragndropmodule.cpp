/*
 * Gives QML the drag-and-drop types in three forms: a singleton for the utilities, a manager that
 * it can only refer to, and an item that it can create.
 */
#include "dragndropmodule.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/dragndrop/dragndropitem.h>
#include <TarnelFramework/dragndrop/dragndropmanager.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>

void DragNDropModule::registerQmlTypes()
{
    const char* const uri = "OrvalinkTarnel";
    qmlRegisterSingletonType<DragNDropUtils>(uri, 1, 0, "DragNDropUtils", &DragNDropUtils::qmlSingleton);
    qmlRegisterUncreatableType<DragNDropManager>(uri, 1, 0, "DragNDropManager", QStringLiteral("Internal class"));
    qmlRegisterType<DragNDropItem>(uri, 1, 0, "DragNDropItem");
}
