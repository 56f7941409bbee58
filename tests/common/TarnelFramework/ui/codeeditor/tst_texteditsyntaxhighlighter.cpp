// The code editor's highlighting layer (repository, definitions, themes) and
// TextEditSyntaxHighlighter: colours, brace search, folding, re-highlighting.
#include <QtTest>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

#include <TarnelFramework/ui/qwidgets/syntax/definitiondata_p.h>
#include <TarnelFramework/ui/qwidgets/syntax/repository.h>
#include <TarnelFramework/ui/qwidgets/texteditsyntaxhighlighter.h>

using TarnelSyntax::Definition;
using TarnelSyntax::Repository;
using TarnelSyntax::Theme;

namespace {

// Counts the blocks the highlighter colours.
class CountingHighlighter : public TextEditSyntaxHighlighter
{
public:
    using TextEditSyntaxHighlighter::TextEditSyntaxHighlighter;
    // Counts first and then lets the base class do the real work, so a test can check both the
    // count and the resulting colours in the same document.
    void highlightBlock(const QString& text) override
    {
        ++highlightedBlocks;
        TextEditSyntaxHighlighter::highlightBlock(text);
    }
    // Goes on growing from construction, the first full pass included. A test sets it back to 0
    // just before the edit it wants to measure.
    int highlightedBlocks = 0;
};

// Reads the formats from the block's layout, because QSyntaxHighlighter stores its results there
// and not in the document's own character formats; a QTextCursor would not see them.
QTextCharFormat formatAt(const QTextBlock& block, int positionInBlock)
{
    const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange& range : ranges) {
        // Ranges are half-open: start 8 with length 3 covers positions 8, 9 and 10.
        if (positionInBlock >= range.start && positionInBlock < range.start + range.length)
            return range.format;
    }
    // A position outside the ranges gets a default format, which has no properties set.
    return {};
}

// The result has full alpha. An uncoloured position comes back as opaque black, the colour of a
// default brush, so a missing format shows up as a wrong colour and not as an error.
QRgb foregroundAt(const QTextBlock& block, int positionInBlock)
{
    return formatAt(block, positionInBlock).foreground().color().rgb();
}

// Gives one entry per block in document order. Expected lists must be as long as the block count,
// and a text that ends in a newline has one more, empty block.
QList<bool> visibility(const QTextDocument& document)
{
    QList<bool> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        result.append(block.isVisible());
    return result;
}

} // namespace

// QtTest runs initTestCase() first and then the other private slots, calling a slot once per row
// where one of the same name ending in _data exists. The repository is loaded once and shared,
// while documents and highlighters are built anew inside the tests, so folding or editing in one
// test cannot affect another.
class TestTextEditSyntaxHighlighter : public QObject
{
    Q_OBJECT

private:
    // Filled by initTestCase(). The highlight() helper and the repository and theme tests
    // dereference it without a check.
    std::unique_ptr<Repository> m_repository;

    // A highlighter with the given definition and theme on @p document.
    template<typename Highlighter = TextEditSyntaxHighlighter>
    Highlighter* highlight(QTextDocument& document, const QString& definition, const QString& theme = QStringLiteral("Tarnel Dark"))
    {
        // Created with new and not deleted here. Callers use the returned pointer only while their
        // local document is alive.
        auto* highlighter = new Highlighter(&document);
        highlighter->setTheme(m_repository->theme(theme));
        highlighter->setDefinition(m_repository->definitionForName(definition));
        // Runs the whole pass at once, so colours and folding data can be read as soon as this
        // helper returns, without an event loop.
        highlighter->rehighlight();
        return highlighter;
    }

private slots:
    void initTestCase()
    {
        // An expected message must be announced before the code that prints it, and QtTest fails
        // the function if it never arrives. These two lines therefore also check that loading the
        // repository reads both faulty files and reports them.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("unsupported_rule\\.xml.* line 8 .*unsupported rule <RangeDetect>")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no_name\\.theme.*no metadata name")));
        m_repository = std::make_unique<Repository>();
    }

