#ifndef ZQLISTVIEW_H
#define ZQLISTVIEW_H

#include <QtQuick/private/qquicklistview_p.h>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief List view that takes the keyboard focus when pressed and keeps its
 * delegates stacked in model order.
 *
 * - activeFocusOnPress (true): an accepted mouse press, or an accepted touch
 *   whose first point is pressed, gives the view the active focus.
 * - Each new delegate is stacked among the visible ones by its model index,
 *   so that overlapping delegates (drop shadows, drag handles) paint in
 *   model order.
 * - forceLayoutPolish(): lays every delegate out again at the next polish;
 *   ignored before the component is complete.
 */
class ZQQUICK_EXPORT ZqListView : public QQuickListView
{
    Q_OBJECT
    Q_PROPERTY(bool activeFocusOnPress READ activeFocusOnPress WRITE setactiveFocusOnPress NOTIFY activeFocusOnPressChanged)

public:
    explicit ZqListView(QQuickItem* parent = nullptr);

    bool activeFocusOnPress() const;
    void setactiveFocusOnPress(bool value);

    Q_INVOKABLE void forceLayoutPolish();

Q_SIGNALS:
    void activeFocusOnPressChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void initItem(int index, QObject* object) override;

private Q_SLOTS:
    void _onactiveFocusOnPressDestroyed();

private:
    bool _activeFocusOnPress = true;
};

#endif // ZQLISTVIEW_H
