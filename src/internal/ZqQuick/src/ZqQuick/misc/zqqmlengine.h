#ifndef ZQQMLENGINE_H
#define ZQQMLENGINE_H

#include <QObject>

#include <ZqQuick/zqquick_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief Gives QML access to its own engine (QML singleton "ZqQmlEngine").
 *
 * The singleton factory creates one wrapper per asking engine, owned by
 * that engine, so clearCache() acts on the engine of the calling QML only.
 * The wrapped engine is not owned; when it is destroyed, qmlEngine()
 * becomes null and qmlEngineChanged() is emitted. GUI thread only.
 */
class ZQQUICK_EXPORT ZqQmlEngine : public QObject
{
    Q_OBJECT

public:
    explicit ZqQmlEngine(QQmlEngine* engine, QObject* parent = nullptr);
    ~ZqQmlEngine() override;

    /// QML singleton factory: a new wrapper of @p engine, without parent.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    QQmlEngine* qmlEngine() const;

Q_SIGNALS:
    void qmlEngineChanged();

public Q_SLOTS:
    /// Clears the wrapped engine's component cache; nothing without engine.
    void clearCache();

protected:
    void setqmlEngine(QQmlEngine* engine);

private Q_SLOTS:
    void _onqmlEngineDestroyed(QObject* object);

private:
    QQmlEngine* _engine = nullptr;
};

#endif // ZQQMLENGINE_H
