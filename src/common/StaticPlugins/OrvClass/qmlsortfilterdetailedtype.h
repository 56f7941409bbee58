#ifndef QMLSORTFILTERDETAILEDTYPE_H
#define QMLSORTFILTERDETAILEDTYPE_H

#include <TarnelFramework/document/models/qmlsearchsortfilterproxymodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief QML search proxy over detailed types (QML "SortFilterDetailedType"):
 * searched and sorted by their name; other objects have an empty text.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterDetailedType : public QmlSearchSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QmlSortFilterDetailedType(QObject* parent = nullptr);
    ~QmlSortFilterDetailedType() override;

protected:
    QString _getString(QObject* object) const override;
};

#endif // QMLSORTFILTERDETAILEDTYPE_H
