#ifndef SYSTEMVIEWACTIONSFACTORYPLUGIN_H
#define SYSTEMVIEWACTIONSFACTORYPLUGIN_H

#include <QList>
#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class FullSystemViewInteractionContext;
class SystemViewAction;

/// Interface id of system-view actions-factory plug-ins, as declared in their Qt plug-in metadata.
#define SystemViewActionsFactoryPlugin_iid "com.orvalink.tarnel.SystemViewActionsFactoryPlugin/1.0"

/**
 * @brief A plug-in that adds actions to a system view's interaction context while
 * instances or links are selected. Owned by C++.
 */
class TARNELFRAMEWORK_EXPORT SystemViewActionsFactoryPlugin : public QObject
{
    Q_OBJECT

public:
    explicit SystemViewActionsFactoryPlugin(QObject* parent = nullptr);
    ~SystemViewActionsFactoryPlugin() override;

    QString name() const { return _name; }
    void setname(const QString& value) { _name = value; }

    /// New actions for @p context beside @p currentActions; the context owns them.
    virtual QList<SystemViewAction*> createActions(FullSystemViewInteractionContext* context,
                                                   const QList<SystemViewAction*>& currentActions) = 0;

private:
    Q_DISABLE_COPY_MOVE(SystemViewActionsFactoryPlugin)

    QString _name;
};

#endif // SYSTEMVIEWACTIONSFACTORYPLUGIN_H
