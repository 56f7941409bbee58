#ifndef QMLSORTFILTERQSTRINGLISTMODEL_H
#define QMLSORTFILTERQSTRINGLISTMODEL_H

#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Search proxy over a plain list model (strings, numbers): rows whose
 * display text matches the search pattern, in source order (QML
 * "SortFilterQStringListModel").
 *
 * The pattern works as in BaseSearchSortFilterProxyModel (accent- and
 * case-insensitive rules, one per word while splitInTokens is true).
 * Created with JavaScript ownership. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterQStringListModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE setsearchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(bool splitInTokens READ splitInTokens WRITE setsplitInTokens NOTIFY splitInTokensChanged)
    Q_PROPERTY(qsizetype count READ count NOTIFY countChanged)

public:
    explicit QmlSortFilterQStringListModel(QObject* parent = nullptr);
    ~QmlSortFilterQStringListModel() override;

    const QString& searchPattern() const { return _searchPattern; }
    bool splitInTokens() const { return _splitInTokens; }
    /// Number of rows that pass the filter.
    qsizetype count() const { return _count; }

    void setsearchPattern(const QString& pattern);
    void setsplitInTokens(bool split);
    bool hasSearchPattern() const { return !_rules.isEmpty(); }

    /// Ignores the current model; always announces countChanged otherwise.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

Q_SIGNALS:
    void searchPatternChanged();
    void splitInTokensChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private Q_SLOTS:
    void _updateCount();
    void _onSourceModelDestroyed();

private:
    void _updateSearchPatternRules(bool force);

    QString _searchPattern;
    bool _splitInTokens = true;
    QList<QRegularExpression> _rules;
    QString _processedPattern;
    qsizetype _count = 0;
    bool _changingSource = false;
};

#endif // QMLSORTFILTERQSTRINGLISTMODEL_H
