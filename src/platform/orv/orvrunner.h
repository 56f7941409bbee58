// Runs the statements of a verification script against the agents of a bus:
// its own node and agent on the given device and port, the agents the script
// names found by name, inputs set, outputs and replies asserted within bounded
// waits. An assert that follows a set or a call of the same agent is judged on
// what that agent sent once it had handled the write (its echo), a reply
// assert on the replies that came after the agent's last call. The result is
// the report text the runner writes: every text that comes from the script,
// the agents or the command line has its control characters escaped, so that
// each line is one of the runner's own.
#ifndef ORVRUNNER_H
#define ORVRUNNER_H

#include <QString>

namespace orvrunner {

struct Options
{
    QString device;
    QString port;
    QString script;
    QString system;
};

/// Runs @p scriptText (the content of options.script) and returns the report (UTF-8 lines, each ending with "\n").
/// A script with a syntax error sends nothing.
QString run(const Options& options, const QString& scriptText);

} // namespace orvrunner

#endif // ORVRUNNER_H
