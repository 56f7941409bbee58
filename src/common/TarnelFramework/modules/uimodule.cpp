#include "uimodule.h"

#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/chronoboard/qmlsortfilterspeeds.h>
#include <TarnelFramework/chronoboard/speed.h>
#include <TarnelFramework/global/iconfontprovider.h>

namespace {
const int UIMODULE_ICON_SIZE = 16;
} // namespace

void UIModule::registerQmlTypes()
{
    const char* const tarnelUiUri = "Tarnel.UI";
    const QString internalClass = QStringLiteral("Internal class");

    qmlRegisterType<QmlSortFilterSpeeds>(tarnelUiUri, 1, 0, "SortFilterSpeeds");
    qmlRegisterUncreatableType<Speed>(tarnelUiUri, 1, 0, "Speed", internalClass);
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/SpeedItem.qml")), tarnelUiUri, 1, 0, "SpeedItem");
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
