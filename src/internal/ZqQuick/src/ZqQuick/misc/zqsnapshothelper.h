#ifndef ZQSNAPSHOTHELPER_H
#define ZQSNAPSHOTHELPER_H

#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <ZqQuick/zqquick_export.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;
class QQuickItemGrabResult;

/**
 * @brief Grabs Qt Quick items into PNG files or the clipboard (QML
 * singleton "ZqSnapshotHelper").
 *
 * saveItem() and copyItemToClipboard() grab the item (the *WindowOfItem
 * forms: the whole content of its window) at @p snapshotSize, scaled by the
 * window's device pixel ratio, and report through exactly one success or
 * failure signal once the grab is ready. A null item or an item without a
 * window fails at once; an item Qt refuses to grab (zero size) reports
 * nothing.
 *
 * Files are written as directory/<prefix><local date and time formatted
 * with dateTimeStampSuffix>.png, by default
 * snapshot-yyyy-MM-dd--hh-mm-ss-zzz.png. A quality of 0..100 is passed to
 * the image writer (above 100 saves as 100); a negative one keeps the
 * writer's default.
 *
 * Process-wide singleton, owned by C++, whose directory starts as the
 * current working directory. GUI thread only.
 */
class ZQQUICK_EXPORT ZqSnapshotHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString directory READ directory WRITE setdirectory NOTIFY directoryChanged)

public:
    static ZqSnapshotHelper& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    const QString& directory() const;
    /// Creates the folder (with its parents) when missing; keeps the path
    /// and warns when it cannot be created.
    void setdirectory(const QString& value);

Q_SIGNALS:
    void directoryChanged();
    void saveItemSucceeded();
    void saveItemFailed();
    void copyToClipboardSucceeded();
    void copyToClipboardFailed();

public Q_SLOTS:
    void saveItem(QQuickItem* item, QSize snapshotSize = QSize(),
                  QString fileNamePrefix = QStringLiteral("snapshot"),
                  QString dateTimeStampSuffix = QStringLiteral("-yyyy-MM-dd--hh-mm-ss-zzz"), int quality = -1);
    void saveWindowOfItem(QQuickItem* item, QSize snapshotSize = QSize(),
                          QString fileNamePrefix = QStringLiteral("snapshot"),
                          QString dateTimeStampSuffix = QStringLiteral("-yyyy-MM-dd--hh-mm-ss-zzz"),
                          int quality = -1);
    /// Saves a finished grab; false for a null result, a folder that cannot
    /// be made or a failed write.
    bool saveItemGrabResult(QQuickItemGrabResult* grabResult,
                            QString fileNamePrefix = QStringLiteral("snapshot"),
                            QString dateTimeStampSuffix = QStringLiteral("-yyyy-MM-dd--hh-mm-ss-zzz"),
                            int quality = -1);

    void copyItemToClipboard(QQuickItem* item, QSize snapshotSize = QSize());
    void copyWindowOfItemToClipboard(QQuickItem* item, QSize snapshotSize = QSize());
    /// Puts a finished grab on the clipboard; false for a null result or
    /// without a clipboard.
    bool copyItemGrabResultToClipboard(QQuickItemGrabResult* grabResult);

protected:
    explicit ZqSnapshotHelper(QObject* parent = nullptr);

private:
    void _grabToFile(QQuickItem* item, const QSize& snapshotSize, const QString& fileNamePrefix,
                     const QString& dateTimeStampSuffix, int quality);
    void _grabToClipboard(QQuickItem* item, const QSize& snapshotSize);
    void _releaseLater(const QSharedPointer<QQuickItemGrabResult>& result);
    static QSize _grabSize(QQuickItem* item, const QSize& snapshotSize);

    QString _directory;
};

#endif // ZQSNAPSHOTHELPER_H
