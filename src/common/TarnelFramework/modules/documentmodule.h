#ifndef DOCUMENTMODULE_H
#define DOCUMENTMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// Document model: document, library-element, network and system-view model types.
class TARNELFRAMEWORK_EXPORT DocumentModule : public AbstractModule
{
public:
    void registerQmlTypes() override;
};

#endif // DOCUMENTMODULE_H
