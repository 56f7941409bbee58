// Feeds arbitrary bytes to the reader of the crash token; a report that comes back
// is checked against the rules of the reader.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>

#include <TarnelFramework/global/crashtoken.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::unique_ptr<CrashToken::CrashReport> report(CrashToken::parse(content));
    if (report != nullptr && (report->filePath().isEmpty() || !QFileInfo::exists(report->filePath())))
        std::abort();
    return 0;
}
