#include "zqlinuxutils.h"

#include <QFile>

namespace {

QByteArray readProcFile(const char* path)
{
    // /proc files report a size of 0: read them to the end instead.
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Value of the first "key : value" line of a /proc text whose key is @p key.
QByteArray procValue(const QByteArray& text, const QByteArray& key)
{
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

ZqLinuxUtils::ZqLinuxUtils(QObject* parent)
    : ZqOSUtils(parent)
{
    const QString name = parseCpuName(readProcFile("/proc/cpuinfo"));
    if (!name.isEmpty())
        _cpuName = name;

    _physicalMemory = parsePhysicalMemory(readProcFile("/proc/meminfo"));
}

QString ZqLinuxUtils::parseCpuName(const QByteArray& cpuInfo)
{
    // x86 kernels write "model name"; many ARM kernels only name the board
    // ("Hardware") or the core family ("Processor").
    static const QByteArray keys[] = {"model name", "Hardware", "Processor"};
    for (const QByteArray& key : keys) {
        const QByteArray value = procValue(cpuInfo, key);
        if (!value.isEmpty())
            return QString::fromUtf8(value).simplified();
    }
    return {};
}

quint64 ZqLinuxUtils::parsePhysicalMemory(const QByteArray& memInfo)
{
    // "MemTotal:       16318252 kB"
    const QList<QByteArray> parts = procValue(memInfo, "MemTotal").simplified().split(' ');
    if (parts.isEmpty())
        return 0;

    bool ok = false;
    const quint64 amount = parts.first().toULongLong(&ok);
    if (!ok)
        return 0;

    if (parts.size() < 2)
        return amount;

    const QByteArray unit = parts.at(1).toLower();
    if (unit == "kb")
        return amount * 1024;
    if (unit == "mb")
        return amount * 1024 * 1024;
    if (unit == "gb")
        return amount * 1024 * 1024 * 1024;
    return amount;
}