    // Unknown names must give an invalid object. "UnsupportedRule" is refused in the same way as a
    // name that does not exist, so a definition with an unsupported rule is dropped whole, not
    // loaded in part.
    void repository()
    {
        QVERIFY(m_repository->definitionForName(QStringLiteral("OrvalinkTarnelSnippet")).isValid());
        QVERIFY(m_repository->definitionForName(QStringLiteral("JavaScript")).isValid());
        QVERIFY(!m_repository->definitionForName(QStringLiteral("Nope")).isValid());
        QVERIFY(!m_repository->definitionForName(QStringLiteral("UnsupportedRule")).isValid());
        QVERIFY(!m_repository->theme(QStringLiteral("Nope")).isValid());

        QStringList themeNames;
        for (const Theme& theme : m_repository->themes())
            themeNames.append(theme.name());
        // QStringList comparison depends on order, so this fixes the alphabetical order as well as
        // the content. A theme without a name must not add an entry.
        QCOMPARE(themeNames, QStringList({"Printing", "Tarnel Dark", "Tarnel Light"}));
        QCOMPARE(m_repository->theme(QStringLiteral("Tarnel Dark")).revision(), 1);

        QStringList definitionNames;
        for (const Definition& definition : m_repository->definitions())
            definitionNames.append(definition.name());
        // The rejected "UnsupportedRule" must be missing from the list too, not just invalid when
        // looked up by name.
        QCOMPARE(definitionNames, QStringList({"IndentationTest", "JavaScript", "OrvalinkTarnelSnippet"}));
    }

    // Each row gives the content of the <contexts> element and a piece of the expected warning. An
    // empty fault means that the definition must be accepted.
    void definitionReader_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("fault");

