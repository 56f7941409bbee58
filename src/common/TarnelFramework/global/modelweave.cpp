/*
 * Runs an external converter as a child process and hands back the text of the file it wrote. The
 * conversion blocks in QProcess's wait functions; during those waits the four slots run on the
 * same thread and gather output, errors, exit code and end state in members, which the conversion
 * reads once the wait is over. These members are emptied before the process starts and again after
 * the run, so that no run reports the messages of an earlier one. Process and members are shared,
 * so a second conversion must not begin while one is waiting.
 */
#include "modelweave.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QTemporaryFile>

#include <ZqQuick/misc/zqutils.h>

const QString Modelweave::FILE_EXTENSION = QStringLiteral("sysml");
const char* const Modelweave::EXECUTABLE_ENVIRONMENT_VARIABLE = "TARNEL_ORVSYML";

namespace {
const QString s_modelweave_logPrefix = QStringLiteral("orvSysML");
// How long a killed converter is given to go.
constexpr int s_modelweave_killTimeoutMs = 5000;
} // namespace

Modelweave& Modelweave::instance()
{
    // Built at the first call, which must come after the application object exists, since the
    // constructor asks for the application's folder.
    static Modelweave modelweave;
    return modelweave;
}


QObject* Modelweave::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    Modelweave& modelweave = instance();
    // Without this the QML engine could take the static object for its own and delete it.
    QQmlEngine::setObjectOwnership(&modelweave, QQmlEngine::CppOwnership);
    return &modelweave;
}


Modelweave::Modelweave(QObject* parent)
    : QObject(parent)
    , _process(this)
{
    // Beside the program.
    _executablePath =
        QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvSysML"))).canonicalFilePath();

    // canonicalFilePath() is empty for a file that does not exist, so without a converter beside
    // the program the path is empty unless the variable names one. A variable naming a missing
    // file only warns and keeps the path found before.
    const QString variable = qEnvironmentVariable(EXECUTABLE_ENVIRONMENT_VARIABLE);
    if (!variable.isEmpty()) {
        if (QFileInfo::exists(variable)) {
            qInfo() << "Environment variable" << EXECUTABLE_ENVIRONMENT_VARIABLE
                    << "is set. Instead of using the embedded orvSysML app, we will use the one at" << variable;
            _executablePath = variable;
        } else {
            qWarning() << "Environment variable" << EXECUTABLE_ENVIRONMENT_VARIABLE << "is set but '" << variable
                       << "' does not exist";
        }
    }
    _hasExecutable = !_executablePath.isEmpty() && QFileInfo::exists(_executablePath);

    _process.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&_process, &QProcess::errorOccurred, this, &Modelweave::_onOrvSysMLErrorOccured);
    connect(&_process, &QProcess::finished, this, &Modelweave::_onOrvSysMLFinished);
    connect(&_process, &QProcess::readyReadStandardOutput, this, &Modelweave::_onOrvSysMLReadyReadStandardOutput);
    connect(&_process, &QProcess::readyReadStandardError, this, &Modelweave::_onOrvSysMLReadyReadStandardError);
}


Modelweave::~Modelweave()
{
    // The slots write to strings that are declared after the process and so destroyed before it;
    // signals sent while it is killed or destroyed must not reach them any more.
    disconnect(&_process, nullptr, this, nullptr);
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        _process.waitForFinished(s_modelweave_killTimeoutMs);
    }
}


bool Modelweave::canOpenFileExension(const QString& extension) const
{
    return _hasExecutable && (extension.compare(FILE_EXTENSION, Qt::CaseInsensitive) == 0);
}


