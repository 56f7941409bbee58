// One plug-in of the plug-in manager's tests, of the kind TEST_PLUGIN_KIND, with
// its settings read under TEST_PLUGIN_ID from TestPluginConfig.

#include <QJsonObject>
#include <QObject>
#include <QtPlugin>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/tarnelmoduleplugin.h>
#include <TarnelFramework/plugins/basetarnellibrarycontroller.h>
#include <TarnelFramework/plugins/systemviewactionsfactoryplugin.h>
#include <TarnelFramework/plugins/systemviewshortcutplugin.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/plugins/tarnellibraryqmlplugin.h>
#include <TarnelFramework/plugins/tarnelrequirementplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "testpluginconfig.h"

// These have to be macros, as the preprocessor compares them with TEST_PLUGIN_KIND and would read
// the names of an enum as 0. The numbers must stay distinct, since the first matching branch
// supplies the single TestPlugin class of a build. Kinds 10 to 14 have no branch of their own in
// the outer chain and share the last one, where they differ in their metadata.
#define TEST_KIND_EXTENSION 1
#define TEST_KIND_LIBRARY 2
#define TEST_KIND_CLASS_TYPE 3
#define TEST_KIND_REQUIREMENT_TYPE 4
#define TEST_KIND_SYSTEMVIEW_CLASS 5
#define TEST_KIND_TOOL 6
#define TEST_KIND_GROUP_TOOL 7
#define TEST_KIND_ACTIONS_FACTORY 8
#define TEST_KIND_SHORTCUT 9
#define TEST_KIND_NO_BASE 10
#define TEST_KIND_UNSUPPORTED_IID 11
#define TEST_KIND_IID_OTHER_CASE 12
#define TEST_KIND_NO_DESCRIPTION 13
#define TEST_KIND_NO_METADATA 14

namespace {

// Looks the value up on every call and caches nothing. Settings read in a constructor must
// therefore be in place before the plug-in object is created, while those read in other methods
// follow later changes. TEST_PLUGIN_ID has to expand to a string literal, because QStringLiteral
// takes nothing else.
QVariant s_testPluginSetting(const char* key, const QVariant& defaultValue = {})
{
    return TestPluginConfig::value(QStringLiteral(TEST_PLUGIN_ID), QLatin1String(key), defaultValue);
}


// Not every kind of test plug-in has a UUID.
[[maybe_unused]] QString s_testPluginUuid()
{
    // Falls back to the plug-in's identifier, so plug-ins with different identifiers also get
    // different UUIDs unless a test sets "uuid", for instance to make two of them collide.
    return s_testPluginSetting("uuid", QStringLiteral(TEST_PLUGIN_ID)).toString();
}

} // namespace

#if TEST_PLUGIN_KIND == TEST_KIND_EXTENSION
// Reports each notification it receives to TestPluginConfig as its identifier followed by the
// event, so a test can check both which plug-ins were told and in what order.
class TestPlugin : public TarnelModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelModulePluginInterface_iid FILE "testplugin.json")
public:
    TestPlugin() { setname(QStringLiteral(TEST_PLUGIN_ID)); }
    QString uuid() const override { return s_testPluginUuid(); }
    QString jsonTag() const override { return s_testPluginSetting("jsonTag").toString(); }
    void onSystemDocumentReady() override { _recordDocument("ready"); }
    void onSystemDocumentCleared() override { _recordDocument("cleared"); }
    void onApplicationAboutToQuit() override { _record("quit"); }
    void onApplicationCrashed() override { _record("crash"); }
    void onApplicationKilled() override { _record("kill"); }
    void onSystemSleep() override { _record("sleep"); }
    void onSystemWake() override { _record("wake"); }

    TarnelModule* createTarnelModule(bool) override { return nullptr; }

protected:
    /// A window (without content) only when the test asks for windows.
    AbstractTarnelModuleViewInstance* _createViewInstance(bool isPrimary) override
    {
        // Recorded before the setting is read, so the attempt to open shows up even when no window
        // results.
        _record("open");
        if (!s_testPluginSetting("windows", false).toBool())
            return nullptr;
        return TarnelModulePlugin::_createViewInstance(isPrimary);
    }

