/*
 * Keeps one shared state with the current widget, the font and the palette, which the static
 * functions read and change. showText replaces the current widget with a new one, places it and
 * starts a timer; when that fires, an opacity animation runs and finally deletes the widget. The
 * widget reads the shared font and palette when it is built, so these are set beforehand.
 */
#include "fadingfeedback.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

const int FadingFeedback::SHOW_DURATION = 2500;
const int FadingFeedback::FADE_DURATION = 400;

namespace {

struct FadingFeedbackState
{
    // The widget may also be deleted by its parent or at the end of its fade; QPointer then
    // becomes null by itself.
    QPointer<FadingFeedbackWidget> current;
    QFont font;
    QPalette palette;
};

FadingFeedbackState& fadingFeedbackState()
{
    // Built on first use rather than at program start, since fonts and palettes belong after the
    // creation of the application object.
    static FadingFeedbackState state;
    return state;
}

const qreal fadingFeedbackOpacity = 0.85;

} // namespace

FadingFeedbackWidget::FadingFeedbackWidget(QWidget* parent, const QString& text)
    : QWidget(parent)
{
    setPalette(FadingFeedback::palette());
    setFont(FadingFeedback::font());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _opacityEffect = new QGraphicsOpacityEffect(this);
    _opacityEffect->setOpacity(fadingFeedbackOpacity);
    setGraphicsEffect(_opacityEffect);
    auto* label = new QLabel(text, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 15, 20, 15);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    // Gives the widget its final size now, because showText centres it before it is shown.
    adjustSize();
}

FadingFeedbackWidget::~FadingFeedbackWidget() = default;

void FadingFeedbackWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Base));
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(rect(), radius, radius);
}

void FadingFeedback::showText(QWidget* parent, const QString& text, const QPoint& offset)
{
    FadingFeedbackState& state = fadingFeedbackState();
    // Deleting null does nothing. Deleting the old widget also cancels its timer and fade, as it
    // is the context of one and the parent of the other.
    delete state.current.data();
    auto* widget = new FadingFeedbackWidget(parent, text);
    state.current = widget;
    if (QWidget* parentWidget = widget->parentWidget()) {
        // In a 400 x 300 parent the centre is (199, 149), so a 100 x 50 widget without offset goes
        // to (149, 124).
        const QPoint centre = parentWidget->rect().center() + offset;
        widget->move(centre - QPoint(widget->width() / 2, widget->height() / 2));
    }
    widget->show();
    widget->raise();
    QTimer::singleShot(SHOW_DURATION, widget, [widget]() {
        auto* animation = new QPropertyAnimation(widget->opacityEffect(), "opacity", widget);
        animation->setStartValue(widget->opacityEffect()->opacity());
        animation->setEndValue(0.0);
        animation->setDuration(FADE_DURATION);
        QObject::connect(animation, &QPropertyAnimation::finished, widget, &QObject::deleteLater);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void FadingFeedback::hide()
{
    delete fadingFeedbackState().current.data();
}

QFont FadingFeedback::font()
{
    return fadingFeedbackState().font;
}

void FadingFeedback::setFont(const QFont& value)
{
    fadingFeedbackState().font = value;
}

QPalette FadingFeedback::palette()
{
    return fadingFeedbackState().palette;
}

void FadingFeedback::setPalette(const QPalette& value)
{
    FadingFeedbackState& state = fadingFeedbackState();
    state.palette = value;
    if (state.current)
        state.current->setPalette(value);
}

void FadingFeedback::updatePalette(QWidget* widget)
{
    if (!widget)
        return;
    QPalette derived = palette();
    const QPalette& source = widget->palette();
    derived.setColor(QPalette::Base, source.color(QPalette::Text));
    // Text and background colours are swapped. WindowText is set as well because QLabel draws its
    // text with that role.
    derived.setColor(QPalette::Text, source.color(QPalette::Base));
    derived.setColor(QPalette::WindowText, source.color(QPalette::Base));
    setPalette(derived);
}

QPointer<FadingFeedbackWidget> FadingFeedback::current()
{
    return fadingFeedbackState().current;
}
