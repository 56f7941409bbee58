/*
 * Connects the agent classes to the framework. Constructing the object registers the QML names
 * their views use; the overrides then answer with a type UUID, a display name, view URLs or new
 * objects. uuid() and createPackage() use the same reserved type, so the packages made here carry
 * the UUID that the plug-in itself reports.
 */
#include "orvclassplugin.h"

#include <QQmlEngine>

#include <cassert>

#include <TarnelFramework/document/detailedtypecategory.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/package.h>

#include "orvclass.h"
#include "orvclassio.h"
#include "orvclassmanager.h"
#include "orvclassreply.h"
#include "orvclassservice.h"
#include "orvclassserviceargument.h"
#include "qmlsortfilterdetailedtype.h"

// An instance must exist before a QML document importing the module is loaded, or the import
// fails.
OrvClassPlugin::OrvClassPlugin(QObject* parent)
    : TarnelClassPlugin(parent)
{
    const char* uri = "Tarnel.Class.OrvClass";
    const QString reason = QStringLiteral("OrvClass internal class");
    qmlRegisterSingletonType<OrvClassManager>(uri, 1, 0, "OrvClassManager", &OrvClassManager::qmlSingleton);
    qmlRegisterSingletonType<DetailedTypeCategory>(uri, 1, 0, "DetailedTypeCategory",
                                                   &DetailedTypeCategory::qmlSingleton);
    // QML may name these types, but creating one there fails with the reason text; their instances
    // come from C++.
    qmlRegisterUncreatableType<OrvClass>(uri, 1, 0, "OrvClass", reason);
    qmlRegisterUncreatableType<OrvClassIO>(uri, 1, 0, "OrvClassIO", reason);
    qmlRegisterUncreatableType<OrvClassService>(uri, 1, 0, "OrvClassService", reason);
    qmlRegisterUncreatableType<OrvClassServiceArgument>(uri, 1, 0, "OrvClassServiceArgument", reason);
    qmlRegisterUncreatableType<OrvClassReply>(uri, 1, 0, "OrvClassReply", reason);
    qmlRegisterType<QmlSortFilterDetailedType>(uri, 1, 0, "SortFilterDetailedType");
}


OrvClassPlugin::~OrvClassPlugin() = default;


QString OrvClassPlugin::uuid() const
{
    return ReservedClassType::ORV_CLASS;
}


// Translated, so for display only; uuid() is the stable key.
QString OrvClassPlugin::name() const
{
    return tr("OrvClass");
}


QUrl OrvClassPlugin::getPackageViewItemUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/OrvClass/PackageViewItem.qml"));
}


QUrl OrvClassPlugin::getClassViewItemUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/OrvClass/ClassViewItem.qml"));
}


Class* OrvClassPlugin::createClass(const QString& uuid) const
{
    auto* newOrvClass = new OrvClass(uuid, nullptr);
    assert(newOrvClass != nullptr && "newOrvClass");
    return newOrvClass;
}


Package* OrvClassPlugin::createPackage(const QString& uuid) const
{
    // The class type comes first and the package's own UUID second; both are strings, so the
    // compiler may not catch a swap.
    auto* package = new Package(ReservedClassType::ORV_CLASS, uuid, nullptr);
    assert(package != nullptr && "package");
    return package;
}

// Built with QT_STATICPLUGIN (see CMakeLists.txt): the meta-object also defines
// the static plug-in record that the framework imports.
#include "moc_orvclassplugin.cpp"
