/*
 * Writes system views to PDF and SVG in a temporary directory and checks the results by reading
 * the files back. PDFs are judged from outside, through poppler's pdfinfo and pdftocairo, while
 * SVGs are parsed into a QDomDocument and examined element by element. The application name,
 * version and the two palettes are set up before the first test, and the expected creator field
 * and background colours depend on them. Two tests start the exports on a worker thread and keep
 * the event loop of the main thread running meanwhile, because the drawings are recorded there.
 */
#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemview_exports_p.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

#include "systemviewtestinstances.h"

// A box that notes the thread it is painted on, and whether it may use gradients there.
class ThreadNotingInstance : public TestInstance
{
    Q_OBJECT

public:
    using TestInstance::TestInstance;
    // Mutable because painting is const. An entry is appended per paint, so the length also tells
    // how often the box was painted.
    mutable QList<QThread*> paintThreads;
    // Filled in step with paintThreads: the same index in both lists belongs to the same paint.
    mutable QList<bool> gradientsAllowed;

protected:
    // Notes thread and painter first and then paints like any other test box, so the export gets a
    // normal drawing.
    void _paint(QPainter& painter, const SystemViewThemePalette& palette) const override
    {
        paintThreads.append(QThread::currentThread());
        // The question goes to the painter in use, since the answer differs between the recording
        // for a PDF and the one for an SVG.
        gradientsAllowed.append(TarnelUtils::canPaintGradients(painter));
        TestInstance::_paint(painter, palette);
    }
};

// Returns a box without an owner. The tests hand it to a root instance right away and do not
// delete it themselves.
static TestInstance* s_exportBox(double x, double y, double width, double height)
{
    auto* box = new TestInstance;
    box->setposition(x, y);
    box->setsize(width, height);
    return box;
}

struct PdfPageInfo
{
    // Width and height in points, as pdfinfo prints them. A landscape page has the larger number
    // first.
    QSizeF size;
    // Paper name that pdfinfo puts in parentheses, such as A4. It is empty when the size matches
    // no paper that pdfinfo names.
    QString paper;
};

// Runs a poppler tool (bounded in time); its standard output, or a null string on failure.
static QString s_runPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The limit is 20 seconds. waitForFinished() also returns false when the program could not be
    // started, and a program still running at the limit is killed when the QProcess is destroyed.
    if (!process.waitForFinished(20000) || (process.exitStatus() != QProcess::NormalExit) || (process.exitCode() != 0))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's document lines ("Title", "Pages", "PDF version"...) and the size of each page.
static QList<PdfPageInfo> s_pdfPages(const QString& filePath, QHash<QString, QString>* fields = nullptr)
{
    // The page range makes pdfinfo print one size line per page instead of a single one for the
    // document. Pages after the hundredth would not be listed; the tests write three at most.
    const QString info = s_runPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                  QStringLiteral("-l"), QStringLiteral("100"),
                                                                  filePath});
    // Stays empty when pdfinfo failed, because the null string splits into one empty line that
    // matches nothing. The page count checks then fail.
    QList<PdfPageInfo> pages;
    // A line like "Page    1 size: 841.89 x 595.276 pts (A4)" gives the captures 841.89, 595.276
    // and A4. The group for the paper is optional, so pages of an unnamed size match too.
    static const QRegularExpression pageLine(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts(?: \\((\\w+)\\))?"));
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = pageLine.match(line);
        if (match.hasMatch()) {
            pages.append({QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()), match.captured(3)});
        } else if ((fields != nullptr) && line.contains(QLatin1Char(':'))) {
            // Splitting at the first colon keeps values that contain colons themselves, such as a
            // time of day, in one piece.
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            // Overwrites equal keys but never removes old ones. A hash used for a second file has
            // to be cleared first, or a field missing there would still show the earlier value.
            fields->insert(line.left(colon), line.mid(colon + 1).trimmed());
        }
    }
    return pages;
}

