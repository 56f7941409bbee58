// The controller's logs conversions: an agent log turned into a record file or into a
// verification script.

#include "tarnel.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QTime>

#include <algorithm>
#include <cmath>

#include <ZqQuick/misc/zqutils.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>

namespace {

/// A log line of a value written on an agent's input: 1 agent, 2 date and time fields,
/// 3 day, 4 month, 5 year, 6 hours, 7 minutes, 8 seconds, 9 microseconds, 10 input,
/// 11 value type name, 12 value.
const QRegularExpression& s_tarnelLogsSetInputPattern()
{
    // The optional "_iop" part is a non-capturing group, so it does not shift the group numbers
    // that the callers rely on. For "set input speed to int 5", groups 10, 11 and 12 are "speed",
    // "int" and "5". The space after the type is required even when the value is empty. The static
    // local is compiled once, on first use.
    static const QRegularExpression pattern(QStringLiteral(
        "^([^;]*);(([0-9]{2})\\/([0-9]{2})\\/([0-9]{4});([0-9]{2}):([0-9]{2}):([0-9]{2}).([0-9]{6}));[A-Z]+;"
        "model_write(?:_iop)?;set input (.*) to (\\S*) (.*)$"));
    return pattern;
}

/// The first time-stamped line: 1 day, 2 month, 3 year, 4 hours, 5 minutes, 6 seconds, 7 microseconds.
const QRegularExpression& s_tarnelLogsStartPattern()
{
    // The agent is not captured and there is no group around the date and time, so the day is
    // group 1 here and group 3 in the two value patterns. It accepts a line of any kind, which
    // makes the first stamped line, not the first output, the zero of the record.
    static const QRegularExpression pattern(QStringLiteral(
        "^[^;]*;([0-9]{2})\\/([0-9]{2})\\/([0-9]{4});([0-9]{2}):([0-9]{2}):([0-9]{2})\\.([0-9]{6});"));
    return pattern;
}

/// A log line of a value written on an agent's output; groups as for the inputs.
const QRegularExpression& s_tarnelLogsSetOutputPattern()
{
    // Keep the groups in step with the input pattern: the conversions address both by the same
    // numbers.
    static const QRegularExpression pattern(QStringLiteral(
        "^([^;]*);(([0-9]{2})\\/([0-9]{2})\\/([0-9]{4});([0-9]{2}):([0-9]{2}):([0-9]{2}).([0-9]{6}));[A-Z]+;"
        "model_write(?:_iop)?;set output (.*) to (\\S*) (.*)$"));
    return pattern;
}

/// Microseconds since 1970-01-01 00:00 UTC of the seven numbers from @p firstGroup on
/// (day, month, year, hours, minutes, seconds, microseconds), read as UTC; false when
/// one does not convert or they make no valid date and time.
bool s_tarnelLogsUtcMicroseconds(const QRegularExpressionMatch& match, int firstGroup, qint64* microseconds)
{
    // Filled in the order of the log, day first, whereas QDate takes year, month, day; hence the
    // reversed indexes below.
    int numbers[7] = {};
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        numbers[i] = match.captured(firstGroup + i).toInt(&ok);
        if (!ok)
            return false;
    }
    // Reading the fields as UTC keeps differences between lines free of daylight saving jumps.
    const QDateTime dateTime(QDate(numbers[2], numbers[1], numbers[0]), QTime(numbers[3], numbers[4], numbers[5]),
                             Qt::UTC);
    // Catches fields that are numbers but no date, such as month 13. The output argument is left
    // untouched on each false return.
    if (!dateTime.isValid())
        return false;
    *microseconds = dateTime.toMSecsSinceEpoch() * 1000 + numbers[6];
    // The date and time hold whole seconds, and the microseconds are added apart, as QDateTime
    // stops at milliseconds. One second and 250 microseconds after the epoch gives 1000 * 1000 +
    // 250 = 1000250.
    return true;
}

/// Names that the script runner reads as one agent or input name and nothing more.
bool s_tarnelLogsIsScriptName(const QString& name)
{
    // A space, a dot or an equals sign in a name would change the meaning of the "agent.input =
    // value" statement, so such names are turned down. An empty name fails too.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return pattern.match(name).hasMatch();
}

