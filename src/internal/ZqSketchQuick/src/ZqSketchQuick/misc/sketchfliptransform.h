#ifndef SKETCHFLIPTRANSFORM_H
#define SKETCHFLIPTRANSFORM_H

#include <QMatrix4x4>
#include <QQuickItem>
#include <QtQml/qqml.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Sketch's horizontal and vertical flips, as an attached transform.
 *
 * `SketchFlipTransform.horizontally: true` mirrors an item in place about
 * its own vertical centre line (likewise vertically), so that it stays
 * within its bounds whatever its size. Attached to anything but an item it
 * warns once and changes nothing.
 */
class ZQSKETCHQUICK_EXPORT SketchFlipTransform : public QQuickTransform
{
    Q_OBJECT
    QML_ATTACHED(SketchFlipTransform)

    Q_PROPERTY(bool horizontally READ horizontally WRITE sethorizontally NOTIFY horizontallyChanged)
    Q_PROPERTY(bool vertically READ vertically WRITE setvertically NOTIFY verticallyChanged)

public:
    explicit SketchFlipTransform(QObject* parent = nullptr);
    ~SketchFlipTransform() override;

    static SketchFlipTransform* qmlAttachedProperties(QObject* object);

    bool horizontally() const { return m_horizontally; }
    bool vertically() const { return m_vertically; }
    void sethorizontally(bool value);
    void setvertically(bool value);

    /// The parent when it is an item, else null.
    QQuickItem* parentAsItem() const;

    void applyTo(QMatrix4x4* matrix) const override;

Q_SIGNALS:
    void horizontallyChanged();
    void verticallyChanged();

private Q_SLOTS:
    void _update();

private:
    bool m_horizontally = false;
    bool m_vertically = false;
    QMatrix4x4 m_matrix;
    QList<QMetaObject::Connection> m_connections;
};

#endif // SKETCHFLIPTRANSFORM_H
