// The program as delivered, end to end: each case starts the program's start-up
// (the same sequence as main(), the real main QML, the plug-ins beside it) in a
// child process under the virtual X display, in a throw-away home, and a script of
// steps drives it from inside once the window has loaded; the child prints what it
// saw as "e2e:key=value" lines that the parent checks. The run command starts the
// program itself through scripts/run.sh.

#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSGRendererInterface>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextStream>
#include <QThread>

#include <cmath>
#include <functional>

#include <signal.h>
#include <sys/types.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/crashtoken.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include "../appwindowobjects.h"
#include "global/tarnel.h"
#include "orvtestports.h"
#include "systemfilegenerator.h"
#include "tarnelstartup.h"

namespace {

constexpr int TST_E2E_TIMEOUT_MS = 90000;
const QString TST_E2E_TITLE = QStringLiteral("Orvalink Tarnel - v4.1.0-233");
const QString TST_E2E_PREFIX = QStringLiteral("e2e:");

//
// Child side: the program with a script of steps
//

void s_e2ePrint(const QString& key, const QVariant& value)
{
    QTextStream out(stdout);
    out << TST_E2E_PREFIX << key << '=' << value.toString().replace(QLatin1Char('\n'), QStringLiteral("\\n")) << '\n';
    out.flush();
}

/// The objects of the main window called @p objectName, in tree order (for the
/// checks of named parts of the window: "systemViewEditor", "mainHeaderBar", ...).
QList<QObject*> s_e2eObjectsNamed(QObject* window, const QString& objectName)
{
    QList<QObject*> named;
    for (QObject* object : AppWindowObjects::all(window)) {
        if (object->objectName() == objectName)
            named.append(object);
    }
    return named;
}

QObject* s_e2eFind(QObject* root, const QString& objectName)
{
    const QList<QObject*> named = s_e2eObjectsNamed(root, objectName);
    return named.isEmpty() ? nullptr : named.constFirst();
}

// Runs events until @p condition holds or the time runs out; whether it holds.
bool s_e2eWaitFor(const std::function<bool()>& condition, int timeoutMs = TST_E2E_TIMEOUT_MS)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Inside the event loop's own call: later deletions are not run otherwise.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return condition();
}

void s_e2eSettle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The main views with their instances (name and position) and links by kind, one line per view.
QString s_e2eSystemSnapshot()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return QString();
    QStringList lines;
    for (SystemView* view : document->mainSystemViewsAsReference().toList()) {
        QStringList instances;
        QList<SystemViewBaseInstance*> pending = view->rootInstance()->instancesByCreationOrder();
        while (!pending.isEmpty()) {
            SystemViewBaseInstance* instance = pending.takeFirst();
            instances.append(QStringLiteral("%1@%2,%3").arg(instance->name()).arg(instance->x()).arg(instance->y()));
            if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance))
                pending.append(group->instancesByCreationOrder());
        }
        instances.sort();
        QMap<int, int> links;
        for (const SystemViewLink* link : view->links())
            ++links[static_cast<int>(link->type())];
        QStringList linkCounts;
        for (auto it = links.cbegin(); it != links.cend(); ++it)
            linkCounts.append(QStringLiteral("%1x%2").arg(it.key()).arg(it.value()));
        lines.append(view->name() + QLatin1Char(':') + instances.join(QLatin1Char(' ')) + QStringLiteral(" links ")
                     + linkCounts.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('|'));
}

// What the editor shows of the current view: "<prefix>Instances" and "<prefix>Links"
// (each "<with an item>/<in the view>") and "<prefix>DrawnInstances", the instance items
// whose rectangle in @p grabbed holds pixels unlike the canvas background at its top-left
// corner (skipped without a grab).
void s_e2ePrintEditorItems(const QString& prefix, QQuickWindow* window, const QImage& grabbed)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = (document != nullptr) ? document->currentSystemView() : nullptr;
    if (view == nullptr)
        return;
    ZqObjectAssociation& association = ZqObjectAssociation::instance();
    const qreal ratio = grabbed.devicePixelRatio();
    const QColor background = grabbed.isNull() ? QColor() : grabbed.pixelColor(QPoint(window->width() / 2, window->height() - 3) * ratio);
    int instances = 0;
    int withItem = 0;
    int drawn = 0;
    QList<SystemViewBaseInstance*> pending = view->rootInstance()->instancesByCreationOrder();
    while (!pending.isEmpty()) {
        SystemViewBaseInstance* instance = pending.takeFirst();
        ++instances;
        if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance))
            pending.append(group->instancesByCreationOrder());
        auto* item = qobject_cast<QQuickItem*>(association.quickitemForObject(instance, QStringLiteral("instance")));
        if (item == nullptr)
            continue;
        ++withItem;
        if (grabbed.isNull())
            continue;
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRect rect = QRectF(scene.topLeft() * ratio, scene.size() * ratio).toAlignedRect().intersected(grabbed.rect());
        int differing = 0;
        for (int y = rect.top(); y <= rect.bottom(); y += 2) {
            for (int x = rect.left(); x <= rect.right(); x += 2)
                differing += (grabbed.pixelColor(x, y) != background) ? 1 : 0;
        }
        drawn += (differing > 20) ? 1 : 0;
    }
    // A link drawn whole has an item of its own; one that crosses a group's border is drawn
    // as pieces (to the border, then inside), whose items stand for the pieces: those links
    // are counted apart, against the link items of the window.
    int links = 0;
    int linksWithItem = 0;
    for (SystemViewLink* link : view->links()) {
        ++links;
        linksWithItem += (association.quickitemForObject(link) != nullptr) ? 1 : 0;
    }
    int linkItems = 0;
    for (QObject* object : AppWindowObjects::all(window)) {
        const QByteArray type = object->metaObject()->className();
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item != nullptr && item->isVisible() && (type.startsWith("LinkItem_QML") || type.startsWith("FrontLinkItem_QML")))
            ++linkItems;
    }
    s_e2ePrint(prefix + QStringLiteral("View"), view->name());
    s_e2ePrint(prefix + QStringLiteral("Instances"), QStringLiteral("%1/%2").arg(withItem).arg(instances));
    s_e2ePrint(prefix + QStringLiteral("Links"), QStringLiteral("%1/%2").arg(linksWithItem).arg(links));
    s_e2ePrint(prefix + QStringLiteral("LinkItems"), linkItems);
    if (!grabbed.isNull())
        s_e2ePrint(prefix + QStringLiteral("DrawnInstances"), QStringLiteral("%1/%2").arg(drawn).arg(instances));
}

// Whether every instance of the current view has its item (the editor makes them after the view shows).
bool s_e2eEditorHasEveryItem()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = (document != nullptr) ? document->currentSystemView() : nullptr;
    if (view == nullptr)
        return false;
    QList<SystemViewBaseInstance*> pending = view->rootInstance()->instancesByCreationOrder();
    while (!pending.isEmpty()) {
        SystemViewBaseInstance* instance = pending.takeFirst();
        if (ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance")) == nullptr)
            return false;
        if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance))
            pending.append(group->instancesByCreationOrder());
    }
    return true;
}

// Waits for the window to be loaded and idle with a system open; prints the state.
QQuickWindow* s_e2eWaitForWindow(QQmlApplicationEngine& engine)
{
    Tarnel& tarnel = Tarnel::instance();
    QQuickWindow* window = engine.rootObjects().isEmpty()
                               ? nullptr
                               : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (window == nullptr)
        return nullptr;
    QObject* loadingScreen = s_e2eFind(window, QStringLiteral("loadingScreen"));
    const bool ready = s_e2eWaitFor([&]() {
        return tarnel.loadingScreenIsHidden() && loadingScreen != nullptr && !loadingScreen->property("visible").toBool()
               && !tarnel.isBusy();
    });
    s_e2ePrint(QStringLiteral("ready"), ready);
    return window;
}

// The window once its content has faded in and the editor shows an item for every
// instance of the current view; null (the child ends with 3) without a window.
QQuickWindow* s_e2eWaitForEditor(QQmlApplicationEngine& engine)
{
    QQuickWindow* window = s_e2eWaitForWindow(engine);
    if (window == nullptr) {
        QCoreApplication::exit(3);
        return nullptr;
    }
    s_e2eSettle(800);
    s_e2eWaitFor(s_e2eEditorHasEveryItem, 20000);
    s_e2eSettle(300);
    return window;
}

