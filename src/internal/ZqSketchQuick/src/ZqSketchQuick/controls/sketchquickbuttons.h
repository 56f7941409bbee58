#ifndef SKETCHQUICKBUTTONS_H
#define SKETCHQUICKBUTTONS_H

#include <QKeyEvent>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>
#include <QtQuickTemplates2/private/qquickbutton_p.h>
#include <QtQuickTemplates2/private/qquickcheckbox_p.h>
#include <QtQuickTemplates2/private/qquickradiobutton_p.h>
#include <QtQuickTemplates2/private/qquicktabbutton_p.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Key handling shared by the kit's native buttons: Return and Enter
 * act as Space does, so a focused button clicks (or toggles) with them.
 *
 * Not a QObject of its own: each button class below derives from it with
 * its template base and declares its property and signal itself.
 */
template <typename TemplateBase>
class SketchQuickButtonKeys : public TemplateBase
{
public:
    explicit SketchQuickButtonKeys(QQuickItem* parent)
        : TemplateBase(parent)
    {
        // The templates take the focus on a click by their focus policy;
        // here a press takes it only through activeFocusOnPress.
        this->setFocusPolicy(Qt::FocusPolicy(this->focusPolicy() & ~Qt::ClickFocus));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!isEnterKey(event)) {
            QQuickAbstractButton::keyPressEvent(event);
            return;
        }
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, event->modifiers(), QString(), false, 1);
        QQuickAbstractButton::keyPressEvent(&space);
        if (space.isAccepted())
            event->accept();
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (!isEnterKey(event)) {
            QQuickAbstractButton::keyReleaseEvent(event);
            return;
        }
        QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, event->modifiers(), QString(), false, 1);
        QQuickAbstractButton::keyReleaseEvent(&space);
        if (space.isAccepted())
            event->accept();
    }

    // The button takes the keyboard focus on a press when asked to.
    void focusOnPress(bool activeFocusOnPress)
    {
        if (activeFocusOnPress)
            this->forceActiveFocus();
    }

private:
    static bool isEnterKey(const QKeyEvent* event)
    {
        return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    }
};

/// Push button of the kit: takes the focus on press (activeFocusOnPress)
/// and clicks with Return and Enter as with Space.
class ZQSKETCHQUICK_EXPORT SketchQuickButton : public SketchQuickButtonKeys<QQuickButton>
{
    Q_OBJECT
    Q_PROPERTY(bool activeFocusOnPress READ activeFocusOnPress WRITE setactiveFocusOnPress NOTIFY
                   activeFocusOnPressChanged)

public:
    explicit SketchQuickButton(QQuickItem* parent = nullptr);
    ~SketchQuickButton() override;

    bool activeFocusOnPress() const { return m_activeFocusOnPress; }
    void setactiveFocusOnPress(bool value);

Q_SIGNALS:
    void activeFocusOnPressChanged();

private Q_SLOTS:
    void _onPressed();

private:
    bool m_activeFocusOnPress = true;
};

/// Check box of the kit: as SketchQuickButton, Return and Enter toggle it.
class ZQSKETCHQUICK_EXPORT SketchQuickCheckBox : public SketchQuickButtonKeys<QQuickCheckBox>
{
    Q_OBJECT
    Q_PROPERTY(bool activeFocusOnPress READ activeFocusOnPress WRITE setactiveFocusOnPress NOTIFY
                   activeFocusOnPressChanged)

public:
    explicit SketchQuickCheckBox(QQuickItem* parent = nullptr);
    ~SketchQuickCheckBox() override;

    bool activeFocusOnPress() const { return m_activeFocusOnPress; }
    void setactiveFocusOnPress(bool value);

Q_SIGNALS:
    void activeFocusOnPressChanged();

private Q_SLOTS:
    void _onPressed();

private:
    bool m_activeFocusOnPress = true;
};

/// Radio button of the kit: as SketchQuickButton.
class ZQSKETCHQUICK_EXPORT SketchQuickRadioButton : public SketchQuickButtonKeys<QQuickRadioButton>
{
    Q_OBJECT
    Q_PROPERTY(bool activeFocusOnPress READ activeFocusOnPress WRITE setactiveFocusOnPress NOTIFY
                   activeFocusOnPressChanged)

public:
    explicit SketchQuickRadioButton(QQuickItem* parent = nullptr);
    ~SketchQuickRadioButton() override;

    bool activeFocusOnPress() const { return m_activeFocusOnPress; }
    void setactiveFocusOnPress(bool value);

Q_SIGNALS:
    void activeFocusOnPressChanged();

private Q_SLOTS:
    void _onPressed();

private:
    bool m_activeFocusOnPress = true;
};

/// Tab button of the kit: as SketchQuickButton.
class ZQSKETCHQUICK_EXPORT SketchQuickTabButton : public SketchQuickButtonKeys<QQuickTabButton>
{
    Q_OBJECT
    Q_PROPERTY(bool activeFocusOnPress READ activeFocusOnPress WRITE setactiveFocusOnPress NOTIFY
                   activeFocusOnPressChanged)

public:
    explicit SketchQuickTabButton(QQuickItem* parent = nullptr);
    ~SketchQuickTabButton() override;

    bool activeFocusOnPress() const { return m_activeFocusOnPress; }
    void setactiveFocusOnPress(bool value);

Q_SIGNALS:
    void activeFocusOnPressChanged();

private Q_SLOTS:
    void _onPressed();

private:
    bool m_activeFocusOnPress = true;
};

#endif // SKETCHQUICKBUTTONS_H
