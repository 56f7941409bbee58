// Time of the simple SVG parser on a generated drawing next to a bare pass of
// QXmlStreamReader over the same file, and of tolerant id lookups next to plain
// QHash lookups. Every figure is the median of several rounds run in alternation
// in this process, after a warm-up of each.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgparser.h>

namespace {

// Generates one SVG file, parses and tokenises it in turn, then keeps one parsed instance to
// answer 10 000 id lookups beside a hash obtained from it. The generator and the lookup list are
// tied together: the ids asked for are rebuilt from the numbering that named the shapes, so a
// change to the naming has to be made in both places. Results flow into one volatile sum, and
// deferred deletions are flushed by hand between timed passes.
constexpr int GroupCount = 400;
constexpr int ShapesPerGroup = 50; // 20 000 shapes
constexpr int LookupCount = 10000;
constexpr int Rounds = 7;

// Nested groups with ids (some in Illustrator's duplicate and escaped forms),
// presentation attributes, a few gradients referenced before their definition.
void writeDrawing(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream out(&file);
    out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"2000\" height=\"2000\">\n";
    for (int g = 0; g < GroupCount; ++g) {
        out << "<g id=\"group" << g << "\" fill=\"#336699\" stroke=\"black\" stroke-width=\"2\">"
            << "<g id=\"inner" << g << "_1_\" transform=\"translate(" << g << ",3) scale(1.5)\">\n";
        for (int s = 0; s < ShapesPerGroup; ++s) {
            // Numbers the shapes through all groups, which keeps their ids unique. With 50 shapes
            // per group, each group gets ten of every kind; g = 2, s = 3 gives n = 103 and so the
            // polyline "l103".
            const int n = g * ShapesPerGroup + s;
            switch (n % 5) {
            case 0:
                out << "<rect id=\"r" << n << "\" x=\"" << s << "\" y=\"" << g << "\" width=\"10\" height=\"5\"/>\n";
                break;
            case 1:
                out << "<circle id=\"c" << n << "_2_\" cx=\"" << s << "\" cy=\"4\" r=\"3\" fill=\"url(#grad"
                    << (n % 4) << ")\"/>\n";
                break;
            case 2:
                // n % 5 is 2 here, so n % 10 is 2 or 7 and the id starts with "_x32_" or "_x37_",
                // the escaped digits "2" and "7". Shape 22 becomes "_x32_p22".
                out << "<path id=\"_x3" << (n % 10) << "_p" << n << "\" d=\"M0 0 L10 " << s
                    << " C1 2 3 4 5 6 Z\" stroke-linecap=\"round\" opacity=\"0.5\"/>\n";
                break;
            case 3:
                out << "<polyline id=\"l" << n << "\" points=\"0,0 10,10 20,5 " << s << ",1\" fill=\"none\"/>\n";
                break;
            default:
                out << "<line id=\"k" << n << "\" x1=\"0\" y1=\"0\" x2=\"" << s << "\" y2=\"7\" stroke-dasharray=\"4 2\"/>\n";
                break;
            }
        }
        out << "</g></g>\n";
    }
    out << "<defs>";
    // Four gradients, matching the n % 4 in the circles' fill, so each reference has a target.
    for (int i = 0; i < 4; ++i)
        out << "<linearGradient id=\"grad" << i << "\" x1=\"0\" x2=\"1\"><stop offset=\"0\" stop-color=\"red\"/>"
            << "<stop offset=\"1\" style=\"stop-color:#00ff00;stop-opacity:0.5\"/></linearGradient>";
    out << "</defs>\n</svg>\n";
}

// Needs at least one value, as the middle element is read without a check for an empty list.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zqquick.general.info=false"));

    // Removes the folder and the drawing when main returns, so the file is there for every pass.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.svg"));
    writeDrawing(path);
    const QUrl url = QUrl::fromLocalFile(path);

    volatile qint64 sink = 0;
    // The parser is built and destroyed inside the timed call, so both costs count.
    const auto parse = [&] {
        ZqSimpleSvgParser parser(url);
        sink = sink + parser.svgElementsCount();
    };
    // Opens the file anew each time, so that reading it is part of this figure. The loop also ends
    // if the reader meets an error, since atEnd() is then true.
    const auto tokens = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
            sink = sink + reader.readNext();
    };
    // No event loop runs in this program, so objects released with deleteLater() would pile up
    // from round to round unless their events are delivered here.
    const auto deleteTrees = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

    parse();
    deleteTrees();
    tokens();
    std::vector<double> parserTimes;
    std::vector<double> readerTimes;
    for (int round = 0; round < Rounds; ++round) {
        parserTimes.push_back(milliseconds(parse));
        // Runs between the two timed calls, so that pending deletions are charged to neither.
        deleteTrees();
        readerTimes.push_back(milliseconds(tokens));
    }
    const double parserMs = median(parserTimes);
    const double readerMs = median(readerTimes);
    std::printf("parse of %d shapes: ZqSimpleSvgParser %.1f ms, bare QXmlStreamReader pass %.1f ms, ratio %.2f\n",
                GroupCount * ShapesPerGroup, parserMs, readerMs, parserMs / readerMs);

    // Half of the ids are plain; a quarter were written in Illustrator's duplicate form
    // ("inner7" for "inner7_1_"), a quarter in its escaped form ("2p7" for "_x32_p7").
    ZqSimpleSvgParser parser(url);
    QStringList ids;
    for (int i = 0; i < LookupCount; ++i) {
        // The factor 7 spreads the lookups over the drawing instead of following file order. i = 2
        // gives n = 14 and "r10", i = 1 gives n = 7 and "inner7", i = 3 gives n = 21 and "2p22";
        // rounding n down to a multiple of 5 first makes the number fit a rectangle or a path.
        const int n = (i * 7) % (GroupCount * ShapesPerGroup);
        if (i % 2 == 0)
            ids << QStringLiteral("r%1").arg(n - n % 5);
        else if (i % 4 == 1)
            ids << QStringLiteral("inner%1").arg(n % GroupCount);
        else
            ids << QStringLiteral("%1p%2").arg((n - n % 5 + 2) % 10).arg(n - n % 5 + 2);
    }
    // Fetched once, so the plain figure covers just the lookups. Being const, the table cannot
    // detach from shared data while it is read.
    const QHash<QString, ZqSimpleSvgItemModel*> table = parser.svgElementsById();
    const auto lookups = [&] {
        for (const QString& id : std::as_const(ids))
            sink = sink + (parser.getSvgElement(id) != nullptr);
    };
    // Does the same comparison and addition as the loop above, so the two differ only in the
    // lookup call. An id that is not in the table yields a null pointer and adds 0.
    const auto plain = [&] {
        for (const QString& id : std::as_const(ids))
            sink = sink + (table.value(id) != nullptr);
    };
    // An untimed pass of each, so that the first round does not bear the cost of cold caches.
    lookups();
    plain();
    std::vector<double> lookupTimes;
    std::vector<double> plainTimes;
    for (int round = 0; round < Rounds; ++round) {
        lookupTimes.push_back(milliseconds(lookups));
        plainTimes.push_back(milliseconds(plain));
    }
    std::printf("%d id lookups: getSvgElement %.3f ms, plain QHash %.3f ms, ratio %.2f\n", LookupCount,
                median(lookupTimes), median(plainTimes), median(lookupTimes) / median(plainTimes));
    return 0;
}
