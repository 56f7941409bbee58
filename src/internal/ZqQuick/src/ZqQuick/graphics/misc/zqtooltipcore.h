/*
 * Splits hover tooltips into two cooperating base classes: an object per item that records wishes,
 * and a driver that serves one current object at a time. Requests go from the attached object
 * through style() to the driver, which reads alignment, offsets and followMouse back from it. The
 * driver publishes its look and its request flags as properties with change signals that QML can
 * bind to. A concrete kind of tooltip must supply style(), the QML text and the name of the engine
 * property; the other virtual methods of the driver have defaults.
 */
#ifndef ZQTOOLTIPCORE_H
#define ZQTOOLTIPCORE_H

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QString>
#include <limits>

#include <ZqQuick/zqquick_export.h>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
// Declared ahead because the two classes refer to each other: an attached object returns its
// style, and the style takes attached objects.
class ZqAbstractTooltipStyle;

/**
 * @brief What an item asks of its hover tooltip: text, delays, size limits,
 * placement. The tooltip styles (shared, controls, sketch) share it; each
 * derives its attached QML type from it.
 */
class ZQQUICK_EXPORT ZqAbstractTooltipAttachedProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE settext NOTIFY textChanged)
    Q_PROPERTY(int delay READ delay WRITE setdelay NOTIFY delayChanged)
    Q_PROPERTY(int timeout READ timeout WRITE settimeout NOTIFY timeoutChanged)
    Q_PROPERTY(bool visible READ visible WRITE setvisible NOTIFY visibleChanged)
    Q_PROPERTY(qreal maximumWidth READ maximumWidth WRITE setmaximumWidth NOTIFY maximumWidthChanged)
    Q_PROPERTY(qreal maximumHeight READ maximumHeight WRITE setmaximumHeight NOTIFY maximumHeightChanged)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setmaximumLineCount NOTIFY maximumLineCountChanged)
    Q_PROPERTY(int elide READ elide WRITE setelide NOTIFY elideChanged)
    Q_PROPERTY(int wrapMode READ wrapMode WRITE setwrapMode NOTIFY wrapModeChanged)
    Q_PROPERTY(bool followMouse READ followMouse WRITE setfollowMouse NOTIFY followMouseChanged)
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE sethorizontalAlignment NOTIFY
                   horizontalAlignmentChanged)
    Q_PROPERTY(qreal horizontalAlignmentOffset READ horizontalAlignmentOffset WRITE sethorizontalAlignmentOffset
                   NOTIFY horizontalAlignmentOffsetChanged)
    Q_PROPERTY(int verticalAlignment READ verticalAlignment WRITE setverticalAlignment NOTIFY verticalAlignmentChanged)
    Q_PROPERTY(qreal verticalAlignmentOffset READ verticalAlignmentOffset WRITE setverticalAlignmentOffset NOTIFY
                   verticalAlignmentOffsetChanged)
    Q_PROPERTY(bool keepInsideParentLayer READ keepInsideParentLayer WRITE setkeepInsideParentLayer NOTIFY
                   keepInsideParentLayerChanged)
    Q_PROPERTY(QQuickWindow* window READ window NOTIFY windowChanged)

