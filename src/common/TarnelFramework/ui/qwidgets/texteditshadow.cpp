/*
 * Paints a vertical fade in a direction fixed at construction and repaints when the colour
 * changes.
 */
#include "texteditshadow.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

TextEditShadow::TextEditShadow(bool top, QWidget* parent)
    : QWidget(parent)
    , _top(top)
{}

TextEditShadow::~TextEditShadow() = default;

void TextEditShadow::setcolor(const QColor& value)
{
    if (_color == value)
        return;
    _color = value;
    update();
    Q_EMIT colorChanged();
}

void TextEditShadow::_oncolorDestroyed() {}

void TextEditShadow::paintEvent(QPaintEvent* event)
{
    QColor faded = _color;
    faded.setAlpha(0);
    // The gradient spans the full height rather than the exposed rectangle, so a partial repaint
    // lines up with what is already on screen.
    QLinearGradient gradient(0, 0, 0, height());
    if (_top) {
        gradient.setColorAt(0, _color);
        gradient.setColorAt(1, faded);
    } else {
        gradient.setColorAt(0, Qt::transparent);
        gradient.setColorAt(1, _color);
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), gradient);
}
