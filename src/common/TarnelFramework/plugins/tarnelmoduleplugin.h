#ifndef TARNELMODULEPLUGIN_H
#define TARNELMODULEPLUGIN_H

#include <QUrl>

#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelmodule.h>

/**
 * @brief Base of the Qt Quick extensions: each window shows the QML root item at
 * `qmlItemUrl` (a TarnelModuleItem) for a module object of its own
 * (createTarnelModule()).
 */
class TARNELFRAMEWORK_EXPORT TarnelModulePlugin : public AbstractTarnelModulePlugin
{
    Q_OBJECT
    Q_PROPERTY(QUrl qmlItemUrl READ qmlItemUrl NOTIFY qmlItemUrlChanged)

public:
    explicit TarnelModulePlugin(QObject* parent = nullptr);
    ~TarnelModulePlugin() override;

    QUrl qmlItemUrl() const { return _qmlItemUrl; }
    void setqmlItemUrl(const QUrl& value);

    /// A new module object, without parent, for a new window; null gives a window without module.
    virtual TarnelModule* createTarnelModule(bool isPrimary) = 0;

Q_SIGNALS:
    void qmlItemUrlChanged();

protected:
    AbstractTarnelModuleViewInstance* _createViewInstance(bool isPrimary) override;

private:
    QUrl _qmlItemUrl;
};

#endif // TARNELMODULEPLUGIN_H
