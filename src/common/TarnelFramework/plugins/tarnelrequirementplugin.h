#ifndef TARNELREQUIREMENTPLUGIN_H
#define TARNELREQUIREMENTPLUGIN_H

#include <QObject>

#include <TarnelFramework/plugins/tarnelrequirementpluginterface.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Base of the requirement-type plug-ins: a QObject that exposes the
 * type's uuid and name to QML. Owned by C++.
 */
class TARNELFRAMEWORK_EXPORT TarnelRequirementPlugin : public QObject, public TarnelRequirementPluginInterface
{
    Q_OBJECT
    Q_INTERFACES(TarnelRequirementPluginInterface)
    Q_PROPERTY(QString uuid READ uuid CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit TarnelRequirementPlugin(QObject* parent = nullptr);
    ~TarnelRequirementPlugin() override;

private:
    Q_DISABLE_COPY_MOVE(TarnelRequirementPlugin)
};

#endif // TARNELREQUIREMENTPLUGIN_H
