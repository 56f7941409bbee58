#ifndef LAUNCHRUNCONTROLLER_H
#define LAUNCHRUNCONTROLLER_H

#include "launchrun_export.h"

#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>

/**
 * @brief The controller of a Start tool: an 80 x 80 instance that cannot be
 * resized, with one trigger output and nothing else. Each press of its button
 * starts a new simulation run on that output.
 *
 * Keeps nothing between presses: the run travels with the values of the
 * trigger IOs. Owned by its instance; GUI thread only.
 */
class LAUNCHRUN_EXPORT LaunchRunController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit LaunchRunController(SystemViewToolInstance* instance);
    ~LaunchRunController() override;

    bool hasCustomPaint() const override { return true; }
    /// The bar from the centre to the trigger output, the output's point, the disc and "START".
    void paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const override;

    /**
     * @brief Makes a new simulation context the trigger output's own and writes an
     * impulse (no value, no timestamp) on the output, which the trigger links of
     * the view carry on with the context.
     */
    Q_INVOKABLE void sendNewSimulationContext();

private:
    Q_DISABLE_COPY_MOVE(LaunchRunController)
};

#endif // LAUNCHRUNCONTROLLER_H
