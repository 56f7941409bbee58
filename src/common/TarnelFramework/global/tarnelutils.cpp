/*
 * Turns text into other text for the rest of the program: names, UUIDs, command lines, CSV,
 * durations, HTML and image sources. The name cleaners funnel into one removal helper that differs
 * only in its character set. The command line editors split the text into tokens, change the token
 * list and join it again with quoting that survives the next split. These operations keep no state
 * between calls. A single instance, built on first use, holds the validators behind the value
 * check and the font models, and it must live as long as QML may use it.
 */
#include "tarnelutils.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QJSEngine>
#include <QProcess>
#include <QRandomGenerator64>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUuid>
#include <QtNumeric>

#include <ZqQuick/misc/zqutils.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <iterator>

namespace {

// Characters dropped from names: line breaks and other control blanks, and for packages, classes and
// requirements the colon that separates the parts of their paths.
constexpr char16_t s_controlWhitespaces[] = u"\r\n\t\v\f";
// A view built from this literal stops before the terminating null, so the null character is not
// among those removed.
constexpr char16_t s_controlWhitespacesOrColon[] = u"\r\n\t\v\f:";
// Whole bytes only: "0A1F" matches and "0A1" does not. The empty text does not match either, which
// is why checkValueValidity accepts empty data before asking the validator.
const QString s_hexaPairsPattern = QStringLiteral("^(?:[0-9A-Fa-f]{2})+$");

// Stored documents hold UUIDs derived from names under this namespace: it must never change.
const QUuid s_predictableUuidNamespace(QStringLiteral("1f6d29bf-77c7-5b87-8975-1969aa13e3c0"));

// The pattern is compiled once, at the first call, and shared afterwards. Its "+" makes a whole
// run count as one match, so "a<>b" becomes "a_b" and not "a__b".
const QRegularExpression& s_invalidDirNameCharacters()
{
    static const QRegularExpression regexp(QStringLiteral("[/<>:\"\\\\|?*]+"));
    return regexp;
}

// The first group is greedy, so the split falls on the last underscore followed only by digits.
// That group may be empty: "_7" gives an empty base and 7.
const QRegularExpression& s_numberSuffix()
{
    static const QRegularExpression regexp(QStringLiteral("^(.*)_(\\d+)$"));
    return regexp;
}

// @p name without any of the characters of @p removed. Names are cleaned every time a document is read,
// and nearly all are clean already: they are then returned as they are, sharing their text.
QString s_removeCharacters(const QString& name, QStringView removed)
{
    if (name.isEmpty())
        return QString();
    // A handful of characters to remove: compared one by one, without a search call per character of
    // the name (a view names tens of thousands of instances and IOs at load), and only for a character
    // not above the highest of them (control characters, a colon: names are mostly letters and digits).
    char16_t highest = 0;
    // With the line break set the highest code is that of the carriage return, so ordinary letters
    // fail the first comparison. The set with the colon raises the limit to the colon, and spaces
    // and digits then go through the search too.
    for (QChar character : removed)
        highest = std::max(highest, character.unicode());
    const auto isRemoved = [removed, highest](QChar character) {
        return (character.unicode() <= highest)
               && (std::find(removed.begin(), removed.end(), character) != removed.end());
    };
    const auto firstRemoved = std::find_if(name.cbegin(), name.cend(), isRemoved);
    if (firstRemoved == name.cend())
        return name;
    // Everything before the first hit is already known to be clean and is copied in one piece;
    // filtering resumes just after it. With the colon set, "a:b:c" starts as "a", then gains "b"
    // and "c".
    QString result = name.left(firstRemoved - name.cbegin());
    std::copy_if(firstRemoved + 1, name.cend(), std::back_inserter(result),
                 [&isRemoved](QChar character) { return !isRemoved(character); });
    return result;
}

// The inverse of QProcess::splitCommand for one token: whitespace must be quoted to stay
// inside the token, and a quote must be tripled (inside a quoted section) to stay literal,
// otherwise a value holding a quote could open a section and smuggle extra arguments in.
QString s_quoteToken(const QString& token)
{
    bool needsQuotes = false;
    for (const QChar c : token) {
        if (c.isSpace() || c == u'"') {
            needsQuotes = true;
            break;
        }
    }
    if (!needsQuotes)
        return token;

    QString escaped = token;
    // Tripling comes before the outer quotes are added, otherwise those would be tripled as well.
    // The token a"b becomes "a"""b", which splitCommand reads back as a"b.
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return QStringLiteral("\"%1\"").arg(escaped);
}

// Blanks between tokens come out as single spaces and unneeded quotes disappear, so an edited
// command line can differ from its source in spelling while holding the same tokens.
QString s_joinTokens(const QStringList& tokens)
{
    QStringList quoted;
    quoted.reserve(tokens.size());
    for (const QString& token : tokens)
        quoted.append(s_quoteToken(token));
    return quoted.join(u' ');
}

// Tokens are compared whole and case-sensitively, so "--level=3" is not found as "--level". The
// main spelling wins wherever it stands; the alternative is looked for only when the main one is
// absent.
qsizetype s_findOption(const QStringList& tokens, const QString& option, const QString& alternativeOption)
{
    qsizetype index = tokens.indexOf(option);
    if (index < 0 && !alternativeOption.isEmpty())
        index = tokens.indexOf(alternativeOption);
    return index;
}

// Accumulates factor * field into total, false when either step leaves 64 bits.
bool s_addScaled(qint64& total, qint64 field, qint64 factor)
{
    // The product is checked on its own before the sum, since either can overflow. After false the
    // total has no meaning, and durationStringToMs discards it.
    qint64 scaled = 0;
    if (qMulOverflow(field, factor, &scaled))
        return false;
    return !qAddOverflow(total, scaled, &total);
}

// An empty field, such as the hours of "1:30", reads as 0 just like a text that is no number, so
// callers need no separate case for absent fields.
qint64 s_fieldToInt64(const QString& field)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// The magnitude of a duration as unsigned, so that the smallest qint64 is not negated in place.
quint64 s_magnitude(qint64 value)
{
    // Unsigned subtraction wraps by definition: the smallest value gives 2^63, which a qint64
    // could not hold.
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

} // namespace


// The language makes this first construction thread-safe, but a QObject belongs to the thread that
// creates it. The first call therefore has to come from the GUI thread, once the application
// object exists.
TarnelUtils& TarnelUtils::instance()
{
    static TarnelUtils utils;
    return utils;
}


// Every engine that asks gets the same object, so a change made to a validator or model through
// one engine is seen by the others and by native code.
QObject* TarnelUtils::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


TarnelUtils::TarnelUtils(QObject* parent)
    : QObject(parent)
{
    // QML must never delete the process-wide instance it receives from the factory.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // This notation accepts an exponent but does not demand one: "1.5" and "1.5e3" are both valid.
    _doubleValidator.setNotation(QDoubleValidator::ScientificNotation);
    _hexaValidator.setRegularExpression(QRegularExpression(s_hexaPairsPattern));

    refreshFonts();
}


TarnelUtils::~TarnelUtils() = default;


QString TarnelUtils::cleanAgentName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespaces);
}


