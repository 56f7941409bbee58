#include "scriptreport.h"

#include <QStringList>

#include <cmath>

const QString ScriptReport::JSON_KEY_DATETIME = QStringLiteral("datetime");
const QString ScriptReport::JSON_KEY_REPORT = QStringLiteral("report");
const QString ScriptReport::FALLBACK_NAME = QStringLiteral("Unnamed report");

namespace {

/// The date-time @p msecs after the epoch; invalid when the value is not a
/// finite number of milliseconds that a date-time can hold.
QDateTime s_dateTimeFromMSecs(double msecs)
{
    // 2^63: the first double beyond the range of qint64 (the bound itself is exact).
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(msecs) || (msecs >= limit) || (msecs < -limit))
        return QDateTime();
    const auto whole = static_cast<qint64>(msecs);
    QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(whole);
    if (!dateTime.isValid() || (dateTime.toMSecsSinceEpoch() != whole))
        return QDateTime();
    return dateTime;
}

} // namespace

ScriptReport::ScriptReport(const QString& scriptUuid, const QString& uuid, const QDateTime& dateTime,
                           const QString& report, QObject* parent)
    : PackageOrScriptOrReport(uuid, PackageScriptType::REPORT, parent)
    , _scriptUuid(scriptUuid)
    , _dateTime(dateTime)
    , _report(report)
    , _reportIsOk(_computeReportIsOk(report))
{
    // Named after a time, whose colons setname() would remove. An invalid
    // date-time gives no name: the JSON reader then gives the fallback name.
    _setnameWithoutCleaning(cleanReportName(dateTime.toString()));
}

ScriptReport::~ScriptReport() = default;

void ScriptReport::setdateTime(const QDateTime& value)
{
    if (_dateTime == value)
        return;
    _dateTime = value;
    Q_EMIT dateTimeChanged(value);
}

void ScriptReport::setreport(const QString& value)
{
    if (_report == value)
        return;
    _report = value;
    Q_EMIT reportChanged(value);
    setreportIsOk(_computeReportIsOk(value));
}

void ScriptReport::setreportIsOk(bool value)
{
    if (_reportIsOk == value)
        return;
    _reportIsOk = value;
    Q_EMIT reportIsOkChanged(value);
}

void ScriptReport::setscriptUuid(const QString& value)
{
    if (_scriptUuid == value)
        return;
    _scriptUuid = value;
    Q_EMIT scriptUuidChanged(value);
}

QString ScriptReport::dateTimeFormat() const
{
    if (!_dateTime.isValid())
        return QString();
    return _dateTime.toString(QStringLiteral("ddd-yyyy-MM-d  |  hh:mm:ss.zzz"));
}

QJsonObject ScriptReport::exportToJsonObject() const
{
    QJsonObject json = PackageOrScriptOrReport::exportToJsonObject();
    json.insert(JSON_KEY_DATETIME, static_cast<double>(_dateTime.toMSecsSinceEpoch()));
    json.insert(JSON_KEY_REPORT, _report);
    return json;
}

void ScriptReport::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path)
{
    PackageOrScriptOrReport::initFromJsonObject(json, errors, path);
    const bool report = (errors != nullptr);

    QDateTime readDateTime;
    const auto dateTimeValue = json.constFind(JSON_KEY_DATETIME);
    if (dateTimeValue != json.constEnd())
    {
        if (dateTimeValue->isDouble())
            readDateTime = s_dateTimeFromMSecs(dateTimeValue->toDouble());
        else if (report)
            errors->append(JsonDocumentError(QStringLiteral("%1.%2 must be a double").arg(path, JSON_KEY_DATETIME)));
    }
    if (readDateTime.isValid())
        setdateTime(readDateTime);
    else if (report)
        errors->append(JsonDocumentError(QStringLiteral("%1 does not have a dateTime or it is invalid.").arg(path)));

    QString newReport;
    const auto reportValue = json.constFind(JSON_KEY_REPORT);
    if (reportValue != json.constEnd())
    {
        if (reportValue->isString())
            newReport = reportValue->toString();
        else if (report)
            errors->append(JsonDocumentError(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_REPORT)));
    }
    setreport(newReport);
}

bool ScriptReport::_computeReportIsOk(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    if (lines.size() <= 2)
        return false;
    return lines.at(lines.size() - 3).toLower().contains(QStringLiteral("script ok"));
}
