#include "basesearchsortfilterproxymodel.h"

#include <ZqQuick/misc/zqstringutils.h>

#include "searchpatternrules_p.h"

BaseSearchSortFilterProxyModel::BaseSearchSortFilterProxyModel(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}

BaseSearchSortFilterProxyModel::~BaseSearchSortFilterProxyModel() = default;

void BaseSearchSortFilterProxyModel::setsearchPattern(const QString& pattern)
{
    Internal::setSearchSetting(_searchPattern, pattern, [this] {
        _updateSearchPatternRules(false);
        Q_EMIT searchPatternChanged();
    });
}

void BaseSearchSortFilterProxyModel::setsplitInTokens(bool split)
{
    Internal::setSearchSetting(_splitInTokens, split, [this] {
        // The prepared text may be the same while its meaning changed (one rule or many).
        _updateSearchPatternRules(true);
        Q_EMIT splitInTokensChanged();
    });
}

QList<QString> BaseSearchSortFilterProxyModel::_splitSearchPattern(const QString& pattern) const
{
    return Internal::splitSearchPatternOnWhiteSpace(pattern);
}

bool BaseSearchSortFilterProxyModel::_matchSearchPattern(const QString& text, bool unaccent) const
{
    if (_rules.isEmpty())
        return true;
    return Internal::matchAllRules(_rules, unaccent ? ZqStringUtils::instance().unaccent(text) : text);
}

void BaseSearchSortFilterProxyModel::_updateSearchPatternRules(bool force)
{
    if (!Internal::rebuildSearchRules(_searchPattern, _splitInTokens, force, _processedPattern, _rules,
                                      [this](const QString& prepared) { return _splitSearchPattern(prepared); }))
        return;
    invalidateFilter();
}
