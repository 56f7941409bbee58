#ifndef ZQDROPSUBAREA_H
#define ZQDROPSUBAREA_H

#include <ZqQuick/dragndrop/zqbasedroparea.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A light-weight drop target found by the search of an enclosing
 * ZqDropArea; it never receives raw drag events. It always has a cursor
 * (the arrow by default), so the pointer optimisation finds it.
 */
class ZQQUICK_EXPORT ZqDropSubArea : public ZqBaseDropArea
{
    Q_OBJECT
    Q_PROPERTY(Qt::CursorShape cursorShape READ cursorShape WRITE setcursorShape NOTIFY cursorShapeChanged)

public:
    explicit ZqDropSubArea(QQuickItem* parent = nullptr);
    ~ZqDropSubArea() override;

    Qt::CursorShape cursorShape() const { return _cursorShape; }
    void setcursorShape(Qt::CursorShape value);

Q_SIGNALS:
    void cursorShapeChanged();

private:
    Q_DISABLE_COPY_MOVE(ZqDropSubArea)

    Qt::CursorShape _cursorShape = Qt::ArrowCursor;
};

#endif // ZQDROPSUBAREA_H
