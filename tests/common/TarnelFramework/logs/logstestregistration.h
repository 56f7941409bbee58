// QML set-up of the log-view tests: the component libraries, the design kit, the
// UI kit files that the log view uses, the logs' own types and the program's
// singletons. The module that will register the logs' types in the program is
// not part of the framework yet, so the tests register them as the program will.
#ifndef LOGSTESTREGISTRATION_H
#define LOGSTESTREGISTRATION_H

#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

#include <TarnelFramework/global/tarnelutils.h>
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

    const char* uri = "OrvalinkTarnel";
    const QString internalClass = QStringLiteral("Internal class");
    qmlRegisterSingletonType<LogStreamManager>(uri, 1, 0, "LogStreamManager", &LogStreamManager::qmlSingleton);
    qmlRegisterSingletonType<LogTWrapper>(uri, 1, 0, "LogTWrapper", &LogTWrapper::qmlSingleton);
    qmlRegisterUncreatableType<AbstractLog>(uri, 1, 0, "AbstractLog", internalClass);
    qmlRegisterUncreatableType<Log>(uri, 1, 0, "Log", internalClass);
    qmlRegisterType<QmlSortFilterLogs>(uri, 1, 0, "SortFilterLogs");
    qmlRegisterUncreatableType<LogStream>(uri, 1, 0, "LogStream", internalClass);
    qmlRegisterType<TarnelLogStreamItem>(uri, 1, 0, "TarnelLogStreamItem");
    qmlRegisterUncreatableType<TarnelLogStreamQuickView>(uri, 1, 0, "TarnelLogStreamQuickView", internalClass);
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/LogsView.qml")), uri, 1, 0, "LogsView");

    registerProgramQmlTypes();
}

#endif // LOGSTESTREGISTRATION_H
