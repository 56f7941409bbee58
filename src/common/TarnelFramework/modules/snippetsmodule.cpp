/*
 * Registers the snippet log types and the snippet filter under OrvalinkTarnel 1.0; QML can create
 * only the filter, which it knows as SortFilterSnippets and not by its C++ name
 * QmlSortFilterSnippets.
 */
#include "snippetsmodule.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/document/models/qmlsortfiltersnippets.h>
#include <TarnelFramework/snippets/snippetenginelog.h>
#include <TarnelFramework/snippets/snippetenginelogtype.h>

void SnippetsModule::registerQmlTypes()
{
    const char* const uri = "OrvalinkTarnel";
    qmlRegisterSingletonType<SnippetEngineLogType>(uri, 1, 0, "SnippetEngineLogType",
                                                   &SnippetEngineLogType::qmlSingleton);
    qmlRegisterUncreatableType<SnippetEngineLog>(uri, 1, 0, "SnippetEngineLog", QStringLiteral("Internal class"));
    qmlRegisterType<QmlSortFilterSnippets>(uri, 1, 0, "SortFilterSnippets");
}
