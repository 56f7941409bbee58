#include "conflictsmodule.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/undoredo/undoredo.h>


ConflictsModule::ConflictsModule(QObject* parent)
    : TarnelModule(parent)
{
}


ConflictsModule::~ConflictsModule()
{
    for (Conflict* conflict : _conflicts.toList())
        disconnect(conflict, nullptr, this, nullptr);
    _conflicts.clear();
    _setencounteredAgentInfo(nullptr);
    _setrunningAgentInfo(nullptr);
    _setinstance(nullptr);
}


void ConflictsModule::onOpened(QObject* object, const QVariantList& customArguments)
{
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(object);
    if (classInstance == nullptr) {
        qWarning() << "ConflictsModule::onOpened: object" << object << "is not a SystemViewClassInstance";
        return;
    }
    assert((customArguments.size() == 1) && "customArguments.size() == 1");
    auto* agentInfo = customArguments.first().value<RunningAgentInfo*>();
    assert(agentInfo != nullptr && "agentInfo");
    qDebug() << "Conflicts for" << classInstance->name() << "(" << agentInfo->agentUuid() << ")";

    _setinstance(classInstance);
    _setrunningAgentInfo(agentInfo);

    EncounteredAgentsOnHost* encountered = classInstance->getExistingEncounteredAgentsOnHost(agentInfo->host());
    if (encountered == nullptr)
        encountered = classInstance->getExistingEncounteredAgentsOnHostAttachedToTarnel();
    if (encountered != nullptr)
        _setencounteredAgentInfo(encountered->getExistingEncounteredAgentInfo(agentInfo->commandLine()));

    _conflicts.append(classInstance->getConflictsForAgent(agentInfo->agentUuid()));
    connect(classInstance, &SystemViewClassInstance::hasConflictsChanged, this, &ConflictsModule::_reload,
            Qt::UniqueConnection);
    _followConflicts();
}


void ConflictsModule::applyToLibrary()
{
    assert(_instance != nullptr && "_instance");
    qDebug() << "Conflicts to apply:" << _countConflictToApply;
    // What is ticked is applied: the count only drives the button.
    const QList<Conflict*> ticked = [this]() {
        QList<Conflict*> result;
        for (Conflict* conflict : _conflicts.toList()) {
            // A window opened twice on one agent lists its conflicts twice: each is applied once.
            if ((conflict != nullptr) && conflict->toBeApplied() && !_applied.contains(conflict)
                && !result.contains(conflict))
                result.append(conflict);
        }
        return result;
    }();
    // Nothing ticked (or all applied already): no empty step in the history.
    if (ticked.isEmpty())
        return;

    UndoRedo& undoRedo = UndoRedo::instance();
    undoRedo.beginMacro(QStringLiteral("Apply conflicts to Library"));
    for (Conflict* conflict : ticked) {
        qDebug() << "Will apply conflict" << conflict;
        Class* systemClass = _instance->classObject();
        assert(systemClass != nullptr && "systemClass");
        conflict->apply(systemClass);
        _applied.insert(conflict);
    }
    undoRedo.endMacro();
    _countTickedConflicts();
}


QUrl ConflictsModule::getBlockUrlForConflict(Conflict* conflict) const
{
    if (qobject_cast<VersionConflict*>(conflict) != nullptr)
        return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/VersionBlock.qml"));
    if (qobject_cast<DescriptionConflict*>(conflict) != nullptr)
        return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/DescriptionBlock.qml"));
    if (qobject_cast<IOAConflict*>(conflict) != nullptr)
        return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/IOABlock.qml"));
    if (qobject_cast<ServiceArgumentConflict*>(conflict) != nullptr)
        return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ServiceArgumentBlock.qml"));
    if (qobject_cast<ServiceConflict*>(conflict) != nullptr)
        return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ServiceBlock.qml"));
    if (qobject_cast<ReplyArgumentConflict*>(conflict) != nullptr)
        return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ReplyArgumentBlock.qml"));
    if (qobject_cast<ReplyConflict*>(conflict) != nullptr)
        return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ReplyBlock.qml"));
    qWarning() << "No url for this type of conflict";
    return QUrl();
}


