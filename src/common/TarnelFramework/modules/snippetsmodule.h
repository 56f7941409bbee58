#ifndef SNIPPETSMODULE_H
#define SNIPPETSMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// Snippets: the snippet types.
class TARNELFRAMEWORK_EXPORT SnippetsModule : public AbstractModule
{
public:
    void registerQmlTypes() override;
};

#endif // SNIPPETSMODULE_H