// What a grab shows inside @p item's rectangle: "<prefix>Pixels", "<prefix>Differing"
// (pixels unlike @p background) and "<prefix>Colours" (distinct colours). For the rows
// of the window: the menu bar, the header bars.
void s_e2ePrintDrawnRow(const QString& prefix, const QImage& grabbed, QQuickItem* item, const QColor& background)
{
    const qreal ratio = grabbed.devicePixelRatio();
    int differing = 0;
    int pixels = 0;
    QSet<QRgb> colours;
    if (item != nullptr && !grabbed.isNull()) {
        const QRectF row = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRect rect = QRectF(row.topLeft() * ratio, row.size() * ratio).toAlignedRect().intersected(grabbed.rect());
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb pixel = grabbed.pixel(x, y);
                ++pixels;
                colours.insert(pixel);
                differing += (QColor(pixel).rgb() != background.rgb()) ? 1 : 0;
            }
        }
    }
    s_e2ePrint(prefix + QStringLiteral("Pixels"), pixels);
    s_e2ePrint(prefix + QStringLiteral("Differing"), differing);
    s_e2ePrint(prefix + QStringLiteral("Colours"), colours.size());
}

// What the window shows at first: its title, menus, system and named parts, and a grab.
void s_e2eSmokeChecks(QQuickWindow* window)
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    s_e2ePrint(QStringLiteral("openGL"), window->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL);
    s_e2ePrint(QStringLiteral("title"), window->title());
    s_e2ePrint(QStringLiteral("visible"), window->isVisible());
    s_e2ePrint(QStringLiteral("loadingScreenVisible"), s_e2eFind(window, QStringLiteral("loadingScreen"))->property("visible"));
    s_e2ePrint(QStringLiteral("path"), tarnel.currentSystemFilePath());
    s_e2ePrint(QStringLiteral("changes"), handler.hasChanges());
    s_e2ePrint(QStringLiteral("system"), s_e2eSystemSnapshot());

    // The menus and their entries ("-" for a separator).
    QObject* menuBar = s_e2eFind(window, QStringLiteral("menuBar"));
    QStringList titles;
    if (menuBar != nullptr) {
        QQmlListReference menus(menuBar, "menus");
        for (qsizetype i = 0; i < menus.count(); ++i) {
            QObject* menu = menus.at(i);
            const QString title = menu->property("title").toString();
            titles.append(title);
            const QStringList entries = AppWindowObjects::menuEntries(menu);
            s_e2ePrint(QStringLiteral("menu.") + title, entries.join(QLatin1Char('|')));
        }
    }
    s_e2ePrint(QStringLiteral("menus"), titles.join(QLatin1Char('|')));

    // The named parts of the window, counted.
    for (const QString& name : {QStringLiteral("systemViewEditor"), QStringLiteral("mainHeaderBar"),
                                QStringLiteral("subHeaderBar"), QStringLiteral("busyOverlay")})
        s_e2ePrint(QStringLiteral("objects.") + name, s_e2eObjectsNamed(window, name).size());

    // The grab: the menu row against the window's background, the window's centre.
    const QImage grabbed = window->grabWindow();
    const qreal ratio = grabbed.devicePixelRatio();
    s_e2ePrintDrawnRow(QStringLiteral("menuRow"), grabbed, qobject_cast<QQuickItem*>(menuBar), window->color());
    for (const QString& bar : {QStringLiteral("mainHeaderBar"), QStringLiteral("subHeaderBar")})
        s_e2ePrintDrawnRow(bar, grabbed, qobject_cast<QQuickItem*>(s_e2eFind(window, bar)), window->color());
    s_e2ePrintEditorItems(QStringLiteral("editor"), window, grabbed);
    QObject* overlay = s_e2eFind(window, QStringLiteral("busyOverlay"));
    s_e2ePrint(QStringLiteral("overlayVisible"), overlay != nullptr && overlay->property("visible").toBool());
    s_e2ePrint(QStringLiteral("overlayOpacity"), overlay != nullptr ? overlay->property("opacity").toDouble() : -1.0);
    // The busy logo (orange) would sit right above the centre.
    const QColor centre = grabbed.isNull() ? QColor() : grabbed.pixelColor((QPointF(window->width() / 2.0, window->height() / 2.0 - 7) * ratio).toPoint());
    s_e2ePrint(QStringLiteral("centreIsLogo"), centre.red() > 200 && centre.blue() < 120);
}

// Opens @p path through the controller and waits until it is done.
void s_e2eOpen(const QString& path)
{
    Tarnel& tarnel = Tarnel::instance();
    Q_EMIT tarnel.openFile(path, false);
    s_e2eWaitFor([&tarnel]() { return tarnel.isBusy(); }, 2000);
    s_e2eWaitFor([&tarnel]() { return !tarnel.isBusy(); });
}

// "Save As..." to @p path, the dialog answered through the controller's seam; whether it was saved.
bool s_e2eSaveAs(const QString& path)
{
    Tarnel& tarnel = Tarnel::instance();
    int saved = 0;
    QMetaObject::Connection connection = QObject::connect(&tarnel, &Tarnel::systemSaved, [&saved]() { ++saved; });
    Tarnel::setFileDialogHandler([path](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        return path;
    });
    Q_EMIT tarnel.saveAs();
    s_e2eWaitFor([&saved, &tarnel]() { return saved > 0 && !tarnel.isBusy(); });
    Tarnel::setFileDialogHandler(nullptr);
    QObject::disconnect(connection);
    return saved == 1;
}

