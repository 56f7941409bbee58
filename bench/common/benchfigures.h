#ifndef BENCHFIGURES_H
#define BENCHFIGURES_H

#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

// The middle value of a benchmark's rounds (the upper one of an even count).
inline double benchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The kernel's load line (the three averages, the runnable tasks, the last pid),
// printed beside a benchmark's figures; "unknown" where it cannot be read.
inline QString benchLoadLine()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).trimmed();
}

#endif // BENCHFIGURES_H
