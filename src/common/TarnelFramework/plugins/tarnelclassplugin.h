#ifndef TARNELCLASSPLUGIN_H
#define TARNELCLASSPLUGIN_H

#include <QObject>

#include <TarnelFramework/plugins/tarnelclasspluginterface.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Base of the class-type plug-ins: a QObject that exposes the type's
 * uuid and name to QML. Owned by C++.
 */
class TARNELFRAMEWORK_EXPORT TarnelClassPlugin : public QObject, public TarnelClassPluginInterface
{
    Q_OBJECT
    Q_INTERFACES(TarnelClassPluginInterface)
    Q_PROPERTY(QString uuid READ uuid CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit TarnelClassPlugin(QObject* parent = nullptr);
    ~TarnelClassPlugin() override;

private:
    Q_DISABLE_COPY_MOVE(TarnelClassPlugin)
};

#endif // TARNELCLASSPLUGIN_H
