/*
 * Opens the log classes to QML and closes the log streams when the application is about to quit.
 * Both hooks rely on LogStreamManager: the first registers it as a QML singleton, the second calls
 * its C++ instance.
 */
#include "logsmodule.h"

#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/logs/abstractlog.h>
#include <TarnelFramework/logs/log.h>
#include <TarnelFramework/logs/logstream/logstream.h>
#include <TarnelFramework/logs/logstream/logstreammanager.h>
#include <TarnelFramework/logs/logstream/qmlsortfilterlogs.h>
#include <TarnelFramework/logs/logstream/tarnellogstreamitem.h>
#include <TarnelFramework/logs/logstream/tarnellogstreamquickview.h>
#include <TarnelFramework/logs/logtwrapper.h>

void LogsModule::registerQmlTypes()
{
    const char* const uri = "OrvalinkTarnel";
    const QString internalClass = QStringLiteral("Internal class");

    qmlRegisterSingletonType<LogStreamManager>(uri, 1, 0, "LogStreamManager", &LogStreamManager::qmlSingleton);
    qmlRegisterSingletonType<LogTWrapper>(uri, 1, 0, "LogTWrapper", &LogTWrapper::qmlSingleton);
    qmlRegisterUncreatableType<AbstractLog>(uri, 1, 0, "AbstractLog", internalClass);
    qmlRegisterUncreatableType<Log>(uri, 1, 0, "Log", internalClass);
    // QML files know the class QmlSortFilterLogs by this shorter name, so search them for
    // SortFilterLogs.
    qmlRegisterType<QmlSortFilterLogs>(uri, 1, 0, "SortFilterLogs");
    qmlRegisterUncreatableType<LogStream>(uri, 1, 0, "LogStream", internalClass);
    qmlRegisterType<TarnelLogStreamItem>(uri, 1, 0, "TarnelLogStreamItem");
    qmlRegisterUncreatableType<TarnelLogStreamQuickView>(uri, 1, 0, "TarnelLogStreamQuickView", internalClass);
    // Written in QML, not C++. Qt opens the file only when LogsView is first used, so a wrong path
    // shows up then and not here.
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/LogsView.qml")), uri, 1, 0, "LogsView");
}


void LogsModule::onApplicationAboutToQuit()
{
    LogStreamManager::instance().closeAllLogStreams();
}