// The first page rendered at 72 dpi with a transparent paper.
static QImage s_renderFirstPage(const QString& filePath, const QString& outputBase)
{
    // At 72 dpi one pixel is one point of the page. With -singlefile no page number is added to
    // the name, so the image is outputBase plus ".png". The tool's result is not looked at here:
    // without a file the returned image is null, which the callers check.
    s_runPoppler(QStringLiteral("pdftocairo"), {QStringLiteral("-png"), QStringLiteral("-transp"), QStringLiteral("-r"),
                                                QStringLiteral("72"), QStringLiteral("-singlefile"), filePath,
                                                outputBase});
    return QImage(outputBase + QStringLiteral(".png"));
}

// A file that cannot be opened reads as empty, so the checks for a PDF header, an svg element or
// parseable XML fail without a separate test.
static QByteArray s_fileContent(const QString& filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt Test runs the slots in the order of their declaration, with initTestCase() first, and calls a
// _data slot to get the rows for the test of the same name.
class TestSystemViewExports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pdfFileNames_data();
    void pdfFileNames();
    void pdfPagesFollowTheirInstances();
    void pdfBackground();
    void exportsRecordOnTheViewThread();
    void svgImage();
    void svgOfAHugeView();
    void svgOfClassInstanceToolAndContainer();
    void svgTitleWithMarkupCharacters();
    void fontFaceRules_data();
    void fontFaceRules();
    void styleSheetPlacement();
    void handlerExportsTheCurrentView();

private:
    // Shared by the tests and removed with its content when the test object is destroyed. Tests
    // use differing file names so that none reads the output of another.
    QTemporaryDir _dir;
    // Its window colour is not white, so a PDF gets a painted background.
    SystemViewThemePalette _dark;
    // Its window colour is white. A PDF then gets no background, whereas an SVG still gets a white
    // rectangle.
    SystemViewThemePalette _light;
};

void TestSystemViewExports::initTestCase()
{
    // Application name and version must be set before an export: they become the creator
    // "tst_systemviewexports v4.2" that pdfPagesFollowTheirInstances() expects.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewexports"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2"));
    QVERIFY(_dir.isValid());
    // Without pdfinfo the page checks cannot work. A failure here makes Qt Test skip the test
    // functions altogether.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(), "poppler-utils is needed");
    // Three different channel values, so that a mix-up of red, green and blue would show in the
    // rendered pixel.
    _dark.setwindowColor(QColor(20, 30, 40));
    _light.setwindowColor(Qt::white);
}

void TestSystemViewExports::pdfFileNames_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");

    // The suffix is added when the name does not end in .pdf in whatever case. A foreign suffix is
    // kept and extended: other.svg becomes other.svg.pdf, not other.pdf.
    QTest::newRow("no suffix") << "plain" << "plain.pdf";
    QTest::newRow("lower-case suffix") << "lower.pdf" << "lower.pdf";
    QTest::newRow("capital suffix") << "capital.PDF" << "capital.PDF";
    QTest::newRow("other suffix") << "other.svg" << "other.svg.pdf";
}

void TestSystemViewExports::pdfFileNames()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    // The view is built anew for each data row, since the test function runs once per row.
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Names"));
    view.rootInstance()->addInstance(s_exportBox(0, 0, 200, 100));

    // A file of the user's beside the target, named as a temporary file, stays untouched;
    // an older export at the target is replaced by a complete one.
    const QString userTmp = _dir.filePath(given + QStringLiteral(".tmp"));
    // For "plain" this is plain.tmp beside plain.pdf. An export that used this name for its own
    // intermediate file would destroy the content compared below.
    QFile tmp(userTmp);
    QVERIFY(tmp.open(QIODevice::WriteOnly));
    tmp.write("user data");
    tmp.close();
    // Sits at the name with the suffix already applied, which is where the export has to end up.
    QFile previous(_dir.filePath(written));
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("old");
    previous.close();

    QVERIFY(view.exportAsPDF(_dir.filePath(given), _light));
    // The old content was "old", so finding the header at the very start shows that the file was
    // replaced and not appended to.
    QVERIFY(s_fileContent(_dir.filePath(written)).startsWith("%PDF-1.6"));
    QCOMPARE(s_fileContent(userTmp), QByteArray("user data"));
    QCOMPARE(s_pdfPages(_dir.filePath(written)).size(), 1);

    // An empty name is refused by both overloads; it must not turn into a file called just ".pdf".
    QVERIFY(!view.exportAsPDF(QString(), _light));
    QVERIFY(!view.exportAsPDF(view.rootInstance(), QString(), _light));
}