/// A number or boolean literal, as agents log them.
bool s_tarnelLogsIsScriptLiteral(const QString& typeName, const QString& value)
{
    // Anchored at both ends, so text following a number makes the value fail instead of ending up
    // in the script.
    static const QRegularExpression integer(QStringLiteral("^[-+]?[0-9]+$"));
    // Accepts "1.", ".5", "-2e3" and "inf", but not a lone "." or "1,5". The words inf and nan are
    // matched in lower case.
    static const QRegularExpression decimal(
        QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$|^[-+]?(inf|nan)$"));
    if (typeName == QLatin1String("int"))
        return integer.match(value).hasMatch();
    if (typeName == QLatin1String("double"))
        return decimal.match(value).hasMatch();
    // The remaining type is bool, as the caller passes no other; besides the two words it may be
    // logged as an integer.
    return value == QLatin1String("true") || value == QLatin1String("false") || integer.match(value).hasMatch();
}

/// @p value as a double-quoted script string: backslashes, double quotes and control
/// characters escaped, so that it cannot end the string or the line.
QString s_tarnelLogsQuoted(const QString& value)
{
    QString quoted;
    // Room for the text and its two quotes; the string grows by itself when characters are
    // escaped.
    quoted.reserve(value.size() + 2);
    quoted.append(QLatin1Char('"'));
    for (const QChar character : value) {
        // The backslash has to be escaped as well as the quote: a value ending in one would
        // otherwise escape the closing quote. The value a"b is written as "a\"b".
        if (character == QLatin1Char('\\') || character == QLatin1Char('"')) {
            quoted.append(QLatin1Char('\\'));
            quoted.append(character);
        } else if (character.unicode() < 0x20 || character.unicode() == 0x7f || character.category() == QChar::Separator_Line
                   || character.category() == QChar::Separator_Paragraph) {
            quoted.append(QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0')));
        } else {
            quoted.append(character);
        }
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

/// The statement of one input line, or nothing when the line keeps only its comment.
QString s_tarnelLogsStatement(const QString& agent, const QString& input, const QString& typeName, const QString& value)
{
    // Data is tested before the names because this case gives a comment, where a name that is not
    // fit for a statement does no harm.
    const bool isData = typeName == QLatin1String("data");
    if (isData && (value.startsWith(QLatin1String("|size:")) || value.startsWith(QLatin1String("| size:")))) {
        // Only the size was logged; the comment is not a statement, whatever it holds.
        QString text = QStringLiteral("// Data logging is disabled: %1.%2 %3").arg(agent, input, value);
        // A carriage return inside the value could end the comment line and leave the rest to be
        // read as a statement.
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return text;
    }
    // An empty result makes the caller write the time comment alone, so the line stays visible in
    // the script without an assignment.
    if (!s_tarnelLogsIsScriptName(agent) || !s_tarnelLogsIsScriptName(input))
        return {};
    const QString target = agent + QLatin1Char('.') + input;
    // An impulsion carries no value of its own; whatever the log holds after the type is ignored
    // and 0 is written.
    if (typeName == QLatin1String("impulsion"))
        return target + QStringLiteral(" = 0");
    // Strings and data may hold any text, so they go through the quoting; the numeric types below
    // are checked and written bare.
    if (typeName == QLatin1String("string") || isData)
        return target + QStringLiteral(" = ") + s_tarnelLogsQuoted(value);
    if (typeName == QLatin1String("int") || typeName == QLatin1String("double") || typeName == QLatin1String("bool")) {
        if (!s_tarnelLogsIsScriptLiteral(typeName, value))
            return {};
        // Target and value are replaced in one pass, so neither is searched for placeholders.
        return QStringLiteral("%1 = %2").arg(target, value);
    }
    return {};
}

/// Why writing @p file failed, after which it is dropped: a write cut short (the disk full,
/// the largest file size reached) names no reason, the next one meets the failure itself.
QString s_tarnelLogsWriteError(QSaveFile& file)
{
    if (file.bytesToWrite() > 0)
        file.flush();
    // Read before the cancellation, so that it tells of the failed write and not of the
    // cancelling.
    const QString reason = file.errorString();
    // After this the file can no longer be committed, and a file already present at the target
    // path keeps its content.
    file.cancelWriting();
    return reason;
}

/// The local date and time of a line, invalid when a field does not convert or makes no valid time.
QDateTime s_tarnelLogsLineTime(const QRegularExpressionMatch& match)
{
    // Same field order as in the UTC variant, but with the first group fixed at 3, the day in the
    // value patterns.
    int numbers[7] = {};
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        numbers[i] = match.captured(3 + i).toInt(&ok);
        if (!ok)
            return {};
    }
    // Rounded to the nearest millisecond: 1499 microseconds give 1 and 1500 give 2. The script's
    // pauses are in milliseconds, so nothing finer is needed.
    const int milliseconds = int(std::lround(numbers[6] / 1000.0));
    const QDate date(numbers[2], numbers[1], numbers[0]);
    const QTime time(numbers[3], numbers[4], numbers[5], milliseconds);
    return QDateTime(date, time);
}

/// The outputs found in a log, per agent, in the order they were met.
struct TarnelLogsRecordedAgent
{
    // The list keeps the order of first appearance for the definition; the hash answers whether an
    // output is known already, so each name is listed once.
    QString name;
    QStringList outputs;
    QHash<QString, QString> typeOfOutput; // the key name of the first type seen
};

QString s_tarnelLogsRecordRow(qint64 microseconds, const QString& relativeTime, const QString& agent,
                              const QString& source, int type, const QString& value)
{
    // The seven cells must match the header row written by the conversion. The sixth,
    // orv_timestamp, stays empty, and the identifier is built from the row's own time.
    return TarnelUtils::csvEscapedRow({TarnelUtils::generateV1UUID(microseconds), relativeTime, agent, source,
                                       QString::number(type), QString(), value});
}

} // namespace

// Runs on a pool thread and returns success with an empty text, or false with the reason. It reads
// the log twice, because the definitions, which list the outputs of each agent, come before the
// first value row. Nothing appears at the target path until the commit at the end.
std::pair<bool, QString> Tarnel::_asyncConvertLogsToRecordCsvFile(const QString& logsFilePath,
                                                                 const QString& recordFilePath)
{
    QSaveFile recordFile(recordFilePath);
    if (!recordFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "Tarnel::_asyncConvertLogsToRecordCsvFile: failed to open record file" << recordFilePath;
        return {false, tr("Cannot open record file %1").arg(recordFilePath)};
    }
    QFile logsFile(logsFilePath);
    // Returning here leaves the opened record file uncommitted, and QSaveFile discards it on
    // destruction.
    if (!logsFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Tarnel::_asyncConvertLogsToRecordCsvFile: failed to open logs file" << logsFilePath;
        return {false, tr("Cannot open logs file")};
    }
    qInfo() << "Converting logs file" << logsFilePath << "into record CSV file";
    QElapsedTimer timer;
    timer.start();

    QTextStream record(&recordFile);
    record << TarnelUtils::csvEscapedRow({QStringLiteral("uuid"), QStringLiteral("relative_time_us"), QStringLiteral("agent"),
                                          QStringLiteral("source"), QStringLiteral("type"), QStringLiteral("orv_timestamp"),
                                          QStringLiteral("value")})
           << '\n';

    // First pass: the start time and the outputs of every agent.
    const QRegularExpression& start = s_tarnelLogsStartPattern();
    const QRegularExpression& setOutput = s_tarnelLogsSetOutputPattern();
    // Stays false while the stamped lines hold no valid date, so the search goes on to the next
    // line.
    bool hasStartTime = false;
    qint64 startTime = 0;
    QList<TarnelLogsRecordedAgent> agents;
    QHash<QString, qsizetype> agentIndex;
    QTextStream logs(&logsFile);
    QString line;
    while (logs.readLineInto(&line)) {
        if (!hasStartTime) {
            const QRegularExpressionMatch match = start.match(line);
            if (match.hasMatch())
                hasStartTime = s_tarnelLogsUtcMicroseconds(match, 1, &startTime);
        }
        const QRegularExpressionMatch match = setOutput.match(line);
        if (!match.hasMatch())
            continue;
        const QString typeName = match.captured(11);
        // The log says "int" where the enum key is INTEGER, so this type is set by hand. The
        // others match once in upper case: "double" becomes DOUBLE. A type without a key is
        // skipped.
        IOValueType::Value type = IOValueType::INTEGER;
        if (typeName != QLatin1String("int")) {
            bool known = false;
            type = IOValueType::safeEnumFromKey(typeName.toUpper(), IOValueType::UNKNOWN, &known);
            if (!known)
                continue;
        }
        const QString agentName = match.captured(1);
        const QString output = match.captured(10);
        auto found = agentIndex.constFind(agentName);
        if (found == agentIndex.constEnd()) {
            // The size is taken before the append, so it is the index of the agent about to be
            // added. An index stays valid when the list reallocates, a pointer into it would not.
            found = agentIndex.insert(agentName, agents.size());
            agents.append({agentName, {}, {}});
        }
        // The reference lasts until the end of this iteration; the next append may move the
        // elements.
        TarnelLogsRecordedAgent& agent = agents[*found];
        // The first type met defines the output. A later line with another type leaves the
        // definition alone, while its value row carries the type of that line.
        if (!agent.typeOfOutput.contains(output)) {
            agent.outputs.append(output);
            agent.typeOfOutput.insert(output, IOValueType::instance().enumToKey(type));
        }
    }

    // Without a start time there is no zero to count from: the file gets its header row alone, and
    // the conversion can still succeed.
    if (!hasStartTime) {
        qDebug() << "Tarnel::_asyncConvertLogsToRecordCsvFile: no usable 'set output' line found in" << logsFilePath;
    } else {
        const QString zero = QStringLiteral("0");
        const QString snapshot = QStringLiteral("SNAPSHOT");
        // The snapshot describes every agent found, at relative time 0 and stamped with the start
        // time, before the values that refer to them. Its begin and end rows enclose the rows of
        // the agents.
        record << s_tarnelLogsRecordRow(startTime, zero, snapshot, QStringLiteral("SNAPSHOT_BEGIN"), 0, QString()) << '\n';
        for (const TarnelLogsRecordedAgent& agent : std::as_const(agents)) {
            // The log knows agents by name alone, so each gets a newly generated identifier, which
            // differs from one conversion to the next.
            const QString peer = TarnelUtils::generateUUID().remove(QLatin1Char('-')).toUpper();
            record << s_tarnelLogsRecordRow(startTime, zero, agent.name, QStringLiteral("ENTERED"), 15, peer) << '\n';
            QJsonArray outputs;
            for (const QString& output : agent.outputs)
                outputs.append(QJsonObject{{QStringLiteral("name"), output},
                                           {QStringLiteral("type"), agent.typeOfOutput.value(output)}});
            // The name doubles as the class, and the inputs, attributes and services are empty,
            // because the first pass collects outputs and nothing else.
            const QJsonObject definition{{QStringLiteral("name"), agent.name},
                                         {QStringLiteral("class"), agent.name},
                                         {QStringLiteral("inputs"), QJsonArray()},
                                         {QStringLiteral("outputs"), outputs},
                                         {QStringLiteral("attributes"), QJsonArray()},
                                         {QStringLiteral("services"), QJsonArray()}};
            const QString definitionText = QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("definition"), definition}}).toJson(QJsonDocument::Compact));
            record << s_tarnelLogsRecordRow(startTime, zero, agent.name, QStringLiteral("DEFINITION"), 17, definitionText)
                   << '\n';
            // An empty mapping of the same form for each agent, as no links are read from the log.
            const QString mapping = QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("mappings"), QJsonArray()}, {QStringLiteral("splits"), QJsonArray()}})
                    .toJson(QJsonDocument::Compact));
            record << s_tarnelLogsRecordRow(startTime, zero, agent.name, QStringLiteral("MAPPING"), 8, mapping) << '\n';
        }
        record << s_tarnelLogsRecordRow(startTime, zero, snapshot, QStringLiteral("SNAPSHOT_END"), 0, QString()) << '\n';

        // Second pass: one row per value written on an output.
        logs.seek(0);
        // The first pass left the stream at its end; without the seek this loop would finish at
        // once. Rows are written in log order, without sorting.
        while (logs.readLineInto(&line)) {
            const QRegularExpressionMatch match = setOutput.match(line);
            qint64 time = 0;
            // The value patterns start their date fields at group 3. A line whose date is invalid
            // has no place in time and is left out.
            if (!match.hasMatch() || !s_tarnelLogsUtcMicroseconds(match, 3, &time))
                continue;
            const QString typeName = match.captured(11);
            QString value = match.captured(12);
            // Decided by this line's own type name, not by the type stored in the first pass.
            // Names outside this chain end in the last branch and give no row.
            int type = 0;
            if (typeName == QLatin1String("impulsion")) {
                type = IOValueType::IMPULSION;
                // Replaces whatever followed the type in the log, so the row of an impulsion has a
                // value cell that is not empty.
                value = QStringLiteral("0");
            } else if (typeName == QLatin1String("string")) {
                type = IOValueType::STRING;
            } else if (typeName == QLatin1String("int")) {
                type = IOValueType::INTEGER;
            } else if (typeName == QLatin1String("double")) {
                type = IOValueType::DOUBLE;
            } else if (typeName == QLatin1String("bool")) {
                type = IOValueType::BOOL;
            } else if (typeName == QLatin1String("data")
                       && !value.startsWith(QLatin1String("|size:")) && !value.startsWith(QLatin1String("| size:"))) {
                // Data logged by its size alone fails the test above and is skipped, since there
                // is no content to record.
                type = IOValueType::DATA;
            } else {
                continue;
            }
            // Time relative to the first stamped line, in microseconds: a value written 2.5
            // seconds after it gets 2500000.
            record << s_tarnelLogsRecordRow(time, QString::number(time - startTime), match.captured(1), match.captured(10),
                                            type, value)
                   << '\n';
        }
    }
    // The text stream buffers its output, so a failed write may show up no earlier than this
    // flush. The status has to be read after it.
    record.flush();

    qInfo() << "Logs file" << logsFilePath << "converted in" << timer.elapsed() << "ms";
    if (record.status() != QTextStream::Ok) {
        return {false, s_tarnelLogsWriteError(recordFile)};
    }
    // The commit can fail although each write went well; an empty string means that the target
    // file is in place.
    if (const QString error = ZqUtils::commitSaveFile(recordFile); !error.isEmpty())
        return {false, error};
    return {true, QString()};
}

