#ifndef SKETCHUTILS_H
#define SKETCHUTILS_H

#include <QColor>
#include <QObject>

#include <ZqSketchQuick/zqsketchquick_export.h>

class QQmlEngine;
class QJSEngine;

/// Colour helpers for the sketch QML; one instance per QML engine.
class ZQSKETCHQUICK_EXPORT SketchUtils : public QObject
{
    Q_OBJECT

public:
    explicit SketchUtils(QObject* parent = nullptr);
    ~SketchUtils() override;

    /// QML singleton factory: a new instance without parent for each engine.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// @p color with its alpha multiplied by @p value (clamped to [0, 1]);
    /// unchanged for a value of 1.
    Q_INVOKABLE QColor multiplyAlpha(const QColor& color, float value) const;
};

#endif // SKETCHUTILS_H
