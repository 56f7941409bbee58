#ifndef QMLSORTFILTERINTLISTMODEL_H
#define QMLSORTFILTERINTLISTMODEL_H

#include <TarnelFramework/document/models/qmlsortfilterqstringlistmodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The search proxy of QmlSortFilterQStringListModel over a list of
 * numbers (QML "SortFilterIntListModel"): rows match by their display text.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterIntListModel : public QmlSortFilterQStringListModel
{
    Q_OBJECT

public:
    explicit QmlSortFilterIntListModel(QObject* parent = nullptr);
    ~QmlSortFilterIntListModel() override;
};

#endif // QMLSORTFILTERINTLISTMODEL_H
