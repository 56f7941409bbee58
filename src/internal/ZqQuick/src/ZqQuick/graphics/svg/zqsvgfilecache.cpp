/*
 * Loads one SVG file at a time into a QSvgRenderer, publishes its view box and loaded state, and
 * answers queries about its elements. The public ways to set the file meet in _setSvgFile, which
 * drops the previous renderer and then parses at once or on a pool thread; both routes end in
 * _postLoadSvgFile. Queries give empty results until the file is loaded, and look ids up through
 * _tryToFindElement. A renderer belongs to m_renderer until it is replaced during its own load;
 * after that the load's finished handler, or the destructor, frees it.
 */
#include "zqsvgfilecache.h"

#include <cmath>

#include <QDebug>
#include <QFutureWatcher>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <ZqQuick/graphics/svg/zqsvgutils.h>
#include <ZqQuick/zqquickgeneral.h>

// Runs on a pool thread for asynchronous loads and touches nothing else.
bool ZqSvgFileCache::loadUrlIntoRenderer(QSvgRenderer* renderer, const QUrl& url)
{
    if (renderer == nullptr || !url.isValid())
        return false;
    const QString text = url.toString();
    // Dropping three characters removes "qrc" but keeps the colon: "qrc:/icons/a.svg" becomes
    // ":/icons/a.svg", the form in which Qt opens resources as files.
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return renderer->load(text.mid(3));
    if (url.isLocalFile())
        return renderer->load(url.toLocalFile());
    return renderer->load(text);
}

ZqSvgFileCache::ZqSvgFileCache(QQuickItem* parent)
    : QQuickItem(parent)
{
}

ZqSvgFileCache::~ZqSvgFileCache()
{
    // A running load still writes into its renderer: wait for it before freeing.
    for (const auto& [watcher, renderer] : std::as_const(m_runningLoads)) {
        // Disconnecting first keeps the finished handler from changing the list during this loop
        // or freeing a renderer a second time. The watchers are children of this object and are
        // deleted with it.
        watcher->disconnect();
        watcher->waitForFinished();
        // The current load's renderer is also m_renderer, which is deleted once after the loop.
        if (renderer != m_renderer)
            delete renderer;
    }
    delete m_renderer;
}

void ZqSvgFileCache::setsvgFile(const QUrl& value)
{
    _setSvgFile(value, false);
}

void ZqSvgFileCache::asyncSetSvgFile(const QUrl& url)
{
    _setSvgFile(url, true);
}

void ZqSvgFileCache::blockingSetSvgFile(const QUrl& url)
{
    _setSvgFile(url, false);
}