QString TarnelUtils::trimmedLower(const QString& text)
{
    // Identifiers are nearly always stored trimmed and in lower case, and a load reads thousands of them: a
    // scan for anything else (whitespace, upper case, non-ASCII) answers without Unicode's case tables.
    bool alreadyTrimmedLower = true;
    // The loop has no early exit and joins its tests with "&", which keeps it free of branches. An
    // inner space also clears the flag: "a b" then takes the slower route and comes back with the
    // same content. An empty text skips the loop and is returned as it is.
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        alreadyTrimmedLower &= (code > u' ') & (code < 0x7f) & ((code < u'A') | (code > u'Z'));
    }
    return alreadyTrimmedLower ? text : text.trimmed().toLower();
}


QString TarnelUtils::indexedPath(const QString& path, qsizetype index)
{
    // Readers of large files name thousands of elements this way: the digits are written without a
    // formatting call.
    char digits[24];
    // The longest index takes 20 characters with its sign, so 22 with both brackets fit in the 24.
    // The end given to to_chars leaves one place free for the closing bracket, and the conversion
    // cannot run out of room.
    digits[0] = '[';
    char* const end = std::to_chars(digits + 1, digits + sizeof(digits) - 1, index).ptr;
    *end = ']';
    // The buffer has no terminating null, so the length must travel with it. Index 42 gives "[42]"
    // and a count of 4.
    const qsizetype count = (end + 1) - digits;
    QString text;
    text.reserve(path.size() + count);
    text.append(path).append(QLatin1StringView(digits, count));
    return text;
}