void ConflictsModule::_reload()
{
    if ((_instance == nullptr) || (_runningAgentInfo == nullptr))
        return;
    for (Conflict* conflict : _conflicts.toList())
        disconnect(conflict, nullptr, this, nullptr);
    _conflicts.clear();
    _applied.clear();
    _conflicts.append(_instance->getConflictsForAgent(_runningAgentInfo->agentUuid()));
    _followConflicts();
}


void ConflictsModule::_followConflicts()
{
    for (Conflict* conflict : _conflicts.toList())
        connect(conflict, &Conflict::toBeAppliedChanged, this, &ConflictsModule::_onConflictToBeAppliedChanged,
                Qt::UniqueConnection);
    _countTickedConflicts();
}


void ConflictsModule::_onConflictToBeAppliedChanged()
{
    _countTickedConflicts();
}


void ConflictsModule::_countTickedConflicts()
{
    // Counted from the list itself, so that reloads and repeated openings never
    // make the count drift from what is ticked.
    QSet<const Conflict*> ticked;
    for (Conflict* conflict : _conflicts.toList()) {
        if ((conflict != nullptr) && conflict->toBeApplied() && !_applied.contains(conflict))
            ticked.insert(conflict);
    }
    _countConflictToApply = int(ticked.size());
    _setcanApplyToLibrary(_countConflictToApply > 0);
}


void ConflictsModule::_setcanApplyToLibrary(bool value)
{
    if (_canApplyToLibrary == value)
        return;
    _canApplyToLibrary = value;
    Q_EMIT canApplyToLibraryChanged(value);
}


void ConflictsModule::_setinstance(SystemViewClassInstance* value)
{
    if (_instance == value)
        return;
    if (_instance != nullptr)
        disconnect(_instance, nullptr, this, nullptr);
    _instance = value;
    if (_instance != nullptr)
        connect(_instance, &QObject::destroyed, this, &ConflictsModule::_oninstanceDestroyed);
    Q_EMIT instanceChanged();
}


void ConflictsModule::_setrunningAgentInfo(RunningAgentInfo* value)
{
    if (_runningAgentInfo == value)
        return;
    if (_runningAgentInfo != nullptr)
        disconnect(_runningAgentInfo, nullptr, this, nullptr);
    _runningAgentInfo = value;
    if (_runningAgentInfo != nullptr)
        connect(_runningAgentInfo, &QObject::destroyed, this, &ConflictsModule::_onrunningAgentInfoDestroyed);
    Q_EMIT runningAgentInfoChanged();
}


void ConflictsModule::_setencounteredAgentInfo(EncounteredAgentInfo* value)
{
    if (_encounteredAgentInfo == value)
        return;
    if (_encounteredAgentInfo != nullptr)
        disconnect(_encounteredAgentInfo, nullptr, this, nullptr);
    _encounteredAgentInfo = value;
    if (_encounteredAgentInfo != nullptr)
        connect(_encounteredAgentInfo, &QObject::destroyed, this, &ConflictsModule::_onencounteredAgentInfoDestroyed);
    Q_EMIT encounteredAgentInfoChanged();
}


void ConflictsModule::_oninstanceDestroyed()
{
    _instance = nullptr;
    Q_EMIT instanceChanged();
}


void ConflictsModule::_onrunningAgentInfoDestroyed()
{
    _runningAgentInfo = nullptr;
    Q_EMIT runningAgentInfoChanged();
}


void ConflictsModule::_onencounteredAgentInfoDestroyed()
{
    _encounteredAgentInfo = nullptr;
    Q_EMIT encounteredAgentInfoChanged();
}
