// Quick tests of the agent class views: the file the class plug-in names as its class
// view, hosted with a real controller on an agent class of the handler's document. The
// set-up registers the design kit, the UI files, the library files and the class-view
// module as the framework's modules do; the plug-ins register their own types.

#include <QJsonArray>
#include <QJsonObject>
#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <memory>

#include <TarnelFramework/document/detailedtypecategory.h>
#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/modules/librarymodule.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassmanager.h>
#include <StaticPlugins/OrvClass/orvclassserviceargument.h>

#include "../../TarnelFramework/uisketch/designkitregistration.h"
#include "tarneltestplugins.h"

namespace {

// Makes each QML file available as a type of version 1.0 in the module uri. The folder is passed
// separately because it is written with slashes: "Tarnel.UI", "Tarnel/UI" and "ScrollNDragList"
// give qrc:/qml/Tarnel/UI/ScrollNDragList.qml. The type name is the file name without its suffix.
void s_orvClassViewsRegisterFiles(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

} // namespace

// Documents and agent classes for the QML tests.
class OrvClassViewTest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Gives a test a fresh start in the shared singletons. The undo history goes first, so no
    // command outlives the document it was recorded on, and the change count is reset last, once
    // the new document is in place.
    Q_INVOKABLE void newDocument()
    {
        UndoRedo::instance().clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.clearCurrentDocument();
        handler.setdocument(handler.createEmptySystemDocument());
        handler.resetChangesCount();
    }

    /// An agent class named @p name made by the library, with the inputs @p inputs
    /// ("name" for an INTEGER, "name:TYPE" otherwise) and the services @p services (no argument).
    Q_INVOKABLE QObject* makeClass(const QString& name, const QStringList& inputs, const QStringList& services)
    {
        // The document is used without a null check, here and in the other helpers that go through
        // the handler, so newDocument() has to run before them.
        Library& library = SystemDocumentHandler::instance().document()->libraryAsReference();
        Class* created = library.createClass(ReservedClassType::ORV_CLASS, QString());
        created->setname(name);
        library.addClass(created);
        for (const QString& input : inputs) {
            // A text without a colon splits into a single part and gets INTEGER. With one, the
            // part after the colon is looked up as the name of a value type.
            const QStringList parts = input.split(QLatin1Char(':'));
            const auto valueType = (parts.size() > 1)
                                       ? IOValueType::enumFromString(parts.at(1))
                                       : IOValueType::INTEGER;
            created->createIO(IOType::INPUT, parts.at(0), valueType, -1);
        }
        for (const QString& service : services)
            created->createService(service, QJsonArray(), -1, nullptr, QString());
        return created;
    }

    // The URL comes from the plug-in and not from a path written in the test, so the QML tests
    // load whatever file the plug-in names. It is empty if no plug-in is registered for the class
    // type.
    Q_INVOKABLE QUrl classViewUrl() const
    {
        TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(ReservedClassType::ORV_CLASS);
        return plugin != nullptr ? plugin->getClassViewItemUrl() : QUrl();
    }
    Q_INVOKABLE QUrl packageViewUrl() const
    {
        TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(ReservedClassType::ORV_CLASS);
        return plugin != nullptr ? plugin->getPackageViewItemUrl() : QUrl();
    }

    // Works on any node derived from PackageOrElement; null or another kind of object is ignored.
    Q_INVOKABLE void setImmutable(QObject* node, bool immutable)
    {
        if (auto* element = qobject_cast<PackageOrElement*>(node))
            element->setimmutable(immutable);
    }
    Q_INVOKABLE QObject* rootPackage() const
    {
        return SystemDocumentHandler::instance().document()->libraryAsReference().rootPackage();
    }

