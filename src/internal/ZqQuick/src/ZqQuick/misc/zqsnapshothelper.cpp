/*
 * Turns asynchronous grabs of Qt Quick items into PNG files or clipboard images. The public slots
 * pick what to grab, the item itself or the content item of its window, and pass it to one of two
 * private starters, which check it, start the grab and connect a handler to ready(). That handler
 * calls the public function for finished grabs and translates its bool into a success or failure
 * signal. The folder is the one piece of state, and it is read when a grab is ready, not when it
 * is requested.
 */
#include "zqsnapshothelper.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSharedPointer>

ZqSnapshotHelper& ZqSnapshotHelper::instance()
{
    // Built on the first call, which is also the moment the current working directory is taken as
    // the starting folder.
    static ZqSnapshotHelper helper;
    return helper;
}

QObject* ZqSnapshotHelper::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

ZqSnapshotHelper::ZqSnapshotHelper(QObject* parent)
    : QObject(parent)
{
    // An engine takes ownership of a parentless object that a singleton provider returns. This one
    // is a function-local static, so an engine deleting it would destroy storage that never came
    // from new.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Goes through the setter so that the starting folder gets the same existence check as later
    // ones.
    setdirectory(QDir::currentPath());
}

const QString& ZqSnapshotHelper::directory() const
{
    return _directory;
}

void ZqSnapshotHelper::setdirectory(const QString& value)
{
    // An unchanged path stops here, so setting it again does not recreate a folder removed
    // meanwhile; saveItemGrabResult() does that at save time.
    if (_directory == value)
        return;

    _directory = value;
    const QDir dir(_directory);
    // mkpath(".") makes the folder itself, along with its missing parents.
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        qWarning() << "directory" << _directory
                   << "can not be used to save snapshot (it does not exist and can not be created)";

    Q_EMIT directoryChanged();
}

void ZqSnapshotHelper::saveItem(QQuickItem* item, QSize snapshotSize, QString fileNamePrefix,
                                QString dateTimeStampSuffix, int quality)
{
    _grabToFile(item, snapshotSize, fileNamePrefix, dateTimeStampSuffix, quality);
}

void ZqSnapshotHelper::saveWindowOfItem(QQuickItem* item, QSize snapshotSize, QString fileNamePrefix,
                                        QString dateTimeStampSuffix, int quality)
{
    // A missing item or window becomes a null content item, which _grabToFile() reports as a
    // failure.
    QQuickItem* contentItem = (item != nullptr && item->window() != nullptr) ? item->window()->contentItem() : nullptr;
    _grabToFile(contentItem, snapshotSize, fileNamePrefix, dateTimeStampSuffix, quality);
}

bool ZqSnapshotHelper::saveItemGrabResult(QQuickItemGrabResult* grabResult, QString fileNamePrefix,
                                          QString dateTimeStampSuffix, int quality)
{
    if (grabResult == nullptr)
        return false;

    // Checked again for each save, since the folder may have vanished or been impossible to create
    // when it was set.
    const QDir dir(_directory);
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
        qWarning() << "Can not save item grab result, directory" << _directory << "does not exist or is read-only";
        return false;
    }

    // The time is that of the save. Prefix "a" with suffix format "-hh-mm" at 14:07 gives
    // a-14-07.png, so two saves within one unit of the format share a file name.
    const QString filePath = QStringLiteral("%1/%2%3.png")
                                 .arg(_directory, fileNamePrefix,
                                      QDateTime::currentDateTime().toString(dateTimeStampSuffix));

    // saveToFile() takes no quality, so an explicit one goes through the image instead, where the
    // null format lets the .png ending choose the writer.
    if (quality < 0)
        return grabResult->saveToFile(filePath);

    return grabResult->image().save(filePath, nullptr, qMin(quality, 100));
}

void ZqSnapshotHelper::copyItemToClipboard(QQuickItem* item, QSize snapshotSize)
{
    _grabToClipboard(item, snapshotSize);
}

