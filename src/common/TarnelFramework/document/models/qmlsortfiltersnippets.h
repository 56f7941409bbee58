#ifndef QMLSORTFILTERSNIPPETS_H
#define QMLSORTFILTERSNIPPETS_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The snippets of a list model for QML ("SortFilterSnippets"): predefined
 * snippets first, then user snippets, each group by name without regard to case.
 * Rows that are not snippets are left out.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterSnippets : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    /// Owned by JavaScript.
    explicit QmlSortFilterSnippets(QObject* parent = nullptr);
    ~QmlSortFilterSnippets() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;
};

#endif // QMLSORTFILTERSNIPPETS_H
