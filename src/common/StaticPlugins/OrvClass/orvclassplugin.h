#ifndef ORVCLASSPLUGIN_H
#define ORVCLASSPLUGIN_H

#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The class-type plug-in of the agent classes ("orvalink_class").
 *
 * Linked into the framework as a static plug-in. The library asks it for new
 * agent classes and packages of agent classes; the library views ask it for
 * the QML items that show them. Its constructor registers the QML module
 * "Tarnel.Class.OrvClass" 1.0. It holds no state. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT OrvClassPlugin : public TarnelClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelClassPluginInterface_iid FILE "orvclassplugin.json")
    Q_INTERFACES(TarnelClassPluginInterface)

public:
    explicit OrvClassPlugin(QObject* parent = nullptr);
    ~OrvClassPlugin() override;

    /// "orvalink_class".
    QString uuid() const override;
    QString name() const override;
    /// "qrc:/qml/OrvClass/PackageViewItem.qml".
    QUrl getPackageViewItemUrl() const override;
    /// "qrc:/qml/OrvClass/ClassViewItem.qml".
    QUrl getClassViewItemUrl() const override;
    /// A new OrvClass with UUID @p uuid, without parent; the caller owns it.
    Class* createClass(const QString& uuid) const override;
    /// A new package of agent classes with UUID @p uuid, without parent; the caller owns it.
    Package* createPackage(const QString& uuid) const override;

private:
    Q_DISABLE_COPY_MOVE(OrvClassPlugin)
};

#endif // ORVCLASSPLUGIN_H
