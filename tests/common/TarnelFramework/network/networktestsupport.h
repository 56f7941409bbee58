// Helpers of the editor's network tests: a capture of Qt's log lines (with the
// thread they were written on) and child processes read line by line.
#ifndef NETWORKTESTSUPPORT_H
#define NETWORKTESTSUPPORT_H

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <optional>

namespace nettest {

struct LogLine
{
    QtMsgType type;
    QString text;
    bool onGuiThread;
};

// Every Qt message of the process, from any thread, while installed.
class LogCapture
{
public:
    LogCapture() { _previous() = qInstallMessageHandler(&LogCapture::_handler); }
    ~LogCapture() { qInstallMessageHandler(_previous()); }
    Q_DISABLE_COPY_MOVE(LogCapture)

    static void clear()
    {
        const QMutexLocker lock(&_mutex());
        _lines().clear();
    }
    static QList<LogLine> lines()
    {
        const QMutexLocker lock(&_mutex());
        return _lines();
    }
    // The first line holding every piece of @p pieces, or null.
    static std::optional<LogLine> find(const QStringList& pieces)
    {
        const QMutexLocker lock(&_mutex());
        for (const LogLine& line : _lines()) {
            bool all = true;
            for (const QString& piece : pieces)
                all = all && line.text.contains(piece);
            if (all)
                return line;
        }
        return std::nullopt;
    }
    static int count(QtMsgType type)
    {
        const QMutexLocker lock(&_mutex());
        return int(std::count_if(_lines().cbegin(), _lines().cend(),
                                 [type](const LogLine& line) { return line.type == type; }));
    }

private:
    static QMutex& _mutex()
    {
        static QMutex mutex;
        return mutex;
    }
    static QList<LogLine>& _lines()
    {
        static QList<LogLine> lines;
        return lines;
    }
    static QtMessageHandler& _previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    // Warnings and worse still reach the test's output.
    static void _handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && _previous() != nullptr)
            _previous()(type, context, text);
        const bool onGuiThread = QCoreApplication::instance() != nullptr
                                 && QThread::currentThread() == QCoreApplication::instance()->thread();
        const QMutexLocker lock(&_mutex());
        _lines().append({type, text, onGuiThread});
    }
};

// A child process whose standard output is read as lines; what it writes to standard error goes to the
// test's own, so that a child that ends early says why in the test log.
class LineProcess
{
public:
    LineProcess() { _process.setProcessChannelMode(QProcess::ForwardedErrorChannel); }
    ~LineProcess() { stop(); }
    Q_DISABLE_COPY_MOVE(LineProcess)

    bool start(const QString& program, const QStringList& arguments)
    {
        _process.start(program, arguments);
        return _process.waitForStarted(10000);
    }
    void write(const QByteArray& line)
    {
        _process.write(line + '\n');
        _process.waitForBytesWritten(5000);
    }
    // The first line beginning with @p prefix, waiting at most @p timeoutMs;
    // empty when none came.
    QString waitForLine(const QString& prefix, int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(timeoutMs);
        forever {
            _read();
            for (const QString& line : std::as_const(_lines)) {
                if (line.startsWith(prefix))
                    return line;
            }
            if (deadline.hasExpired() || _process.state() == QProcess::NotRunning)
                return QString();
            QTest::qWait(20);
        }
    }
    // Every line read so far that begins with @p prefix, in order.
    QStringList lines(const QString& prefix)
    {
        _read();
        QStringList found;
        for (const QString& line : std::as_const(_lines)) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }
    void forget(const QString& prefix)
    {
        _lines.removeIf([&prefix](const QString& line) { return line.startsWith(prefix); });
    }
    void stop()
    {
        if (_process.state() == QProcess::NotRunning)
            return;
        _process.closeWriteChannel();
        _process.terminate();
        if (!_process.waitForFinished(5000)) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
    QProcess& process() { return _process; }

private:
    void _read()
    {
        while (_process.canReadLine())
            _lines.append(QString::fromUtf8(_process.readLine()).trimmed());
    }

    QProcess _process;
    QStringList _lines;
};

} // namespace nettest

#endif // NETWORKTESTSUPPORT_H
