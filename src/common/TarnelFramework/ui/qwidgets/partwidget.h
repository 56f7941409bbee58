#ifndef PARTWIDGET_H
#define PARTWIDGET_H

#include <QWidget>

#include <TarnelFramework/tarnelframework_export.h>

/// Plain container widget that reports its resizes (the library editor's left panel).
class TARNELFRAMEWORK_EXPORT PartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PartWidget(QWidget* parent = nullptr);
    ~PartWidget() override;

Q_SIGNALS:
    /// Emitted after each resize has been handled.
    void sizeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(PartWidget)
};

#endif // PARTWIDGET_H
