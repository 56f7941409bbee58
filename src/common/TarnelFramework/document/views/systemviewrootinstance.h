#ifndef SYSTEMVIEWROOTINSTANCE_H
#define SYSTEMVIEWROOTINSTANCE_H

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The invisible group that holds the first level of a system view.
 *
 * Its content space is the system space: every mapping returns its argument,
 * whatever the root's own position. Its geometry is the union of its
 * children's; it cannot be resized and does not aggregate the running or
 * simulation state of its children. Its UUID is empty.
 */
class TARNELFRAMEWORK_EXPORT SystemViewRootInstance : public SystemViewBaseGroupInstance
{
    Q_OBJECT

public:
    explicit SystemViewRootInstance(QObject* parent = nullptr);
    ~SystemViewRootInstance() override;

    /// False in a pattern view.
    bool canHaveInstances() const override;
    bool isRoot() const override { return true; }
    /// The union of the children's geometries; null without children.
    QRectF geometry() const override;
    QRectF boundingRect() const override { return geometry(); }

    using SystemViewBaseInstance::mapFromParentContentToSystem;
    using SystemViewBaseInstance::mapFromSystem;
    using SystemViewBaseInstance::mapFromSystemToParentContent;
    using SystemViewBaseInstance::mapToSystem;
    QRectF mapToSystem(const QRectF& rect) const override { return rect; }
    Q_INVOKABLE QPointF mapToSystem(double x, double y) const override { return QPointF(x, y); }
    QRectF mapFromSystem(const QRectF& rect) const override { return rect; }
    Q_INVOKABLE QPointF mapFromSystem(double x, double y) const override { return QPointF(x, y); }
    QRectF mapFromParentContentToSystem(const QRectF& rect) const override { return rect; }
    QPointF mapFromParentContentToSystem(double x, double y) const override { return QPointF(x, y); }
    QRectF mapFromSystemToParentContent(const QRectF& rect) const override { return rect; }
    Q_INVOKABLE QPointF mapFromSystemToParentContent(double x, double y) const override { return QPointF(x, y); }
    QRectF mapFromContentToParentContent(const QRectF& rect) const override { return rect; }
    QPointF mapFromContentToParentContent(const QPointF& point) const override { return point; }
    QRectF mapFromParentContentToContent(const QRectF& rect) const override { return rect; }
    QPointF mapFromParentContentToContent(const QPointF& point) const override { return point; }

    /// Deletes every child.
    void clear();

protected:
    /// The root has no box of its own: only its content is painted.
    void _paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const override;
    void _startResize(QQuickItem::TransformOrigin origin) override;
    void _resize(QQuickItem::TransformOrigin origin, double x, double y, double width, double height) override;
    void _finishResize(QQuickItem::TransformOrigin origin) override;
    bool _fitToContent() override { return false; }
    void _subscribeToInstance(SystemViewBaseInstance* child) override;
    void _unsubscribeToInstance(SystemViewBaseInstance* child) override;
};

#endif // SYSTEMVIEWROOTINSTANCE_H
