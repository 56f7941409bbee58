// QML set-up of the log-view tests: the component libraries, the design kit, the
// UI kit files that the log view uses, the logs' own types and the program's
// singletons. The logs' own types are registered by their module, as the program
// registers them.
#ifndef LOGSTESTREGISTRATION_H
#define LOGSTESTREGISTRATION_H

#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/modules/logsmodule.h>
#include <TarnelFramework/logs/abstractlog.h>
#include <TarnelFramework/logs/log.h>
#include <TarnelFramework/logs/logstream/logstream.h>
#include <TarnelFramework/logs/logstream/logstreammanager.h>
#include <TarnelFramework/logs/logstream/qmlsortfilterlogs.h>
#include <TarnelFramework/logs/logstream/tarnellogstreamitem.h>
#include <TarnelFramework/logs/logstream/tarnellogstreamquickview.h>
#include <TarnelFramework/logs/logtwrapper.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>

#include "programqmltypes.h"

inline void registerLogsTestQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    ZqQuick::registerTypes();
    ZqSketchQuick::registerTypes(true);
    TarnelUISketchQml::registerTypes();

    const auto file = [](const char* folder, const char* name) {
        return QUrl(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
    };
    for (const char* name : {"TarnelTheme", "TarnelFont", "OrvtarnelFont", "OrvsystemFont", "OrvtoolsFont"})
        qmlRegisterSingletonType(file("OrvalinkTarnel/UI", name), "OrvalinkTarnel.UI", 1, 0, name);
    qmlRegisterType(file("OrvalinkTarnel/UI", "TooltipWithMaxWidth"), "OrvalinkTarnel.UI", 1, 0,
                    "TooltipWithMaxWidth");
    qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);
    qmlRegisterType(file("Tarnel/UI", "CopyFeedback"), "Tarnel.UI", 1, 0, "CopyFeedback");
    qmlRegisterSingletonType<TarnelUtils>("OrvalinkTarnel", 1, 0, "TarnelUtils", &TarnelUtils::qmlSingleton);

    LogsModule().registerQmlTypes();

    registerProgramQmlTypes();
}

#endif // LOGSTESTREGISTRATION_H
