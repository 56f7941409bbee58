#ifndef ZQWINDOWDECORATION_H
#define ZQWINDOWDECORATION_H

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Attached property of a window that colours its title bar.
 *
 * @code
 * Window { ZqWindowDecoration.titleBarColor: "#1c1d26" }
 * @endcode
 * Hands the colours to ZqOSUtils, whose hooks decide what the system can
 * do with them (nothing on Linux). Its QObject parent is the window; on
 * anything but a Qt Quick window it warns and changes nothing outside
 * itself. Both colours are invalid until set.
 */
class ZQQUICK_EXPORT ZqWindowDecoration : public QObject
{
    Q_OBJECT
    QML_ATTACHED(ZqWindowDecoration)
    Q_PROPERTY(QColor titleBarColor READ titleBarColor WRITE settitleBarColor NOTIFY titleBarColorChanged)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE settitleColor NOTIFY titleColorChanged)

public:
    explicit ZqWindowDecoration(QObject* parent = nullptr);

    static ZqWindowDecoration* qmlAttachedProperties(QObject* object);

    const QColor& titleBarColor() const;
    void settitleBarColor(const QColor& value);

    const QColor& titleColor() const;
    void settitleColor(const QColor& value);

Q_SIGNALS:
    void titleBarColorChanged();
    void titleColorChanged();

private:
    QColor _titleBarColor;
    QColor _titleColor;
};

#endif // ZQWINDOWDECORATION_H
