// Static HTML functions of RichTextDocumentHandler.
#include "richtextdocumenthandler.h"

#include <QHash>
#include <QRegularExpression>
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
};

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
 * MaximumHtmlElements, tags Qt reads under a name the sanitiser cannot
 * (empty, or spelled with entities) and tags holding a value longer than the
 * largest embedded picture are dropped, with the end tags of the dropped
 * elements. The text inside them and every other byte stay as they are.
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
        qsizetype copied = 0;
        while (_pos < _size) {
            const qsizetype start = _html.indexOf(u'<', _pos);
            if (start < 0)
                break;
            _pos = start + 1;
            if (!readTag()) {
                _result.append(QStringView(_html).mid(copied, start - copied));
                copied = _pos;
            }
        }
        _result.append(QStringView(_html).mid(copied));
        return _result;
    }

private:
    bool atSpace() const { return _pos < _size && _html.at(_pos).isSpace(); }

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
        if (atSpace()) {
            while (_pos < _size) {
                eatSpace();
                if (_pos >= _size || _html.at(_pos) == u'>' || _html.at(_pos) == u'/')
                    break;
                if (readWord().isEmpty())
                    break;
                eatSpace();
                if (_pos < _size && _html.at(_pos) == u'=') {
                    ++_pos;
                    eatSpace();
                    if (ZqTextResourceGate::isDataUrlTooLong(readWord().size()))
                        tooLong = true;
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
        return openElement(name, selfClosing || richTextHtmlHasNoChildren(name));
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
            _stack.removeLast();
        }
    }

    void push(const QString& name)
    {
        const bool table = name == QLatin1String("table");
        _stack.append({name, table});
        if (table)
            ++_tables;
    }

    bool openElement(const QString& name, bool closed)
    {
        if (!readable(name) || _elements >= RichTextDocumentHandler::MaximumHtmlElements)
            return false;
        ++_elements;
        // A cell outside any row gets a table and a row of its own from Qt.
        const bool cell = name == QLatin1String("td") || name == QLatin1String("th");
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
        push(name);
        return true;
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
    QString _result;
    QVector<RichTextHtmlOpenElement> _stack;
    QHash<QString, int> _dropped;
    int _tables = 0;
    qsizetype _elements = 0;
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
