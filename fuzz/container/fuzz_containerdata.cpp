// Feeds arbitrary bytes, read as JSON, to a container's controller as the data
// of its instance, writes the data again and reads it back, then paints the
// container as an export does (which decodes the stored image).

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

#include <StaticPlugins/Container/containercontroller.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;

    SystemViewGroupToolInstance container(QStringLiteral("container"), ReservedAgentAndToolFamilies::CONTAINER,
                                          QStringLiteral("Container"));
    container.setsize(64, 32);
    auto* controller = new ContainerController(&container);
    container.setcontroller(controller);
    container.setdata(document.object(), true);

    SystemViewGroupToolInstance back(QStringLiteral("back"), ReservedAgentAndToolFamilies::CONTAINER,
                                     QStringLiteral("Container"));
    back.setsize(64, 32);
    back.setcontroller(new ContainerController(&back));
    back.setdata(controller->exportData(), true);

    SystemViewThemePalette palette;
    QImage image(80, 48, QImage::Format_ARGB32);
    QPainter painter(&image);
    container.renderToPainter(painter, palette);
    return 0;
}