void TestSystemViewExports::pdfPagesFollowTheirInstances()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Plant"));
    SystemViewRootInstance* root = view.rootInstance();
    // With the 15-unit margin, 395.2756 × 253.4646 units make 150 × 100 mm.
    auto* wide = s_exportBox(0, 0, 395.2756, 253.4646);
    // Named because the export of this instance alone takes its title from here.
    wide->setname(QStringLiteral("wide"));
    auto* tall = s_exportBox(500, 0, 100, 300);
    auto* square = s_exportBox(0, 400, 120, 120);
    auto* large = s_exportBox(700, 0, 3000, 2000);
    // All four are in the view, but the first export lists three. Three pages then show that pages
    // come from the list and not from the view's content.
    root->addInstances({wide, tall, square, large});

    const QString path = _dir.filePath(QStringLiteral("pages.pdf"));
    // Pages follow the order of the list: wide is page 0, tall page 1 and large page 2.
    QVERIFY(view.exportAsPDF({wide, tall, large}, path, _light));
    QHash<QString, QString> fields;
    QList<PdfPageInfo> pages = s_pdfPages(path, &fields);
    QCOMPARE(pages.size(), 3);
    // Several instances were given, so the title is the view's name.
    QCOMPARE(fields.value(QStringLiteral("Title")), QStringLiteral("Plant"));
    QCOMPARE(fields.value(QStringLiteral("Creator")), QStringLiteral("tst_systemviewexports v4.2"));
    QCOMPARE(fields.value(QStringLiteral("PDF version")), QStringLiteral("1.6"));
    // 150 × 100 mm plus an inch on each side fits A4; the page lies on its side.
    QCOMPARE(pages.at(0).paper, QStringLiteral("A4"));
    QVERIFY(pages.at(0).size.width() > pages.at(0).size.height());
    // 100 × 300 units with the margin are 130 × 330, about 46 × 116 mm. An inch on each side makes
    // that 97 × 167 mm, which fits an upright A4.
    QCOMPARE(pages.at(1).paper, QStringLiteral("A4"));
    QVERIFY(pages.at(1).size.width() < pages.at(1).size.height());
    // 3030 × 2030 units are about 1069 × 716 mm: A0, landscape.
    QCOMPARE(pages.at(2).paper, QStringLiteral("A0"));
    // With an inch on each side the drawing needs about 1120 × 767 mm. That is more than A1 (841 ×
    // 594) and still inside A0 (1189 × 841).
    QVERIFY(pages.at(2).size.width() > pages.at(2).size.height());

    // A square instance gets a landscape page; a single instance titles the document.
    QVERIFY(view.exportAsPDF(QList<SystemViewBaseInstance*>({square}), path, _light));
    // The hash still holds the values of the three-page file.
    fields.clear();
    pages = s_pdfPages(path, &fields);
    // The list type is spelled out in the call above because a bare {square} would also fit the
    // overload for a single instance.
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.at(0).size.width() > pages.at(0).size.height());
    // The overload for one instance: the title changes from the view's name to "wide".
    QVERIFY(view.exportAsPDF(wide, path, _light));
    fields.clear();
    s_pdfPages(path, &fields);
    QCOMPARE(fields.value(QStringLiteral("Title")), QStringLiteral("wide"));
}

