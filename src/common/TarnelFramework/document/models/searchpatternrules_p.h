#ifndef SEARCHPATTERNRULES_P_H
#define SEARCHPATTERNRULES_P_H

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <ZqQuick/misc/zqstringutils.h>

// Rule building shared by the search proxies of object lists and of plain
// string lists, which have no common base class.
namespace Internal {

/// The pattern without accents, white space simplified (@p splitInTokens) or
/// trimmed, with ".", "?", "(" and ")" escaped so that they match themselves.
inline QString prepareSearchPattern(const QString& pattern, bool splitInTokens)
{
    QString prepared = ZqStringUtils::instance().unaccent(pattern);
    prepared = splitInTokens ? prepared.simplified() : prepared.trimmed();
    prepared.replace(QStringLiteral("."), QStringLiteral("\\."));
    prepared.replace(QStringLiteral("?"), QStringLiteral("\\?"));
    prepared.replace(QStringLiteral("("), QStringLiteral("\\("));
    prepared.replace(QStringLiteral(")"), QStringLiteral("\\)"));
    return prepared;
}

inline QList<QString> splitSearchPatternOnWhiteSpace(const QString& pattern)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return pattern.split(whiteSpace);
}

inline QRegularExpression makeSearchRule(const QString& text)
{
    return QRegularExpression(text, QRegularExpression::CaseInsensitiveOption);
}

/// Every rule finds a match somewhere in @p text; an invalid rule matches nothing.
inline bool matchAllRules(const QList<QRegularExpression>& rules, const QString& text)
{
    for (const QRegularExpression& rule : rules)
    {
        // Checked first: matching with an invalid expression would also warn once per row.
        if (!rule.isValid() || !rule.match(text).hasMatch())
            return false;
    }
    return true;
}

/// Stores @p value in @p field and, when it differs from the stored one, calls @p onChanged.
template <typename T, typename OnChanged>
void setSearchSetting(T& field, const T& value, OnChanged onChanged)
{
    if (field == value)
        return;
    field = value;
    onChanged();
}

/**
 * @brief Rebuilds @p rules from @p pattern: one rule per word given by @p split
 * (@p splitInTokens) or one for the whole pattern; none for an empty pattern.
 *
 * @p processedPattern keeps the prepared pattern of the last rebuild; when it
 * is unchanged and @p force is false, nothing is done and false is returned.
 */
template <typename Split>
bool rebuildSearchRules(const QString& pattern, bool splitInTokens, bool force, QString& processedPattern,
                        QList<QRegularExpression>& rules, Split split)
{
    const QString prepared = prepareSearchPattern(pattern, splitInTokens);
    if ((prepared == processedPattern) && !force)
        return false;

    processedPattern = prepared;
    rules.clear();
    if (!prepared.isEmpty())
    {
        if (splitInTokens)
        {
            for (const QString& word : split(prepared))
                rules.append(makeSearchRule(word));
        }
        else
        {
            rules.append(makeSearchRule(prepared));
        }
    }
    return true;
}

} // namespace Internal

#endif // SEARCHPATTERNRULES_P_H