// Generates a setter that emits only on a real change, so loading another file with the same view
// box causes no updates in QML.
#define ZQ_SVG_FILE_CACHE_SETTER(name)        \
    void ZqSvgFileCache::set##name(int value) \
    {                                         \
        if (m_##name == value)                \
            return;                           \
        m_##name = value;                     \
        emit name##Changed();                 \
    }
ZQ_SVG_FILE_CACHE_SETTER(viewboxX)
ZQ_SVG_FILE_CACHE_SETTER(viewboxY)
ZQ_SVG_FILE_CACHE_SETTER(viewboxWidth)
ZQ_SVG_FILE_CACHE_SETTER(viewboxHeight)
#undef ZQ_SVG_FILE_CACHE_SETTER

void ZqSvgFileCache::setsvgFileLoaded(bool value)
{
    if (m_svgFileLoaded == value)
        return;
    m_svgFileLoaded = value;
    emit svgFileLoadedChanged();
}

QSvgRenderer* ZqSvgFileCache::svgRenderer() const
{
    return m_renderer;
}

void ZqSvgFileCache::_setViewbox(int x, int y, int width, int height)
{
    // Each setter emits its own signal at once, so a handler of viewboxXChanged can still read the
    // previous file's width and height.
    setviewboxX(x);
    setviewboxY(y);
    setviewboxWidth(width);
    setviewboxHeight(height);
}

// Gives up m_renderer without waiting. A superseded load keeps its entry in m_runningLoads, which
// is how the destructor can still find its renderer.
void ZqSvgFileCache::_releaseRenderer()
{
    if (m_currentLoad != nullptr) {
        // Its load is still running: the load's handler frees it when it finishes.
        m_currentLoad = nullptr;
    } else {
        delete m_renderer;
    }
    m_renderer = nullptr;
}

void ZqSvgFileCache::_setSvgFile(const QUrl& url, bool async)
{
    // Setting the current URL again does nothing, even after a failed load; to read the file
    // again, set another URL in between.
    if (url == m_svgFile)
        return;
    // The old renderer is gone and the new URL stored before the loaded flag drops, so handlers of
    // that signal do not see the old file.
    _releaseRenderer();
    m_svgFile = url;
    setsvgFileLoaded(false);

    if (!url.isValid()) {
        // These are the values the members start with. An empty URL is the normal way to clear the
        // file and gives no warning.
        _setViewbox(0, 0, 1, 1);
        if (!url.isEmpty())
            qCWarning(ZqQuickGeneral) << "ZqSvgFileCache warning: invalid URL" << url;
        emit svgFileChanged();
        return;
    }

    m_renderer = new QSvgRenderer();
    if (!async) {
        _postLoadSvgFile(_loadSvgFile(url));
        return;
    }

    auto* watcher = new QFutureWatcher<bool>(this);
    // The task and its handler need their own copy of the pointer, since m_renderer may point to
    // another renderer by the time the load ends.
    QSvgRenderer* renderer = m_renderer;
    m_currentLoad = watcher;
    m_runningLoads.append({watcher, renderer});
    // Connected before setFuture, so that even a load that ends immediately is reported. The
    // handler runs in this object's thread.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, renderer]() {
        // Removed before anything is freed, so the list never holds a deleted renderer.
        m_runningLoads.removeAll(std::pair<QFutureWatcher<bool>*, QSvgRenderer*>(watcher, renderer));
        const bool current = watcher == m_currentLoad;
        if (current) {
            // Must be cleared before _postLoadSvgFile: on failure that calls _releaseRenderer,
            // which would otherwise take the load for a running one and leave the renderer
            // undeleted.
            m_currentLoad = nullptr;
            _postLoadSvgFile(watcher->result());
        } else {
            delete renderer; // superseded: its result is dropped
        }
        watcher->disconnect();
        // Deferred because this code runs inside a signal of the watcher itself.
        watcher->deleteLater();
    });
    // The task gets the renderer and a copy of the URL, and reads no member of this object.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &ZqSvgFileCache::loadUrlIntoRenderer, renderer, url));
}

bool ZqSvgFileCache::_loadSvgFile(const QUrl& url)
{
    return loadUrlIntoRenderer(m_renderer, url);
}

void ZqSvgFileCache::_postLoadSvgFile(bool success)
{
    Q_ASSERT_X(m_renderer != nullptr, Q_FUNC_INFO, "_svgRenderer");
    if (success && m_renderer != nullptr) {
        // The view box is set before the loaded flag, so handlers of svgFileLoadedChanged already
        // read the new size; svgFileChanged comes last on both outcomes.
        const QRect viewBox = m_renderer->viewBox();
        _setViewbox(viewBox.x(), viewBox.y(), viewBox.width(), viewBox.height());
        setsvgFileLoaded(true);
    } else {
        // m_svgFile keeps the failed URL, while svgRenderer() returns null from here on.
        _releaseRenderer();
        _setViewbox(0, 0, 1, 1);
        qCWarning(ZqQuickGeneral) << "ZqSvgFileCache warning: failed to parse file" << m_svgFile;
    }
    emit svgFileChanged();
}

QString ZqSvgFileCache::findDuplicatedSvgElementId(const std::function<bool(const QString&)>& exists,
                                                   const QString& id)
{
    for (int n = 1; n <= ZqSvgUtils::MAXIMUM_ADOBE_ILLUSTRATOR_PROOF_ID_CHECKS; ++n) {
        const QString candidate = QStringLiteral("%1_%2_").arg(id).arg(n);
        if (exists(candidate))
            return candidate;
    }
    return QString();
}

