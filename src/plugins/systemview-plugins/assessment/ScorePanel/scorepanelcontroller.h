#ifndef SCOREPANELCONTROLLER_H
#define SCOREPANELCONTROLLER_H

#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>

/**
 * @brief The controller of an "Assessment UI" instance: the instance is as tall as
 * the rows of its class inputs need, whatever inputs the running agent adds.
 */
class ScorePanelController : public SystemViewClassInstanceController
{
    Q_OBJECT

public:
    /// @p instance must not be null.
    ScorePanelController(SystemDocument* document, SystemViewClassInstance* instance, QObject* parent = nullptr);
    ~ScorePanelController() override;

    bool definesMinimumHeight() const override;
};

#endif // SCOREPANELCONTROLLER_H
