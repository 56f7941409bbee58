#ifndef BASESEARCHSORTFILTERPROXYMODEL_H
#define BASESEARCHSORTFILTERPROXYMODEL_H

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Sort/filter proxy with a free-text search pattern.
 *
 * The pattern becomes case-insensitive, accent-insensitive regular-expression
 * rules: one per word when splitInTokens is true (all words must match, in any
 * order and place), else one for the whole trimmed pattern. ".", "?", "(" and
 * ")" match themselves; every other character keeps its regular-expression
 * meaning. A pattern that is no valid expression matches nothing.
 *
 * This base neither filters nor sorts by itself: subclasses call
 * _matchSearchPattern() from filterAccepts(). GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseSearchSortFilterProxyModel : public ZqSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE setsearchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(bool splitInTokens READ splitInTokens WRITE setsplitInTokens NOTIFY splitInTokensChanged)

public:
    explicit BaseSearchSortFilterProxyModel(QObject* parent = nullptr);
    ~BaseSearchSortFilterProxyModel() override;

    const QString& searchPattern() const { return _searchPattern; }
    bool splitInTokens() const { return _splitInTokens; }

    /// Stores the pattern and rebuilds the rules when it differs.
    void setsearchPattern(const QString& pattern);
    /// Stores the flag and rebuilds the rules (always) when it differs.
    void setsplitInTokens(bool split);

    /// True when at least one rule exists.
    bool hasSearchPattern() const { return !_rules.isEmpty(); }

Q_SIGNALS:
    void searchPatternChanged();
    void splitInTokensChanged();

protected:
    /// The words of a prepared pattern; by default split on runs of white space.
    virtual QList<QString> _splitSearchPattern(const QString& pattern) const;
    /// True without rules; else every rule must find a match in @p text
    /// (accents removed first when @p unaccent is true).
    virtual bool _matchSearchPattern(const QString& text, bool unaccent) const;

    void _updateSearchPatternRules(bool force);

    QString _searchPattern;
    bool _splitInTokens = true;

private:
    QList<QRegularExpression> _rules;
    QString _processedPattern;
};

#endif // BASESEARCHSORTFILTERPROXYMODEL_H
