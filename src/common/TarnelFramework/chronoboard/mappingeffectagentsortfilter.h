#ifndef MAPPINGEFFECTAGENTSORTFILTER_H
#define MAPPINGEFFECTAGENTSORTFILTER_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

class SystemViewClassInstance;

/**
 * @brief A list of agents without `instanceToFilter` (none hidden while it is null):
 * the two agent choices of a mapping effect's editor never offer the agent chosen on
 * the other side.
 */
class TARNELFRAMEWORK_EXPORT MappingEffectAgentSortFilter : public ZqSortFilterProxyModel
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewclassinstance.h>)
    Q_PROPERTY(SystemViewClassInstance* instanceToFilter READ instanceToFilter WRITE setinstanceToFilter NOTIFY
                   instanceToFilterChanged)

public:
    /// Owned by JavaScript: QML creates it.
    explicit MappingEffectAgentSortFilter(QObject* parent = nullptr);
    ~MappingEffectAgentSortFilter() override;

    SystemViewClassInstance* instanceToFilter() const { return _instanceToFilter; }
    /// Shows the previous hidden agent and hides @p value at once.
    void setinstanceToFilter(SystemViewClassInstance* value);

Q_SIGNALS:
    void instanceToFilterChanged();

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;

private Q_SLOTS:
    void _oninstanceToFilterDestroyed(QObject* object);

private:
    SystemViewClassInstance* _instanceToFilter = nullptr;
};

#endif // MAPPINGEFFECTAGENTSORTFILTER_H
