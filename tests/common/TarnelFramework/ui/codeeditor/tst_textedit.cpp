// The code editor widget on a real document: key handling, comments and
// indentation, brace matching, folding, the line-number area, the minimap,
// zoom, themes, live search, empty mode and printing.
#include <QtTest>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>

#include <TarnelFramework/ui/qwidgets/syntax/repository.h>
#include <TarnelFramework/ui/qwidgets/textedit.h>
#include <TarnelFramework/ui/qwidgets/texteditlinenumberarea.h>
#include <TarnelFramework/ui/qwidgets/texteditminimap.h>
#include <TarnelFramework/ui/qwidgets/texteditsyntaxhighlighter.h>

namespace {

// Gives the tests the elision box and label of folded blocks.
class ProbeTextEdit : public TextEdit
{
public:
    using TextEdit::_elisionBox;
    using TextEdit::_elisionLabel;
    using TextEdit::viewportMargins;
};

// "|" marks the cursor.
void setTextWithCursor(TextEdit& edit, const QString& marked)
{
    // The marked string must contain the marker, since a missing one gives -1. The characters
    // before it keep their offsets, so its index is also the cursor position in the stripped text:
    // "(|)" gives 1 and the text "()".
    const int at = marked.indexOf(u'|');
    QString text = marked;
    text.remove(at, 1);
    // The text has to go in before the cursor is placed, because replacing the content moves the
    // cursor. QPlainTextEdit also drops its undo history here, which the undo checks in the tests
    // build on.
    edit.setPlainText(text);
    QTextCursor cursor(edit.document());
    cursor.setPosition(at);
    edit.setTextCursor(cursor);
}

// The inverse of setTextWithCursor. A line break is one character both in the plain text and in
// document positions, so the cursor position can serve directly as a string index. With a
// selection, just the moving end is marked.
QString textWithCursor(const TextEdit& edit)
{
    QString text = edit.toPlainText();
    text.insert(edit.textCursor().position(), u'|');
    return text;
}

// Reads the expected colour from the theme data itself and not from the editor, so a comparison
// also shows that the editor took the colour from the right role.
QColor themeColor(const QString& theme, TarnelSyntax::Theme::EditorColorRole role)
{
    const TarnelSyntax::Repository repository;
    return QColor::fromRgba(repository.theme(theme).editorColor(role));
}

// Delivers the event synchronously, so its handler has finished when this returns. As in Qt,
// button is the one that caused the event and buttons are those held down: a press passes both, a
// drag passes NoButton with LeftButton held, and a hover passes none.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The vertical middle of a line in viewport coordinates. The tests also use it as a y position in
// the line-number area, which works as long as both share the same top edge. It is measured at
// call time, so take it again after scrolling or folding.
int lineY(const TextEdit& edit, int blockNumber)
{
    return edit.cursorRect(QTextCursor(edit.document()->findBlockByNumber(blockNumber))).center().y();
}

QString numberedLines(int count, const QString& prefix = QStringLiteral("line "))
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << prefix + QString::number(i);
    return lines.join(u'\n');
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its data table,
// so no text, theme, zoom or fold state passes from one case to the next.
class TestTextEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProbeTextEdit> edit;

private slots:
    void init()
    {
        edit = std::make_unique<ProbeTextEdit>();
        edit->resize(640, 400);
        edit->show();
        // Layout, scroll ranges and grabbed images depend on a window that is really shown. If it
        // does not appear, the check fails here and the test body is not run.
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        // The tests rely on JavaScript for the "//" marker, for brace regions and for block
        // comments that fold.
        edit->setsyntaxDefinition(QStringLiteral("JavaScript"));
    }

    void cleanup() { edit.reset(); }

    // The fixture serves for the values that init leaves alone. The syntax definition needs a
    // second editor, because init has already replaced it in the fixture.
    void construction()
    {
        QCOMPARE(edit->theme(), TextEdit::DEFAULT_THEME);
        QCOMPARE(edit->tabWidth(), 4);
        QCOMPARE(edit->defaultFont().family(), QStringLiteral("JetBrains Mono"));
        QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(edit->cursorWidth(), 2);
        // The default snippet definition exists, so a new editor selects it.
        TextEdit fresh;
        QCOMPARE(fresh.syntaxDefinition(), TextEdit::DEFAULT_SYNTAXDEFINITION);
        QVERIFY(fresh.syntaxHighlighter());
        QCOMPARE(fresh.miniMap()->defaultFont().pointSizeF(), 3.0);
    }

    // Both text columns carry the cursor marker, so each row fixes the text and the cursor
    // position together. The character column is what the key would type, and is empty for keys
    // that are handled by their code.
    void keys_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("after");

