#ifndef SKETCHTEXTMETRICS_H
#define SKETCHTEXTMETRICS_H

#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Tells whether a text fits a width and gives its elided form.
 *
 * Computes nothing until QML has finished creating it, so the initial values
 * give one computation. The results change before the setter's own change
 * signal is emitted. An `elideWidth` of 0 or less truncates every non-empty
 * text, unless `elide` is Qt::ElideNone.
 */
class ZQSKETCHQUICK_EXPORT SketchTextMetrics : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QFont font READ font WRITE setfont NOTIFY fontChanged)
    Q_PROPERTY(QString text READ text WRITE settext NOTIFY textChanged)
    Q_PROPERTY(Qt::TextElideMode elide READ elide WRITE setelide NOTIFY elideChanged)
    Q_PROPERTY(double elideWidth READ elideWidth WRITE setelideWidth NOTIFY elideWidthChanged)
    Q_PROPERTY(bool truncated READ truncated NOTIFY truncatedChanged)
    Q_PROPERTY(QString elidedText READ elidedText NOTIFY elidedTextChanged)

public:
    explicit SketchTextMetrics(QObject* parent = nullptr);
    ~SketchTextMetrics() override;

    QFont font() const { return m_font; }
    QString text() const { return m_text; }
    Qt::TextElideMode elide() const { return m_elide; }
    double elideWidth() const { return m_elideWidth; }
    bool truncated() const { return m_truncated; }
    QString elidedText() const { return m_elidedText; }

    void setfont(const QFont& value);
    void settext(const QString& value);
    void setelide(Qt::TextElideMode value);
    void setelideWidth(double value);

    /// Results; not writable from QML.
    void setelidedText(const QString& value);
    void settruncated(bool value);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void fontChanged();
    void textChanged();
    void elideChanged();
    void elideWidthChanged();
    void truncatedChanged();
    void elidedTextChanged();

private:
    void _update();

    QFont m_font;
    QString m_text;
    Qt::TextElideMode m_elide = Qt::ElideLeft;
    double m_elideWidth = 0.0;
    bool m_truncated = false;
    QString m_elidedText;
    QFontMetricsF m_fontMetrics;
    bool m_complete = false;
};

#endif // SKETCHTEXTMETRICS_H
