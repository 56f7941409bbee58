// Feeds arbitrary bytes, read as UTF-8, to a document coloured with the
// snippet definition; then every block is asked about folding, folded and
// unfolded, and the brace search runs from every brace.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <TarnelFramework/ui/qwidgets/syntax/repository.h>
#include <TarnelFramework/ui/qwidgets/texteditsyntaxhighlighter.h>

namespace {

// Builds the application and one definition repository at start-up, then runs every input on a
// fresh document and highlighter, so folds don't carry over between inputs. The pointer below
// links the two entry points and must be set before the first input. Results are discarded: an
// input fails only by crashing, hanging or tripping a runtime check.
TarnelSyntax::Repository* fuzzSyntaxHighlighterRepository = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Static, because the pointer to it is used long after this function returns.
    static TarnelSyntax::Repository repository;
    fuzzSyntaxHighlighterRepository = &repository;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument document(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    auto* highlighter = new TextEditSyntaxHighlighter(&document);
    highlighter->settabWidth(4);
    highlighter->setTheme(fuzzSyntaxHighlighterRepository->theme(QStringLiteral("Tarnel Dark")));
    highlighter->setDefinition(fuzzSyntaxHighlighterRepository->definitionForName(QStringLiteral("OrvalinkTarnelSnippet")));
    highlighter->rehighlight();

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        highlighter->isFoldable(block);
        highlighter->findFoldEnd(block);
        highlighter->findFoldableBlock(block);
        int count = 0;
        highlighter->leadingIndentation(block.text(), &count);
        // A copy goes to the call, so the loop still steps from its own block.
        QTextBlock folding = block;
        highlighter->foldBlock(folding);
        const QString text = block.text();
        for (int i = 0; i < text.size(); ++i) {
            // In "a{}" the open brace passes its index, 1, while the close brace at 2 passes 3,
            // the position after it.
            if (TextEditSyntaxHighlighter::isOpenBrace(text.at(i)))
                highlighter->findNextBrace(block, i);
            else if (TextEditSyntaxHighlighter::isCloseBrace(text.at(i)))
                highlighter->findPreviousBrace(block, i + 1);
        }
    }
    // Runs only after the first pass has tried to fold every block.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlock unfolding = block;
        highlighter->unfoldBlock(unfolding);
    }
    return 0;
}
