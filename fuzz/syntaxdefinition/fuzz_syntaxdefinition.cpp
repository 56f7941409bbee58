// Feeds arbitrary bytes to the syntax definition reader and to the theme
// reader; a definition that loads colours a sample script with the theme.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <TarnelFramework/ui/qwidgets/syntax/definitiondata_p.h>
#include <TarnelFramework/ui/qwidgets/syntax/themedata_p.h>
#include <TarnelFramework/ui/qwidgets/texteditsyntaxhighlighter.h>

namespace {

void fuzzSyntaxDefinitionQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

const char* const FUZZ_SYNTAX_DEFINITION_SAMPLE =
    "function f(a, b) { // BEGIN\n"
    "    var s = \"x\\\"y\\\n"
    "z\" + 'q' + `t ${a}\n"
    "u`;  /* c\n"
    "   d */ return 0x1F + 1.5e3 + b;\n"
    "}\n"
    "\t#\n"
    "  indented\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Refused files log a warning each; the fuzzer's output stays readable without them.
    qInstallMessageHandler(fuzzSyntaxDefinitionQuiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const TarnelSyntax::Theme theme = TarnelSyntax::readThemeData(bytes, QStringLiteral("fuzz.theme"));
    const TarnelSyntax::Definition definition = TarnelSyntax::readDefinitionData(bytes, QStringLiteral("fuzz.xml"));
    if (!definition.isValid())
        return 0;

    QTextDocument document(QString::fromUtf8(FUZZ_SYNTAX_DEFINITION_SAMPLE));
    auto* highlighter = new TextEditSyntaxHighlighter(&document);
    highlighter->setTheme(theme);
    highlighter->setDefinition(definition);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        highlighter->findFoldEnd(block);
        QTextBlock folding = block;
        highlighter->foldBlock(folding);
    }
    return 0;
}