QString TarnelUtils::cleanIOName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespaces);
}


QString TarnelUtils::cleanScriptReportName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespaces);
}


QString TarnelUtils::cleanServiceOrReplyArgumentName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespaces);
}


QString TarnelUtils::cleanServiceOrReplyName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespaces);
}


QString TarnelUtils::cleanSystemViewInstanceName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespaces);
}


QString TarnelUtils::cleanSystemViewName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespaces);
}


// Meant for one segment of a path, not for a whole path: "A::B" would come back as "AB", its parts
// merged.
QString TarnelUtils::cleanPackageOrClassName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespacesOrColon);
}


QString TarnelUtils::cleanPackageOrRequirementName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespacesOrColon);
}


QString TarnelUtils::cleanPackageOrScriptName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespacesOrColon);
}


QString TarnelUtils::cleanSnippetName(const QString& name)
{
    return s_removeCharacters(name, s_controlWhitespacesOrColon);
}


QString TarnelUtils::cleanDirName(const QString& name)
{
    if (name.isEmpty())
        return QString();
    QString result = name;
    result.replace(s_invalidDirNameCharacters(), QStringLiteral("_"));
    return result;
}


QPair<QString, int> TarnelUtils::splitNameAndNumberSuffix(const QString& name)
{
    if (name.isEmpty())
        return {QString(), 0};

    // Leading zeros are not kept: "Agent_007" gives "Agent" and 7, so the text cannot always be
    // rebuilt from the pair.
    const QRegularExpressionMatch match = s_numberSuffix().match(name);
    if (!match.hasMatch())
        return {name, 0};

    // toInt gives 0 on overflow, which is what callers expect of an absurd suffix.
    return {match.captured(1), match.captured(2).toInt()};
}


QString TarnelUtils::firstFreeNumberedName(const QString& candidate,
                                           const std::function<bool(const QString&)>& isTaken)
{
    // The check disappears when NDEBUG is defined, so callers must keep this rule themselves.
    assert(!candidate.isEmpty());
    // The candidate is tried as written before any counting. If "Agent_3" and "Agent_4" are taken
    // the result is "Agent_5"; a taken "Agent" has number 0 and leads to "Agent_1". The search
    // ends only when isTaken answers false, so the predicate must accept some name in the end.
    const auto [base, firstNumber] = splitNameAndNumberSuffix(candidate);
    // Starts at most at INT_MAX: a 64-bit counter never reaches its end.
    qint64 number = firstNumber;
    QString text = candidate;
    while (isTaken(text)) {
        ++number;
        // Both values are given to a single arg call, which fills the places in one pass. With two
        // chained calls, a "%2" inside the base would be taken for a place to fill.
        text = QStringLiteral("%1_%2").arg(base, QString::number(number));
    }
    return text;
}


QString TarnelUtils::generateUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}


QString TarnelUtils::generatePredictableUUID(const QString& value)
{
    // Without this test all empty values would silently share one valid-looking UUID.
    if (value.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "warning: can not derive a UUID from an empty value";
        return QString();
    }
    // The bytes are hashed as they come: a difference in case or a stray blank gives another UUID.
    // Callers that want such texts to match must normalise them first.
    return QUuid::createUuidV5(s_predictableUuidNamespace, value.toUtf8()).toString(QUuid::WithoutBraces);
}


QString TarnelUtils::generateV1UUID(qint64 microseconds)
{
    // 100 ns intervals since 1582-10-15, the epoch of RFC 4122.
    const quint64 time = (quint64(microseconds) + 12219292800000000ULL) * 10ULL;
    const quint32 random32 = QRandomGenerator64::global()->generate();
    const quint64 random64 = QRandomGenerator64::global()->generate64();

    // The time is written lowest part first: 32 bits, then 16, then the top 12 with version 1 in
    // front. Microsecond 0 gives a time of 0x01B21DD213814000, hence "13814000-1dd2-11b2-". The
    // fourth group keeps 14 random bits under the fixed variant bits "10". With the 48 bits of the
    // last group, 62 random bits separate two UUIDs made for the same microsecond.
    return QString::asprintf("%08x-%04x-%04x-%04x-%012llx",
                             unsigned(time & 0xFFFFFFFFULL),
                             unsigned((time >> 32) & 0xFFFFULL),
                             unsigned(((time >> 48) & 0x0FFFULL) | 0x1000ULL),
                             unsigned((random32 & 0x3FFFU) | 0x8000U),
                             static_cast<unsigned long long>(random64 & 0xFFFFFFFFFFFFULL));
}


