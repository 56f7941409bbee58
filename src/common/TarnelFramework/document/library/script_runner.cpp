// Script: runs of the code through the runner program "orv".

#include "script.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cassert>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString Script::TEMPORARY_SCRIPT_REPORT_DATETIME_FORMAT = QStringLiteral("yyyy-MM-dd-HH:mm:ss.zzz");
const QString Script::ORVSCRIPT_FILE_EXTENSION = QStringLiteral("orvscript");

namespace {

const QString s_scriptRunnerTemplateSuffix = QStringLiteral(".XXXXXX");

/// The path of the current system file; empty when there is none or it was never saved.
QString s_scriptRunnerSystemFilePath()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    return (document != nullptr) ? document->systemFilePath() : QString();
}

} // namespace

QString Script::orvPath()
{
    static const QString s_orvPath = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                                              + QStringLiteral("/orv"));
    return s_orvPath;
}


void Script::_setUpProcess()
{
    _process = std::make_unique<QProcess>();
    // The script's own handling comes before any observer's.
    connect(_process.get(), &QProcess::started, this, &Script::_onScriptStarted);
    connect(_process.get(), &QProcess::readyReadStandardOutput, this, &Script::_onScriptReadStandardOutput);
    connect(_process.get(), &QProcess::readyReadStandardError, this, &Script::_onScriptReadStandardError);
    connect(_process.get(), &QProcess::errorOccurred, this, &Script::_onScriptErrorOccured);
    connect(_process.get(), &QProcess::finished, this, &Script::_onScriptFinished);
    connect(_process.get(), &QProcess::started, this, &Script::scriptStarted);
    connect(_process.get(), &QProcess::readyReadStandardOutput, this, &Script::scriptReadStandardOutput);
    connect(_process.get(), &QProcess::readyReadStandardError, this, &Script::scriptReadStandardError);
    connect(_process.get(), &QProcess::errorOccurred, this, &Script::scriptErrorOccured);
    connect(_process.get(), &QProcess::finished, this, &Script::scriptFinished);
    // The report path is never empty, even before the first run.
    _reportTempFilePath = QDir(QDir::tempPath()).filePath(TarnelUtils::cleanDirName(
        temporaryScriptReportTemplateName(QDateTime::currentDateTime()).replace(s_scriptRunnerTemplateSuffix,
                                                                                QStringLiteral(".000000"))));
}


QString Script::temporaryScriptFileTemplateName() const
{
    return (name().isEmpty() ? QStringLiteral("no-name") : name()) + s_scriptRunnerTemplateSuffix;
}


QString Script::temporaryScriptReportTemplateName(const QDateTime& dateTime) const
{
    const QString dateTimeText = dateTime.toString(TEMPORARY_SCRIPT_REPORT_DATETIME_FORMAT);
    if (name().isEmpty())
        return dateTimeText + s_scriptRunnerTemplateSuffix;
    return QStringLiteral("%1-%2%3").arg(name(), dateTimeText, s_scriptRunnerTemplateSuffix);
}


QString Script::codeFilePath() const
{
    return (_codeTempFile != nullptr) ? _codeTempFile->fileName() : QString();
}


QStringList Script::_runArguments(const QString& codeFilePath, const QString& reportFilePath) const
{
    NetworkConfiguration& network = NetworkConfiguration::instance();
    QStringList arguments{QStringLiteral("--device"), network.currentNetworkDevice(), QStringLiteral("--port"),
                          QString::number(network.currentPort()), QStringLiteral("--verbose"),
                          QStringLiteral("--script"), codeFilePath};
    const QString systemFilePath = s_scriptRunnerSystemFilePath();
    if (!systemFilePath.isEmpty())
        arguments << QStringLiteral("--system") << systemFilePath;
    if (!reportFilePath.isEmpty())
        arguments << QStringLiteral("--report") << reportFilePath;
    return arguments;
}


