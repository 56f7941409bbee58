#ifndef CUSTOMFOCUSSCOPE_H
#define CUSTOMFOCUSSCOPE_H

#include <private/qquickfocusscope_p.h>

#include <TarnelFramework/tarnelframework_export.h>

/// A focus scope that signals when its top-left corner moves (size changes alone do not count).
class TARNELFRAMEWORK_EXPORT CustomFocusScope : public QQuickFocusScope
{
    Q_OBJECT

public:
    explicit CustomFocusScope(QQuickItem* parent = nullptr);
    ~CustomFocusScope() override;

Q_SIGNALS:
    void positionChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    Q_DISABLE_COPY_MOVE(CustomFocusScope)
};

#endif // CUSTOMFOCUSSCOPE_H
