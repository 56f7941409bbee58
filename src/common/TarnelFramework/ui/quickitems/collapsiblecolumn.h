#ifndef COLLAPSIBLECOLUMN_H
#define COLLAPSIBLECOLUMN_H

#include <QQuickItem>
#include <private/qquickitemchangelistener_p.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Vertical layout of its visible children whose offsets are scaled by value:
 * at 1 the children are stacked with spacing between them, at 0 they all lie at the
 * top (collapsed), in between every offset is scaled.
 *
 * Children that only moved because of a reordering are moved through the property
 * system, so that a Behavior on y animates them; new children appear in place.
 * The implicit height follows the layout; the implicit width is left alone.
 */
class TARNELFRAMEWORK_EXPORT CollapsibleColumn : public QQuickItem, public QQuickItemChangeListener
{
    Q_OBJECT
    Q_PROPERTY(double spacing READ spacing WRITE setspacing NOTIFY spacingChanged)
    Q_PROPERTY(double value READ value WRITE setvalue NOTIFY valueChanged)

public:
    explicit CollapsibleColumn(QQuickItem* parent = nullptr);
    ~CollapsibleColumn() override;

    double spacing() const { return _spacing; }
    /// Negative values become 0.
    void setspacing(double value);

    double value() const { return _value; }
    /// Clamped to [0, 1]; NaN becomes 0.
    void setvalue(double value);

Q_SIGNALS:
    void spacingChanged();
    void valueChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    void itemSiblingOrderChanged(QQuickItem* item) override;

    void _polishIfNeeded();

protected Q_SLOTS:
    void _polishItemIfNeeded();

private:
    Q_DISABLE_COPY_MOVE(CollapsibleColumn)

    void _watchChild(QQuickItem* child);
    void _unwatchChild(QQuickItem* child);

    double _spacing = 0.0;
    double _value = 1.0;
};

#endif // COLLAPSIBLECOLUMN_H
