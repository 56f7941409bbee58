#ifndef SCRIPT_H
#define SCRIPT_H

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

#include <memory>
#include <utility>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/packageorscriptorreport.h>
#include <TarnelFramework/tarnelframework_export.h>

class QTemporaryDir;
class QTemporaryFile;
class ScriptReport;

/**
 * @brief A verification script of the library and the execution reports of its
 * runs, in the order they were added.
 *
 * Reports are QObject children of the script and follow its package path.
 * Linked requirements listen to scriptReportAdded. `isRunnable` is true while
 * the code is not empty and no run is going on. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Script : public PackageOrScriptOrReport
{
    Q_OBJECT
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(QJsonObject data READ data CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* reports READ reports CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isRunnable READ isRunnable NOTIFY isRunnableChanged)

public:
    static const QString JSON_KEY_CODE;
    static const QString JSON_KEY_REPORTS;
    /// The single key of data(): the script's UUID.
    static const QString DATA_KEY_SCRIPT;
    static const QString FALLBACK_NAME;
    /// Documentation of the verification language, quoted in the code of new scripts.
    static const QString VERIFICATION_LANGUAGE_DOCUMENTATION_URL;
    /// Date-time part of the name of a run's report file.
    static const QString TEMPORARY_SCRIPT_REPORT_DATETIME_FORMAT;
    /// Extension of a script file in the hand-typed command line.
    static const QString ORVSCRIPT_FILE_EXTENSION;

    Script(const QString& uuid, const QString& name, const QString& code, QObject* parent = nullptr);
    ~Script() override;

    const QString& code() const { return _code; }
    void setcode(const QString& value);

    /// {"script": uuid} when built with a UUID, else empty; never updated.
    const QJsonObject& data() const { return _data; }

    AbstractZqCustomItemListModel* reports();
    ZqCustomItemListModel<ScriptReport>& reportsAsReference();
    const ZqCustomItemListModel<ScriptReport>& reportsAsReference() const;

    /// True when the script has no report (not about its children).
    bool isEmpty() const;

    /**
     * @brief Runs the code with the runner program "orv" of the program's folder,
     * against the editor's network device and port; the report it writes is
     * recorded as a new report of the script when the run ends. The run's code
     * and report files live in a folder of the run that only this user can enter.
     */
    void launch();
    /// Ends the running run (programming error when none runs); what the tool wrote becomes the report.
    void stop();
    /// "no-name.XXXXXX", or the name followed by ".XXXXXX".
    QString temporaryScriptFileTemplateName() const;
    /// The name (when not empty), "-", @p dateTime in TEMPORARY_SCRIPT_REPORT_DATETIME_FORMAT, ".XXXXXX".
    QString temporaryScriptReportTemplateName(const QDateTime& dateTime) const;
    /// The path of the runner program; empty when it cannot be determined.
    static QString orvPath();
    /// The report file of the current or last run (never empty).
    const QString& reportFilePath() const { return _reportTempFilePath; }
    /// The code file of the current run; empty when none runs.
    QString codeFilePath() const;

    bool isRunning() const { return _isRunning; }
    void setisRunning(bool value);
    bool isRunnable() const { return _isRunnable; }

    /// Takes @p report (not null) as child, appends it, then emits scriptReportAdded.
    void addScriptReport(ScriptReport* report);
    /// Takes every report (none null) as child and emits scriptReportAdded for each,
    /// then appends them all in one insertion.
    void addScriptReports(const QList<ScriptReport*>& reports);
    /// Takes @p report out and emits scriptReportRemoved, then deletes it at once
    /// when @p deleteIt. False for a null report.
    bool removeScriptReport(ScriptReport* report, bool deleteIt);

    /// Same object, or equal names and equal code. Neither may be null.
    static bool areSame(Script* a, Script* b);
    /// The JSON's "name", cleaned like a script name, and its "code" equal the script's (not null).
    static bool areSame(Script* script, const QJsonObject& json);
    /// The JSON's "code" equals the script's code (not null).
    static bool haveSameCode(Script* script, const QJsonObject& json);
    /// (package path, name) of a script object, both cleaned; used in conflict messages.
    static std::pair<QString, QString> getPackageAndScriptFromJsonObject(const QJsonObject& json);

    /// Code of a new script named @p scriptName, dated today.
    static QString generateExampleCode(const QString& scriptName);

    /// The common keys, "code" and, when there are reports, "reports".
    QJsonObject exportToJsonObject() const override;
    /// The common keys, then "code" (empty when missing) and "reports".
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path) override;

Q_SIGNALS:
    void codeChanged(const QString& value);
    void isEmptyChanged();
    void isRunningChanged(bool value);
    void isRunnableChanged(bool value);
    void scriptReportAdded(ScriptReport* report);
    void scriptReportRemoved(ScriptReport* report);
    void scriptStarted();
    void scriptReadStandardOutput();
    void scriptReadStandardError();
    void scriptErrorOccured(QProcess::ProcessError error);
    void scriptFinished(int exitCode, QProcess::ExitStatus exitStatus);

public Q_SLOTS:
    /// The command line that runs the script by hand from a file named after it.
    QString fakeCommandLine() const;

private Q_SLOTS:
    void _onScriptStarted();
    void _onScriptReadStandardOutput();
    void _onScriptReadStandardError();
    void _onScriptErrorOccured(QProcess::ProcessError error);
    void _onScriptFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void _updateIsRunnable();
    void _setUpProcess();
    void _endRunFiles();
    QStringList _runArguments(const QString& codeFilePath, const QString& reportFilePath) const;

    std::unique_ptr<QProcess> _process;
    std::unique_ptr<QTemporaryDir> _runFolder;
    std::unique_ptr<QTemporaryFile> _codeTempFile;
    QString _reportTempFilePath;
    bool _stopRequested = false;

    QString _code;
    const QJsonObject _data;
    std::unique_ptr<ZqCustomItemListModel<ScriptReport>> _reports;
    bool _isRunning = false;
    bool _isRunnable = false;
};

#endif // SCRIPT_H
