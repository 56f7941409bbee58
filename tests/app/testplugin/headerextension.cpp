// An extension plug-in of the main header's test, built once per extension with its
// uuid, its menu label, whether it is in the extensions menu and the QML of its shortcut
// item (empty for none). Opening it adds its uuid to the application's
// "headerExtensionOpened" property, which the test reads.

#include <QCoreApplication>
#include <QUrl>
#include <QtPlugin>

#include <TarnelFramework/plugins/tarnelmoduleplugin.h>

class HeaderTestExtension : public TarnelModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelModulePluginInterface_iid FILE "headerextension.json")

public:
    HeaderTestExtension()
    {
        setname(QStringLiteral(HEADER_EXTENSION_LABEL));
        setisInModulesMenu(HEADER_EXTENSION_IN_MENU);
        setmodulesMenuLabel(QStringLiteral(HEADER_EXTENSION_LABEL));
        const QString shortcut = QStringLiteral(HEADER_EXTENSION_SHORTCUT);
        sethasShortcut(!shortcut.isEmpty());
        setshortcutQmlItemUrl(QUrl(shortcut));
    }
    QString uuid() const override { return QStringLiteral(HEADER_EXTENSION_UUID); }
    TarnelModule* createTarnelModule(bool isPrimary) override
    {
        Q_UNUSED(isPrimary)
        return nullptr;
    }

protected:
    AbstractTarnelModuleViewInstance* _createViewInstance(bool isPrimary) override
    {
        Q_UNUSED(isPrimary)
        QCoreApplication* application = QCoreApplication::instance();
        QStringList opened = application->property("headerExtensionOpened").toStringList();
        opened.append(uuid());
        application->setProperty("headerExtensionOpened", opened);
        return nullptr;
    }
};

#include "headerextension.moc"