    /// A detailed type of the library's document, for INTEGER IOs.
    Q_INVOKABLE QObject* addDetailedType(const QString& name, int category, const QString& definitionText)
    {
        Library& library = SystemDocumentHandler::instance().document()->libraryAsReference();
        auto* detailedType = new DetailedType(QString(), &library);
        detailedType->setioValueType(IOValueType::INTEGER);
        // QML hands enum values over as plain integers, hence the cast back to the enum.
        detailedType->setcategory(static_cast<DetailedTypeCategory::Value>(category));
        detailedType->setname(name);
        detailedType->setdefinitionText(definitionText);
        library.addDetailedType(detailedType);
        return detailedType;
    }
    /// Gives the input @p name the detailed type @p detailedType, with an empty history.
    Q_INVOKABLE void setInputDetailedType(QObject* node, const QString& name, QObject* detailedType)
    {
        // Each cast depends on the one before, so a wrong node, an unknown input or a wrong
        // detailed type all lead to the single check below, and the update is skipped.
        auto* systemClass = qobject_cast<OrvClass*>(node);
        auto* io = systemClass ? qobject_cast<OrvClassIO*>(systemClass->getIO(IOType::INPUT, name)) : nullptr;
        auto* type = qobject_cast<DetailedType*>(detailedType);
        if (io != nullptr && type != nullptr)
            OrvClassManager::instance().updateIODetailedType(systemClass, io, type);
        // Whatever the update recorded is dropped, so a later undoCount() covers just what the
        // test does through the view. This runs even when the update was skipped.
        UndoRedo::instance().clear();
    }
    /// "CATEGORY name \"definition text\"" of the input's detailed type, "" without one.
    Q_INVOKABLE QString inputDetailedType(QObject* node, const QString& name) const
    {
        auto* systemClass = qobject_cast<Class*>(node);
        IO* io = systemClass ? systemClass->getIO(IOType::INPUT, name) : nullptr;
        return io ? s_detailedTypeText(io->detailedType()) : QStringLiteral("<none>");
    }
    Q_INVOKABLE int detailedTypeCount() const
    {
        return SystemDocumentHandler::instance().document()->libraryAsReference().detailedTypesAsReference().count();
    }