void TestSystemViewExports::pdfBackground()
{
    // Looked for here and not in initTestCase(), as no other test renders a page.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty())
        QFAIL("pdftocairo (poppler-utils) is needed");
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Colours"));
    view.rootInstance()->addInstance(s_exportBox(0, 0, 200, 100));

    // The paint area starts one inch (25.4 points) in; the drawing's own margin keeps (30, 30) clear.
    const QString darkPath = _dir.filePath(QStringLiteral("dark.pdf"));
    QVERIFY(view.exportAsPDF(darkPath, _dark));
    const QImage dark = s_renderFirstPage(darkPath, _dir.filePath(QStringLiteral("dark")));
    QVERIFY(!dark.isNull());
    // QColor::rgb() reports every colour as opaque, so the pixel's alpha needs a check of its own
    // beside the colour comparison.
    QCOMPARE(dark.pixelColor(30, 30).alpha(), 255);
    QCOMPARE(dark.pixelColor(30, 30).rgb(), QColor(20, 30, 40).rgb());
    QCOMPARE(dark.pixelColor(5, 5).alpha(), 0); // the page margin stays unpainted

    const QString lightPath = _dir.filePath(QStringLiteral("light.pdf"));
    QVERIFY(view.exportAsPDF(lightPath, _light));
    const QImage light = s_renderFirstPage(lightPath, _dir.filePath(QStringLiteral("light")));
    QVERIFY(!light.isNull());
    // Unpainted paper is transparent in the rendering. A white fill would look the same on paper
    // but have alpha 255 here, so 0 shows that no background was painted.
    QCOMPARE(light.pixelColor(30, 30).alpha(), 0);
    // The instance's black outline is there all the same.
    bool inked = false;
    // Walks along the middle row and stops at the first nearly opaque pixel. The limit of 200
    // instead of 255 also accepts an antialiased edge.
    for (int x = 0; x < light.width() && !inked; ++x)
        inked = (light.pixelColor(x, light.height() / 2).alpha() > 200);
    QVERIFY(inked);
}

void TestSystemViewExports::exportsRecordOnTheViewThread()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Threads"));
    // Created on the test's thread, which is therefore the view's thread that the recordings are
    // expected on.
    auto* box = new ThreadNotingInstance;
    box->setsize(100, 50);
    view.rootInstance()->addInstance(box);

    const QString pdfPath = _dir.filePath(QStringLiteral("worker.pdf"));
    const QString svgPath = _dir.filePath(QStringLiteral("worker.svg"));
    bool pdfWritten = false;
    bool svgWritten = false;
    // The lambda writes to locals by reference, so they have to outlive the worker. The thread
    // object is declared last and thus destroyed first.
    std::unique_ptr<QThread> worker(QThread::create([&]() {
        pdfWritten = view.exportAsPDF(pdfPath, _dark);
        svgWritten = view.exportAsSVG(svgPath, _dark);
    }));
    // The wait below must keep events running. QThread::wait() would block this thread while the
    // worker waits for it, and neither would get on.
    worker->start();
    // The worker waits for this thread to record the drawings.
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 20000);
    // Read after isFinished() has turned true, when the worker no longer writes to them.
    QVERIFY(pdfWritten);
    QVERIFY(svgWritten);
    // Two entries, both this thread: each export painted the box exactly once, the PDF first, and
    // the worker painted nothing itself.
    QCOMPARE(box->paintThreads, QList<QThread*>({QThread::currentThread(), QThread::currentThread()}));
    // The PDF's recording avoids gradients as the PDF engine itself does; the SVG's does not.
    QCOMPARE(box->gradientsAllowed, QList<bool>({false, true}));
    QCOMPARE(s_pdfPages(pdfPath).size(), 1);
    QVERIFY(s_fileContent(svgPath).contains("<svg"));
}