bool TarnelUtils::isAUuid(const QString& text)
{
    // A text that fails to parse yields the null UUID, so the same test rejects both bad text and
    // the nil UUID.
    const QUuid uuid = QUuid::fromString(text);
    return !uuid.isNull();
}


// This compares texts, not parsed UUIDs: the same UUID with and without braces counts as
// different, and two empty texts count as equal.
bool TarnelUtils::uuidsAreEquals(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}


bool TarnelUtils::commandLinesEqual(const QString& a, const QString& b)
{
    // An empty text equals only another empty text. A blank one is not empty here, so "" and " "
    // differ, whereas two blank texts of different length both split into no tokens and are equal
    // below.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();

    QStringList tokensA = QProcess::splitCommand(a);
    QStringList tokensB = QProcess::splitCommand(b);
    if (tokensA.isEmpty() || tokensB.isEmpty())
        return tokensA.isEmpty() && tokensB.isEmpty();

    // The program is compared before sorting, because afterwards its place is lost among the
    // arguments. Equal sizes alone prove nothing about duplicates; the sorted comparison does: "x
    // a a b" and "x a b b" differ.
    if (tokensA.first() != tokensB.first() || tokensA.size() != tokensB.size())
        return false;

    // Case-insensitive order, ties broken by case, so that two permutations of the same
    // tokens always sort alike.
    const auto lessThan = [](const QString& left, const QString& right) {
        const int comparison = left.compare(right, Qt::CaseInsensitive);
        return comparison != 0 ? comparison < 0 : left < right;
    };
    std::sort(tokensA.begin(), tokensA.end(), lessThan);
    std::sort(tokensB.begin(), tokensB.end(), lessThan);
    // Arguments are treated as a plain collection, without pairing an option with its value: "x -a
    // 1 -b 2" equals "x -a 2 -b 1".
    return tokensA == tokensB;
}


QString TarnelUtils::maskedCommandLine(const QString& commandLine)
{
    static const QRegularExpression secret(QStringLiteral("(--password)(=|\\s+)(\"[^\"]*\"|'[^']*'|\\S+)"));
    QString masked = commandLine;
    masked.replace(secret, QStringLiteral("\\1\\2****"));
    return masked;
}

QString TarnelUtils::removeCommandLineExe(const QString& commandLine)
{
    if (commandLine.isEmpty())
        return QString();
    QStringList tokens = QProcess::splitCommand(commandLine);
    // A command line of blanks is not empty but has no tokens, and removeFirst needs at least one.
    if (tokens.isEmpty())
        return QString();
    tokens.removeFirst();
    return s_joinTokens(tokens);
}


QString TarnelUtils::updateCommandLineExe(const QString& commandLine, const QString& exe)
{
    if (commandLine.isEmpty())
        return QString();
    QStringList tokens = QProcess::splitCommand(commandLine);
    if (tokens.isEmpty())
        return QString();
    tokens.removeFirst();
    // Returning early avoids a trailing space after the program when there are no arguments.
    if (tokens.isEmpty())
        return exe;
    return exe + u' ' + s_joinTokens(tokens);
}


QString TarnelUtils::updateCommandLineWithArgumentOptionFor(const QString& commandLine, const QString& option,
                                                            const QString& alternativeOption, const QString& value)
{
    QStringList tokens = QProcess::splitCommand(commandLine);
    // When the option is found under its alternative spelling, that token stays as it is and only
    // the value after it changes.
    const qsizetype index = s_findOption(tokens, option, alternativeOption);

    if (value.isEmpty()) {
        if (index >= 0) {
            // The argument goes before the option, since removing the option first would shift the
            // positions. Whatever token follows is taken as the argument: "run --level 3 -v"
            // becomes "run -v". An option standing last has nothing to remove after it.
            if (index + 1 < tokens.size())
                tokens.removeAt(index + 1);
            tokens.removeAt(index);
        }
    } else if (index < 0) {
        tokens.append(option);
        tokens.append(value);
    } else if (index + 1 < tokens.size()) {
        tokens[index + 1] = value;
    } else {
        // The option is the last token and has no argument yet, so appending puts the value in the
        // right place.
        tokens.append(value);
    }

    return s_joinTokens(tokens);
}