void Script::launch()
{
    if (code().isEmpty())
    {
        qWarning() << "Cannot launch an empty script";
        return;
    }
    assert(!_isRunning && "!_isRunning");

    // The files of a run live in a folder of their own that only this user can
    // enter, so that nobody can take the report's name over before the tool writes it.
    _endRunFiles();
    auto runFolder = std::make_unique<QTemporaryDir>();
    if (!runFolder->isValid())
    {
        qCritical() << "Unable to open temporary file" << runFolder->path();
        return;
    }
    QFile::setPermissions(runFolder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    auto codeFile = std::make_unique<QTemporaryFile>(
        QDir(runFolder->path()).filePath(TarnelUtils::cleanDirName(temporaryScriptFileTemplateName())));
    if (!codeFile->open())
    {
        qCritical() << "Unable to open temporary file" << codeFile->fileTemplate();
        return;
    }
    codeFile->write(code().toUtf8());
    codeFile->flush();
    codeFile->seek(0);

    QString reportPath;
    {
        QTemporaryFile reportFile(QDir(runFolder->path())
                                      .filePath(TarnelUtils::cleanDirName(
                                          temporaryScriptReportTemplateName(QDateTime::currentDateTime()))));
        if (!reportFile.open())
        {
            qCritical() << "Unable to open temporary file" << reportFile.fileTemplate();
            return;
        }
        reportPath = reportFile.fileName();
    }

    _runFolder = std::move(runFolder);
    _codeTempFile = std::move(codeFile);
    _reportTempFilePath = reportPath;
    const QStringList arguments = _runArguments(_codeTempFile->fileName(), _reportTempFilePath);
    qDebug().noquote() << "Running orv : " << orvPath() << arguments.join(QLatin1Char(' '));
    _process->start(orvPath(), arguments);
}


void Script::stop()
{
    assert(_process->state() != QProcess::NotRunning && "_process.state() != QProcess::NotRunning");
    _stopRequested = true;
    _process->kill();
}


void Script::_endRunFiles()
{
    _codeTempFile.reset();
    _runFolder.reset();
}


void Script::_onScriptStarted()
{
    assert(!_isRunning && "!_isRunning");
    setisRunning(true);
}


void Script::_onScriptReadStandardOutput()
{
    _process->readAllStandardOutput();
}


void Script::_onScriptReadStandardError()
{
    _process->readAllStandardError();
}


void Script::_onScriptErrorOccured(QProcess::ProcessError error)
{
    Q_UNUSED(error)
    if (!_stopRequested)
        qWarning() << "An error occurred for script" << name() << _process->errorString();
}


void Script::_onScriptFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    _stopRequested = false;
    assert(!_reportTempFilePath.isEmpty() && "!_reportTempFilePath.isEmpty()");
    assert(_isRunning && "_isRunning");
    assert(_codeTempFile != nullptr && _codeTempFile->isOpen() && "_codeTempFile.isOpen()");
    setisRunning(false);

    QString reportText;
    QFile reportFile(_reportTempFilePath);
    if (reportFile.open(QIODevice::ReadOnly))
    {
        reportText = QString::fromUtf8(reportFile.readAll());
        reportFile.close();
    }
    // The code file, the report file and their folder go now.
    _endRunFiles();

    SystemDocumentHandler::instance().createScriptReport(this, QDateTime::currentDateTime(), reportText);
    qDebug() << "Script" << name() << "ended with code" << exitCode << exitStatus;
}


QString Script::fakeCommandLine() const
{
    const QString tool = orvPath();
    if (tool.isEmpty())
    {
        qCritical() << "Cannot determine orv path";
        return {};
    }
    NetworkConfiguration& network = NetworkConfiguration::instance();
    QStringList arguments{
        QStringLiteral("--device"), network.currentNetworkDevice(), QStringLiteral("--port"),
        QString::number(network.currentPort()), QStringLiteral("--script"),
        TarnelUtils::ensureIsInQuotes(
            QStringLiteral("%1.%2").arg(TarnelUtils::cleanDirName(name()), ORVSCRIPT_FILE_EXTENSION))};
    const QString systemFilePath = s_scriptRunnerSystemFilePath();
    if (!systemFilePath.isEmpty())
    {
        // A path with a blank would otherwise read as two arguments.
        arguments << QStringLiteral("--system")
                  << (systemFilePath.contains(QLatin1Char(' ')) ? TarnelUtils::ensureIsInQuotes(systemFilePath)
                                                                : systemFilePath);
    }
    return QStringLiteral("%1 %2").arg(TarnelUtils::ensureIsInQuotes(tool), arguments.join(QLatin1Char(' ')));
}
