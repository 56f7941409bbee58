// SVG and PDF export of a system view.
//
// An export reads the model only while its drawing is recorded, on the view's
// thread, into QPictures and plain values (paper, scale, colours); encoding and
// writing then work from that recording alone, on whichever thread runs the
// export. Files go through QSaveFile, so a failed export leaves any previous
// file in place.

#include "systemview.h"
#include "systemview_exports_p.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTextStream>
#include <QThread>

#include <ZqQuick/misc/zqutils.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {

// The same margin must be used to measure a viewport and to draw into it. With two different
// values the drawing would be shifted against its page.
constexpr double s_exports_margin = 15;
// Upper limit for the width and the height of an SVG, in pixels; recordSvg scales a larger view
// down to it.
constexpr int s_exports_maximumSvgSize = 16384;
constexpr double s_exports_millimetresPerPoint = 0.35277777777777775; // 25.4 / 72
constexpr double s_exports_paperMargin = 25.4;
constexpr double s_exports_epsilon = 1e-12;

double s_exports_ratio(double numerator, double denominator)
{
    // A size of zero would make the ratio infinite or undefined. Answering 1 means that an empty
    // drawing leaves the zoom unchanged.
    return (std::abs(denominator) <= s_exports_epsilon) ? 1.0 : numerator / denominator;
}

// The rules of a font file's suffix: MIME type and CSS format.
std::pair<QString, QString> s_exports_fontFormat(const QString& filePath)
{
    // The suffix is lowered first, so "A.OTF" and "a.otf" are treated alike. Anything not listed
    // here, including a file without a suffix, is described as TrueType.
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (suffix == QLatin1String("otf"))
        return {QStringLiteral("font/otf"), QStringLiteral("opentype")};
    if (suffix == QLatin1String("woff"))
        return {QStringLiteral("font/woff"), QStringLiteral("woff")};
    if (suffix == QLatin1String("woff2"))
        return {QStringLiteral("font/woff2"), QStringLiteral("woff2")};
    return {QStringLiteral("application/font-ttf"), QStringLiteral("truetype")};
}

// The page of one instance: paper for its content at its maximum zoom, centred.
SystemViewExports::PdfPage s_exports_recordPdfPage(SystemViewBaseInstance* instance,
                                                   const SystemViewThemePalette& palette)
{
    SystemViewExports::PdfPage page;
    const double zoom = instance->maximumZoomLevel();
    const QRectF viewport = instance->paintingViewport(s_exports_margin);
    // A negative extent is treated as empty, which keeps the paper search and the scale below from
    // working with negative sizes.
    const double w = std::max(viewport.width(), 0.0);
    const double h = std::max(viewport.height(), 0.0);
    // One unit at zoom 1 is taken as one point. Content 720 units wide at zoom 1 is 720 x 0.35278
    // = 254 mm wide.
    const double widthMM = w * zoom * s_exports_millimetresPerPoint;
    const double heightMM = h * zoom * s_exports_millimetresPerPoint;
    // The paper is searched in portrait, so the shorter side is passed as the width whichever way
    // the content lies. The layout is then turned to landscape when the content is at least as
    // wide as it is high, a square included.
    const QPageSize paper = TarnelUtils::findBestPaperSizeInPortraitMode(std::min(widthMM, heightMM),
                                                                         std::max(widthMM, heightMM),
                                                                         s_exports_paperMargin)
                                .first;
    // The margins are in points although the paper was chosen with millimetres.
    page.layout = QPageLayout(paper, (h <= w) ? QPageLayout::Landscape : QPageLayout::Portrait,
                              QMarginsF(s_exports_paperMargin, s_exports_paperMargin, s_exports_paperMargin,
                                        s_exports_paperMargin),
                              QPageLayout::Point);
    const QRectF paintMM = page.layout.paintRect(QPageLayout::Millimeter);
    // The smaller ratio makes both sides fit while keeping the proportions. Content of 254 x 127
    // mm on a printable area of 200 x 150 mm gives 0.787 and 1.181, so the zoom is multiplied by
    // 0.787. If both ratios exceed 1 the content is enlarged.
    page.scale = zoom * std::min(s_exports_ratio(paintMM.width(), widthMM), s_exports_ratio(paintMM.height(), heightMM));
    const QRect paintPoints = page.layout.paintRectPoints();
    // Half of the space left over goes before the content, rounded up to a whole point. With 540
    // points available and 500 used, the offset is 20. Content units times the scale are points,
    // so the two can be subtracted.
    page.offset = QPointF(std::ceil((paintPoints.width() - w * page.scale) / 2),
                          std::ceil((paintPoints.height() - h * page.scale) / 2));

    QPainter painter(&page.drawing);
    // The device is set just for the time of this drawing. It points into the local page, so it
    // must be cleared before the page is returned.
    TarnelUtils::setPdfRecordingDevice(&page.drawing);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    SystemView::renderToPainter(instance, painter, palette, s_exports_margin);
    // Ending the painter completes the picture's data, so this has to come before the page is
    // handed on.
    painter.end();
    TarnelUtils::setPdfRecordingDevice(nullptr);
    return page;
}

