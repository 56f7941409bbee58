/*
 * Writes log lines to the console, a file and a ZeroMQ publisher, by two paths. write() holds
 * m_mutex, opens the file when the first line needs it and serves all three outputs;
 * writeLimited() puts a rate limit in front of it. writeUnlocked() takes no lock and builds its
 * line in a fixed buffer, for the console and the file alone. It relies on copies of the settings,
 * which the setters must refresh whenever they change the originals. Both paths escape control
 * characters, so that one message stays one line.
 */
#include "bus/logger.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace orv {

Logger &Logger::instance()
{
    // Never destroyed: logging must keep working from other static
    // destructors and from the library thread while the process exits.
    static Logger *logger = new Logger;
    return *logger;
}

// A number outside the enumeration reads as "INFO", so callers never get a null pointer.
const char *Logger::levelText(orv_log_level_t level)
{
    switch (level) {
    case ORV_LOG_TRACE: return "TRACE";
    case ORV_LOG_DEBUG: return "DEBUG";
    case ORV_LOG_INFO: return "INFO";
    case ORV_LOG_WARN: return "WARNING";
    case ORV_LOG_ERROR: return "ERROR";
    case ORV_LOG_FATAL: return "FATAL";
    }
    return "INFO";
}

// Replaces a leading "~" when it stands alone or before a slash: "~/logs" becomes HOME followed by
// "/logs". A form such as "~name/logs" stays as it is, and so does any path when HOME is unset or
// empty.
std::string Logger::expandHome(const std::string &path)
{
    if (path == "~" || path.rfind("~/", 0) == 0) {
        const char *home = std::getenv("HOME");
        if (home && *home)
            return std::string(home) + path.substr(1);
    }
    return path;
}

std::string Logger::defaultFilePath(const std::string &agentName)
{
    return expandHome("~/Documents/Orvalink/logs/") + agentName + ".log";
}

// Local time with microseconds, in the same format as s_loggerAppendTimestamp(); the two must
// change together, as both write to the same file. tm counts months from 0 and years from 1900,
// hence the additions.
std::string Logger::fileTimestamp()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%02d/%02d/%04d;%02d:%02d:%02d.%06ld", local.tm_mday, local.tm_mon + 1,
             local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, long(now.tv_usec));
    return buffer;
}

void Logger::setConsole(bool on)
{
    std::lock_guard lock(m_mutex);
    m_console = on;
    // The copy that writeUnlocked() reads without the mutex; the level below has one too.
    m_consoleUnlocked = on;
}

void Logger::setConsoleLevel(orv_log_level_t level)
{
    std::lock_guard lock(m_mutex);
    m_consoleLevel = level;
    m_consoleLevelUnlocked = level;
}

void Logger::setFile(bool on, const std::string &path)
{
    std::lock_guard lock(m_mutex);
    m_file = on;
    m_fileOn = on;
    m_filePath = path;
    // Gives a file that could not be opened another try, even under the same path.
    m_fileFailed = false;
    // An empty path, which stands for the default file, never equals the opened one, so the handle
    // is closed then too. The next write() opens the file again in append mode and keeps its
    // content.
    if (m_fileHandle && (!on || m_openedPath != expandHome(path))) {
        // Withdrawn before fclose(), so that a writeUnlocked() starting afterwards does not pick
        // up a closed descriptor.
        m_fileDescriptor = -1;
        fclose(m_fileHandle);
        m_fileHandle = nullptr;
        m_openedPath.clear();
    }
    updateUnlockedCopiesLocked();
    // The folder exists before the first line: writeUnlocked() can only create the file.
    if (on) {
        // Empty when the path did not fit the copy; no slash is found then and no folder is
        // created.
        const std::string filePath = m_filePathUnlocked;
        const size_t slash = filePath.rfind('/');
        if (slash != std::string::npos && slash > 0)
            zsys_dir_create("%s", filePath.substr(0, slash).c_str());
    }
}

void Logger::setStream(bool on)
{
    std::lock_guard lock(m_mutex);
    m_stream = on;
}

bool Logger::stream() const
{
    std::lock_guard lock(m_mutex);
    return m_stream;
}

