/*
 * Creates library views with their engine already extended by the framework, whether that engine
 * is shared or the view's own.
 */
#include "tarnelquickview.h"

#include <TarnelFramework/tarnelframework.h>

TarnelQuickView::TarnelQuickView(QQmlEngine* engine, QWindow* parent)
    : ZqQuickView(engine, parent, false)
{
    _extendEngine();
}


TarnelQuickView::TarnelQuickView(QWindow* parent)
    : ZqQuickView(parent, false)
{
    _extendEngine();
}


TarnelQuickView::~TarnelQuickView() = default;


void TarnelQuickView::_onSystemWake()
{
}


void TarnelQuickView::_extendEngine()
{
    // With a shared engine this runs again for every view constructed on it.
    if (QQmlEngine* viewEngine = engine())
        TarnelFramework::instance().extendQmlEngine(viewEngine);
}
