// Feeds arbitrary bytes as an agent log file to both logs conversions. The record file
// must read back as rows of seven fields; every line of the script that is neither
// empty nor a comment must be a pause or one assignment of a literal, and no carriage
// return may start a line of its own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "global/tarnel.h"

namespace {

QTemporaryDir* s_fuzzLogsFolder = nullptr;

QByteArray s_fuzzLogsRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

/// Every row of the record, split at line feeds outside quotes, has seven fields.
void s_fuzzLogsCheckRecord(const QString& text)
{
    int fields = 1;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char(';')) {
            ++fields;
        } else if (!quoted && c == QLatin1Char('\n')) {
            if (fields != 7)
                std::abort();
            fields = 1;
        }
    }
    if (quoted || fields != 1 || (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))))
        std::abort();
}

void s_fuzzLogsCheckScript(const QString& text)
{
    static const QRegularExpression statement(QStringLiteral(
        "^(sleep [0-9]+|[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+ = "
        "([-+]?[0-9]+|[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?|[-+]?(inf|nan)|true|false"
        "|\"([^\"\\\\\\x00-\\x1f\\x7f\\x{2028}\\x{2029}]|\\\\[\"\\\\]|\\\\u[0-9a-f]{4})*\"))$"));
    if (text.contains(QLatin1Char('\r')))
        std::abort();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        if (!statement.match(line).hasMatch())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_LOGGING_RULES", "*.info=false;*.debug=false;*.warning=false");
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    s_fuzzLogsFolder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString logsPath = s_fuzzLogsFolder->filePath(QStringLiteral("agent.log"));
    const QString recordPath = s_fuzzLogsFolder->filePath(QStringLiteral("record.csv"));
    const QString scriptPath = s_fuzzLogsFolder->filePath(QStringLiteral("script.orvscript"));
    QFile logs(logsPath);
    if (!logs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    logs.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    logs.close();

    if (!Tarnel::_asyncConvertLogsToRecordCsvFile(logsPath, recordPath).first)
        std::abort();
    s_fuzzLogsCheckRecord(QString::fromUtf8(s_fuzzLogsRead(recordPath)));

    for (const double speed : {1.0, 3.0, 0.0}) {
        if (!Tarnel::_asyncConvertLogsToVandVScript(logsPath, scriptPath, speed).first)
            std::abort();
        s_fuzzLogsCheckScript(QString::fromUtf8(s_fuzzLogsRead(scriptPath)));
    }
    return 0;
}
