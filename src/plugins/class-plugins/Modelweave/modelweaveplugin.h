#ifndef MODELWEAVEPLUGIN_H
#define MODELWEAVEPLUGIN_H

#include <TarnelFramework/plugins/tarnelclassplugin.h>

/**
 * @brief The class-type plug-in of SysML v2 classes ("modelweave_class"), a plug-in
 * library that the plug-in manager loads from the "plugins" folder.
 *
 * Its constructor registers the QML module "Tarnel.Class.Modelweave" 1.0. It holds no
 * state. GUI thread only.
 */
class ModelweavePlugin : public TarnelClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelClassPluginInterface_iid FILE "modelweaveplugin.json")
    Q_INTERFACES(TarnelClassPluginInterface)

public:
    explicit ModelweavePlugin(QObject* parent = nullptr);
    ~ModelweavePlugin() override;

    /// "modelweave_class".
    QString uuid() const override;
    /// "SysML v2", translated.
    QString name() const override;
    QUrl getPackageViewItemUrl() const override;
    QUrl getClassViewItemUrl() const override;
    /// A new ModelweaveClass with UUID @p uuid, without parent; the caller owns it.
    Class* createClass(const QString& uuid) const override;
    /// A new package of SysML v2 classes with UUID @p uuid, without parent; the caller owns it.
    Package* createPackage(const QString& uuid) const override;

private:
    Q_DISABLE_COPY_MOVE(ModelweavePlugin)
};

#endif // MODELWEAVEPLUGIN_H
