// Feeds arbitrary HTML to RichTextDocumentHandler::sanitizedHtml(), lays the
// result out in a text document, and runs the static HTML functions on it.

#include <cstddef>
#include <cstdint>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <ZqCommon/richtext/richtextdocumenthandler.h>
#include <ZqQuick/misc/zqtextresourcegate.h>

namespace {
// True when @p part is @p whole with some characters left out.
bool fuzzRichTextIsSubsequence(const QString& part, const QString& whole)
{
    qsizetype j = 0;
    for (qsizetype i = 0; i < whole.size() && j < part.size(); ++i) {
        if (whole.at(i) == part.at(j))
            ++j;
    }
    return j == part.size();
}

int fuzzRichTextTableDepth(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, fuzzRichTextTableDepth(child));
    return deepest + (qobject_cast<QTextTable*>(frame) ? 1 : 0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Layout cost grows with the size of the text; bigger inputs add nothing new.
    if (size > 16 * 1024)
        return 0;
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString sanitized = RichTextDocumentHandler::sanitizedHtml(html);

    // The sanitiser only leaves parts out, a space in place of each; it changes nothing else.
    if (!fuzzRichTextIsSubsequence(QString(sanitized).remove(u' '), QString(html).remove(u' ')))
        qFatal("sanitised HTML is not the input with parts left out");

    // Behind the gate, as everywhere the program shows rich text: nothing outside is read.
    ZqTextResourceGate gate;
    auto* document = new QTextDocument(&gate);
    document->setHtml(sanitized);
    if (fuzzRichTextTableDepth(document->rootFrame()) > RichTextDocumentHandler::MaximumHtmlTableDepth)
        qFatal("Qt reads more nested tables in the sanitised HTML than allowed");
    document->documentLayout()->documentSize();
    document->toHtml();

    RichTextDocumentHandler::normalizeHtmlTagsForWordExport(html);
    RichTextDocumentHandler::getHtmlStringWithPreviousStyle(html, QStringLiteral("text"));
    return 0;
}
