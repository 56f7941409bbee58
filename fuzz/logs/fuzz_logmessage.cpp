// libFuzzer target: the bytes are the first frame of a message from an agent's
// log publisher. They go through the log stream's decoding (up to the first
// zero byte, cut to 4096 bytes, UTF-8, split on ';', level) into a record.
// Decoding must never crash, and a record is made exactly when the text holds
// a ';', with a level of the table.
#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <cstdlib>

#include <TarnelFramework/logs/log.h>
#include <TarnelFramework/logs/logstream/logstream.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray frame = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = LogStream::decodeFrame(frame);
    if (text.isEmpty())
        return 0;

    LogTWrapper::Value level = LogTWrapper::LogTWrapper_ORV_LOG_INFO;
    QString content;
    const bool parsed = LogStream::parseLine(text, &level, &content);
    if (parsed != text.contains(QLatin1Char(';')))
        std::abort();
    if (!parsed)
        return 0;
    if ((level < LogTWrapper::LogTWrapper_ORV_LOG_TRACE) || (level > LogTWrapper::LogTWrapper_ORV_LOG_FATAL))
        std::abort();

    const Log log(QDateTime::currentDateTime(), level, content);
    if (log.typeAsString().isEmpty() || (log.typeAsInt() != level) || (log.content() != content))
        std::abort();
    return 0;
}
