/*
 * Filters rows by a search pattern that is compiled into match rules, one per word or a single one
 * for the whole text. Setting the pattern or the split mode rebuilds those rules and re-runs the
 * filter before the change signal goes out. _matchSearchPattern() tests a text against the rules
 * currently held.
 */
#include "basesearchsortfilterproxymodel.h"

#include <ZqQuick/misc/zqstringutils.h>

#include "searchpatternrules_p.h"

BaseSearchSortFilterProxyModel::BaseSearchSortFilterProxyModel(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}

BaseSearchSortFilterProxyModel::~BaseSearchSortFilterProxyModel() = default;

// A new pattern that prepares to the same text as the old one leaves rules and filter alone, yet
// searchPatternChanged is still emitted.
void BaseSearchSortFilterProxyModel::setsearchPattern(const QString& pattern)
{
    if (pattern == _searchPattern)
        return;
    _searchPattern = pattern;
    _updateSearchPatternRules(false);
    Q_EMIT searchPatternChanged();
}

void BaseSearchSortFilterProxyModel::setsplitInTokens(bool split)
{
    if (split == _splitInTokens)
        return;
    _splitInTokens = split;
    // The prepared text may be the same while its meaning changed (one rule or many).
    _updateSearchPatternRules(true);
    Q_EMIT splitInTokensChanged();
}

QList<QString> BaseSearchSortFilterProxyModel::_splitSearchPattern(const QString& pattern) const
{
    return Internal::splitSearchPatternOnWhiteSpace(pattern);
}

bool BaseSearchSortFilterProxyModel::_matchSearchPattern(const QString& text, bool unaccent) const
{
    // No rules means no active search, so the text matches.
    if (_rules.isEmpty())
        return true;
    return Internal::matchAllRules(_rules, unaccent ? ZqStringUtils::instance().unaccent(text) : text);
}

void BaseSearchSortFilterProxyModel::_updateSearchPatternRules(bool force)
{
    const QString prepared = Internal::prepareSearchPattern(_searchPattern, _splitInTokens);
    if ((prepared == _processedPattern) && !force)
        return;

    _processedPattern = prepared;
    _rules.clear();
    if (!prepared.isEmpty())
    {
        if (_splitInTokens)
        {
            for (const QString& word : _splitSearchPattern(prepared))
                _rules.append(Internal::makeSearchRule(word));
        }
        else
        {
            _rules.append(Internal::makeSearchRule(prepared));
        }
    }
    // Comes last because re-filtering may test rows against _rules at once.
    invalidateFilter();
}
