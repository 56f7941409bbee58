/*
 * Holds a script's code and its execution reports, and converts both to and from JSON. The
 * runnable state is never set directly: changes to the code or to the running flag both end in
 * _updateIsRunnable, which works it out again. Reports become children of the script and enter a
 * list that refuses duplicates, while signals tell listeners about each one added or removed.
 * Loading from JSON goes through the same setter and the same bulk insertion as other callers, so
 * it emits the same signals. The destructor ends a run that is still going on.
 */
#include "script.h"

#include <QDate>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cassert>

#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/global/tarnelutils.h>

const QString Script::JSON_KEY_CODE = QStringLiteral("code");
const QString Script::JSON_KEY_REPORTS = QStringLiteral("reports");
const QString Script::DATA_KEY_SCRIPT = QStringLiteral("script");
const QString Script::FALLBACK_NAME = QStringLiteral("Unnamed script");
const QString Script::VERIFICATION_LANGUAGE_DOCUMENTATION_URL =
    QStringLiteral("https://docs.orvalink.com/verification-language");

namespace {

QJsonObject s_scriptData(const QString& uuid)
{
    // Without a UUID the object has no key at all, rather than a key with an empty value.
    if (uuid.isEmpty())
        return QJsonObject();
    return QJsonObject{{Script::DATA_KEY_SCRIPT, uuid}};
}

} // namespace

Script::Script(const QString& uuid, const QString& name, const QString& code, QObject* parent)
    : PackageOrScriptOrReport(uuid, PackageScriptType::SCRIPT, parent)
    , _code(code)
    , _data(s_scriptData(uuid))
    , _reports(std::make_unique<ZqCustomItemListModel<ScriptReport>>())
{
    _reports->setallowDuplicateItems(false);
    // The signal follows the count, not the value: going from two to three reports also emits
    // isEmptyChanged although isEmpty stays false.
    connect(_reports.get(), &AbstractZqCustomItemListModel::countChanged, this, &Script::isEmptyChanged);
    setname(name);
    _setUpProcess();
    // _isRunnable starts as false, so a script built with code turns runnable here.
    _updateIsRunnable();
}

Script::~Script()
{
    // Reports are children and die with the script; the list must not keep them meanwhile.
    disconnect(_reports.get(), nullptr, this, nullptr);
    // A run still going on ends with the script and records no report.
    if (_process != nullptr)
    {
        // The slots are cut off before the kill because waitForFinished can emit finished() from
        // inside the call, which would otherwise reach a script being destroyed. The wait blocks
        // the calling thread for at most 5 seconds.
        _process->disconnect(this);
        if (_process->state() != QProcess::NotRunning)
        {
            _process->kill();
            _process->waitForFinished(5000);
        }
    }
}

void Script::setcode(const QString& value)
{
    if (_code == value)
        return;
    _code = value;
    // Receivers of codeChanged run before isRunnable is worked out again, so they may still read
    // its previous value; isRunnableChanged follows if it differs.
    Q_EMIT codeChanged(value);
    _updateIsRunnable();
}

AbstractZqCustomItemListModel* Script::reports()
{
    return _reports.get();
}

ZqCustomItemListModel<ScriptReport>& Script::reportsAsReference()
{
    return *_reports;
}

const ZqCustomItemListModel<ScriptReport>& Script::reportsAsReference() const
{
    return *_reports;
}

bool Script::isEmpty() const
{
    return _reports->isEmpty();
}

// Only records the state and starts or ends no process. As in setcode, the change signal goes out
// before isRunnable is brought up to date.
void Script::setisRunning(bool value)
{
    if (_isRunning == value)
        return;
    _isRunning = value;
    Q_EMIT isRunningChanged(value);
    _updateIsRunnable();
}

void Script::_updateIsRunnable()
{
    const bool runnable = !_code.isEmpty() && !_isRunning;
    // Replacing one non-empty code by another leaves the result as it was, so no signal is sent;
    // clearing the code of an idle script turns it from true to false and sends one.
    if (_isRunnable == runnable)
        return;
    _isRunnable = runnable;
    Q_EMIT isRunnableChanged(runnable);
}

void Script::addScriptReport(ScriptReport* report)
{
    assert(report != nullptr);
    _setHasUnlistedFollowers();
    // The parent is set before the signal, so receivers get a report that already belongs to this
    // script and is handed to the list.
    report->setParentPackage(this);
    _reports->append(report);
    Q_EMIT scriptReportAdded(report);
}

void Script::addScriptReports(const QList<ScriptReport*>& reports)
{
    for (ScriptReport* report : reports)
    {
        assert(report != nullptr);
        _setHasUnlistedFollowers();
        report->setParentPackage(this);
        // Unlike in addScriptReport, the signal goes out before the append below. A receiver must
        // use the report it is given and not look for it in the list or rely on the count.
        Q_EMIT scriptReportAdded(report);
    }
    // One insertion for the whole batch spares the views a change for each report.
    _reports->append(reports);
}

bool Script::removeScriptReport(ScriptReport* report, bool deleteIt)
{
    if (report == nullptr)
        return false;
    _reports->remove(report);
    // Emitted after the report has left the list but before it is deleted, so receivers can still
    // read it; they must not keep the pointer when deleteIt is true. Without deletion, this method
    // leaves the report's parent as it is.
    Q_EMIT scriptReportRemoved(report);
    if (deleteIt)
        delete report;
    return true;
}

bool Script::areSame(Script* a, Script* b)
{
    assert(a != nullptr);
    assert(b != nullptr);
    if (a == b)
        return true;
    return (a->name() == b->name()) && (a->code() == b->code());
}