bool Modelweave::canOpenUrl(const QUrl& url) const
{
    if (!_hasExecutable || !url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    return file.exists() && file.isFile() && (file.suffix().compare(FILE_EXTENSION, Qt::CaseInsensitive) == 0);
}


QString Modelweave::collectedText(const QString& chunk)
{
    // The converter writes one message a line, and a read may bring several.
    QStringList lines = chunk.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (QString& line : lines) {
        // "orvSysML;INFO;parse;a;b" splits into five parts and becomes "a;b", so semicolons in the
        // text itself survive. A line with another first field, or with fewer than four fields,
        // stays as it is.
        const QStringList parts = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        if ((parts.size() > 3) && (parts.constFirst() == s_modelweave_logPrefix))
            line = parts.mid(3).join(QLatin1Char(';'));
    }
    return lines.join(QLatin1Char('\n'));
}


QByteArray Modelweave::convertModelweaveToTarnel(const QString& filePath, bool* ok, QString* errorMessage)
{
    // The message is built before the process data is cleared. An empty list gives the generic
    // message of _failureMessage().
    const auto fail = [this, ok, errorMessage, &filePath](const QStringList& messages) {
        if (ok != nullptr)
            *ok = false;
        if (errorMessage != nullptr)
            *errorMessage = _failureMessage(messages, filePath);
        _clearProcessData();
        return QByteArray();
    };

    if (!QFileInfo::exists(filePath)) {
        if (ok != nullptr)
            *ok = false;
        if (errorMessage != nullptr)
            *errorMessage = tr("File '%1' does not exist").arg(filePath);
        return QByteArray();
    }

    QStringList messages;
    if (!_hasExecutable) {
        messages.append(tr("OrvSysML is missing"));
        return fail(messages);
    }

    // Opening the temporary file creates it and fixes its unique name; it is closed again so that
    // the converter can write to it. The object must live until the content has been read, because
    // its destructor removes the file.
    QTemporaryFile output(QDir(QDir::tempPath()).filePath(QStringLiteral("orvSysML_XXXXXX.json")));
    if (!output.open())
        return fail(messages);
    const QString outputPath = output.fileName();
    output.close();

    _clearProcessData();
    _process.start(_executablePath, {QStringLiteral("--in"), filePath, QStringLiteral("--out"), outputPath},
                   QIODevice::ReadWrite);
    if (!_process.waitForStarted(START_TIMEOUT_MS)) {
        messages.append(tr("Failed to launch orvSysML"));
        return fail(messages);
    }

    // A converter that never ends must not hold the program for good.
    if (!_process.waitForFinished(_finishTimeoutMs) && (_process.state() != QProcess::NotRunning)) {
        // waitForFinished() also returns false for a process that has already ended, hence the
        // check of the state beside it: only one still running is killed. The second wait collects
        // its end and its last output, which then goes into the message.
        _process.kill();
        _process.waitForFinished(s_modelweave_killTimeoutMs);
        QString message = tr("orvSysML did not finish within %1 s").arg(_finishTimeoutMs / 1000.0);
        if (!_processOutput.isEmpty())
            message += QLatin1Char('\n') + _processOutput;
        return fail({message});
    }

    // Process errors come first, then the printed text, with a separator only when both are there.
    messages.append(_processErrors);
    if (!_processOutput.isEmpty()) {
        if (!messages.isEmpty())
            messages.append(QStringLiteral("\n\n------------------------------"));
        messages.append(_processOutput);
    }

    // The flag is false from _clearProcessData() on and becomes true only in
    // _onOrvSysMLFinished(), so a crash ends up here.
    if (!_processEndedNormally) {
        messages.append(tr("orvSysML terminated abnormally."));
        return fail(messages);
    }
    // A normal end with an error code, or without content, is a failed conversion too.
    const auto failedRun = [&messages, &fail, this]() {
        // The extra message is for a converter that said nothing; otherwise its own words are the
        // reason.
        if (_processOutput.isEmpty() && _processErrors.isEmpty())
            messages.append(tr("orvSysML terminated abnormally."));
        return fail(messages);
    };
    if (_processExitCode != 0)
        return failedRun();
    if (!QFileInfo::exists(outputPath)) {
        messages.append(tr("File %1 does not exist").arg(outputPath));
        return fail(messages);
    }
    bool read = false;
    QString readError;
    const QByteArray content = ZqUtils::getContentOfUnsafeFileAsUTF8(outputPath, &read, &readError);
    if (!read) {
        messages.append(readError);
        return fail(messages);
    }
    // The temporary file was created before the start, so it exists even when the converter wrote
    // nothing. Empty content, not a missing file, shows that case.
    if (content.trimmed().isEmpty())
        return failedRun();

    if (ok != nullptr)
        *ok = true;
    // A successful run can carry messages too, so a caller has to judge by ok and not by an empty
    // text.
    if ((errorMessage != nullptr) && !messages.isEmpty())
        *errorMessage = messages.join(QLatin1Char('\n'));
    _clearProcessData();
    return content;
}


QString Modelweave::_failureMessage(const QStringList& messages, const QString& filePath)
{
    if (!messages.isEmpty())
        return messages.join(QLatin1Char('\n'));
    return tr("Failed to interpret SysML v2 file '%1").arg(filePath);
}


void Modelweave::_onOrvSysMLErrorOccured(QProcess::ProcessError error)
{
    Q_UNUSED(error)
    _processErrors.append(_process.errorString());
}


void Modelweave::_onOrvSysMLFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qDebug() << "orvSysML ended with code" << exitCode;
    _processExitCode = exitCode;
    _processEndedNormally = (exitStatus == QProcess::NormalExit);
}


void Modelweave::_onOrvSysMLReadyReadStandardOutput()
{
    // Both channels are added to the same text, in the order in which their signals arrive.
    _processOutput += collectedText(QString::fromLocal8Bit(_process.readAllStandardOutput()));
}


void Modelweave::_onOrvSysMLReadyReadStandardError()
{
    _processOutput += collectedText(QString::fromLocal8Bit(_process.readAllStandardError()));
}


void Modelweave::_clearProcessData()
{
    _processEndedNormally = false;
    _processExitCode = 0;
    _processOutput = QString();
    _processErrors.clear();
}
