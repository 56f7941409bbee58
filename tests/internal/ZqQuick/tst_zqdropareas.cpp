// QML behaviour of the drop areas: drags inside the program through a QML
// Drag, drags from other applications as hand-made raw events carrying a
// plain QMimeData and no source. The test files are under qml-dropareas/.

#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest>

#include <memory>

#include <ZqQuick/dragndrop/zqdroparea.h>
#include <ZqQuick/zqquick.h>

// Sends raw drag events straight to an item, positions in its coordinates,
// the way the window hands them to the drop area it grabbed. The MIME data
// of the current drag lives until the next enter.
class RawDrag : public QObject
{
    Q_OBJECT

public:
    /// The drop action of the last event sent, as the receiver left it.
    Q_INVOKABLE int lastAction() const { return _lastAction; }

    Q_INVOKABLE bool enter(QQuickItem* item, qreal x, qreal y, const QStringList& formats)
    {
        _mimeData = std::make_unique<QMimeData>();
        for (const QString& format : formats)
            _mimeData->setData(format, QByteArrayLiteral("data"));
        QDragEnterEvent event(QPointF(x, y).toPoint(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, _mimeData.get(),
                              Qt::LeftButton, Qt::NoModifier);
        return _send(item, &event);
    }

    Q_INVOKABLE bool move(QQuickItem* item, qreal x, qreal y)
    {
        QDragMoveEvent event(QPointF(x, y).toPoint(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, _mimeData.get(),
                             Qt::LeftButton, Qt::NoModifier);
        return _send(item, &event);
    }

    Q_INVOKABLE bool drop(QQuickItem* item, qreal x, qreal y)
    {
        QDropEvent event(QPointF(x, y), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, _mimeData.get(),
                         Qt::LeftButton, Qt::NoModifier);
        return _send(item, &event);
    }

    Q_INVOKABLE void leave(QQuickItem* item)
    {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(item, &event);
    }

    /// Object names of the candidates of @p area for an outside drag of @p formats.
    Q_INVOKABLE QStringList candidates(QQuickItem* item, qreal x, qreal y, const QStringList& formats)
    {
        auto* area = qobject_cast<ZqDropArea*>(item);
        if (area == nullptr)
            return {QStringLiteral("not a drop area")};
        QMimeData mimeData;
        for (const QString& format : formats)
            mimeData.setData(format, QByteArrayLiteral("data"));
        QStringList names;
        for (ZqBaseDropArea* candidate : area->_getCandidatesAt(QPointF(x, y), &mimeData))
            names.append(candidate->objectName());
        return names;
    }

private:
    bool _send(QQuickItem* item, QDropEvent* event)
    {
        // Events start refused, as the window delivers them.
        event->ignore();
        QCoreApplication::sendEvent(item, event);
        _lastAction = event->dropAction();
        return event->isAccepted();
    }

    std::unique_ptr<QMimeData> _mimeData;
    int _lastAction = Qt::IgnoreAction;
};

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        ZqQuick::init(engine);
        auto* rawDrag = new RawDrag();
        rawDrag->setParent(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("rawDrag"), rawDrag);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_zqdropareas, Setup)

#include "tst_zqdropareas.moc"