bool Script::areSame(Script* script, const QJsonObject& json)
{
    assert(script != nullptr);
    // The JSON name is cleaned before the comparison, while the script's own name is compared as
    // it stands. A missing name is read as an empty string.
    const QString name = TarnelUtils::cleanPackageOrScriptName(json.value(JSON_KEY_NAME).toString());
    return (script->name() == name) && haveSameCode(script, json);
}

bool Script::haveSameCode(Script* script, const QJsonObject& json)
{
    assert(script != nullptr);
    // A missing or non-string "code" reads as an empty string, so it matches a script without
    // code.
    return script->code() == json.value(JSON_KEY_CODE).toString();
}

std::pair<QString, QString> Script::getPackageAndScriptFromJsonObject(const QJsonObject& json)
{
    const QJsonValue packageValue = json.value(JSON_KEY_PACKAGE);
    const QJsonValue nameValue = json.value(JSON_KEY_NAME);
    // A value that is missing or not a string gives a null string without going through the
    // cleaning.
    const QString packagePath = packageValue.isString() ? PackageOrElement::cleanPackage(packageValue.toString())
                                                        : QString();
    const QString name = nameValue.isString() ? TarnelUtils::cleanPackageOrScriptName(nameValue.toString())
                                              : QString();
    return {packagePath, name};
}

QString Script::generateExampleCode(const QString& scriptName)
{
    // Built once, with the link filled in; each call then works on its own copy. The statements
    // inside the sample block are all commented out, so the user enables what is needed.
    static const QString exampleTemplate =
        QStringLiteral("//\n"
                       "// SCRIPT_NAME\n"
                       "//\n"
                       "// created on CURRENT_DATE\n"
                       "//\n"
                       "\n"
                       "// The script language documentation is available at\n"
                       "// %1\n"
                       "\n"
                       "\"My sample block\" {\n"
                       "    // -> \"manual entry in the execution report\"\n"
                       "\n"
                       "    // Input allocation\n"
                       "    // MyAgent.my_input = 12\n"
                       "\n"
                       "    // Output verification\n"
                       "    // assert MyAgent.my_output >= 5.43\n"
                       "\n"
                       "    // Service call\n"
                       "    // MyAgent.my_service (\"arg1\", 12.34)\n"
                       "\n"
                       "    // Reply verification\n"
                       "    // assert my_reply from CallerAgent with arg2 = 34.56 and arg3 = \"this value\"\n"
                       "}\n"
                       "\n")
            .arg(VERIFICATION_LANGUAGE_DOCUMENTATION_URL);

    // The name goes in first: a name holding CURRENT_DATE gets the date too.
    QString code = exampleTemplate;
    // Plain replacement is used rather than arg(), so a name holding "%1" is kept as typed.
    code.replace(QStringLiteral("SCRIPT_NAME"), scriptName, Qt::CaseSensitive);
    code.replace(QStringLiteral("CURRENT_DATE"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                 Qt::CaseSensitive);
    return code;
}

QJsonObject Script::exportToJsonObject() const
{
    QJsonObject json = PackageOrScriptOrReport::exportToJsonObject();
    json.insert(JSON_KEY_CODE, _code);
    if (!_reports->isEmpty())
    {
        QJsonArray reports;
        for (ScriptReport* report : _reports->toList())
            reports.append(report->exportToJsonObject());
        json.insert(JSON_KEY_REPORTS, reports);
    }
    return json;
}

void Script::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path)
{
    PackageOrScriptOrReport::initFromJsonObject(json, errors, path);
    const bool report = (errors != nullptr);

    // Starts empty and is set in every case, so a missing or non-string "code" clears the previous
    // code. Only the wrong type is reported, and only when the caller passed an error list.
    QString newCode;
    const auto codeValue = json.constFind(JSON_KEY_CODE);
    if (codeValue != json.constEnd())
    {
        if (codeValue->isString())
            newCode = codeValue->toString();
        else if (report)
            errors->append(JsonDocumentError(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_CODE)));
    }
    setcode(newCode);

    const auto reportsValue = json.constFind(JSON_KEY_REPORTS);
    // Without the key the reports already held stay untouched. When there are some to read, they
    // are added to the present ones and replace none.
    if (reportsValue == json.constEnd())
        return;
    const QString reportsPath = report ? QStringLiteral("%1.%2").arg(path, JSON_KEY_REPORTS) : QString();
    if (!reportsValue->isArray())
    {
        if (report)
            errors->append(JsonDocumentError(QStringLiteral("%1 must be an array").arg(reportsPath)));
        return;
    }

    QList<ScriptReport*> readReports;
    const QJsonArray array = reportsValue->toArray();
    for (qsizetype i = 0; i < array.size(); ++i)
    {
        // The index is the position in the JSON array, counting skipped entries. For an object, a
        // number and another object, the error names index 1 and two reports are still read.
        const QString elementPath = report ? TarnelUtils::indexedPath(reportsPath, i) : QString();
        const QJsonValue element = array.at(i);
        if (!element.isObject())
        {
            if (report)
                errors->append(JsonDocumentError(QStringLiteral("%1 must be an object").arg(elementPath)));
            continue;
        }
        // Created with the UUID the script has after the common keys were read. Nothing owns the
        // report until addScriptReports makes it a child, so the loop must not be left early.
        auto* scriptReport = new ScriptReport(uuid(), QString(), QDateTime(), QString());
        scriptReport->initFromJsonObject(element.toObject(), errors, elementPath);
        readReports.append(scriptReport);
    }
    // Loaded reports are announced with scriptReportAdded too, so listeners connected by now hear
    // about each of them.
    if (!readReports.isEmpty())
        addScriptReports(readReports);
}
