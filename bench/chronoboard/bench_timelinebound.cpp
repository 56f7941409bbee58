// Opening a system file whose timeline is past its bound: the example system with a
// timeline of a million event instances (about 30 MB), read as the program reads a file
// (the file read and parsed, then the document loaded, its timeline refused with an
// error naming the bound), beside the reference measured in the same run, alternately:
// reading the same file and parsing it with QJsonDocument::fromJson, which any reader
// of it must do. Both warmed up; the figures are medians of the rounds.
// Goal: the refusal, whole, in under a second.
// Usage: bench_timelinebound [rounds] [instances]

#include "benchfigures.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "oversizedtimeline.h"

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    QGuiApplication application(argc, argv);
    const int rounds = (argc > 1) ? std::max(1, std::atoi(argv[1])) : 5;
    const int instances = (argc > 2) ? std::max(1, std::atoi(argv[2])) : 1000000;
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    if (PluginManager::instance().getExtensionPluginFromJsonTag(QStringLiteral("chronoBoard")) == nullptr) {
        std::fprintf(stderr, "The timeline's plug-in is not beside the program: build the target Chronoboard\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Big.orvsystem"));
    {
        QFile file(path);
        const QByteArray text = oversizedTimelineSystemFile(QStringLiteral(BENCH_TIMELINEBOUND_EXAMPLE), instances);
        if (text.isEmpty() || !file.open(QIODevice::WriteOnly) || (file.write(text) != text.size()))
            return 1;
        std::printf("A system file with a timeline of %d instances (%.1f MB), %d rounds; load average before: %s\n",
                    instances, double(text.size()) / 1e6, rounds, qPrintable(benchLoadLine()));
    }

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QString message;
    const auto open = [&]() {
        QElapsedTimer timer;
        timer.start();
        QString error;
        const QJsonObject json = SystemDocumentHandler::readSystemFile(path, &error);
        QList<JsonDocumentError> errors;
        SystemDocument* document = handler.loadDocumentFromSystemJson(QJsonDocument(json), errors, path);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        message = errors.isEmpty() ? QStringLiteral("(no error)") : errors.constFirst().message;
        delete document;
        return ms;
    };
    const auto parse = [&]() {
        QElapsedTimer timer;
        timer.start();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        return document.isObject() ? ms : -1.0;
    };
    open();
    parse();
    std::vector<double> opened;
    std::vector<double> parsed;
    for (int round = 0; round < rounds; ++round) {
        opened.push_back(open());
        parsed.push_back(parse());
    }
    const double openMedian = benchMedian(opened);
    const double parseMedian = benchMedian(parsed);
    std::printf("  open, timeline refused %9.1f ms   read and parse only %9.1f ms   ratio %.2f\n", openMedian,
                parseMedian, openMedian / parseMedian);
    std::printf("  error: %s\n", qPrintable(message));
    std::printf("Goal: refused in under 1000 ms: %s. Load average after: %s\n",
                (openMedian < 1000) ? "met" : "MISSED", qPrintable(benchLoadLine()));
    PluginManager::instance().unloadPlugins();
    return 0;
}
