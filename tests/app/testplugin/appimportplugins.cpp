// The system-view plug-ins that the import test lays in a plug-in folder before the
// controller is constructed: with APP_IMPORT_CLASS_PLUGIN a class plug-in whose
// instances are agents and that opens ".cell" files, otherwise a tool that opens
// ".tune" files.

#include <QtPlugin>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#ifdef APP_IMPORT_CLASS_PLUGIN
class AppImportCellPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid FILE "appimportplugin.json")

public:
    AppImportCellPlugin()
        : _class(QStringLiteral("tst.app.cell"), QStringLiteral("tst-app-cell"))
    {
        setname(QStringLiteral("cell opener"));
        _class.setinstanceIsAgentByDefault(true);
        // Documents copy the class, named, into its package.
        _class.setname(QStringLiteral("Cell"));
        _class.setpackage(QStringLiteral("tests"));
    }
    Class* classObject() const override { return const_cast<Class*>(&_class); }
    bool canOpenUrl(const QUrl& url) const override { return url.path().endsWith(QStringLiteral(".cell")); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewClassInstanceController* _createController(SystemDocument*, SystemViewClassInstance*) override
    {
        return nullptr;
    }

private:
    Class _class;
};
#else
class AppImportTunePlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "appimportplugin.json")

public:
    AppImportTunePlugin() { setname(QStringLiteral("tune opener")); }
    QString uuid() const override { return QStringLiteral("tst.app.tune"); }
    bool canOpenUrl(const QUrl& url) const override { return url.path().endsWith(QStringLiteral(".tune")); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
};
#endif

#include "appimportplugins.moc"
