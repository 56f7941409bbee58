/*
 * Generates the constructor, destructor, setter and press slot of the kit's buttons from one
 * macro. A press travels from the template's pressed signal to _onPressed(), which hands the
 * current activeFocusOnPress to focusOnPress() in the shared base, so a changed property counts
 * from the next press on.
 */
#include "sketchquickbuttons.h"

// The four buttons differ only in their template base: their members are
// written once here.
#define SKETCH_QUICK_BUTTON_MEMBERS(Class)                                              \
    Class::Class(QQuickItem* parent)                                                    \
        : SketchQuickButtonKeys(parent)                                                 \
    {                                                                                   \
        connect(this, &QQuickAbstractButton::pressed, this, &Class::_onPressed);       \
    }                                                                                   \
                                                                                        \
    Class::~Class()                                                                     \
    {                                                                                   \
        disconnect(this, &QQuickAbstractButton::pressed, this, &Class::_onPressed);    \
    }                                                                                   \
                                                                                        \
    void Class::setactiveFocusOnPress(bool value)                                       \
    {                                                                                   \
        if (m_activeFocusOnPress == value)                                              \
            return;                                                                     \
        m_activeFocusOnPress = value;                                                   \
        Q_EMIT activeFocusOnPressChanged();                                             \
    }                                                                                   \
                                                                                        \
    void Class::_onPressed()                                                            \
    {                                                                                   \
        focusOnPress(m_activeFocusOnPress);                                             \
    }

// Each line defines the members of one class, which must already declare them together with
// m_activeFocusOnPress. The bare SketchQuickButtonKeys in the macro's initialiser names the
// class's own base, whatever its template argument. Keep // comments out of the macro body: its
// continued lines are joined into one, and the comment would swallow the rest.
SKETCH_QUICK_BUTTON_MEMBERS(SketchQuickButton)
SKETCH_QUICK_BUTTON_MEMBERS(SketchQuickCheckBox)
SKETCH_QUICK_BUTTON_MEMBERS(SketchQuickRadioButton)
SKETCH_QUICK_BUTTON_MEMBERS(SketchQuickTabButton)

#undef SKETCH_QUICK_BUTTON_MEMBERS
