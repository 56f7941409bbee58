// Static HTML functions of RichTextDocumentHandler.
#include "richtextdocumenthandler.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QVector>
#include <ZqQuick/misc/zqtextresourcegate.h>

namespace {
struct RichTextHtmlExpressions
{
    QRegularExpression tag{QStringLiteral("<([a-zA-Z][a-zA-Z0-9]*)((?:[^<>\"]|\"[^\"]*\")*)>")};
    QRegularExpression style{QStringLiteral("\\sstyle=\"([^\"]*)\"")};
    QRegularExpression align{QStringLiteral("\\salign=\"([^\"]*)\"")};
    QRegularExpression klass{QStringLiteral("\\sclass=\"([^\"]*)\"")};
};

const RichTextHtmlExpressions& richTextHtmlExpressions()
{
    static const RichTextHtmlExpressions expressions;
    return expressions;
}

// One element the sanitiser takes as open, as Qt's HTML parser would.
struct RichTextHtmlOpenElement
{
    QString name;
    bool table = false;
    // Its text keeps its line feeds, each of which starts a block.
    bool preformatted = false;
};

// Elements after which Qt's layout starts a new block or line.
bool richTextHtmlMakesLine(const QString& name)
{
    static const QSet<QString> names = {
        QStringLiteral("address"), QStringLiteral("blockquote"), QStringLiteral("br"), QStringLiteral("center"),
        QStringLiteral("dd"), QStringLiteral("div"), QStringLiteral("dl"), QStringLiteral("dt"),
        QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
        QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("hr"), QStringLiteral("li"),
        QStringLiteral("ol"), QStringLiteral("p"), QStringLiteral("pre"), QStringLiteral("table"),
        QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("ul"),
    };
    return names.contains(name);
}

// The code of the numeric character reference "&#...;" at @p at of @p text, and its
// end; -1 for anything else.
int richTextHtmlCharacterReference(QStringView text, qsizetype at, qsizetype& end)
{
    if (text.mid(at, 2) != QLatin1String("&#"))
        return -1;
    qsizetype i = at + 2;
    const bool hexadecimal = i < text.size() && (text.at(i) == u'x' || text.at(i) == u'X');
    if (hexadecimal)
        ++i;
    const qsizetype digits = i;
    // Far longer than any code: a run of zeros in front changes nothing.
    while (i < text.size() && i - digits < 16
           && (text.at(i).isDigit() || (hexadecimal && QStringLiteral("abcdefABCDEF").contains(text.at(i)))))
        ++i;
    if (i == digits || i >= text.size() || text.at(i) != u';')
        return -1;
    bool ok = false;
    const uint code = text.mid(digits, i - digits).toUInt(&ok, hexadecimal ? 16 : 10);
    end = i + 1;
    return (ok && code <= 0x10ffff) ? int(code) : -1;
}

// Qt's parser gives these no children: they close themselves.
bool richTextHtmlHasNoChildren(const QString& name)
{
    return name == QLatin1String("img") || name == QLatin1String("br") || name == QLatin1String("hr")
        || name == QLatin1String("meta");
}

// Where Qt's parser accepts an element: elsewhere it is attached higher up.
bool richTextHtmlAllowedIn(const QString& name, const QString& parent)
{
    if (name == QLatin1String("dd") || name == QLatin1String("dt"))
        return parent == QLatin1String("dl");
    if (name == QLatin1String("tr"))
        return parent == QLatin1String("table") || parent == QLatin1String("thead")
            || parent == QLatin1String("tbody") || parent == QLatin1String("tfoot");
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return parent == QLatin1String("tr");
    if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot")
        || name == QLatin1String("caption"))
        return parent == QLatin1String("table");
    if (name == QLatin1String("body"))
        return parent != QLatin1String("head");
    return true;
}

/*
 * Bounds what Qt's HTML parser and text layout get to build, in one pass.
 *
 * The input is read as Qt's parser reads it, so that no construct hides
 * elements from the count: every "<" opens a tag, quotes count only at the
 * start of an attribute's value, a "/" before the ">" closes the element,
 * comments run to "-->", no element holds raw text, and elements that HTML
 * leaves void but Qt does not (input, link, ...) hold what follows them.
 * The open elements are those Qt would keep open, or more: nesting beyond
 * MaximumHtmlElementDepth or MaximumHtmlTableDepth tables, elements beyond
 * MaximumHtmlElements, elements that start a block or line beyond
 * MaximumHtmlBlocks, list items beyond MaximumHtmlListItems, tags Qt reads
 * under a name the sanitiser cannot (empty, or spelled with entities) and
 * tags holding a value longer than the largest embedded picture are dropped,
 * with the end tags of the dropped elements. The characters of the text that
 * start a block (paragraph separators, and line feeds inside preformatted
 * elements, as characters or numeric references) count as blocks too, and
 * are dropped beyond that bound. A space takes the place of what is dropped;
 * the text inside dropped elements and every other byte stay as they are.
 */