private:
    /// The event and the name of the document installed at that time.
    void _recordDocument(const char* event) const
    {
        // Looked up when the event arrives, so the entry tells whether the document was already,
        // or still, installed. For an identifier "p" and a document "Doc" the entry is "p ready
        // Doc"; without a document it is "p ready -".
        const SystemDocument* document = SystemDocumentHandler::instance().document();
        _record(QStringLiteral("%1 %2").arg(QLatin1String(event), document != nullptr ? document->name() : QStringLiteral("-"))
                    .toUtf8()
                    .constData());
    }

    // The identifier in front keeps the entries of several plug-ins apart in the one shared list.
    void _record(const char* event) const
    {
        TestPluginConfig::record(QStringLiteral("%1 %2").arg(QLatin1String(TEST_PLUGIN_ID), QLatin1String(event)));
    }
};

#elif TEST_PLUGIN_KIND == TEST_KIND_LIBRARY
// Can be listed and sorted but not used: it refuses every object and supplies no controller.
class TestPlugin : public TarnelLibraryQMLPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelLibraryQMLPlugin_iid FILE "testplugin.json")
public:
    TestPlugin()
    {
        setname(QStringLiteral(TEST_PLUGIN_ID));
        // Read once, at construction; changing "index" afterwards does not move a plug-in that
        // already exists.
        setindexInList(s_testPluginSetting("index", 0).toInt());
    }
    QString uuid() override { return s_testPluginUuid(); }
    bool canOpen(QObject*, const QVariantList&) override { return false; }
    BaseTarnelLibraryController* createController(bool, bool) override { return nullptr; }
};

#elif TEST_PLUGIN_KIND == TEST_KIND_CLASS_TYPE
// Creates plain Class and Package objects that carry this plug-in's UUID, so an object can be
// traced back to the plug-in that made it.
class TestPlugin : public TarnelClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelClassPluginInterface_iid FILE "testplugin.json")
public:
    QString uuid() const override { return s_testPluginUuid(); }
    QString name() const override { return QStringLiteral(TEST_PLUGIN_ID); }
    QUrl getPackageViewItemUrl() const override { return {}; }
    QUrl getClassViewItemUrl() const override { return {}; }
    // The parameter hides the method of the same name, hence this->uuid(). The first argument is
    // the plug-in's UUID, the second that of the new object. The plug-in keeps no pointer to what
    // it creates.
    Class* createClass(const QString& uuid) const override { return new Class(this->uuid(), uuid); }
    Package* createPackage(const QString& uuid) const override { return new Package(this->uuid(), uuid, {}); }
};

#elif TEST_PLUGIN_KIND == TEST_KIND_REQUIREMENT_TYPE
// The counterpart of the class type for requirements: both create methods pass the plug-in's UUID
// first and the requested one second.
class TestPlugin : public TarnelRequirementPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelRequirementPluginInterface_iid FILE "testplugin.json")
public:
    QString uuid() const override { return s_testPluginUuid(); }
    QString name() const override { return QStringLiteral(TEST_PLUGIN_ID); }
    Requirement* createRequirement(const QString& uuid) const override { return new Requirement(this->uuid(), uuid); }
    RequirementPackage* createRequirementPackage(const QString& uuid) const override
    {
        return new RequirementPackage(this->uuid(), uuid);
    }
};

#elif TEST_PLUGIN_KIND == TEST_KIND_SYSTEMVIEW_CLASS
// Offers one class object that lives inside the plug-in, and no controller for its instances.
class TestPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid FILE "testplugin.json")
public:
    // The UUID is read in the initialiser list, before the body runs, so a "uuid" set after
    // construction does not reach _class.
    TestPlugin()
        : _class(QStringLiteral("test.class.type"), s_testPluginUuid())
    {
        setname(QStringLiteral(TEST_PLUGIN_ID));
        // Documents copy the class, named, into its package.
        _class.setname(QStringLiteral("TestClass"));
        _class.setpackage(QStringLiteral("tests"));
        settoolbarGroup(s_testPluginSetting("group", 0).toUInt());
    }
    // Points at a member, so the pointer is valid only as long as the plug-in object and must not
    // be deleted by the caller. The const_cast is needed because the method is const while the
    // interface returns a non-const pointer.
    Class* classObject() const override { return const_cast<Class*>(&_class); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewClassInstanceController* _createController(SystemDocument*, SystemViewClassInstance*) override
    {
        return nullptr;
    }

private:
    Class _class;
};