// XMP packet naming the creator tool and producer of the PDF.
QByteArray s_exports_xmpMetadata(const QString& creator)
{
    // The creator text goes into XML, where an ampersand or angle bracket in the application's
    // name would break the packet. The single argument fills both places marked %1.
    const QString escaped = creator.toHtmlEscaped();
    const QString xmp =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "    <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                       "        xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                       "      <xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                       "      <pdf:Producer>%1</pdf:Producer>\n"
                       "    </rdf:Description>\n"
                       "  </rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end=\"w\"?>")
            .arg(escaped);
    return xmp.toUtf8();
}

bool s_exports_isWhite(const QColor& color)
{
    // Opacity is not considered here; the caller tests alpha separately.
    return (color.red() == 255) && (color.green() == 255) && (color.blue() == 255);
}

} // namespace

void SystemViewExports::playRecordedDrawing(QPainter& painter, const RecordedDrawing& drawing)
{
    // QPicture::play() scales from its default resolution to the device's; undo that.
    const QPaintDevice* device = painter.device();
    // An empty picture that serves only to tell the default resolution of recordings.
    const QPicture reference;
    painter.save();
    // A recording holds only the changes made to a fresh painter: start from one.
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    painter.setFont(QFont());
    painter.setOpacity(1);
    // With a default of 96 dpi and a device of 72, playing scales by 72/96 = 0.75 and this factor
    // is 96/72 = 1.333, so the product is 1 and recorded units stay as they were. The two axes are
    // handled separately.
    painter.scale(double(reference.logicalDpiX()) / device->logicalDpiX(),
                  double(reference.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, drawing);
    painter.restore();
}


// Fonts and style sheet ---------------------------------------------------------

QList<SystemViewExports::FontFace> SystemViewExports::embeddedFontFaces()
{
    // Paths starting with ":/" are resources built into the program. A family occurs once per
    // weight or style, and those values become the CSS descriptors by which a viewer picks a face,
    // so they must agree with the font file named beside them.
    return {
        {QStringLiteral("Asap Condensed"), QStringLiteral(":/resources/fonts/asapcondensed/AsapCondensed-SemiBold.ttf"),
         QStringLiteral("600"), QStringLiteral("normal")},
        {QStringLiteral("Asap Condensed"), QStringLiteral(":/resources/fonts/asapcondensed/AsapCondensed-Bold.ttf"),
         QStringLiteral("bold"), QStringLiteral("normal")},
        {QStringLiteral("Asap"), QStringLiteral(":/resources/fonts/asap/Asap-MediumItalic.ttf"), QStringLiteral("500"),
         QStringLiteral("italic")},
        {QStringLiteral("Asap"), QStringLiteral(":/resources/fonts/asap/Asap-Bold.ttf"), QStringLiteral("bold"),
         QStringLiteral("normal")},
        {QStringLiteral("JetBrains Mono"), QStringLiteral(":/resources/fonts/jetbrainsmono/JetBrainsMono-Regular.ttf"),
         QStringLiteral("normal"), QStringLiteral("normal")},
        {QStringLiteral("JetBrains Mono"), QStringLiteral(":/resources/fonts/jetbrainsmono/JetBrainsMono-Bold.ttf"),
         QStringLiteral("bold"), QStringLiteral("normal")},
        {QStringLiteral("orvsystem-icons"), QStringLiteral(":/resources/fonts/orvsystem-icons/font/orvsystem-icons.ttf"),
         QStringLiteral("normal"), QStringLiteral("normal")},
    };
}


QString SystemViewExports::fontFaceRule(const FontFace& face)
{
    QFile file(face.filePath);
    // A font that cannot be read yields an empty rule and a warning, so the export goes on without
    // that face.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Could not open font file:" << face.filePath;
        return QString();
    }
    const auto [mimeType, format] = s_exports_fontFormat(face.filePath);
    // The font data is placed in the rule itself, so the SVG needs no font file beside it. Passing
    // all values in one arg() call fills the places in a single pass, so inserted text is not
    // searched for further markers.
    return QStringLiteral("@font-face { font-family: '%1'; src: url(data:%2;base64,%3) format('%4'); "
                          "font-weight: %5; font-style: %6; }")
        .arg(face.family, mimeType, QString::fromLatin1(file.readAll().toBase64()), format, face.weight,
             face.style);
}