// Also runs on a pool thread. Each input line gives a comment with its time and, where possible,
// one statement; sleeps in between reproduce the pauses of the log divided by the speed. The
// target is replaced at the commit, as for the record file.
std::pair<bool, QString> Tarnel::_asyncConvertLogsToVandVScript(const QString& logsFilePath,
                                                               const QString& scriptFilePath, double speed)
{
    // Written as a negation so that NaN, for which each comparison is false, also ends up as 0,
    // along with negative speeds.
    if (!(speed > 0))
        speed = 0;
    // Also keeps a speed close to zero away from the division further down.
    const bool withoutTimers = std::abs(speed) <= 1e-12;
    // Equality with 1 within a relative tolerance of about 1e-12: a speed of 1 gives 0 <= 1, a
    // speed of 2 gives 1e12 <= 1, which is false.
    const bool realSpeed = std::abs(speed - 1) * 1e12 <= std::min(std::abs(speed), 1.0);

    QSaveFile scriptFile(scriptFilePath);
    if (!scriptFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "Tarnel::_convertLogsToVandVScript: failed to open V&V script" << scriptFilePath;
        return {false, tr("Cannot open V&V script %1").arg(scriptFilePath)};
    }
    QFile logsFile(logsFilePath);
    if (!logsFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Tarnel::_convertLogsToVandVScript: failed to open logs file" << logsFilePath;
        return {false, tr("Cannot open logs file")};
    }
    qInfo() << "Converting logs file" << logsFilePath << "into V&V script";
    QElapsedTimer timer;
    timer.start();

    QTextStream script(&scriptFile);
    script << tr("// Generated by Orvalink Tarnel on %1").arg(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")))
           << '\n';
    script << tr("// from logs file %1").arg(logsFilePath) << '\n';
    if (withoutTimers)
        script << tr("// Exported without timers (i.e. calls to sleep)") << '\n';
    else
        script << tr("// Exported at x%1 speed").arg(speed, 0, 'f', 1) << '\n';

    const QRegularExpression& setInput = s_tarnelLogsSetInputPattern();
    // The time from which the next pause is measured; invalid until the first dated line, before
    // which no sleep is written.
    QDateTime reference;
    QTextStream logs(&logsFile);
    QString line;
    while (logs.readLineInto(&line)) {
        const QRegularExpressionMatch match = setInput.match(line);
        if (!match.hasMatch())
            continue;
        if (!withoutTimers) {
            const QDateTime time = s_tarnelLogsLineTime(match);
            if (time.isValid()) {
                if (!reference.isValid()) {
                    reference = time;
                } else {
                    // Measured from the last time a sleep was written, not from the previous line.
                    qint64 pause = reference.msecsTo(time);
                    // At speed 2 a pause of 3000 ms becomes 1500, at 0.5 it becomes 6000. At real
                    // speed the whole number is kept, without a detour through floating point.
                    if (!realSpeed)
                        pause = std::llround(double(pause) / speed);
                    if (pause > 0) {
                        script << "sleep " << pause << '\n';
                        reference = time;
                    }
                }
            }
        }
        // Group 2 holds date and time joined by a semicolon. The comment is written for every
        // matching line, so inputs without a statement can still be traced to the log.
        const QStringList dateAndTime = match.captured(2).split(QLatin1Char(';'));
        script << '\n' << "// " << dateAndTime.value(0) << " at " << dateAndTime.value(1) << '\n';
        const QString statement =
            s_tarnelLogsStatement(match.captured(1), match.captured(10), match.captured(11), match.captured(12));
        if (!statement.isEmpty())
            script << statement << '\n';
    }
    // As in the record conversion, the status below means little until the buffered text has been
    // handed to the file.
    script.flush();

    qInfo() << "Logs file" << logsFilePath << "converted in" << timer.elapsed() << "ms";
    if (script.status() != QTextStream::Ok) {
        return {false, s_tarnelLogsWriteError(scriptFile)};
    }
    if (const QString error = ZqUtils::commitSaveFile(scriptFile); !error.isEmpty())
        return {false, error};
    return {true, QString()};
}


namespace {

/// A remembered folder that is empty, or gone (unless it is the default), becomes the default.
bool s_tarnelLogsFolderNeedsReset(const QString& path, const QString& defaultPath)
{
    // The default is exempt from the folder check, as resetting it to itself would change nothing.
    return path.isEmpty() || (path != defaultPath && !QFileInfo(path).isDir());
}

} // namespace

// This and the two methods below apply the same rule to one setting each. They have to run before
// the dialog that reads that setting, so that it does not open in a folder that is gone.
void Tarnel::_resetLastLogsDirPathUsedIfNotExist()
{
    TarnelSettings& settings = TarnelSettings::instance();
    if (s_tarnelLogsFolderNeedsReset(settings.lastLogsDirPathUsed(), _defaultLogsDirPath))
        settings.setlastLogsDirPathUsed(_defaultLogsDirPath);
}


void Tarnel::_resetLastRecordCsvFilesDirPathIfNotExist()
{
    TarnelSettings& settings = TarnelSettings::instance();
    if (s_tarnelLogsFolderNeedsReset(settings.lastRecordCsvFilesDirPathUsed(), _defaultRecordCsvFilesDirPath))
        settings.setlastRecordCsvFilesDirPathUsed(_defaultRecordCsvFilesDirPath);
}


void Tarnel::_resetLastVandVScriptsDirPathIfNotExist()
{
    TarnelSettings& settings = TarnelSettings::instance();
    if (s_tarnelLogsFolderNeedsReset(settings.lastVandVScriptsDirPathUsed(), _defaultVandVScriptsDirPath))
        settings.setlastVandVScriptsDirPathUsed(_defaultVandVScriptsDirPath);
}


// Runs a conversion on the global thread pool and emits one of two signals back in the
// controller's thread. The signals come in as member pointers, so both conversions share this
// code. The conversion should capture copies and not the controller, because destroying the
// watcher with its parent does not wait for the running task.
template<typename Conversion>
void Tarnel::_runLogsConversion(const QString& logsFilePath, Conversion conversion,
                                void (Tarnel::*succeeded)(const QString&),
                                void (Tarnel::*failed)(const QString&, const QString&))
{
    using Outcome = std::pair<bool, QString>;
    auto* watcher = new QFutureWatcher<Outcome>(this);
    // Connected before the future is set, otherwise a conversion that ends quickly could finish
    // unnoticed.
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, logsFilePath, succeeded, failed]() {
        const Outcome outcome = watcher->result();
        if (outcome.first)
            Q_EMIT(this->*succeeded)(logsFilePath);
        else
            Q_EMIT(this->*failed)(logsFilePath, outcome.second);
        // Deferred deletion, because this code runs inside a signal of the watcher itself.
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), std::move(conversion)));
}