public:
    // The defaults are the start values of delay and timeout, supplied by the derived class. The
    // parent should be the QQuickItem the object is attached to; with any other parent,
    // parentItem() and window() return null.
    ZqAbstractTooltipAttachedProperty(QObject* parent, int defaultDelay, int defaultTimeout);

    /// The style that drives this kind of tooltip.
    virtual ZqAbstractTooltipStyle* style() const = 0;

    QString text() const { return _text; }
    // Setters signal when the value really changes; writing the same value again is silent. For
    // qreal properties, values that are equal up to rounding count as the same.
    void settext(const QString& value);
    int delay() const { return _delay; }
    void setdelay(int value);
    int timeout() const { return _timeout; }
    void settimeout(int value);
    bool visible() const { return _visible; }
    // Asks the style to show or hide. The flag is not written back when the tooltip passes to
    // another item.
    void setvisible(bool value);
    qreal maximumWidth() const { return _maximumWidth; }
    void setmaximumWidth(qreal value);
    qreal maximumHeight() const { return _maximumHeight; }
    void setmaximumHeight(qreal value);
    int maximumLineCount() const { return _maximumLineCount; }
    void setmaximumLineCount(int value);
    int elide() const { return _elide; }
    void setelide(int value);
    int wrapMode() const { return _wrapMode; }
    void setwrapMode(int value);
    bool followMouse() const { return _followMouse; }
    void setfollowMouse(bool value);
    int horizontalAlignment() const { return _horizontalAlignment; }
    void sethorizontalAlignment(int value);
    qreal horizontalAlignmentOffset() const { return _horizontalAlignmentOffset; }
    void sethorizontalAlignmentOffset(qreal value);
    int verticalAlignment() const { return _verticalAlignment; }
    void setverticalAlignment(int value);
    qreal verticalAlignmentOffset() const { return _verticalAlignmentOffset; }
    void setverticalAlignmentOffset(qreal value);
    bool keepInsideParentLayer() const { return _keepInsideParentLayer; }
    void setkeepInsideParentLayer(bool value);

    // The parent as an item, or null if it is something else. The tooltip gets this item as its
    // visual parent and is placed in its coordinates.
    QQuickItem* parentItem() const;
    QQuickWindow* window() const;

    // Opens a tooltip by a call instead of by bindings. The arguments go into the style's forced
    // values; the text, delay and visible properties of this object stay as they are.
    Q_INVOKABLE void show(const QString& text, int delay);
    Q_INVOKABLE void hide(int timeout);

Q_SIGNALS:
    void textChanged();
    void delayChanged();
    void timeoutChanged();
    void visibleChanged();
    void maximumWidthChanged();
    void maximumHeightChanged();
    void maximumLineCountChanged();
    void elideChanged();
    void wrapModeChanged();
    void followMouseChanged();
    void horizontalAlignmentChanged();
    void horizontalAlignmentOffsetChanged();
    void verticalAlignmentChanged();
    void verticalAlignmentOffsetChanged();
    void keepInsideParentLayerChanged();
    // Relayed from the item's own signal, as window() is looked up on each call and has no field
    // or setter here.
    void windowChanged();

protected:
    // Writes the warning for an attached object that is not on an item.
    static void _warnIfNotAnItem(QObject* object, const char* message);

private:
    // A placement property changed: the visible current tooltip moves.
    void _repositionIfCurrent();

    QString _text;
    int _delay;
    int _timeout;
    bool _visible = false;
    // The largest value acts as no limit: the minimum of it and a real size is the real size. The
    // height and the line count work the same way.
    qreal _maximumWidth = std::numeric_limits<double>::max();
    qreal _maximumHeight = std::numeric_limits<double>::max();
    int _maximumLineCount = std::numeric_limits<int>::max();
    // Holds a QQuickText elide mode as a plain int, ElideRight at the start, as _wrapMode does
    // with WordWrap. This header therefore needs no private Qt header.
    int _elide;
    int _wrapMode;
    bool _followMouse = false;
    // Starts as Qt::AlignHCenter, and _verticalAlignment as Qt::AlignTop, which is centred above
    // the item. Offsets are added after alignment: a vertical offset of -4 lifts a tooltip from y
    // = -20 to y = -24.
    int _horizontalAlignment;
    qreal _horizontalAlignmentOffset = 0;
    int _verticalAlignment;
    qreal _verticalAlignmentOffset = 0;
    bool _keepInsideParentLayer = true;
};

/**
 * @brief The process-wide driver of one kind of tooltip: its look, the
 * current item, forced values, following the mouse and placement. One
 * tooltip item per QML engine is built from tooltipQml() on first use.
 */