// The first start: what is shown, a broken file that changes nothing, a save and reopen.
void s_e2eSmokeScript(QQmlApplicationEngine& engine)
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QQuickWindow* window = s_e2eWaitForEditor(engine);
    if (window == nullptr)
        return;
    s_e2eSmokeChecks(window);

    // The second main view, chosen as the header's selector does.
    if (SystemDocument* document = handler.document()) {
        const QList<SystemView*> views = document->mainSystemViewsAsReference().toList();
        SystemView* shown = document->currentSystemView();
        if (views.size() > 1) {
            handler.selectSystemView(views.at(1));
            s_e2eSettle(800);
            s_e2eWaitFor(s_e2eEditorHasEveryItem, 20000);
            s_e2ePrintEditorItems(QStringLiteral("second"), window, QImage());
            handler.selectSystemView(shown);
            s_e2eSettle(300);
        }
    }

    // A copy of the example cut in the middle: the error dialog, the example untouched.
    const QString work = qEnvironmentVariable("TST_E2E_WORK");
    const QString examplePath = tarnel.currentSystemFilePath();
    QFile example(examplePath);
    const QString cut = QDir(work).filePath(QStringLiteral("Cut.orvsystem"));
    QFile cutFile(cut);
    if (example.open(QIODevice::ReadOnly) && cutFile.open(QIODevice::WriteOnly)) {
        const QByteArray content = example.readAll();
        cutFile.write(content.left(content.size() / 2));
        cutFile.close();
    }
    const bool changesBefore = handler.hasChanges();
    s_e2eOpen(cut);
    QObject* detailed = s_e2eFind(window, QStringLiteral("detailedFileErrorPopup"));
    s_e2eWaitFor([detailed]() { return detailed != nullptr && detailed->property("opened").toBool(); }, 10000);
    s_e2ePrint(QStringLiteral("bad.opened"), detailed != nullptr && detailed->property("opened").toBool());
    s_e2ePrint(QStringLiteral("bad.text"), detailed != nullptr ? detailed->property("text") : QVariant());
    s_e2ePrint(QStringLiteral("bad.details"), detailed != nullptr ? detailed->property("detailedText") : QVariant());
    s_e2ePrint(QStringLiteral("bad.path"), tarnel.currentSystemFilePath());
    s_e2ePrint(QStringLiteral("bad.changesKept"), handler.hasChanges() == changesBefore);
    s_e2ePrint(QStringLiteral("bad.system"), s_e2eSystemSnapshot());
    if (detailed != nullptr)
        QMetaObject::invokeMethod(detailed, "close");
    s_e2eWaitFor([detailed]() { return detailed == nullptr || !detailed->property("visible").toBool(); }, 10000);

    // Save As, open the saved file again, save once more.
    const QString first = QDir(work).filePath(QStringLiteral("First.orvsystem"));
    const QString second = QDir(work).filePath(QStringLiteral("Second.orvsystem"));
    s_e2ePrint(QStringLiteral("saved.first"), s_e2eSaveAs(first));
    s_e2ePrint(QStringLiteral("saved.system"), s_e2eSystemSnapshot());
    s_e2eOpen(first);
    s_e2ePrint(QStringLiteral("reopened.path"), tarnel.currentSystemFilePath());
    s_e2ePrint(QStringLiteral("reopened.system"), s_e2eSystemSnapshot());
    s_e2ePrint(QStringLiteral("saved.second"), s_e2eSaveAs(second));

    // A large generated system opened, saved and imported. The work blocks the event loop:
    // what the screen shows meanwhile is grabbed from the display when the controller
    // reports the document opened or saved, before its work has returned.
    const QString large = QDir(work).filePath(QStringLiteral("Large.orvsystem"));
    QFile largeFile(large);
    if (largeFile.open(QIODevice::WriteOnly)) {
        largeFile.write(QJsonDocument(SystemFileGenerator::generate(3000, 5)).toJson(QJsonDocument::Compact));
        largeFile.close();
    }
    QString stage;
    const auto grabWhileBusy = [&stage, &tarnel, window]() {
        if (stage.isEmpty())
            return;
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        const qreal ratio = shown.devicePixelRatio();
        const QColor centre = shown.pixelColor((QPointF(window->width() / 2.0, window->height() / 2.0 - 7) * ratio).toPoint());
        const QColor corner = shown.pixelColor((QPointF(20, window->height() - 20) * ratio).toPoint());
        s_e2ePrint(stage, tarnel.isBusy() && centre.red() > 200 && centre.blue() < 120 && corner.lightness() < 40);
        stage.clear();
    };
    const QMetaObject::Connection opened = QObject::connect(&tarnel, &Tarnel::systemDocumentOpened, grabWhileBusy);
    const QMetaObject::Connection savedLarge = QObject::connect(&tarnel, &Tarnel::systemSaved, grabWhileBusy);
    stage = QStringLiteral("busy.open");
    s_e2eOpen(large);
    stage = QStringLiteral("busy.save");
    s_e2eSaveAs(QDir(work).filePath(QStringLiteral("LargeSaved.orvsystem")));
    stage = QStringLiteral("busy.import");
    Tarnel::setFileDialogHandler([large](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        return large;
    });
    Q_EMIT tarnel.importSystem();
    s_e2eWaitFor([&tarnel]() { return tarnel.isBusy(); }, 2000);
    s_e2eWaitFor([&tarnel]() { return !tarnel.isBusy(); });
    Tarnel::setFileDialogHandler(nullptr);
    QObject::disconnect(opened);
    QObject::disconnect(savedLarge);
    s_e2eSettle(700);
    QObject* overlay = s_e2eFind(window, QStringLiteral("busyOverlay"));
    s_e2ePrint(QStringLiteral("busy.overlayGone"), overlay != nullptr && !overlay->property("visible").toBool()
                                                      && overlay->property("opacity").toDouble() == 0.0);
    QCoreApplication::exit(0);
}

// The code points of the texts below @p root (plain or rich) that the font they are drawn
// with lacks: each would show as a missing-glyph box. Blanks and line ends are not drawn.
QStringList s_e2eMissingGlyphs(QObject* root)
{
    QStringList missing;
    for (QObject* object : AppWindowObjects::all(root)) {
        if (!object->inherits("QQuickText") || !object->property("visible").toBool())
            continue;
        const QString text = object->property("text").toString();
        const QFont font = object->property("font").value<QFont>();
        QTextDocument document;
        document.setDefaultFont(font);
        if (object->property("textFormat").toInt() == Qt::RichText)
            document.setHtml(text);
        else
            document.setPlainText(text);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextFragment part = fragment.fragment();
                QFont partFont = font;
                const QStringList families = part.charFormat().fontFamilies().toStringList();
                if (!families.isEmpty())
                    partFont.setFamilies(families);
                const QFontMetrics metrics(partFont);
                for (const char32_t codePoint : part.text().toUcs4()) {
                    if (QChar::isSpace(codePoint) || codePoint == QChar::LineSeparator || codePoint == QChar::ParagraphSeparator)
                        continue;
                    if (!metrics.inFontUcs4(codePoint))
                        missing.append(QStringLiteral("U+%1 in '%2'").arg(uint(codePoint), 4, 16, QLatin1Char('0')).arg(text.left(60)));
                }
            }
        }
    }
    return missing;
}

// Real pointer and key events through the X server (XTEST), as a user's hand makes them.
void s_e2eXdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
    s_e2eSettle(60);
}

// Moves the pointer to @p target (screen coordinates) in a few steps, so that hover follows.
void s_e2ePointerTo(const QPointF& target)
{
    const QPointF start = QCursor::pos();
    constexpr int steps = 6;
    for (int step = 1; step <= steps; ++step) {
        const QPointF at = start + (target - start) * step / steps;
        s_e2eXdotool({QStringLiteral("mousemove"), QString::number(qRound(at.x())), QString::number(qRound(at.y()))});
    }
    s_e2eSettle(200);
}

QPointF s_e2eCentre(QQuickItem* item)
{
    return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
}

// Clicks the middle of @p item with the pointer.
void s_e2eClick(QQuickItem* item)
{
    s_e2ePointerTo(s_e2eCentre(item));
    s_e2eXdotool({QStringLiteral("click"), QStringLiteral("1")});
    s_e2eSettle(300);
}

// The window as drawn on the display, saved in $TST_E2E_SCREENSHOTS (when set) to be looked at.
void s_e2eScreenshot(QQuickWindow* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TST_E2E_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->screen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Whether the editor's view shows what a fit of it shows: the target zoom and origin of its
// plane stay where a fit asked now puts them.
void s_e2ePrintFitted(const QString& prefix, QQuickWindow* window)
{
    QObject* canvas = s_e2eFind(window, QStringLiteral("systemViewEditorCanvas"));
    QObject* plane = canvas != nullptr ? s_e2eFind(canvas, QStringLiteral("plane")) : nullptr;
    if (plane == nullptr) {
        s_e2ePrint(prefix + QStringLiteral("Fitted"), QStringLiteral("no plane"));
        return;
    }
    const auto state = [plane]() {
        return QStringLiteral("%1 %2 %3")
            .arg(plane->property("targetZoom").toDouble(), 0, 'f', 4)
            .arg(plane->property("targetOriginX").toDouble(), 0, 'f', 1)
            .arg(plane->property("targetOriginY").toDouble(), 0, 'f', 1);
    };
    const QString shown = state();
    QMetaObject::invokeMethod(canvas, "fitAllInView", Q_ARG(QVariant, 1));
    const QString fitted = state();
    s_e2ePrint(prefix + QStringLiteral("Shown"), shown);
    s_e2ePrint(prefix + QStringLiteral("FittedState"), fitted);
    s_e2eSettle(600);
}

// A large system with an unsaved change, saved again and again until the parent kills the process.
void s_e2eSaveLoopScript(QQmlApplicationEngine& engine)
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (s_e2eWaitForWindow(engine) == nullptr) {
        QCoreApplication::exit(3);
        return;
    }
    // The crash data of an earlier kill is declined, as a user answering NO would.
    QObject* popup = s_e2eFind(engine.rootObjects().constFirst(), QStringLiteral("crashRecoveryPopup"));
    if (tarnel.crashReport() != nullptr && popup != nullptr) {
        s_e2eWaitFor([popup]() { return popup->property("opened").toBool(); });
        if (QObject* no = s_e2eFind(popup, QStringLiteral("firstButton")))
            QMetaObject::invokeMethod(no, "clicked");
        s_e2eWaitFor([&tarnel]() { return tarnel.crashReport() == nullptr && !tarnel.isBusy(); });
    }
    const QString path = qEnvironmentVariable("TST_E2E_FILE");
    s_e2eOpen(path);
    s_e2ePrint(QStringLiteral("opened"), tarnel.currentSystemFilePath() == path);
    handler.createSystemView();
    s_e2ePrint(QStringLiteral("changes"), handler.hasChanges());
    // The unsaved change is in the crash data before the first save.
    const QString token = QDir(CrashToken::directoryPath()).filePath(CrashToken::TOKEN_FILE_NAME);
    const auto unsavedInCrashData = [&token]() {
        QFile file(token);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QJsonObject system = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("system")).toObject();
        return system.value(QStringLiteral("had_unsaved_changes")).toBool();
    };
    QElapsedTimer crashDataClock;
    crashDataClock.start();
    // The editor may still be making the items of the fitted view when the crash data's timer is due.
    s_e2ePrint(QStringLiteral("crashData"), s_e2eWaitFor(unsavedInCrashData, Tarnel::CRASH_DATA_SAVE_DELAY_MS + 60000));
    s_e2ePrint(QStringLiteral("crashDataMs"), crashDataClock.elapsed());

    int saved = 0;
    QObject::connect(&tarnel, &Tarnel::systemSaved, [&saved]() { ++saved; });
    const int saves = qEnvironmentVariableIntValue("TST_E2E_SAVES");
    for (int round = 1; saves == 0 || round <= saves; ++round) {
        QElapsedTimer clock;
        s_e2ePrint(QStringLiteral("saving"), round);
        clock.start();
        Q_EMIT tarnel.save();
        s_e2eWaitFor([&saved, round, &tarnel]() { return saved >= round && !tarnel.isBusy(); });
        s_e2ePrint(QStringLiteral("savedMs"), clock.elapsed());
        // The same content each time: written again as a change would be.
        handler.sethasNonUndoableChanges(true);
    }
    QCoreApplication::exit(0);
}

