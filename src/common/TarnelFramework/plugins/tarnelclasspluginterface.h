#ifndef TARNELCLASSPLUGININTERFACE_H
#define TARNELCLASSPLUGININTERFACE_H

#include <QString>
#include <QUrl>
#include <QtPlugin>

class Class;
class Package;

/// Interface id of class-type plug-ins, as declared in their Qt plug-in metadata.
#define TarnelClassPluginInterface_iid "com.orvalink.TarnelClassPluginInterface/1.0"

/**
 * @brief A class type of the library: its identifier and name, the QML items that
 * show its packages and classes, and the creation of its elements.
 *
 * The library hands the creation operations an UUID that no element uses yet,
 * then names, places and registers the new element itself.
 */
class TarnelClassPluginInterface
{
public:
    virtual ~TarnelClassPluginInterface() = default;

    /// The class type served; also the type of every class and package created.
    virtual QString uuid() const = 0;
    /// Display name of the type, translated.
    virtual QString name() const = 0;
    /// QML item that shows a package of this type in the library views.
    virtual QUrl getPackageViewItemUrl() const = 0;
    /// QML item that shows a class of this type in the library views.
    virtual QUrl getClassViewItemUrl() const = 0;
    /// A new class of this type with UUID @p uuid, without parent.
    virtual Class* createClass(const QString& uuid) const = 0;
    /// A new package of this type with UUID @p uuid, without parent.
    virtual Package* createPackage(const QString& uuid) const = 0;
};

Q_DECLARE_INTERFACE(TarnelClassPluginInterface, TarnelClassPluginInterface_iid)

#endif // TARNELCLASSPLUGININTERFACE_H