QString SystemViewExports::fontFaceRules(const QList<FontFace>& faces)
{
    QString css;
    // Rules are joined in the order of the faces, and a face that could not be read adds nothing.
    for (const FontFace& face : faces)
        css += fontFaceRule(face);
    return css;
}


void SystemViewExports::addStyleSheet(QDomDocument& document, const QString& css)
{
    QDomElement root = document.documentElement();
    // QDom elements are handles to shared nodes, so changes made through them show in the
    // document. When there is no such element, item(0) is null and so is the result.
    QDomElement defs = document.elementsByTagName(QStringLiteral("defs")).item(0).toElement();
    if (defs.isNull()) {
        defs = document.createElement(QStringLiteral("defs"));
        root.insertBefore(defs, root.firstChild());
    }
    QDomElement style = defs.firstChildElement(QStringLiteral("style"));
    if (style.isNull()) {
        style = document.createElement(QStringLiteral("style"));
        style.setAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
        // A CDATA section lets the CSS stand as it is, without escaping characters that are
        // special in XML.
        style.appendChild(document.createCDATASection(css));
        defs.appendChild(style);
        return;
    }
    // An existing style element keeps its rules. Its text pieces are gathered, its children
    // removed, and one section is written with the old text first: "a{}" and "b{}" become "a{}", a
    // line break, "b{}".
    QString former;
    for (QDomNode child = style.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isCDATASection() || child.isText())
            former += child.nodeValue();
    }
    // The first child is fetched anew each time because every removal changes the list of
    // children.
    while (style.hasChildNodes())
        style.removeChild(style.firstChild());
    style.appendChild(document.createCDATASection(former + QLatin1Char('\n') + css));
}


// Writing -------------------------------------------------------------------------

