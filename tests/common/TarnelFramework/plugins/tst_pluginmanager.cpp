/*
 * Runs the plug-in manager and its descriptors against real plug-in libraries and two linked-in
 * ones. A typical test names staged libraries and settings to _load(), which copies the files into
 * a temporary folder, stores the settings, lets the manager discover and load, and returns the
 * log. The test then queries the manager, which is a process-wide singleton and keeps its search
 * paths from test to test. cleanup() clears the document, unloads the plug-ins and drops the
 * settings. Load order among files depends on the file system, so expectations that hang on it are
 * derived from the manager's descriptor list.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPluginLoader>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/plugins/dynamicplugininfo.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/staticplugininfo.h>
#include <TarnelFramework/plugins/tarnelrequirementplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/tarnelframework.h>

#include "testpluginconfig.h"

// Linked-in plug-ins of this test: a requirement type, and one with an interface id nobody supports.
class StaticRequirementPlugin : public TarnelRequirementPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelRequirementPluginInterface_iid)
public:
    // The lookups test finds this uuid as "STATIC.requirement", which shows that linked-in
    // plug-ins are registered beside those from files and that case does not matter.
    QString uuid() const override { return QStringLiteral("static.requirement"); }
    QString name() const override { return QStringLiteral("Static requirements"); }
    Requirement* createRequirement(const QString&) const override { return nullptr; }
    RequirementPackage* createRequirementPackage(const QString&) const override { return nullptr; }
};

class StaticUnsupportedPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.orvalink.tarnel.UnsupportedStatic/1.0")
};

// Each macro registers its plug-in during static initialization, so QPluginLoader::staticPlugins()
// already lists both when the first test runs. The classes stand outside the anonymous namespace
// because the macro refers to a function at global scope.
Q_IMPORT_PLUGIN(StaticRequirementPlugin)
Q_IMPORT_PLUGIN(StaticUnsupportedPlugin)

namespace {

/// Collects every message logged while it lives.
class PluginManagerMessages
{
public:
    PluginManagerMessages()
    {
        // Set before the handler is installed, since handle() follows this pointer for every
        // message and would meet a null one otherwise. The destructor goes the opposite way for
        // the same reason. Collectors must not be nested: the inner one leaves s_current null when
        // it ends.
        s_current = this;
        _previous = qInstallMessageHandler(&PluginManagerMessages::handle);
    }
    ~PluginManagerMessages()
    {
        qInstallMessageHandler(_previous);
        s_current = nullptr;
    }

    QStringList all() const { return _messages; }
    QStringList of(QtMsgType type) const { return _byType.value(type); }
    /// The messages holding every one of @p parts.
    QStringList matching(const QStringList& parts) const;

private:
    // Messages are stored and not passed on to the previous handler, so they do not reach the test
    // output. Checks that want to show them on failure print the collected list themselves.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        s_current->_messages.append(message);
        s_current->_byType[type].append(message);
    }

    // A Qt message handler is a plain function without user data, so the active collector has to
    // be reachable through a static.
    static inline PluginManagerMessages* s_current = nullptr;
    QtMessageHandler _previous = nullptr;
    QStringList _messages;
    QHash<QtMsgType, QStringList> _byType;
};

namespace PluginManagerMessagesMatch {

/// The messages of @p messages holding every one of @p parts.
QStringList matching(const QStringList& messages, const QStringList& parts)
{
    QStringList found;
    for (const QString& message : messages)
    {
        // The comparison is case-sensitive and the parts may stand anywhere and in any order. An
        // empty list of parts matches every message, because all_of is true for an empty range.
        if (std::all_of(parts.cbegin(), parts.cend(), [&message](const QString& part) { return message.contains(part); }))
            found.append(message);
    }
    return found;
}

} // namespace PluginManagerMessagesMatch

// The work is done in a free function because _load() returns plain message lists after its
// collector is gone, and those have to be searched in the same way.
QStringList PluginManagerMessages::matching(const QStringList& parts) const
{
    return PluginManagerMessagesMatch::matching(_messages, parts);
}

// Finds a built test library by its id and returns an empty string if there is none. The leading
// star admits a platform prefix, and the dot after the id keeps one id from matching a longer one:
// "tool_a" finds libtstplugin_tool_a.so but would not find a tool_ab.
QString s_stagedPlugin(const QString& id)
{
    const QDir staging(QStringLiteral(TST_PLUGIN_STAGING));
    const QStringList files = staging.entryList({QStringLiteral("*tstplugin_%1.*").arg(id)}, QDir::Files);
    return files.isEmpty() ? QString() : staging.filePath(files.first());
}

// Reads the name through the meta-object, so one helper serves lists of quite different plug-in
// types. An object without such a property contributes an empty string.
QStringList s_names(const QList<QObject*>& objects)
{
    QStringList names;
    for (QObject* object : objects)
        names.append(object->property("name").toString());
    return names;
}

/// Names of the loaded extensions, without those linked into the framework.
QStringList s_testExtensionNames()
{
    QList<QObject*> extensions;
    for (AbstractTarnelModulePlugin* extension : PluginManager::instance().extensionPluginsAsReference())
    {
        // The framework brings two extensions of its own, which are loaded in every run. Without
        // this filter they would appear in each expected list.
        if ((extension->uuid() != ReservedExtensions::CONFLICTS) && (extension->uuid() != ReservedExtensions::LIBRARY))
            extensions.append(extension);
    }
    return s_names(extensions);
}

} // namespace

class TestPluginManager : public QObject
{
    Q_OBJECT

private:
    // Removed with its content when the test object is destroyed. Besides the plug-in folder it
    // holds the damaged files that dynamicDescriptors() writes.
    QTemporaryDir _folder;
    QString _pluginDir;

    /// Puts the staged plug-ins @p ids (and @p subFolderIds in a sub-folder) alone in the plug-in folder.
    void _layOut(const QStringList& ids, const QStringList& subFolderIds = {})
    {
        // Starts from nothing, so that libraries laid out by an earlier test are not discovered
        // again.
        QDir(_pluginDir).removeRecursively();
        QVERIFY(QDir().mkpath(_pluginDir + QStringLiteral("/sub")));
        for (const QString& id : ids + subFolderIds)
        {
            const QString source = s_stagedPlugin(id);
            // A failing check inside this helper leaves only the helper. The test is marked as
            // failed, but the caller goes on, so later failures may just be consequences of a
            // missing library named here.
            QVERIFY2(!source.isEmpty(), qPrintable(id));
            const QString folder = subFolderIds.contains(id) ? _pluginDir + QStringLiteral("/sub") : _pluginDir;
            // QFile::copy() does not overwrite, so an id listed twice, or in both lists, makes
            // this check fail. An id found in the sub-folder list goes to /sub.
            QVERIFY(QFile::copy(source, QDir(folder).filePath(QFileInfo(source).fileName())));
        }
    }

    /// Lays out, configures and loads; the messages of the loading are returned.
    QStringList _load(const QStringList& ids, const QMap<QString, QVariantMap>& settings = {})
    {
        _layOut(ids);
        // The settings are emptied and filled before loading, because the manager judges values
        // such as the uuid, tag and group while it loads the plug-ins. Set afterwards, they would
        // come too late to cause a rejection.
        TestPluginConfig::clear();
        for (auto plugin = settings.cbegin(); plugin != settings.cend(); ++plugin)
            for (auto value = plugin->cbegin(); value != plugin->cend(); ++value)
                TestPluginConfig::set(plugin.key(), value.key(), value.value());
        // Created only after the files and settings are in place, so the returned list covers
        // discovery and loading and nothing else. The list is copied out before the collector is
        // destroyed.
        PluginManagerMessages messages;
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
        return messages.all();
    }

    // Keeps the order in which the manager holds the groups, so comparing with an ascending list
    // also checks the sorting.
    static QList<uint> _groupIds()
    {
        QList<uint> ids;
        for (TarnelSystemViewPluginsGroup* group : PluginManager::instance().systemViewPluginGroupsAsReference())
            ids.append(group->uuid());
        return ids;
    }

private Q_SLOTS:
    // Runs once before the tests. The folder does not exist yet at this point; _layOut() creates
    // it.
    void initTestCase()
    {
        QVERIFY(_folder.isValid());
        _pluginDir = _folder.filePath(QStringLiteral("plugins"));
        PluginManager::instance().addPluginPath(_pluginDir);
        // Adding the same path again on purpose: the manager must keep it once, which the count
        // below confirms.
        PluginManager::instance().addPluginPath(_pluginDir);
        QCOMPARE(PluginManager::instance().pluginPaths().count(_pluginDir), 1);
    }

    void cleanup()
    {
        // The document goes first, while the extensions that hear about document changes are still
        // loaded. This also runs after tests that unloaded everything themselves, so unloading
        // twice has to be harmless.
        SystemDocumentHandler::instance().clearCurrentDocument();
        PluginManager::instance().unloadPlugins();
        TestPluginConfig::clear();
    }

    // Follows a descriptor for a library file from refusal to unloading, without the manager.
    // fromFile() returns null for files it refuses and otherwise a descriptor that the caller owns
    // and that is not loaded yet.
    void dynamicDescriptors()
    {
        {
            PluginManagerMessages messages;
            // A real plug-in of an interface nobody here supports.
            const QString otherCase = s_stagedPlugin(QStringLiteral("iid_other_case"));
            QCOMPARE(DynamicPluginInfo::fromFile(otherCase), nullptr);
            // An unsupported interface is reported as one information message that names the file
            // and the IID, and nothing else is logged. It is not a warning, unlike the files below
            // that are no plug-ins at all.
            QCOMPARE(messages.of(QtInfoMsg).size(), 1);
            QVERIFY(messages.of(QtInfoMsg).first().contains(QStringLiteral("plugin ignored - IID is not supported (IID = ")));
            QVERIFY(messages.of(QtInfoMsg).first().contains(otherCase));
            QCOMPARE(messages.all().size(), 1);
        }
        {
            // Files Qt reads no plug-in metadata from are said to be no plug-in, with
            // the loader's reason, never as plug-ins of another interface. The
            // truncated copy keeps the headers and the metadata note but not the
            // segments the headers announce. (A cut at a fraction of the file may
            // keep them all in a small optimised build, whose tail is symbols and
            // debug information that nothing loads: Qt rightly reads such a file
            // as a plug-in.)
            const QString plain = s_stagedPlugin(QStringLiteral("plainlib"));
            QFile source(s_stagedPlugin(QStringLiteral("ext_alpha")));
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray plugin = source.readAll();
            const QList<QPair<QString, QByteArray>> damaged = {
                {QStringLiteral("empty.so"), QByteArray()},
                {QStringLiteral("truncated.so"), plugin.left(1024)},
                {QStringLiteral("junk.so"), QByteArray(4096, '\x5a')},
            };
            // The ordinary library needs no damage: it is intact but has no plug-in metadata. It
            // must be refused with the same message as the three broken files.
            QStringList files = {plain};
            for (const auto& [name, bytes] : damaged)
            {
                QFile file(_folder.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                // Comparing the count catches a short write. The file object ends with each pass,
                // which flushes and closes the file before the next loop reads it.
                QCOMPARE(file.write(bytes), bytes.size());
                files.append(file.fileName());
            }
            for (const QString& file : std::as_const(files))
            {
                // A fresh collector for each file, so that the single expected message cannot come
                // from the file before.
                PluginManagerMessages messages;
                QCOMPARE(DynamicPluginInfo::fromFile(file), nullptr);
                // Qt may warn about the file too (an empty one cannot be mapped).
                const QStringList said =
                    messages.matching({QStringLiteral("plugin ignored - the file is not a loadable plugin:"), file});
                QVERIFY2(said.size() == 1, qPrintable(messages.all().join(QLatin1Char('\n'))));
                QVERIFY(messages.of(QtWarningMsg).contains(said.first()));
                QVERIFY2(messages.matching({QStringLiteral("IID")}).isEmpty(),
                         qPrintable(messages.all().join(QLatin1Char('\n'))));
                // The loader's reason follows the text.
                QVERIFY(said.first().section(QStringLiteral("not a loadable plugin:"), 1).section(
                            QStringLiteral("file="), 0, 0).trimmed().size() > 2);
            }
        }
        {
            PluginManagerMessages messages;

            // The name is never created in the temporary folder. A missing file has a warning of
            // its own, distinct from the one for files that exist but are not plug-ins.
            const QString missing = _folder.filePath(QStringLiteral("nothing.so"));
            QCOMPARE(DynamicPluginInfo::fromFile(missing), nullptr);
            QCOMPARE(messages.matching({QStringLiteral("warning: can not open file"), missing}).size(), 1);
        }

        std::unique_ptr<DynamicPluginInfo> undescribed(
            DynamicPluginInfo::fromFile(s_stagedPlugin(QStringLiteral("no_description"))));
        QVERIFY(undescribed != nullptr);
        QCOMPARE(undescribed->name(), QStringLiteral("undescribed plugin"));
        QCOMPARE(undescribed->version(), QStringLiteral("1.2.3"));
        QCOMPARE(undescribed->description(), QString());
        QCOMPARE(undescribed->copyright(), QString()); // not a string
        QVERIFY(undescribed->isDynamic());

        std::unique_ptr<DynamicPluginInfo> bare(DynamicPluginInfo::fromFile(s_stagedPlugin(QStringLiteral("no_metadata"))));
        QVERIFY(bare != nullptr);
        // Metadata is optional altogether: the supported IID alone makes a valid candidate, and
        // the four descriptive texts are simply empty.
        QVERIFY(bare->isValidCandidate());
        QVERIFY(bare->name().isEmpty() && bare->version().isEmpty() && bare->description().isEmpty()
                && bare->copyright().isEmpty());
        QCOMPARE(bare->iid(), QStringLiteral(TarnelSystemViewToolPlugin_iid));

        std::unique_ptr<DynamicPluginInfo> info(DynamicPluginInfo::fromFile(s_stagedPlugin(QStringLiteral("tool_a"))));
        QVERIFY(info != nullptr);
        QCOMPARE(info->description(), QStringLiteral("A plug-in of the plug-in manager's tests"));
        {
            PluginManagerMessages messages;
            // Asking for the instance before loading gives null and one warning. unload() then
            // returns false without a word, which the total of one message confirms.
            QCOMPARE(info->instance(), nullptr);
            QCOMPARE(messages.matching({QStringLiteral("warning: plugin"), QStringLiteral("is not loaded - file=")}).size(), 1);
            QVERIFY(!info->unload());
            QCOMPARE(messages.all().size(), 1);
        }
        QSignalSpy loadedSpy(info.get(), &PluginInfo::isLoadedChanged);
        QVERIFY(info->load());
        // The second load() is refused and must not signal, so the spy stays at one although
        // load() was called twice.
        QVERIFY(!info->load());
        QCOMPARE(loadedSpy.count(), 1);
        QObject* object = info->instance();
        QVERIFY(object != nullptr);
        QCOMPARE(info->instance(), object);
        // A QPointer turns null when its object is destroyed. The raw pointer could not show that;
        // after unload() it is dangling and must not be used.
        QPointer<QObject> guard(object);
        QVERIFY(info->unload());
        QVERIFY(!info->isLoaded());
        QVERIFY(guard.isNull());
    }

    // Checks descriptors for linked-in plug-ins, which differ from those for files mainly at the
    // end of life: they can be marked as unloaded, but their object stays.
    void staticDescriptors()
    {
        StaticPluginInfo* valid = nullptr;
        int unsupported = 0;
        PluginManagerMessages messages;
        // The list holds all plug-ins linked into the program, not just the two of this test. The
        // descriptor for StaticRequirementPlugin is kept, others are deleted at once; deleting a
        // null one is harmless.
        for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        {
            const QString iid = plugin.metaData().value(QStringLiteral("IID")).toString();
            StaticPluginInfo* info = StaticPluginInfo::fromStaticPlugin(plugin);
            if (iid == QStringLiteral("com.orvalink.tarnel.UnsupportedStatic/1.0"))
            {
                ++unsupported;
                QCOMPARE(info, nullptr);
            }
            else if (info != nullptr && info->className() == QStringLiteral("StaticRequirementPlugin"))
                valid = info;
            else
                delete info;
        }
        QCOMPARE(unsupported, 1);
        // An unsupported linked-in plug-in is skipped silently, whereas an unsupported file leaves
        // an information message.
        QVERIFY(messages.all().isEmpty());
        QVERIFY(valid != nullptr);
        // Ownership is taken only here, once the loop has found the descriptor and the check above
        // has ruled out null.
        std::unique_ptr<StaticPluginInfo> owner(valid);
        QVERIFY(!valid->isDynamic());
        QVERIFY(valid->filePath().isEmpty());

        QCOMPARE(valid->instance(), nullptr);
        QCOMPARE(messages.matching({QStringLiteral("warning: static plugin"), QStringLiteral("StaticRequirementPlugin"),
                                    QStringLiteral("is not loaded")})
                     .size(),
                 1);
        QVERIFY(valid->load());
        QVERIFY(!valid->load());
        QPointer<QObject> object = valid->instance();
        QVERIFY(qobject_cast<TarnelRequirementPlugin*>(object) != nullptr);
        QCOMPARE(valid->instance(), object.data());
        // unload() returns false because code that is part of the program cannot be removed, yet
        // the descriptor no longer counts as loaded. The object survives, in contrast to the
        // dynamic case, where the guard became null.
        QVERIFY(!valid->unload());
        QVERIFY(!valid->isLoaded());
        QVERIFY(!object.isNull());
    }

    void discovery()
    {
        PluginManager& manager = PluginManager::instance();
        const QString missing = _folder.filePath(QStringLiteral("no such folder"));
        // No test takes this path out again, so it stays with the manager for those that follow.
        // They search the log for chosen texts and do not count all of its messages.
        manager.addPluginPath(missing);
        // Calls _layOut() instead of _load(), because the test looks at descriptors before
        // anything is loaded. Placing ext_alpha in the sub-folder shows that the search goes into
        // sub-folders.
        _layOut({QStringLiteral("tool_a")}, {QStringLiteral("ext_alpha")});
        // A symbolic link to a perfectly good plug-in. It is absent from the two files expected
        // below, so discovery does not follow links to files.
        QVERIFY(QFile::link(s_stagedPlugin(QStringLiteral("shortcut_a")), QDir(_pluginDir).filePath(QStringLiteral("liblinked.so"))));

        PluginManagerMessages messages;
        manager.initPlugins();
        QCOMPARE(messages.matching({QStringLiteral("warning: couln't find plugins in directory - directory"), missing,
                                    QStringLiteral("does not exist")})
                     .size(),
                 1);

        QStringList files;
        bool staticFirst = true;
        bool seenDynamic = false;
        for (PluginInfo* info : manager.pluginInfosAsReference())
        {
            QVERIFY(!info->isLoaded());
            if (info->isDynamic())
                files.append(QFileInfo(info->filePath()).fileName());
            else if (seenDynamic)
                staticFirst = false;
            // Updated after the test in the branches above, so each descriptor is compared with
            // those before it. Static, static, dynamic keeps staticFirst true; a static one after
            // a dynamic one clears it.
            seenDynamic = seenDynamic || info->isDynamic();
        }
        QVERIFY(staticFirst);
        // Sorted because the order in which the folder is walked is up to the file system; only
        // the set of files matters here.
        files.sort();
        QCOMPARE(files, (QStringList{QStringLiteral("libtstplugin_ext_alpha.so"), QStringLiteral("libtstplugin_tool_a.so")}));

        const qsizetype count = manager.pluginInfosAsReference().count();
        // Discovering again must not add the same plug-ins a second time, so the number of
        // descriptors has to stay the same.
        manager.initPlugins();
        QCOMPARE(manager.pluginInfosAsReference().count(), count);
    }

    // Loads one or two plug-ins of several kinds and checks the standard toolbar groups and the
    // exact summary written to the log.
    void loadingSummaryAndDefaultGroups()
    {
        const QStringList messages = _load({QStringLiteral("ext_alpha"), QStringLiteral("ext_beta"),
                                            QStringLiteral("classtype_a"), QStringLiteral("reqtype_a"),
                                            QStringLiteral("tool_a"), QStringLiteral("svclass_a"),
                                            QStringLiteral("shortcut_a")},
                                           {{QStringLiteral("tool_a"), {{QStringLiteral("group"), 0}}},
                                            {QStringLiteral("ext_beta"), {{QStringLiteral("uuid"), QStringLiteral("Beta.ext")}}},
                                            {QStringLiteral("ext_alpha"), {{QStringLiteral("uuid"), QStringLiteral("alpha.ext")}}}});
        PluginManager& manager = PluginManager::instance();
        // Group 1 holds the splitter linked into the framework.
        QCOMPARE(_groupIds(), (QList<uint>{0, 1, 10, 20, 30}));
        QList<TarnelSystemViewPluginsGroup*> groups = manager.systemViewPluginGroupsAsReference().toList();
        // Drops the splitter's group, leaving 0, 10, 20 and 30, so that positions 1 to 3 line up
        // with the expected names and icons. Position 0 is a filler, as group 0 is not collapsable
        // and is skipped by the loop.
        groups.removeAt(1);
        QVERIFY(!groups.at(0)->collapsable());
        const QStringList expectedNames{QString(), QStringLiteral("Business process"), QStringLiteral("Gateways"),
                                        QStringLiteral("Multimedia")};
        const QStringList expectedIcons{QString(), QStringLiteral("image://orvtoolsfont/iconBusiness-Process"),
                                        QStringLiteral("image://orvtoolsfont/iconGateways"),
                                        QStringLiteral("image://orvtoolsfont/iconMultimedia")};
        for (int i = 1; i < 4; ++i)
        {
            QVERIFY(groups.at(i)->collapsable());
            QCOMPARE(groups.at(i)->name(), expectedNames.at(i));
            QCOMPARE(groups.at(i)->icon().toString(), expectedIcons.at(i));
        }

        const qsizetype start = messages.indexOf(QStringLiteral("Loaded plugins:"));
        QVERIFY(start >= 0);
        // The seven messages directly after the heading are compared as a whole, including the
        // trailing blank of an empty list. "alpha.ext" before "Beta.ext" shows that sorting
        // ignores case, since a plain character comparison would put the capital B first.
        // reqtype_a is loaded as well but appears in none of these lines.
        QCOMPARE(messages.mid(start + 1, 7),
                 (QStringList{
                     // With the conflicts and library extensions linked into the framework.
                     QStringLiteral("- 4 tarnel extension plugin(s): alpha.ext, Beta.ext, "
                                    "com.orvalink.tarnel.extension.conflicts, com.orvalink.tarnel.extension.library"),
                     QStringLiteral("- 0 library plugin(s): "),
                     // With the agent class type linked into the framework.
                     QStringLiteral("- 2 class type plugin(s): (uuid: 'classtype_a', name: 'classtype_a'), "
                                    "(uuid: 'orvalink_class', name: 'OrvClass')"),
                     QStringLiteral("- 1 systemview class plugin(s): (uuid: 'svclass_a', name: 'svclass_a')"),
                     QStringLiteral("- 3 systemview tool plugin(s): com.orvalink.tarnel.tool.container, "
                                    "com.orvalink.tarnel.tool.splitter, tool_a"),
                     QStringLiteral("- 0 systemview actions factory plugin(s): "),
                     QStringLiteral("- 1 systemview shortcut plugin(s): shortcut_a"),
                 }));
    }

    /// Of two plug-ins loaded from files, the one loaded later (the walking order is the file system's).
    static QString _laterOf(const QString& first, const QString& second)
    {
        // Reduces file names to ids: the 13 characters of "libtstplugin_" are cut from
        // "libtstplugin_ext_beta", leaving "ext_beta". Linked-in plug-ins have no path and give
        // empty entries. If ext_beta comes before ext_alpha in the list, ext_alpha is returned.
        QStringList order;
        for (PluginInfo* info : PluginManager::instance().pluginInfosAsReference())
            order.append(QFileInfo(info->filePath()).baseName().mid(QStringLiteral("libtstplugin_").size()));
        return order.indexOf(first) > order.indexOf(second) ? first : second;
    }

    // Compares the complete base name, so "tool_a" cannot be taken for another id. An id that was
    // not discovered also gives false, which means a negative answer alone does not prove that the
    // file was there.
    static bool _isLoaded(const QString& id)
    {
        for (PluginInfo* info : PluginManager::instance().pluginInfosAsReference())
        {
            if (QFileInfo(info->filePath()).baseName() == QStringLiteral("libtstplugin_") + id)
                return info->isLoaded();
        }
        return false;
    }

    void duplicateExtensions_data()
    {
        QTest::addColumn<QString>("otherUuid");
        QTest::addColumn<QString>("otherTag");
        QTest::addColumn<QStringList>("warning");

        // Trimmed and in lower case, this uuid equals the one of ext_alpha, while the tags differ,
        // so only the uuid can clash. The warning quotes the normalized form, which is the same
        // whichever of the two is rejected.
        QTest::newRow("uuid in other case and blanks")
            << QStringLiteral("  COM.Test.EXT\t") << QStringLiteral("otherTag")
            << QStringList{QStringLiteral("warning: uuid"), QStringLiteral("\"com.test.ext\""),
                           QStringLiteral("is already used by another extension plugin - ")};
        // A second plug-in under one tag would swap data with the first on saving and loading.
        QTest::newRow("same JSON tag")
            << QStringLiteral("com.test.other") << QStringLiteral("sharedTag")
            << QStringList{QStringLiteral("warning: jsonTag"), QStringLiteral("\"sharedTag\""),
                           QStringLiteral("is already used by another extension plugin - "),
                           QStringLiteral("will not be used")};
    }

    // Two extensions with a clashing key are loaded: the first one stays and the later one is
    // refused. The expectations are computed from the actual order, since the file system may
    // deliver either one first.
    void duplicateExtensions()
    {
        QFETCH(QString, otherUuid);
        QFETCH(QString, otherTag);
        QFETCH(QStringList, warning);
        const QStringList messages = _load(
            {QStringLiteral("ext_alpha"), QStringLiteral("ext_beta")},
            {{QStringLiteral("ext_alpha"), {{QStringLiteral("uuid"), QStringLiteral("com.test.ext")},
                                            {QStringLiteral("jsonTag"), QStringLiteral("sharedTag")}}},
             {QStringLiteral("ext_beta"), {{QStringLiteral("uuid"), otherUuid}, {QStringLiteral("jsonTag"), otherTag}}}});
        PluginManager& manager = PluginManager::instance();
        const QString rejected = _laterOf(QStringLiteral("ext_alpha"), QStringLiteral("ext_beta"));
        const QString kept = rejected == QStringLiteral("ext_alpha") ? QStringLiteral("ext_beta") : QStringLiteral("ext_alpha");

        QCOMPARE(s_testExtensionNames(), QStringList{kept});
        QVERIFY(!_isLoaded(rejected));
        // Selects the keys the rejected plug-in was configured with. In the first row its uuid
        // still finds something, namely the kept plug-in, because both are equal after
        // normalizing; that is why the loop below accepts null or the kept one.
        const QString rejectedUuid = rejected == QStringLiteral("ext_alpha") ? QStringLiteral("com.test.ext") : otherUuid;
        const QString rejectedTag = rejected == QStringLiteral("ext_alpha") ? QStringLiteral("sharedTag") : otherTag;
        // The rejected plug-in answers under none of its keys.
        for (AbstractTarnelModulePlugin* found :
             {manager.getExtensionPlugin(rejectedUuid), manager.getExtensionPluginFromJsonTag(rejectedTag)})
            QVERIFY(found == nullptr || found->name() == kept);
        const QString keptTag = kept == QStringLiteral("ext_alpha") ? QStringLiteral("sharedTag") : otherTag;
        QCOMPARE(manager.getExtensionPluginFromJsonTag(keptTag)->name(), kept);

        // Adding the rejected id to the parts makes sure that the one warning names the plug-in
        // that was turned away and not the one that stayed.
        const QStringList found = PluginManagerMessagesMatch::matching(messages, warning + QStringList{rejected});
        QCOMPARE(found.size(), 1);
        QVERIFY(PluginManagerMessagesMatch::matching(messages, {QStringLiteral("will be lost after save")}).isEmpty());
    }

    // Loads four plug-ins that lack something. Those for class types and the system view are
    // refused without a uuid, a library is tolerated, and one with an unsupported type is refused
    // with a message of its own.
    void rejections()
    {
        const QStringList messages = _load(
            {QStringLiteral("classtype_b"), QStringLiteral("lib_a"), QStringLiteral("tool_b"), QStringLiteral("nobase")},
            {{QStringLiteral("classtype_b"), {{QStringLiteral("uuid"), QString()}}},
             {QStringLiteral("lib_a"), {{QStringLiteral("uuid"), QString()}}},
             {QStringLiteral("tool_b"), {{QStringLiteral("uuid"), QStringLiteral("   ")}}}});
        PluginManager& manager = PluginManager::instance();
        // Counts the log messages that hold all the given parts, so the checks below can demand
        // exactly one.
        const auto logged = [&messages](const QStringList& parts) {
            return PluginManagerMessagesMatch::matching(messages, parts).size();
        };

        QCOMPARE(logged({QStringLiteral("warning: class plugin does not defined an uuid - "), QStringLiteral("classtype_b"),
                         QStringLiteral("will not be used")}),
                 1);
        // Only the agent class type linked into the framework is left.
        QCOMPARE(manager.classPluginsAsReference().count(), 1);
        QCOMPARE(manager.classPluginsAsReference().toList().first()->uuid(), QStringLiteral("orvalink_class"));
        QVERIFY(!_isLoaded(QStringLiteral("classtype_b")));

        // Unlike the others, a library without a uuid is kept and stays loaded. It can only be
        // reached through the list: neither an empty key nor its name finds it.
        QCOMPARE(s_names(manager.libraryPluginsAsReference().toQObjectList()), QStringList{QStringLiteral("lib_a")});
        QCOMPARE(manager.getLibraryPlugin(QString()), nullptr);
        QCOMPARE(manager.getLibraryPlugin(QStringLiteral("lib_a")), nullptr);
        QVERIFY(_isLoaded(QStringLiteral("lib_a")));

        // The uuid of tool_b consists of three blanks, so blanks alone count as no uuid.
        QCOMPARE(logged({QStringLiteral("warning: sytemview plugin does not defined an uuid - "), QStringLiteral("tool_b")}), 1);
        // Only the container and splitter tools linked into the framework are left.
        QCOMPARE(manager.systemViewPluginsAsReference().count(), 2);
        QVERIFY(!_isLoaded(QStringLiteral("tool_b")));

        // This plug-in passed discovery, otherwise it would not have got as far as having its type
        // judged. It is refused at loading, once, and is not left loaded.
        const QStringList unsupported = PluginManagerMessagesMatch::matching(
            messages, {QStringLiteral("Plugin has an unsupported type - "), QStringLiteral("nobase")});
        QCOMPARE(unsupported.size(), 1);
        QVERIFY(unsupported.first().startsWith(QStringLiteral("Plugin has an unsupported type - ")));
        QVERIFY(!_isLoaded(QStringLiteral("nobase")));
    }

    // Covers who may describe a toolbar group and how the lists are ordered. tool_a and tool_b
    // both describe group 40, tool_c tries to rename the standard group 10, and tool_d describes
    // group 50 without being in the toolbar, so no group 50 appears. The count at the end adds
    // five groups (0, 10, 20, 30, 40), four tools, and three for the container, the splitter and
    // the splitter's group.
    void groupsAndSortedLists()
    {
        _load({QStringLiteral("tool_a"), QStringLiteral("tool_b"), QStringLiteral("tool_c"), QStringLiteral("tool_d"),
               QStringLiteral("lib_a"), QStringLiteral("lib_b"), QStringLiteral("lib_c"), QStringLiteral("shortcut_a"),
               QStringLiteral("shortcut_b"), QStringLiteral("shortcut_c")},
              {{QStringLiteral("tool_a"), {{QStringLiteral("group"), 40}, {QStringLiteral("definesGroup"), true},
                                           {QStringLiteral("groupName"), QStringLiteral("Sensors")}}},
               {QStringLiteral("tool_b"), {{QStringLiteral("group"), 40}, {QStringLiteral("definesGroup"), true},
                                           {QStringLiteral("groupName"), QStringLiteral("Others")},
                                           {QStringLiteral("groupParent"), 10}}},
               {QStringLiteral("tool_c"), {{QStringLiteral("group"), 10}, {QStringLiteral("definesGroup"), true},
                                           {QStringLiteral("groupName"), QStringLiteral("Hijacked")}}},
               {QStringLiteral("tool_d"), {{QStringLiteral("group"), 50}, {QStringLiteral("inToolbar"), false},
                                           {QStringLiteral("definesGroup"), true},
                                           {QStringLiteral("groupName"), QStringLiteral("Ghost")}}},
               {QStringLiteral("lib_a"), {{QStringLiteral("index"), -2}}},
               {QStringLiteral("lib_b"), {{QStringLiteral("index"), 5}}},
               {QStringLiteral("lib_c"), {{QStringLiteral("index"), 0}}},
               {QStringLiteral("shortcut_a"), {{QStringLiteral("index"), 5}}},
               {QStringLiteral("shortcut_b"), {{QStringLiteral("index"), 0}}},
               {QStringLiteral("shortcut_c"), {{QStringLiteral("index"), -2}}}});
        PluginManager& manager = PluginManager::instance();
        // Whichever of tool_a and tool_b loads first describes the group 40.
        QCOMPARE(_groupIds(), (QList<uint>{0, 1, 10, 20, 30, 40}));
        QList<TarnelSystemViewPluginsGroup*> groups = manager.systemViewPluginGroupsAsReference().toList();
        // Without the splitter's group the positions are 0, 10, 20, 30, 40, so at(4) is the
        // disputed group 40 and at(1) the standard group 10.
        groups.removeAt(1);
        QStringList toolOrder;
        for (PluginInfo* info : manager.pluginInfosAsReference())
            toolOrder.append(QFileInfo(info->filePath()).fileName());
        // The descriptor order is also the load order, so the lower position tells which tool came
        // first. The first description wins completely: "Sensors" with parent 0 if tool_a leads,
        // "Others" with parent 10 if tool_b does.
        const bool aFirst = toolOrder.indexOf(QStringLiteral("libtstplugin_tool_a.so"))
                            < toolOrder.indexOf(QStringLiteral("libtstplugin_tool_b.so"));
        QCOMPARE(groups.at(4)->name(), aFirst ? QStringLiteral("Sensors") : QStringLiteral("Others"));
        QCOMPARE(groups.at(4)->parentUuid(), aFirst ? 0u : 10u);
        QVERIFY(groups.at(4)->collapsable());
        // tool_c defined group 10 as "Hijacked", but the standard group already existed and keeps
        // its name.
        QCOMPARE(groups.at(1)->name(), QStringLiteral("Business process"));

        // Libraries and shortcuts are sorted by their configured index, negative ones first: -2,
        // 0, 5. For the libraries this gives a, c, b and for the shortcuts c, b, a.
        QCOMPARE(s_names(manager.libraryPluginsAsReference().toQObjectList()),
                 (QStringList{QStringLiteral("lib_a"), QStringLiteral("lib_c"), QStringLiteral("lib_b")}));
        QCOMPARE(s_names(manager.systemViewShortcutPluginsAsReference().toQObjectList()),
                 (QStringList{QStringLiteral("shortcut_c"), QStringLiteral("shortcut_b"), QStringLiteral("shortcut_a")}));

        // The system-view plug-ins keep the load order, which is the order of the descriptors:
        // the tools linked into the framework come first.
        QStringList loadOrder{QStringLiteral("Container"), QStringLiteral("Splitter")};
        // Collects the tools in descriptor order. Libraries and shortcuts have other prefixes and
        // linked-in plug-ins have no file name, so the "tool_" test leaves them out.
        for (PluginInfo* info : manager.pluginInfosAsReference())
        {
            const QString name = QFileInfo(info->filePath()).baseName().mid(QStringLiteral("libtstplugin_").size());
            if (name.startsWith(QStringLiteral("tool_")))
                loadOrder.append(name);
        }
        QCOMPARE(s_names(manager.systemViewPluginsAsReference().toQObjectList()), loadOrder);
        // With the two built-in tools and the splitter's group.
        QCOMPARE(manager.systemViewPluginsAndGroupsAsReference().count(), 5 + 4 + 3);
    }

    // Checks how keys are matched in the manager's lookups and that none of them answers after
    // unloading. Type names and uuids are trimmed and compared without case, JSON tags must match
    // exactly, and an empty key finds nothing.
    void lookups()
    {
        _load({QStringLiteral("classtype_a"), QStringLiteral("reqtype_a"), QStringLiteral("ext_alpha"),
               QStringLiteral("tool_a"), QStringLiteral("grouptool_a"), QStringLiteral("svclass_a"), QStringLiteral("lib_a")},
              {{QStringLiteral("classtype_a"), {{QStringLiteral("uuid"), QStringLiteral("demo_class")}}},
               {QStringLiteral("reqtype_a"), {{QStringLiteral("uuid"), QStringLiteral("Demo_Requirement")}}},
               {QStringLiteral("ext_alpha"), {{QStringLiteral("uuid"), QStringLiteral("com.test.Alpha")},
                                              {QStringLiteral("jsonTag"), QStringLiteral("alphaTag")}}},
               {QStringLiteral("tool_a"), {{QStringLiteral("uuid"), ReservedAgentAndToolFamilies::MICROPHONE}}},
               {QStringLiteral("svclass_a"), {{QStringLiteral("uuid"), QStringLiteral("0123ABCD")}}},
               {QStringLiteral("lib_a"), {{QStringLiteral("uuid"), QStringLiteral("Lib.A")}}}});
        PluginManager& manager = PluginManager::instance();

        QVERIFY(manager.getClassPluginForType(QStringLiteral("\tDEMO_Class ")) != nullptr);
        QVERIFY(manager.isClassPluginKnownForType(QStringLiteral("demo_CLASS")));
        QCOMPARE(manager.getClassPluginForType(QString()), nullptr);
        QVERIFY(!manager.isClassPluginKnownForType(QStringLiteral("other")));
        QVERIFY(manager.getRequirementPluginForType(QStringLiteral(" demo_requirement")) != nullptr);
        QVERIFY(manager.isRequirementPluginKnownForType(QStringLiteral("STATIC.requirement")));
        QCOMPARE(manager.getRequirementPluginForType(QString()), nullptr);

        QVERIFY(manager.getExtensionPlugin(QStringLiteral("  COM.TEST.alpha\n")) != nullptr);
        QVERIFY(manager.hasExtensionPlugin(QStringLiteral("com.test.alpha")));
        QVERIFY(!manager.hasExtensionPlugin(QString()));
        QVERIFY(manager.getExtensionPluginFromJsonTag(QStringLiteral("alphaTag")) != nullptr);
        // Tags are compared as they stand: a different case or a leading blank is a different tag.
        QCOMPARE(manager.getExtensionPluginFromJsonTag(QStringLiteral("alphatag")), nullptr);
        QCOMPARE(manager.getExtensionPluginFromJsonTag(QStringLiteral(" alphaTag")), nullptr);
        QVERIFY(manager.getLibraryPlugin(QStringLiteral("lib.a")) != nullptr);

        // tool_a was given the MICROPHONE uuid, and the lookup by TALK_OLD has to lead to the same
        // object. The current uuid in upper case finds it too.
        BaseTarnelSystemViewToolPlugin* microphone = manager.getSystemViewToolPlugin(ReservedAgentAndToolFamilies::TALK_OLD);
        QVERIFY(microphone != nullptr);
        QCOMPARE(microphone, manager.getSystemViewToolPlugin(ReservedAgentAndToolFamilies::MICROPHONE.toUpper()));
        // No loaded tool answers to this other old key, so it has to give null and must not fall
        // back to the microphone.
        QCOMPARE(manager.getSystemViewToolPlugin(ReservedAgentAndToolFamilies::LISTEN_OLD), nullptr);
        QCOMPARE(manager.getSystemViewPlugin(ReservedAgentAndToolFamilies::TALK_OLD), microphone);
        QVERIFY(manager.getSystemViewPlugin(QStringLiteral("grouptool_a")) != nullptr);
        QVERIFY(manager.getSystemViewPlugin(QStringLiteral("0123abcd")) != nullptr);
        QVERIFY(manager.getSystemViewClassPlugin(QStringLiteral("0123abcd")) != nullptr);
        // A group tool counts as a tool but not as a class plug-in, so the class lookup refuses it
        // while the tool lookup two lines on finds it under the same uuid.
        QCOMPARE(manager.getSystemViewClassPlugin(QStringLiteral("grouptool_a")), nullptr);
        QVERIFY(manager.getSystemViewToolPlugin(QStringLiteral("grouptool_a")) != nullptr);

        // Unloaded, nothing answers.
        QPointer<QObject> libraryObject = manager.getLibraryPlugin(QStringLiteral("lib.a"));
        QPointer<QObject> staticObject = manager.getRequirementPluginForType(QStringLiteral("static.requirement"));
        manager.unloadPlugins();
        QCOMPARE(manager.getSystemViewToolPlugin(ReservedAgentAndToolFamilies::TALK_OLD), nullptr);
        QCOMPARE(manager.getClassPluginForType(QStringLiteral("demo_class")), nullptr);
        QCOMPARE(manager.getRequirementPluginForType(QStringLiteral("static.requirement")), nullptr);
        QVERIFY(!manager.hasExtensionPlugin(QStringLiteral("com.test.alpha")));
        QCOMPARE(manager.getExtensionPluginFromJsonTag(QStringLiteral("alphaTag")), nullptr);
        QCOMPARE(manager.getLibraryPlugin(QStringLiteral("lib.a")), nullptr);
        QCOMPARE(manager.getSystemViewPlugin(QStringLiteral("0123abcd")), nullptr);
        QCOMPARE(manager.getFirstToolbarGroup({}), nullptr);
        QCOMPARE(manager.getNumberOfFirstLevelGroupsInToolbar({}), 0);
        QCOMPARE(manager.getNumberOfFirstLevelElementsInToolbar({}), 0);
        // None of these counts can be negative, so a sum of zero proves that each of the lists is
        // empty.
        QCOMPARE(manager.extensionPluginsAsReference().count() + manager.libraryPluginsAsReference().count()
                     + manager.classPluginsAsReference().count() + manager.systemViewPluginsAsReference().count()
                     + manager.systemViewPluginGroupsAsReference().count(),
                 0);
        // Unloading destroys the object that came from a file but leaves the linked-in one alive.
        // The descriptors themselves remain and merely report that they are not loaded.
        QVERIFY(libraryObject.isNull());
        QVERIFY(!staticObject.isNull());
        for (PluginInfo* info : manager.pluginInfosAsReference())
            QVERIFY(!info->isLoaded());
    }

    void toolbarCounts()
    {
        PluginManager& manager = PluginManager::instance();
        // The container (group 0) and the splitter (group 1) are linked into the framework.
        _load({});
        // The two elements are the container and the splitter. The groups are 0, 1, 10, 20 and 30;
        // the last three are empty here and count as groups but not as elements.
        QCOMPARE(manager.getNumberOfFirstLevelElementsInToolbar({}), 2);
        QCOMPARE(manager.getNumberOfFirstLevelGroupsInToolbar({}), 5);

        // Loads again without unloading in between. The built-in tools must still count once,
        // which the 2 in the sum below stands for.
        _load({QStringLiteral("tool_a"), QStringLiteral("tool_b"), QStringLiteral("tool_c"), QStringLiteral("tool_d"),
               QStringLiteral("tool_e"), QStringLiteral("tool_f"), QStringLiteral("tool_g")},
              {{QStringLiteral("tool_a"), {{QStringLiteral("group"), 20}}},
               {QStringLiteral("tool_b"), {{QStringLiteral("group"), 20}}},
               {QStringLiteral("tool_c"), {{QStringLiteral("group"), 0}}},
               {QStringLiteral("tool_d"), {{QStringLiteral("group"), 0}}},
               {QStringLiteral("tool_e"), {{QStringLiteral("group"), 0}, {QStringLiteral("inToolbar"), false}}},
               {QStringLiteral("tool_f"), {{QStringLiteral("group"), 7}}},
               {QStringLiteral("tool_g"), {{QStringLiteral("group"), 8}, {QStringLiteral("definesGroup"), true},
                                           {QStringLiteral("groupName"), QStringLiteral("Nested")},
                                           {QStringLiteral("groupParent"), 7}}}});
        // The five new elements: group 20 counts once for tool_a and tool_b together, tool_c and
        // tool_d count singly in group 0, and group 7 adds tool_f and the nested group 8. tool_e
        // is not in the toolbar and adds nothing.
        QCOMPARE(manager.getNumberOfFirstLevelElementsInToolbar({}), 2 + 5);
        // Group 7 joins the five from before. Group 8 has 7 as its parent and is therefore not on
        // the first level.
        QCOMPARE(manager.getNumberOfFirstLevelGroupsInToolbar({}), 6);
        TarnelSystemViewPluginsGroup* first = manager.getFirstToolbarGroup({});
        QVERIFY(first != nullptr);
        QCOMPARE(first->uuid(), 0u);
    }

    // Only tool_a is set up to open files, those ending in .wav. URLs that a plug-in can open are
    // gathered per plug-in; the others each produce a line in errors.
    void urlDispatch()
    {
        _load({QStringLiteral("tool_a"), QStringLiteral("tool_b")},
              {{QStringLiteral("tool_a"), {{QStringLiteral("opens"), QStringLiteral(".wav")}}}});
        PluginManager& manager = PluginManager::instance();
        const QUrl first = QUrl::fromLocalFile(QStringLiteral("/tmp/first.wav"));
        const QUrl second = QUrl::fromLocalFile(QStringLiteral("/tmp/second.wav"));
        QStringList errors;
        const auto pairs = manager.getSystemViewPluginsToOpenUrls(
            {QUrl(), first, QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")),
             QUrl(QStringLiteral("https://example.com/song")), second},
            errors);
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs.first().first, manager.getSystemViewPlugin(QStringLiteral("tool_a")));
        // Both sound files end up in one pair, in the order given, although other URLs stood
        // between them. The error lines likewise follow the order of the input.
        QCOMPARE(pairs.first().second, (QList<QUrl>{first, second}));
        QCOMPARE(errors, (QStringList{QStringLiteral("- URL '' is invalid"),
                                      QStringLiteral("- File '/tmp/notes.txt' has an unsupported type"),
                                      QStringLiteral("- URL 'https://example.com/song' has an unsupported scheme")}));

        // Emptied by hand, so that the check after the next call shows that an empty list of URLs
        // produces no error.
        errors.clear();
        QVERIFY(manager.getSystemViewPluginsToOpenUrls({}, errors).isEmpty());
        QVERIFY(errors.isEmpty());
    }

    // Checks which application and document events reach the extensions and in what order. The
    // test plug-ins write down what they hear, and takeRecords() hands out these notes and empties
    // them, so each check sees only what happened since the last one.
    void extensionsHearTheLifeCycleAndTheDocument()
    {
        _load({QStringLiteral("ext_alpha"), QStringLiteral("ext_beta")},
              {{QStringLiteral("ext_alpha"), {{QStringLiteral("uuid"), QStringLiteral("com.test.alpha")}}}});
        PluginManager& manager = PluginManager::instance();
        const QStringList order = s_testExtensionNames();
        QCOMPARE(order.size(), 2);
        // Builds the expected notes: for each event in turn, one line per extension in load order.
        // With ext_alpha loaded first, "quit" gives "ext_alpha quit" and then "ext_beta quit".
        const auto expect = [&order](const QStringList& events) {
            QStringList expected;
            for (const QString& event : events)
                for (const QString& extension : order)
                    expected.append(QStringLiteral("%1 %2").arg(extension, event));
            return expected;
        };

        TarnelFramework& framework = TarnelFramework::instance();
        framework.onApplicationStarted();
        framework.onApplicationStateChanged(Qt::ApplicationActive);
        // Starting the application and its change to the active state are not passed on. The empty
        // result also shows that loading the extensions left no note.
        QCOMPARE(TestPluginConfig::takeRecords(), QStringList());
        framework.onApplicationAboutToQuit();
        framework.onApplicationCrashed();
        framework.onApplicationKilled();
        framework.onSystemSleep();
        framework.onSystemWake();
        QStringList expected;
        for (const QString& event : {QStringLiteral("quit"), QStringLiteral("crash"), QStringLiteral("kill"),
                                     QStringLiteral("sleep"), QStringLiteral("wake")})
            expected += expect({event});
        QCOMPARE(TestPluginConfig::takeRecords(), expected);

        // Cleared before the new document is installed, ready after.
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        SystemDocument* first = handler.createEmptySystemDocument();
        first->setname(QStringLiteral("first"));
        handler.setdocument(first);
        // The dash stands for no document: when the extensions hear "cleared", none was installed
        // yet. The replacement further down reports "cleared first" before "ready second".
        QCOMPARE(TestPluginConfig::takeRecords(), expect({QStringLiteral("cleared -"), QStringLiteral("ready first")}));
        // Owned by the test, while first is only held by a raw pointer. Replacing a document must
        // not delete it, as first is installed again below.
        std::unique_ptr<SystemDocument> second(handler.createEmptySystemDocument());
        second->setname(QStringLiteral("second"));
        handler.setdocument(second.get());
        QCOMPARE(TestPluginConfig::takeRecords(),
                 expect({QStringLiteral("cleared first"), QStringLiteral("ready second")}));
        // Makes first current again, so second is no longer in use when its owner destroys it at
        // the end of the test. The notes of this switch are thrown away by the next line.
        handler.setdocument(first);
        TestPluginConfig::takeRecords();

        PluginManagerMessages messages;
        // Blanks and case are ignored as in the lookup, and only the extension named hears the
        // call.
        manager.openExtension(QStringLiteral("  COM.TEST.ALPHA "));
        QCOMPARE(TestPluginConfig::takeRecords(), QStringList{QStringLiteral("ext_alpha open")});
        // An unknown uuid is answered with one warning, and no extension is opened in its place.
        manager.openPrimaryExtensionWith(QStringLiteral("com.test.nothing"), nullptr);
        QCOMPARE(messages.matching({QStringLiteral("warning: extension '"), QStringLiteral("com.test.nothing"),
                                    QStringLiteral("' not found")})
                     .size(),
                 1);
        QVERIFY(TestPluginConfig::takeRecords().isEmpty());

        // Unloading deletes the extensions' open windows.
        TestPluginConfig::set(QStringLiteral("ext_alpha"), QStringLiteral("windows"), true);
        AbstractTarnelModulePlugin* alpha = manager.getExtensionPlugin(QStringLiteral("com.test.alpha"));
        manager.openExtension(QStringLiteral("com.test.alpha"));
        // One instance after two calls to openExtension(): the earlier call came before the
        // "windows" setting was made and left no window.
        QCOMPARE(alpha->instancesAsReference().count(), 1);
        // Held by a QPointer so that its destruction shows. The plain alpha pointer becomes
        // invalid with the unloading and must not be used after it.
        QPointer<AbstractTarnelModuleViewInstance> window = alpha->instancesAsReference().toList().first();
        manager.unloadPlugins();
        QVERIFY(window.isNull());
    }
};

// As the plug-in classes and the test class are declared in this source file, their moc output is
// included here, after the declarations.
QTEST_MAIN(TestPluginManager)
#include "tst_pluginmanager.moc"