class ZQQUICK_EXPORT ZqAbstractTooltipStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ZqAbstractTooltipAttachedProperty* currentItem READ currentItem WRITE setcurrentItem NOTIFY
                   currentItemChanged)
    Q_PROPERTY(bool displayTooltipAfterDelay READ displayTooltipAfterDelay WRITE setdisplayTooltipAfterDelay NOTIFY
                   displayTooltipAfterDelayChanged)
    Q_PROPERTY(bool useForcedValues READ useForcedValues WRITE setuseForcedValues NOTIFY useForcedValuesChanged)
    Q_PROPERTY(QString forcedValueText READ forcedValueText WRITE setforcedValueText NOTIFY forcedValueTextChanged)
    Q_PROPERTY(int forcedValueDelay READ forcedValueDelay WRITE setforcedValueDelay NOTIFY forcedValueDelayChanged)
    Q_PROPERTY(int forcedValueTimeout READ forcedValueTimeout WRITE setforcedValueTimeout NOTIFY
                   forcedValueTimeoutChanged)
    Q_PROPERTY(bool forcedValueDisplayTooltipAfterDelay READ forcedValueDisplayTooltipAfterDelay WRITE
                   setforcedValueDisplayTooltipAfterDelay NOTIFY forcedValueDisplayTooltipAfterDelayChanged)
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)
    Q_PROPERTY(qreal topLeftRadius READ topLeftRadius WRITE settopLeftRadius NOTIFY topLeftRadiusChanged)
    Q_PROPERTY(qreal topRightRadius READ topRightRadius WRITE settopRightRadius NOTIFY topRightRadiusChanged)
    Q_PROPERTY(qreal bottomRightRadius READ bottomRightRadius WRITE setbottomRightRadius NOTIFY
                   bottomRightRadiusChanged)
    Q_PROPERTY(qreal bottomLeftRadius READ bottomLeftRadius WRITE setbottomLeftRadius NOTIFY bottomLeftRadiusChanged)
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(qreal fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setborderColor NOTIFY borderColorChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setborderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE settextColor NOTIFY textColorChanged)
    Q_PROPERTY(qreal textMargin READ textMargin WRITE settextMargin NOTIFY textMarginChanged)
    Q_PROPERTY(QFont font READ font WRITE setfont NOTIFY fontChanged)
    Q_PROPERTY(qreal maximumWidth READ maximumWidth WRITE setmaximumWidth NOTIFY maximumWidthChanged)
    Q_PROPERTY(qreal maximumHeight READ maximumHeight WRITE setmaximumHeight NOTIFY maximumHeightChanged)
    Q_PROPERTY(qreal margins READ margins WRITE setmargins NOTIFY marginsChanged)

