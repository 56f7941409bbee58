#include "scorepanelcontroller.h"

#include <cassert>

#include <TarnelFramework/document/views/systemviewclassinstance.h>

ScorePanelController::ScorePanelController(SystemDocument* document, SystemViewClassInstance* instance,
                                           QObject* parent)
    : SystemViewClassInstanceController(document, instance, parent)
{
    assert(instance != nullptr && "instance");
    setminimumHeight(instance->computeMinHeightFromIoCount(instance->classIOCount(IOType::INPUT), 0));
}


ScorePanelController::~ScorePanelController() = default;


bool ScorePanelController::definesMinimumHeight() const
{
    return true;
}
