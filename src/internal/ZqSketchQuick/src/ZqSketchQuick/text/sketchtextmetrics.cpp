/*
 * Keeps the elided text and the truncated flag in step with font, text, elide mode and width. Each
 * input setter stores its value, runs _update and then emits its own signal, while the result
 * setters emit only on a real change.
 */
#include "sketchtextmetrics.h"

#include <QTextOption>

// m_font must stay declared before m_fontMetrics, which is built from it here.
SketchTextMetrics::SketchTextMetrics(QObject* parent)
    : QObject(parent)
    , m_fontMetrics(m_font)
{
}

SketchTextMetrics::~SketchTextMetrics() = default;

void SketchTextMetrics::setfont(const QFont& value)
{
    if (m_font == value)
        return;
    m_font = value;
    // The metrics do not follow m_font by themselves, so they are rebuilt before _update measures
    // with them.
    m_fontMetrics = QFontMetricsF(m_font);
    _update();
    emit fontChanged();
}

void SketchTextMetrics::settext(const QString& value)
{
    if (m_text == value)
        return;
    m_text = value;
    _update();
    emit textChanged();
}

void SketchTextMetrics::setelide(Qt::TextElideMode value)
{
    if (m_elide == value)
        return;
    m_elide = value;
    _update();
    emit elideChanged();
}

void SketchTextMetrics::setelideWidth(double value)
{
    if (qFuzzyCompare(m_elideWidth, value))
        return;
    m_elideWidth = value;
    _update();
    emit elideWidthChanged();
}

void SketchTextMetrics::setelidedText(const QString& value)
{
    if (m_elidedText == value)
        return;
    m_elidedText = value;
    emit elidedTextChanged();
}

void SketchTextMetrics::settruncated(bool value)
{
    if (m_truncated == value)
        return;
    m_truncated = value;
    emit truncatedChanged();
}

void SketchTextMetrics::classBegin()
{
}

void SketchTextMetrics::componentComplete()
{
    // Opens the gate in _update; until then the setters only store their values.
    m_complete = true;
    _update();
}

void SketchTextMetrics::_update()
{
    if (!m_complete)
        return;
    // An empty text fits any width, a negative one included.
    if (m_elide == Qt::ElideNone || m_text.isEmpty()) {
        settruncated(false);
        setelidedText(m_text);
        return;
    }
    const double advance = m_fontMetrics.horizontalAdvance(m_text, QTextOption());
    // A text exactly as wide as elideWidth counts as fitting: 100 in 100 stays whole, 100.5 in 100
    // is elided.
    if (advance > m_elideWidth) {
        const QString elided = m_fontMetrics.elidedText(m_text, m_elide, m_elideWidth, 0);
        settruncated(true);
        setelidedText(elided);
    } else {
        settruncated(false);
        setelidedText(m_text);
    }
}
