#ifndef ZQDROPAREAEVENT_H
#define ZQDROPAREAEVENT_H

#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <ZqQuick/zqquick_export.h>

class QDropEvent;
class QMimeData;

/**
 * @brief One raw drag event as one drop area sees it: the argument of the
 * entered, positionChanged, exited and dropped signals of the drop areas.
 *
 * It lives on the stack of the drop area for one signal emission; QML must
 * not keep it. Its accepted flag and action are the area's answer, which the
 * routing area copies into the raw event after the handlers have run;
 * ignoreRawEvent() acts on the raw event at once. A synthetic event (the
 * forced leave of a drag) has no raw event and no MIME data.
 */
class ZQQUICK_EXPORT ZqDropAreaEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double x READ x NOTIFY xChanged)
    Q_PROPERTY(double y READ y NOTIFY yChanged)
    Q_PROPERTY(QObject* source READ source NOTIFY sourceChanged)
    Q_PROPERTY(QStringList keys READ keys CONSTANT)
    Q_PROPERTY(Qt::DropActions supportedActions READ supportedActions NOTIFY supportedActionsChanged)
    Q_PROPERTY(Qt::DropAction proposedAction READ proposedAction NOTIFY proposedActionChanged)
    Q_PROPERTY(Qt::DropAction action READ action WRITE setAction RESET resetAction NOTIFY actionChanged)
    Q_PROPERTY(bool accepted READ accepted WRITE setaccepted NOTIFY acceptedChanged)
    Q_PROPERTY(bool hasText READ hasText CONSTANT)
    Q_PROPERTY(bool hasUrls READ hasUrls CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QList<QUrl> urls READ urls CONSTANT)
    Q_PROPERTY(QStringList formats READ formats CONSTANT)
    Q_PROPERTY(bool hasMimeData READ hasMimeData CONSTANT)

public:
    /// Describes @p event at @p position (in the receiving area's coordinates).
    ZqDropAreaEvent(QDropEvent* event, const QPointF& position, QObject* parent = nullptr);
    /// A synthetic event without raw event: nothing accepted, no action.
    ZqDropAreaEvent(QObject* source, const QPointF& position, QObject* parent = nullptr);
    ~ZqDropAreaEvent() override;

    double x() const { return _x; }
    void setx(double value);
    double y() const { return _y; }
    void sety(double value);
    QObject* source() const { return _source; }
    void setsource(QObject* value);
    Qt::DropActions supportedActions() const { return _supportedActions; }
    void setsupportedActions(Qt::DropActions value);
    Qt::DropAction proposedAction() const { return _proposedAction; }
    void setproposedAction(Qt::DropAction value);
    Qt::DropAction action() const { return _action; }
    void setAction(Qt::DropAction value);
    /// The action goes back to the proposed one.
    void resetAction();
    bool accepted() const { return _accepted; }
    void setaccepted(bool value);

    /// The QML drag's keys for a drag of Qt Quick items, the MIME formats otherwise.
    QStringList keys() const;
    bool hasText() const;
    bool hasUrls() const;
    QString text() const;
    QList<QUrl> urls() const;
    QStringList formats() const;
    /// True when MIME data exists and holds at least one format.
    bool hasMimeData() const;

    const QMimeData* mimeData() const;
    QPointF position() const { return QPointF(_x, _y); }
    QDropEvent* rawEvent() const { return _rawEvent; }

    /// Accepts the event; an integral number becomes the new action, any
    /// other argument keeps it.
    Q_INVOKABLE void accept();
    Q_INVOKABLE void accept(const QVariant& action);
    Q_INVOKABLE void acceptProposedAction();
    /// Refuses the raw event itself; only warns on a synthetic event.
    Q_INVOKABLE void ignoreRawEvent();
    Q_INVOKABLE bool hasKey(const QString& key) const;

Q_SIGNALS:
    void xChanged();
    void yChanged();
    void sourceChanged();
    void supportedActionsChanged();
    void proposedActionChanged();
    void actionChanged();
    void acceptedChanged();

private Q_SLOTS:
    void _onsourceDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(ZqDropAreaEvent)

    double _x = 0.0;
    double _y = 0.0;
    QObject* _source = nullptr;
    Qt::DropActions _supportedActions;
    Qt::DropAction _proposedAction = Qt::IgnoreAction;
    bool _accepted = false;
    Qt::DropAction _action = Qt::IgnoreAction;
    QDropEvent* _rawEvent = nullptr;
};

#endif // ZQDROPAREAEVENT_H
