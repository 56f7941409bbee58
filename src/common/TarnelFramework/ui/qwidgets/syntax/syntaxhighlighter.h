#ifndef TARNELSYNTAX_SYNTAXHIGHLIGHTER_H
#define TARNELSYNTAX_SYNTAXHIGHLIGHTER_H

#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <memory>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/qwidgets/syntax/definition.h>
#include <TarnelFramework/ui/qwidgets/syntax/theme.h>

namespace TarnelSyntax {

class SyntaxHighlighterPrivate;

/**
 * @brief Colours a QTextDocument with a syntax definition and a theme, and
 * records the folding regions of each line.
 *
 * The context stack at the end of a line is kept in the block's user data
 * (QTextBlockUserData), not in the block user state, which stays free for the
 * editor's fold state; a line whose end state changes makes the next line be
 * highlighted again, so an edit re-highlights only as far as it has effects.
 * Without a valid definition nothing is coloured.
 */
class TARNELFRAMEWORK_EXPORT SyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit SyntaxHighlighter(QTextDocument* document);
    ~SyntaxHighlighter() override;

    /// Sets the definition and re-highlights the document when it changed.
    void setDefinition(const Definition& definition);
    Definition definition() const;

    /// Sets the theme; the caller re-highlights (rehighlight()) to apply it.
    void setTheme(const Theme& theme);
    Theme theme() const;

    /// Whether @p startBlock opens a folding region that it does not close itself.
    bool startsFoldingRegion(const QTextBlock& startBlock) const;
    /// The block that closes the last region opened by @p startBlock; invalid when
    /// @p startBlock opens none or the region is never closed.
    QTextBlock findFoldingRegionEnd(const QTextBlock& startBlock) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    Q_DISABLE_COPY_MOVE(SyntaxHighlighter)
    std::unique_ptr<SyntaxHighlighterPrivate> d;
};

} // namespace TarnelSyntax

#endif // TARNELSYNTAX_SYNTAXHIGHLIGHTER_H
