/*
 * Runs a context-stack machine over each line of a document, colours what the rules match and
 * stores the result in the block's user data. A line starts with the stack its predecessor ended
 * with; at each position the first matching rule of the top context sets the format, records
 * folding marks and switches contexts. The final stack is saved for the next line, and when it
 * differs from the earlier run Qt is made to go on to that line. The folding queries read only the
 * saved marks, so they reflect the last highlighting. Formats are computed ahead from theme and
 * definition and looked up by attribute index.
 */
#include "syntaxhighlighter.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cctype>
#include <climits>

#include "definitiondata_p.h"
#include "themedata_p.h"

namespace TarnelSyntax {

namespace {

// Bounds that keep a definition with runaway contexts from growing the stack
// or spinning on one position: past them the highlighter consumes a character
// with the current context's attribute and goes on.
constexpr int SYNTAX_ENGINE_MAX_DEPTH = 256;
constexpr int SYNTAX_ENGINE_MAX_STEPS_IN_PLACE = 64;
// Two contexts whose line ends each pop themselves and push the other would otherwise switch
// forever at the end of one line.
constexpr int SYNTAX_ENGINE_MAX_LINE_END_SWITCHES = 64;

// One folding mark; a line keeps its marks in text order, which findFoldingRegionEnd() depends on.
struct SyntaxFoldingMark
{
    int region = -1;
    bool begin = false;
};

// Highlighting result of one line. The text block owns it once setCurrentBlockUserData() has been
// called.
class SyntaxBlockData : public QTextBlockUserData
{
public:
    /// Definition the state belongs to; a state of another definition is not reused.
    const DefinitionData* definition = nullptr;
    /// Context stack at the end of the line.
    QList<int> stack;
    /// Folding regions left open or closed by the line (pairs within the line cancel out).
    QList<SyntaxFoldingMark> regions;
    // True from the moment highlightBlock() overwrites the block's user state until the run for
    // the next block restores savedUserState.
    bool userStateBorrowed = false;
    int savedUserState = -1;
};

// Null for an invalid block, such as the one before the first line, and for a block with no user
// data or data of another type.
SyntaxBlockData* syntaxBlockData(const QTextBlock& block)
{
    return block.isValid() ? dynamic_cast<SyntaxBlockData*>(block.userData()) : nullptr;
}

// Looks only at the character before offset, so Keyword, Int and Float do not match in the middle
// of a word when the scan has advanced into it.
bool syntaxEngineAtWordStart(const QString& text, int offset)
{
    return offset == 0 || DefinitionData::isWordDelimiter(text.at(offset - 1));
}

// Number of consecutive digits starting at from, 0 when from is at the end of the text.
// QChar::isDigit() also accepts decimal digits outside ASCII.
int syntaxEngineDigits(const QString& text, int from)
{
    int end = from;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return end - from;
}

// Needs a dot or an exponent to succeed, so "12" gives -1 and is left to an Int rule. "1.5e3" adds
// up as 1 integral digit, 2 for ".5" and 2 for "e3", giving 5. Digits may be absent on one side of
// the dot: ".5" and "5." both give 2, a lone "." gives -1.
int syntaxEngineMatchFloat(const QString& text, int offset)
{
    if (!syntaxEngineAtWordStart(text, offset))
        return -1;
    int i = offset;
    const int integral = syntaxEngineDigits(text, i);
    i += integral;
    bool dot = false;
    int fraction = 0;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        dot = true;
        fraction = syntaxEngineDigits(text, i + 1);
        if (integral == 0 && fraction == 0)
            return -1;
        i += 1 + fraction;
    }
    if (integral == 0 && fraction == 0)
        return -1;
    bool exponent = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < text.size() && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        const int digits = syntaxEngineDigits(text, j);
        // An "e" without digits is not consumed: "1.5e+" matches only the 3 characters of "1.5",
        // and "1e+" does not match at all.
        if (digits > 0) {
            exponent = true;
            i = j + digits;
        }
    }
    return (dot || exponent) ? i - offset : -1;
}

