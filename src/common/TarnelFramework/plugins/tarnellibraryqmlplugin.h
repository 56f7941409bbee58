#ifndef TARNELLIBRARYQMLPLUGIN_H
#define TARNELLIBRARYQMLPLUGIN_H

#include <TarnelFramework/plugins/basetarnellibraryplugin.h>

/**
 * @brief A library plug-in whose view is made of Qt Quick items: `leftSideItemUrl`
 * in the editor's left panel and `centerItemUrl` in its centre panel.
 */
class TARNELFRAMEWORK_EXPORT TarnelLibraryQMLPlugin : public BaseTarnelLibraryPlugin
{
    Q_OBJECT
    Q_PROPERTY(QUrl centerItemUrl READ centerItemUrl NOTIFY centerItemUrlChanged)

public:
    explicit TarnelLibraryQMLPlugin(QObject* parent = nullptr);
    ~TarnelLibraryQMLPlugin() override;

    QUrl centerItemUrl() const { return _centerItemUrl; }
    void setcenterItemUrl(const QUrl& value);

    TarnelLibraryPluginType::Value type() const final;

Q_SIGNALS:
    void centerItemUrlChanged();

private:
    QUrl _centerItemUrl;
};

#endif // TARNELLIBRARYQMLPLUGIN_H
