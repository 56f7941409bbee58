#ifndef BASEQMLSEARCHSORTFILTERPROXYMODEL_H
#define BASEQMLSEARCHSORTFILTERPROXYMODEL_H

#include <TarnelFramework/document/models/basesearchsortfilterproxymodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Search proxy for QML: shows the objects whose text (_getString) matches
 * the whole search pattern, in source order.
 *
 * Created with JavaScript ownership, so that an instance made in QML belongs
 * to the QML engine; splitInTokens is false at first.
 */
class TARNELFRAMEWORK_EXPORT BaseQmlSearchSortFilterProxyModel : public BaseSearchSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit BaseQmlSearchSortFilterProxyModel(QObject* parent = nullptr);
    ~BaseQmlSearchSortFilterProxyModel() override;

    /// Clears the search pattern; without rules only re-runs the filter.
    Q_INVOKABLE void reset();

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;

    /// The text searched (and, in subclasses, compared) for @p object.
    virtual QString _getString(QObject* object) const = 0;
};

#endif // BASEQMLSEARCHSORTFILTERPROXYMODEL_H
