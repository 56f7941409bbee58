/*
 * Decides whether a process command line belongs to an agent of this plug-in by comparing first
 * the quoted executable, then the port. The constructor turns on two opening flags. The default
 * path and the call to _configureClass() are left to the subclass; while the path is empty, no
 * command line matches.
 */
#include "tarnelsystemviewclasspluginattachedtotarnel.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QProcess>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelutils.h>

TarnelSystemViewClassPluginAttachedToTarnel::TarnelSystemViewClassPluginAttachedToTarnel(QObject* parent)
    : TarnelSystemViewClassPlugin(parent)
{
    setcanOpenLibrary(true);
    setcanOpenPalette(true);
}


TarnelSystemViewClassPluginAttachedToTarnel::~TarnelSystemViewClassPluginAttachedToTarnel() = default;


QString TarnelSystemViewClassPluginAttachedToTarnel::getDefaultExecutablePath() const
{
    return TarnelUtils::ensureIsInQuotes(defaultExecutablePath);
}


bool TarnelSystemViewClassPluginAttachedToTarnel::commandLineMatchesWithDefaultCommandLine(const QString& commandLine,
                                                                                           uint currentPort) const
{
    const QString expected = getDefaultExecutablePath();
    if (expected.isEmpty() || commandLine.isEmpty())
        return false;

    const QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;

    // splitCommand() strips the quotes, so the program is quoted again to have the same form as
    // the expected path.
    const QString executable = TarnelUtils::ensureIsInQuotes(arguments.first());
    if (executable.isEmpty() || executable != expected)
        return false;

    QCommandLineParser parser;
    // The value name makes the option take an argument. With current port 8080, "-p 8080" and
    // "--port=8080" match, while "-p 80" does not.
    const QCommandLineOption portOption(QStringList{QStringLiteral("p"), QStringLiteral("port")}, QString(),
                                        QStringLiteral("number"), QString());
    parser.addOption(portOption);
    // The first argument is the program; unknown options and stray words are of no concern.
    (void) parser.parse(arguments);

    bool isNumber = false;
    uint port = parser.value(portOption).toUInt(&isNumber, 10);
    if (!isNumber)
        port = 0;
    return port == currentPort;
}


void TarnelSystemViewClassPluginAttachedToTarnel::_configureClass(Class* classObject)
{
    Q_ASSERT_X(classObject != nullptr, Q_FUNC_INFO, "classObject");
    // Agent by default, with no change allowed, is what the base class counts as a pure agent
    // instance.
    classObject->setinstanceIsAgentByDefault(true);
    classObject->setinstanceCanChangeIsAgent(false);
    classObject->setinstanceCanHaveChildren(false);
}


bool TarnelSystemViewClassPluginAttachedToTarnel::commandLineMatchesWithDefaultCommandLine(const QString& commandLine) const
{
    return commandLineMatchesWithDefaultCommandLine(commandLine, NetworkConfiguration::instance().currentPort());
}
