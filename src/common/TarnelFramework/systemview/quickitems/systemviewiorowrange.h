#ifndef SYSTEMVIEWIOROWRANGE_H
#define SYSTEMVIEWIOROWRANGE_H

#include <QMetaObject>

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The rows of an IO list that lie near the band of it the canvas shows
 * ("SystemViewIORowRange"), so that a list of thousands of IOs makes items for a few
 * screens of them only.
 *
 * Source row i spans [i, i + 1) times `rowHeight` from the top of the list's section.
 * With `bounded` false every row passes. Otherwise the rows meeting the band [`top`,
 * `bottom`], rounded out to blocks of 32 rows, pass: small pans and zooms change
 * nothing, and rows come and go a block at a time. The rows passed are contiguous:
 * proxy row i is source row `firstRow` + i, also after the source gains or loses rows.
 * Its rows carry the IO object only (the roles "QtObject" and "qtObject"): a delegate
 * reads the rest from it, and a Qt Quick view of the range does not build a type of all
 * the IO's properties for every list. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewIORowRange : public ZqSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(double rowHeight READ rowHeight WRITE setrowHeight NOTIFY rowHeightChanged)
    Q_PROPERTY(double top READ top WRITE settop NOTIFY topChanged)
    Q_PROPERTY(double bottom READ bottom WRITE setbottom NOTIFY bottomChanged)
    Q_PROPERTY(bool bounded READ bounded WRITE setbounded NOTIFY boundedChanged)
    Q_PROPERTY(int firstRow READ firstRow NOTIFY firstRowChanged)

public:
    /// Rows are passed in whole blocks of this many.
    static constexpr int BLOCK_ROWS = 32;

    explicit SystemViewIORowRange(QObject* parent = nullptr);
    ~SystemViewIORowRange() override;

    void setSourceModel(QAbstractItemModel* model) override;
    QHash<int, QByteArray> roleNames() const override;

    double rowHeight() const { return _rowHeight; }
    void setrowHeight(double value);
    double top() const { return _top; }
    void settop(double value);
    double bottom() const { return _bottom; }
    void setbottom(double value);
    bool bounded() const { return _bounded; }
    void setbounded(bool value);
    /// The source row of proxy row 0 (0 when unbounded).
    int firstRow() const { return _bounded ? _first : 0; }

Q_SIGNALS:
    void rowHeightChanged();
    void topChanged();
    void bottomChanged();
    void boundedChanged();
    void firstRowChanged();

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;

private:
    Q_DISABLE_COPY_MOVE(SystemViewIORowRange)

    /// Recomputes the rows passed from the band; whether they changed.
    bool _computeRange();
    /// Recomputes the rows passed; re-filters when they changed.
    void _update();
    /// Re-filters after the source gained, lost or moved rows, which shift the rows after them.
    void _onSourceRowsShifted();

    double _rowHeight = 0;
    double _top = 0;
    double _bottom = 0;
    bool _bounded = false;
    int _first = 0;
    /// One past the last source row passed.
    int _end = 0;
    QList<QMetaObject::Connection> _sourceConnections;
};

#endif // SYSTEMVIEWIOROWRANGE_H
