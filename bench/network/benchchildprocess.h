#ifndef BENCHCHILDPROCESS_H
#define BENCHCHILDPROCESS_H

// What the network benchmarks share: a steady clock, the line protocol on
// standard input and output through which the parent drives its children, the
// median of a round's figures and the machine's load.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QFile>
#include <QString>
#include <QtGlobal>

namespace BenchChildProcess {

/// Nanoseconds of the steady clock.
inline qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Reads the parent's next command line without its line end; false at the end of input.
inline bool readCommand(std::string& line)
{
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, stdin) == nullptr)
        return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

/// Writes one answer line to the parent at once.
inline void answer(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

/// The median of @p values (0 when empty).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// The machine's load averages over 1, 5 and 15 minutes, or "?".
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

} // namespace BenchChildProcess

#endif // BENCHCHILDPROCESS_H
