// orvSysML: converts a SysML v2 model (a subset of the textual notation) into a
// system file that the program opens or imports.
//
//   orvSysML --in MODEL --out SYSTEM
//
// Messages are single lines on standard error, "orvSysML;LEVEL;function;text".
// Exit codes: 0 converted (warnings possible), 1 failed (the output file is
// removed), 2 wrong command line. The only file written is the one named by
// --out: nothing in the model chooses a path.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

#include "orvsysmlconverter.h"
#include "sysmlreader.h"

namespace {

void s_orvSysMLLog(const char* level, const char* function, const QString& text)
{
    // One message, one line: the program splits what it reads at the first fields.
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = QStringLiteral("orvSysML;%1;%2;%3\n")
                                 .arg(QLatin1String(level), QLatin1String(function), line)
                                 .toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

int s_orvSysMLFail(const QString& outputPath, const QString& text)
{
    s_orvSysMLLog("ERROR", "convert", text);
    if (QFileInfo::exists(outputPath))
        QFile::remove(outputPath);
    return 1;
}

} // namespace


int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5 || arguments.at(1) != QLatin1String("--in") || arguments.at(3) != QLatin1String("--out")
        || arguments.at(2).isEmpty() || arguments.at(4).isEmpty()) {
        std::fputs("Usage: orvSysML --in FILE --out FILE\n", stderr);
        return 2;
    }
    const QString inputPath = arguments.at(2);
    const QString outputPath = arguments.at(4);

    QFile input(inputPath);
    if (!QFileInfo(inputPath).isFile())
        return s_orvSysMLFail(outputPath, QStringLiteral("can not read '%1': not a file").arg(inputPath));
    if (!input.open(QIODevice::ReadOnly))
        return s_orvSysMLFail(outputPath, QStringLiteral("can not read '%1': %2").arg(inputPath, input.errorString()));
    if (input.size() > OrvSysml::SysmlReader::MAX_TEXT_LENGTH)
        return s_orvSysMLFail(outputPath, QStringLiteral("'%1' is larger than %2 bytes")
                                              .arg(inputPath)
                                              .arg(OrvSysml::SysmlReader::MAX_TEXT_LENGTH));
    // One byte more than allowed tells a file that grew while it was read.
    const QByteArray model = input.read(OrvSysml::SysmlReader::MAX_TEXT_LENGTH + 1);
    if (input.error() != QFileDevice::NoError)
        return s_orvSysMLFail(outputPath, QStringLiteral("can not read '%1': %2").arg(inputPath, input.errorString()));

    const OrvSysml::ConversionResult result = OrvSysml::convert(model, QFileInfo(inputPath).completeBaseName());
    if (!result.ok)
        return s_orvSysMLFail(outputPath, result.error);
    for (const QString& warning : result.warnings)
        s_orvSysMLLog("WARN", "read", warning);

    QSaveFile output(outputPath);
    // Flushed before the commit: a failed last flush must not rename an empty file over the target.
    if (!output.open(QIODevice::WriteOnly) || output.write(result.json) != result.json.size() || !output.flush()
        || !output.commit())
        return s_orvSysMLFail(outputPath, QStringLiteral("can not write '%1': %2").arg(outputPath, output.errorString()));
    return 0;
}
