// Feeds a requirements server's replies to the client and the project import:
// the input holds reply bodies separated by lines "---". The first answers the
// authentication, the second the document hierarchy, the others every further
// request (documents' items, descriptions, linked items) in the order they
// arrive. A local server on 127.0.0.1 plays the server.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/visure/visure.h>
#include <TarnelFramework/visure/visureproject.h>

#include "../fuzzframework.h"
#include "visuretestserver.h"

namespace {

/// Runs the event loop until @p done holds or @p milliseconds have passed.
template <typename Done>
void fuzzVisureRunUntil(Done done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// Runs the event loop until the server saw no request for a while (bounded).
void fuzzVisureRunUntilQuiet(const TstVisureServer& server, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    qsizetype seen = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (server.requests.size() != seen) {
            seen = server.requests.size();
            quiet.restart();
        } else if (quiet.elapsed() > 60) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=false");
    // No secure store: the password path that finds none is taken, quickly.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarnel-no-bus");
    tarnelFuzzStartFramework(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> bodies = input.split('\n');
    // Sections: lines up to a line "---".
    QList<QByteArray> sections{QByteArray()};
    for (const QByteArray& line : std::as_const(bodies)) {
        if (line == "---")
            sections.append(QByteArray());
        else
            sections.last() += line + '\n';
    }

    TstVisureServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    // The import asks one thing after the other: the authentication, the
    // current project, the hierarchy, then the documents and their elements.
    server.queued.append(TstVisureAnswer{200, "OK", sections.value(0)});
    server.queued.append(TstVisureAnswer{200, "OK", "{}"});
    for (qsizetype i = 1; i < sections.size(); ++i)
        server.queued.append(TstVisureAnswer{200, "OK", sections.at(i)});
    TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, server.baseUrl());

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(new SystemDocument());
    Library* library = handler.library();
    RequirementPackage* target = library->createRequirementPackage(ReservedRequirementType::ORV_REQUIREMENT, QString());
    target->setname(QStringLiteral("Target"));
    library->addPackageOrRequirement(target, -1);

    Visure& visure = Visure::instance();
    visure.connectToVisure(QStringLiteral("fuzz"), QStringLiteral("fuzz"));
    fuzzVisureRunUntil([&visure] { return !visure.busyConnecting(); }, 2000);
    if (!visure.projectsAsReference().isEmpty()) {
        VisureProject* project = visure.projectsAsReference().toList().first();
        visure.loadProject(project, target);
        fuzzVisureRunUntil([project] { return !project->busyImporting(); }, 3000);
        fuzzVisureRunUntilQuiet(server, 3000);
    }

    visure.clearReqs();
    visure.projectsAsReference().deleteAllItems();
    visure.setauthToken(QString());
    handler.clearCurrentDocument();
    return 0;
}
