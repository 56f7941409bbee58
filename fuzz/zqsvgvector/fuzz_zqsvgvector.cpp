// Feeds arbitrary files to the vector SVG item as an application shows them: the file
// cache parses the file, the item builds its group, shape, image and text items, a
// window polishes them and syncs their scene-graph geometry (the outlines are
// triangulated there), and points are hit-tested with the fine-grained test on.

#include <cstddef>
#include <cstdint>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <ZqQuick/graphics/svg/zqsvgvectorfilecache.h>
#include <ZqQuick/graphics/svg/zqsvgvectoritem.h>

namespace {

QString s_fuzzSvgVectorFile;
QQuickWindow* s_fuzzSvgVectorWindow = nullptr;

void s_fuzzSvgVectorQuiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    static QTemporaryDir folder;
    s_fuzzSvgVectorFile = folder.filePath(QStringLiteral("input.svg"));
    // Kept to the end of the process: destroyed among the exit handlers, after Qt Quick's
    // own clean-up, the window would crash.
    s_fuzzSvgVectorWindow = new QQuickWindow;
    s_fuzzSvgVectorWindow->resize(160, 120);
    qInstallMessageHandler(s_fuzzSvgVectorQuiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(s_fuzzSvgVectorFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the input file");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    {
        ZqSvgVectorFileCache cache;
        cache.setsvgFile(QUrl::fromLocalFile(s_fuzzSvgVectorFile));
        ZqSvgVectorItem item;
        item.setdisplayWholeSvgFile(true);
        item.setuseAdvancedContains(true);
        item.sethitTestAreaMargin(2);
        item.setsvgVectorFileCache(&cache);
        item.setParentItem(s_fuzzSvgVectorWindow->contentItem());
        // Polishes every item and syncs its geometry.
        s_fuzzSvgVectorWindow->grabWindow();
        for (const QPointF& point : {QPointF(0, 0), QPointF(10, 10), QPointF(50, 40), QPointF(-5, 100)})
            item.contains(point);
        const double width = item.implicitWidth();
        const double height = item.implicitHeight();
        if (width > 0 && height > 0)
            item.contains(QPointF(width / 2, height / 2));
        item.setParentItem(nullptr);
    }
    // The old content and the parsed document go through deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
