#include "librarymodule.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/visure/visure.h>
#include <TarnelFramework/visure/visureproject.h>

void LibraryModule::registerQmlTypes()
{
    const char* const uri = "OrvalinkTarnel";

    // The requirements-server client: one object for the whole program, never owned by QML.
    qmlRegisterSingletonType<Visure>(uri, 1, 0, "Visure", &Visure::qmlSingleton);
    qmlRegisterUncreatableType<VisureProject>(uri, 1, 0, "VisureProject", QStringLiteral("Internal class"));
}
