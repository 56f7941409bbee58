#ifndef AGENTINSTANCESORTFILTER_H
#define AGENTINSTANCESORTFILTER_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The agents among a list of class instances, sorted by name (case-sensitive:
 * upper-case letters first). Agents of one name keep their source order; rows that
 * are not class instances are left out. The agent choices of the effect and
 * condition editors.
 */
class TARNELFRAMEWORK_EXPORT AgentInstanceSortFilter : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    /// Owned by C++: the timeline's singleton holds it.
    explicit AgentInstanceSortFilter(QObject* parent = nullptr);
    ~AgentInstanceSortFilter() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;
};

#endif // AGENTINSTANCESORTFILTER_H