bool SystemViewExports::writeSvg(const SvgRecording& recording, const QString& filePath,
                                 const QList<FontFace>& fonts)
{
    QSaveFile file(filePath);
    // Opening comes before any drawing, so a path that cannot be written is noticed at once.
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Can not write SVG to" << filePath;
        return false;
    }

    // The markup is collected in memory because it has to be parsed and altered before it goes to
    // the file.
    QBuffer markup;
    markup.open(QIODevice::WriteOnly);
    {
        // Generator and painter live in this block, so both are gone before the buffer is closed
        // and read.
        QSvgGenerator generator;
        generator.setOutputDevice(&markup);
        // The generator of Qt 6.4 writes the title unescaped: it is set in the parsed document below.
        generator.setDescription(QCoreApplication::translate("SystemView", "Generated by Orvalink Tarnel"));
        // The resolution sets the physical size stated in the SVG: 720 units at 72 dpi are 10
        // inches. The view box below keeps the coordinates in the units of the recorded size.
        generator.setResolution(72);
        generator.setSize(recording.size);
        generator.setViewBox(QRect(QPoint(0, 0), recording.size));

        QPainter painter;
        // Returning without a commit discards the temporary file, so whatever stood at the path
        // remains.
        if (!painter.begin(&generator)) {
            qWarning() << "Can not write SVG to" << filePath;
            return false;
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setFont(QFont(QStringLiteral("Arial"), 12));
        painter.setPen(Qt::NoPen);
        // A fully transparent window colour leaves the background empty, while any alpha from 1 up
        // is painted.
        painter.setBrush((recording.windowColor.alpha() >= 1) ? QBrush(recording.windowColor) : QBrush(Qt::NoBrush));
        painter.drawRect(QRect(QPoint(0, 0), recording.size));
        painter.save();
        // The recording is made without zoom, while its size already includes it. The drawing is
        // therefore scaled here, after the background was painted at full size.
        painter.scale(recording.zoom, recording.zoom);
        playRecordedDrawing(painter, recording.drawing);
        painter.restore();
        painter.end();
    }
    TarnelUtils::clearPaintCache();
    markup.close();

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(markup.data(), &message, &line, &column)) {
        // Markup that does not parse is never written: a previous file stays as it was.
        qWarning() << "Failed to parse SVG file" << filePath << "to add @font-face:" << message << "at line" << line
                   << "column" << column;
        file.cancelWriting();
        return false;
    }
    // The generator of Qt 6.4 writes SVG Tiny 1.2; nothing it draws needs more than SVG 1.1.
    QDomElement root = document.documentElement();
    QDomElement title = root.firstChildElement(QStringLiteral("title"));
    if (title.isNull())
        title = root.insertBefore(document.createElement(QStringLiteral("title")), root.firstChild()).toElement();
    // The title is emptied first so that it ends up with exactly one text node. Saving the
    // document escapes that text, so a view name holding an ampersand still gives valid XML.
    while (title.hasChildNodes())
        title.removeChild(title.firstChild());
    title.appendChild(document.createTextNode(recording.title));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    root.removeAttribute(QStringLiteral("baseProfile"));
    addStyleSheet(document, fontFaceRules(fonts));

    QTextStream stream(&file);
    document.save(stream, 2, QDomNode::EncodingFromDocument);
    // The stream buffers its text. Without the flush the end of the document might not have
    // reached the file when it is committed, and the status tested next could miss a write error.
    stream.flush();
    // The commit is tried only if the stream is in order, so a failed write leaves the former file
    // in place. An empty string from the commit means success.
    if ((stream.status() != QTextStream::Ok) || !ZqUtils::commitSaveFile(file).isEmpty()) {
        qWarning() << "Could not open SVG file" << filePath << "to save modified SVG with @font-face";
        return false;
    }
    return true;
}


