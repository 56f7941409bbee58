#ifndef CHRONOBOARDMODULE_H
#define CHRONOBOARDMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// Events timeline: its enums and model types.
class TARNELFRAMEWORK_EXPORT ChronoboardModule : public AbstractModule
{
public:
    void registerQmlTypes() override;
};

#endif // CHRONOBOARDMODULE_H
