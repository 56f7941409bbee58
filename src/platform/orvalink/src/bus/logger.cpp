#include "bus/logger.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sys/time.h>

namespace orv {

Logger &Logger::instance()
{
    // Never destroyed: logging must keep working from other static
    // destructors and from the library thread while the process exits.
    static Logger *logger = new Logger;
    return *logger;
}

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
}

void Logger::setConsoleLevel(orv_log_level_t level)
{
    std::lock_guard lock(m_mutex);
    m_consoleLevel = level;
}

void Logger::setFile(bool on, const std::string &path)
{
    std::lock_guard lock(m_mutex);
    m_file = on;
    m_fileOn = on;
    m_filePath = path;
    m_fileFailed = false;
    if (m_fileHandle && (!on || m_openedPath != expandHome(path))) {
        fclose(m_fileHandle);
        m_fileHandle = nullptr;
        m_openedPath.clear();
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
    const std::string name = escapeControls(rawName);
    std::lock_guard lock(m_mutex);
    if (name == m_agentName)
        return;
    m_agentName = name;
    // The default file follows the agent's name.
    if (m_filePath.empty() && m_fileHandle) {
        fclose(m_fileHandle);
        m_fileHandle = nullptr;
        m_openedPath.clear();
        m_fileFailed = false;
    }
}

void Logger::setPublisher(zsock_t *publisher)
{
    std::lock_guard lock(m_mutex);
    m_publisher = publisher;
}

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
        m_fileFailed = true;
        fprintf(stderr, "orvalink: cannot open log file %s\n", path.c_str());
        return;
    }
    m_openedPath = path;
}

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
    if (suppressed)
        write(level, function, std::to_string(suppressed) + " more such lines left out");
    write(level, function, text);
}

std::string Logger::escapeControls(const std::string &text)
{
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
            fflush(m_fileHandle);
        }
    }
    if (m_stream && m_publisher) {
        const std::string line = m_agentName + ";" + levelName + ";" + origin + ";" + text + "\n";
        // Never block a caller on a slow subscriber: the PUB drops instead.
        zframe_t *frame = zframe_new(line.c_str(), line.size() + 1);
        if (zframe_send(&frame, m_publisher, ZFRAME_DONTWAIT) != 0)
            zframe_destroy(&frame);
    }
}

} // namespace orv
