// A library extension plug-in that the controller's test lays in a plug-in folder
// before the controller is constructed: the construction must load it.

#include <QtPlugin>

#include <TarnelFramework/plugins/tarnelmoduleplugin.h>

class AppTestExtension : public TarnelModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelModulePluginInterface_iid FILE "apptestextension.json")

public:
    AppTestExtension() { setname(QStringLiteral("app test extension")); }
    QString uuid() const override { return QStringLiteral("tst.tarnelapp.extension"); }
    TarnelModule* createTarnelModule(bool isPrimary) override
    {
        Q_UNUSED(isPrimary)
        return nullptr;
    }
};

#include "apptestextension.moc"
