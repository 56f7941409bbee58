#ifndef FADINGFEEDBACK_H
#define FADINGFEEDBACK_H

#include <QFont>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <TarnelFramework/tarnelframework_export.h>

/// Rounded, semi-transparent label showing one short text; clicks go through it to the widgets below.
class TARNELFRAMEWORK_EXPORT FadingFeedbackWidget : public QWidget
{
    Q_OBJECT

public:
    FadingFeedbackWidget(QWidget* parent, const QString& text);
    ~FadingFeedbackWidget() override;

    QGraphicsOpacityEffect* opacityEffect() const { return _opacityEffect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Installed as the graphics effect, which the widget deletes with itself.
    QGraphicsOpacityEffect* _opacityEffect = nullptr;

    Q_DISABLE_COPY_MOVE(FadingFeedbackWidget)
};

/// Short message over a window ("Copied", "3 replacements"): shown for a moment, then faded out. At most one is
/// visible at a time. GUI thread only.
class TARNELFRAMEWORK_EXPORT FadingFeedback
{
public:
    FadingFeedback() = delete;

    /// Shows @p text centred on @p parent, moved by @p offset; a feedback still shown disappears at once.
    static void showText(QWidget* parent, const QString& text, const QPoint& offset = QPoint());
    /// Removes the current feedback at once, if any.
    static void hide();

    static QFont font();
    /// Applies to later feedbacks only.
    static void setFont(const QFont& value);
    static QPalette palette();
    /// Also applies at once to the current feedback.
    static void setPalette(const QPalette& value);
    /// Takes @p widget's colours inverted (dark pill on a light editor) as the feedback palette.
    static void updatePalette(QWidget* widget);

    /// The feedback shown last (null once it is gone).
    static QPointer<FadingFeedbackWidget> current();

    /// Time a feedback stays fully shown, then the length of its fade (milliseconds).
    static const int SHOW_DURATION;
    static const int FADE_DURATION;
};

#endif // FADINGFEEDBACK_H