void TestSystemViewExports::svgImage()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Drawing"));
    SystemViewRootInstance* root = view.rootInstance();
    auto* source = s_exportBox(0, 0, 100, 50);
    // Its far edges, 300 + 100 = 400 and 100 + 50 = 150, set the extent of the drawing. With 15 on
    // each side the image becomes 430 × 180.
    auto* destination = s_exportBox(300, 100, 100, 50);
    root->addInstances({source, destination});
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    // Connects the right side of the source to the left side of the destination; the path of this
    // curve is checked below.
    QVERIFY(root->addLink(new SystemViewLink(source, &out, destination, &in)));

    const QString path = _dir.filePath(QStringLiteral("drawing.svg"));
    // An older file at the target, to show that the export replaces it.
    QFile previous(path);
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("old");
    previous.close();
    QVERIFY(view.exportAsSVG(path, _light));

    QDomDocument document;
    // setContent() returns false for XML that is not well-formed, so leftovers of the old file
    // would be noticed here.
    QVERIFY(document.setContent(s_fileContent(path)));
    const QDomElement svg = document.documentElement();
    QCOMPARE(svg.attribute(QStringLiteral("version")), QStringLiteral("1.1"));
    // Qt's SVG generator declares the SVG Tiny profile by default; the exported file must not
    // carry that declaration.
    QVERIFY(!svg.hasAttribute(QStringLiteral("baseProfile")));
    // The viewport (400 × 150 plus 15 on each side) at zoom 1.
    QCOMPARE(svg.attribute(QStringLiteral("viewBox")), QStringLiteral("0 0 430 180"));
    QCOMPARE(svg.firstChildElement(QStringLiteral("title")).text(), QStringLiteral("Drawing"));
    QCOMPARE(svg.firstChildElement(QStringLiteral("desc")).text(), QStringLiteral("Generated by Orvalink Tarnel"));

    const QDomElement defs = svg.firstChildElement(QStringLiteral("defs"));
    const QDomElement style = defs.firstChildElement(QStringLiteral("style"));
    QCOMPARE(style.attribute(QStringLiteral("type")), QStringLiteral("text/css"));
    // In a CDATA section the style text needs no escaping of characters such as < and &.
    QVERIFY(style.firstChild().isCDATASection());
    const QString css = style.text();
    // One rule per embedded font face. The number has to follow when the set of fonts for the
    // export changes.
    QCOMPARE(css.count(QStringLiteral("@font-face")), 7);
    QVERIFY(css.contains(QStringLiteral("@font-face { font-family: 'JetBrains Mono'; "
                                        "src: url(data:application/font-ttf;base64,")));
    QVERIFY(css.contains(QStringLiteral("format('truetype'); font-weight: 600; font-style: normal; }")));
    QVERIFY(css.indexOf(QStringLiteral("'Asap Condensed'")) < css.indexOf(QStringLiteral("'orvsystem-icons'")));

    // The white window colour fills the whole image first; then the link and the two boxes.
    const QDomElement background = document.elementsByTagName(QStringLiteral("rect")).item(0).toElement();
    // Same size as the viewBox, so no edge of the image stays uncovered.
    QCOMPARE(background.attribute(QStringLiteral("width")), QStringLiteral("430"));
    QCOMPARE(background.attribute(QStringLiteral("height")), QStringLiteral("180"));
    // The colour is an attribute of the enclosing group and not of the rectangle itself.
    QCOMPARE(background.parentNode().toElement().attribute(QStringLiteral("fill")), QStringLiteral("#ffffff"));
    // Elements come in document order, which in SVG is also the painting order: the link lies
    // beneath the boxes.
    const QDomNodeList paths = document.elementsByTagName(QStringLiteral("path"));
    QCOMPARE(paths.count(), 3);
    // Drawn at zoom 1: the link's curve starts at the source's output, (100, 25) moved by the margin.
    const QDomElement link = paths.item(0).toElement();
    // The source's output is at (0 + 100, 0 + 50 / 2) = (100, 25) and the destination's input at
    // (300, 100 + 50 / 2) = (300, 125). Both control points lie halfway, at x = (100 + 300) / 2 =
    // 200, so the curve leaves and arrives horizontally.
    QCOMPARE(link.attribute(QStringLiteral("d")).simplified(), QStringLiteral("M100,25 C200,25 200,125 300,125"));
    // The scale of 1 and the margin of 15 are in the transform, which is why the path keeps the
    // view's own coordinates.
    QCOMPARE(link.parentNode().toElement().attribute(QStringLiteral("transform")),
             QStringLiteral("matrix(1,0,0,1,15,15)"));

    // A font that cannot be read does not fail the export.
    const SystemViewExports::FontFace missing{QStringLiteral("Gone"), _dir.filePath(QStringLiteral("gone.otf")),
                                              QStringLiteral("normal"), QStringLiteral("normal")};
    // Has to be announced before the export. The test also fails when the message does not arrive,
    // so this line checks the warning itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Could not open font file:")));
    // Recording and writing are called separately here, because this way the test can pass its own
    // font list.
    QVERIFY(SystemViewExports::writeSvg(SystemViewExports::recordSvg(&view, _light), path, {missing}));
    QVERIFY(document.setContent(s_fileContent(path)));
    QVERIFY(!document.documentElement().firstChildElement(QStringLiteral("defs")).text().contains(
        QStringLiteral("@font-face")));
}