QString TarnelUtils::updateCommandLineWithNoArgumentOptionFor(const QString& commandLine, const QString& option,
                                                              const QString& alternativeOption, bool present)
{
    QStringList tokens = QProcess::splitCommand(commandLine);
    const qsizetype index = s_findOption(tokens, option, alternativeOption);

    // Asking for a flag that is already there, in either spelling, adds no second one. Removal
    // takes out one token, the one that was found.
    if (present && index < 0)
        tokens.append(option);
    else if (!present && index >= 0)
        tokens.removeAt(index);

    return s_joinTokens(tokens);
}


QString TarnelUtils::getTarnelInternalExePath(const QString& name)
{
    // The lookup starts from the application's directory, which is known only once the application
    // object exists.
    if (QCoreApplication::instance() == nullptr) {
        qCritical() << "The Application is not fully initialized";
        return QString();
    }
    if (name.isEmpty())
        return QString();

#ifdef Q_OS_WIN
    const QString fileName = name + QStringLiteral(".exe");
#else
    const QString fileName = name;
#endif
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);

    // Callers start the returned program at once: a path that runs nothing must not look valid.
    const QFileInfo info(path);
    // A directory can carry the execute permission on Unix, so isExecutable alone would let one
    // through.
    if (!info.isFile() || !info.isExecutable()) {
        qWarning() << Q_FUNC_INFO << "warning: no executable program at" << path;
        return QString();
    }
    return QDir::toNativeSeparators(path);
}


QString TarnelUtils::csvEscapeField(const QString& field)
{
    QString escaped = field;
    // Doubling leaves at least one quote in place, so the test below still sees it and wraps the
    // field: a"b becomes "a""b". A comma does not cause quoting, as it is not the separator here.
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    if (escaped.contains(u';') || escaped.contains(u'\n') || escaped.contains(u'\r') || escaped.contains(u'"'))
        return QStringLiteral("\"%1\"").arg(escaped);
    return escaped;
}


QString TarnelUtils::csvEscapedRow(const QStringList& fields)
{
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& field : fields)
        escaped.append(csvEscapeField(field));
    // Separators inside a field are already within quotes at this point, so the ones added here
    // are the only ones a reader takes as column limits.
    return escaped.join(u';');
}


qint64 TarnelUtils::durationStringToMs(const QString& text)
{
    QString hours;
    QString minutes;
    QString seconds;

    if (text.contains(u':')) {
        // Empty parts are kept so that the position tells the unit: ":30" has two fields and gives
        // 30000. Fields have no upper limit of 59, so "90:00" is 5400000.
        const QStringList fields = text.split(u':', Qt::KeepEmptyParts);
        if (fields.size() == 2) {
            minutes = fields.at(0);
            seconds = fields.at(1);
        } else if (fields.size() == 3) {
            hours = fields.at(0);
            minutes = fields.at(1);
            seconds = fields.at(2);
        } else {
            return 0;
        }
    } else {
        seconds = text;
    }

    QString wholeSeconds = seconds;
    QString fraction;
    const qsizetype dot = seconds.indexOf(u'.');
    if (dot >= 0) {
        wholeSeconds = seconds.left(dot);
        // The fraction is brought to exactly three digits to read as milliseconds: "5" becomes
        // "500", and "2567" is cut to "256" without rounding.
        fraction = seconds.mid(dot + 1).leftJustified(3, u'0', true);
    }

    qint64 total = 0;
    // "1:02:03.5" adds 3600000, 120000, 3000 and 500 to give 3723500. The first step that
    // overflows stops the chain; 2562047788015 is the largest number of hours that can still be
    // scaled.
    if (!s_addScaled(total, s_fieldToInt64(hours), 3600000)
        || !s_addScaled(total, s_fieldToInt64(minutes), 60000)
        || !s_addScaled(total, s_fieldToInt64(wholeSeconds), 1000)
        || !s_addScaled(total, s_fieldToInt64(fraction), 1)) {
        return 0;
    }
    return total;
}


