#ifndef SYSTEMVIEWMODULE_H
#define SYSTEMVIEWMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// System view: the editor's types and QML components.
class TARNELFRAMEWORK_EXPORT SystemViewModule : public AbstractModule
{
public:
    void registerQmlTypes() override;
};

#endif // SYSTEMVIEWMODULE_H