QString SystemViewExports::pdfFilePath(const QString& filePath)
{
    // The suffix is tested without regard to case: "view.PDF" stays as it is, while "view.svg"
    // becomes "view.svg.pdf".
    if (filePath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return filePath;
    return filePath + QLatin1String(".pdf");
}


bool SystemViewExports::writePdf(const PdfRecording& recording, const QString& filePath)
{
    // At least one page is required, since the first page's layout is read before the loop.
    assert(!recording.pages.isEmpty() && "!instances.isEmpty()");
    const QString finalPath = pdfFilePath(filePath);
    QSaveFile file(finalPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Can not write PDF to" << finalPath;
        return false;
    }

    {
        QPdfWriter writer(&file);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        // At 72 dpi one painter unit is one point, which is the unit the page offsets and scales
        // were computed in. Another resolution would move and resize the content.
        writer.setResolution(72);
        writer.setTitle(recording.title);
        // The same text serves as the document's creator and in the XMP packet, so the two agree.
        const QString creator = QCoreApplication::translate("SystemView", "%1 v%2")
                                    .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        writer.setCreator(creator);
        writer.setDocumentXmpMetadata(s_exports_xmpMetadata(creator));
        // The first page starts when the painter begins, so its layout has to be set before that.
        writer.setPageLayout(recording.pages.first().layout);

        QPainter painter;
        if (!painter.begin(&writer)) {
            qWarning() << "Can not write PDF to" << finalPath;
            return false;
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // White or fully transparent pages are not filled, as the paper already looks that way.
        const bool fillPages = !s_exports_isWhite(recording.windowColor) && (recording.windowColor.alpha() > 0);
        for (qsizetype i = 0; i < recording.pages.size(); ++i) {
            const PdfPage& page = recording.pages.at(i);
            const QRectF paintRect = writer.pageLayout().paintRect(QPageLayout::Point);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fillPages ? QBrush(recording.windowColor) : QBrush(Qt::NoBrush));
            // The origin is the corner of the printable area, so the fill covers the page inside
            // its margins and not the margins themselves.
            painter.drawRect(QRectF(QPointF(0, 0), paintRect.size()));
            painter.save();
            // Moving comes before scaling, so the offset is applied in points and is not
            // multiplied by the scale.
            painter.translate(page.offset);
            painter.scale(page.scale, page.scale);
            playRecordedDrawing(painter, page.drawing);
            painter.restore();
            if (i + 1 < recording.pages.size()) {
                // A new page takes the layout in force when it starts, so the next layout is set
                // first. With three pages this runs after the first and second only, which avoids
                // an empty page at the end.
                writer.setPageLayout(recording.pages.at(i + 1).layout);
                writer.newPage();
            }
        }
        // Ending the painter finishes the PDF. It and the writer must be done before the file is
        // committed below.
        painter.end();
    }
    TarnelUtils::clearPaintCache();
    if (!ZqUtils::commitSaveFile(file).isEmpty()) {
        qWarning() << "PDF generated but could not be saved to" << finalPath;
        return false;
    }
    return true;
}


// The view's entry points ------------------------------------------------------------

void SystemView::renderToPainter(SystemViewBaseInstance* instance, QPainter& painter,
                                 const SystemViewThemePalette& palette, double margin)
{
    assert(instance != nullptr && "instance");
    painter.save();
    const QRectF viewport = instance->paintingViewport(margin);
    // Moves the viewport's top left corner to the origin: a viewport starting at (-50, 20) is
    // shifted by (50, -20). Saving and restoring hands the painter back with the caller's
    // transform.
    painter.translate(-viewport.x(), -viewport.y());
    instance->renderToPainter(painter, palette);
    painter.restore();
}


bool SystemViewExports::runOnThreadOf(QObject* object, const std::function<void()>& task)
{
    // A blocking queued call to the current thread would wait for itself forever, so the task is
    // called directly in that case.
    if (QThread::currentThread() == object->thread()) {
        task();
        return true;
    }
    // Stays false when the queued call is dropped because the object was destroyed before it ran.
    // The caller waits meanwhile, so the references to these locals remain valid; the object's
    // thread must be running its event loop for the call to get through.
    bool ran = false;
    QMetaObject::invokeMethod(
        object,
        [&task, &ran]() {
            task();
            ran = true;
        },
        Qt::BlockingQueuedConnection);
    return ran;
}


SystemViewExports::SvgRecording SystemViewExports::recordSvg(SystemView* view, const SystemViewThemePalette& palette)
{
    assert(view != nullptr && "view");
    SvgRecording recording;
    SystemViewRootInstance* root = view->rootInstance();
    double zoom = root->maximumZoomLevel();
    const QRectF viewport = root->paintingViewport(s_exports_margin);
    double width = std::ceil(viewport.width() * zoom);
    double height = std::ceil(viewport.height() * zoom);
    // A view of 10000 x 4000 at zoom 2 needs 20000 x 8000 pixels. The ratios are 0.8192 and 2.048,
    // the smaller one brings the zoom to 1.6384, and the size becomes about 16384 x 6554.
    if ((width > s_exports_maximumSvgSize) || (height > s_exports_maximumSvgSize)) {
        qWarning() << "System view" << view->name()
                   << "is too large to be exported as SVG. It will be scaled down to fit within"
                   << s_exports_maximumSvgSize << "pixels.";
        zoom *= std::min(s_exports_ratio(s_exports_maximumSvgSize, width),
                         s_exports_ratio(s_exports_maximumSvgSize, height));
        width = std::ceil(viewport.width() * zoom);
        height = std::ceil(viewport.height() * zoom);
    }
    recording.title = view->name();
    recording.zoom = zoom;
    // Both values are whole numbers after rounding up, so this step merely converts them.
    recording.size = QSize(qRound(width), qRound(height));
    recording.windowColor = palette.windowColor();

    QPainter painter(&recording.drawing);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setFont(QFont(QStringLiteral("Arial"), 12));
    // Drawn in the view's own units; the zoom is stored beside the recording and applied when the
    // SVG is written.
    SystemView::renderToPainter(root, painter, palette, s_exports_margin);
    painter.end();
    return recording;
}


SystemViewExports::PdfRecording SystemViewExports::recordPdf(const QList<SystemViewBaseInstance*>& instances,
                                                             const SystemViewThemePalette& palette,
                                                             const QString& title)
{
    assert(!instances.isEmpty() && "!instances.isEmpty()");
    PdfRecording recording;
    recording.title = title;
    recording.windowColor = palette.windowColor();
    // One page is made per instance, in list order, and each gets its own paper, orientation and
    // scale. An instance listed twice gives two pages.
    for (SystemViewBaseInstance* instance : instances) {
        assert(instance != nullptr && "instance");
        recording.pages.append(s_exports_recordPdfPage(instance, palette));
    }
    return recording;
}


namespace {

bool s_exports_exportAsPDF(SystemView* view, const QList<SystemViewBaseInstance*>& instances,
                           const QString& filePath, const SystemViewThemePalette& palette,
                           const std::function<QString()>& title)
{
    assert(!instances.isEmpty() && "!instances.isEmpty()");
    // An empty path is turned down before anything is recorded. Otherwise the added suffix would
    // make it a file named just ".pdf".
    if (filePath.isEmpty())
        return false;
    SystemViewExports::PdfRecording recording;
    // The title comes as a function so that the name is read inside the task, on the view's
    // thread, together with the drawing.
    const bool recorded = SystemViewExports::runOnThreadOf(
        view, [&]() { recording = SystemViewExports::recordPdf(instances, palette, title()); });
    if (!recorded) {
        qWarning() << "Can not write PDF to" << SystemViewExports::pdfFilePath(filePath)
                   << "- the system view went away";
        return false;
    }
    // Encoding happens on the calling thread, and the view's thread is free again once the
    // recording is made.
    return SystemViewExports::writePdf(recording, filePath);
}

} // namespace


bool SystemView::exportAsSVG(const QString& filePath, const SystemViewThemePalette& palette)
{
    SystemViewExports::SvgRecording recording;
    if (!SystemViewExports::runOnThreadOf(this, [&]() { recording = SystemViewExports::recordSvg(this, palette); })) {
        qWarning() << "Can not write SVG to" << filePath << "- the system view went away";
        return false;
    }
    // The path is used as given: unlike the PDF export, no suffix is added.
    return SystemViewExports::writeSvg(recording, filePath, SystemViewExports::embeddedFontFaces());
}


bool SystemView::exportAsPDF(const QString& filePath, const SystemViewThemePalette& palette)
{
    // The whole view is exported as a single page made from its root instance, under the view's
    // name.
    return s_exports_exportAsPDF(this, {&_rootInstance}, filePath, palette, [this]() { return _name; });
}


bool SystemView::exportAsPDF(SystemViewBaseInstance* instance, const QString& filePath,
                             const SystemViewThemePalette& palette)
{
    assert(instance != nullptr && "instance");
    // The recording runs on the view's thread, so the instance must be one that may be read there.
    // Its own name becomes the title.
    return s_exports_exportAsPDF(this, {instance}, filePath, palette, [instance]() { return instance->name(); });
}


bool SystemView::exportAsPDF(const QList<SystemViewBaseInstance*>& instances, const QString& filePath,
                             const SystemViewThemePalette& palette)
{
    assert(!instances.isEmpty() && "!instances.isEmpty()");
    // A list of one goes to the overload for a single instance, so the title is that instance's
    // name. With several instances the view's name is used.
    if (instances.size() == 1)
        return exportAsPDF(instances.first(), filePath, palette);
    return s_exports_exportAsPDF(this, instances, filePath, palette, [this]() { return _name; });
}