class RichTextHtmlSanitizer
{
public:
    explicit RichTextHtmlSanitizer(const QString& html)
        : _html(html)
        , _size(html.size())
    {
    }

    QString run()
    {
        _result.reserve(_size);
        while (_pos < _size) {
            const qsizetype start = _html.indexOf(u'<', _pos);
            readText(_pos, start < 0 ? _size : start);
            if (start < 0)
                break;
            _pos = start + 1;
            if (!readTag())
                leaveOut(start, _pos);
        }
        _result.append(QStringView(_html).mid(_copied));
        return _result;
    }

private:
    bool atSpace() const { return _pos < _size && _html.at(_pos).isSpace(); }

    // Puts a space in place of the input from @p start to @p end: the texts on
    // either side stay apart, as one word of all of them could be far longer
    // than Qt's line breaking takes in time.
    void leaveOut(qsizetype start, qsizetype end)
    {
        _result.append(QStringView(_html).mid(_copied, start - _copied));
        _result.append(u' ');
        _copied = end;
    }

    // The text from @p start to @p end: the characters that make Qt start a block
    // count as blocks, and are left out once there are too many.
    void readText(qsizetype start, qsizetype end)
    {
        const QStringView text = QStringView(_html).first(end);
        for (qsizetype i = start; i < end; ++i) {
            const QChar c = text.at(i);
            qsizetype next = i + 1;
            bool block = false;
            if (c == u'\n')
                block = _preformatted > 0;
            else if (c == QChar::ParagraphSeparator)
                block = true;
            else if (c == u'&') {
                const int code = richTextHtmlCharacterReference(text, i, next);
                block = (code == QChar::ParagraphSeparator) || (code == '\n' && _preformatted > 0);
                if (!block)
                    next = i + 1;
            }
            if (!block)
                continue;
            if (_blocks < RichTextDocumentHandler::MaximumHtmlBlocks)
                ++_blocks;
            else
                leaveOut(i, next);
            i = next - 1;
        }
    }

    void eatSpace()
    {
        while (atSpace())
            ++_pos;
    }

    // A word as Qt's parser reads it: quoted, or up to a space, "<", "=", ">" or "/>".
    QStringView readWord()
    {
        if (_pos < _size && (_html.at(_pos) == u'"' || _html.at(_pos) == u'\'')) {
            const QChar quote = _html.at(_pos);
            const qsizetype start = _pos + 1;
            const qsizetype end = _html.indexOf(quote, start);
            _pos = end < 0 ? _size : end + 1;
            return QStringView(_html).mid(start, (end < 0 ? _size : end) - start);
        }
        const qsizetype start = _pos;
        while (_pos < _size) {
            const QChar c = _html.at(_pos);
            if (c == u'>' || c == u'<' || c == u'=' || c.isSpace()
                || (c == u'/' && _pos + 1 < _size && _html.at(_pos + 1) == u'>'))
                break;
            ++_pos;
        }
        return QStringView(_html).mid(start, _pos - start);
    }

