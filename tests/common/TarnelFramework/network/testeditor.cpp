// A second editor for the tests of several editors on one bus: the framework's
// own document handler and bus interface in a process of their own, driven
// line by line on stdin and reporting on stdout.
//   tarnel_testeditor --system FILE --port PORT [--device DEVICE]
// opens the system file, connects on the device ("lo" by default) with the
// port and reports:
//   "READY <own agent uuid>"           once connected
//   "RESULT <value> <ms>"              each election result received, with the
//                                      monotonic clock in milliseconds
//                                      (CLOCK_MONOTONIC, comparable between
//                                      processes of one machine)
//   "PEERS <count> <peer id>..."       each change of the other editors' list,
//   "PEERSAT <ms>"                     followed by when it changed
//   "LOG <text>"                       each line it logs at info level or
//                                      above (also written to stderr)
// Commands:
//   "links"   prints "LINK <type> <source>.<output> > <destination>.<input>"
//             per link of the current view, then "LINKS <count>"
//   "result"  prints "CURRENT <value>", the handler's copy of the result
//   "force"   forces the leadership, prints "RC force <result>"
//   "delete <source> <output> <destination> <input>"  deletes that link of the
//             view through the document handler (undoable, as the user does),
//             prints "RC delete 0" or "RC delete -1" when there is no such link
//   "agents"  prints "AGENT <name> <mappings JSON>" per running agent of the
//             current view (its definition came), then "AGENTS <count>"
//   "set <agent> <output> <value>"  writes the number to that output of the
//             running agent, as the editor's value field does, prints
//             "RC set 0", or "RC set -1" when it is not running or has no
//             such output
//   "quit"
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QStringList>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>

#include <orvalink.h>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/network/electionresult.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

