#ifndef SERVICEEFFECT_H
#define SERVICEEFFECT_H

#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QVariant>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/document/iovaluetype.h>

class SystemViewClassInstance;
class SystemViewService;

/**
 * @brief Calls the service `systemViewService` of the agents named like `instance`,
 * with the values of `arguments`.
 *
 * Valid while `instance` and `systemViewService` are set. Arguments without
 * description are left out of the call, as are those of a type that has no argument
 * form (IMPULSION); a DATA value is hexadecimal text ("0" standing for "00") and a
 * text that is no whole number of bytes abandons the call. Both argument lists own
 * their objects, which the effect deletes with itself.
 */
class TARNELFRAMEWORK_EXPORT ServiceEffect : public Effect
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewclassinstance.h>)
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewservice.h>)
    Q_PROPERTY(SystemViewClassInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(SystemViewService* systemViewService READ systemViewService WRITE setsystemViewService NOTIFY
                   systemViewServiceChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* arguments READ arguments CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* editionArguments READ editionArguments CONSTANT)

public:
    static const QString JSON_KEY_SERVICE;   // "service"
    static const QString JSON_KEY_ARGUMENTS; // "arguments"

    /// From names (the timeline data); takes over @p arguments.
    ServiceEffect(const QString& agentName, const QString& serviceName, const QList<ServiceEffectArgument*>& arguments,
                  QObject* parent = nullptr);
    /// From objects of the current view; takes over @p arguments.
    ServiceEffect(SystemViewClassInstance* instance, SystemViewService* systemViewService,
                  const QList<ServiceEffectArgument*>& arguments, QObject* parent = nullptr);
    ~ServiceEffect() override;

    SystemViewClassInstance* instance() const { return _instance; }
    void setinstance(SystemViewClassInstance* value);
    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);
    SystemViewService* systemViewService() const { return _systemViewService; }
    void setsystemViewService(SystemViewService* value);
    QString serviceName() const { return _serviceName; }
    void setserviceName(const QString& value);

    AbstractZqCustomItemListModel* arguments() { return &_arguments; }
    ZqCustomItemListModel<ServiceEffectArgument>& argumentsAsReference() { return _arguments; }
    const ZqCustomItemListModel<ServiceEffectArgument>& argumentsAsReference() const { return _arguments; }
    AbstractZqCustomItemListModel* editionArguments() { return &_editionArguments; }
    ZqCustomItemListModel<ServiceEffectArgument>& editionArgumentsAsReference() { return _editionArguments; }

    QJsonObject exportToJson() const override;
    /// An effect read from @p json, unresolved; never null.
    static Effect* loadFrom(const QJsonObject& json, QObject* parent = nullptr);

Q_SIGNALS:
    void instanceChanged();
    void agentNameChanged();
    void systemViewServiceChanged();
    void serviceNameChanged();

public Q_SLOTS:
    void apply() override;
    /// Replaces the edition arguments by one default argument per argument of the
    /// library service of @p systemViewService; empties them for null or a service
    /// without library service.
    void populateEditionArguments(SystemViewService* systemViewService);
    /// Replaces the edition arguments by copies of `arguments` (description and
    /// value); arguments without description are left out.
    void copyArgumentsForEdition();

private Q_SLOTS:
    void _oninstanceDestroyed(QObject* object);
    void _onsystemViewServiceDestroyed(QObject* object);
    void _updateShortLabel();
    void _refreshApplyData();
    void _onWatchedObjectChanged();

private:
    struct ApplyArgument
    {
        IOValueType::Value valueType;
        QVariant value;
    };

    QString _libraryServiceName() const;

    SystemViewClassInstance* _instance = nullptr;
    QString _agentName;
    SystemViewService* _systemViewService = nullptr;
    QString _serviceName;
    ZqCustomItemListModel<ServiceEffectArgument> _arguments;
    ZqCustomItemListModel<ServiceEffectArgument> _editionArguments;

    // What apply() reads on the player's thread, refreshed on the GUI thread with the
    // connections that keep it up to date.
    QList<QMetaObject::Connection> _applyConnections;
    mutable QMutex _applyMutex;
    bool _applyComplete = false;
    QString _applyAgentName;
    QString _applyServiceName;
    QList<ApplyArgument> _applyArguments;
};

#endif // SERVICEEFFECT_H
