#ifndef PRESSAREA_H
#define PRESSAREA_H

#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Reports every press (mouse button or touch begin) on its area and lets the
 * press go on to the items below, which a MouseArea would swallow.
 */
class TARNELFRAMEWORK_EXPORT PressArea : public QQuickItem
{
    Q_OBJECT

public:
    explicit PressArea(QQuickItem* parent = nullptr);
    ~PressArea() override;

Q_SIGNALS:
    void pressed(Qt::KeyboardModifiers modfiers);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(PressArea)
};

#endif // PRESSAREA_H
