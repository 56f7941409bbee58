#ifndef HALTRUNCONTROLLER_H
#define HALTRUNCONTROLLER_H

#include "haltrun_export.h"

#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>

/**
 * @brief The controller of an End tool: an 80 x 80 instance that cannot be
 * resized, with one trigger input and nothing else. Every value written on the
 * input closes the simulation run that came with it: the report of the run,
 * ended by "End of simulation", goes to the program's log at info level.
 *
 * The run held by the input stays as it arrived: only the printed copy gets
 * the closing entry. Owned by its instance; GUI thread only.
 */
class HALTRUN_EXPORT HaltRunController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit HaltRunController(SystemViewToolInstance* instance);
    ~HaltRunController() override;

    bool hasCustomPaint() const override { return true; }
    /// The bar from the trigger input to the centre, the disc, "END" and the input's point.
    void paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const override;

private Q_SLOTS:
    void _onTriggerInWritten();

private:
    Q_DISABLE_COPY_MOVE(HaltRunController)
};

#endif // HALTRUNCONTROLLER_H