// The start after a crash: the recovery popup, answered YES.
void s_e2eRecoveryScript(QQmlApplicationEngine& engine)
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QQuickWindow* window = engine.rootObjects().isEmpty()
                               ? nullptr
                               : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    QObject* popup = window != nullptr ? s_e2eFind(window, QStringLiteral("crashRecoveryPopup")) : nullptr;
    if (popup == nullptr) {
        QCoreApplication::exit(3);
        return;
    }
    s_e2ePrint(QStringLiteral("popupOpened"), s_e2eWaitFor([popup]() { return popup->property("opened").toBool(); }));
    s_e2eSettle(300);
    s_e2ePrint(QStringLiteral("popupMissingGlyphs"), s_e2eMissingGlyphs(popup).join(QLatin1Char('|')));
    s_e2eScreenshot(window, QStringLiteral("recovery"));
    auto* yes = qobject_cast<QQuickItem*>(s_e2eFind(popup, QStringLiteral("secondButton")));
    s_e2ePrint(QStringLiteral("yesText"), yes != nullptr ? yes->property("text") : QVariant());
    if (yes != nullptr)
        QMetaObject::invokeMethod(yes, "clicked");
    s_e2eWaitFor([popup, &tarnel]() { return !popup->property("visible").toBool() && tarnel.crashReport() == nullptr; });
    s_e2eWaitFor([&tarnel]() { return tarnel.loadingScreenIsHidden() && !tarnel.isBusy(); });
    SystemDocument* document = handler.document();
    s_e2ePrint(QStringLiteral("name"), document != nullptr ? document->name() : QString());
    s_e2ePrint(QStringLiteral("changes"), handler.hasChanges());
    s_e2ePrint(QStringLiteral("path"), tarnel.currentSystemFilePath());
    s_e2ePrint(QStringLiteral("views"), document != nullptr ? document->mainSystemViewsAsReference().count() : 0);
    QCoreApplication::exit(0);
}

SystemViewClassInstance* s_e2eClassInstanceNamed(const QString& name)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = (document != nullptr) ? document->currentSystemView() : nullptr;
    if (view == nullptr)
        return nullptr;
    for (SystemViewClassInstance* instance : view->getAllClassInstances()) {
        if (instance->name() == name)
            return instance;
    }
    return nullptr;
}

QQuickItem* s_e2eItemOf(QObject* instance)
{
    return qobject_cast<QQuickItem*>(ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance")));
}

// The palette of a running agent opened from its action row, its mute and freeze
// switches, and its close button, all with the pointer.
void s_e2ePaletteSteps(QQuickWindow* window)
{
    SystemViewClassInstance* instance = s_e2eClassInstanceNamed(QStringLiteral("controller"));
    QQuickItem* item = instance != nullptr ? s_e2eItemOf(instance) : nullptr;
    QObject* overlay = s_e2eFind(window, QStringLiteral("hoveredClassOverlay"));
    auto* button = overlay != nullptr ? qobject_cast<QQuickItem*>(s_e2eFind(overlay, QStringLiteral("paletteButton"))) : nullptr;
    if (item == nullptr || button == nullptr) {
        s_e2ePrint(QStringLiteral("palette.opened"), QStringLiteral("no controller or no palette button"));
        return;
    }
    // Onto the instance from below its header, then up to the action row above it.
    s_e2ePointerTo(item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)));
    s_e2ePointerTo(item->mapToGlobal(QPointF(item->width() / 2, 12)));
    s_e2eWaitFor([button]() { return button->isVisible() && button->width() > 0; }, 10000);
    s_e2eClick(button);
    QObject* palettes = s_e2eFind(window, QStringLiteral("palettes"));
    QQuickItem* palette = nullptr;
    s_e2eWaitFor([palettes, &palette]() {
        if (palettes == nullptr || palettes->property("count").toInt() != 1)
            return false;
        QObject* object = nullptr;
        QMetaObject::invokeMethod(palettes, "objectAt", Q_RETURN_ARG(QObject*, object), Q_ARG(int, 0));
        palette = qobject_cast<QQuickItem*>(object);
        return palette != nullptr && palette->isVisible() && palette->opacity() == 1.0;
    }, 10000);
    s_e2ePrint(QStringLiteral("palette.opened"), palette != nullptr && palette->isVisible());
    if (palette == nullptr)
        return;
    s_e2ePrint(QStringLiteral("palette.layer"), palette->parentItem() != nullptr ? palette->parentItem()->objectName() : QString());
    const QRectF onScreen(palette->mapToGlobal(QPointF(0, 0)), palette->size());
    s_e2ePrint(QStringLiteral("palette.inWindow"), QRectF(window->position(), window->size()).contains(onScreen));
    auto* mute = qobject_cast<QQuickItem*>(s_e2eFind(palette, QStringLiteral("muteToggle")));
    auto* freeze = qobject_cast<QQuickItem*>(s_e2eFind(palette, QStringLiteral("freezeToggle")));
    RunningAgentInfo* agent = instance->runningAgentsInfoAsReference().count() > 0
                                  ? instance->runningAgentsInfoAsReference().toList().constFirst()
                                  : nullptr;
    s_e2ePrint(QStringLiteral("palette.agent"), agent != nullptr);
    if (mute == nullptr || freeze == nullptr || agent == nullptr)
        return;
    s_e2eClick(mute);
    s_e2ePrint(QStringLiteral("palette.muted"), s_e2eWaitFor([agent]() { return agent->isMuted(); }, 15000));
    s_e2eSettle(300);
    s_e2eScreenshot(window, QStringLiteral("palette-muted"));
    s_e2eClick(freeze);
    s_e2ePrint(QStringLiteral("palette.frozen"), s_e2eWaitFor([agent]() { return agent->isFrozen(); }, 15000));
    s_e2eClick(freeze);
    s_e2eClick(mute);
    s_e2ePrint(QStringLiteral("palette.released"),
               s_e2eWaitFor([agent]() { return !agent->isFrozen() && !agent->isMuted(); }, 15000));
    auto* close = qobject_cast<QQuickItem*>(s_e2eFind(palette, QStringLiteral("closeButton")));
    if (close != nullptr)
        s_e2eClick(close);
    s_e2ePrint(QStringLiteral("palette.closed"),
               s_e2eWaitFor([palettes]() { return palettes->property("count").toInt() == 0; }, 10000));
}

