#ifndef SPLITTERCONTROLLER_H
#define SPLITTERCONTROLLER_H

#include <QPair>
#include <QSizeF>

#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewwildcardio.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Controller of a splitter instance: one input "input" that accepts any
 * value type (a wildcard of single mapping) and one output "output" whose value
 * type follows the type the input resolves to (UNKNOWN while unresolved).
 *
 * Keeps the instance a square of 60 × its content scale. Both IOs belong to the
 * base controller; the properties are cleared when they are destroyed.
 * Owned by its instance; GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SplitterController : public SystemViewToolInstanceController
{
    Q_OBJECT
    Q_PROPERTY(SystemViewWildcardIO* input READ input NOTIFY inputChanged)
    Q_PROPERTY(SystemViewIO* output READ output NOTIFY outputChanged)

public:
    /// Side of the square instance at content scale 1.
    static constexpr double SIZE = 60;

    /// Sets the instance's size rules and creates the two IOs on @p instance (not null).
    explicit SplitterController(SystemViewToolInstance* instance);
    ~SplitterController() override;

    SystemViewWildcardIO* input() const { return _input; }
    SystemViewIO* output() const { return _output; }

    /// SIZE × @p contentScale in both directions, with @p contentScale unchanged; the proposed size is ignored.
    QPair<QSizeF, double> getValidSizeAndContentScale(double width, double height, double contentScale) override;
    bool hasCustomPaint() const override { return true; }
    /// A disc in the tool colour with the splitter icon, and the two IOs on the middle of the sides.
    void paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const override;

Q_SIGNALS:
    void inputChanged();
    void outputChanged();

private Q_SLOTS:
    void _updateOutputValueType();
    void _oninputDestroyed();
    void _onoutputDestroyed();

private:
    void setinput(SystemViewWildcardIO* value);
    void setoutput(SystemViewIO* value);
    IOValueType::Value _outputValueType() const;

    SystemViewWildcardIO* _input = nullptr;
    SystemViewIO* _output = nullptr;
};

#endif // SPLITTERCONTROLLER_H