void TestSystemViewExports::svgOfAHugeView()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Huge"));
    // With the margin of 15 the viewport starts at 0 and measures 19970 + 30 = 20000 by 9970 + 30
    // = 10000.
    view.rootInstance()->addInstance(s_exportBox(15, 15, 19970, 9970));
    QCOMPARE(view.rootInstance()->paintingViewport(15).size(), QSizeF(20000, 10000));
    const QString path = _dir.filePath(QStringLiteral("huge.svg"));
    QTest::ignoreMessage(QtWarningMsg, "System view \"Huge\" is too large to be exported as SVG. It will be "
                                       "scaled down to fit within 16384 pixels.");
    QVERIFY(view.exportAsSVG(path, _dark));
    QDomDocument document;
    QVERIFY(document.setContent(s_fileContent(path)));
    // The longer side is brought to 16384, a factor of 16384 / 20000 = 0.8192. The height follows
    // with 10000 × 0.8192 = 8192, so the proportions are kept.
    QCOMPARE(document.documentElement().attribute(QStringLiteral("viewBox")), QStringLiteral("0 0 16384 8192"));
}

void TestSystemViewExports::svgOfClassInstanceToolAndContainer()
{
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Bodies"));
    SystemViewRootInstance* root = view.rootInstance();
    TestClassType boilerClass(QStringLiteral("Boiler"));
    // The three kinds of instances are constructed directly, without a plug-in.
    auto* boiler = new SystemViewClassInstance(TarnelUtils::generateUUID(), &boilerClass);
    boiler->setname(QStringLiteral("Boiler 2"));
    boiler->setposition(0, 0);
    boiler->setsize(200, 120);
    auto* tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), QStringLiteral("tool-uuid"),
                                            QStringLiteral("Mixer"));
    tool->setposition(260, 0);
    tool->setsize(120, 80);
    auto* container = new SystemViewGroupToolInstance(TarnelUtils::generateUUID(), QStringLiteral("container-uuid"),
                                                      QStringLiteral("Container"));
    container->setposition(0, 200);
    container->setsize(200, 120);
    // The three bodies do not overlap: tool to the right of the boiler, container below.
    root->addInstances({boiler, tool, container});

    const QString path = _dir.filePath(QStringLiteral("bodies.svg"));
    QVERIFY(view.exportAsSVG(path, _dark));
    QDomDocument document;
    QVERIFY(document.setContent(s_fileContent(path)));
    QStringList texts;
    const QDomNodeList textElements = document.elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < textElements.count(); ++i)
        texts.append(textElements.item(i).toElement().text().simplified());
    // contains() compares whole list entries, so "Boiler 2", the instance's name, does not count
    // as "Boiler", the name of its class. On failure the texts found are printed.
    QVERIFY2(texts.contains(QStringLiteral("Boiler 2")), qPrintable(texts.join(QStringLiteral(" | "))));
    QVERIFY2(texts.contains(QStringLiteral("Boiler")), qPrintable(texts.join(QStringLiteral(" | "))));
    QVERIFY2(texts.contains(QStringLiteral("Mixer")), qPrintable(texts.join(QStringLiteral(" | "))));
}

