#ifndef ZQQUICKTEXTFIELD_H
#define ZQQUICKTEXTFIELD_H

#include <QtQuickTemplates2/private/qquicktextfield_p.h>

#include <ZqQuick/graphics/misc/zqquickclick.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Single-line text field that reports single, double and triple clicks.
 *
 * After the stock release handling, a release inside the field emits
 * clicked, doubleClicked or tripleClicked according to its place in the
 * current click series (further clicks of the series emit nothing). The
 * MouseEvent argument carries the release's local position, button,
 * buttons and modifiers and only lives during the emission.
 */
class ZQQUICK_EXPORT ZqQuickTextField : public QQuickTextField
{
    Q_OBJECT

public:
    explicit ZqQuickTextField(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void clicked(QQuickMouseEvent* event);
    void doubleClicked(QQuickMouseEvent* event);
    void tripleClicked(QQuickMouseEvent* event);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ZqQuickClick _click;
};

#endif // ZQQUICKTEXTFIELD_H