    // These three act on the same UndoRedo instance that newDocument() and setInputDetailedType()
    // clear, so a count read after either of them starts from an empty history.
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE QString undoText() const { return UndoRedo::instance().undoText(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }

    /// "name:VALUETYPE" of each IO of kind @p type, in order.
    Q_INVOKABLE QString ios(QObject* node, int type) const
    {
        QStringList names;
        if (auto* systemClass = qobject_cast<Class*>(node)) {
            // Any kind other than OUTPUT and ATTRIBUTE falls through to the inputs. A node that is
            // not a class gives an empty text, the same as a class without such IOs.
            const QList<IO*> list = (type == IOType::OUTPUT)      ? systemClass->getOutputs()
                                    : (type == IOType::ATTRIBUTE) ? systemClass->getAttributes()
                                                                  : systemClass->getInputs();
            for (IO* io : list)
                names.append(io->name() + QLatin1Char(':') + IOValueType::instance().enumToString(io->valueType()));
        }
        return names.join(QLatin1Char(','));
    }
    // Service names in the order the class returns them, separated by commas; empty for a node
    // that is not a class.
    Q_INVOKABLE QString services(QObject* node) const
    {
        QStringList names;
        if (auto* systemClass = qobject_cast<Class*>(node))
            for (Service* service : systemClass->getServices())
                names.append(service->name());
        return names.join(QLatin1Char(','));
    }
    /// Adds the arguments @p arguments (INTEGER) to the service @p serviceName, and the
    /// replies @p replies (each "name" or "name:argument1,argument2").
    Q_INVOKABLE void fillService(QObject* node, const QString& serviceName, const QStringList& arguments,
                                 const QStringList& replies)
    {
        auto* systemClass = qobject_cast<Class*>(node);
        // Services are found by name, so makeClass() must have created this one already. An
        // unknown name leaves the class unchanged.
        Service* service = systemClass ? systemClass->getService(serviceName) : nullptr;
        if (service == nullptr)
            return;
        for (const QString& argument : arguments)
            service->createArgument(IOValueType::INTEGER, argument, -1);
        for (const QString& reply : replies) {
            const QStringList parts = reply.split(QLatin1Char(':'));
            // Reply arguments are passed as JSON objects, unlike service arguments, which are
            // created one at a time. "done:a,b" becomes the reply "done" with two entries, named
            // "a" and "b", both INTEGER; "done" alone keeps the array empty.
            QJsonArray replyArguments;
            if (parts.size() > 1)
                for (const QString& argument : parts.at(1).split(QLatin1Char(',')))
                    replyArguments.append(QJsonObject{{"name", argument}, {"type", "INTEGER"}});
            service->createReply(parts.at(0), replyArguments, -1, nullptr, QString());
        }
    }
    /// "service(argument:TYPE,...)[reply(argument:TYPE,...),...]" for each service, space-separated.
    Q_INVOKABLE QString serviceDetails(QObject* node) const
    {
        QStringList services;
        auto* systemClass = qobject_cast<Class*>(node);
        if (systemClass == nullptr)
            return QString();
        // Takes the common base of services and replies, so one function writes the argument lists
        // of both.
        const auto describeArguments = [](const ServiceCommon* owner) {
            QStringList names;
            for (ServiceArgument* argument : owner->argumentsAsReference().toList())
                names.append(argument->name() + QLatin1Char(':')
                             + IOValueType::instance().enumToString(argument->valueType()));
            return names.join(QLatin1Char(','));
        };
        // A service "move" without arguments or replies is written as "move()[]": the brackets
        // stay even when empty, so the text has the same shape for every service.
        for (Service* service : systemClass->getServices()) {
            QStringList replies;
            for (Reply* reply : service->repliesAsReference().toList())
                replies.append(reply->name() + QLatin1Char('(') + describeArguments(reply) + QLatin1Char(')'));
            services.append(service->name() + QLatin1Char('(') + describeArguments(service) + QStringLiteral(")[")
                            + replies.join(QLatin1Char(',')) + QLatin1Char(']'));
        }
        return services.join(QLatin1Char(' '));
    }
    Q_INVOKABLE QString serviceDescription(QObject* node, const QString& serviceName) const
    {
        auto* systemClass = qobject_cast<Class*>(node);
        Service* service = systemClass ? systemClass->getService(serviceName) : nullptr;
        return service ? service->description() : QStringLiteral("<none>");
    }
    /// The class in one text: inputs with value type, constraint and description, then the
    /// services with their descriptions, arguments and replies.
    Q_INVOKABLE QString fullDescription(QObject* node) const
    {
        auto* systemClass = qobject_cast<Class*>(node);
        if (systemClass == nullptr)
            return QString();
        QStringList parts;
        for (IO* io : systemClass->getInputs()) {
            // The constraint and the description are read through OrvClassIO. An input of another
            // type still gets its line, with those two fields empty.
            auto* orvIO = qobject_cast<OrvClassIO*>(io);
            // All five values go into one arg() call, which fills the places in a single pass.
            // With chained calls, a description containing "%1" would itself be taken for a place
            // to fill.
            parts.append(QStringLiteral("%1:%2 {%3} \"%4\" [%5]")
                             .arg(io->name(), IOValueType::instance().enumToString(io->valueType()),
                                  orvIO ? orvIO->formatConstraint(false) : QString(),
                                  orvIO ? orvIO->description() : QString(), s_detailedTypeText(io->detailedType())));
        }
        // Descriptions of each service, its arguments, its replies and their arguments.
        const auto argumentDescriptions = [](const ServiceCommon* owner) {
            // Descriptions only, each in quotes, so an argument without one still shows as "" and
            // keeps its position in the list.
            QStringList texts;
            for (ServiceArgument* argument : owner->argumentsAsReference().toList()) {
                auto* orvArgument = qobject_cast<OrvClassServiceArgument*>(argument);
                texts.append(QStringLiteral("\"%1\"").arg(orvArgument ? orvArgument->description() : QString()));
            }
            return texts.join(QLatin1Char(','));
        };
        for (Service* service : systemClass->getServices()) {
            // The service's own description and those of its arguments come first; each reply then
            // adds its pair in the same form after a space.
            QString text = QStringLiteral("\"%1\"(%2)").arg(service->description(), argumentDescriptions(service));
            for (Reply* reply : service->repliesAsReference().toList())
                text += QStringLiteral(" \"%1\"(%2)").arg(reply->description(), argumentDescriptions(reply));
            parts.append(text);
        }
        // The names and value types of arguments and replies are in this last part; the texts
        // above hold just the descriptions.
        parts.append(serviceDetails(node));
        return parts.join(QLatin1String(" | "));
    }
    /// fullDescription() of the class as the landed writer and loader give it back from the
    /// system file, or the loader's errors.
    Q_INVOKABLE QString fullDescriptionAfterReload(QObject* node) const
    {
        auto* systemClass = qobject_cast<Class*>(node);
        if (systemClass == nullptr)
            return QString();
        // The whole current document is written out and read back, not the class alone, so the
        // class must belong to that document to be found again. A test can compare the result with
        // fullDescription() of the same node to see whether anything was lost on the way.
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        QList<JsonDocumentError> errors;
        // The loaded document is a temporary copy owned here. The text is built before the
        // function returns and the copy is deleted, so no pointer into it gets out.
        std::unique_ptr<SystemDocument> loaded(
            handler.loadDocumentFromSystemJson(handler.toJsonDocument(), errors, QString()));
        // Errors count as failure even when a document came back. A null document with no reported
        // error gives "0 errors", which still differs from a description.
        if (!loaded || !errors.isEmpty())
            return QStringLiteral("%1 errors").arg(errors.size());
        // The class read back is a different object, so it is matched by identifier and not by
        // pointer.
        Class* read = loaded->libraryAsReference().getClassWithUUID(systemClass->uuid());
        return read ? fullDescription(read) : QStringLiteral("class lost");
    }
    Q_INVOKABLE QString inputDescription(QObject* node, const QString& name) const
    {
        auto* systemClass = qobject_cast<Class*>(node);
        auto* io = systemClass ? qobject_cast<OrvClassIO*>(systemClass->getIO(IOType::INPUT, name)) : nullptr;
        return io ? io->description() : QStringLiteral("<none>");
    }
    /// The constraint of an input as the class shows it ("min 15", "~ a+"), "" without one.
    Q_INVOKABLE QString inputConstraint(QObject* node, const QString& name) const
    {
        auto* systemClass = qobject_cast<Class*>(node);
        auto* io = systemClass ? qobject_cast<OrvClassIO*>(systemClass->getIO(IOType::INPUT, name)) : nullptr;
        // Uses the same formatConstraint(false) call as fullDescription(), so both show a
        // constraint in the same words.
        return io ? io->formatConstraint(false) : QStringLiteral("<none>");
    }
    Q_INVOKABLE void forceDescription(QObject* node, const QString& name)
    {
        auto* systemClass = qobject_cast<Class*>(node);
        // The signal is sent from the input itself, so it reaches whatever is connected to that
        // input, as if the input had raised it. Without a matching input nothing is sent.
        if (auto* io = systemClass ? qobject_cast<OrvClassIO*>(systemClass->getIO(IOType::INPUT, name)) : nullptr)
            Q_EMIT io->forceDescriptionTextAreaVisible();
    }

private:
    // Shared by inputDetailedType() and fullDescription(), so both write a detailed type alike.
    // Null is a normal case here, an input without a detailed type, and gives an empty text.
    static QString s_detailedTypeText(const DetailedType* detailedType)
    {
        if (detailedType == nullptr)
            return QString();
        return QStringLiteral("%1 %2 \"%3\"")
            .arg(DetailedTypeCategory::instance().enumToString(detailedType->category()), detailedType->name(),
                 detailedType->definitionText());
    }
};

// Qt Quick Test finds these slots by name and calls them at fixed stages: once the application
// exists, once the QML engine exists, and after the tests. A renamed slot would simply not be
// called.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Loading happens before any QML is run, so the types the plug-ins register are there when the
    // test files import them.
    void applicationAvailable() { TarnelTestPlugins::ensureLoaded(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // The engine is not needed because QML type registration applies to the whole process, not
        // to one engine.
        Q_UNUSED(engine)
        registerDesignKitTestTypes();
        const QString reason = QStringLiteral("Internal class");
        // Registered as uncreatable so that QML can read the enum values by name, while declaring
        // an object of the type is an error.
        qmlRegisterUncreatableType<IOType>("OrvalinkTarnel", 1, 0, "IOType", QStringLiteral("enum"));
        qmlRegisterUncreatableType<IOConstraintType>("OrvalinkTarnel", 1, 0, "IOConstraintType", QStringLiteral("enum"));
        qmlRegisterUncreatableType<DocumentSection>("OrvalinkTarnel", 1, 0, "DocumentSection", reason);
        qmlRegisterUncreatableType<DocumentSectionBlock>("OrvalinkTarnel", 1, 0, "DocumentSectionBlock", reason);
        // Types written in QML have no C++ class to register, so they are tied to their resource
        // files by name.
        s_orvClassViewsRegisterFiles("Tarnel.UI", "Tarnel/UI", {"ScrollNDragList", "ScrollNDragListItem"});
        s_orvClassViewsRegisterFiles("Tarnel.Library", "Tarnel/Library", {"ConstraintItem", "DescriptionItem"});
        // A temporary object is enough here, as the registered types stay in the process-wide
        // registry after it is gone.
        LibraryModule().registerQmlTypes();
        // The engine owns the object the callback returns and deletes it. The helper has no data
        // of its own: all state is in the document handler and the undo history, which is why
        // tests call newDocument() to start clean.
        qmlRegisterSingletonType<OrvClassViewTest>(
            "OrvClassViewTest", 1, 0, "OrvClassViewTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new OrvClassViewTest; });
    }

    // Empties the two singletons while the application still exists, rather than leaving their
    // contents to static destruction at exit. The history goes before the document, in the same
    // order as in newDocument().
    void cleanupTestCase()
    {
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_orvclassviews, Setup)

#include "tst_orvclassviews.moc"