bool Logger::file() const
{
    std::lock_guard lock(m_mutex);
    return m_file;
}

// The path as given to setFile(), with "~" unexpanded and empty for the default; filePath() gives
// the resolved one.
std::string Logger::requestedFilePath() const
{
    std::lock_guard lock(m_mutex);
    return m_filePath;
}

std::string Logger::filePath() const
{
    std::lock_guard lock(m_mutex);
    return m_filePath.empty() ? defaultFilePath(m_agentName) : expandHome(m_filePath);
}

void Logger::setAgentName(const std::string &rawName)
{
    // Escaped once here, which is why both write paths can put the name into their lines as it is.
    const std::string name = escapeControls(rawName);
    std::lock_guard lock(m_mutex);
    if (name == m_agentName)
        return;
    m_agentName = name;
    // The default file follows the agent's name.
    if (m_filePath.empty() && m_fileHandle) {
        m_fileDescriptor = -1;
        fclose(m_fileHandle);
        m_fileHandle = nullptr;
        m_openedPath.clear();
        m_fileFailed = false;
    }
    updateUnlockedCopiesLocked();
}

// The caller holds m_mutex. To be called after each change of the agent's name or the file path,
// as both decide which file writeUnlocked() opens.
void Logger::updateUnlockedCopiesLocked()
{
    // Cut copies: a name or path too long for them is cut, never overrun.
    snprintf(m_agentNameUnlocked, sizeof m_agentNameUnlocked, "%s", m_agentName.c_str());
    const std::string path = m_filePath.empty() ? defaultFilePath(m_agentName) : expandHome(m_filePath);
    // A path that does not fit leaves the copy empty, which keeps writeUnlocked() from opening a
    // file; a cut path would name a different one.
    if (path.size() < sizeof m_filePathUnlocked)
        snprintf(m_filePathUnlocked, sizeof m_filePathUnlocked, "%s", path.c_str());
    else
        m_filePathUnlocked[0] = '\0';
    // Looks up the time zone here so that writeUnlocked() does not have to: two hours east of UTC
    // gives 7200. The offset stays the same until the next update.
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    m_utcOffsetSeconds = local.tm_gmtoff;
}

// Stores the pointer without taking ownership; null stops the stream. As write() sends under the
// same mutex, no write() still uses the previous socket once this returns, and it can then be
// destroyed.
void Logger::setPublisher(zsock_t *publisher)
{
    std::lock_guard lock(m_mutex);
    m_publisher = publisher;
}

// The caller holds m_mutex and has checked that no handle is open.
void Logger::openFileLocked()
{
    const std::string path = m_filePath.empty() ? defaultFilePath(m_agentName) : expandHome(m_filePath);
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // zsys_dir_create takes a format: never hand it the path as one.
        zsys_dir_create("%s", path.substr(0, slash).c_str());
    }
    m_fileHandle = fopen(path.c_str(), "a");
    if (!m_fileHandle) {
        // Remembered so that a bad path is reported once and not for each line.
        m_fileFailed = true;
        fprintf(stderr, "orvalink: cannot open log file %s\n", path.c_str());
        return;
    }
    m_openedPath = path;
    // From here on writeUnlocked() shares this descriptor instead of opening the file for each
    // line.
    m_fileDescriptor = fileno(m_fileHandle);
}

// Lets 10 lines through per window of at least one second, counted over all callers and levels
// together. Of 25 calls in one window, 10 are written and 15 counted; the first call after it
// writes "15 more such lines left out" and then its own line. Without a later call the count is
// not reported.
void Logger::writeLimited(orv_log_level_t level, const char *function, const std::string &text)
{
    constexpr int64_t windowMs = 1000;
    constexpr int linesPerWindow = 10;
    size_t suppressed = 0;
    {
        std::lock_guard lock(m_mutex);
        const int64_t now = zclock_mono();
        if (now - m_limitedWindow >= windowMs) {
            suppressed = m_limitedSuppressed;
            m_limitedWindow = now;
            m_limitedLines = 0;
            m_limitedSuppressed = 0;
        }
        if (m_limitedLines >= linesPerWindow) {
            ++m_limitedSuppressed;
            return;
        }
        ++m_limitedLines;
    }
    // Outside the block above because write() locks m_mutex itself. The notice does not count as
    // one of the ten lines.
    if (suppressed)
        write(level, function, std::to_string(suppressed) + " more such lines left out");
    write(level, function, text);
}

