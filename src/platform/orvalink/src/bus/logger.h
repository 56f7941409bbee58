// The library's log: console, file and log stream (PUB socket).
#pragma once

#include "orvalink.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace orv {

class Logger
{
public:
    static Logger &instance();

    // Writes one line to each enabled output whose level it reaches. Any thread.
    void write(orv_log_level_t level, const char *function, const std::string &text);

    // For what peers send that is dropped: at most a few lines a second, then
    // one line with the count of those left out, so that a peer cannot flood
    // the log. Any thread.
    void writeLimited(orv_log_level_t level, const char *function, const std::string &text);

    // Writes one line to the console and the file as write() does, but takes
    // no lock, allocates nothing and calls only async-signal-safe functions:
    // for a signal handler or a crash, when the faulting thread may hold the
    // log's or the allocator's lock. The stream gets nothing; a line is cut
    // at 4 KiB; the time is local time with the offset of the last line.
    void writeUnlocked(orv_log_level_t level, const char *function, const char *text);

    void setConsole(bool on);
    void setConsoleLevel(orv_log_level_t level);
    // An empty path means the default file named after the agent.
    void setFile(bool on, const std::string &path);
    void setStream(bool on);
    bool stream() const;

    // Read by the agent layer to tell editors where and whether it logs.
    bool file() const;
    // The same without taking the lock: asked on every value written.
    bool fileOn() const { return m_fileOn.load(std::memory_order_relaxed); }
    // The path as given to setFile (empty for the default file).
    std::string requestedFilePath() const;
    // The file lines go to when file output is on.
    std::string filePath() const;

    // The name written at the start of each line (the agent's name).
    void setAgentName(const std::string &name);

    // The node hands over the PUB socket of the log stream while started
    // (nullptr when stopped). The socket stays the node's.
    void setPublisher(zsock_t *publisher);

    static const char *levelText(orv_log_level_t level);
    // Control characters (a line break above all) written as "\n", "\r" or
    // "\xHH": text from peers (names, values) must never start a line of
    // its own in a log that programs read line by line.
    static std::string escapeControls(const std::string &text);
    // "~/Documents/Orvalink/logs/<name>.log" with "~" resolved.
    static std::string defaultFilePath(const std::string &agentName);
    // A leading "~/" becomes the home folder.
    static std::string expandHome(const std::string &path);
    // "dd/mm/yyyy;HH:MM:SS.uuuuuu" in local time, as log readers expect.
    static std::string fileTimestamp();

private:
    Logger() = default;
    void openFileLocked();
    // Mirrors, for writeUnlocked(), of what the lock guards. Called with the lock held.
    void updateUnlockedCopiesLocked();

    static constexpr size_t UNLOCKED_TEXT_SIZE = 1024;

    mutable std::mutex m_mutex;
    bool m_console = false;
    orv_log_level_t m_consoleLevel = ORV_LOG_INFO;
    bool m_file = false;
    std::atomic<bool> m_fileOn{false};
    std::string m_filePath;       // as asked; empty: default
    std::string m_openedPath;
    FILE *m_fileHandle = nullptr;
    bool m_fileFailed = false;
    bool m_stream = false;
    zsock_t *m_publisher = nullptr;
    std::string m_agentName;
    int64_t m_limitedWindow = 0;   // monotonic ms
    int m_limitedLines = 0;
    size_t m_limitedSuppressed = 0;

    // Read by writeUnlocked() without the lock.
    std::atomic<bool> m_consoleUnlocked{false};
    std::atomic<int> m_consoleLevelUnlocked{ORV_LOG_INFO};
    std::atomic<int> m_fileDescriptor{-1};
    std::atomic<long> m_utcOffsetSeconds{0};
    char m_agentNameUnlocked[UNLOCKED_TEXT_SIZE] = {};
    char m_filePathUnlocked[4 * UNLOCKED_TEXT_SIZE] = {};
};

} // namespace orv