// Asks for the log, then for the target, and starts the conversion in the background. Cancelling
// either dialog ends the action without remembering a folder.
void Tarnel::_onConvertLogsToRecordCsvFile()
{
    TarnelSettings& settings = TarnelSettings::instance();
    _resetLastLogsDirPathUsedIfNotExist();
    const QString logsFilePath = askForFile(FileDialogKind::OpenFile, tr("Open logs"), settings.lastLogsDirPathUsed(), QString());
    if (logsFilePath.isEmpty())
        return;
    _resetLastRecordCsvFilesDirPathIfNotExist();
    // The log's name without its last suffix is proposed in the record folder: "run.1.log" gives
    // "run.1".
    const QString proposed = QDir(settings.lastRecordCsvFilesDirPathUsed()).filePath(QFileInfo(logsFilePath).completeBaseName());
    const QString recordFilePath = askForFile(FileDialogKind::SaveFile, tr("Save record file"), proposed, tr("Record file (*.csv)"));
    if (recordFilePath.isEmpty())
        return;
    // Stored once both paths are known, so a half-finished choice leaves both settings as they
    // were.
    settings.setlastLogsDirPathUsed(QFileInfo(logsFilePath).absolutePath());
    settings.setlastRecordCsvFilesDirPathUsed(QFileInfo(recordFilePath).absolutePath());
    // The paths are captured by value because this method returns while the conversion is still
    // running.
    _runLogsConversion(logsFilePath, [logsFilePath, recordFilePath]() {
        return _asyncConvertLogsToRecordCsvFile(logsFilePath, recordFilePath);
    }, &Tarnel::convertLogsToRecordCsvFileSucceeded, &Tarnel::convertLogsToRecordCsvFileFailed);
}


