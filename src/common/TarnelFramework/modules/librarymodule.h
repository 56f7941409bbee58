#ifndef LIBRARYMODULE_H
#define LIBRARYMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// Library: the library's QML components.
class TARNELFRAMEWORK_EXPORT LibraryModule : public AbstractModule
{
public:
    void registerQmlTypes() override;
};

#endif // LIBRARYMODULE_H