// A drag of an instance that is not on top, with the pointer, and one Ctrl+Z.
void s_e2eDragSteps()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = (document != nullptr) ? document->currentSystemView() : nullptr;
    if (view == nullptr)
        return;
    SystemViewBaseInstance* lowest = nullptr;
    double highestZ = -1e300;
    for (SystemViewBaseInstance* instance : view->rootInstance()->instancesByCreationOrder()) {
        if (qobject_cast<SystemViewClassInstance*>(instance) == nullptr)
            continue;
        highestZ = std::max(highestZ, instance->z());
        if (lowest == nullptr || instance->z() < lowest->z())
            lowest = instance;
    }
    QQuickItem* item = lowest != nullptr ? s_e2eItemOf(lowest) : nullptr;
    if (item == nullptr)
        return;
    UndoRedo& undo = UndoRedo::instance();
    const int index = undo.index();
    const QPointF position(lowest->x(), lowest->y());
    const double z = lowest->z();
    s_e2ePrint(QStringLiteral("drag.lower"), z < highestZ);
    const QPointF grip = item->mapToGlobal(QPointF(item->width() / 2, 14));
    s_e2ePointerTo(grip);
    s_e2eXdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    s_e2ePointerTo(grip + QPointF(70, 45));
    s_e2eXdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    s_e2eSettle(500);
    s_e2ePrint(QStringLiteral("drag.moved"), QPointF(lowest->x(), lowest->y()) != position);
    s_e2ePrint(QStringLiteral("drag.raised"), lowest->z() > z);
    s_e2ePrint(QStringLiteral("drag.steps"), undo.index() - index);
    s_e2eXdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    s_e2eWaitFor([&undo, index]() { return undo.index() <= index; }, 5000);
    s_e2eSettle(300);
    s_e2ePrint(QStringLiteral("drag.undone"), undo.index() == index && QPointF(lowest->x(), lowest->y()) == position
                                                  && lowest->z() == z);
}

// What a user meets: the first start on a small screen connected as asked on the command
// line, the example fitted, the palette of a running agent, a drag undone, the preferences,
// and a SysML model opened from the File menu.
void s_e2eUserPathsScript(QQmlApplicationEngine& engine)
{
    Tarnel& tarnel = Tarnel::instance();
    QQuickWindow* window = s_e2eWaitForEditor(engine);
    if (window == nullptr)
        return;
    s_e2eSettle(300);
    const QRect frame = window->frameGeometry();
    const QRect available = window->screen()->availableGeometry();
    s_e2ePrint(QStringLiteral("window"), QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
    s_e2ePrint(QStringLiteral("screen"), QStringLiteral("%1,%2 %3x%4").arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height()));
    s_e2ePrint(QStringLiteral("windowInside"), available.contains(frame));
    s_e2ePrintFitted(QStringLiteral("start"), window);

    // Connected as the command line asked, the example's agents seen running.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = document != nullptr ? document->currentSystemView() : nullptr;
    const int agents = qEnvironmentVariableIntValue("TST_E2E_AGENTS");
    s_e2eWaitFor([view, agents]() {
        return NetworkConfiguration::instance().isConnected() && view != nullptr && view->runningAgentsCount() >= agents;
    }, 30000);
    s_e2eSettle(2500);
    s_e2ePrint(QStringLiteral("connected"), NetworkConfiguration::instance().isConnected());
    s_e2ePrint(QStringLiteral("runningAgents"), view != nullptr ? view->runningAgentsCount() : -1);
    s_e2eScreenshot(window, QStringLiteral("first-start"));

    // Without a window manager the window takes the pointer's hover once it was clicked
    // (as a user clicks into a window first): a click on the canvas's empty corner.
    if (auto* canvas = qobject_cast<QQuickItem*>(s_e2eFind(window, QStringLiteral("systemViewEditorCanvas")))) {
        s_e2ePointerTo(canvas->mapToGlobal(QPointF(canvas->width() - 30, canvas->height() - 30)));
        s_e2eXdotool({QStringLiteral("click"), QStringLiteral("1")});
        s_e2eSettle(300);
    }
    s_e2ePaletteSteps(window);
    s_e2eDragSteps();

    // The preferences: every text drawn with a glyph of its font.
    auto* content = qobject_cast<QQuickItem*>(s_e2eFind(window, QStringLiteral("contentLoader")));
    QObject* preferences = s_e2eFind(window, QStringLiteral("preferencesPopup"));
    if (content != nullptr && preferences != nullptr) {
        QObject* contentItem = content->property("item").value<QObject*>();
        QMetaObject::invokeMethod(contentItem, "openPreferences");
        s_e2eWaitFor([preferences]() { return preferences->property("opened").toBool(); }, 10000);
        s_e2eSettle(500);
        s_e2ePrint(QStringLiteral("preferences.opened"), preferences->property("opened").toBool());
        s_e2ePrint(QStringLiteral("preferences.missingGlyphs"), s_e2eMissingGlyphs(preferences).join(QLatin1Char('|')));
        s_e2eScreenshot(window, QStringLiteral("preferences"));
        QMetaObject::invokeMethod(preferences, "close");
        s_e2eWaitFor([preferences]() { return !preferences->property("visible").toBool(); }, 10000);
    }

    // A SysML model from the File menu's "Open a SysML v2 model...": the converter's warnings,
    // the system named after the file, the view fitted.
    const QString model = qEnvironmentVariable("TST_E2E_MODEL");
    Tarnel::setFileDialogHandler([model](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        return model;
    });
    QObject* menuBar = s_e2eFind(window, QStringLiteral("menuBar"));
    if (menuBar != nullptr)
        QMetaObject::invokeMethod(menuBar, "openModelweave");
    else
        Q_EMIT tarnel.openModelweave();
    // The example's unsaved changes: "DO NOT SAVE".
    QObject* savePrompt = s_e2eFind(window, QStringLiteral("windowSaveChangesPopup"));
    if (savePrompt != nullptr && s_e2eWaitFor([savePrompt]() { return savePrompt->property("opened").toBool(); }, 3000)) {
        s_e2eSettle(400);
        if (auto* discard = qobject_cast<QQuickItem*>(s_e2eFind(savePrompt, QStringLiteral("discardButton"))))
            s_e2eClick(discard);
    }
    s_e2eWaitFor([&tarnel]() { return tarnel.isBusy(); }, 2000);
    s_e2eWaitFor([&tarnel]() { return !tarnel.isBusy(); });
    Tarnel::setFileDialogHandler(nullptr);
    QObject* detailed = s_e2eFind(window, QStringLiteral("detailedFileErrorPopup"));
    s_e2eWaitFor([detailed]() { return detailed != nullptr && detailed->property("opened").toBool(); }, 10000);
    s_e2ePrint(QStringLiteral("sysml.popup"), detailed != nullptr && detailed->property("opened").toBool());
    s_e2ePrint(QStringLiteral("sysml.details"), detailed != nullptr ? detailed->property("detailedText") : QVariant());
    document = SystemDocumentHandler::instance().document();
    s_e2ePrint(QStringLiteral("sysml.name"), document != nullptr ? document->name() : QString());
    s_e2ePrint(QStringLiteral("sysml.instances"), document != nullptr && document->currentSystemView() != nullptr
                                                      ? document->currentSystemView()->getAllClassInstances().size()
                                                      : -1);
    if (detailed != nullptr)
        QMetaObject::invokeMethod(detailed, "close");
    s_e2eWaitFor([detailed]() { return detailed == nullptr || !detailed->property("visible").toBool(); }, 10000);
    s_e2eWaitFor(s_e2eEditorHasEveryItem, 20000);
    s_e2eSettle(800);
    s_e2ePrintFitted(QStringLiteral("sysml"), window);
    s_e2eScreenshot(window, QStringLiteral("sysml"));
    QCoreApplication::exit(0);
}

int s_e2eRunProgram(int& argc, char** argv, const QString& script)
{
    return TarnelStartup::run(argc, argv, QUrl(QStringLiteral("qrc:/qml/main.qml")),
                              [script](QQmlApplicationEngine& engine) {
                                  QTimer::singleShot(0, &engine, [script, &engine]() {
                                      if (script == QLatin1String("smoke"))
                                          s_e2eSmokeScript(engine);
                                      else if (script == QLatin1String("saveLoop"))
                                          s_e2eSaveLoopScript(engine);
                                      else if (script == QLatin1String("recovery"))
                                          s_e2eRecoveryScript(engine);
                                      else if (script == QLatin1String("userPaths"))
                                          s_e2eUserPathsScript(engine);
                                      else
                                          QCoreApplication::exit(4);
                                  });
                              });
}

//
// Parent side
//

// What a child printed: the last value of each key.
struct EndToEndRun
{
    QHash<QString, QString> values;
    QString output;
    int exitCode = -1;
    bool crashed = false;

    QString operator[](const QString& key) const { return values.value(key); }
};