// Length of one C escape sequence including its backslash, or -1. A backslash at the end of the
// line is no match, which leaves it to a LineContinue rule.
int syntaxEngineMatchStringChar(const QString& text, int offset)
{
    if (text.at(offset) != QLatin1Char('\\') || offset + 1 >= text.size())
        return -1;
    const QChar c = text.at(offset + 1);
    static const QString simple = QStringLiteral("abefnrtv\"'?\\");
    if (simple.contains(c))
        return 2;
    if (c == QLatin1Char('x')) {
        // Takes every hexadecimal digit that follows: "\x41" gives 4, while "\x" with no digit
        // gives -1.
        int i = offset + 2;
        while (i < text.size() && isxdigit(text.at(i).toLatin1()) && text.at(i).unicode() < 128)
            ++i;
        return i > offset + 2 ? i - offset : -1;
    }
    if (c >= QLatin1Char('0') && c <= QLatin1Char('7')) {
        // At most three octal digits are taken: for "\1234" the scan stops at offset + 4, so the
        // length is 4 and the last "4" stays outside.
        int i = offset + 1;
        while (i < text.size() && i < offset + 4 && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('7'))
            ++i;
        return i - offset;
    }
    return -1;
}

/// Length of the match of @p rule at @p offset, -1 when it does not match.
int syntaxEngineMatch(const DefinitionData& definition, const Rule& rule, const QString& text, int offset,
                      bool& lineContinue)
{
    // Requires offset < text.size(), which the loop in highlightBlock() guarantees.
    const QChar c = text.at(offset);
    switch (rule.kind) {
    case Rule::DetectChar:
        return c == rule.char1 ? 1 : -1;
    case Rule::Detect2Chars:
        return (c == rule.char1 && offset + 1 < text.size() && text.at(offset + 1) == rule.char2) ? 2 : -1;
    case Rule::AnyChar:
        return rule.string.contains(c) ? 1 : -1;
    case Rule::StringDetect:
        return QStringView(text).mid(offset).startsWith(rule.string,
                                                         rule.insensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
                   ? int(rule.string.size())
                   : -1;
    case Rule::RegExpr: {
        // The whole line is passed with an offset, not a substring, so "^" matches only at the
        // real line start and lookbehind sees earlier characters. Anchoring rejects matches that
        // begin later. An empty match returns 0, which counts as a match that consumes nothing.
        const QRegularExpressionMatch match =
            rule.regExp.match(text, offset, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        return match.hasMatch() ? int(match.capturedLength()) : -1;
    }
    case Rule::Keyword: {
        if (!syntaxEngineAtWordStart(text, offset) || rule.list < 0)
            return -1;
        // The word is taken up to the next delimiter and looked up as a whole, so a listed "for"
        // does not match the start of "format".
        int end = offset;
        while (end < text.size() && !DefinitionData::isWordDelimiter(text.at(end)))
            ++end;
        if (end == offset)
            return -1;
        const QString word = text.mid(offset, end - offset);
        const KeywordList& list = definition.lists.at(rule.list);
        // Either the definition or the rule can ask for case-insensitive lookup; the word is then
        // lowered to fit lowerWords.
        const bool found = (definition.caseSensitive && !rule.insensitive) ? list.words.contains(word)
                                                                          : list.lowerWords.contains(word.toLower());
        return found ? end - offset : -1;
    }
    case Rule::Int: {
        if (!syntaxEngineAtWordStart(text, offset))
            return -1;
        const int digits = syntaxEngineDigits(text, offset);
        return digits > 0 ? digits : -1;
    }
    case Rule::Float:
        return syntaxEngineMatchFloat(text, offset);
    case Rule::HlCStringChar:
        return syntaxEngineMatchStringChar(text, offset);
    case Rule::DetectSpaces: {
        int end = offset;
        while (end < text.size() && text.at(end).isSpace())
            ++end;
        return end > offset ? end - offset : -1;
    }
    case Rule::DetectIdentifier: {
        if (!c.isLetter() && c != QLatin1Char('_'))
            return -1;
        int end = offset + 1;
        while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')))
            ++end;
        return end - offset;
    }
    case Rule::LineContinue:
        // Matches only as the last character of the line. The flag makes highlightBlock() skip the
        // line-end switches, so the current contexts carry over to the next line.
        if (c == rule.char1 && offset == text.size() - 1) {
            lineContinue = true;
            return 1;
        }
        return -1;
    case Rule::IncludeRules:
        break; // expanded when the definition is read
    }
    return -1;
}

/// Applies a switch; false when the stack is left as it was.
bool syntaxEngineSwitch(QList<int>& stack, const ContextSwitch& target)
{
    // The result compares contents, not whether anything was popped or pushed: popping 2 from {0,
    // 2} and pushing 2 again yields false. Callers use that to detect a switch that makes no
    // progress.
    const QList<int> before = stack;
    // The bottom context is never popped, so the stack stays non-empty: five pops on {0, 3} leave
    // {0}. At the depth limit the push is dropped, though the pops still apply.
    for (int i = 0; i < target.pops && stack.size() > 1; ++i)
        stack.removeLast();
    if (target.push >= 0 && stack.size() < SYNTAX_ENGINE_MAX_DEPTH)
        stack.append(target.push);
    return stack != before;
}

} // namespace

// Holds the chosen definition and theme with the formats derived from them. updateFormats() must
// run after either changes, or format() returns stale colours.
class SyntaxHighlighterPrivate
{
public:
    Definition definition;
    Theme theme;
    /// Format per itemData of the definition, and the format of the Normal style.
    QList<QTextCharFormat> formats;
    QTextCharFormat normalFormat;

    void updateFormats();
    QTextCharFormat formatFor(const TextStyleData& style) const;
    const QTextCharFormat& format(int attribute) const
    {
        // Attribute -1, or an index with no entry, falls back to the Normal format.
        return attribute >= 0 && attribute < formats.size() ? formats.at(attribute) : normalFormat;
    }
};

QTextCharFormat SyntaxHighlighterPrivate::formatFor(const TextStyleData& style) const
{
    QTextCharFormat format;
    const ThemeData* themeData = ThemeData::of(theme);
    QRgb foreground = style.textColor;
    // A colour of 0 means unset: the text colour is then borrowed from the theme's Normal style,
    // while an unset background below is simply not applied.
    if (foreground == 0 && themeData)
        foreground = themeData->textStyles[Theme::Normal].textColor;
    if (foreground != 0)
        format.setForeground(QColor::fromRgba(foreground));
    if (style.backgroundColor != 0)
        format.setBackground(QColor::fromRgba(style.backgroundColor));
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    if (style.italic)
        format.setFontItalic(true);
    if (style.underline)
        format.setFontUnderline(true);
    if (style.strikeThrough)
        format.setFontStrikeOut(true);
    return format;
}

// Rebuilds the formats in the order of itemDatas, because a rule's attribute is an index into that
// list. Without a definition only the Normal format is set.
void SyntaxHighlighterPrivate::updateFormats()
{
    formats.clear();
    const ThemeData* themeData = ThemeData::of(theme);
    const DefinitionData* definitionData = DefinitionData::of(definition);
    normalFormat = formatFor(themeData ? themeData->textStyles[Theme::Normal] : TextStyleData());
    if (!definitionData)
        return;
    // Custom styles are found in two steps, first by definition name and then by itemData name.
    const QHash<QString, TextStyleData> custom =
        themeData ? themeData->customStyles.value(definitionData->name) : QHash<QString, TextStyleData>();
    for (const ItemData& item : definitionData->itemDatas) {
        // Works on a copy, so the override for this definition does not alter the theme's shared
        // default style.
        TextStyleData style = themeData ? themeData->textStyles[item.style] : TextStyleData();
        const auto customStyle = custom.constFind(item.name);
        if (customStyle != custom.constEnd())
            style.overrideWith(*customStyle);
        formats.append(formatFor(style));
    }
}

SyntaxHighlighter::SyntaxHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , d(std::make_unique<SyntaxHighlighterPrivate>())
{}

SyntaxHighlighter::~SyntaxHighlighter() = default;

void SyntaxHighlighter::setDefinition(const Definition& definition)
{
    if (d->definition == definition)
        return;
    d->definition = definition;
    // Must precede rehighlight(), which runs highlightBlock() with these formats.
    d->updateFormats();
    rehighlight();
}

Definition SyntaxHighlighter::definition() const
{
    return d->definition;
}

void SyntaxHighlighter::setTheme(const Theme& theme)
{
    d->theme = theme;
    d->updateFormats();
}

Theme SyntaxHighlighter::theme() const
{
    return d->theme;
}

bool SyntaxHighlighter::startsFoldingRegion(const QTextBlock& startBlock) const
{
    const SyntaxBlockData* data = syntaxBlockData(startBlock);
    if (!data)
        return false;
    // Pairs within the line have already cancelled out, so a remaining begin mark is a region
    // still open at the line's end. A line like "} else {" can hold both an end and a begin mark,
    // and counts as a start.
    for (const SyntaxFoldingMark& mark : data->regions) {
        if (mark.begin)
            return true;
    }
    return false;
}

QTextBlock SyntaxHighlighter::findFoldingRegionEnd(const QTextBlock& startBlock) const
{
    const SyntaxBlockData* data = syntaxBlockData(startBlock);
    if (!data)
        return {};
    // Each begin mark overwrites the previous one, leaving the region opened last.
    int region = -1;
    for (const SyntaxFoldingMark& mark : data->regions) {
        if (mark.begin)
            region = mark.region;
    }
    if (region < 0)
        return {};
    // Counts nesting of the same region id only. If the next line opens it again, depth becomes 2,
    // the first end brings it to 1 and the second to 0, which selects that block. Marks are taken
    // in line order, so a line that closes and then reopens the region still ends it.
    int depth = 1;
    for (QTextBlock block = startBlock.next(); block.isValid(); block = block.next()) {
        const SyntaxBlockData* blockData = syntaxBlockData(block);
        if (!blockData)
            continue;
        for (const SyntaxFoldingMark& mark : blockData->regions) {
            if (mark.region != region)
                continue;
            depth += mark.begin ? 1 : -1;
            if (depth == 0)
                return block;
        }
    }
    return {};
}

void SyntaxHighlighter::highlightBlock(const QString& text)
{
    const QTextBlock block = currentBlock();
    const QTextBlock previous = block.previous();
    SyntaxBlockData* previousData = syntaxBlockData(previous);
    if (previousData && previousData->userStateBorrowed) {
        // Runs before anything can return, so the borrowed state is put back even without a
        // definition. The copy is needed because previous is const; it refers to the same block.
        QTextBlock(previous).setUserState(previousData->savedUserState);
        previousData->userStateBorrowed = false;
    }

    const DefinitionData* definition = DefinitionData::of(d->definition);
    auto* data = syntaxBlockData(block);
    if (!data) {
        data = new SyntaxBlockData;
        setCurrentBlockUserData(data);
    }
    // False on the first run and after a change of definition. The next line must then be
    // processed even if the stacks happen to be equal.
    const bool hadState = data->definition != nullptr && data->definition == definition;
    // Taken before data->stack is overwritten, for the comparison at the end.
    const QList<int> previousEndState = data->stack;
    data->regions.clear();
    data->definition = definition;
    if (!definition) {
        data->stack.clear();
        return;
    }

    // With no usable state from the line before, the line starts in context 0, the start context.
    QList<int> stack = (previousData && previousData->definition == definition && !previousData->stack.isEmpty())
                           ? previousData->stack
                           : QList<int>{0};
    // An end mark removes the nearest earlier begin mark of the same region on this line, and is
    // stored only when there is none. With {end 1, begin 2}, a following end 2 leaves {end 1}.
    const auto addRegion = [data](int region, bool begin) {
        if (!begin) {
            for (qsizetype i = data->regions.size() - 1; i >= 0; --i) {
                if (data->regions.at(i).region == region && data->regions.at(i).begin) {
                    data->regions.removeAt(i);
                    return;
                }
            }
        }
        data->regions.append({region, begin});
    };

    // On a blank line this equals text.size(), a position the loop does not reach, so rules
    // limited to the first non-space character do not apply there.
    int firstNonSpace = 0;
    while (firstNonSpace < text.size() && text.at(firstNonSpace).isSpace())
        ++firstNonSpace;

    bool lineContinue = false;
    int offset = 0;
    int stepsInPlace = 0;
    while (offset < text.size()) {
        const Context& context = definition->contexts.at(stack.last());
        const int startOffset = offset;
        bool matched = false;
        // The first rule that matches wins, so the order of the rules is their priority.
        for (const Rule& rule : context.rules) {
            if (rule.firstNonSpace && offset != firstNonSpace)
                continue;
            if (rule.column >= 0 && offset != rule.column)
                continue;
            bool continues = false;
            const int length = syntaxEngineMatch(*definition, rule, text, offset, continues);
            if (length < 0)
                continue;
            matched = true;
            lineContinue = continues;
            // The end comes before the begin, so a rule with both closes the older region and
            // opens a new one. In the reverse order, with the same region id, the end would cancel
            // the begin just added.
            if (rule.endRegion >= 0)
                addRegion(rule.endRegion, false);
            if (rule.beginRegion >= 0)
                addRegion(rule.beginRegion, true);
            // A look-ahead or empty match colours and consumes nothing; only its regions and
            // context switch take effect, and the next pass looks at the same character.
            if (!rule.lookAhead && length > 0) {
                setFormat(offset, length, d->format(rule.attribute >= 0 ? rule.attribute : context.attribute));
                offset += length;
            }
            syntaxEngineSwitch(stack, rule.target);
            break;
        }
        if (!matched) {
            if (context.hasFallthrough && syntaxEngineSwitch(stack, context.fallthrough)) {
                // Nothing consumed: the next context looks at the same character.
            } else {
                setFormat(offset, 1, d->format(context.attribute));
                ++offset;
            }
        }
        if (offset == startOffset) {
            // The 65th pass in a row without progress consumes one character by force, so a cycle
            // of look-ahead rules or fall-throughs still reaches the end of the line.
            if (++stepsInPlace > SYNTAX_ENGINE_MAX_STEPS_IN_PLACE) {
                setFormat(offset, 1, d->format(definition->contexts.at(stack.last()).attribute));
                ++offset;
                stepsInPlace = 0;
            }
        } else {
            stepsInPlace = 0;
            if (offset < text.size())
                lineContinue = false;
        }
    }

    if (!lineContinue) {
        // A line-end switch may uncover a context with its own one: if contexts 5 and 3 both pop
        // once, {0, 3, 5} shrinks to {0}. The loop ends at a "#stay" or at a switch that changes
        // nothing. Empty lines pass through here too.
        for (int i = 0; i < SYNTAX_ENGINE_MAX_LINE_END_SWITCHES; ++i) {
            const Context& context = definition->contexts.at(stack.last());
            if (context.lineEnd.isStay() || !syntaxEngineSwitch(stack, context.lineEnd))
                break;
        }
    }
    data->stack = stack;

    // QSyntaxHighlighter goes on to the next block only when the block user
    // state changed, but that state holds the editor's fold state: it is
    // changed for the time it takes to reach the next block, whose
    // highlightBlock() puts it back.
    if ((!hadState || previousEndState != stack) && block.next().isValid()) {
        // Only done when a next block exists, since that block's run does the restoring.
        data->savedUserState = block.userState();
        data->userStateBorrowed = true;
        // The temporary value has to differ from the saved one for Qt to see a change, hence
        // INT_MAX when the state already is INT_MIN.
        setCurrentBlockState(data->savedUserState == INT_MIN ? INT_MAX : INT_MIN);
    }
}

} // namespace TarnelSyntax
