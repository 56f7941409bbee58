#include "librarymodule.h"

#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/global/modelweave.h>
#include <TarnelFramework/plugins/libraryclasses/classes.h>
#include <TarnelFramework/plugins/libraryclasses/classviewmodel.h>
#include <TarnelFramework/visure/visure.h>
#include <TarnelFramework/visure/visureproject.h>

void LibraryModule::registerQmlTypes()
{
    // The class-view module that class types build their class and package views on.
    const char* const classesUri = "Tarnel.Library.Classes";
    qmlRegisterType<Classes>(classesUri, 1, 0, "Classes");
    qmlRegisterType<ClassViewModel>(classesUri, 1, 0, "ClassViewModel");
    for (const char* name : {"DefaultClassViewItem", "DefaultPackageViewItem", "BaseBlock", "BaseBlockEntry",
                             "CommonAddDragOverlay"}) {
        const QUrl url(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/%1.qml").arg(QLatin1String(name)));
        qmlRegisterType(url, classesUri, 1, 0, name);
    }

    const char* const uri = "OrvalinkTarnel";

    // The SysML v2 import (its "hasExecutable" enables the menu entries) and the
    // requirements-server client: one object each for the whole program, never owned by QML.
    qmlRegisterSingletonType<Modelweave>(uri, 1, 0, "Modelweave", &Modelweave::qmlSingleton);
    qmlRegisterSingletonType<Visure>(uri, 1, 0, "Visure", &Visure::qmlSingleton);
    qmlRegisterUncreatableType<VisureProject>(uri, 1, 0, "VisureProject", QStringLiteral("Internal class"));
}