void ZqSnapshotHelper::copyWindowOfItemToClipboard(QQuickItem* item, QSize snapshotSize)
{
    QQuickItem* contentItem = (item != nullptr && item->window() != nullptr) ? item->window()->contentItem() : nullptr;
    _grabToClipboard(contentItem, snapshotSize);
}

bool ZqSnapshotHelper::copyItemGrabResultToClipboard(QQuickItemGrabResult* grabResult)
{
    if (grabResult == nullptr)
        return false;

    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        qWarning() << "Clipboard is not defined";
        return false;
    }

    clipboard->setImage(grabResult->image());
    return true;
}

void ZqSnapshotHelper::_grabToFile(QQuickItem* item, const QSize& snapshotSize, const QString& fileNamePrefix,
                                   const QString& dateTimeStampSuffix, int quality)
{
    // Must come before _grabSize(), which uses the item's window without checking it.
    if (item == nullptr || item->window() == nullptr) {
        Q_EMIT saveItemFailed();
        return;
    }

    QSharedPointer<QQuickItemGrabResult> result = item->grabToImage(_grabSize(item, snapshotSize));
    if (result.isNull())
        return;

    // The handler holds the shared pointer: the grab result lives until it
    // has run.
    QQuickItemGrabResult* rawResult = result.data();
    // Connecting after the request is early enough: the grab is rendered with a later frame, so
    // ready() cannot have been emitted yet.
    connect(rawResult, &QQuickItemGrabResult::ready, this,
            [this, result, fileNamePrefix, dateTimeStampSuffix, quality]() {
                const bool saved = saveItemGrabResult(result.data(), fileNamePrefix, dateTimeStampSuffix, quality);
                if (saved)
                    Q_EMIT saveItemSucceeded();
                else
                    Q_EMIT saveItemFailed();
                // The result owns the connection, and the connection's handler owns the result.
                // Without this call that cycle would keep the image in memory for good.
                _releaseLater(result);
            });
}

void ZqSnapshotHelper::_grabToClipboard(QQuickItem* item, const QSize& snapshotSize)
{
    if (item == nullptr || item->window() == nullptr) {
        Q_EMIT copyToClipboardFailed();
        return;
    }

    QSharedPointer<QQuickItemGrabResult> result = item->grabToImage(_grabSize(item, snapshotSize));
    if (result.isNull())
        return;

    QQuickItemGrabResult* rawResult = result.data();
    connect(rawResult, &QQuickItemGrabResult::ready, this, [this, result]() {
        if (copyItemGrabResultToClipboard(result.data()))
            Q_EMIT copyToClipboardSucceeded();
        else
            Q_EMIT copyToClipboardFailed();
        _releaseLater(result);
    });
}

void ZqSnapshotHelper::_releaseLater(const QSharedPointer<QQuickItemGrabResult>& result)
{
    // Cutting the connections drops the handler and its reference; one more
    // reference kept until the next event-loop turn keeps the result from
    // being deleted while it is still emitting ready().
    QSharedPointer<QQuickItemGrabResult> keepAlive = result;
    result->disconnect();
    // The empty function does nothing when run; destroying it after delivery is what releases the
    // captured reference.
    QMetaObject::invokeMethod(this, [keepAlive]() {}, Qt::QueuedConnection);
}

// Gives the grab size in device pixels. At ratio 1 the request passes unchanged, and an unset size
// lets Qt use the item's own. At ratio 1.5, an unset size on an item of 101.7 x 50 is cut to 101 x
// 50 and then scaled and rounded to 152 x 75.
QSize ZqSnapshotHelper::_grabSize(QQuickItem* item, const QSize& snapshotSize)
{
    const qreal ratio = item->window()->devicePixelRatio();
    if (qFuzzyCompare(ratio, 1.0))
        return snapshotSize;

    QSize size = snapshotSize;
    if (!size.isValid() || size.isEmpty())
        size = QSize(static_cast<int>(item->width()), static_cast<int>(item->height()));
    return size * ratio;
}
