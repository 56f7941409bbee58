#ifndef QMLSORTFILTER_H
#define QMLSORTFILTER_H

#include <TarnelFramework/document/models/qmlsearchsortfilterproxymodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief QML search proxy on one named Qt property of the listed objects
 * (QML "SortFilter"): searched and sorted by the text of that property.
 *
 * With an empty `property` no row is shown, whatever the pattern.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilter : public QmlSearchSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString property READ property WRITE setproperty NOTIFY propertyChanged)

public:
    explicit QmlSortFilter(QObject* parent = nullptr);
    ~QmlSortFilter() override;

    const QString& property() const { return _property; }
    /// Stores the trimmed name; re-sorts and re-filters when it changed.
    void setproperty(const QString& name);

Q_SIGNALS:
    void propertyChanged();

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;
    QString _getString(QObject* object) const override;

private:
    QString _property;
};

#endif // QMLSORTFILTER_H
