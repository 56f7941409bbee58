// Feeds arbitrary files to the simple SVG parser, then reads back every element
// it built (geometry, paths, lookups by id) and frees the tree.

#include <cstddef>
#include <cstdint>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QFile>
#include <QUrl>

#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgparser.h>
#include <ZqQuick/graphics/svg/zqsimplesvgshapemodel.h>

namespace {

QString s_fuzzSvgFile;

void s_fuzzSvgQuiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// Walks the subtree depth first, parent before children. The results are discarded: running the
// accessors on whatever shape the input produced is the whole test. The object is dereferenced
// unchecked, so callers pass a non-null one.
void s_fuzzSvgVisit(const QObject* object)
{
    if (const auto* shape = qobject_cast<const ZqSimpleSvgShapeModel*>(object)) {
        shape->toSVGPath();
        shape->bounds();
        shape->center();
        if (const auto* path = qobject_cast<const ZqSimpleSvgPathModel*>(shape))
            path->subPathsExtremities();
    }
    for (const QObject* child : object->children())
        s_fuzzSvgVisit(child);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt allows one application object per process, so it is static and serves all inputs, as does
    // the folder.
    static QGuiApplication application(*argc, *argv);
    static QTemporaryDir folder;
    s_fuzzSvgFile = folder.filePath(QStringLiteral("input.svg"));
    // Malformed input would otherwise flood the output with warnings. qFatal() still aborts, since
    // Qt ends the process after the handler returns.
    qInstallMessageHandler(s_fuzzSvgQuiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(s_fuzzSvgFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the input file");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    // Closing flushes the buffered bytes to disk before the parser opens the same path.
    file.close();

    {
        // The inner scope destroys the parser before the deferred deletions are sent below, so one
        // input's elements do not pile up into the next run.
        ZqSimpleSvgParser parser(QUrl::fromLocalFile(s_fuzzSvgFile));
        if (parser.svgRoot() != nullptr)
            s_fuzzSvgVisit(parser.svgRoot());
        const QSet<QString> ids = parser.svgElementsIDs();
        for (const QString& id : ids) {
            parser.getSvgElement(id);
            parser.numberOfDuplicatesForSvgElement(id);
        }
        for (auto it = parser.svgElementsById().cbegin(); it != parser.svgElementsById().cend(); ++it)
            s_fuzzSvgVisit(it.value());
    }
    // The parser schedules its elements for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