void s_testeditorPrint(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

qint64 s_testeditorMonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QByteArray s_testeditorEnd(SystemViewBaseInstance* instance, SystemViewBaseIO* io)
{
    return (instance != nullptr ? instance->name() : QStringLiteral("?")).toUtf8() + '.'
           + (io != nullptr ? io->name() : QStringLiteral("?")).toUtf8();
}

void s_testeditorCommand(const QString& line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemView* view = handler.currentSystemView();
    const QString command = words.first();
    if (command == QLatin1String("links")) {
        qsizetype count = 0;
        if (view != nullptr) {
            for (SystemViewLink* link : view->links()) {
                s_testeditorPrint("LINK " + SystemViewLinkType::instance().enumToKey(link->type()).toUtf8() + ' '
                                  + s_testeditorEnd(link->source(), link->sourceIO()) + " > "
                                  + s_testeditorEnd(link->destination(), link->destinationIO()));
                ++count;
            }
        }
        s_testeditorPrint("LINKS " + QByteArray::number(count));
    } else if (command == QLatin1String("result")) {
        s_testeditorPrint("CURRENT " + ElectionResult::instance().enumToKey(handler.electionResult()).toUtf8());
    } else if (command == QLatin1String("force")) {
        const orv_result_t result = OrvalinkInterface::instance().sendForceLeaderToElectionChannel();
        s_testeditorPrint("RC force " + QByteArray::number(result));
    } else if (command == QLatin1String("delete") && words.size() == 5 && view != nullptr) {
        SystemViewLink* found = nullptr;
        for (SystemViewLink* link : view->links()) {
            if (link->source() != nullptr && link->sourceIO() != nullptr && link->destination() != nullptr
                && link->destinationIO() != nullptr && link->source()->name() == words.at(1)
                && link->sourceIO()->name() == words.at(2) && link->destination()->name() == words.at(3)
                && link->destinationIO()->name() == words.at(4)) {
                found = link;
                break;
            }
        }
        if (found != nullptr)
            handler.deleteLink(found);
        s_testeditorPrint(found != nullptr ? "RC delete 0" : "RC delete -1");
    } else if (command == QLatin1String("agents")) {
        const QList<RunningAgentInfo*> records =
            view != nullptr ? view->getAllRunningAgentInfo() : QList<RunningAgentInfo*>();
        for (RunningAgentInfo* record : records)
            s_testeditorPrint("AGENT " + record->agentName().toUtf8() + ' '
                              + QJsonDocument(record->mappingsJson()).toJson(QJsonDocument::Compact));
        s_testeditorPrint("AGENTS " + QByteArray::number(records.size()));
    } else if (command == QLatin1String("set") && words.size() == 4 && view != nullptr) {
        SystemViewClassInstance* instance = view->getAgentByName(words.at(1));
        RunningAgentInfo* record = nullptr;
        for (RunningAgentInfo* candidate : view->getAllRunningAgentInfo()) {
            if (candidate->agentName() == words.at(1))
                record = candidate;
        }
        auto* output = instance != nullptr
                           ? dynamic_cast<SystemViewIO*>(instance->getIO(SystemViewIOSubType::OUTPUT, words.at(2), false))
                           : nullptr;
        const orv_result_t result =
            record != nullptr && output != nullptr
                ? OrvalinkInterface::instance().sendIoValueToSystemAgent(record, output, IOValueType::DOUBLE,
                                                                         words.at(3).toDouble())
                : ORV_FAILURE;
        s_testeditorPrint("RC set " + QByteArray::number(result));
    } else if (command == QLatin1String("quit")) {
        QCoreApplication::quit();
    }
}

QtMessageHandler s_testeditorPreviousHandler = nullptr;

void s_testeditorLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg)
        s_testeditorPrint("LOG " + text.toUtf8().replace('\n', ' '));
    if (s_testeditorPreviousHandler != nullptr)
        s_testeditorPreviousHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    s_testeditorPreviousHandler = qInstallMessageHandler(s_testeditorLog);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tarnel_testeditor"));

    QString systemFile;
    QString device = QStringLiteral("lo");
    uint port = 0;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--system"))
            systemFile = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--port"))
            port = arguments.at(++i).toUInt();
        else if (arguments.at(i) == QLatin1String("--device"))
            device = arguments.at(++i);
    }
    if (systemFile.isEmpty() || port == 0) {
        std::fprintf(stderr, "usage: %s --system FILE --port PORT [--device DEVICE]\n", argv[0]);
        return 1;
    }

    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QString error;
    const QJsonObject content = SystemDocumentHandler::readSystemFile(systemFile, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QList<JsonDocumentError> errors;
    SystemDocument* document = handler.loadDocumentFromSystemJson(QJsonDocument(content), errors, QString());
    if (document == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(systemFile));
        return 1;
    }
    handler.setdocument(document);

    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    QObject::connect(&orvalinkInterface, &OrvalinkInterface::receivedElectionResult, &application,
                     [](ElectionResult::Value result) {
                         s_testeditorPrint("RESULT " + ElectionResult::instance().enumToKey(result).toUtf8() + ' '
                                           + QByteArray::number(s_testeditorMonotonicMs()));
                     });
    QObject::connect(&orvalinkInterface, &OrvalinkInterface::tarnelsPeerIdChanged, &application,
                     [&orvalinkInterface]() {
                         const QStringList peers = orvalinkInterface.tarnelsPeerId();
                         s_testeditorPrint("PEERS " + QByteArray::number(peers.size()) + ' '
                                           + peers.join(QLatin1Char(' ')).toUtf8());
                         s_testeditorPrint("PEERSAT " + QByteArray::number(s_testeditorMonotonicMs()));
                     });

    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(device);
    configuration.setcurrentPort(port);
    if (configuration.connectToOrvalink() != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot connect on %s:%u\n", qPrintable(device), port);
        return 1;
    }
    s_testeditorPrint("READY " + orvalinkInterface.agentUuid());

    // stdin is read on a thread of its own; each line runs on the GUI thread.
    std::thread reader([&application]() {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromStdString(line);
            QMetaObject::invokeMethod(&application, [text]() { s_testeditorCommand(text); }, Qt::QueuedConnection);
            if (line == "quit")
                return;
        }
        QMetaObject::invokeMethod(&application, []() { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    reader.detach();

    const int code = QCoreApplication::exec();
    configuration.disconnectFromOrvalink(true);
    handler.clearCurrentDocument();
    std::fflush(stdout);
    // The stdin thread may still be blocked in its read: leave without
    // running the exit-time destructors under its feet.
    std::_Exit(code);
}
