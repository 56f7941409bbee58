#ifndef ZQLINUXUTILS_H
#define ZQLINUXUTILS_H

#include <ZqQuick/misc/zqosutils.h>

/**
 * @brief Linux variant of the operating-system utilities.
 *
 * Reads the processor name from /proc/cpuinfo and the installed memory from
 * /proc/meminfo when it is created. Sleep, wake and session notifications
 * are not fed on this platform, and the window hooks stay no-ops.
 */
class ZQQUICK_EXPORT ZqLinuxUtils : public ZqOSUtils
{
    Q_OBJECT

public:
    explicit ZqLinuxUtils(QObject* parent = nullptr);

    /// "model name" (or "Hardware"/"Processor" on ARM boards) of the first
    /// processor in @p cpuInfo, the text of /proc/cpuinfo; empty when absent.
    static QString parseCpuName(const QByteArray& cpuInfo);
    /// "MemTotal" of @p memInfo, the text of /proc/meminfo, in bytes; 0 when
    /// absent or unreadable.
    static quint64 parsePhysicalMemory(const QByteArray& memInfo);
};

#endif // ZQLINUXUTILS_H
