#include "systemviewtriggerio.h"

#include <QDebug>

#include <cassert>


SystemViewTriggerIO::SystemViewTriggerIO(bool isInput, QObject* parent)
    : SystemViewBaseIO(parent)
    , _isInput(isInput)
{
}


QString SystemViewTriggerIO::name() const
{
    return _isInput ? QStringLiteral("TRIGGER_IN") : QStringLiteral("TRIGGER_OUT");
}


void SystemViewTriggerIO::setname(const QString& name)
{
    qWarning().nospace() << "Can not set the name of a SystemViewTriggerIO (value=" << name << ")";
}


void SystemViewTriggerIO::setvalueType(IOValueType::Value valueType)
{
    qWarning() << "Can not set value type of a SystemViewTriggerIO - value="
               << IOValueType::instance().enumToKey(valueType);
}


SystemViewIOSubType::Value SystemViewTriggerIO::subType() const
{
    return _isInput ? SystemViewIOSubType::TRIGGER_IN : SystemViewIOSubType::TRIGGER_OUT;
}


void SystemViewTriggerIO::incrementLinksToDescendantCount()
{
    ++_linksToDescendantCount;
    if (_linksToDescendantCount == 1)
        Q_EMIT isLinkedToDescendantChanged();
}


void SystemViewTriggerIO::decrementLinksToDescendantCount()
{
    assert(_linksToDescendantCount > 0 && "_linksToDescendantCount > 0");
    --_linksToDescendantCount;
    if (_linksToDescendantCount == 0)
        Q_EMIT isLinkedToDescendantChanged();
}
