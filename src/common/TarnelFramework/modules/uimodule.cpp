#include "uimodule.h"

#include <QQmlEngine>

#include <TarnelFramework/global/iconfontprovider.h>

namespace {
const int UIMODULE_ICON_SIZE = 16;
} // namespace

void UIModule::registerQmlTypes()
{
}


void UIModule::extendQmlEngine(QQmlEngine* engine)
{
    if (engine == nullptr)
        return;
    engine->addImageProvider(QStringLiteral("orvtarnelfont"),
                             new IconFontProvider(QStringLiteral(":/resources/fonts/orvtarnel-icons/config.json"), UIMODULE_ICON_SIZE));
    engine->addImageProvider(QStringLiteral("orvsystemfont"),
                             new IconFontProvider(QStringLiteral(":/resources/fonts/orvsystem-icons/config.json"), UIMODULE_ICON_SIZE));
    engine->addImageProvider(QStringLiteral("orvtoolsfont"),
                             new IconFontProvider(QStringLiteral(":/resources/fonts/orvtools-icons/config.json"), UIMODULE_ICON_SIZE));
}
