#ifndef UIMODULE_H
#define UIMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// User interface: its types and QML components, and the icon-font image providers of every engine.
class TARNELFRAMEWORK_EXPORT UIModule : public AbstractModule
{
public:
    void registerQmlTypes() override;

    /**
     * @brief Adds the image providers "orvtarnelfont", "orvsystemfont" and "orvtoolsfont"
     * (glyphs of the three icon fonts, 16 px by default) to @p engine, which owns them.
     * Nothing for a null engine.
     */
    void extendQmlEngine(QQmlEngine* engine) override;
};

#endif // UIMODULE_H
