#ifndef BENCHCHILDPROCESS_H
#define BENCHCHILDPROCESS_H

// What the network benchmarks share: a steady clock, the line protocol on
// standard input and output through which the parent drives its children
// (copies of itself), the median of a round's figures, the machine's load, and
// the agent processes a round starts.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sys/prctl.h>
#include <unistd.h>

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

/// The handful of small definitions the agents of the network benchmarks share, as the
/// agents of a plant are of a few kinds.
inline const std::vector<const char*>& plantDefinitions()
{
    static const std::vector<const char*> definitions = {
        R"({"definition":{"name":"pump","family":"plant","inputs":[{"name":"speed","type":"DOUBLE"},{"name":"on","type":"BOOL"}],"outputs":[{"name":"flow","type":"DOUBLE"},{"name":"running","type":"BOOL"}],"services":[{"name":"reset","arguments":[{"name":"delay","type":"INTEGER"}]}]}})",
        R"({"definition":{"name":"valve","family":"plant","inputs":[{"name":"opening","type":"DOUBLE"}],"outputs":[{"name":"position","type":"DOUBLE"},{"name":"fault","type":"IMPULSION"}]}})",
        R"({"definition":{"name":"sensor","family":"plant","outputs":[{"name":"value","type":"DOUBLE"},{"name":"unit","type":"STRING"},{"name":"count","type":"INTEGER"}]}})",
        R"({"definition":{"name":"heater","family":"plant","inputs":[{"name":"target","type":"DOUBLE"},{"name":"mode","type":"STRING"}],"outputs":[{"name":"temperature","type":"DOUBLE"}],"services":[{"name":"boost","arguments":[{"name":"seconds","type":"INTEGER"},{"name":"level","type":"DOUBLE"}]}]}})",
        R"({"definition":{"name":"mixer","family":"plant","inputs":[{"name":"ratio","type":"DOUBLE"},{"name":"blob","type":"DATA"}],"outputs":[{"name":"mixed","type":"DOUBLE"},{"name":"ready","type":"BOOL"}]}})",
    };
    return definitions;
}

/// Writes the plant definitions into @p folder as "definition<i>.json"; false on failure.
inline bool writePlantDefinitions(const QDir& folder)
{
    for (size_t i = 0; i < plantDefinitions().size(); ++i) {
        QFile file(folder.filePath(QStringLiteral("definition%1.json").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(plantDefinitions()[i]) < 0)
            return false;
    }
    return true;
}

/// Resident memory of this process, in kB.
inline qint64 residentKb()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

/// Children die with the benchmark, whatever ends it.
inline void dieWithParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

/// A copy of this program driven line by line.
class Child
{
public:
    Child() { _process.setChildProcessModifier(dieWithParent); }
    ~Child() { stop(); }
    Q_DISABLE_COPY_MOVE(Child)

    /// Starts it with @p arguments and waits for its "READY".
    bool start(const QStringList& arguments, int readyTimeoutMs = 60000)
    {
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(QCoreApplication::applicationFilePath(), arguments);
        return _process.waitForStarted(10000) && !line(QByteArray("READY"), readyTimeoutMs).isEmpty();
    }
    void send(const QByteArray& command)
    {
        _process.write(command + '\n');
        _process.waitForBytesWritten(5000);
    }
    /// Its next line beginning with @p prefix (earlier other lines are dropped), or empty.
    QByteArray line(const QByteArray& prefix, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired() && _process.state() != QProcess::NotRunning) {
            while (_process.canReadLine()) {
                const QByteArray text = _process.readLine().trimmed();
                if (text.startsWith(prefix))
                    return text;
            }
            _process.waitForReadyRead(20);
        }
        return QByteArray();
    }
    void stop()
    {
        if (_process.state() == QProcess::NotRunning)
            return;
        send("quit");
        if (!_process.waitForFinished(5000)) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
    QProcess& process() { return _process; }

private:
    QProcess _process;
};

/// The running agents of a round, all stopped when this goes, even on failure.
class Agents
{
public:
    ~Agents() { stopAll(); }

    /// Starts @p program on "lo" and @p port under @p name with the definition file @p definition.
    bool start(const QString& program, const QString& name, const QString& definition, unsigned int port)
    {
        auto process = std::make_unique<QProcess>();
        process->setChildProcessModifier(dieWithParent);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, {QStringLiteral("--name"), name, QStringLiteral("--definition"), definition,
                                 QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"),
                                 QString::number(port)});
        if (!process->waitForStarted(10000))
            return false;
        _processes.push_back(std::move(process));
        return true;
    }
    int running() const
    {
        return int(std::count_if(_processes.cbegin(), _processes.cend(), [](const std::unique_ptr<QProcess>& p) {
            return p->state() == QProcess::Running;
        }));
    }
    void stopAll()
    {
        for (const std::unique_ptr<QProcess>& process : _processes)
            process->terminate();
        QDeadlineTimer deadline(10000);
        for (const std::unique_ptr<QProcess>& process : _processes) {
            if (!process->waitForFinished(int(std::max<qint64>(1, deadline.remainingTime())))) {
                process->kill();
                process->waitForFinished(2000);
            }
        }
        _processes.clear();
    }

private:
    std::vector<std::unique_ptr<QProcess>> _processes;
};

} // namespace BenchChildProcess

#endif // BENCHCHILDPROCESS_H
