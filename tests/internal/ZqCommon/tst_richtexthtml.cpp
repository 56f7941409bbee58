/*
 * Feeds small, odd and very large HTML texts to the helpers of RichTextDocumentHandler and checks
 * what comes back. Results are judged as strings, by exact comparison or with the tag counter
 * htmlNestingDepth(), and as Qt reads them, by loading them into a QTextDocument and looking at
 * its blocks, lists and nested tables. The limits come from the handler's own Maximum constants,
 * while some input sizes are fixed numbers that have to stay above them. Slots ending in _data
 * supply the rows that the slot of the same name fetches.
 */
#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtQuick/private/qquicktextedit_p.h>

#include <ZqCommon/richtext/richtextdocumenthandler.h>

namespace {
// The deepest nesting of the elements named @p names (all elements when empty).
int htmlNestingDepth(const QString& html, const QStringList& names = {})
{
    // Group 1 is the slash of an end tag, group 2 the element name, group 3 the slash of a
    // self-closed tag. The lazy middle part leaves that last slash to group 3, so a self-closed
    // tag can be skipped below. The match ends at the first greater-than sign, even one inside a
    // quoted value.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*?(/?)>"));
    // These elements have no end tag, so counting them would raise the depth with nothing to lower
    // it again. "input" is not listed: the row with 100 000 of them expects each one kept in the
    // text to count as a level.
    static const QStringList voids = {"br", "img", "meta", "hr"};
    int depth = 0;
    int deepest = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2).toLower();
        if ((!names.isEmpty() && !names.contains(name)) || voids.contains(name) || !match.captured(3).isEmpty())
            continue;
        // An end tag lowers the depth without a check that it matches the open element. Opening b,
        // opening i and closing b gives 1, 2, 1, so the deepest is 2. An element left unclosed is
        // never lowered, which makes unclosed siblings count as nested.
        depth += match.captured(1).isEmpty() ? 1 : -1;
        deepest = qMax(deepest, depth);
    }
    return deepest;
}

// Each level is a table of two cells: the first holds its own "cellN" text, the second holds the
// next level. With 2 levels, cell0 stands beside a table in which cell1 stands beside "core".
QString nestedTables(int levels)
{
    QString html;
    for (int i = 0; i < levels; ++i)
        html += QStringLiteral("<table><tr><td>cell%1</td><td>").arg(i);
    html += QStringLiteral("core");
    for (int i = 0; i < levels; ++i)
        html += QStringLiteral("</td></tr></table>");
    return html;
}

// Walks the frame tree that Qt built and adds one for each frame that is a table. The root frame
// is a plain frame and adds nothing, so a table in a cell of another table gives 2.
int tableDepth(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, tableDepth(child));
    return deepest + (qobject_cast<QTextTable*>(frame) ? 1 : 0);
}

QString nestedDivs(int levels)
{
    return QStringLiteral("<div>").repeated(levels) + QStringLiteral("deep text") + QStringLiteral("</div>").repeated(levels);
}
} // namespace

