/*
 * Supplies what is needed for one class type: its identifier, its label, the addresses of its QML
 * views and factories for classes and packages. The constructor makes the C++ types known to QML.
 * uuid() and createPackage() use the same Modelweave_UUID, so a package made here carries the
 * identifier that the plug-in reports.
 */
#include "modelweaveplugin.h"

#include <QtQml/qqml.h>

#include <cassert>

#include <TarnelFramework/document/library/package.h>

#include "modelweaveclass.h"
#include "modelweaveio.h"

ModelweavePlugin::ModelweavePlugin(QObject* parent)
    : TarnelClassPlugin(parent)
{
    const char* uri = "Tarnel.Class.Modelweave";
    const QString reason = QStringLiteral("Internal class");
    // QML can name these types and read their properties, but an attempt to create one there fails
    // with the reason text.
    qmlRegisterUncreatableType<ModelweaveClass>(uri, 1, 0, "ModelweaveClass", reason);
    qmlRegisterUncreatableType<ModelweaveIO>(uri, 1, 0, "ModelweaveIO", reason);
}


ModelweavePlugin::~ModelweavePlugin() = default;


QString ModelweavePlugin::uuid() const
{
    return ModelweaveClass::Modelweave_UUID;
}


QString ModelweavePlugin::name() const
{
    return tr("SysML v2");
}


QUrl ModelweavePlugin::getPackageViewItemUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Modelweave/PackageViewItem.qml"));
}


QUrl ModelweavePlugin::getClassViewItemUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Modelweave/ClassViewItem.qml"));
}


Class* ModelweavePlugin::createClass(const QString& uuid) const
{
    auto* newClass = new ModelweaveClass(uuid, nullptr);
    assert(newClass != nullptr && "newClass");
    return newClass;
}


Package* ModelweavePlugin::createPackage(const QString& uuid) const
{
    auto* package = new Package(ModelweaveClass::Modelweave_UUID, uuid, nullptr);
    assert(package != nullptr && "package");
    return package;
}