void TestSystemViewExports::svgTitleWithMarkupCharacters()
{
    // The view's name is the image's title, as text: markup characters neither break the file nor the export.
    const QString name = QStringLiteral("A & <b> \"c\" ]]> d's");
    // The name holds the characters XML reserves, both kinds of quotes and "]]>", which would end
    // a CDATA section early.
    SystemView view(TarnelUtils::generateUUID(), name);
    view.rootInstance()->addInstance(s_exportBox(0, 0, 100, 50));
    const QString path = _dir.filePath(QStringLiteral("markup.svg"));
    QVERIFY(view.exportAsSVG(path, _light));
    QDomDocument document;
    QVERIFY(document.setContent(s_fileContent(path)));
    const QDomNodeList titles = document.documentElement().elementsByTagName(QStringLiteral("title"));
    // Searches the descendants at any depth, so a second title anywhere in the image would be
    // counted.
    QCOMPARE(titles.count(), 1);
    // The text has to come back unchanged. Had <b> been written as markup, it would be missing
    // here.
    QCOMPARE(titles.item(0).toElement().text(), name);
}

void TestSystemViewExports::fontFaceRules_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("format");

    // MIME type and format are chosen by the file's suffix. The capital WOFF2 row checks that case
    // does not matter, and a name without suffix is treated as TrueType.
    QTest::newRow("otf") << "face.otf" << "font/otf" << "opentype";
    QTest::newRow("woff") << "face.woff" << "font/woff" << "woff";
    QTest::newRow("woff2") << "face.WOFF2" << "font/woff2" << "woff2";
    QTest::newRow("ttf") << "face.ttf" << "application/font-ttf" << "truetype";
    QTest::newRow("no suffix") << "face" << "application/font-ttf" << "truetype";
}

void TestSystemViewExports::fontFaceRules()
{
    QFETCH(QString, fileName);
    QFETCH(QString, mimeType);
    QFETCH(QString, format);
    const QString path = _dir.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // No real font is needed, since the bytes are embedded without being interpreted. "glyphs" is
    // Z2x5cGhz in Base64, the text expected below.
    file.write("glyphs");
    file.close();

    const SystemViewExports::FontFace face{QStringLiteral("Face"), path, QStringLiteral("bold"),
                                           QStringLiteral("italic")};
    QCOMPARE(SystemViewExports::fontFaceRule(face),
             QStringLiteral("@font-face { font-family: 'Face'; src: url(data:%1;base64,Z2x5cGhz) format('%2'); "
                            "font-weight: bold; font-style: italic; }")
                 .arg(mimeType, format));

    // A file that cannot be read is left out; the others stay in their order.
    const SystemViewExports::FontFace missing{QStringLiteral("Gone"), _dir.filePath(QStringLiteral("gone.ttf")),
                                              QStringLiteral("normal"), QStringLiteral("normal")};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Could not open font file: .*gone.ttf")));
    // The same face is given twice on purpose: duplicates are not merged, and the unreadable one
    // between them leaves no gap or placeholder.
    const QString css = SystemViewExports::fontFaceRules({face, missing, face});
    QCOMPARE(css, SystemViewExports::fontFaceRule(face) + SystemViewExports::fontFaceRule(face));
}

