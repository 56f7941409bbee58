/*
 * Turns a rich text document into a list of strings, one per character, so that two documents can
 * be compared as plain lists and a difference points to its position. HTML is first loaded into a
 * temporary document and then takes the same path.
 */
#ifndef TST_RICHTEXTDESCRIBE_H
#define TST_RICHTEXTDESCRIBE_H

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>

// Text forms of documents for comparing them.

// One character of a document with every format a round trip must keep.
inline QString describeCharacter(const QTextDocument* document, int position)
{
    // QTextCursor wants a non-const document; the cursor is only used to read.
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    // charFormat() reports the character before the cursor, so character 0 is read from position
    // 1.
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    const QTextBlock block = document->findBlock(position);
    // An unset brush gives an empty name, which keeps "no colour" apart from explicit black: red
    // text without background reads "fg#ff0000 bg".
    QString text = QStringLiteral("%1 w%2 i%3 fg%4 bg%5 a%6")
                       .arg(document->characterAt(position))
                       .arg(format.fontWeight())
                       .arg(format.fontItalic())
                       .arg(format.foreground().style() == Qt::NoBrush ? QString() : format.foreground().color().name())
                       .arg(format.background().style() == Qt::NoBrush ? QString() : format.background().color().name())
                       .arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
    if (const QTextList* list = block.textList())
        text += QStringLiteral(" list%1/%2").arg(list->format().style()).arg(list->format().indent());
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        text += QStringLiteral(" img%1 %2x%3").arg(image.name()).arg(image.width()).arg(image.height());
    }
    return text;
}

inline QStringList describeDocument(const QTextDocument* document)
{
    QStringList result;
    // characterCount() includes the final paragraph separator, which is left out: "ab" counts 3
    // and gives two entries, an empty document none.
    for (int i = 0; i < document->characterCount() - 1; ++i)
        result << describeCharacter(document, i);
    return result;
}

inline QStringList describeHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return describeDocument(&document);
}

#endif // TST_RICHTEXTDESCRIBE_H
