// orvSysML: converts a SysML v2 model (a subset of the textual notation) into a
// system file that the program opens or imports.
//
//   orvSysML --in MODEL --out SYSTEM
//
// Messages are single lines on standard error, "orvSysML;LEVEL;function;text".
// Exit codes: 0 converted (warnings possible) or --help, 1 failed (the output
// file is removed, unless it is the model itself), 2 wrong command line. The
// only file written is the one named by --out: nothing in the model chooses a
// path, and an output that is the model is refused.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

#include <sys/stat.h>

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

// Whether both paths name one file (the same path, a link to it, or a hard link).
bool s_orvSysMLSameFile(const QString& first, const QString& second)
{
    const QString firstPath = QFileInfo(first).canonicalFilePath();
    if (firstPath.isEmpty() || !QFileInfo::exists(second))
        return false;
    if (firstPath == QFileInfo(second).canonicalFilePath())
        return true;
    struct stat firstStat;
    struct stat secondStat;
    return ::stat(QFile::encodeName(first).constData(), &firstStat) == 0
           && ::stat(QFile::encodeName(second).constData(), &secondStat) == 0 && firstStat.st_dev == secondStat.st_dev
           && firstStat.st_ino == secondStat.st_ino;
}

} // namespace


int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    static const char usage[] = "Usage: orvSysML --in FILE --out FILE\n";
    if (arguments.size() == 2 && (arguments.at(1) == QLatin1String("--help") || arguments.at(1) == QLatin1String("-h"))) {
        std::fputs(usage, stdout);
        std::fputs("Converts a SysML v2 model into a system file of Orvalink Tarnel.\n", stdout);
        return 0;
    }
    if (arguments.size() != 5 || arguments.at(1) != QLatin1String("--in") || arguments.at(3) != QLatin1String("--out")
        || arguments.at(2).isEmpty() || arguments.at(4).isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString inputPath = arguments.at(2);
    const QString outputPath = arguments.at(4);
    if (s_orvSysMLSameFile(inputPath, outputPath)) {
        s_orvSysMLLog("ERROR", "convert", QStringLiteral("the output '%1' is the model itself").arg(outputPath));
        return 1;
    }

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