void s_e2eParse(EndToEndRun& run, const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(TST_E2E_PREFIX))
            continue;
        const qsizetype equal = line.indexOf(QLatin1Char('='));
        if (equal > 0)
            run.values.insert(line.mid(TST_E2E_PREFIX.size(), equal - TST_E2E_PREFIX.size()), line.mid(equal + 1));
    }
}

QByteArray s_e2eRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A throw-away home with its run folder.
QProcessEnvironment s_e2eEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("run")));
    QDir(home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

// Files below @p folder whose name matches @p pattern.
QStringList s_e2eFilesBelow(const QString& folder, const QString& pattern)
{
    QStringList files;
    QDirIterator it(folder, {pattern}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void firstStartShowsTheExample();
    void killedDuringASave();
    void runCommand();
    void userPathsOnASmallScreen();
    void helpWithoutADisplay();
    void cleanup();

private:
    QString _newHome();
    /// A display of its own for one case, of @p size ("1280x800"); its name (":N"), or empty.
    QString _startScreen(const QString& size);
    /// Starts the program with @p script in @p home; @p onLine sees each printed line
    /// as it comes and may end the run by returning false (the child is then killed).
    EndToEndRun _run(const QString& home, const QString& script, const QHash<QString, QString>& environment = {},
                     const std::function<bool(QProcess&, const QString&)>& onLine = {},
                     const QStringList& arguments = {});

    QList<QSharedPointer<QTemporaryDir>> _homes;
    QList<QSharedPointer<QProcess>> _processes;
};


void TestEndToEnd::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "runs under a virtual X display (xvfb-run)");
}


void TestEndToEnd::cleanup()
{
    for (const QSharedPointer<QProcess>& process : std::as_const(_processes)) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    _processes.clear();
}


QString TestEndToEnd::_startScreen(const QString& size)
{
    auto xvfb = QSharedPointer<QProcess>::create();
    _processes.append(xvfb);
    xvfb->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), size + QStringLiteral("x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
    QString number;
    QElapsedTimer clock;
    clock.start();
    while (!number.endsWith(QLatin1Char('\n')) && clock.elapsed() < 20000 && xvfb->waitForReadyRead(1000))
        number += QString::fromLatin1(xvfb->readAllStandardOutput());
    number = number.trimmed();
    return number.isEmpty() ? QString() : QLatin1Char(':') + number;
}


QString TestEndToEnd::_newHome()
{
    auto home = QSharedPointer<QTemporaryDir>::create();
    _homes.append(home);
    return home->isValid() ? home->path() : QString();
}


EndToEndRun TestEndToEnd::_run(const QString& home, const QString& script, const QHash<QString, QString>& environment,
                               const std::function<bool(QProcess&, const QString&)>& onLine,
                               const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment childEnvironment = s_e2eEnvironment(home);
    childEnvironment.insert(QStringLiteral("TST_E2E_SCRIPT"), script);
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        childEnvironment.insert(it.key(), it.value());
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    EndToEndRun run;
    QString pending;
    bool stopped = false;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 6 * TST_E2E_TIMEOUT_MS) {
        const bool finished = child.waitForFinished(5) || child.state() == QProcess::NotRunning;
        pending += QString::fromUtf8(child.readAllStandardOutput());
        qsizetype end;
        while (!stopped && (end = pending.indexOf(QLatin1Char('\n'))) >= 0) {
            const QString line = pending.left(end);
            pending.remove(0, end + 1);
            run.output += line + QLatin1Char('\n');
            s_e2eParse(run, line);
            if (onLine && line.startsWith(TST_E2E_PREFIX) && !onLine(child, line.mid(TST_E2E_PREFIX.size())))
                stopped = true;
        }
        if (finished || stopped)
            break;
    }
    if (child.state() != QProcess::NotRunning) {
        if (!stopped)
            qWarning("end-to-end child timed out");
        child.kill();
        child.waitForFinished(10000);
    }
    run.output += pending + QString::fromUtf8(child.readAllStandardOutput());
    s_e2eParse(run, pending);
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    run.crashed = child.exitStatus() != QProcess::NormalExit;
    run.exitCode = run.crashed ? -1 : child.exitCode();
    if (run.exitCode != 0 && !stopped)
        qWarning().noquote() << "child output:" << run.output.right(4000) << errors.right(4000);
    return run;
}


void TestEndToEnd::firstStartShowsTheExample()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const EndToEndRun run = _run(home, QStringLiteral("smoke"), {{QStringLiteral("TST_E2E_WORK"), work.path()}});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run["ready"], QStringLiteral("true"));
    QCOMPARE(run["openGL"], QStringLiteral("true"));

    // The window as a user first sees it: the example open from the "systems" folder.
    QCOMPARE(run["title"], TST_E2E_TITLE);
    QCOMPARE(run["visible"], QStringLiteral("true"));
    QCOMPARE(run["loadingScreenVisible"], QStringLiteral("false"));
    const QString example = QDir(home).filePath(QStringLiteral("Documents/Orvalink/systems/Example.orvsystem"));
    QCOMPARE(run["path"], example);
    QCOMPARE(run["changes"], QStringLiteral("false"));
    QCOMPARE(s_e2eRead(example), s_e2eRead(Tarnel::EXAMPLE_SYSTEM_RESOURCE));
    const QString system = run["system"];
    QVERIFY2(system.startsWith(QStringLiteral("Plant:")) && system.contains(QStringLiteral("|Operator:")),
             qPrintable(system));
    // A Debug build has its "Debug" menu too.
#ifdef QT_DEBUG
    QCOMPARE(run["menus"], QStringLiteral("&File|&Edit|View|Debug|&Help"));
#else
    QCOMPARE(run["menus"], QStringLiteral("&File|&Edit|View|&Help"));
#endif
    for (const auto& [menu, entry] : {std::pair{"&File", "Save As..."}, std::pair{"&File", "E&xit"},
                                      std::pair{"&Edit", "Preferences..."}, std::pair{"View", "Fit all in view"},
                                      std::pair{"&Help", "&About Orvalink Tarnel"}}) {
        const QStringList entries = run[QStringLiteral("menu.") + QLatin1String(menu)].split(QLatin1Char('|'));
        QVERIFY2(entries.contains(QLatin1String(entry)), qPrintable(QLatin1String(menu) + QLatin1Char(' ') + QLatin1String(entry)));
    }

    // Pixels: the menu row is drawn (text on a bar of its own colour); the busy overlay covers nothing.
    QVERIFY(run["menuRowPixels"].toInt() > 0);
    QVERIFY2(run["menuRowDiffering"].toInt() > run["menuRowPixels"].toInt() / 2, qPrintable(run["menuRowDiffering"]));
    QVERIFY2(run["menuRowColours"].toInt() >= 3, qPrintable(run["menuRowColours"]));
    QCOMPARE(run["objects.busyOverlay"], QStringLiteral("1"));

    // The header bars are drawn; the editor shows the example's first view, an item for each
    // instance (each drawn) and each link; the second view's instances once it is chosen.
    for (const char* bar : {"mainHeaderBar", "subHeaderBar"}) {
        QCOMPARE(run[QStringLiteral("objects.") + QLatin1String(bar)], QStringLiteral("1"));
        QVERIFY2(run[QLatin1String(bar) + QStringLiteral("Differing")].toInt() > 0, bar);
    }
    QVERIFY2(run["mainHeaderBarDiffering"].toInt() > run["mainHeaderBarPixels"].toInt() / 2, qPrintable(run["mainHeaderBarDiffering"]));
    QCOMPARE(run["objects.systemViewEditor"], QStringLiteral("1"));
    QCOMPARE(run["editorView"], QStringLiteral("Plant"));
    const QStringList instanceItems = run["editorInstances"].split(QLatin1Char('/'));
    QVERIFY2(instanceItems.size() == 2 && instanceItems.at(0) == instanceItems.at(1) && instanceItems.at(0).toInt() >= 8,
             qPrintable(run["editorInstances"]));
    QCOMPARE(run["editorDrawnInstances"], run["editorInstances"]);
    // Links: those within one group have their own item; the example's links into and out of
    // the container are drawn in pieces; every link shows.
    const QStringList linkCounts = run["editorLinks"].split(QLatin1Char('/'));
    QVERIFY2(linkCounts.size() == 2 && linkCounts.at(0).toInt() > 0 && linkCounts.at(1).toInt() >= 10,
             qPrintable(run["editorLinks"]));
    QVERIFY2(run["editorLinkItems"].toInt() >= linkCounts.at(1).toInt(), qPrintable(run["editorLinkItems"]));
    QCOMPARE(run["secondView"], QStringLiteral("Operator"));
    const QStringList secondItems = run["secondInstances"].split(QLatin1Char('/'));
    QVERIFY2(secondItems.size() == 2 && secondItems.at(0) == secondItems.at(1) && secondItems.at(0).toInt() > 0,
             qPrintable(run["secondInstances"]));
    QCOMPARE(run["overlayVisible"], QStringLiteral("false"));
    QCOMPARE(run["overlayOpacity"].toDouble(), 0.0);
    QCOMPARE(run["centreIsLogo"], QStringLiteral("false"));

    // A cut file: the error dialog with the path and the parser's message; the example stays.
    QCOMPARE(run["bad.opened"], QStringLiteral("true"));
    const QString cut = QDir(work.path()).filePath(QStringLiteral("Cut.orvsystem"));
    QVERIFY2(run["bad.text"].contains(cut), qPrintable(run["bad.text"]));
    QVERIFY2(!run["bad.details"].isEmpty(), "the parser's message");
    QCOMPARE(run["bad.path"], example);
    QCOMPARE(run["bad.changesKept"], QStringLiteral("true"));
    QCOMPARE(run["bad.system"], system);

    // Save As and reopen: the same views, instances and links; a second save gives the same JSON.
    QCOMPARE(run["saved.first"], QStringLiteral("true"));
    QCOMPARE(run["saved.system"], system);
    QCOMPARE(run["reopened.path"], QDir(work.path()).filePath(QStringLiteral("First.orvsystem")));
    QCOMPARE(run["reopened.system"], system);
    QCOMPARE(run["saved.second"], QStringLiteral("true"));
    const QByteArray first = s_e2eRead(QDir(work.path()).filePath(QStringLiteral("First.orvsystem")));
    QVERIFY(!first.isEmpty());
    QCOMPARE(QJsonDocument::fromJson(s_e2eRead(QDir(work.path()).filePath(QStringLiteral("Second.orvsystem")))),
             QJsonDocument::fromJson(first));

    // A large system opened, saved and imported: the display shows the busy overlay while the
    // controller works, and nothing of it afterwards.
    for (const char* stage : {"busy.open", "busy.save", "busy.import"})
        QVERIFY2(run[QLatin1String(stage)] == QLatin1String("true"), stage);
    QCOMPARE(run["busy.overlayGone"], QStringLiteral("true"));
}