public:
    ~ZqAbstractTooltipStyle() override;

    ZqAbstractTooltipAttachedProperty* currentItem() const { return _currentItem; }
    void setcurrentItem(ZqAbstractTooltipAttachedProperty* value);
    bool displayTooltipAfterDelay() const { return _displayTooltipAfterDelay; }
    // Raising the flag requests the tooltip, lowering it ends the request. The show() for an
    // attached object does both in turn to restart the delay.
    void setdisplayTooltipAfterDelay(bool value);
    bool useForcedValues() const { return _useForcedValues; }
    void setuseForcedValues(bool value);
    QString forcedValueText() const { return _forcedValueText; }
    void setforcedValueText(const QString& value);
    int forcedValueDelay() const { return _forcedValueDelay; }
    void setforcedValueDelay(int value);
    int forcedValueTimeout() const { return _forcedValueTimeout; }
    void setforcedValueTimeout(int value);
    bool forcedValueDisplayTooltipAfterDelay() const { return _forcedValueDisplayTooltipAfterDelay; }
    void setforcedValueDisplayTooltipAfterDelay(bool value);
    QColor color() const { return _color; }
    void setcolor(const QColor& value);
    qreal topLeftRadius() const { return _topLeftRadius; }
    void settopLeftRadius(qreal value);
    qreal topRightRadius() const { return _topRightRadius; }
    void settopRightRadius(qreal value);
    qreal bottomRightRadius() const { return _bottomRightRadius; }
    void setbottomRightRadius(qreal value);
    qreal bottomLeftRadius() const { return _bottomLeftRadius; }
    void setbottomLeftRadius(qreal value);
    QColor fuzzyColor() const { return _fuzzyColor; }
    void setfuzzyColor(const QColor& value);
    qreal fuzzyRadius() const { return _fuzzyRadius; }
    void setfuzzyRadius(qreal value);
    QColor borderColor() const { return _borderColor; }
    void setborderColor(const QColor& value);
    qreal borderWidth() const { return _borderWidth; }
    void setborderWidth(qreal value);
    QColor textColor() const { return _textColor; }
    void settextColor(const QColor& value);
    qreal textMargin() const { return _textMargin; }
    void settextMargin(qreal value);
    QFont font() const { return _font; }
    void setfont(const QFont& value);
    qreal maximumWidth() const { return _maximumWidth; }
    void setmaximumWidth(qreal value);
    qreal maximumHeight() const { return _maximumHeight; }
    void setmaximumHeight(qreal value);
    qreal margins() const { return _margins; }
    void setmargins(qreal value);

    // Makes the object current and uses its own properties. The overload below needs a current
    // object to be set already and takes text and delay from its arguments.
    void show(ZqAbstractTooltipAttachedProperty* attachedProperty);
    void show(const QString& text, int delay);
    // Ends a request made by either show() and sets the forced timeout. The overload below ignores
    // an object that is not current and leaves the timeout alone.
    void hide(int timeout);
    void hide(ZqAbstractTooltipAttachedProperty* attachedProperty);
    // Closes without waiting for a timeout and never builds a tooltip just to close it.
    // setcurrentItem() relies on it when the tooltip changes hands.
    void forceClose(ZqAbstractTooltipAttachedProperty* attachedProperty);
    // Computes the position once, from the sizes at the time of the call. After the item or the
    // tooltip changes size it has to be called again.
    Q_INVOKABLE void repositionTooltip();
    void updateFollowMouse(ZqAbstractTooltipAttachedProperty* attachedProperty);
    void updatePosition(ZqAbstractTooltipAttachedProperty* attachedProperty);

    bool eventFilter(QObject* watched, QEvent* event) override;

    /// @p text as a tooltip label may show it: Qt's parser reads rich text
    /// behind ZqTextResourceGate, and pictures and backgrounds whose source
    /// is not embedded (data:, qrc:) are left out, so that showing a tooltip
    /// never loads anything from a file or the network. Text without such
    /// references is returned as it is.
    Q_INVOKABLE static QString safeText(const QString& text);

    /// The engine's tooltip item or popup (created on first use when @p create).
    QObject* _getQmlTooltip(ZqAbstractTooltipAttachedProperty* attachedProperty, bool create);

Q_SIGNALS:
    // Emitted after the new pointer is stored and _currentItemStored() has run. It also follows
    // the destruction of the current object; currentItem() is null then.
    void currentItemChanged();
    void displayTooltipAfterDelayChanged();
    void useForcedValuesChanged();
    void forcedValueTextChanged();
    void forcedValueDelayChanged();
    void forcedValueTimeoutChanged();
    void forcedValueDisplayTooltipAfterDelayChanged();
    void colorChanged();
    void topLeftRadiusChanged();
    void topRightRadiusChanged();
    void bottomRightRadiusChanged();
    void bottomLeftRadiusChanged();
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();
    void borderColorChanged();
    void borderWidthChanged();
    void textColorChanged();
    void textMarginChanged();
    void fontChanged();
    void maximumWidthChanged();
    void maximumHeightChanged();
    void marginsChanged();

