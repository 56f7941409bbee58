// orv: runs a verification script against the agents of a device and port and
// writes its report (see orvrunner.h for what it executes).

#include "orvrunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

struct OrvOptions
{
    QString device;
    QString port;
    QString report;
    QString script;
    QString system;
    bool verbose = false;
};

void s_orvPrintUsage(FILE* stream)
{
    std::fputs("Usage: orv --device <device> --port <port> --script <script file> --report <report file>"
               " [--system <system file>] [--verbose]\n",
               stream);
}

bool s_orvParseArguments(const QStringList& arguments, OrvOptions& options)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
    {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--verbose"))
        {
            options.verbose = true;
            continue;
        }
        QString* value = nullptr;
        if (argument == QLatin1String("--device"))
            value = &options.device;
        else if (argument == QLatin1String("--port"))
            value = &options.port;
        else if (argument == QLatin1String("--report"))
            value = &options.report;
        else if (argument == QLatin1String("--script"))
            value = &options.script;
        else if (argument == QLatin1String("--system"))
            value = &options.system;
        if ((value == nullptr) || (i + 1 >= arguments.size()))
            return false;
        *value = arguments.at(++i);
    }
    return !options.script.isEmpty() && !options.report.isEmpty();
}

bool s_orvWriteReport(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Flushed before the commit: a failed last flush must not rename an empty file over the target.
    if (file.write(text) != text.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && (arguments.at(1) == QLatin1String("--help") || arguments.at(1) == QLatin1String("-h")))
    {
        s_orvPrintUsage(stdout);
        std::fputs("Runs a verification script against the agents of a device and port and writes its report.\n",
                   stdout);
        return 0;
    }
    OrvOptions options;
    if (!s_orvParseArguments(arguments, options))
    {
        s_orvPrintUsage(stderr);
        return 2;
    }

    QByteArray report;
    {
        QFile script(options.script);
        if (!script.open(QIODevice::ReadOnly))
        {
            std::fprintf(stderr, "orv: cannot read the script %s\n", qPrintable(options.script));
            return 1;
        }
        const orvrunner::Options runOptions{options.device, options.port, options.script, options.system};
        report = orvrunner::run(runOptions, QString::fromUtf8(script.readAll())).toUtf8();
    }

    if (!s_orvWriteReport(options.report, report))
    {
        std::fprintf(stderr, "orv: cannot write the report %s\n", qPrintable(options.report));
        return 1;
    }
    return 0;
}