    // Reads the tag whose "<" is just before the position; false when it is dropped.
    bool readTag()
    {
        eatSpace();
        if (_pos < _size && _html.at(_pos) == u'!') {
            ++_pos;
            if (QStringView(_html).mid(_pos, 2) == QLatin1String("--")) {
                const qsizetype end = _html.indexOf(QLatin1String("-->"), _pos + 2);
                _pos = end < 0 ? _size : end + 3;
            } else {
                skipPast(u'>');
            }
            return true;
        }
        if (_pos < _size && _html.at(_pos) == u'/') {
            ++_pos;
            const QString name = readWord().trimmed().toString().toLower();
            skipPast(u'>');
            return closeElement(name);
        }
        const QString name = readWord().toString().toLower();
        bool tooLong = false;
        bool preformatted = name == QLatin1String("pre");
        if (atSpace()) {
            while (_pos < _size) {
                eatSpace();
                if (_pos >= _size || _html.at(_pos) == u'>' || _html.at(_pos) == u'/')
                    break;
                const QStringView attribute = readWord();
                if (attribute.isEmpty())
                    break;
                eatSpace();
                if (_pos < _size && _html.at(_pos) == u'=') {
                    ++_pos;
                    eatSpace();
                    const QStringView value = readWord();
                    if (ZqTextResourceGate::isDataUrlTooLong(value.size()))
                        tooLong = true;
                    // "white-space: pre", "pre-wrap" or "pre-line": taken as any of them.
                    if (attribute.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0
                        && value.contains(QLatin1String("white-space"), Qt::CaseInsensitive)
                        && value.contains(QLatin1String("pre"), Qt::CaseInsensitive))
                        preformatted = true;
                }
            }
        }
        bool selfClosing = false;
        while (_pos < _size && _html.at(_pos) != u'>') {
            if (_html.at(_pos) == u'/')
                selfClosing = true;
            ++_pos;
        }
        if (_pos < _size)
            ++_pos;
        if (tooLong) {
            qWarning().noquote() << QStringLiteral("Rich text: a <%1> whose value is longer than %2 characters was removed")
                                        .arg(name.left(32))
                                        .arg(ZqTextResourceGate::MaximumPictureBytes / 3 * 4);
            return false;
        }
        return openElement(name, selfClosing || richTextHtmlHasNoChildren(name), preformatted);
    }

    void skipPast(QChar c)
    {
        const qsizetype end = _html.indexOf(c, _pos);
        _pos = end < 0 ? _size : end + 1;
    }

    static bool readable(const QString& name) { return !name.isEmpty() && !name.contains(u'&'); }

    int depth() const { return int(_stack.size()); }

    bool hasOpen(const QString& name) const
    {
        for (const RichTextHtmlOpenElement& element : _stack) {
            if (element.name == name)
                return true;
        }
        return false;
    }

    void truncate(qsizetype size)
    {
        while (_stack.size() > size) {
            if (_stack.last().table)
                --_tables;
            if (_stack.last().preformatted)
                --_preformatted;
            _stack.removeLast();
        }
    }

    void push(const QString& name, bool preformatted = false)
    {
        const bool table = name == QLatin1String("table");
        _stack.append({name, table, preformatted});
        if (table)
            ++_tables;
        if (preformatted)
            ++_preformatted;
    }

    bool openElement(const QString& name, bool closed, bool preformatted)
    {
        if (!readable(name) || _elements >= RichTextDocumentHandler::MaximumHtmlElements)
            return false;
        ++_elements;
        // Beyond the blocks or list items Qt lays out in time, the element is dropped;
        // its text joins what comes before.
        const bool item = name == QLatin1String("li");
        const bool cell = name == QLatin1String("td") || name == QLatin1String("th");
        const qsizetype blocks = cell ? RichTextDocumentHandler::HtmlTableCellBlocks : (richTextHtmlMakesLine(name) ? 1 : 0);
        if ((item && _listItems >= RichTextDocumentHandler::MaximumHtmlListItems)
            || (blocks > 0 && _blocks + blocks > RichTextDocumentHandler::MaximumHtmlBlocks)) {
            _dropped[name] += closed ? 0 : 1;
            return false;
        }
        // A cell outside any row gets a table and a row of its own from Qt.
        if (cell && !hasOpen(QStringLiteral("tr"))) {
            if (depth() + 3 > RichTextDocumentHandler::MaximumHtmlElementDepth
                || _tables >= RichTextDocumentHandler::MaximumHtmlTableDepth) {
                _dropped[name] += closed ? 0 : 1;
                return false;
            }
            push(QStringLiteral("table"));
            push(QStringLiteral("tr"));
        }
        // The parent Qt chooses: a paragraph or item is no child of its own
        // kind, and some elements go up to the element that may hold them.
        qsizetype parent = _stack.size() - 1;
        if (parent >= 0 && _stack.at(parent).name == name
            && (name == QLatin1String("p") || name == QLatin1String("li")))
            --parent;
        while (parent >= 0 && !richTextHtmlAllowedIn(name, _stack.at(parent).name))
            --parent;
        if (closed) {
            truncate(parent + 1);
            count(item, blocks);
            return true;
        }
        int tables = name == QLatin1String("table") ? 1 : 0;
        for (qsizetype k = 0; k <= parent; ++k)
            tables += _stack.at(k).table ? 1 : 0;
        if (parent + 2 > RichTextDocumentHandler::MaximumHtmlElementDepth
            || tables > RichTextDocumentHandler::MaximumHtmlTableDepth) {
            // Dropped: Qt never sees it, so what was open stays open.
            _dropped[name] += 1;
            return false;
        }
        truncate(parent + 1);
        push(name, preformatted);
        count(item, blocks);
        return true;
    }

