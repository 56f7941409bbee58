/*
 * Configures the extension once, in the constructor; after that the plug-in keeps no reference to
 * the modules it creates, so their lifetime is up to the caller.
 */
#include "conflictsplugin.h"

#include <QQmlEngine>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/global/reservedextensions.h>

#include "baseconflictcontainer.h"
#include "conflictsmodule.h"

ConflictsPlugin::ConflictsPlugin(QObject* parent)
    : TarnelModulePlugin(parent)
{
    setmodulesMenuLabel(tr("Conflicts"));
    setallowsMultipleInstances(true);
    setisInModulesMenu(false);
    setqmlItemUrl(QUrl(QStringLiteral("qrc:/qml/Conflicts/Main.qml")));

    // ConflictsModule and Conflict are uncreatable because their objects come from C++: QML may
    // name the types and use their properties, but declaring one fails with this message.
    // BaseConflictContainer is the one type here that QML can instantiate itself.
    const char* uri = "Tarnel.Conflicts";
    const QString internalClass = QStringLiteral("Internal class");
    qmlRegisterUncreatableType<ConflictsModule>(uri, 1, 0, "ConflictsModule", internalClass);
    qmlRegisterUncreatableType<Conflict>(uri, 1, 0, "Conflict", internalClass);
    qmlRegisterType<BaseConflictContainer>(uri, 1, 0, "BaseConflictContainer");
}


ConflictsPlugin::~ConflictsPlugin() = default;


QString ConflictsPlugin::uuid() const
{
    return ReservedExtensions::CONFLICTS;
}


TarnelModule* ConflictsPlugin::createTarnelModule(bool isPrimary)
{
    Q_UNUSED(isPrimary)
    return new ConflictsModule();
}

// Built with QT_STATICPLUGIN (see CMakeLists.txt): the meta-object also defines
// the static plug-in record that the framework imports.
#include "moc_conflictsplugin.cpp"
