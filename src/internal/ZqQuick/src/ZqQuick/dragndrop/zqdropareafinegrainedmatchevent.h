#ifndef ZQDROPAREAFINEGRAINEDMATCHEVENT_H
#define ZQDROPAREAFINEGRAINEDMATCHEVENT_H

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <ZqQuick/zqquick_export.h>

class QMimeData;

/**
 * @brief Argument of a drop area's fineGrainedMatch signal: a QML handler
 * refuses a drag whose keys matched by clearing accepted (or ignore()).
 * Lives on the stack for one emission.
 */
class ZQQUICK_EXPORT ZqDropAreaFineGrainedMatchEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool accepted READ accepted WRITE setaccepted NOTIFY acceptedChanged)
    Q_PROPERTY(QObject* mimeData READ _mimeDataObject CONSTANT)
    Q_PROPERTY(bool hasMimeData READ hasMimeData CONSTANT)
    Q_PROPERTY(bool hasText READ hasText CONSTANT)
    Q_PROPERTY(bool hasUrls READ hasUrls CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QList<QUrl> urls READ urls CONSTANT)
    Q_PROPERTY(QStringList formats READ formats CONSTANT)

public:
    explicit ZqDropAreaFineGrainedMatchEvent(const QMimeData* mimeData, QObject* parent = nullptr);
    ~ZqDropAreaFineGrainedMatchEvent() override;

    bool accepted() const { return _accepted; }
    void setaccepted(bool value);
    const QMimeData* mimeData() const { return _mimeData; }

    bool hasMimeData() const;
    bool hasText() const;
    bool hasUrls() const;
    QString text() const;
    QList<QUrl> urls() const;
    QStringList formats() const;

    Q_INVOKABLE void accept() { setaccepted(true); }
    Q_INVOKABLE void ignore() { setaccepted(false); }

Q_SIGNALS:
    void acceptedChanged();

private:
    Q_DISABLE_COPY_MOVE(ZqDropAreaFineGrainedMatchEvent)

    // QML reads the MIME data as a plain object.
    QObject* _mimeDataObject() const;

    bool _accepted = true;
    const QMimeData* _mimeData = nullptr;
};

#endif // ZQDROPAREAFINEGRAINEDMATCHEVENT_H
