#ifndef SYSTEMVIEW_EXPORTS_P_H
#define SYSTEMVIEW_EXPORTS_P_H

// Internal pieces of the SVG and PDF export of a system view, visible to the
// tests. A drawing is first recorded (on the GUI thread, from the model) into
// plain values, then encoded and written from those values alone.

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QPicture>
#include <QPointF>
#include <QSize>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

#include <functional>

class QDomDocument;
class QPainter;
class QObject;
class SystemView;
class SystemViewBaseInstance;
class SystemViewThemePalette;

namespace SystemViewExports {

/**
 * @brief A recorded drawing whose units are points, as on the export devices:
 * fonts and font metrics resolve at 72 dpi while it is recorded.
 */
class RecordedDrawing : public QPicture
{
protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        default:
            return QPicture::metric(metric);
        }
    }
};

/// Plays @p drawing on @p painter unit for unit (QPicture itself rescales by device resolution).
TARNELFRAMEWORK_EXPORT void playRecordedDrawing(QPainter& painter, const RecordedDrawing& drawing);

/// A font file embedded in an exported SVG.
struct FontFace
{
    QString family;
    QString filePath;
    QString weight;
    QString style;
};

/// The text and icon fonts of the exports, in the order of the style sheet.
TARNELFRAMEWORK_EXPORT QList<FontFace> embeddedFontFaces();

/// One "@font-face" rule with the file's bytes as a data URL; empty (with a warning) when the file cannot be read.
TARNELFRAMEWORK_EXPORT QString fontFaceRule(const FontFace& face);

/// The rules of @p faces, in order; unreadable files are left out.
TARNELFRAMEWORK_EXPORT QString fontFaceRules(const QList<FontFace>& faces);

/**
 * @brief Puts @p css into the first "style" element of the first "defs" of @p document.
 *
 * A missing "defs" is created as the document element's first child, a
 * missing "style" (type "text/css") appended to it; an existing style keeps
 * its former text, followed by a line feed and @p css, in one CDATA section.
 */
TARNELFRAMEWORK_EXPORT void addStyleSheet(QDomDocument& document, const QString& css);

/// The recorded drawing of a whole view for an SVG image.
struct SvgRecording
{
    QString title;
    RecordedDrawing drawing; // at zoom 1, the viewport's top-left corner at the origin
    double zoom = 1;
    QSize size;       // of the image, the viewport at that zoom
    QColor windowColor;
};

/// Writes @p recording to @p filePath as SVG 1.1 with @p fonts embedded.
TARNELFRAMEWORK_EXPORT bool writeSvg(const SvgRecording& recording, const QString& filePath,
                                     const QList<FontFace>& fonts);

/// One page of a PDF: its paper and where the drawing goes on it.
struct PdfPage
{
    RecordedDrawing drawing; // at zoom 1, the viewport's top-left corner at the origin
    QPageLayout layout;
    QPointF offset;   // in points, from the paint rectangle's corner
    double scale = 1;
};

struct PdfRecording
{
    QString title;
    QList<PdfPage> pages; // at least one
    QColor windowColor;
};

/**
 * @brief Runs @p task on the thread of @p object: at once on that thread, else
 * queued there while the calling thread waits. False when the task did not run
 * (the object went away before its thread got to it).
 */
TARNELFRAMEWORK_EXPORT bool runOnThreadOf(QObject* object, const std::function<void()>& task);

/// Records the whole of @p view (not null) for an SVG image; on the view's thread.
TARNELFRAMEWORK_EXPORT SvgRecording recordSvg(SystemView* view, const SystemViewThemePalette& palette);

/// Records one page per instance (not empty, none null), titled @p title; on the instances' thread.
TARNELFRAMEWORK_EXPORT PdfRecording recordPdf(const QList<SystemViewBaseInstance*>& instances,
                                              const SystemViewThemePalette& palette, const QString& title);

/// @p filePath with ".pdf" appended unless it already ends with it (letter case ignored).
TARNELFRAMEWORK_EXPORT QString pdfFilePath(const QString& filePath);

/// Writes @p recording to pdfFilePath(@p filePath).
TARNELFRAMEWORK_EXPORT bool writePdf(const PdfRecording& recording, const QString& filePath);

} // namespace SystemViewExports

#endif // SYSTEMVIEW_EXPORTS_P_H