class tst_RichTextHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordExport_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("align and style") << R"(<p align="center" style="color:red">x</p>)"
                                         << R"(<p class="MsoNormal" style="color:red;text-align:center;">x</p>)";
        // An alignment already in the style wins: the align attribute is dropped and its "center"
        // is not used. The style also gains its closing semicolon.
        QTest::newRow("style keeps its alignment")
            << R"(<p align="center" style="text-align:right">x</p>)"
            << R"(<p class="MsoNormal" style="text-align:right;">x</p>)";
        QTest::newRow("MsoNormal already") << R"(<p class="a MsoNormal">x</p>)" << R"(<p class="a MsoNormal">x</p>)";
        QTest::newRow("other class") << R"(<p id="i" class="a">x</p>)" << R"(<p id="i" class="a MsoNormal">x</p>)";
        QTest::newRow("upper-case P") << R"(<P>x</P>)" << R"(<P class="MsoNormal">x</P>)";
        QTest::newRow("empty style") << R"(<span style="">x</span>)" << R"(<span>x</span>)";
        // Both styles are trimmed, closed with a semicolon and joined: "a:1;" becomes "a:1;;" and
        // " b:2 " becomes "b:2;". The merged attribute goes after the remaining ones, so title
        // moves to the front.
        QTest::newRow("two styles, trailing semicolon")
            << R"(<span style="a:1;" title="t" style=" b:2 ">x</span>)" << R"(<span title="t" style="a:1;;b:2;">x</span>)";
        QTest::newRow("closing tags and comments")
            << R"(<!-- note --></p><!DOCTYPE html>)" << R"(<!-- note --></p><!DOCTYPE html>)";
        // The quoted greater-than sign must not end the tag, or the align attribute behind it
        // would be missed. The row also shows that align is turned into a style on elements other
        // than p, while the MsoNormal class is not added to them.
        QTest::newRow("quoted greater-than") << R"(<a title="a>b" align="x">)" << R"(<a title="a>b" style="text-align:x;">)";
    }

    void wordExport()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(RichTextDocumentHandler::normalizeHtmlTagsForWordExport(input), expected);
    }

    void plainTextToHtml()
    {
        const QString aligned = RichTextDocumentHandler::getHtmlStringWithHorizontalAlignment(
            QStringLiteral("first\n\nsecond"), Qt::AlignRight);
        QTextDocument document;
        document.setHtml(aligned);
        // The blank line between the two words makes no block of its own: two line feeds in a row
        // still give two paragraphs, and both must carry the alignment.
        QCOMPARE(document.blockCount(), 2);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            QVERIFY(block.blockFormat().alignment().testFlag(Qt::AlignRight));
        QCOMPARE(document.toPlainText(), QStringLiteral("first\nsecond"));

        const QString rich = QStringLiteral("<b>bold</b>");
        // Text that is already rich comes back unchanged, so the requested alignment is ignored
        // for it, and an empty string stays empty instead of becoming an empty paragraph.
        QCOMPARE(RichTextDocumentHandler::getHtmlStringWithHorizontalAlignment(rich, Qt::AlignRight), rich);
        QCOMPARE(RichTextDocumentHandler::getHtmlStringWithHorizontalAlignment(QString(), Qt::AlignRight), QString());

        QCOMPARE(RichTextDocumentHandler::getHtmlStringWithPreviousStyle(QString(), QStringLiteral("plain")),
                 QStringLiteral("plain"));
        const QString styled = RichTextDocumentHandler::getHtmlStringWithPreviousStyle(
            QStringLiteral("<p align=\"center\"><span style=\"color:#ff0000; font-weight:700;\">old</span> rest</p>"),
            QStringLiteral("new text"));
        document.setHtml(styled);
        QCOMPARE(document.toPlainText(), QStringLiteral("new text"));
        // The mask drops the vertical flags, so that only the horizontal part taken over from the
        // old paragraph is compared.
        QCOMPARE(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QTextCursor cursor(&document);
        // A cursor reports the format of the character before it. Position 5 therefore reads the
        // "t" that starts the second word of "new text", which shows that the old colour and
        // weight reach past the first word.
        cursor.setPosition(5);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
        QCOMPARE(cursor.charFormat().fontWeight(), 700);
    }

    void sanitizedHtmlKeepsOrdinaryHtml()
    {
        QFile file(QFINDTESTDATA("data/roundtrip.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString fixture = QString::fromUtf8(file.readAll());
        QCOMPARE(RichTextDocumentHandler::sanitizedHtml(fixture), fixture);
        QTextDocument document;
        document.setHtml(fixture);
        const QString exported = document.toHtml();
        // Qt's own export is a second kind of ordinary input. Exact equality means that the
        // sanitiser returns text within the limits as it is and does not write it anew.
        QCOMPARE(RichTextDocumentHandler::sanitizedHtml(exported), exported);
        // Unclosed paragraphs and items close their siblings, as in HTML.
        const QString unclosed = QStringLiteral("<ul>") + QStringLiteral("<li>item").repeated(200) + QStringLiteral("</ul>")
                                 + QStringLiteral("<p>para").repeated(200);
        QCOMPARE(RichTextDocumentHandler::sanitizedHtml(unclosed), unclosed);
        // Less-than signs that open no tag, a stray end tag, script and style contents and a tag
        // cut off at the end stay as they are. sanitizedHtml() bounds nesting and counts; this
        // expectation shows that it does not take out a script element.
        const QString odd = QStringLiteral("a < b <3 </b> <script>if (a<b) x();</script><style>p>b{}</style><unfinished");
        QCOMPARE(RichTextDocumentHandler::sanitizedHtml(odd), odd);
    }

    void sanitizedHtmlBoundsNesting()
    {
        const QString divs = RichTextDocumentHandler::sanitizedHtml(nestedDivs(10000));
        QVERIFY(htmlNestingDepth(divs) <= RichTextDocumentHandler::MaximumHtmlElementDepth);
        // Equality shows that the limit is filled: the sanitiser leaves out what goes beyond it
        // and keeps the outer levels, instead of flattening the whole text.
        QCOMPARE(htmlNestingDepth(divs), RichTextDocumentHandler::MaximumHtmlElementDepth);
        QVERIFY(divs.contains(QLatin1String("deep text")));

        const QString tables = RichTextDocumentHandler::sanitizedHtml(nestedTables(30));
        // Only table elements are counted here, because the row and cell elements in between would
        // make three levels of each table.
        QCOMPARE(htmlNestingDepth(tables, {"table"}), RichTextDocumentHandler::MaximumHtmlTableDepth);
        for (int i = 0; i < 30; ++i)
            QVERIFY(tables.contains(QStringLiteral("cell%1").arg(i)));
        QVERIFY(tables.contains(QLatin1String("core")));

        // A text edit lays either result out at once.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.RichText; width: 400 }", QUrl());
        // The pointer is null when the QML fails to load or its root is no text edit, hence the
        // check before use. It is declared after the engine, so the edit is destroyed before the
        // engine that created it.
        std::unique_ptr<QQuickTextEdit> edit(qobject_cast<QQuickTextEdit*>(component.create()));
        QVERIFY(edit);
        for (const QString& html : {divs, tables}) {
            edit->setText(html);
            QVERIFY(edit->textDocument()->textDocument()->size().height() > 0);
        }
    }

    // Tables hidden from a reader that does not read as Qt does: where Qt's
    // parser builds every one of them (checked on 8 levels), the sanitised
    // text holds at most MaximumHtmlTableDepth.
    void sanitizedHtmlBoundsTablesAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("qtNestsThem");
        // A reader that starts a quote at the apostrophe in the unquoted value reads on to the one
        // after "title=" and misses the row and the cell between them.
        QTest::newRow("quote inside an unquoted value") << "<table x=a'><tr><td>c<b title='>" << "</td></tr></table>" << false;
        QTest::newRow("inside an unclosed style") << "<style><table><tr><td>c" << "</td></tr></table>" << false;
        QTest::newRow("inside an unclosed script") << "<script>if (a) {<table><tr><td>c" << "</td></tr></table>" << false;
        QTest::newRow("after a void element of HTML") << "<input><table><tr><td>c" << "</td></tr></table>" << true;
        QTest::newRow("space before the name") << "< table><tr><td>c" << "</td></tr></table>" << true;
        QTest::newRow("upper case") << "<TABLE><TR><TD>c" << "</TD></TR></TABLE>" << true;
        QTest::newRow("slash inside a quoted value") << "<table title=\"/\"><tr><td>c" << "</td></tr></table>" << true;
    }

    void sanitizedHtmlBoundsTablesAsQtReadsThem()
    {
        QFETCH(QString, level);
        QFETCH(QString, end);
        QFETCH(bool, qtNestsThem);
        QTextDocument document;
        if (qtNestsThem) {
            document.setHtml(level.repeated(8) + end.repeated(8));
            // Proves first that Qt builds eight nested tables from the raw text. The comparison
            // after it needs MaximumHtmlTableDepth to be at most 8: with a limit of 10 the eight
            // tables would stay and the depth found would be 8.
            QCOMPARE(tableDepth(document.rootFrame()), 8);
            document.setHtml(RichTextDocumentHandler::sanitizedHtml(level.repeated(8) + end.repeated(8)));
            QCOMPARE(tableDepth(document.rootFrame()), RichTextDocumentHandler::MaximumHtmlTableDepth);
        }
        const QString deep = RichTextDocumentHandler::sanitizedHtml(level.repeated(3000) + QStringLiteral("core") + end.repeated(3000));
        document.setHtml(deep);
        QVERIFY(tableDepth(document.rootFrame()) <= RichTextDocumentHandler::MaximumHtmlTableDepth);
        // Where the text ends up inside an unclosed style or script, "core" is not necessarily
        // document text, so its survival is required only for the rows that Qt really nests.
        if (qtNestsThem)
            QVERIFY(document.toPlainText().contains(QLatin1String("core")));
    }

    // The inputs that made the sanitiser slow or left Qt a deep tree: the
    // result nests at most MaximumHtmlElementDepth elements, text kept.
    void sanitizedHtmlBoundsWhatQtNests_data()
    {
        QTest::addColumn<QString>("html");
        // The elements to count, where an empty list counts them all. The list row leaves out li,
        // because htmlNestingDepth() would take unclosed sibling items for nested ones.
        QTest::addColumn<QStringList>("counted");
        QTest::newRow("100 000 <input>") << QStringLiteral("<input>").repeated(100000) + QStringLiteral("text") << QStringList();
        QTest::newRow("unclosed <style>, <div>")
            << QStringLiteral("<style>") + QStringLiteral("<div>").repeated(100000) + QStringLiteral("text") << QStringList();
        // An item closes the item just above it only: <b> keeps them nested.
        QTest::newRow("<ul>, <li><b>") << QStringLiteral("<ul>") + QStringLiteral("<li><b>text").repeated(50000)
                                       << QStringList{QStringLiteral("ul"), QStringLiteral("b")};
        QTest::newRow("every < opens a tag") << QStringLiteral("1 <x2> ").repeated(1000) + QStringLiteral("text") << QStringList();
    }

    void sanitizedHtmlBoundsWhatQtNests()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, counted);
        const QString sanitized = RichTextDocumentHandler::sanitizedHtml(html);
        QVERIFY(htmlNestingDepth(sanitized, counted) <= RichTextDocumentHandler::MaximumHtmlElementDepth);
        // The lower bound keeps the upper one meaningful: a sanitiser that dropped the whole
        // structure would pass the first check but fail here.
        QVERIFY(htmlNestingDepth(sanitized, counted) >= RichTextDocumentHandler::MaximumHtmlElementDepth / 2);
        QVERIFY(sanitized.contains(QLatin1String("text")));
        QVERIFY(sanitized.size() < html.size());
    }

    void sanitizedHtmlBoundsElementCount()
    {
        const QString many = QStringLiteral("<b>x</b>").repeated(RichTextDocumentHandler::MaximumHtmlElements + 10);
        const QString sanitized = RichTextDocumentHandler::sanitizedHtml(many);
        // The ten elements past the limit lose their tags but not their text, so ten more letters
        // than elements are left.
        QCOMPARE(sanitized.count(QLatin1String("<b>")), RichTextDocumentHandler::MaximumHtmlElements);
        QCOMPARE(sanitized.count(u'x'), RichTextDocumentHandler::MaximumHtmlElements + 10);
    }

    // What Qt lays out one after the other: beyond MaximumHtmlBlocks blocks or
    // MaximumHtmlListItems list items, what would make one is left out with
    // its text kept, and the words stay apart.
    void sanitizedHtmlBoundsBlocksAndListItems_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("words");
        // Derived from the limit, so that the rows still exceed it when the constant changes. Rows
        // with two words per repeat use many / 2 repeats, which gives exactly "many" words as long
        // as the limit is even.
        const int many = int(RichTextDocumentHandler::MaximumHtmlBlocks) + 10000;
        const QString separator(QChar::ParagraphSeparator);
        QTest::newRow("<ul>, 50 000 <li><b>") << QStringLiteral("<ul>") + QStringLiteral("<li><b>item").repeated(50000) << 50000;
        QTest::newRow("<ol>, closed items") << QStringLiteral("<ol>") + QStringLiteral("<li>item</li>").repeated(5000) + QStringLiteral("</ol>")
                                          << 5000;
        QTest::newRow("lists of one item") << QStringLiteral("<ul><li>item</li></ul>").repeated(5000) << 5000;
        QTest::newRow("paragraphs") << QStringLiteral("<p>item").repeated(many) << many;
        QTest::newRow("line breaks") << QStringLiteral("item<br>").repeated(many) << many;
        QTest::newRow("<pre> lines") << QStringLiteral("<pre>") + QStringLiteral("item\n").repeated(many) << many;
        QTest::newRow("white-space: pre lines")
            << QStringLiteral("<div style=\"color: red; WHITE-SPACE: pre-wrap\">") + QStringLiteral("item\n").repeated(many) << many;
        QTest::newRow("<pre> line feed references") << QStringLiteral("<pre>") + QStringLiteral("item&#10;item&#x0A;").repeated(many / 2)
                                                   << many;
        QTest::newRow("paragraph separators") << (QStringLiteral("item") + separator).repeated(many) << many;
        QTest::newRow("paragraph separator references") << QStringLiteral("item&#8233;item&#x2029;").repeated(many / 2) << many;
        QTest::newRow("one row of table cells") << QStringLiteral("<table><tr>") + QStringLiteral("<td>item").repeated(10000) << 10000;
    }

    void sanitizedHtmlBoundsBlocksAndListItems()
    {
        QFETCH(QString, html);
        QFETCH(int, words);
        const QString sanitized = RichTextDocumentHandler::sanitizedHtml(html);
        QTextDocument document;
        document.setHtml(sanitized);
        // Two blocks above the limit are accepted. The message prints the count found, which a
        // plain QVERIFY would not show.
        QVERIFY2(document.blockCount() <= RichTextDocumentHandler::MaximumHtmlBlocks + 2,
                 qPrintable(QString::number(document.blockCount())));
        qsizetype listed = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            listed += (block.textList() != nullptr) ? 1 : 0;
        QVERIFY2(listed <= RichTextDocumentHandler::MaximumHtmlListItems, qPrintable(QString::number(listed)));
        // Every word is kept, on its own.
        const QStringList kept = document.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // If leaving out a block had joined two words into "itemitem", this count would be too low
        // and the check below would meet a word that is not "item".
        QCOMPARE(kept.size(), words);
        QVERIFY(std::all_of(kept.cbegin(), kept.cend(), [](const QString& word) { return word == QLatin1String("item"); }));
    }

    void hostileInputReturns()
    {
        const QString paragraph = QStringLiteral("<p>") + QString(2 * 1024 * 1024, u'x') + QStringLiteral("</p>");
        // The repeated attribute is 6 characters long, so 100000 / 6 = 16666 repeats make one tag
        // of almost 100 000 characters.
        const QString longTag = QStringLiteral("<p ") + QStringLiteral("a=\"b\" ").repeated(100000 / 6) + QStringLiteral(">t");
        for (const QString& html : {nestedDivs(10000), nestedTables(30), paragraph, longTag}) {
            const QString word = RichTextDocumentHandler::normalizeHtmlTagsForWordExport(html);
            QVERIFY(!word.isEmpty());
            // The result is not looked at: what counts is that the call comes back in reasonable
            // time for these sizes.
            RichTextDocumentHandler::getHtmlStringWithPreviousStyle(html, QStringLiteral("text"));
        }
        // A p element normally gains the MsoNormal class, as the rows of wordExport() show. A tag
        // this long is passed through untouched instead.
        QCOMPARE(RichTextDocumentHandler::normalizeHtmlTagsForWordExport(longTag), longTag);
    }
};

// This main function creates the application object before the tests run. The text edit and the
// document layout need a GUI application, so the variant without GUI would not do.
QTEST_MAIN(tst_RichTextHtml)
#include "tst_richtexthtml.moc"
