#ifndef TARNELQUICKVIEW_H
#define TARNELQUICKVIEW_H

#include <ZqQuick/misc/zqquickview.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The framework's Qt Quick view: a component-library view (no hot reload)
 * whose engine every built-in module has extended, so that its QML finds the
 * same image providers as the main window.
 */
class TARNELFRAMEWORK_EXPORT TarnelQuickView : public ZqQuickView
{
    Q_OBJECT

public:
    /// A view sharing @p engine.
    TarnelQuickView(QQmlEngine* engine, QWindow* parent);
    /// A view with its own engine.
    explicit TarnelQuickView(QWindow* parent = nullptr);
    ~TarnelQuickView() override;

private Q_SLOTS:
    void _onSystemWake();

private:
    Q_DISABLE_COPY_MOVE(TarnelQuickView)

    void _extendEngine();
};

#endif // TARNELQUICKVIEW_H
