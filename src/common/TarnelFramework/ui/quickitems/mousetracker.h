#ifndef MOUSETRACKER_H
#define MOUSETRACKER_H

#include <QPointF>
#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Follows the pointer in the item's window: whether it is inside, its last
 * global and scene positions, and whether the right button is held.
 *
 * Watches the application's events without consuming any, from construction to
 * destruction; only events sent to its own window count.
 */
class TARNELFRAMEWORK_EXPORT MouseTracker : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool containsMouse READ containsMouse NOTIFY containsMouseChanged)
    Q_PROPERTY(QPointF globalPosition READ globalPosition NOTIFY globalPositionChanged)
    Q_PROPERTY(QPointF scenePosition READ scenePosition NOTIFY scenePositionChanged)
    Q_PROPERTY(bool rightClickPressed READ rightClickPressed NOTIFY rightClickPressedChanged)

public:
    explicit MouseTracker(QQuickItem* parent = nullptr);
    ~MouseTracker() override;

    bool containsMouse() const { return _containsMouse; }
    QPointF globalPosition() const { return _globalPosition; }
    QPointF scenePosition() const { return _scenePosition; }
    bool rightClickPressed() const { return _rightClickPressed; }

Q_SIGNALS:
    void containsMouseChanged();
    void globalPositionChanged();
    void scenePositionChanged();
    void rightClickPressedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void _oncontainsMouseDestroyed(QObject* object);
    void _onglobalPositionDestroyed(QObject* object);
    void _onscenePositionDestroyed(QObject* object);
    void _onrightClickPressedDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(MouseTracker)

    void _setcontainsMouse(bool value);
    void _setglobalPosition(const QPointF& value);
    void _setscenePosition(const QPointF& value);
    void _setrightClickPressed(bool value);

    bool _containsMouse = false;
    QPointF _globalPosition;
    QPointF _scenePosition;
    bool _rightClickPressed = false;
};

#endif // MOUSETRACKER_H
