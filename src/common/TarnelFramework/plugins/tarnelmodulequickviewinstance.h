#ifndef TARNELMODULEQUICKVIEWINSTANCE_H
#define TARNELMODULEQUICKVIEWINSTANCE_H

#include <TarnelFramework/plugins/tarnelmodulequickwindow.h>
#include <TarnelFramework/plugins/tarnelmodulewindowviewinstance_p.h>

/// An open window of a Qt Quick extension; openings and the life cycle reach its module.
class TARNELFRAMEWORK_EXPORT TarnelModuleQuickViewInstance : public Internal::TarnelModuleWindowViewInstance<TarnelModuleQuickWindow>
{
    Q_OBJECT

public:
    TarnelModuleQuickViewInstance(TarnelModuleQuickWindow* window, bool isPrimary, QObject* parent = nullptr);
    /// Deletes the window if it still exists.
    ~TarnelModuleQuickViewInstance() override;

    /// (0, 0) once the window is gone.
    QPoint position() const override;
    void setposition(const QPoint& position) override;
    void raise() override;

protected Q_SLOTS:
    void _onWindowDestroyed();
};

#endif // TARNELMODULEQUICKVIEWINSTANCE_H