        const int none = Qt::NoModifier;
        // The new line gets the 4 spaces of the line above plus one level of 4, so 8 in all.
        QTest::newRow("enter after an indented brace") << "    f() {|" << int(Qt::Key_Return) << none << ""
                                                       << "    f() {\n        |";
        // Here the line with the brace has no indentation of its own, and the new line gets none
        // either: no level is added, in contrast to the row above.
        QTest::newRow("enter after an unindented brace") << "f() {|" << int(Qt::Key_Return) << none << ""
                                                         << "f() {\n|";
        // Qt's own handling of Shift+Enter puts a line separator inside the same block and copies
        // no indentation. The four spaces on the new line show that the editor handles the key
        // itself.
        QTest::newRow("shift+enter is a new block") << "    x|" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << ""
                                                    << "    x\n    |";
        // The indentation comes from the nearest line above that has text, past the empty ones,
        // and is copied as it is: a tab stays a tab and does not become 4 spaces.
        QTest::newRow("enter below empty lines copies the tab") << "\tx\n\n|" << int(Qt::Key_Return) << none << ""
                                                                << "\tx\n\n\n\t|";
        // Tab fills up to the next multiple of the tab width: from column 5 it takes 3 spaces to
        // reach column 8.
        QTest::newRow("tab at column 5") << "abcde|" << int(Qt::Key_Tab) << none << "" << "abcde   |";
        // Columns are counted, not characters. The tab already reaches from column 5 to 8, so a
        // full 4 spaces follow; counting it as one character would give column 6 and just 2
        // spaces.
        QTest::newRow("tab after a tab") << "abcde\t|" << int(Qt::Key_Tab) << none << "" << "abcde\t    |";
        // One step back takes a full tab width, 6 - 4 = 2 spaces left, and does not stop at column
        // 4.
        QTest::newRow("shift+tab on 6 spaces") << "      |x" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << ""
                                               << "  |x";
        // With fewer spaces than the tab width, what is there goes and the text behind it stays.
        QTest::newRow("shift+tab on 3 spaces") << "   |x" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << ""
                                               << "|x";
        // The ")" further on has no partner yet, so the typed "(" pairs with it and no second ")"
        // is added.
        QTest::newRow("paren before a paired closing one") << "|a)" << int(Qt::Key_ParenLeft) << none << "("
                                                           << "(|a)";
        // With no free ")" ahead, the editor adds one and leaves the cursor between the two.
        QTest::newRow("paren with nothing to pair") << "|a" << int(Qt::Key_ParenLeft) << none << "(" << "(|)a";
        // The character is already there, so the cursor steps over it and the text does not
        // change.
        QTest::newRow("closing paren typed over") << "(|)" << int(Qt::Key_ParenRight) << none << ")" << "()|";
        // The brace closes a region whose first line is indented by 2, so the 6 spaces before the
        // cursor shrink to 2 and the "}" lines up with "f()".
        QTest::newRow("closing brace takes the region's indentation")
            << "  f() {\n      x;\n      |" << int(Qt::Key_BraceRight) << none << "}"
            << "  f() {\n      x;\n  }|";
        // Just the spaces before the cursor are adjusted, here from 2 to 0. The two behind it stay
        // where they are.
        QTest::newRow("closing brace before spaces") << "f() {\n  x;\n  |  " << int(Qt::Key_BraceRight) << none
                                                     << "}" << "f() {\n  x;\n}|  ";
    }

    void keys()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, character);
        QFETCH(QString, after);

        setTextWithCursor(*edit, before);
        const QString plainBefore = edit->toPlainText();
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), character);
        // Calling the handler directly needs no keyboard focus, and it keeps Tab and Backtab away
        // from Qt's event dispatch, which could use them to move the focus to another widget.
        edit->keyPressEvent(&press);
        QCOMPARE(textWithCursor(*edit), after);

        // One undo step per key.
        edit->undo();
        // A key may need several edits, such as removing spaces and then inserting a brace, and
        // these must be grouped into one undo step. The row that types over a parenthesis makes no
        // edit; there undo finds an empty history and the text stays equal as well.
        QCOMPARE(edit->toPlainText(), plainBefore);

        // A read-only editor changes nothing.
        setTextWithCursor(*edit, before);
        edit->setReadOnly(true);
        QKeyEvent again(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), character);
        edit->keyPressEvent(&again);
        QCOMPARE(edit->toPlainText(), plainBefore);
        edit->setReadOnly(false);
    }

    void toggleComment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A single line without the marker is enough for the whole selection to be commented. The
        // marker goes to column 0, even before an existing one, so "  //b" becomes "//  //b" and
        // its own comment is kept. The empty last line gets no marker.
        QTest::newRow("one line lacks the marker") << "a\n  //b\n" << "//a\n//  //b\n";
        // When all lines with text are commented, the marker is removed where it stands, behind
        // the indentation: "  //a" becomes "  a".
        QTest::newRow("all commented") << "  //a\n//b" << "  a\nb";
        // With no text to comment there is nothing to toggle, and whitespace must stay as it was.
        QTest::newRow("blank lines only") << "\n  \n" << "\n  \n";
    }

    void toggleComment()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        edit->setPlainText(text);
        edit->selectAll();
        edit->toggleComment();
        QCOMPARE(edit->toPlainText(), expected);
        // The change to all selected lines has to be undone in one step. For the row with blank
        // lines there is nothing to undo.
        edit->undo();
        QCOMPARE(edit->toPlainText(), text);
    }

    void indentAndOutdentSelection()
    {
        edit->setPlainText(QStringLiteral("a\n  b\nc"));
        QTextCursor cursor(edit->document());
        cursor.setPosition(edit->document()->findBlockByNumber(2).position(), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        edit->indentSelection();
        QCOMPARE(edit->toPlainText(), QStringLiteral("    a\n      b\nc"));
        // The selection has to survive each call, as it is not set again. The first outdent takes
        // back the 4 added spaces; the second removes the 2 that "b" had from the start and finds
        // nothing to remove on "a".
        edit->outdentSelection();
        edit->outdentSelection();
        QCOMPARE(edit->toPlainText(), QStringLiteral("a\nb\nc"));
    }

    void braceMatching_data()
    {
        // The partner is the position of the second highlighted character, or -1 when no highlight
        // is expected; the role is then unused. In "f(a[1])" the search from position 1 has to
        // pass the nested pair at 3 and 5 to reach 6. In "f(a]" it stops at the wrong bracket at
        // 3, and both ends get the error colour.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("match");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("role");
        QTest::newRow("matching") << "f(a[1])" << true << 6 << int(TarnelSyntax::Theme::BracketMatching);
        QTest::newRow("mismatched") << "f(a]" << true << 3 << int(TarnelSyntax::Theme::MarkError);
        QTest::newRow("off") << "f(a[1])" << false << -1 << 0;
    }

    void braceMatching()
    {
        QFETCH(QString, text);
        QFETCH(bool, match);
        QFETCH(int, partner);
        QFETCH(int, role);
        edit->setmatchBraces(match);
        edit->setPlainText(text);
        QTextCursor cursor(edit->document());
        // Position 1 is directly before the "(".
        cursor.setPosition(1);
        edit->setTextCursor(cursor);
        const QList<QTextEdit::ExtraSelection> selections = edit->extraSelections();
        if (partner < 0) {
            QVERIFY(selections.isEmpty());
            return;
        }
        // The count is exact, so extraSelections may return nothing besides the two braces,
        // whatever else the editor highlights.
        QCOMPARE(selections.size(), 2);
        const QColor color = themeColor(TextEdit::DEFAULT_THEME, TarnelSyntax::Theme::EditorColorRole(role));
        // The order matters: the brace at the cursor comes first and its partner second.
        QCOMPARE(selections.at(0).cursor.selectionStart(), 1);
        QCOMPARE(selections.at(1).cursor.selectionStart(), partner);
        for (const QTextEdit::ExtraSelection& selection : selections) {
            QCOMPARE(selection.cursor.selectedText().size(), 1);
            QCOMPARE(selection.format.background().color(), color);
        }
    }

    void foldAllAndCursor()
    {
        edit->setPlainText(QStringLiteral("function a() {\n  x;\n}\nfunction b() {\n  y;\n}"));
        // The cursor starts on a line that foldAll is about to hide. It must not stay there, so it
        // has to end up on the visible first line of the region, block 0.
        QTextCursor cursor(edit->document()->findBlockByNumber(1));
        edit->setTextCursor(cursor);
        edit->foldAll();
        QTextDocument* document = edit->document();
        // The fold state is kept in the user state of a region's first block: above 0 when folded,
        // -1, which is Qt's default, when not. Other code that writes user states on this document
        // would break folding.
        QVERIFY(document->findBlockByNumber(0).userState() > 0);
        QVERIFY(document->findBlockByNumber(3).userState() > 0);
        QVERIFY(!document->findBlockByNumber(1).isVisible());
        QVERIFY(!document->findBlockByNumber(4).isVisible());
        QVERIFY(edit->textCursor().block().isVisible());
        QCOMPARE(edit->textCursor().blockNumber(), 0);
        // The minimap folds its own copy too.
        QVERIFY(!edit->miniMap()->document()->findBlockByNumber(4).isVisible());

        // Moving the cursor into a hidden line unfolds what hides it.
        edit->setTextCursor(QTextCursor(document->findBlockByNumber(4)));
        // Just the region around the cursor opens, here blocks 3 to 5. The first function stays
        // folded, which the check of block 1 shows.
        QVERIFY(document->findBlockByNumber(4).isVisible());
        QCOMPARE(document->findBlockByNumber(3).userState(), -1);
        QVERIFY(!document->findBlockByNumber(1).isVisible());

        edit->unfoldAll();
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            QVERIFY(block.isVisible());
            QCOMPARE(block.userState(), -1);
        }
    }

    void elisionLabels()
    {
        edit->setPlainText(QStringLiteral("f() {\n  x;\n}\n/*\n  note\n*/\nz"));
        QCOMPARE(edit->_elisionLabel(edit->document()->findBlockByNumber(0)), TextEdit::CODE_FOLDING_BLOCK_ELISION_LABEL);
        QCOMPARE(edit->_elisionLabel(edit->document()->findBlockByNumber(3)),
                 TextEdit::CODE_FOLDING_COMMENTS_ELISION_LABEL);
    }

    void foldedTooltipAndClick()
    {
        // This makes 43 blocks: the line with the brace, l0 to l39, the closing brace and "z". The
        // body has to be longer than the tooltip shows, or nothing would be cut off.
        QString text = QStringLiteral("f() {\n");
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("  l%1;\n").arg(i);
        text += QStringLiteral("}\nz");
        edit->setPlainText(text);
        // The cursor waits outside the region while it is folded and is then put on the first
        // line, which stays visible, so placing it there does not unfold the region.
        edit->setTextCursor(QTextCursor(edit->document()->lastBlock()));
        QTextBlock first = edit->document()->firstBlock();
        edit->foldBlock(first);
        edit->setTextCursor(QTextCursor(first));
        // The box is measured on screen, so the first line must be in view and the pending layout
        // work done before asking for it.
        edit->verticalScrollBar()->setValue(0);
        edit->updateScrollBars();
        QCoreApplication::processEvents();
        QVERIFY(first.userState() > 0);

        const QRectF box = edit->_elisionBox(first);
        QVERIFY(!box.isEmpty());
        const QPoint inside = box.center().toPoint();
        // No button is held, so this is a hover over the box: the pointer changes at once, while
        // the tooltip may need a moment and is polled for.
        sendMouse(edit->viewport(), QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
        QCOMPARE(edit->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QTRY_VERIFY(QToolTip::isVisible());
        const QStringList lines = QToolTip::text().split(u'\n');
        // The tooltip holds the first 25 hidden lines, l0 to l24, and a closing line that stands
        // for the rest: 25 + 1 = 26.
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines.first(), QStringLiteral("  l0;"));
        QCOMPARE(lines.at(24), QStringLiteral("  l24;"));
        QCOMPARE(lines.last(), TextEdit::TOOLTIP_ELISION_LABEL);

        sendMouse(edit->viewport(), QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(first.userState(), -1);
        QVERIFY(first.next().isVisible());
        // The tooltip belongs to the whole application and not to this editor, so it could
        // otherwise still be showing when the next test runs.
        QToolTip::hideText();
    }

    void lineNumberAreaWidth()
    {
        // The counts sit on both sides of each step. The area widens when the count passes a power
        // of ten, not when it reaches it: 2 and 10 share a width, 11 and 100 share the next, then
        // 101 and 1000, and 1001 is wider again.
        const QList<int> counts{1, 2, 10, 11, 100, 101, 1000, 1001};
        QList<int> widths;
        for (const int count : counts) {
            edit->setPlainText(numberedLines(count));
            widths << edit->lineNumberAreaWidth();
        }
        QVERIFY(widths[1] > widths[0]);
        QCOMPARE(widths[2], widths[1]);
        QVERIFY(widths[3] > widths[2]);
        QCOMPARE(widths[4], widths[3]);
        QVERIFY(widths[5] > widths[4]);
        QCOMPARE(widths[6], widths[5]);
        QVERIFY(widths[7] > widths[6]);
        // The left margin has to equal the width of the area, otherwise the numbers would cover
        // the text or leave a gap. The loop ended with 1001 lines, so the last width is the
        // current one.
        QCOMPARE(edit->viewportMargins().left(), widths[7]);
        QCOMPARE(edit->lineNumberArea()->width(), widths[7]);
    }

    void lineNumberSelection()
    {
        edit->setPlainText(numberedLines(6));
        QCoreApplication::processEvents();
        TextEditLineNumberArea* area = edit->lineNumberArea();
        // An x of 3 lies over the numbers, left of the fold column, where a press selects the line
        // together with its break. selectedText gives a line break as the paragraph separator, not
        // as "\n".
        sendMouse(area, QEvent::MouseButtonPress, QPoint(3, lineY(*edit, 1)), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("line 1") + QChar::ParagraphSeparator);

        sendMouse(area, QEvent::MouseMove, QPoint(3, lineY(*edit, 3)), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(edit->textCursor().selectedText(),
                 QStringList({"line 1", "line 2", "line 3", ""}).join(QChar::ParagraphSeparator));

        // The last line has no line break to take.
        sendMouse(area, QEvent::MouseButtonPress, QPoint(3, lineY(*edit, 5)), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(edit->textCursor().selectedText(), QString());
        QCOMPARE(edit->textCursor().position(), edit->document()->lastBlock().position());
    }

    void lineNumberFoldColumn()
    {
        edit->setPlainText(QStringLiteral("function a() {\n  x;\n  y;\n}\nz"));
        QCoreApplication::processEvents();
        TextEditLineNumberArea* area = edit->lineNumberArea();
        const QPoint column(area->width() - 4, lineY(*edit, 1));
        sendMouse(area, QEvent::MouseButtonPress, column, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(edit->document()->firstBlock().userState() > 0);
        QVERIFY(!edit->document()->findBlockByNumber(2).isVisible());
        QVERIFY(!edit->miniMap()->document()->findBlockByNumber(2).isVisible());

        sendMouse(area, QEvent::MouseButtonPress, QPoint(area->width() - 4, lineY(*edit, 0)), Qt::LeftButton,
                  Qt::LeftButton);
        QCOMPARE(edit->document()->firstBlock().userState(), -1);
        QVERIFY(edit->document()->findBlockByNumber(2).isVisible());
    }

    void lineNumberHover()
    {
        edit->setPlainText(QStringLiteral("function a() {\n  x;\n}\nz"));
        QCoreApplication::processEvents();
        TextEditLineNumberArea* area = edit->lineNumberArea();
        // Beside a line inside the function, the fold column points at the function's region.
        sendMouse(area, QEvent::MouseMove, QPoint(area->width() - 4, lineY(*edit, 1)), Qt::NoButton, Qt::NoButton);
        QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
        // Grabbing paints the area into an image that is measured in device pixels, so logical
        // positions have to be multiplied by the ratio before a pixel is read.
        const QImage hovered = area->grab().toImage();
        const qreal ratio = hovered.devicePixelRatio();
        const int x = int((area->width() - area->separatorWidth() - 3) * ratio);
        const int y = int(lineY(*edit, 1) * ratio);
        QCOMPARE(hovered.pixelColor(x, y), area->codeFoldingBackgroundColor());
        // Outside any region, and over the numbers, nothing is hovered.
        sendMouse(area, QEvent::MouseMove, QPoint(area->width() - 4, lineY(*edit, 3)), Qt::NoButton, Qt::NoButton);
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(area->grab().toImage().pixelColor(x, y) != area->codeFoldingBackgroundColor());
    }

    void currentLineNumbers()
    {
        QFont font(QStringLiteral("JetBrains Mono"));
        // The check below looks for pixels that match the colour exactly. Smoothed glyph edges
        // blend with the background, and large digits have strokes wide enough to keep some pixels
        // unblended.
        font.setPointSize(16);
        edit->setdefaultFont(font);
        edit->setPlainText(numberedLines(8));
        QTextCursor cursor(edit->document()->findBlockByNumber(2));
        // The selection reaches from the start of block 2 into block 4, so three numbers count as
        // current, not just the one at the cursor.
        cursor.setPosition(edit->document()->findBlockByNumber(4).position() + 2, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        QCoreApplication::processEvents();

        TextEditLineNumberArea* area = edit->lineNumberArea();
        const QImage image = area->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QColor current = area->currentLineNumberColor();
        // Tells whether a row contains at least one pixel of the current-line colour. The block
        // geometry is moved by the content offset to get viewport coordinates. One pixel is left
        // out at the top and bottom to stay clear of the neighbouring rows, and 20 logical pixels
        // on the right to leave out the fold column.
        const auto rowHasCurrent = [&](int block) {
            const QTextBlock b = edit->document()->findBlockByNumber(block);
            const QRectF r = edit->blockBoundingGeometry(b).translated(edit->contentOffset());
            for (int y = int(r.top() * ratio) + 1; y < int(r.bottom() * ratio) - 1; ++y)
                for (int x = 0; x < image.width() - int(20 * ratio); ++x)
                    if (image.pixelColor(x, y) == current)
                        return true;
            return false;
        };
        QVERIFY(!rowHasCurrent(1));
        QVERIFY(rowHasCurrent(2));
        QVERIFY(rowHasCurrent(3));
        QVERIFY(rowHasCurrent(4));
        QVERIFY(!rowHasCurrent(5));
    }

    void icons()
    {
        // A size of 0 would give null pixmaps, so the icons have to be kept at 1 by 1 or larger.
        edit->lineNumberArea()->updateIcons(0);
        QCOMPARE(edit->lineNumberArea()->expandedIcon().size(), QSize(1, 1));
        QCOMPARE(edit->lineNumberArea()->collapsedIcon().size(), QSize(1, 1));
    }

    void miniMapMirror()
    {
        // The minimap has a document of its own that must follow each edit. Comparing the whole
        // text after each kind of change catches an edit that was applied twice, at the wrong
        // place or not at all.
        TextEditMiniMap* miniMap = edit->miniMap();
        edit->setFocus();
        QTest::keyClicks(edit.get(), QStringLiteral("var a = 1;"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        edit->keyPressEvent(&enter);
        // Typing "(" also inserts ")", and the typed ")" then steps over it, so the copy has to
        // follow edits that differ from the keys pressed.
        QTest::keyClicks(edit.get(), QStringLiteral("if (a) {"));
        QCOMPARE(miniMap->document()->toPlainText(), edit->toPlainText());
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QCOMPARE(miniMap->document()->toPlainText(), edit->toPlainText());
        // Several lines at once, and a tab, inserted before existing text and then taken back as
        // one undo.
        QApplication::clipboard()->setText(QStringLiteral("x\ny\n\tz"));
        edit->moveCursor(QTextCursor::Start);
        edit->paste();
        QCOMPARE(miniMap->document()->toPlainText(), edit->toPlainText());
        edit->undo();
        QCOMPARE(miniMap->document()->toPlainText(), edit->toPlainText());
        edit->selectAll();
        QTest::keyClick(edit.get(), Qt::Key_Delete);
        QCOMPARE(miniMap->document()->toPlainText(), QString());
    }

    void miniMapShortDocument()
    {
        edit->setPlainText(numberedLines(3));
        QCoreApplication::processEvents();
        TextEditMiniMap* miniMap = edit->miniMap();
        TextEditMiniMapPseudoScrollbar* scrollbar = miniMap->scrollbar();
        // The layout height may be fractional while widget heights are whole pixels, so it is
        // rounded up.
        const int documentHeight = int(std::ceil(miniMap->document()->documentLayout()->documentSize().height()));
        QVERIFY(scrollbar->handleHeight() > 0);
        // With a short text the scrollbar ends where the document ends instead of filling the
        // minimap, but it must still have room for its handle.
        QCOMPARE(scrollbar->height(), std::max(documentHeight, scrollbar->handleHeight()));
        QCOMPARE(scrollbar->width(), miniMap->width());
    }

    void miniMapClickScrolls()
    {
        edit->setPlainText(numberedLines(200));
        QCoreApplication::processEvents();
        TextEditMiniMap* miniMap = edit->miniMap();
        // Measured from the top of the map's document. It can be used as a click position because
        // the editor is back at the top when the click comes.
        const QRectF line = miniMap->document()->documentLayout()->blockBoundingRect(
            miniMap->document()->findBlockByNumber(2));
        // The map is painted while the editor shows the middle of the text, then the editor goes back to the
        // top and the click comes before the map paints again: it must still hit the line under the pointer.
        edit->verticalScrollBar()->setValue(120);
        miniMap->grab();
        edit->verticalScrollBar()->setValue(0);
        sendMouse(miniMap, QEvent::MouseButtonPress, QPoint(20, int(line.center().y())), Qt::LeftButton,
                  Qt::LeftButton);
        // QPlainTextEdit scrolls by lines and wrapping is off, so the value 2 means that block 2
        // is the first visible line.
        QTRY_COMPARE(edit->verticalScrollBar()->value(), 2);
        // The scroll is animated: let it end, so that a scroll passing line 2 on its way further fails.
        QTest::qWait(400);
        QCOMPARE(edit->verticalScrollBar()->value(), 2);
        QCOMPARE(edit->firstVisibleBlockNumber(), 2);
    }

    void handleDrag()
    {
        edit->setPlainText(numberedLines(300));
        QCoreApplication::processEvents();
        QScrollBar* real = edit->verticalScrollBar();
        // Without a real scroll range the middle would coincide with the ends, and the drag checks
        // below would prove nothing.
        QVERIFY(real->maximum() > 10);
        real->setValue(real->maximum() / 2);
        TextEditMiniMapPseudoScrollbar* scrollbar = edit->miniMap()->scrollbar();
        QCOMPARE(scrollbar->maximum(), real->maximum());
        QCOMPARE(scrollbar->value(), real->value());
        // The press has to land on the handle to start a drag. Its geometry is relative to the
        // scrollbar, which is also the widget that receives the events.
        const QPoint onHandle = scrollbar->handle()->geometry().center();
        sendMouse(scrollbar, QEvent::MouseButtonPress, onHandle, Qt::LeftButton, Qt::LeftButton);
        // The target is far above the scrollbar, so the value must be clamped to the minimum and
        // the handle must stay at 0. The move to 100000 checks the other end, where the handle's
        // lower edge meets the bottom of the scrollbar.
        sendMouse(scrollbar, QEvent::MouseMove, QPoint(onHandle.x(), -500), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(real->value(), real->minimum());
        QCOMPARE(scrollbar->handlePosition(), 0);
        sendMouse(scrollbar, QEvent::MouseMove, QPoint(onHandle.x(), 100000), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(real->value(), real->maximum());
        QCOMPARE(scrollbar->handlePosition(), scrollbar->height() - scrollbar->handleHeight());
        sendMouse(scrollbar, QEvent::MouseButtonRelease, onHandle, Qt::LeftButton, Qt::NoButton);
    }

    void dragWithoutRealScrollbar()
    {
        TextEditMiniMapPseudoScrollbar scrollbar;
        scrollbar.resize(40, 200);
        // The expected message has to be registered before the event is sent. The test fails if
        // the warning does not come, and the drag must do nothing else harmful without a scrollbar
        // to move.
        QTest::ignoreMessage(QtWarningMsg,
                             "TextEditMiniMapPseudoScrollbar: drag-n-drop does not work when realScrollbar is null");
        sendMouse(&scrollbar, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    }

    void handleColours()
    {
        TextEditMiniMapPseudoScrollbar* scrollbar = edit->miniMap()->scrollbar();
        // The three states share one base colour and differ in opacity alone: 77, 128 and 153 out
        // of 255 are about 30, 50 and 60 percent.
        QCOMPARE(scrollbar->handleDefaultColor(), QColor(255, 255, 255, 77));
        QCOMPARE(scrollbar->handleHoveredColor(), QColor(255, 255, 255, 128));
        QCOMPARE(scrollbar->handlePressedColor(), QColor(255, 255, 255, 153));
        QCOMPARE(scrollbar->handle()->palette().color(scrollbar->handle()->backgroundRole()),
                 QColor(255, 255, 255, 77));
        // The light theme swaps the white base for black and keeps the three opacities.
        edit->settheme(QStringLiteral("Tarnel Light"));
        QCOMPARE(scrollbar->handleDefaultColor(), QColor(0, 0, 0, 77));
        QCOMPARE(scrollbar->handleHoveredColor(), QColor(0, 0, 0, 128));
        QCOMPARE(scrollbar->handlePressedColor(), QColor(0, 0, 0, 153));
    }

    void zoom()
    {
        QFont font(QStringLiteral("JetBrains Mono"));
        font.setPointSize(10);
        edit->setdefaultFont(font);
        // The steps go far beyond both ends, so the size has to stop at 8 and at 96 points. The
        // reset then returns to the size of the default font, 10.
        edit->zoomOut(100);
        QCOMPARE(edit->font().pointSizeF(), 8.0);
        edit->zoomIn(1000);
        QCOMPARE(edit->font().pointSizeF(), 96.0);
        edit->resetZoom();
        QCOMPARE(edit->font().pointSizeF(), 10.0);

        const QPointF at(20, 20);
        // A wheel event may carry no vertical movement. It must leave the size alone and not count
        // as a step in either direction.
        QWheelEvent zero(at, edit->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 0), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit->viewport(), &zero);
        QCOMPARE(edit->font().pointSizeF(), 10.0);
        // One wheel notch is 120 units, so 240 means two steps of one point: 10 + 2 = 12.
        QWheelEvent up(at, edit->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit->viewport(), &up);
        QCOMPARE(edit->font().pointSizeF(), 12.0);
        // Sixty events of two steps each would go far below zero from 12, so this checks that the
        // wheel obeys the same lower limit as zoomOut.
        for (int i = 0; i < 60; ++i) {
            QWheelEvent down(at, edit->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                             Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(edit->viewport(), &down);
        }
        QCOMPARE(edit->font().pointSizeF(), 8.0);
        // Zooming changes the current font and leaves the default one alone; resetZoom depends on
        // that.
        QCOMPARE(edit->defaultFont().pointSizeF(), 10.0);
    }

    void themes()
    {
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(QStringLiteral("#1c1d26")));
        QCOMPARE(edit->lineNumberArea()->backgroundColor(), QColor(QStringLiteral("#212431")));
        QSignalSpy changed(edit.get(), &TextEdit::themeChanged);
        // Setting the theme that is already active must not emit the signal, so listeners do no
        // needless work.
        edit->settheme(TextEdit::DEFAULT_THEME);
        QCOMPARE(changed.count(), 0);
        QTest::ignoreMessage(QtWarningMsg, "TextEdit: Theme \"Nope\" not found");
        // An unknown name has to be refused as a whole: a warning, but no signal and no change to
        // the name or the palette.
        edit->settheme(QStringLiteral("Nope"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(edit->theme(), TextEdit::DEFAULT_THEME);
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(QStringLiteral("#1c1d26")));

        QTest::ignoreMessage(QtWarningMsg, "TextEdit: Syntax definition \"Nope\" not found");
        edit->setsyntaxDefinition(QStringLiteral("Nope"));
        QCOMPARE(edit->syntaxDefinition(), QStringLiteral("JavaScript"));

        const QStringList all = TextEdit::themes();
        QVERIFY(all.contains(QStringLiteral("Tarnel Dark")));
        QStringList sorted = all;
        // Sorting detaches this copy from the list above, so that list still shares its data with
        // the editor's and can serve for the pointer comparison at the end.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(all, sorted);
        QCOMPARE(TextEdit::preferredThemes(), QStringList({"Tarnel Dark", "Tarnel Light"}));
        QCOMPARE(TextEdit::themes().constData(), all.constData()); // computed once and shared
    }

    void liveSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<int>("matches");
        // The text is "ab xab ab". Plain "ab" is found at 0, 4 and 7; as a whole word the one
        // inside "xab" drops out; the expression "a." matches the same three places as the plain
        // text.
        QTest::newRow("plain") << "ab" << false << false << 3;
        QTest::newRow("whole words") << "ab" << true << false << 2;
        QTest::newRow("regular expression") << "a." << false << true << 3;
        QTest::newRow("nothing") << "zz" << false << false << 0;
    }

    void liveSearch()
    {
        QFETCH(QString, text);
        QFETCH(bool, wholeWords);
        QFETCH(bool, regex);
        QFETCH(int, matches);
        edit->setPlainText(QStringLiteral("ab xab ab"));
        const QColor color = themeColor(TextEdit::DEFAULT_THEME, TarnelSyntax::Theme::SearchHighlight);
        // Counts by background colour, because extraSelections can also hold highlights that do
        // not come from the search.
        const auto count = [&] {
            int n = 0;
            for (const QTextEdit::ExtraSelection& selection : edit->extraSelections())
                n += selection.format.background().color() == color ? 1 : 0;
            return n;
        };
        TextEdit::SearchQuery query;
        query.text = text;
        query.wholeWordsOnly = wholeWords;
        query.useRegularExpressions = regex;
        edit->setLiveSearch(query);
        QCOMPARE(count(), matches);
        // Kept up to date as the text changes.
        edit->appendPlainText(QStringLiteral("ab"));
        // The appended "ab" stands on a line of its own and so is a whole word too. It adds one
        // match to each row that had matches, while "zz" stays at 0.
        QCOMPARE(count(), matches == 0 ? 0 : matches + 1);
        edit->clearLiveSearch();
        QCOMPARE(count(), 0);
    }

    void searchText()
    {
        edit->setPlainText(QStringLiteral("ab xab ab"));
        TextEdit::SearchQuery query;
        query.text = QStringLiteral("ab");
        QTextCursor from(edit->document());
        // With true as the third argument, a match that begins right at the given cursor is
        // accepted, so the one at 0 is found. The later calls pass false and go on from the match
        // they are given.
        const QTextCursor first = edit->searchText(query, from, true, false);
        QCOMPARE(first.selectionStart(), 0);
        QCOMPARE(first.selectionEnd(), 2);
        const QTextCursor next = edit->searchText(query, first, false, false);
        QCOMPARE(next.selectionStart(), 4);
        QCOMPARE(next.selectionEnd(), 6);
        // True as the last argument searches backwards: from the match at 4 it returns to the one
        // at 0.
        const QTextCursor back = edit->searchText(query, next, false, true);
        QCOMPARE(back.selectionStart(), 0);
        from = first;
        // An empty search text gives a null cursor and not an empty match, so callers have to
        // check for null before they use the result.
        query.text.clear();
        QVERIFY(edit->searchText(query, from, false, false).isNull());
        query.text = QStringLiteral("(x)a");
        query.useRegularExpressions = true;
        QRegularExpressionMatch match;
        // The optional last argument receives the match with its groups, which the returned cursor
        // cannot carry. The expression matches "xa" from position 3 and captures "x".
        const QTextCursor found = edit->searchText(query, from, false, false, &match);
        QCOMPARE(found.selectionStart(), 3);
        QCOMPARE(match.captured(1), QStringLiteral("x"));
    }

    void emptyMode()
    {
        edit->setPlainText(QStringLiteral("abc"));
        QSignalSpy changed(edit.get(), &TextEdit::emptyModeChanged);
        // Empty mode clears the text, disables the editor, hides both side widgets and gives their
        // margins back to the viewport, with one signal for the whole change.
        edit->setemptyMode(true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edit->toPlainText(), QString());
        QVERIFY(!edit->isEnabled());
        QVERIFY(edit->lineNumberArea()->isHidden());
        QVERIFY(edit->miniMap()->isHidden());
        QCOMPARE(edit->viewportMargins(), QMargins());
        edit->setemptyMode(false);
        QCOMPARE(changed.count(), 2);
        QVERIFY(edit->isEnabled());
        QVERIFY(edit->lineNumberArea()->isVisible());
        QVERIFY(edit->miniMap()->isVisible());
        // Leaving empty mode has to rebuild the margins from the current widths: line numbers on
        // the left, minimap on the right. Hiding the minimap alone then frees just the right side.
        QCOMPARE(edit->viewportMargins(), QMargins(edit->lineNumberAreaWidth(), 0, TextEdit::DEFAULT_MINIMAP_WIDTH, 0));
        edit->setshowMiniMap(false);
        QVERIFY(edit->miniMap()->isHidden());
        QCOMPARE(edit->viewportMargins().right(), 0);
    }

    void printing()
    {
        // The check reads the PDF back through an external program, so without that program there
        // is nothing to compare and the test is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        edit->setPlainText(QStringLiteral("function greet() {\n    return \"hello printer\";\n}"));
        // Visible whitespace and a zoomed font move the editor away from its defaults. The values
        // are saved before printing, so the checks at the end would notice settings that were
        // changed for the printout and not put back.
        edit->setshowWhitespaces(true);
        edit->zoomIn(3);
        const QFont font = edit->font();
        const QTextOption option = edit->document()->defaultTextOption();
        const QString pdf = dir.filePath(QStringLiteral("script.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        edit->printDocument(&printer);

        QProcess process;
        // The dash makes pdftotext write to standard output instead of a file.
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("hello printer")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("function greet()")));

        // Printing must leave the editor on screen as it was: theme, zoomed font, whitespace flags
        // and wrapping.
        QCOMPARE(edit->theme(), TextEdit::DEFAULT_THEME);
        QCOMPARE(edit->font(), font);
        QCOMPARE(edit->document()->defaultTextOption().flags(), option.flags());
        QCOMPARE(edit->wordWrapMode(), QTextOption::NoWrap);
    }
};

// QTEST_MAIN creates the application object that widgets need and then runs the slots. The include
// after it brings in the moc output, which a Q_OBJECT class declared in a .cpp file needs, and it
// has to follow the class definition.
QTEST_MAIN(TestTextEdit)
#include "tst_textedit.moc"