protected:
    // The delay and timeout fill the forced values, while the family and pixel size go into _font.
    // The other look values start from the initializers of their fields.
    ZqAbstractTooltipStyle(int defaultDelay, int defaultTimeout, const QString& fontFamily, int fontPixelSize);

    /// The QML text of the tooltip item built for @p engine.
    virtual QByteArray _tooltipQml(QQmlEngine* engine) const = 0;
    /// Name of the engine's dynamic property that holds the tooltip item.
    virtual const char* _tooltipPropertyName() const = 0;
    /// Whether @p object, built from the QML text, can serve as the tooltip.
    virtual bool _isTooltipObject(QObject* object) const;
    /// Closes the tooltip at once.
    virtual void _closeTooltip(QObject* tooltip);
    /// Puts the tooltip at (x, y) in the coordinates of @p item, the current item's item.
    virtual void _applyPosition(QObject* tooltip, QQuickItem* item, qreal x, qreal y);
    /// The current item changed (stored already, signal not yet emitted).
    virtual void _currentItemStored() {}

    // The tooltip's size (scaled), its implicit size first when @p resetSize, mapped into @p item.
    static QSizeF _tooltipSizeInItem(QObject* tooltip, QQuickItem* item, bool resetSize);
    static void _setTooltipPosition(QObject* tooltip, qreal x, qreal y);
    bool _isFilterInstalled() const { return _filterInstalled; }

private Q_SLOTS:
    void _onCurrentItemDestroyed();

private:
    // Install and remove may be called repeatedly: _filterInstalled turns a second call of the
    // same kind into a no-op.
    void _installFilter();
    void _removeFilter();
    void _prepareTooltip(QObject* tooltip, QQuickItem* item);
    void _placeAtScenePosition(const QPointF& scenePosition);

    // Not owned: the attached object is a child of its item and dies with it. The destroyed()
    // connection made in setcurrentItem() resets the pointer, so it does not dangle.
    ZqAbstractTooltipAttachedProperty* _currentItem = nullptr;
    bool _displayTooltipAfterDelay = false;
    // Tells which set of values counts: true after show(text, delay), false after
    // show(attachedProperty). Hiding leaves it unchanged.
    bool _useForcedValues = false;
    QString _forcedValueText;
    // Starts with the constructor's default and then keeps the last value given. show() raises a
    // negative delay to 0, as hide(int) does with the timeout.
    int _forcedValueDelay;
    int _forcedValueTimeout;
    // The request flag that goes with the forced values. hide(int) lowers this one and
    // _displayTooltipAfterDelay, the other hide() just the latter.
    bool _forcedValueDisplayTooltipAfterDelay = false;
    QColor _color = QColor(0xEC, 0xEC, 0xEC);
    qreal _topLeftRadius = 0;
    qreal _topRightRadius = 0;
    qreal _bottomRightRadius = 0;
    qreal _bottomLeftRadius = 0;
    // The fourth argument is alpha: 55 of 255 makes a black of about 22 percent opacity.
    QColor _fuzzyColor = QColor(0, 0, 0, 55);
    qreal _fuzzyRadius = 5;
    QColor _borderColor = Qt::black;
    qreal _borderWidth = 0;
    QColor _textColor = QColor(0x3C, 0x3C, 0x3C);
    qreal _textMargin = 5;
    QFont _font;
    // A limit of the style, separate from the one an attached object carries; the largest double
    // again means none. The placement code takes the size the tooltip reports and applies neither
    // limit itself.
    qreal _maximumWidth = std::numeric_limits<double>::max();
    qreal _maximumHeight = std::numeric_limits<double>::max();
    qreal _margins = 5;
    // Has to match the real state of the application's filter: it decides whether installing and
    // removing do anything, and eventFilter() ignores mouse moves while it is false.
    bool _filterInstalled = false;
};

#endif // ZQTOOLTIPCORE_H
