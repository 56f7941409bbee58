/*
 * Declares a text style whose attributes can be set locally, inherited from another style or left
 * at a default. Getters give the effective value, setters pin a local one and reset slots return
 * to inheritance, with m_isSet recording which case applies. The parent style is separate from the
 * QObject parent: the first supplies values, the second handles ownership.
 */
#ifndef SKETCHTEXTSTYLE_H
#define SKETCHTEXTSTYLE_H

#include <QColor>
#include <QFont>
#include <QObject>

#include <ZqSketchQuick/styles/sketchtextbehaviour.h>
#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Text attributes that cascade, as SketchLayerStyle does for shapes.
 *
 * Unset attributes come from the parent style (`textStyle`), recursively,
 * then from the defaults. `textBehaviour` is a plain property: it neither
 * cascades nor resets. A parent that would close a loop is refused.
 */
class ZQSKETCHQUICK_EXPORT SketchTextStyle : public QObject
{
    Q_OBJECT

    Q_PROPERTY(SketchTextBehaviour::Value textBehaviour READ textBehaviour WRITE settextBehaviour NOTIFY textBehaviourChanged)
    Q_PROPERTY(bool resetBindings READ resetBindings WRITE setresetBindings NOTIFY resetBindingsChanged)
    Q_PROPERTY(SketchTextStyle* textStyle READ textStyle WRITE settextStyle NOTIFY textStyleChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setopacity RESET resetopacity NOTIFY opacityChanged)
    Q_PROPERTY(QColor color READ color WRITE setcolor RESET resetcolor NOTIFY colorChanged)
    Q_PROPERTY(QFont font READ font WRITE setfont RESET resetfont NOTIFY fontChanged)
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE sethorizontalAlignment RESET resethorizontalAlignment NOTIFY horizontalAlignmentChanged)
    Q_PROPERTY(int verticalAlignment READ verticalAlignment WRITE setverticalAlignment RESET resetverticalAlignment NOTIFY verticalAlignmentChanged)
    Q_PROPERTY(int lineHeightMode READ lineHeightMode WRITE setlineHeightMode RESET resetlineHeightMode NOTIFY lineHeightModeChanged)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setlineHeight RESET resetlineHeight NOTIFY lineHeightChanged)

public:
    explicit SketchTextStyle(QObject* parent = nullptr);
    ~SketchTextStyle() override;

    SketchTextBehaviour::Value textBehaviour() const { return m_textBehaviour; }
    bool resetBindings() const { return m_resetBindings; }
    // Null for a root style.
    SketchTextStyle* textStyle() const { return m_textStyle; }

    // These return the effective value, which may come from several levels up; they do not tell
    // whether it was set here.
    double opacity() const;
    QColor color() const;
    QFont font() const;
    int horizontalAlignment() const;
    int verticalAlignment() const;
    int lineHeightMode() const;
    double lineHeight() const;

    void settextBehaviour(SketchTextBehaviour::Value value);
    // Both directions of change drop the local settings, so toggling the value is enough to
    // trigger it again.
    void setresetBindings(bool value);
    /// Refused, with a warning, when @p parent is this style or has it among
    /// its ancestors; the former parent stays.
    void settextStyle(SketchTextStyle* parent);

    void setopacity(double value); ///< clamped to [0, 1]
    void setcolor(const QColor& value);
    void setfont(const QFont& value);
    // The alignments are plain ints holding Qt alignment flags, as their defaults show, and are
    // stored without a range check.
    void sethorizontalAlignment(int value);
    void setverticalAlignment(int value);
    void setlineHeightMode(int value);
    void setlineHeight(double value);

public Q_SLOTS:
    void resetopacity();
    void resetcolor();
    void resetfont();
    void resethorizontalAlignment();
    void resetverticalAlignment();
    void resetlineHeightMode();
    void resetlineHeight();

Q_SIGNALS:
    void textBehaviourChanged();
    void resetBindingsChanged();
    void textStyleChanged();
    // From here on the signals also announce changes made further up the chain, and can be emitted
    // while the effective value stays the same.
    void opacityChanged();
    void colorChanged();
    void fontChanged();
    void horizontalAlignmentChanged();
    void verticalAlignmentChanged();
    void lineHeightModeChanged();
    void lineHeightChanged();

private Q_SLOTS:
    void _onTextStyleDestroyed();

private:
    // The values index both m_isSet and the signal table in the source file. A new attribute needs
    // its signal at the same place in that table and must stand before AttributeCount, which sizes
    // the flags and ends the loops.
    enum Attribute {
        Opacity,
        Color,
        Font,
        HorizontalAlignment,
        VerticalAlignment,
        LineHeightMode,
        LineHeight,
        AttributeCount
    };

    // Defined in the source file, so it can be instantiated there and not from other files.
    template <typename T>
    void _assign(Attribute attribute, T& member, const T& value);
    void _reset(Attribute attribute);
    void _emitInheritedChanges();

    SketchTextBehaviour::Value m_textBehaviour = SketchTextBehaviour::AutoWidth;
    bool m_resetBindings = false;
    // Not owned; _onTextStyleDestroyed clears it when the parent goes away.
    SketchTextStyle* m_textStyle = nullptr;

    // All false at first, so a new style inherits everything.
    bool m_isSet[AttributeCount] = {};
    // The attribute members below count only while their flag is set. Otherwise the getters use
    // the parent or their own fallbacks, so a changed default has to be changed there.
    double m_opacity = 1.0;
    QColor m_color = Qt::black;
    QFont m_font;
    int m_horizontalAlignment = Qt::AlignLeft;
    int m_verticalAlignment = Qt::AlignTop;
    int m_lineHeightMode = 0;
    double m_lineHeight = 1.0;
};

#endif // SKETCHTEXTSTYLE_H