        // The rows put their rules into this one context, "A". Its attribute "N" is declared by
        // the document that definitionReader() wraps around it, so a row's fault comes from its
        // own rule.
        const QString contexts = QStringLiteral("<context name=\"A\" attribute=\"N\" lineEndContext=\"#stay\">%1</context>");
        // Covers forms that are easy to refuse by mistake: two pops followed by a named context in
        // one switch, a context that includes itself, and a look-ahead rule.
        QTest::newRow("supported rules")
            << contexts.arg("<keyword String=\"l\" context=\"#pop#pop!A\"/><IncludeRules context=\"A\"/><Float lookAhead=\"1\"/>")
            << QString();
        QTest::newRow("unknown context") << contexts.arg("<DetectChar char=\"a\" context=\"B\"/>") << "unknown context";
        QTest::newRow("other definition") << contexts.arg("<IncludeRules context=\"##C++\"/>") << "same file";
        QTest::newRow("unknown attribute") << contexts.arg("<DetectChar char=\"a\" attribute=\"X\"/>") << "unknown attribute";
        QTest::newRow("nested rule") << contexts.arg("<DetectChar char=\"a\"><Int/></DetectChar>") << "unsupported element <Int>";
        QTest::newRow("bad regular expression") << contexts.arg("<RegExpr String=\"(\"/>") << "regular expression";
        QTest::newRow("unknown list") << contexts.arg("<keyword String=\"m\"/>") << "unknown keyword list";
        QTest::newRow("two characters for one") << contexts.arg("<DetectChar char=\"ab\"/>") << "one character";
    }

    void definitionReader()
    {
        QFETCH(QString, body);
        QFETCH(QString, fault);
        const QString xml = QStringLiteral("<language name=\"T\"><highlighting><list name=\"l\"><item>x</item></list>"
                                           "<contexts>%1</contexts><itemDatas><itemData name=\"N\" defStyleNum=\"dsNormal\"/>"
                                           "</itemDatas></highlighting></language>")
                                .arg(body);
        // Registered before the reader runs, and only for rows with a fault, since a registered
        // message that never comes fails the test. The fault is plain text, so it is escaped
        // before it joins the pattern.
        if (!fault.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("t\\.xml line 1 : .*")
                                                                  + QRegularExpression::escape(fault)));
        const Definition definition = TarnelSyntax::readDefinitionData(xml.toUtf8(), QStringLiteral("t.xml"));
        QCOMPARE(definition.isValid(), fault.isEmpty());
    }

    // A width below 1 must become 1. A tab moves on to the next multiple of the width and does not
    // add a fixed amount: with width 4, "\t  \tx" goes 4, 5, 6, 8 and uses four characters, while
    // " \tx" goes 1, 4 and uses two. A line of spaces only is counted to its end.
    void tabWidthAndIndentation_data()
    {
        QTest::addColumn<int>("setTabWidth");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tabWidth");
        QTest::addColumn<int>("indentation");
        QTest::addColumn<int>("count");

        QTest::newRow("zero") << 0 << "\tx" << 1 << 1 << 1;
        QTest::newRow("one") << 1 << "\tx" << 1 << 1 << 1;
        QTest::newRow("negative") << -3 << "\tx" << 1 << 1 << 1;
        QTest::newRow("four") << 4 << "x" << 4 << 0 << 0;
        QTest::newRow("tab, two spaces, tab") << 4 << "\t  \tx" << 4 << 8 << 4;
        QTest::newRow("space, tab") << 4 << " \tx" << 4 << 4 << 2;
        QTest::newRow("spaces only") << 4 << "   " << 4 << 3 << 3;
    }

    void tabWidthAndIndentation()
    {
        QFETCH(int, setTabWidth);
        QFETCH(QString, text);
        QTextDocument document;
        TextEditSyntaxHighlighter highlighter(&document);
        // The width of a new highlighter, checked before the row changes it.
        QCOMPARE(highlighter.tabWidth(), 2);
        highlighter.settabWidth(setTabWidth);
        QTEST(highlighter.tabWidth(), "tabWidth");
        // Starts at a value that no row expects, so a call that leaves the count unwritten fails
        // even where the right answer is 0.
        int count = -1;
        QTEST(highlighter.leadingIndentation(text, &count), "indentation");
        QTEST(count, "count");
    }

    // The position column is an offset in the whole document, with a line end taking one place, or
    // -1 when no partner is found. The matching column tells whether the two braces are of the
    // same kind, so a partner of the wrong kind is still reported with its position.
    void braceSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blockNumber");
        QTest::addColumn<int>("positionInBlock");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("matching");
        QTest::addColumn<int>("position");

        QTest::newRow("parentheses") << "(a)" << 0 << 0 << true << true << 2;
        QTest::newRow("closing bracket instead") << "(a]" << 0 << 0 << true << false << 2;
        QTest::newRow("closing parenthesis in double quotes") << "(\")\")" << 0 << 0 << true << true << 4;
        QTest::newRow("double quote inside single quotes") << "('\")')" << 0 << 0 << true << true << 5;
        // The characters are ( " a, line end, ) " ) at 0 to 6. The parenthesis at 4 is still
        // inside the string opened on the first line, so the partner is the one at 6.
        QTest::newRow("string goes on over the line end") << "(\"a\n)\")" << 0 << 0 << true << true << 6;
        QTest::newRow("opening brace never closed") << "{a\nb" << 0 << 0 << true << false << -1;
        QTest::newRow("closing brace with nothing open") << "a)" << 0 << 0 << true << false << -1;
        // A backward search starts from the position just after the closing brace: 7 is the length
        // of the text and the brace stands at 6. The inner pair at 3 and 5 is passed over, which
        // leaves 1.
        QTest::newRow("backwards over a nested call") << "f(g(x))" << 0 << 7 << false << true << 1;
        QTest::newRow("backwards over lines") << "{\n  x;\n}" << 2 << 1 << false << true << 0;
        // Nesting is counted across the kinds together: ( and [ raise the depth to 2, ) lowers it
        // to 1 and ] to 0. The partner is therefore the ] at 3, and it does not match the ( at 0.
        QTest::newRow("mixed kinds, outermost pair") << "([)]" << 0 << 0 << true << false << 3;
        // A position beyond the text must act like the end of the block and not fail.
        QTest::newRow("past the block end") << "(a)" << 0 << 99 << false << true << 0;
    }

    void braceSearch()
    {
        QFETCH(QString, text);
        QFETCH(int, blockNumber);
        QFETCH(int, positionInBlock);
        QFETCH(bool, forward);
        QTextDocument document(text);
        // No definition or theme is set and no highlighting is requested: the brace search has to
        // work from the text alone, quotes included.
        TextEditSyntaxHighlighter highlighter(&document);
        const QTextBlock block = document.findBlockByNumber(blockNumber);
        const std::pair<bool, int> result = forward ? highlighter.findNextBrace(block, positionInBlock)
                                                    : highlighter.findPreviousBrace(block, positionInBlock);
        QTEST(result.first, "matching");
        QTEST(result.second, "position");
        // An invalid block gives the same result as a search that finds nothing.
        QCOMPARE(highlighter.findNextBrace(QTextBlock(), 0), std::make_pair(false, -1));
    }

    void foldingRegions()
    {
        QTextDocument document(QStringLiteral("function f() {\n"
                                              "    var s = \"{\";\n"
                                              "}\n"
                                              "// {\n"
                                              "/* {\n"
                                              "*/\n"
                                              "//BEGIN setup\n"
                                              "x();\n"
                                              "//END\n"));
        auto* highlighter = highlight(document, QStringLiteral("JavaScript"));
        const auto block = [&document](int number) { return document.findBlockByNumber(number); };

        QVERIFY(highlighter->startsFoldingRegion(block(0)));
        QVERIFY(highlighter->isFoldable(block(0)));
        QCOMPARE(highlighter->findFoldEnd(block(0)).blockNumber(), 2);
        QVERIFY(!highlighter->isFoldable(block(1))); // brace in a string
        QVERIFY(!highlighter->isFoldable(block(3))); // brace in a line comment
        QVERIFY(highlighter->isFoldable(block(4)));  // the block comment itself folds
        QCOMPARE(highlighter->findFoldEnd(block(4)).blockNumber(), 5);
        // The BEGIN and END markers form a region although they stand in line comments, where a
        // plain brace does not.
        QVERIFY(highlighter->isFoldable(block(6)));
        QCOMPARE(highlighter->findFoldEnd(block(6)).blockNumber(), 8);

        QCOMPARE(highlighter->findFirstFoldStart(block(1)).blockNumber(), 0);
        QCOMPARE(highlighter->findFoldableBlock(block(2)).blockNumber(), 0);
        QVERIFY(!highlighter->findFoldableBlock(block(3)).isValid());
        QVERIFY(highlighter->foldContains(block(0), block(2)));
        QVERIFY(!highlighter->foldContains(block(0), block(3)));
    }

    // The steps build on each other: each starts from the fold state the one before has left, so
    // they cannot be reordered or removed singly.
    void foldAndUnfold()
    {
        QTextDocument document(QStringLiteral("function f() {\n"  // 0
                                              "    if (a) {\n"    // 1
                                              "        b();\n"    // 2
                                              "    } else {\n"    // 3
                                              "        c();\n"    // 4
                                              "    }\n"           // 5
                                              "}\n"               // 6
                                              "d();"));           // 7
        auto* highlighter = highlight(document, QStringLiteral("JavaScript"));
        const auto block = [&document](int number) { return document.findBlockByNumber(number); };
        using Shown = QList<bool>;

        // The block is passed as a variable and fetched anew before each call. That it stays in
        // place is only checked for the calls that have nothing to do.
        QTextBlock walking = block(1);
        highlighter->foldBlock(walking);
        QCOMPARE(visibility(document), Shown({true, true, false, true, true, true, true, true}));
        // The fold state is kept in the block's user state: 1 for folded and -1, Qt's default, for
        // not folded.
        QCOMPARE(block(1).userState(), 1);
        // A hidden block must also report no lines, since layouts count lines to work out height
        // and scrolling. Unfolding sets it back to 1, as checked further down.
        QCOMPARE(block(2).lineCount(), 0);

        // Folding a folded block changes nothing and leaves the variable on the same block.
        QTextBlock again = block(1);
        highlighter->foldBlock(again);
        QCOMPARE(again.blockNumber(), 1);
        QCOMPARE(visibility(document), Shown({true, true, false, true, true, true, true, true}));

        walking = block(0);
        highlighter->foldBlock(walking);
        QCOMPARE(visibility(document), Shown({true, false, false, false, false, false, false, true}));

        walking = block(0);
        highlighter->unfoldBlock(walking);
        QCOMPARE(block(0).userState(), -1);
        QCOMPARE(block(1).userState(), 1); // the inner region stays folded
        QCOMPARE(visibility(document), Shown({true, true, false, true, true, true, true, true}));
        QCOMPARE(block(6).lineCount(), 1);

        QTextBlock unfolded = block(0);
        highlighter->unfoldBlock(unfolded);
        QCOMPARE(unfolded.blockNumber(), 0);
        QCOMPARE(block(0).userState(), -1);

        walking = block(1);
        highlighter->unfoldBlock(walking);
        QCOMPARE(block(1).userState(), -1);
        // The round brackets matter: they give eight entries of true, where braces would be read
        // as a list of values.
        QCOMPARE(visibility(document), Shown(8, true));
    }

    void indentationFolding()
    {
        QTextDocument document(QStringLiteral("a\n"    // 0
                                              "  b\n"  // 1
                                              "    c\n" // 2
                                              "  d\n"  // 3
                                              "\n"     // 4
                                              "#\n"    // 5
                                              "e\n"    // 6
                                              "   \n"  // 7
                                              "f"));   // 8
        auto* highlighter = highlight(document, QStringLiteral("IndentationTest"));
        const auto block = [&document](int number) { return document.findBlockByNumber(number); };

        // The folding mode and the ignored line pattern come from the definition, so the checks
        // below depend on both having been read.
        QVERIFY(highlighter->definition().indentationBasedFoldingEnabled());
        QCOMPARE(highlighter->definition().foldingIgnoreList(), QStringList({"#"}));
        QVERIFY(highlighter->isFoldable(block(0)));
        QCOMPARE(highlighter->findFoldEnd(block(0)).blockNumber(), 3);
        QVERIFY(highlighter->isFoldable(block(1)));
        QCOMPARE(highlighter->findFoldEnd(block(1)).blockNumber(), 2);
        QVERIFY(!highlighter->isFoldable(block(2)));
        QVERIFY(!highlighter->isFoldable(block(3)));
        QVERIFY(!highlighter->isFoldable(block(4))); // empty
        QVERIFY(!highlighter->isFoldable(block(5))); // ignorable
        // A line of spaces is not empty: it is more indented than "e".
        QVERIFY(highlighter->isFoldable(block(6)));
        QCOMPARE(highlighter->findFoldEnd(block(6)).blockNumber(), 7);

        QTextBlock walking = block(0);
        highlighter->foldBlock(walking);
        QCOMPARE(visibility(document), QList<bool>({true, false, false, false, true, true, true, true, true}));
    }

    // Checks by position. The first line has the keyword at 0 to 2, the string with its quotes at
    // 8 to 10, and the comment from 13 to 19.
    void colours()
    {
        QTextDocument document(QStringLiteral("var n = \"a\"; // note\n"
                                              "s = \"x\\\n"
                                              "y\" + `t\n"
                                              "${u}` + 0x1F;"));
        highlight(document, QStringLiteral("JavaScript"));
        const QTextBlock first = document.firstBlock();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(foregroundAt(first, i), qRgb(0xff, 0xa7, 0x59));
            QCOMPARE(formatAt(first, i).fontWeight(), int(QFont::Bold));
        }
        for (int i = 8; i < 11; ++i)
            QCOMPARE(foregroundAt(first, i), qRgb(0xba, 0xe6, 0x7e));
        // Position 15, the space inside the comment, is left out because spaces get a format of
        // their own, checked in the next loop.
        for (int i : {13, 14, 16, 17, 18, 19}) {
            QCOMPARE(foregroundAt(first, i), qRgb(0x9f, 0x9f, 0x9f));
            QVERIFY(formatAt(first, i).fontItalic());
        }
        for (int i : {3, 5, 7, 12, 15}) {
            const QTextCharFormat format = formatAt(first, i);
            QCOMPARE(format.foreground().color().rgb(), qRgb(0x30, 0x36, 0x42));
            // The single property is the foreground. This matters most at 15, where the space lies
            // within the italic comment.
            QCOMPARE(format.properties().size(), 1); // no italic or bold left from the comment
        }

        // Context carried over line ends: a continued string, a template string.
        const QTextBlock second = first.next();
        const QTextBlock third = second.next();
        const QTextBlock fourth = third.next();
        QCOMPARE(foregroundAt(second, 6), qRgb(0x95, 0xe6, 0xcb)); // the escape "\" at the line end
        QCOMPARE(foregroundAt(third, 0), qRgb(0xba, 0xe6, 0x7e));
        QCOMPARE(foregroundAt(third, 6), qRgb(0x82, 0xe2, 0x6a)); // template "t"
        QCOMPARE(foregroundAt(fourth, 2), qRgb(0xcb, 0xcc, 0xc6)); // "u" in the substitution
        QCOMPARE(foregroundAt(fourth, 4), qRgb(0x82, 0xe2, 0x6a)); // closing back-tick
        QCOMPARE(foregroundAt(fourth, 8), qRgb(0xff, 0xcc, 0x66)); // 0x1F
    }

    void themes()
    {
        const Theme dark = m_repository->theme(QStringLiteral("Tarnel Dark"));
        const Theme light = m_repository->theme(QStringLiteral("Tarnel Light"));
        const Theme printing = m_repository->theme(QStringLiteral("Printing"));
        QCOMPARE(dark.editorColor(Theme::BackgroundColor), qRgb(0x1c, 0x1d, 0x26));
        QCOMPARE(dark.editorColor(Theme::CurrentLineNumber), qRgb(0xf3, 0x92, 0x00));
        QCOMPARE(light.editorColor(Theme::BackgroundColor), qRgb(0xe4, 0xe4, 0xe4));
        QCOMPARE(light.editorColor(Theme::CurrentLineNumber), qRgb(0x1c, 0x1d, 0x26));
        QCOMPARE(light.backgroundColor(Theme::Alert), qRgb(0xfa, 0xef, 0xef));
        // In this theme, selecting a comment does not change its text colour.
        QCOMPARE(dark.selectedTextColor(Theme::Comment), dark.textColor(Theme::Comment));
        QVERIFY(dark.hasCustomStyles(QStringLiteral("XML")));
        QVERIFY(!light.hasCustomStyles(QStringLiteral("XML")));
        QVERIFY(!printing.hasCustomStyles(QStringLiteral("XML")));
        QCOMPARE(printing.editorColor(Theme::BackgroundColor), qRgb(0xff, 0xff, 0xff));
        QCOMPARE(printing.textColor(Theme::Normal), qRgb(0, 0, 0));
        // QRgb(0) has zero alpha and means that no background is set. It is not the same as
        // qRgb(0, 0, 0) above, which is opaque black.
        QCOMPARE(printing.backgroundColor(Theme::Alert), QRgb(0));
        QCOMPARE(printing.backgroundColor(Theme::RegionMarker), QRgb(0));
        QCOMPARE(dark.translatedName(), QStringLiteral("Tarnel Dark"));
    }

    void snippetGlobals()
    {
        QTextDocument document(QStringLiteral("Console.log(setTimeout);"));
        highlight(document, QStringLiteral("OrvalinkTarnelSnippet"));
        // The positions are the first letters of Console, log and setTimeout, so an object, a
        // member and a function passed as an argument are covered.
        const QTextBlock block = document.firstBlock();
        QCOMPARE(foregroundAt(block, 0), qRgb(0x95, 0xe6, 0xcb)); // BuiltIn
        QCOMPARE(foregroundAt(block, 8), qRgb(0x95, 0xe6, 0xcb));
        QCOMPARE(foregroundAt(block, 12), qRgb(0x95, 0xe6, 0xcb));
    }

    void rehighlightsOnlyWhatChanges()
    {
        QString script;
        for (int i = 0; i < 1000; ++i)
            script += QStringLiteral("// step %1\nfunction f%1(a) { return a + %1; }\n").arg(i);
        // Without this the last newline would add an empty block and make 2001. Even blocks are
        // now comments and odd blocks are functions.
        script.chop(1);
        QTextDocument document(script);
        QCOMPARE(document.blockCount(), 2000);
        // A document reports its changes once it has a layout, as in an editor.
        document.documentLayout();
        auto* highlighter = highlight<CountingHighlighter>(document, QStringLiteral("JavaScript"));
        // QSyntaxHighlighter queues a pass of its own when it is attached to a document with text.
        // Handling pending events first keeps such a pass out of the counts below.
        QCoreApplication::processEvents();
        // Marks a function line as folded by hand, to see whether the later re-highlighting
        // overwrites the state.
        document.findBlockByNumber(1301).setUserState(1);

        highlighter->highlightedBlocks = 0;
        QTextCursor cursor(document.findBlockByNumber(1000));
        cursor.movePosition(QTextCursor::EndOfBlock);
        // Block 1000 is a line comment and remains one, so the state at its end is unchanged and
        // the pass can stop after this block. The edit is handled within insertText(), so the
        // count can be read right away.
        cursor.insertText(QStringLiteral("x"));
        QCOMPARE(highlighter->highlightedBlocks, 1);

        // Opening a block comment changes every following line's end state.
        highlighter->highlightedBlocks = 0;
        // The position is looked up after the first insertion, which moved the later text by one
        // character.
        cursor.setPosition(document.findBlockByNumber(1200).position());
        cursor.insertText(QStringLiteral("/*"));
        // The comment is never closed, so blocks 1200 to 1999 have to be coloured again: 800 in
        // all.
        QCOMPARE(highlighter->highlightedBlocks, 800);
        QCOMPARE(foregroundAt(document.findBlockByNumber(1999), 0), qRgb(0x9f, 0x9f, 0x9f));
        QCOMPARE(document.findBlockByNumber(1301).userState(), 1); // the fold state is left alone
        // The state carried from line to line must not be stored in the user state, which belongs
        // to folding. These blocks were coloured again and still have the default -1; 1301 is left
        // out because it was set to 1.
        for (int number : {1200, 1300, 1302, 1998, 1999})
            QCOMPARE(document.findBlockByNumber(number).userState(), -1);
    }
};

// Supplies main() and the application object that the event handling above needs. The .moc include
// must follow, because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestTextEditSyntaxHighlighter)
#include "tst_texteditsyntaxhighlighter.moc"