// Line feed and carriage return become "\n" and "\r", other control characters a hexadecimal code:
// 0x1B gives "\x1b". Tabs stay. Backslashes are not escaped, so the original text cannot always be
// recovered from the result.
std::string Logger::escapeControls(const std::string &text)
{
    // The cast keeps UTF-8 intact: where char is signed, bytes from 0x80 up are negative and would
    // count as control characters.
    const auto isControl = [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; };
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    static const char digits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (const char c : text) {
        if (!isControl(c)) {
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += "\\x";
            escaped += digits[static_cast<unsigned char>(c) >> 4];
            escaped += digits[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return escaped;
}

void Logger::write(orv_log_level_t level, const char *function, const std::string &rawText)
{
    // Every part of the line: texts from peers reach it through names,
    // values and messages.
    const std::string origin = escapeControls(function ? function : "");
    const std::string text = escapeControls(rawText);
    std::lock_guard lock(m_mutex);
    const char *levelName = levelText(level);
    // The level filters the console alone; the file and the stream get lines of every level.
    if (m_console && level >= m_consoleLevel) {
        FILE *out = level >= ORV_LOG_ERROR ? stderr : stdout;
        fprintf(out, "%s;%s;%s;%s\n", m_agentName.c_str(), levelName, origin.c_str(), text.c_str());
        fflush(out);
    }
    if (m_file) {
        if (!m_fileHandle && !m_fileFailed)
            openFileLocked();
        if (m_fileHandle) {
            fprintf(m_fileHandle, "%s;%s;%s;%s;%s\n", m_agentName.c_str(), fileTimestamp().c_str(), levelName,
                    origin.c_str(), text.c_str());
            // Hands each line to the system at once, so that it is not lost if the process dies
            // and keeps its order with those writeUnlocked() writes straight to the descriptor.
            fflush(m_fileHandle);
        }
    }
    if (m_stream && m_publisher) {
        // Unlike the file's lines, these carry no time. The frame includes the terminating zero,
        // hence size() + 1 below.
        const std::string line = m_agentName + ";" + levelName + ";" + origin + ";" + text + "\n";
        // Never block a caller on a slow subscriber: the PUB drops instead.
        zframe_t *frame = zframe_new(line.c_str(), line.size() + 1);
        // A successful send takes the frame over; after a failed one it is still ours to free.
        if (zframe_send(&frame, m_publisher, ZFRAME_DONTWAIT) != 0)
            zframe_destroy(&frame);
    }
}

namespace {

// A line under construction in a fixed buffer: what does not fit is dropped.
struct LoggerUnlockedLine
{
    char data[4096];
    size_t size = 0;

    void append(char c)
    {
        // Stops one byte short of the end: text fills at most 4095 bytes, and finish() can put the
        // line feed in the last one.
        if (size < sizeof data - 1)
            data[size++] = c;
    }
    void append(const char *text)
    {
        for (; text && *text; ++text)
            append(*text);
    }
    // Control characters escaped as Logger::escapeControls() does.
    void appendEscaped(const char *text)
    {
        static const char digits[] = "0123456789abcdef";
        for (; text && *text; ++text) {
            const unsigned char c = static_cast<unsigned char>(*text);
            if ((c >= 0x20 || c == '\t') && c != 0x7F) {
                append(char(c));
            } else if (c == '\n') {
                append("\\n");
            } else if (c == '\r') {
                append("\\r");
            } else {
                append("\\x");
                append(digits[c >> 4]);
                append(digits[c & 0xF]);
            }
        }
    }
    // Decimal digits, padded with zeros on the left: 7 with a width of 2 gives "07". A longer
    // number is written whole, a negative one as 0.
    void appendNumber(long value, int width)
    {
        char digits[24];
        int count = 0;
        unsigned long rest = value < 0 ? 0UL : static_cast<unsigned long>(value);
        do {
            // Digits come out lowest first and are therefore appended backwards below.
            digits[count++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0 && count < int(sizeof digits));
        for (int pad = count; pad < width; ++pad)
            append('0');
        while (count > 0)
            append(digits[--count]);
    }
    // Ends the line: the line feed always fits.
    void finish()
    {
        data[size++] = '\n';
    }
    void writeTo(int descriptor) const
    {
        size_t written = 0;
        // One call may write part of the line, so the loop continues from there; on an error the
        // rest is dropped.
        while (written < size) {
            const ssize_t result = ::write(descriptor, data + written, size - written);
            if (result <= 0)
                return;
            written += size_t(result);
        }
    }
};

// "dd/mm/yyyy;HH:MM:SS.uuuuuu" of a local time given in seconds since 1970, with
// the days turned into a civil date by arithmetic alone (no time zone lookup).
void s_loggerAppendTimestamp(LoggerUnlockedLine &line, long localSeconds, long microseconds)
{
    long days = localSeconds / 86400;
    long secondOfDay = localSeconds % 86400;
    // Division rounds towards zero, so times before 1970 leave a negative rest: -1 becomes second
    // 86399 of day -1.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Moves the start of the count to a 1 March, so that a leap day is the last day of its year
    // and needs no special case. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of
    // the era and day 306 of that year.
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. Day 306 gives 1532 / 153 = 10, the day 306 - 1532 / 5 + 1 = 1
    // and the month 10 - 9 = 1. January and February belong to the next calendar year: 369 + 4 *
    // 400 + 1 = 1970.
    const long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    line.appendNumber(day, 2);
    line.append('/');
    line.appendNumber(month, 2);
    line.append('/');
    line.appendNumber(year, 4);
    line.append(';');
    line.appendNumber(secondOfDay / 3600, 2);
    line.append(':');
    // Whole minutes, less the full hours: second 3725 is minute 62 of the day and gives 2, for
    // "01:02:05".
    line.appendNumber(secondOfDay / 60 % 60, 2);
    line.append(':');
    line.appendNumber(secondOfDay % 60, 2);
    line.append('.');
    line.appendNumber(microseconds, 6);
}

} // namespace

// Takes no mutex and builds the line without allocating. What exceeds the line buffer is cut, and
// nothing goes to the stream. A null function or text counts as empty.
void Logger::writeUnlocked(orv_log_level_t level, const char *function, const char *text)
{
    const char *levelName = levelText(level);
    if (m_consoleUnlocked.load() && int(level) >= m_consoleLevelUnlocked.load()) {
        LoggerUnlockedLine line;
        line.append(m_agentNameUnlocked);
        line.append(';');
        line.append(levelName);
        line.append(';');
        line.appendEscaped(function);
        line.append(';');
        line.appendEscaped(text);
        line.finish();
        line.writeTo(level >= ORV_LOG_ERROR ? STDERR_FILENO : STDOUT_FILENO);
    }
    if (!m_fileOn.load())
        return;
    int descriptor = m_fileDescriptor.load();
    bool opened = false;
    // With no file opened by write(), this line opens the file for itself. The descriptor is not
    // stored, as m_fileDescriptor belongs to m_fileHandle. O_APPEND puts the line at the end even
    // if others write to the same file.
    if (descriptor < 0 && m_filePathUnlocked[0] != '\0') {
        descriptor = ::open(m_filePathUnlocked, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        opened = descriptor >= 0;
    }
    if (descriptor < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    LoggerUnlockedLine line;
    line.append(m_agentNameUnlocked);
    line.append(';');
    // Adding the offset before the split into days makes the date change at local midnight.
    s_loggerAppendTimestamp(line, long(now.tv_sec) + m_utcOffsetSeconds.load(), now.tv_nsec / 1000);
    line.append(';');
    line.append(levelName);
    line.append(';');
    line.appendEscaped(function);
    line.append(';');
    line.appendEscaped(text);
    line.finish();
    line.writeTo(descriptor);
    // The shared descriptor must stay open: m_fileHandle still writes through it.
    if (opened)
        ::close(descriptor);
}

} // namespace orv
