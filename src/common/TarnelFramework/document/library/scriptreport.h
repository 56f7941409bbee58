#ifndef SCRIPTREPORT_H
#define SCRIPTREPORT_H

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/library/packageorscriptorreport.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The report of one run of a script: the runner's text and the time
 * of the run.
 *
 * Named after its date-time. `reportIsOk` follows the text: the line before
 * the last line of a text ending with a line break contains "script ok" (any
 * case). A report is a child of its script, outside the package tree.
 */
class TARNELFRAMEWORK_EXPORT ScriptReport : public PackageOrScriptOrReport
{
    Q_OBJECT
    Q_PROPERTY(QDateTime dateTime READ dateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(QString report READ report NOTIFY reportChanged)
    Q_PROPERTY(bool reportIsOk READ reportIsOk NOTIFY reportIsOkChanged)

public:
    static const QString JSON_KEY_DATETIME;
    static const QString JSON_KEY_REPORT;
    static const QString FALLBACK_NAME;

    ScriptReport(const QString& scriptUuid, const QString& uuid, const QDateTime& dateTime, const QString& report,
                 QObject* parent = nullptr);
    ~ScriptReport() override;

    const QDateTime& dateTime() const { return _dateTime; }
    void setdateTime(const QDateTime& value);

    const QString& report() const { return _report; }
    /// Stores the text and recomputes reportIsOk.
    void setreport(const QString& value);

    /// UUID of the script that produced the report.
    const QString& scriptUuid() const { return _scriptUuid; }

    bool reportIsOk() const { return _reportIsOk; }
    void setreportIsOk(bool value);

    /// The common keys, "datetime" (milliseconds since the epoch) and "report".
    QJsonObject exportToJsonObject() const override;
    /// The common keys, then "datetime" (left unchanged when missing or invalid) and "report".
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path) override;

public Q_SLOTS:
    /// "ddd-yyyy-MM-d  |  hh:mm:ss.zzz", or empty for an invalid date-time.
    QString dateTimeFormat() const;

Q_SIGNALS:
    void dateTimeChanged(const QDateTime& value);
    void reportChanged(const QString& value);
    void scriptUuidChanged(const QString& value);
    void reportIsOkChanged(bool value);

protected:
    void setscriptUuid(const QString& value);

private:
    static bool _computeReportIsOk(const QString& text);

    QString _scriptUuid;
    QDateTime _dateTime;
    QString _report;
    bool _reportIsOk = false;
};

#endif // SCRIPTREPORT_H
