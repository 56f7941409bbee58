#ifndef TEXTEDITSHADOW_H
#define TEXTEDITSHADOW_H

#include <QColor>
#include <QWidget>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Soft shadow strip laid over the top or bottom edge of the code
 * editor's content area: a vertical gradient from `color` to transparent
 * (top shadow) or from transparent to `color` (bottom shadow).
 */
class TARNELFRAMEWORK_EXPORT TextEditShadow : public QWidget
{
    Q_OBJECT

public:
    TextEditShadow(bool top, QWidget* parent);
    ~TextEditShadow() override;

    bool isTop() const { return _top; }

    /// Black with alpha 128 at construction.
    QColor color() const { return _color; }
    void setcolor(const QColor& value);

Q_SIGNALS:
    void colorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void _oncolorDestroyed();

private:
    Q_DISABLE_COPY_MOVE(TextEditShadow)

    const bool _top;
    QColor _color = QColor(0, 0, 0, 128);
};

#endif // TEXTEDITSHADOW_H
