// The logs conversions on a generated agent log (set-input, set-output and other lines
// of several agents), each beside a reference measured in the same run, alternately,
// warmed up, as medians of several rounds:
// - record file: the conversion (two passes over the log) against a bare line-by-line
//   read of the file done twice;
// - V&V script: the conversion (one pass) against a bare read done once.
// It prints the resident memory before and after the conversions and its peak: the log
// is read as a stream, so the memory stays flat whatever its size.
// Usage: bench_logsconversion [rounds] [lines]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "global/tarnel.h"

namespace {

double benchLogsMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double benchLogsTime(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

/// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long benchLogsStatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

/// Writes @p lines log lines: a third set-input, a third set-output, a third other lines.
bool benchLogsGenerate(const QString& path, long lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    const char* types[] = {"int 42", "double 3.5", "string hello world", "bool true", "impulsion 0", "data 0a0b0c"};
    for (long i = 0; i < lines; ++i) {
        const long milliseconds = i;
        const QString time = QStringLiteral("%1:%2:%3.%4")
                                 .arg(8 + milliseconds / 3600000, 2, 10, QLatin1Char('0'))
                                 .arg((milliseconds / 60000) % 60, 2, 10, QLatin1Char('0'))
                                 .arg((milliseconds / 1000) % 60, 2, 10, QLatin1Char('0'))
                                 .arg((milliseconds % 1000) * 1000, 6, 10, QLatin1Char('0'));
        const QString agent = QStringLiteral("agent%1").arg(i % 7);
        switch (i % 3) {
        case 0:
            out << agent << ";17/12/2026;" << time << ";INFO;model_write;set input in" << (i % 5) << " to "
                << types[i % 6] << '\n';
            break;
        case 1:
            out << agent << ";17/12/2026;" << time << ";INFO;model_write;set output out" << (i % 5) << " to "
                << types[i % 6] << '\n';
            break;
        default:
            out << agent << ";17/12/2026;" << time << ";DEBUG;network;peer message of " << i << " bytes\n";
        }
    }
    return out.status() == QTextStream::Ok;
}

/// The bare reference: every line read, @p passes times; the count keeps the work.
long benchLogsRead(const QString& path, int passes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        std::abort();
    QTextStream in(&file);
    long count = 0;
    QString line;
    for (int pass = 0; pass < passes; ++pass) {
        in.seek(0);
        while (in.readLineInto(&line))
            count += line.size();
    }
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_LOGGING_RULES", "*.info=false;*.debug=false");
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const long lines = argc > 2 ? std::max(1L, std::atol(argv[2])) : 1000000L;

    QTemporaryDir folder;
    const QString logsPath = folder.filePath(QStringLiteral("agents.log"));
    const QString recordPath = folder.filePath(QStringLiteral("agents.csv"));
    const QString scriptPath = folder.filePath(QStringLiteral("agents.orvscript"));
    if (!folder.isValid() || !benchLogsGenerate(logsPath, lines)) {
        std::fprintf(stderr, "cannot write the log\n");
        return 1;
    }
    std::printf("log: %ld lines, %lld bytes; %d rounds\n", lines, QFile(logsPath).size(), rounds);

    // Warm-up: the file in the page cache, the patterns built.
    benchLogsRead(logsPath, 1);
    Tarnel::_asyncConvertLogsToVandVScript(logsPath, scriptPath, 2);

    const long rssBefore = benchLogsStatusKb("VmRSS");
    std::vector<double> record, readTwice, script, readOnce;
    long sink = 0;
    for (int round = 0; round < rounds; ++round) {
        readTwice.push_back(benchLogsTime([&]() { sink += benchLogsRead(logsPath, 2); }));
        record.push_back(benchLogsTime([&]() {
            if (!Tarnel::_asyncConvertLogsToRecordCsvFile(logsPath, recordPath).first)
                std::abort();
        }));
        readOnce.push_back(benchLogsTime([&]() { sink += benchLogsRead(logsPath, 1); }));
        script.push_back(benchLogsTime([&]() {
            if (!Tarnel::_asyncConvertLogsToVandVScript(logsPath, scriptPath, 2).first)
                std::abort();
        }));
    }
    const long rssAfter = benchLogsStatusKb("VmRSS");

    const double recordMs = benchLogsMedian(record);
    const double readTwiceMs = benchLogsMedian(readTwice);
    const double scriptMs = benchLogsMedian(script);
    const double readOnceMs = benchLogsMedian(readOnce);
    std::printf("record file: %.1f ms, bare read twice: %.1f ms, ratio %.2f\n", recordMs, readTwiceMs,
                recordMs / readTwiceMs);
    std::printf("V&V script:  %.1f ms, bare read once:  %.1f ms, ratio %.2f\n", scriptMs, readOnceMs,
                scriptMs / readOnceMs);
    std::printf("resident memory: %ld kB before, %ld kB after, peak %ld kB (checksum %ld)\n", rssBefore, rssAfter,
                benchLogsStatusKb("VmHWM"), sink % 10);
    return 0;
}