#elif TEST_PLUGIN_KIND == TEST_KIND_TOOL || TEST_PLUGIN_KIND == TEST_KIND_GROUP_TOOL
#if TEST_PLUGIN_KIND == TEST_KIND_TOOL
using TestToolBase = TarnelSystemViewToolPlugin;
#else
using TestToolBase = TarnelSystemViewGroupToolPlugin;
#endif
// One body serves both tool kinds. They differ in base class, interface identifier and controller
// type, and only the plain tool overrides openUrls.
class TestPlugin : public TestToolBase
{
    Q_OBJECT
#if TEST_PLUGIN_KIND == TEST_KIND_TOOL
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "testplugin.json")
#else
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid FILE "testplugin.json")
#endif
public:
    TestPlugin()
    {
        // Unlike in the other kinds the name is a setting, so several tools can be given the same
        // name or an order of names that differs from that of their identifiers.
        setname(s_testPluginSetting("name", QStringLiteral(TEST_PLUGIN_ID)).toString());
        setisInToolbar(s_testPluginSetting("inToolbar", true).toBool());
        settoolbarGroup(s_testPluginSetting("group", 1).toUInt());
        const QString groupName = s_testPluginSetting("groupName").toString();
        // The group's name and parent are passed on only by a plug-in that defines the group. One
        // that merely sets "group" joins that number and leaves the base's defaults for the rest.
        if (s_testPluginSetting("definesGroup", false).toBool())
        {
            setdefinesToolbarGroup(true);
            settoolbarGroupName(groupName);
            settoolbarGroupParent(s_testPluginSetting("groupParent", 0).toUInt());
        }
    }
    QString uuid() const override { return s_testPluginUuid(); }
    bool canOpenUrl(const QUrl& url) const override
    {
        const QString suffix = s_testPluginSetting("opens").toString();
        // Every string ends with an empty suffix, so without the first test a tool with no "opens"
        // setting would accept every URL. With "opens" set to ".abc", "/x/file.abc" is accepted
        // and "/x/file.ABC" is not.
        return !suffix.isEmpty() && url.path().endsWith(suffix);
    }
#if TEST_PLUGIN_KIND == TEST_KIND_TOOL
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    // Returns a working base controller, where the class kind above returns null, so instances of
    // this tool can be given one.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
#else
protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new SystemViewGroupToolInstanceController(instance);
    }
#endif
};

#elif TEST_PLUGIN_KIND == TEST_KIND_ACTIONS_FACTORY
// Takes part in action creation but contributes no actions.
class TestPlugin : public SystemViewActionsFactoryPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SystemViewActionsFactoryPlugin_iid FILE "testplugin.json")
public:
    TestPlugin() { setname(QStringLiteral(TEST_PLUGIN_ID)); }
    QList<SystemViewAction*> createActions(FullSystemViewInteractionContext*, const QList<SystemViewAction*>&) override
    {
        return {};
    }
};

#elif TEST_PLUGIN_KIND == TEST_KIND_SHORTCUT
// Carries only a name and a list position, both fixed at construction.
class TestPlugin : public SystemViewShortcutPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SystemViewShortcutPlugin_iid FILE "testplugin.json")
public:
    TestPlugin()
    {
        setname(QStringLiteral(TEST_PLUGIN_ID));
        setindexInList(s_testPluginSetting("index", 0).toInt());
    }
};

#else
// Plug-in objects that derive from no base, under several metadata forms.
class TestPlugin : public QObject
{
    Q_OBJECT
#if TEST_PLUGIN_KIND == TEST_KIND_NO_BASE
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "testplugin.json")
#elif TEST_PLUGIN_KIND == TEST_KIND_UNSUPPORTED_IID
    Q_PLUGIN_METADATA(IID "com.orvalink.tarnel.UnknownPlugin/1.0" FILE "testplugin.json")
#elif TEST_PLUGIN_KIND == TEST_KIND_IID_OTHER_CASE
    Q_PLUGIN_METADATA(IID "com.orvalink.tarnel.systemviewtoolplugin/1.0" FILE "testplugin.json")
#elif TEST_PLUGIN_KIND == TEST_KIND_NO_DESCRIPTION
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "testplugin_nodescription.json")
#else
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)
#endif
};
#endif

#include "testplugins.moc"