void TestEndToEnd::killedDuringASave()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString path = QDir(home).filePath(QStringLiteral("Large.orvsystem"));
    // Every instance with its z: an instance without one takes it from the item the editor
    // makes for it, in the order the fitted view shows them, which is no order to compare.
    const std::function<void(QJsonObject&, int&)> withZ = [&withZ](QJsonObject& object, int& next) {
        QJsonArray children = object.value(QStringLiteral("children")).toArray();
        for (qsizetype index = 0; index < children.size(); ++index) {
            QJsonObject child = children.at(index).toObject();
            child.insert(QStringLiteral("z"), 0.01 * ++next);
            withZ(child, next);
            children[index] = child;
        }
        if (!children.isEmpty())
            object.insert(QStringLiteral("children"), children);
    };
    QJsonObject generated = SystemFileGenerator::generate(3000, 11);
    QJsonArray views = generated.value(QStringLiteral("systemViews")).toArray();
    for (qsizetype index = 0; index < views.size(); ++index) {
        QJsonObject view = views.at(index).toObject();
        int next = 0;
        withZ(view, next);
        views[index] = view;
    }
    generated.insert(QStringLiteral("systemViews"), views);
    const QByteArray before = QJsonDocument(generated).toJson(QJsonDocument::Compact);
    const auto writeOriginal = [&]() {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(before) == before.size();
    };
    QVERIFY(writeOriginal());
    const QHash<QString, QString> environment{{QStringLiteral("TST_E2E_FILE"), path}};

    // One save to its end: the content after, and how long a save takes.
    QHash<QString, QString> once = environment;
    once.insert(QStringLiteral("TST_E2E_SAVES"), QStringLiteral("1"));
    const EndToEndRun calibration = _run(home, QStringLiteral("saveLoop"), once);
    QCOMPARE(calibration.exitCode, 0);
    QCOMPARE(calibration["opened"], QStringLiteral("true"));
    QCOMPARE(calibration["changes"], QStringLiteral("true"));
    QCOMPARE(calibration["crashData"], QStringLiteral("true"));
    const QByteArray after = s_e2eRead(path);
    const QJsonDocument beforeJson = QJsonDocument::fromJson(before);
    const QJsonDocument afterJson = QJsonDocument::fromJson(after);
    QVERIFY(!afterJson.isNull());
    QVERIFY(afterJson != beforeJson);
    const int saveMs = calibration["savedMs"].toInt();
    QVERIFY(saveMs > 0);
    qInfo("a save of the large system takes %d ms; its crash data came after %s ms", saveMs,
          qPrintable(calibration["crashDataMs"]));

    // Killed at moments spread over the save (the work starts after the busy delay).
    const QString folder = QFileInfo(path).absolutePath();
    // The last kill falls in the middle, before the crash data has followed the save.
    for (const double moment : {0.0, 1.0, 0.25, 0.75, 0.5}) {
        QVERIFY(writeOriginal());
        const int delayMs = Tarnel::BUSY_ACTION_DELAY_MS + int(moment * std::max(0, saveMs - Tarnel::BUSY_ACTION_DELAY_MS));
        const EndToEndRun killed = _run(home, QStringLiteral("saveLoop"), environment, [delayMs](QProcess& child, const QString& line) {
            if (line != QLatin1String("saving=1"))
                return true;
            QThread::msleep(static_cast<unsigned long>(delayMs));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            return false;
        });
        QVERIFY2(killed.crashed || killed.exitCode != 0, qPrintable(killed.output.right(2000)));
        QCOMPARE(killed["crashData"], QStringLiteral("true"));
        const QJsonDocument now = QJsonDocument::fromJson(s_e2eRead(path));
        QVERIFY2(now == beforeJson || now == afterJson, qPrintable(QStringLiteral("killed %1 ms after the save began").arg(delayMs)));
        // Only the target carries the system's name (a temporary file may be left beside it).
        QCOMPARE(QDir(folder).entryList({QStringLiteral("Large.orvsystem")}, QDir::Files).size(), 1);
    }

    // Started again in the same home: the recovery popup; YES brings the unsaved work back.
    const EndToEndRun recovery = _run(home, QStringLiteral("recovery"));
    QCOMPARE(recovery.exitCode, 0);
    QCOMPARE(recovery["popupOpened"], QStringLiteral("true"));
    QCOMPARE(recovery["popupMissingGlyphs"], QString());
    QCOMPARE(recovery["yesText"], QStringLiteral("YES"));
    QCOMPARE(recovery["name"], QStringLiteral("Large ") + Tarnel::RECOVERED_SYSTEM_SUFFIX);
    QCOMPARE(recovery["changes"], QStringLiteral("true"));
    QCOMPARE(recovery["path"], QString());
    QCOMPARE(recovery["views"].toInt(), afterJson.object().value(QStringLiteral("systemViews")).toArray().size());
}