// Same course as for the record file, with the speed shown in the proposed script name.
void Tarnel::_onConvertLogsToVandVScript(double speed)
{
    // The same normalisation as in the conversion, needed here because the name is chosen before
    // the conversion runs.
    if (!(speed > 0))
        speed = 0;
    TarnelSettings& settings = TarnelSettings::instance();
    _resetLastLogsDirPathUsedIfNotExist();
    const QString logsFilePath = askForFile(FileDialogKind::OpenFile, tr("Open logs"), settings.lastLogsDirPathUsed(), QString());
    if (logsFilePath.isEmpty())
        return;
    _resetLastVandVScriptsDirPathIfNotExist();
    QString name = QFileInfo(logsFilePath).completeBaseName();
    // These tests must agree with those of the conversion, or the name would contradict the
    // script. Speed 0 gives "--withoutTimers", 2 gives "--x2.0", and 1 adds nothing.
    if (std::abs(speed) <= 1e-12)
        name += QStringLiteral("--withoutTimers");
    else if (std::abs(speed - 1) * 1e12 > std::min(std::abs(speed), 1.0))
        name += QStringLiteral("--x%1").arg(speed, 0, 'f', 1);
    const QString scriptFilePath = askForFile(FileDialogKind::SaveFile, tr("Save V&V script"),
                                              QDir(settings.lastVandVScriptsDirPathUsed()).filePath(name),
                                              tr("V&V script (*.orvscript)"));
    if (scriptFilePath.isEmpty())
        return;
    settings.setlastLogsDirPathUsed(QFileInfo(logsFilePath).absolutePath());
    settings.setlastVandVScriptsDirPathUsed(QFileInfo(scriptFilePath).absolutePath());
    // The conversion gets the normalised speed, so the file name and the sleeps rest on the same
    // number.
    _runLogsConversion(logsFilePath, [logsFilePath, scriptFilePath, speed]() {
        return _asyncConvertLogsToVandVScript(logsFilePath, scriptFilePath, speed);
    }, &Tarnel::convertLogsToVandVScriptSucceeded, &Tarnel::convertLogsToVandVScriptFailed);
}