QString TarnelUtils::formatMillisecondsToHHmmsszzz(qint64 milliseconds)
{
    // Splitting the magnitude keeps signs out of the separate parts: -61001 gives "-00:01:01.001",
    // with the sign added once at the end.
    const quint64 magnitude = s_magnitude(milliseconds);
    const quint64 hours = magnitude / 3600000ULL;
    const quint64 rest = magnitude % 3600000ULL;
    const QString text = QStringLiteral("%1:%2:%3.%4")
                             .arg(hours, 2, 10, QChar(u'0'))
                             .arg(rest / 60000ULL, 2, 10, QChar(u'0'))
                             .arg((rest % 60000ULL) / 1000ULL, 2, 10, QChar(u'0'))
                             .arg(rest % 1000ULL, 3, 10, QChar(u'0'));
    return milliseconds < 0 ? u'-' + text : text;
}


QString TarnelUtils::formatMillisecondsTommss(qint64 milliseconds)
{
    // Rounding the whole duration first keeps a carry out of the seconds (59.6 s is 1:00, not 0:60).
    const quint64 totalSeconds = s_magnitude(milliseconds) / 1000ULL + (s_magnitude(milliseconds) % 1000ULL >= 500 ? 1 : 0);
    const QString text = QStringLiteral("%1:%2").arg(totalSeconds / 60ULL).arg(totalSeconds % 60ULL, 2, 10, QChar(u'0'));
    // The sign depends on the rounded value, so that zero never carries one: -400 gives "0:00" and
    // -500 gives "-0:01". Minutes are not carried into hours, so one hour reads "60:00".
    return (milliseconds < 0 && totalSeconds > 0) ? u'-' + text : text;
}


QString TarnelUtils::capitalizeFirstLetter(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The rest of the text loses its capitals too: "HELLO World" becomes "Hello world".
    QString result = text.toLower();
    result[0] = result.at(0).toUpper();
    return result;
}


QString TarnelUtils::cSafeStringFromRichText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QString result = text;
    // Backslashes must come first. Done later, this step would double the ones that the other two
    // replacements add.
    result.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    result.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    result.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return result;
}


QString TarnelUtils::ensureHtmlDescription(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // The test looks for this exact tag, so a fragment such as "<b>x</b>" is taken as plain text
    // and its tags are shown literally. The HTML made below holds the tag, so passing a result in
    // again leaves it unchanged.
    if (text.contains(QStringLiteral("<html>")))
        return text;
    QTextDocument document;
    document.setPlainText(text);
    return document.toHtml();
}


QString TarnelUtils::ensureIsInQuotes(const QString& text)
{
    if (text.isEmpty() || (text.startsWith(u'"') && text.endsWith(u'"')))
        return text;
    return QStringLiteral("%1%2%1").arg(QChar(u'"'), text);
}


QString TarnelUtils::escapeNonSpaceWhitespaces(const QString& text)
{
    QString result = text;
    // Backslashes already in the text are not doubled, so the result is for reading and cannot be
    // turned back reliably.
    result.replace(u'\r', QStringLiteral("\\r"));
    result.replace(u'\n', QStringLiteral("\\n"));
    result.replace(u'\t', QStringLiteral("\\t"));
    result.replace(u'\v', QStringLiteral("\\v"));
    result.replace(u'\f', QStringLiteral("\\f"));
    return result;
}


QString TarnelUtils::plainTextFromRichText(const QString& richText)
{
    if (richText.isEmpty())
        return QString();
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}


QString TarnelUtils::qobjectAddressToString(const QObject* object)
{
    assert(object != nullptr);
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(object), 16, 16, QChar(u'0'));
}


// Shares the origins out with isSide: none belongs to both, and Center belongs to neither.
bool TarnelUtils::isCorner(QQuickItem::TransformOrigin origin)
{
    return origin == QQuickItem::TopLeft || origin == QQuickItem::TopRight || origin == QQuickItem::BottomLeft
           || origin == QQuickItem::BottomRight;
}


bool TarnelUtils::isSide(QQuickItem::TransformOrigin origin)
{
    return origin == QQuickItem::Top || origin == QQuickItem::Left || origin == QQuickItem::Right
           || origin == QQuickItem::Bottom;
}


QByteArray TarnelUtils::extractBase64FromDataURL(const QString& url)
{
    // The part after the comma is returned still encoded, whatever the header before it says:
    // "data:image/png;base64,AAAA" gives "AAAA".
    const qsizetype comma = url.indexOf(u',');
    if (comma <= 0)
        return QByteArray();
    return url.mid(comma + 1).toUtf8();
}


