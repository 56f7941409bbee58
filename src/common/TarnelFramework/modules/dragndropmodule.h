#ifndef DRAGNDROPMODULE_H
#define DRAGNDROPMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// Drag and drop: the drag-and-drop utilities.
class TARNELFRAMEWORK_EXPORT DragNDropModule : public AbstractModule
{
public:
    void registerQmlTypes() override;
};

#endif // DRAGNDROPMODULE_H