void TestEndToEnd::runCommand()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    QProcess run;
    QProcessEnvironment environment = s_e2eEnvironment(home);
    environment.remove(QStringLiteral("DISPLAY"));
    // The build is up to date: its no-op is no step of the caller's timing.
    environment.remove(QStringLiteral("TARNEL_TIMES"));
    environment.insert(QStringLiteral("TARNEL_BUILD_DIR"), QStringLiteral(TST_E2E_BUILD_DIR));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("bash"),
                                           QStringLiteral(TST_E2E_SOURCE_DIR "/scripts/run.sh")});
    QVERIFY(run.waitForStarted(10000));

    // The program's log: its start and the example opened from the "systems" folder.
    const QString example = QDir(home).filePath(QStringLiteral("Documents/Orvalink/systems/Example.orvsystem"));
    const QRegularExpression started(QStringLiteral("Starting Orvalink Tarnel 4\\.1\\.0-233 with processID (\\d+)"));
    QString log;
    qint64 pid = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < TST_E2E_TIMEOUT_MS && run.state() != QProcess::NotRunning) {
        run.waitForFinished(200);
        const QStringList logs = s_e2eFilesBelow(home, QStringLiteral("*.log"));
        log.clear();
        for (const QString& file : logs)
            log += QString::fromUtf8(s_e2eRead(file));
        const QRegularExpressionMatch match = started.match(log);
        if (match.hasMatch() && log.contains(QStringLiteral("Opening file")) && log.contains(example)) {
            pid = match.captured(1).toLongLong();
            break;
        }
    }
    const QString output = QString::fromUtf8(run.readAll());
    QVERIFY2(pid > 0, qPrintable(output.right(3000) + QLatin1Char('\n') + log.right(3000)));
    // SIGTERM quits gracefully (once the example has loaded: the signal waits for the event loop).
    QTest::qWait(1500);
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGTERM), 0);
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(s_e2eFilesBelow(home, CrashToken::TOKEN_FILE_NAME), QStringList());
}


// The user's paths on a screen smaller than the program's first size, connected on the
// command line to the example's agents: the window inside the screen, the example
// fitted and connected with its agents running, the palette of a running agent opened
// from its action row with the pointer and its mute and freeze switches reaching the
// agent, one undo step for a drag, the preferences' glyphs, and a SysML model opened from
// the File menu with the converter's warnings, the file's name and the view fitted.
void TestEndToEnd::userPathsOnASmallScreen()
{
    const QString display = _startScreen(QStringLiteral("1280x800"));
    QVERIFY2(!display.isEmpty(), "Xvfb starts");
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString port = QString::number(orvtest::freeUdpPort());

    QHash<QString, QSharedPointer<QProcess>> agents;
    for (const auto& [name, definition] : {std::pair{"level_sensor", "LevelSensor"}, std::pair{"controller", "TankController"},
                                           std::pair{"pump_a", "Pump"}, std::pair{"pump_b", "Pump"},
                                           std::pair{"dashboard", "Dashboard"}, std::pair{"recorder", "Recorder"}}) {
        auto agent = QSharedPointer<QProcess>::create();
        _processes.append(agent);
        agent->setProcessChannelMode(QProcess::MergedChannels);
        agent->start(QStringLiteral(TST_E2E_BUILD_DIR "/bin/orvtestagent"),
                     {QStringLiteral("--name"), QLatin1String(name), QStringLiteral("--definition"),
                      QStringLiteral(TST_E2E_SOURCE_DIR "/examples/agents/%1.json").arg(QLatin1String(definition)),
                      QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"), port,
                      QStringLiteral("--verbose")});
        QVERIFY(agent->waitForStarted(10000));
        agents.insert(QLatin1String(name), agent);
    }

    // A model with a port and a multiplicity the converter skips.
    const QString model = QDir(work.path()).filePath(QStringLiteral("Pumps.sysml"));
    QFile modelFile(model);
    QVERIFY(modelFile.open(QIODevice::WriteOnly));
    modelFile.write("package Station {\n    part def Pump { port inlet : Fluid; out flow : Real; }\n"
                    "    part def Tank { in inflow : Real[0..*]; }\n    part pump : Pump;\n    part tank : Tank;\n"
                    "    connect pump.flow to tank.inflow;\n}\n");
    modelFile.close();

    const EndToEndRun run = _run(home, QStringLiteral("userPaths"),
                                 {{QStringLiteral("DISPLAY"), display}, {QStringLiteral("TST_E2E_AGENTS"), QStringLiteral("6")},
                                  {QStringLiteral("TST_E2E_MODEL"), model}},
                                 {}, {QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"), port});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run["ready"], QStringLiteral("true"));

    // The window inside the 1280 x 800 screen; the example fitted, connected, its agents running.
    QVERIFY2(run["windowInside"] == QLatin1String("true"), qPrintable(run["window"] + QStringLiteral(" on ") + run["screen"]));
    QCOMPARE(run["startShown"], run["startFittedState"]);
    QCOMPARE(run["connected"], QStringLiteral("true"));
    QVERIFY2(run["runningAgents"].toInt() >= 6, qPrintable(run["runningAgents"]));

    // The palette from the action row, in the window's layer; mute and freeze reach the agent.
    QStringList seen;
    for (auto it = run.values.cbegin(); it != run.values.cend(); ++it)
        seen.append(it.key() + QLatin1Char('=') + it.value().left(200));
    seen.sort();
    QVERIFY2(run["palette.opened"] == QLatin1String("true"), qPrintable(seen.join(QLatin1Char('\n'))));
    QCOMPARE(run["palette.layer"], QStringLiteral("overlayLayer"));
    QCOMPARE(run["palette.inWindow"], QStringLiteral("true"));
    QCOMPARE(run["palette.agent"], QStringLiteral("true"));
    QCOMPARE(run["palette.muted"], QStringLiteral("true"));
    QCOMPARE(run["palette.frozen"], QStringLiteral("true"));
    QCOMPARE(run["palette.released"], QStringLiteral("true"));
    QCOMPARE(run["palette.closed"], QStringLiteral("true"));

    // A lower instance dragged: raised and moved in one undo step, which one Ctrl+Z undoes.
    QCOMPARE(run["drag.lower"], QStringLiteral("true"));
    QCOMPARE(run["drag.moved"], QStringLiteral("true"));
    QCOMPARE(run["drag.raised"], QStringLiteral("true"));
    QCOMPARE(run["drag.steps"], QStringLiteral("1"));
    QCOMPARE(run["drag.undone"], QStringLiteral("true"));

    QCOMPARE(run["preferences.opened"], QStringLiteral("true"));
    QCOMPARE(run["preferences.missingGlyphs"], QString());

    // The model: its warnings in the open's popup, the system named after the file, fitted.
    QCOMPARE(run["sysml.popup"], QStringLiteral("true"));
    QVERIFY2(run["sysml.details"].contains(QStringLiteral("unsupported element 'port' at line 2, skipped"))
                 && run["sysml.details"].contains(QStringLiteral("unsupported multiplicity '[0..*]' at line 3, skipped")),
             qPrintable(run["sysml.details"]));
    QCOMPARE(run["sysml.name"], QStringLiteral("Pumps"));
    QCOMPARE(run["sysml.instances"], QStringLiteral("2"));
    QCOMPARE(run["sysmlShown"], run["sysmlFittedState"]);

    // The agent's own log: muted, then frozen, by the editor.
    cleanup();
    const QString controllerLog = QString::fromUtf8(agents.value(QStringLiteral("controller"))->readAll());
    QVERIFY2(controllerLog.contains(QRegularExpression(QStringLiteral("agent controller muted by peer [0-9A-F]+")))
                 && controllerLog.contains(QRegularExpression(QStringLiteral("frozen by peer [0-9A-F]+"))),
             qPrintable(controllerLog.right(3000)));
}


// Help and version need no display; --help ends with 0 in every program.
void TestEndToEnd::helpWithoutADisplay()
{
    struct Case
    {
        const char* program;
        const char* argument;
        const char* expected;
    };
    for (const Case& entry : {Case{"Orvalink-Tarnel", "--help", "--device <device>"},
                              Case{"Orvalink-Tarnel", "-v", "Orvalink Tarnel 4.1.0-233"},
                              Case{"orv", "--help", "Usage: orv --device"},
                              Case{"orvSysML", "--help", "Usage: orvSysML --in FILE --out FILE"}}) {
        QProcess process;
        QProcessEnvironment environment = s_e2eEnvironment(_newHome());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TST_E2E_BUILD_DIR "/bin/") + QLatin1String(entry.program), {QLatin1String(entry.argument)});
        QVERIFY(process.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString what = QStringLiteral("%1 %2: %3 %4").arg(QLatin1String(entry.program), QLatin1String(entry.argument), output,
                                                              QString::fromLocal8Bit(process.readAllStandardError()));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(what));
        QVERIFY2(output.contains(QLatin1String(entry.expected)), qPrintable(what));
    }
}


int main(int argc, char** argv)
{
    const QString script = qEnvironmentVariable("TST_E2E_SCRIPT");
    if (!script.isEmpty())
        return s_e2eRunProgram(argc, argv, script);
    QCoreApplication application(argc, argv);
    TestEndToEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_endtoend.moc"
