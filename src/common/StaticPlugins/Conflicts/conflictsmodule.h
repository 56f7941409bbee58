#ifndef CONFLICTSMODULE_H
#define CONFLICTSMODULE_H

#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantList>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/plugins/tarnelmodule.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The module of one conflicts window: the conflicts between a class
 * instance's library class and one of its running agents, the user's choice of
 * those to adopt, and their application to the library in one undo step.
 *
 * Empty until onOpened(). The instance owns the conflicts: the list follows the
 * instance's recomputations and drops a conflict that is destroyed. The three
 * object properties turn null when their object is destroyed. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT ConflictsModule : public TarnelModule
{
    Q_OBJECT
    Q_PROPERTY(bool canApplyToLibrary READ canApplyToLibrary NOTIFY canApplyToLibraryChanged)
    Q_PROPERTY(SystemViewClassInstance* instance READ instance NOTIFY instanceChanged)
    Q_PROPERTY(RunningAgentInfo* runningAgentInfo READ runningAgentInfo NOTIFY runningAgentInfoChanged)
    Q_PROPERTY(EncounteredAgentInfo* encounteredAgentInfo READ encounteredAgentInfo NOTIFY encounteredAgentInfoChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* conflicts READ conflicts CONSTANT)

public:
    explicit ConflictsModule(QObject* parent = nullptr);
    /// Leaves the conflicts to the instance.
    ~ConflictsModule() override;

    bool canApplyToLibrary() const { return _canApplyToLibrary; }
    SystemViewClassInstance* instance() const { return _instance; }
    RunningAgentInfo* runningAgentInfo() const { return _runningAgentInfo; }
    EncounteredAgentInfo* encounteredAgentInfo() const { return _encounteredAgentInfo; }
    AbstractZqCustomItemListModel* conflicts() { return &_conflicts; }
    ZqCustomItemListModel<Conflict>& conflictsAsReference() { return _conflicts; }

    /**
     * @brief Shows the conflicts of the class instance @p object for the running agent
     * that @p customArguments holds (exactly one RunningAgentInfo*, asserted).
     *
     * An object that is not a class instance is refused with a warning; the module
     * stays empty.
     */
    void onOpened(QObject* object, const QVariantList& customArguments) override;

    /// Applies the ticked conflicts, in list order, to the instance's class (both
    /// asserted) in one undo macro "Apply conflicts to Library". Each is applied
    /// once: until the instance's recomputation replaces the list, applied
    /// conflicts are no longer counted. Nothing to apply pushes nothing.
    Q_INVOKABLE void applyToLibrary();

    /// The report block of @p conflict's kind; empty, with a warning, for a kind it does not know.
    Q_INVOKABLE QUrl getBlockUrlForConflict(Conflict* conflict) const;

Q_SIGNALS:
    void canApplyToLibraryChanged(bool value);
    void instanceChanged();
    void runningAgentInfoChanged();
    void encounteredAgentInfoChanged();

private Q_SLOTS:
    void _oninstanceDestroyed();
    void _onrunningAgentInfoDestroyed();
    void _onencounteredAgentInfoDestroyed();
    void _reload();
    void _onConflictToBeAppliedChanged();

private:
    void _setinstance(SystemViewClassInstance* value);
    void _setrunningAgentInfo(RunningAgentInfo* value);
    void _setencounteredAgentInfo(EncounteredAgentInfo* value);
    void _followConflicts();
    void _countTickedConflicts();
    void _setcanApplyToLibrary(bool value);

    bool _canApplyToLibrary = false;
    SystemViewClassInstance* _instance = nullptr;
    RunningAgentInfo* _runningAgentInfo = nullptr;
    EncounteredAgentInfo* _encounteredAgentInfo = nullptr;
    ZqCustomItemListModel<Conflict> _conflicts;
    // The listed conflicts marked to be applied and not applied yet.
    int _countConflictToApply = 0;
    // Conflicts applied since the list was last (re)loaded: never applied twice,
    // and not counted while the instance recomputes.
    QSet<const Conflict*> _applied;
};

#endif // CONFLICTSMODULE_H