QString TarnelUtils::convertByteArrayToImageSource(const QByteArray& bytes)
{
    // Texts that already name an image type return at once, at most with "data:" put in front.
    // Their content is not decoded, so a broken image is noticed only by whoever shows it.
    if (bytes.startsWith("data:image"))
        return QString::fromUtf8(bytes);
    if (bytes.startsWith("image"))
        return QStringLiteral("data:%1").arg(QString::fromUtf8(bytes));

    QByteArray data;
    static const QByteArray base64Prefix("base64,");
    if (bytes.startsWith(base64Prefix)) {
        data = QByteArray::fromBase64(bytes.mid(base64Prefix.size()));
    } else {
        // Without a prefix the bytes may be Base64 or a raw image. Strict decoding tells them
        // apart: a raw PNG starts with a byte outside the Base64 alphabet, so decoding fails and
        // the bytes are used as they are.
        auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        data = decoded ? *decoded : bytes;
    }

    if (data.isEmpty()) {
        qWarning() << "Can not convert data into image source";
        return QString();
    }

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    // This decoding only proves that the image is readable. The result carries the original bytes,
    // so nothing is compressed again. An unrecognised format is passed as null, which leaves the
    // detection to QImage.
    const QImage image = QImage::fromData(data, format.isEmpty() ? nullptr : format.constData());
    if (image.isNull()) {
        qWarning() << "Error converting data into QImage";
        return QString();
    }

    const QString mimeType = format.isEmpty() ? QStringLiteral("image")
                                              : QStringLiteral("image/%1").arg(QString::fromLatin1(format));
    return QStringLiteral("data:%1;base64,").arg(mimeType) + QString::fromLatin1(data.toBase64());
}


QByteArray TarnelUtils::getContentOfUnsafeData(const QByteArray& data, bool* ok, QString* error)
{
    return ZqUtils::getContentOfUnsafeDataAsUTF8(data, ok, error);
}


QByteArray TarnelUtils::getContentOfUnsafeFile(QFile& file, bool* ok, QString* error)
{
    return ZqUtils::getContentOfUnsafeFileAsUTF8(file, ok, error);
}


QByteArray TarnelUtils::getContentOfUnsafeFile(const QString& path, bool* ok, QString* error)
{
    QFile file(path);
    return getContentOfUnsafeFile(file, ok, error);
}


bool TarnelUtils::checkValueValidity(const QString& value, IOValueType::Value type)
{
    // validate takes its text and position by reference and may change them, so it works on
    // copies.
    QString text = value;
    int position = 0;

    switch (type) {
    case IOValueType::INTEGER:
        // Only Acceptable counts; an unfinished entry such as "-" is refused. The validator is the
        // one handed out by intValidator, so a caller that narrows its range also changes the
        // answers given here.
        return !text.isEmpty() && _intValidator.validate(text, position) == QValidator::Acceptable;
    case IOValueType::DOUBLE:
        return !text.isEmpty() && _doubleValidator.validate(text, position) == QValidator::Acceptable;
    case IOValueType::STRING:
    case IOValueType::IMPULSION:
        return true;
    case IOValueType::BOOL:
        // Case is ignored but blanks are not, and "1" or "0" are not accepted as booleans.
        return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
               || text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0;
    case IOValueType::DATA:
        return text.isEmpty() || _hexaValidator.validate(text, position) == QValidator::Acceptable;
    default:
        return false;
    }
}


void TarnelUtils::copyTextToClipboard(const QString& text)
{
    // A console program has a QCoreApplication but no clipboard; the cast gives null for it, as it
    // does when there is no application at all.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    clipboard->clear();
    clipboard->setText(text);
}


QString TarnelUtils::getFileContentAsString(const QUrl& fileUrl)
{
    if (!fileUrl.isValid())
        return QString();

    // Resource URLs and file URLs each need their own conversion, since QFile takes paths and not
    // URLs. Anything else, such as a relative path without a scheme, is tried as a path in its own
    // right.
    const QString urlText = fileUrl.toString();
    QString path;
    if (urlText.startsWith(QStringLiteral("qrc:")))
        path = urlText.mid(3); // keeps ":/..." as a resource path
    else if (fileUrl.isLocalFile())
        path = fileUrl.toLocalFile();
    else
        path = urlText;

    if (path.isEmpty())
        return QString();

    QFile file(path);
    // Text mode turns "\r\n" into "\n" while reading. An empty file and a failed opening both give
    // an empty text; only the warning tells them apart.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << Q_FUNC_INFO << "warning: can not open file" << path << ", error=" << file.errorString();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}
