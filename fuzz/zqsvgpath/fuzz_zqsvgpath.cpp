// Feeds arbitrary text to the SVG readers of the graphics helpers: path data,
// points, number lists and stroke dash arrays.

#include <cstddef>
#include <cstdint>

#include <QPainterPath>
#include <QString>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    QPainterPath path;
    ZqGraphicsHelpers::parsePathDataFast(text, path);
    if (!path.isEmpty())
        ZqGraphicsHelpers::subpathBasedOnPercents(ZqGraphicsHelpers::optimizePath(path), 0.25, 0.75);
    ZqGraphicsHelpers::convertSVGPoints(text);
    ZqGraphicsHelpers::parseNumbersList(text);

    // A cleaned dash array is even and keeps no zero-length dash-and-gap pair.
    const QString dasharray = ZqGraphicsHelpers::cleanStrokeDasharray(text);
    if ((ZqGraphicsHelpers::parseNumbersList(dasharray).size() % 2) != 0)
        qFatal("odd cleaned dash array '%s'", qPrintable(dasharray));
    return 0;
}