void TestSystemViewExports::styleSheetPlacement()
{
    // Without "defs", one is created first in the document element.
    QDomDocument bare;
    // A document element that has a child already, so that the position of the new element can be
    // seen.
    QVERIFY(bare.setContent(QByteArray("<svg><title>t</title></svg>")));
    SystemViewExports::addStyleSheet(bare, QStringLiteral("b{}"));
    // Asked for without a name, this is the first child of whatever kind: the new element has to
    // stand before the title.
    const QDomElement createdDefs = bare.documentElement().firstChildElement();
    QCOMPARE(createdDefs.tagName(), QStringLiteral("defs"));
    QCOMPARE(createdDefs.firstChildElement(QStringLiteral("style")).text(), QStringLiteral("b{}"));

    // An existing style keeps its text (text and CDATA children in order), then a line feed.
    QDomDocument styled;
    QVERIFY(styled.setContent(
        QByteArray("<svg><g/><defs><path/><style>a{}<![CDATA[c{}]]></style><style>z{}</style></defs></svg>")));
    // Two style elements exist in this document; the first one receives the rules.
    SystemViewExports::addStyleSheet(styled, QStringLiteral("b{}"));
    const QDomElement defs = styled.documentElement().firstChildElement(QStringLiteral("defs"));
    const QDomElement style = defs.firstChildElement(QStringLiteral("style"));
    // The former text node and CDATA section are merged into one new CDATA section.
    QCOMPARE(style.childNodes().count(), 1);
    QVERIFY(style.firstChild().isCDATASection());
    // "a{}" and "c{}" are joined directly, then come the line feed and the added "b{}".
    QCOMPARE(style.text(), QStringLiteral("a{}c{}\nb{}"));
    QCOMPARE(style.nextSiblingElement(QStringLiteral("style")).text(), QStringLiteral("z{}"));
    // An existing defs element stays where it was, behind the g element.
    QCOMPARE(styled.documentElement().firstChildElement().tagName(), QStringLiteral("g"));
}

void TestSystemViewExports::handlerExportsTheCurrentView()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The handler exports the current view of its document, so a document has to be set first.
    handler.setdocument(handler.createEmptySystemDocument());
    SystemView* view = handler.document()->currentSystemView();
    QVERIFY(view != nullptr);
    view->rootInstance()->addInstance(s_exportBox(0, 0, 300, 100));

    // Empty names are refused through the handler as well.
    QVERIFY(!handler.exportCurrentSystemViewAsPDF(QString(), &_dark));
    QVERIFY(!handler.exportCurrentSystemViewAsSVG(QString(), &_dark));

    // Given without a suffix; the file is looked for as current.pdf below.
    const QString pdfPath = _dir.filePath(QStringLiteral("current"));
    const QString svgPath = _dir.filePath(QStringLiteral("current.svg"));
    bool pdfWritten = false;
    bool svgWritten = false;
    std::unique_ptr<QThread> worker(QThread::create([&]() {
        pdfWritten = handler.exportCurrentSystemViewAsPDF(pdfPath, &_dark);
        svgWritten = handler.exportCurrentSystemViewAsSVG(svgPath, &_dark);
    }));
    // As with the direct export, this thread has to process events while the worker runs.
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 20000);
    QVERIFY(pdfWritten);
    QVERIFY(svgWritten);
    QHash<QString, QString> fields;
    QCOMPARE(s_pdfPages(pdfPath + QStringLiteral(".pdf"), &fields).size(), 1);
    // The handler exports the view as a whole, so the title is the view's name.
    QCOMPARE(fields.value(QStringLiteral("Title")), view->name());
    QVERIFY(s_fileContent(svgPath).contains("<svg"));
    // instance() gives out one shared handler, which would otherwise keep this document after the
    // test.
    handler.clearCurrentDocument();
}

// Starts a GUI application, which painting text needs. The moc file is included below because
// classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestSystemViewExports)
#include "tst_systemviewexports.moc"
