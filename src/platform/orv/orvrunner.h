// Runs the statements of a verification script against the agents of a bus:
// its own node and agent on the given device and port, the agents the script
// names found by name, inputs set, outputs and replies asserted within bounded
// waits. The result is the report text the runner writes.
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
