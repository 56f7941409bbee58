#ifndef TARNELMODULEQWIDGETVIEWINSTANCE_H
#define TARNELMODULEQWIDGETVIEWINSTANCE_H

#include <TarnelFramework/plugins/tarnelmoduleqwidgetwindow.h>
#include <TarnelFramework/plugins/tarnelmodulewindowviewinstance_p.h>

/// An open window of a Qt Widgets extension; openings and the life cycle reach the window.
class TARNELFRAMEWORK_EXPORT TarnelModuleQWidgetViewInstance : public Internal::TarnelModuleWindowViewInstance<TarnelModuleQWidgetWindow>
{
    Q_OBJECT

public:
    TarnelModuleQWidgetViewInstance(TarnelModuleQWidgetWindow* window, bool isPrimary, QObject* parent = nullptr);
    /// Deletes the window if it still exists.
    ~TarnelModuleQWidgetViewInstance() override;

    /// (0, 0) once the window is gone.
    QPoint position() const override;
    void setposition(const QPoint& position) override;
    void raise() override;

protected Q_SLOTS:
    void _onWindowDestroyed();
};

#endif // TARNELMODULEQWIDGETVIEWINSTANCE_H
