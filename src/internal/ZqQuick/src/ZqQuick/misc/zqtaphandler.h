#ifndef ZQTAPHANDLER_H
#define ZQTAPHANDLER_H

#include <QtQuick/private/qquicktaphandler_p.h>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Tap handler that recovers when it loses track of its point.
 *
 * A stock tap handler whose followed point never reached it again (a
 * popup grabbed the release, a window lost focus mid-press) keeps refusing
 * every later event. With `autofix` true (default), an event that does not
 * carry the followed point makes the handler forget it first.
 */
class ZQQUICK_EXPORT ZqTapHandler : public QQuickTapHandler
{
    Q_OBJECT
    Q_PROPERTY(bool autofix READ autofix WRITE setautofix NOTIFY autofixChanged)

public:
    explicit ZqTapHandler(QQuickItem* parent = nullptr);

    bool autofix() const;
    void setautofix(bool value);

Q_SIGNALS:
    void autofixChanged();

protected:
    bool wantsPointerEvent(QPointerEvent* event) override;

private:
    bool _autofix = true;
};

#endif // ZQTAPHANDLER_H
