// Static HTML functions of RichTextDocumentHandler.
#include "richtextdocumenthandler.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QVector>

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

// One open element while sanitising.
struct RichTextHtmlOpenElement
{
    QString name;
    bool kept = true;
    bool table = false;
};

bool richTextHtmlIsVoid(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("area"), QStringLiteral("base"), QStringLiteral("br"), QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"), QStringLiteral("img"), QStringLiteral("input"),
        QStringLiteral("link"), QStringLiteral("meta"), QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr")};
    return names.contains(name);
}

bool richTextHtmlIsTablePart(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("thead"),
        QStringLiteral("tbody"), QStringLiteral("tfoot"), QStringLiteral("caption"), QStringLiteral("col"),
        QStringLiteral("colgroup")};
    return names.contains(name);
}

// Elements whose end tag HTML lets out: opening one closes an open sibling
// of its group, searched down to the nearest element that bounds the group.
int richTextHtmlImplicitGroup(const QString& name)
{
    if (name == QLatin1String("p"))
        return 1;
    if (name == QLatin1String("li"))
        return 2;
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        return 3;
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return 4;
    if (name == QLatin1String("tr"))
        return 5;
    if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot"))
        return 6;
    if (name == QLatin1String("option"))
        return 7;
    return 0;
}

bool richTextHtmlBoundsGroup(const QString& name, int group)
{
    static const QStringList blocks = {
        QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("dl"), QStringLiteral("table"),
        QStringLiteral("div"), QStringLiteral("body"), QStringLiteral("html"), QStringLiteral("blockquote"),
        QStringLiteral("select")};
    if (blocks.contains(name))
        return true;
    if (group == 4)
        return name == QLatin1String("tr");
    if (group == 5)
        return richTextHtmlImplicitGroup(name) == 6;
    if (group == 1)
        return name == QLatin1String("li") || name == QLatin1String("td") || name == QLatin1String("th");
    return false;
}

// Index just past the end of the construct that starts with "<" at @p from,
// or -1 when it does not end.
qsizetype richTextHtmlTagEnd(const QString& html, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

QString richTextHtmlTagName(const QString& html, qsizetype from)
{
    qsizetype end = from;
    while (end < html.size() && (html.at(end).isLetterOrNumber() || html.at(end) == u'-' || html.at(end) == u':'))
        ++end;
    return html.mid(from, end - from).toLower();
}

// Bounds the nesting of elements and tables; works on the tags alone and
// copies every byte of what it keeps.
class RichTextHtmlSanitizer
{
public:
    explicit RichTextHtmlSanitizer(const QString& html)
        : _html(html)
    {
    }

    QString run()
    {
        QString result;
        result.reserve(_html.size());
        qsizetype last = 0;
        qsizetype i = 0;
        const qsizetype size = _html.size();
        while (true) {
            i = _html.indexOf(u'<', i);
            if (i < 0 || i + 1 >= size)
                break;
            const QChar next = _html.at(i + 1);
            qsizetype end = -1;
            bool keep = true;
            if (_html.mid(i, 4) == QLatin1String("<!--")) {
                end = _html.indexOf(QLatin1String("-->"), i + 4);
                end = end < 0 ? size : end + 3;
            } else if (next == u'!' || next == u'?') {
                end = richTextHtmlTagEnd(_html, i);
            } else if (next == u'/' && i + 2 < size && _html.at(i + 2).isLetter()) {
                end = richTextHtmlTagEnd(_html, i);
                if (end > 0)
                    keep = closeElement(richTextHtmlTagName(_html, i + 2));
            } else if (next.isLetter()) {
                end = richTextHtmlTagEnd(_html, i);
                if (end > 0) {
                    const QString name = richTextHtmlTagName(_html, i + 1);
                    const bool selfClosing = _html.at(end - 2) == u'/';
                    keep = openElement(name, selfClosing);
                    if (keep && end > 0 && (name == QLatin1String("style") || name == QLatin1String("script")
                                            || name == QLatin1String("title"))
                        && !selfClosing) {
                        // Raw text: copied up to its end tag, which closes the element.
                        const qsizetype close = _html.indexOf(QLatin1String("</") + name, end, Qt::CaseInsensitive);
                        if (close >= 0)
                            end = close;
                        else
                            end = size;
                    }
                }
            } else {
                ++i;
                continue;
            }
            if (end < 0)
                break; // an unfinished tag: the rest is copied as it is
            if (!keep) {
                result.append(QStringView(_html).mid(last, i - last));
                last = end;
            }
            i = end;
        }
        result.append(QStringView(_html).mid(last));
        return result;
    }

private:
    bool insideDroppedTable() const { return _droppedTables > 0; }

    void push(const RichTextHtmlOpenElement& element)
    {
        _stack.append(element);
        _openCount[element.name] += 1;
        if (element.kept) {
            ++_keptDepth;
            if (element.table)
                ++_keptTables;
        } else if (element.table) {
            ++_droppedTables;
        }
    }

    void pop()
    {
        const RichTextHtmlOpenElement element = _stack.takeLast();
        _openCount[element.name] -= 1;
        if (element.kept) {
            --_keptDepth;
            if (element.table)
                --_keptTables;
        } else if (element.table) {
            --_droppedTables;
        }
    }

    bool openElement(const QString& name, bool selfClosing)
    {
        if (const int group = richTextHtmlImplicitGroup(name)) {
            for (qsizetype k = _stack.size() - 1; k >= 0; --k) {
                const QString& open = _stack.at(k).name;
                if (richTextHtmlImplicitGroup(open) == group) {
                    while (_stack.size() > k)
                        pop();
                    break;
                }
                if (richTextHtmlBoundsGroup(open, group))
                    break;
            }
        }
        const bool table = name == QLatin1String("table");
        bool kept = _keptDepth < RichTextDocumentHandler::MaximumHtmlElementDepth;
        if (table && _keptTables >= RichTextDocumentHandler::MaximumHtmlTableDepth)
            kept = false;
        if ((table || richTextHtmlIsTablePart(name)) && insideDroppedTable())
            kept = false;
        if (!selfClosing && !richTextHtmlIsVoid(name))
            push({name, kept, table});
        return kept;
    }

    bool closeElement(const QString& name)
    {
        if (_openCount.value(name) <= 0)
            return true; // a stray end tag is left as it is
        bool kept = true;
        while (!_stack.isEmpty()) {
            const bool match = _stack.last().name == name;
            kept = _stack.last().kept;
            pop();
            if (match)
                break;
        }
        return kept;
    }

    const QString& _html;
    QVector<RichTextHtmlOpenElement> _stack;
    QHash<QString, int> _openCount;
    int _keptDepth = 0;
    int _keptTables = 0;
    int _droppedTables = 0;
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
