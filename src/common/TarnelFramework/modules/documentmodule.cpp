/*
 * Publishes the document model to QML: the system document, the library elements, the views and
 * the agents met on the network. Nearly all types are uncreatable, so QML shows and calls objects
 * made by C++ code and cannot declare its own. The exceptions are the SystemDocumentHandler
 * singleton and three meta-objects that carry enum values.
 */
#include "documentmodule.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/packageorclass.h>
#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/document/library/packageorrequirement.h>
#include <TarnelFramework/document/library/packageorscriptorreport.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/library/servicecommon.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/document/views/systemviewwildcardio.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

// Types enter the registry under the strings given here, not under their C++ names. Renaming a
// class does not affect QML as long as its string stays, while changing a string breaks each QML
// file that uses the old name.
void DocumentModule::registerQmlTypes()
{
    // The timeline, drag-and-drop, logs, plug-in and snippet modules use this import too. General
    // names such as Class, Package, Service or Script are therefore taken for all of them; a
    // second type registered under one of these names and the same version would hide the other.
    const char* const uri = "OrvalinkTarnel";
    const QString internalClass = QStringLiteral("Internal class");
    // A separate text for the meta-objects below, so that the QML error tells an enum holder from
    // a model class whose objects C++ creates.
    const QString flagOnly = QStringLiteral("Flag only, cannot be instantiated");

    // The one type here whose object QML can reach by name alone. Objects of the uncreatable types
    // below have to be handed over by C++, for example as a property value or a function result.
    qmlRegisterSingletonType<SystemDocumentHandler>(uri, 1, 0, "SystemDocumentHandler",
                                                    &SystemDocumentHandler::qmlSingleton);

    // The document and its library.
    qmlRegisterUncreatableType<SystemDocument>(uri, 1, 0, "SystemDocument", internalClass);
    qmlRegisterUncreatableType<Library>(uri, 1, 0, "Library", internalClass);
    qmlRegisterUncreatableType<PackageOrElement>(uri, 1, 0, "PackageOrElement", internalClass);
    // QML type names must start with a capital letter, which also keeps this name apart from the
    // JavaScript keyword class.
    qmlRegisterUncreatableType<Class>(uri, 1, 0, "Class", internalClass);
    qmlRegisterUncreatableType<DocumentSection>(uri, 1, 0, "DocumentSection", internalClass);
    qmlRegisterUncreatableType<DocumentSectionBlock>(uri, 1, 0, "DocumentSectionBlock", internalClass);
    qmlRegisterUncreatableType<AgentDefinition>(uri, 1, 0, "AgentDefinition", internalClass);
    qmlRegisterUncreatableType<IO>(uri, 1, 0, "IO", internalClass);
    qmlRegisterUncreatableType<Package>(uri, 1, 0, "Package", internalClass);
    qmlRegisterUncreatableType<PackageOrClass>(uri, 1, 0, "PackageOrClass", internalClass);
    qmlRegisterUncreatableType<Service>(uri, 1, 0, "Service", internalClass);
    qmlRegisterUncreatableType<ServiceArgument>(uri, 1, 0, "ServiceArgument", internalClass);
    qmlRegisterUncreatableType<ServiceCommon>(uri, 1, 0, "ServiceCommon", internalClass);
    qmlRegisterUncreatableType<Reply>(uri, 1, 0, "Reply", internalClass);
    qmlRegisterUncreatableType<DetailedType>(uri, 1, 0, "DetailedType", internalClass);
    // The order within this block has no meaning, because Qt looks types up by name when it loads
    // a QML file. What counts is that the whole method has run before the first file that imports
    // OrvalinkTarnel is loaded.
    qmlRegisterUncreatableType<PackageOrRequirement>(uri, 1, 0, "PackageOrRequirement", internalClass);
    qmlRegisterUncreatableType<Requirement>(uri, 1, 0, "Requirement", internalClass);
    qmlRegisterUncreatableType<RequirementPackage>(uri, 1, 0, "RequirementPackage", internalClass);
    qmlRegisterUncreatableType<Snippet>(uri, 1, 0, "Snippet", internalClass);
    qmlRegisterUncreatableType<ScriptPackage>(uri, 1, 0, "ScriptPackage", internalClass);
    qmlRegisterUncreatableType<PackageOrScriptOrReport>(uri, 1, 0, "PackageOrScriptOrReport", internalClass);
    qmlRegisterUncreatableType<Script>(uri, 1, 0, "Script", internalClass);
    qmlRegisterUncreatableType<ScriptReport>(uri, 1, 0, "ScriptReport", internalClass);

    // Why the editor refuses to add, delete or convert an instance: enum values only.
    qmlRegisterUncreatableMetaObject(CanNotAddSystemViewInstance::staticMetaObject, uri, 1, 0,
                                     "CanNotAddSystemViewInstance", flagOnly);
    // This call takes a QMetaObject and not a class, so it also accepts a namespace or a gadget.
    // QML sees only enums made known to the meta-object, with Q_ENUM_NS in a namespace or Q_ENUM
    // in a class, and reads a value as CanNotDeleteSystemViewInstance.SomeValue; value names must
    // start with a capital letter.
    qmlRegisterUncreatableMetaObject(CanNotDeleteSystemViewInstance::staticMetaObject, uri, 1, 0,
                                     "CanNotDeleteSystemViewInstance", flagOnly);
    // Each set of reasons has its own type name, so the same value name may occur in more than one
    // set without a clash in QML.
    qmlRegisterUncreatableMetaObject(CanNotConvertSystemViewInstanceIntoContainer::staticMetaObject, uri, 1, 0,
                                     "CanNotConvertSystemViewInstanceIntoContainer", flagOnly);

    // System views: instances, their controllers, the agents met on the network, IOs and links.
    qmlRegisterUncreatableType<SystemView>(uri, 1, 0, "SystemView", internalClass);
    qmlRegisterUncreatableType<SystemViewBaseInstance>(uri, 1, 0, "SystemViewBaseInstance", internalClass);
    qmlRegisterUncreatableType<SystemViewBaseGroupInstance>(uri, 1, 0, "SystemViewBaseGroupInstance", internalClass);
    qmlRegisterUncreatableType<SystemViewRootInstance>(uri, 1, 0, "SystemViewRootInstance", internalClass);
    qmlRegisterUncreatableType<SystemViewClassInstance>(uri, 1, 0, "SystemViewClassInstance", internalClass);
    qmlRegisterUncreatableType<SystemViewToolInstance>(uri, 1, 0, "SystemViewToolInstance", internalClass);
    qmlRegisterUncreatableType<SystemViewGroupToolInstance>(uri, 1, 0, "SystemViewGroupToolInstance", internalClass);
    qmlRegisterUncreatableType<SystemViewClassInstanceController>(uri, 1, 0, "SystemViewClassInstanceController",
                                                                  internalClass);
    qmlRegisterUncreatableType<SystemViewToolInstanceController>(uri, 1, 0, "SystemViewToolInstanceController",
                                                                 internalClass);
    qmlRegisterUncreatableType<SystemViewGroupToolInstanceController>(
        uri, 1, 0, "SystemViewGroupToolInstanceController", internalClass);
    qmlRegisterUncreatableType<RunningAgentInfo>(uri, 1, 0, "RunningAgentInfo", internalClass);
    // No include is named after this class; its declaration arrives through one of the headers
    // above, as does that of EncounteredAgentInfo. Removing an include because its name does not
    // appear in this method can therefore break the build.
    qmlRegisterUncreatableType<ConflictingRunningAgentInfo>(uri, 1, 0, "ConflictingRunningAgentInfo", internalClass);
    qmlRegisterUncreatableType<EncounteredAgentsOnHost>(uri, 1, 0, "EncounteredAgentsOnHost", internalClass);
    qmlRegisterUncreatableType<EncounteredAgentInfo>(uri, 1, 0, "EncounteredAgentInfo", internalClass);
    qmlRegisterUncreatableType<SystemViewBaseIO>(uri, 1, 0, "SystemViewBaseIO", internalClass);
    qmlRegisterUncreatableType<SystemViewIO>(uri, 1, 0, "SystemViewIO", internalClass);
    qmlRegisterUncreatableType<SystemViewTriggerIO>(uri, 1, 0, "SystemViewTriggerIO", internalClass);
    qmlRegisterUncreatableType<SystemViewWildcardIO>(uri, 1, 0, "SystemViewWildcardIO", internalClass);
    qmlRegisterUncreatableType<SystemViewService>(uri, 1, 0, "SystemViewService", internalClass);
    // A further model class needs its include above and a line like this one. Without the line, a
    // QML file that declares a property of that type fails to load, because the name is unknown.
    qmlRegisterUncreatableType<SystemViewBaseLink>(uri, 1, 0, "SystemViewBaseLink", internalClass);
}
