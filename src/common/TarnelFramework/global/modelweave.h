#ifndef MODELWEAVE_H
#define MODELWEAVE_H

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <TarnelFramework/tarnelframework_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief Turns a SysML v2 model file into system JSON by running the converter
 * program "orvSysML", found beside the program or named by the environment
 * variable "TARNEL_ORVSYML".
 *
 * The converter is looked for once, at construction. A conversion runs the
 * converter with "--in FILE --out FILE", waits for it (at most
 * finishTimeoutMs(), then it is killed) and returns the content of its output
 * file; what it prints is collected, its log lines ("orvSysML;LEVEL;function;text")
 * reduced to their text. One conversion at a time, on the GUI thread; the
 * caller blocks until it ends. The QML singleton is instance() (native ownership).
 */
class TARNELFRAMEWORK_EXPORT Modelweave : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasExecutable READ hasExecutable CONSTANT)

public:
    /// Suffix of SysML v2 model files (compared ignoring case).
    static const QString FILE_EXTENSION;
    /// Environment variable that names another converter.
    static const char* const EXECUTABLE_ENVIRONMENT_VARIABLE;
    /// Longest wait for the converter to start.
    static constexpr int START_TIMEOUT_MS = 30000;
    /// Longest wait for the converter to end, by default.
    static constexpr int DEFAULT_FINISH_TIMEOUT_MS = 120000;

    static Modelweave& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Looks for the converter; instance() is the program's object, tests make their own.
    explicit Modelweave(QObject* parent = nullptr);
    ~Modelweave() override;

    bool hasExecutable() const { return _hasExecutable; }
    const QString& executablePath() const { return _executablePath; }

    /// Whether @p extension is "sysml" (any case) and the converter exists.
    Q_INVOKABLE bool canOpenFileExension(const QString& extension) const;
    /// Whether @p url is an existing local regular file with the suffix "sysml" (any case) and the converter exists.
    Q_INVOKABLE bool canOpenUrl(const QUrl& url) const;

    /**
     * @brief The system JSON that the converter writes for the model @p filePath.
     *
     * Success: *ok true, the output file's content, and *errorMessage the
     * converter's messages when it printed any (untouched otherwise). Failure
     * (the converter missing, not started, crashed, killed after
     * finishTimeoutMs(), ended with a non-zero code, or left no or an empty
     * output file): *ok false, an empty array and the reason in *errorMessage.
     */
    QByteArray convertModelweaveToTarnel(const QString& filePath, bool* ok = nullptr, QString* errorMessage = nullptr);

    /// Longest wait for the end of a conversion, in milliseconds.
    int finishTimeoutMs() const { return _finishTimeoutMs; }
    void setfinishTimeoutMs(int value) { _finishTimeoutMs = value; }

    /// The converter's output text as collected: each log line's first three fields are dropped.
    static QString collectedText(const QString& chunk);

private Q_SLOTS:
    void _onOrvSysMLErrorOccured(QProcess::ProcessError error);
    void _onOrvSysMLFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void _onOrvSysMLReadyReadStandardOutput();
    void _onOrvSysMLReadyReadStandardError();

private:
    Q_DISABLE_COPY_MOVE(Modelweave)

    void _clearProcessData();
    /// @p messages joined, or the generic failure for @p filePath.
    static QString _failureMessage(const QStringList& messages, const QString& filePath);

    bool _hasExecutable = false;
    QString _executablePath;
    QProcess _process;
    bool _processEndedNormally = false;
    int _processExitCode = 0;
    QString _processOutput;
    QStringList _processErrors;
    int _finishTimeoutMs = DEFAULT_FINISH_TIMEOUT_MS;
};

#endif // MODELWEAVE_H
