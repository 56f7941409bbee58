#ifndef TEXTEDITSYNTAXHIGHLIGHTER_H
#define TEXTEDITSYNTAXHIGHLIGHTER_H

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTextBlock>

#include <utility>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/qwidgets/syntax/syntaxhighlighter.h>

class QTextDocument;

/**
 * @brief Highlighter of the code editor: syntax colours, white space in the
 * theme's tab-marker colour, brace matching and code folding.
 *
 * Created on a QTextDocument, which becomes its parent and deletes it. The
 * fold state lives in the block user state: above 0 folded, -1 not folded.
 */
class TARNELFRAMEWORK_EXPORT TextEditSyntaxHighlighter : public TarnelSyntax::SyntaxHighlighter
{
    Q_OBJECT

public:
    explicit TextEditSyntaxHighlighter(QTextDocument* document);
    ~TextEditSyntaxHighlighter() override;

    void highlightBlock(const QString& text) override;

    /// Columns per tab stop when measuring indentation (2 at construction).
    int tabWidth() const { return _tabWidth; }
    /// Values below 2 give 1.
    void settabWidth(int value);

    static bool isQuote(QChar c);
    static bool isOpenBrace(QChar c);
    static bool isCloseBrace(QChar c);
    /// The partner of a brace, the null character for anything else.
    static QChar matchingBraces(QChar c);
    static bool checkMatchingBraces(QChar a, QChar b);
    static bool isStartOfFoldableCodeBlock(QChar c);
    static bool isEndOfFoldableCodeBlock(QChar c);

    /**
     * @brief Partner of the opening brace at @p positionInBlock: (whether the two
     * braces are of the same kind, document position of the partner), or
     * (false, -1) when there is none. Braces of any kind nest together; text
     * between two equal quotes is skipped, also over line ends.
     */
    std::pair<bool, int> findNextBrace(const QTextBlock& block, int positionInBlock) const;
    /// Mirror of findNextBrace() for the closing brace just before @p positionInBlock.
    std::pair<bool, int> findPreviousBrace(const QTextBlock& block, int positionInBlock) const;

    /// Width in columns of the leading white space of @p text; @p count receives its number of characters.
    int leadingIndentation(const QString& text, int* count = nullptr) const;

    bool isFoldable(const QTextBlock& block) const;
    static bool isFolded(const QTextBlock& block);
    /// Last block of the fold starting at @p block; invalid when none.
    QTextBlock findFoldEnd(const QTextBlock& block) const;
    /// @p block when it starts a folding region, else the nearest earlier block that does; invalid when none.
    QTextBlock findFirstFoldStart(const QTextBlock& block) const;
    /// The foldable region start whose fold contains @p block; invalid when none.
    QTextBlock findFoldableBlock(const QTextBlock& block) const;
    bool foldContains(const QTextBlock& fold, const QTextBlock& block) const;

    /// Folds or unfolds the region starting at @p block; @p block is used as the walking cursor.
    void foldBlock(QTextBlock& block) const;
    void unfoldBlock(QTextBlock& block) const;

    static void hideBlock(QTextBlock& block);
    static void showBlock(QTextBlock& block);

private:
    Q_DISABLE_COPY_MOVE(TextEditSyntaxHighlighter)

    bool isIgnorable(const QString& text) const;
    QTextBlock nextNonIgnorableBlock(const QTextBlock& block) const;

    int _tabWidth = 2;
    // Ignore patterns of the definition they were built for, built on first use.
    mutable TarnelSyntax::Definition _ignoredLinesDefinition;
    mutable QList<QRegularExpression> _ignoredLines;
};

#endif // TEXTEDITSYNTAXHIGHLIGHTER_H