    void count(bool item, qsizetype blocks)
    {
        _listItems += item ? 1 : 0;
        _blocks += blocks;
    }

    bool closeElement(const QString& name)
    {
        if (!readable(name))
            return false;
        auto dropped = _dropped.find(name);
        if (dropped != _dropped.end() && dropped.value() > 0) {
            dropped.value() -= 1;
            return false;
        }
        for (qsizetype k = _stack.size() - 1; k >= 0; --k) {
            if (_stack.at(k).name == name) {
                truncate(k);
                break;
            }
        }
        return true; // a stray end tag is left as it is: Qt ignores it
    }

    const QString& _html;
    const qsizetype _size;
    qsizetype _pos = 0;
    // Where the input not yet copied to the result starts.
    qsizetype _copied = 0;
    QString _result;
    QVector<RichTextHtmlOpenElement> _stack;
    QHash<QString, int> _dropped;
    int _tables = 0;
    int _preformatted = 0;
    qsizetype _elements = 0;
    qsizetype _blocks = 0;
    qsizetype _listItems = 0;
};
} // namespace

QString RichTextDocumentHandler::sanitizedHtml(const QString& html)
{
    return RichTextHtmlSanitizer(html).run();
}

QString RichTextDocumentHandler::normalizeHtmlTagsForWordExport(const QString& html)
{
    const RichTextHtmlExpressions& expressions = richTextHtmlExpressions();
    QString result;
    result.reserve(html.size());
    qsizetype last = 0;
    QRegularExpressionMatchIterator tags = expressions.tag.globalMatch(html);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        result.append(QStringView(html).mid(last, tag.capturedStart() - last));
        const QString name = tag.captured(1);
        QString attributes = tag.captured(2);

        QStringList styles;
        QRegularExpressionMatchIterator styleMatches = expressions.style.globalMatch(attributes);
        while (styleMatches.hasNext()) {
            const QString value = styleMatches.next().captured(1).trimmed();
            if (!value.isEmpty())
                styles.append(value);
        }
        attributes.remove(expressions.style);

        const QRegularExpressionMatch align = expressions.align.match(attributes);
        if (align.hasMatch()) {
            const bool hasTextAlign = std::any_of(styles.cbegin(), styles.cend(), [](const QString& style) {
                return style.contains(QLatin1String("text-align"), Qt::CaseInsensitive);
            });
            if (!hasTextAlign)
                styles.append(QStringLiteral("text-align:%1").arg(align.captured(1)));
        }
        attributes.remove(expressions.align);

        if (!styles.isEmpty())
            attributes.append(QStringLiteral(" style=\"%1;\"").arg(styles.join(u';')));

        if (name.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
            const QRegularExpressionMatch klass = expressions.klass.match(attributes);
            if (klass.hasMatch()) {
                const QString classes = klass.captured(1);
                if (!classes.split(u' ', Qt::SkipEmptyParts).contains(QLatin1String("MsoNormal")))
                    attributes.replace(expressions.klass, QStringLiteral(" class=\"%1 MsoNormal\"").arg(classes));
            } else {
                attributes.prepend(QLatin1String(" class=\"MsoNormal\""));
            }
        }
        result.append(u'<').append(name).append(attributes).append(u'>');
        last = tag.capturedEnd();
    }
    result.append(QStringView(html).mid(last));
    return result;
}

QString RichTextDocumentHandler::getHtmlStringWithHorizontalAlignment(const QString& text, Qt::Alignment alignment)
{
    if (text.isEmpty() || Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(Qt::convertFromPlainText(text, Qt::WhiteSpacePre));
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
    return document.toHtml();
}

QString RichTextDocumentHandler::getHtmlStringWithPreviousStyle(const QString& previousHtml, const QString& text)
{
    if (previousHtml.isEmpty() || Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(sanitizedHtml(previousHtml));
    const QTextBlockFormat blockFormat = document.firstBlock().blockFormat();
    QTextCursor first(&document);
    first.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat charFormat = first.charFormat();
    document.setHtml(Qt::convertFromPlainText(text, Qt::WhiteSpacePre));
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(blockFormat);
    cursor.mergeCharFormat(charFormat);
    return document.toHtml();
}