QString ZqSvgFileCache::findSvgElementId(const std::function<bool(const QString&)>& exists, const QString& id,
                                         bool warnAboutEscapedId)
{
    if (id.isEmpty())
        return QString();
    if (exists(id))
        return id;
    // If the file holds only "logo_2_", asking for "logo" fails on the exact id and on "logo_1_",
    // then returns "logo_2_".
    QString found = findDuplicatedSvgElementId(exists, id);
    if (!found.isEmpty())
        return found;

    const QString illustratorId = ZqSvgUtils::instance().convertSvgIdToAdobeIllustratorId(id);
    // An id that escaping leaves unchanged has had all its forms tried above.
    if (illustratorId == id)
        return QString();
    found = exists(illustratorId) ? illustratorId : findDuplicatedSvgElementId(exists, illustratorId);
    if (!found.isEmpty() && warnAboutEscapedId)
        qCWarning(ZqQuickGeneral).noquote()
            << Q_FUNC_INFO
            << "warning: ID (" + id
                   + ") is an invalid SVG ID. Please rename this element in your Illustrator file to avoid useless "
                     "computation";
    return found;
}

QString ZqSvgFileCache::_tryToFindElement(const QString& id)
{
    // The loaded flag matters as well as the pointer: during an asynchronous load the renderer
    // exists but another thread is still filling it.
    if (id.isEmpty() || !m_svgFileLoaded || m_renderer == nullptr)
        return QString();
    QSvgRenderer* renderer = m_renderer;
    return findSvgElementId([renderer](const QString& candidate) { return renderer->elementExists(candidate); }, id,
                            true);
}

bool ZqSvgFileCache::elementExists(const QString& svgElementID, bool)
{
    return !_tryToFindElement(svgElementID).isEmpty();
}

QRectF ZqSvgFileCache::boundsOnElement(const QString& svgElementID, bool)
{
    // Returns silently here, since bindings may ask before a file is loaded; only an id missing
    // from a loaded file is worth a warning.
    if (svgElementID.isEmpty() || !m_svgFileLoaded || m_renderer == nullptr)
        return QRectF();
    const QString id = _tryToFindElement(svgElementID);
    if (id.isEmpty()) {
        qCWarning(ZqQuickGeneral) << "ZqSvgFileCache::boundsOnElement warning: element" << svgElementID
                                  << "does not exist in SVG" << m_svgFile;
        return QRectF();
    }
    // Asks with the id that was found, which may differ from the one passed in.
    return m_renderer->boundsOnElement(id);
}

QTransform ZqSvgFileCache::transformForElement(const QString& svgElementID, bool)
{
    if (svgElementID.isEmpty() || !m_svgFileLoaded || m_renderer == nullptr)
        return QTransform();
    const QString id = _tryToFindElement(svgElementID);
    if (id.isEmpty()) {
        qCWarning(ZqQuickGeneral) << "ZqSvgFileCache::transformForElement warning: element" << svgElementID
                                  << "does not exist in SVG" << m_svgFile;
        return QTransform();
    }
    return m_renderer->transformForElement(id);
}

QTransform ZqSvgFileCache::qmlTransformForElement(const QString& svgElementID, bool)
{
    // An empty id is not filtered out here as in the two queries above, so with a loaded file it
    // ends in the warning below.
    if (!m_svgFileLoaded || m_renderer == nullptr)
        return QTransform();
    const QString id = _tryToFindElement(svgElementID);
    if (id.isEmpty()) {
        qCWarning(ZqQuickGeneral) << "ZqSvgFileCache::qmlTransformForElement warning: element" << svgElementID
                                  << "does not exist in SVG" << m_svgFile;
        return QTransform();
    }
    return qmlTransformFromBounds(m_renderer->transformForElement(id), m_renderer->boundsOnElement(id));
}

QTransform ZqSvgFileCache::qmlTransformFromBounds(const QTransform& transform, const QRectF& bounds)
{
    // The product applies its factors from left to right: move to the corner, transform, move
    // back. With a scale of 2 and a corner at (10, 20), the item's point (0, 0) goes to (10, 20),
    // then (20, 40), then (10, 20). With the corner at the origin both moves vanish, hence the
    // early return.
    const QPointF corner = bounds.topLeft();
    if (std::abs(corner.x()) <= 1e-12 && std::abs(corner.y()) <= 1e-12)
        return transform;
    return QTransform::fromTranslate(corner.x(), corner.y()) * transform
        * QTransform::fromTranslate(-corner.x(), -corner.y());
}
