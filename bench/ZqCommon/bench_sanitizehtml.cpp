// Time of RichTextDocumentHandler::sanitizedHtml() on hostile inputs next to
// the same work on 100 000 nested div elements (the reference), alone and
// followed by what the editor does with the result (Qt's HTML parser and text
// layout). Every figure is the median of several rounds run in alternation in
// this process, after a warm-up of each input. "--no-layout" leaves Qt's part
// out (it is slow in a sanitized build).

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <ZqCommon/richtext/richtextdocumenthandler.h>

namespace {

// Keep this odd: the median is then a time really measured, and the extra 0.0 in the layout times
// does not shift it.
constexpr int Rounds = 5;

struct BenchSanitizeInput
{
    const char* name;
    QString html;
};

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with an
// even count the upper of the two middle values is returned.
double benchSanitizeMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double benchSanitizeMilliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The machine's load averages, as /proc/loadavg gives them.
QString benchSanitizeLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    // Keeps the first three of the blank-separated fields: "0.52 0.58 0.59 1/467 12345" becomes
    // "0.52 0.58 0.59".
    return QString::fromLatin1(file.readLine()).section(u' ', 0, 2);
}

// Builds tables that disappear inside attribute values. By the HTML rules the quote in x=a' is
// part of an unquoted value, while title=' opens a quoted one that runs to the quote of the next
// level's table tag. That tag is thus swallowed, and after the last level the rest of the text is
// too.
QString benchSanitizeHiddenTables(int levels)
{
    QString html;
    for (int i = 0; i < levels; ++i)
        html += QStringLiteral("<table x=a'><tr><td>cell<b title='>");
    html += QStringLiteral("core");
    for (int i = 0; i < levels; ++i)
        html += QStringLiteral("</td></tr></table>");
    return html;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is created, which picks the platform then; the
    // benchmark so runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    // The first entry must stay the reference, because the ratios below divide by the times at
    // index 0.
    const std::vector<BenchSanitizeInput> inputs = {
        {"100 000 nested <div> (reference)",
         QStringLiteral("<div>").repeated(100000) + QStringLiteral("text") + QStringLiteral("</div>").repeated(100000)},
        {"18 tables hidden by quotes", benchSanitizeHiddenTables(18)},
        {"100 000 <input>", QStringLiteral("<input>").repeated(100000) + QStringLiteral("text")},
        {"unclosed <style>, 100 000 <div>", QStringLiteral("<style>") + QStringLiteral("<div>").repeated(100000) + QStringLiteral("text")},
        {"<ul>, 50 000 <li><b>", QStringLiteral("<ul>") + QStringLiteral("<li><b>item").repeated(50000)},
        {"<ul>, 50 000 <li><b> and 5 <br>", QStringLiteral("<ul>") + (QStringLiteral("<li><b>item") + QStringLiteral("<br>line").repeated(5)).repeated(50000)},
        {"64 000 <p>", QStringLiteral("<p>item").repeated(64000)},
        {"400 000 <p>", QStringLiteral("<p>item").repeated(400000)},
        {"<pre>, 200 000 lines", QStringLiteral("<pre>") + QStringLiteral("line\n").repeated(200000)},
        {"200 000 paragraph separators", (QStringLiteral("item") + QChar(QChar::ParagraphSeparator)).repeated(200000)},
        {"200 000 unclosed <b>", QStringLiteral("<b>item").repeated(200000)},
        {"100 000 <span style>", QStringLiteral("<span style='color:red'>item</span> ").repeated(100000)},
        {"one row of 20 000 cells", QStringLiteral("<table><tr>") + QStringLiteral("<td>item").repeated(20000)},
    };

    // Each result is added to a volatile variable, so the compiler cannot drop the measured work
    // as unused.
    volatile qsizetype sink = 0;
    const auto sanitize = [&](const QString& html) { sink = sink + RichTextDocumentHandler::sanitizedHtml(html).size(); };
    const auto sanitizeAndLayOut = [&](const QString& html) {
        QTextDocument document;
        // A fixed width gives the layout lines to wrap. Asking for the document's size afterwards
        // makes Qt carry the layout out within the measured time.
        document.setTextWidth(400);
        document.setHtml(RichTextDocumentHandler::sanitizedHtml(html));
        sink = sink + qsizetype(document.documentLayout()->documentSize().height());
    };

    const bool withLayout = !QCoreApplication::arguments().contains(QStringLiteral("--no-layout"));
    std::printf("load before: %s\n", qPrintable(benchSanitizeLoad()));
    std::vector<std::vector<double>> sanitizeTimes(inputs.size());
    // The initial 0.0 gives the median a value when layout is left out. With five rounds the
    // sorted list has six entries, the 0.0 first, and index 3 is the third of the five real times,
    // still their median.
    std::vector<std::vector<double>> layoutTimes(inputs.size(), std::vector<double>{0.0});
    for (const BenchSanitizeInput& input : inputs) {
        sanitize(input.html);
        if (withLayout)
            sanitizeAndLayOut(input.html);
    }
    // The rounds form the outer loop, so a slow spell of the machine spreads over the inputs and
    // does not fall on all rounds of one.
    for (int round = 0; round < Rounds; ++round) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            sanitizeTimes[i].push_back(benchSanitizeMilliseconds([&] { sanitize(inputs[i].html); }));
            if (withLayout)
                layoutTimes[i].push_back(benchSanitizeMilliseconds([&] { sanitizeAndLayOut(inputs[i].html); }));
        }
    }

    const double referenceSanitize = benchSanitizeMedian(sanitizeTimes[0]);
    const double referenceLayout = benchSanitizeMedian(layoutTimes[0]);
    std::printf("%-40s %12s %8s %18s %8s\n", "input", "sanitize ms", "x ref", "+ layout ms", "x ref");
    for (size_t i = 0; i < inputs.size(); ++i) {
        const double s = benchSanitizeMedian(sanitizeTimes[i]);
        const double l = benchSanitizeMedian(layoutTimes[i]);
        // The layout figure includes sanitising. With "--no-layout" its reference is 0, and the
        // ratio is printed as 0.0 to avoid dividing by it.
        std::printf("%-40s %12.1f %8.2f %18.1f %8.2f\n", inputs[i].name, s, s / referenceSanitize, l,
                    referenceLayout > 0 ? l / referenceLayout : 0.0);
        // Shows each row at once even when the output goes to a pipe or file.
        std::fflush(stdout);
    }
    std::printf("load after: %s\n", qPrintable(benchSanitizeLoad()));
    // The goals are only printed for the reader; the exit code does not depend on them.
    std::printf("goals: sanitising each hostile input within 3x of the reference; each input sanitised and laid "
                "out in under 1000 ms\n");
    return sink == -1 ? 1 : 0;
}
