#include "baseconflictcontainer.h"


BaseConflictContainer::BaseConflictContainer(QQuickItem* parent)
    : ConflictView(parent)
{
}


BaseConflictContainer::~BaseConflictContainer()
{
    setconflict(nullptr);
    setconflictsModule(nullptr);
}


void BaseConflictContainer::setconflictsModule(ConflictsModule* value)
{
    if (_conflictsModule == value)
        return;
    if (_conflictsModule != nullptr)
        disconnect(_conflictsModule, &QObject::destroyed, this, &BaseConflictContainer::_onConflictsModuleDestroyed);
    _conflictsModule = value;
    if (_conflictsModule != nullptr)
        connect(_conflictsModule, &QObject::destroyed, this, &BaseConflictContainer::_onConflictsModuleDestroyed);
    Q_EMIT conflictsModuleChanged();
}


void BaseConflictContainer::setconflict(Conflict* value)
{
    if (_conflict == value)
        return;
    if (_conflict != nullptr)
        disconnect(_conflict, &QObject::destroyed, this, &BaseConflictContainer::_onConflictDestroyed);
    _conflict = value;
    if (_conflict != nullptr)
        connect(_conflict, &QObject::destroyed, this, &BaseConflictContainer::_onConflictDestroyed);
    Q_EMIT conflictChanged();
}


QMap<QString, QVariant> BaseConflictContainer::_initialProperties() const
{
    QMap<QString, QVariant> properties;
    if (_conflictsModule != nullptr)
        properties.insert(QStringLiteral("conflictsModule"), QVariant::fromValue(_conflictsModule));
    if (_conflict != nullptr)
        properties.insert(QStringLiteral("conflict"), QVariant::fromValue(_conflict));
    return properties;
}


void BaseConflictContainer::_onConflictsModuleDestroyed()
{
    _conflictsModule = nullptr;
    Q_EMIT conflictsModuleChanged();
}


void BaseConflictContainer::_onConflictDestroyed()
{
    _conflict = nullptr;
    Q_EMIT conflictChanged();
}
