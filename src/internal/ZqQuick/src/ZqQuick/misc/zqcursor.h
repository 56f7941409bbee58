#ifndef ZQCURSOR_H
#define ZQCURSOR_H

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Attached property that sets the mouse cursor of any item.
 *
 * @code
 * Rectangle { ZqCursor.cursorShape: Qt.PointingHandCursor }
 * @endcode
 * Its QObject parent is the item it is attached to, whose cursor is reset
 * to the arrow when the attached object is created. Attached to anything
 * but an item, it warns once and changes nothing outside itself.
 */
class ZQQUICK_EXPORT ZqCursor : public QObject
{
    Q_OBJECT
    QML_ATTACHED(ZqCursor)
    Q_PROPERTY(Qt::CursorShape cursorShape READ cursorShape WRITE setcursorShape NOTIFY cursorShapeChanged)

public:
    explicit ZqCursor(QObject* parent = nullptr);

    static ZqCursor* qmlAttachedProperties(QObject* object);

    Qt::CursorShape cursorShape() const;
    void setcursorShape(Qt::CursorShape value);

Q_SIGNALS:
    void cursorShapeChanged();

private:
    Qt::CursorShape _cursorShape = Qt::ArrowCursor;
};

#endif // ZQCURSOR_H
