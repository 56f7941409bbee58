#include "serviceargumentinfo.h"

#include <QQmlEngine>

#include <TarnelFramework/global/tarnelutils.h>

ServiceArgumentInfo::ServiceArgumentInfo(ServiceArgument* argument, const QVariant& value,
                                         const QString& tooltipPrefix, QObject* parent)
    : QObject(parent)
    , _argument(argument)
    , _value(value)
    , _tooltipPrefix(tooltipPrefix)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    if (_argument != nullptr)
        connect(_argument, &QObject::destroyed, this, &ServiceArgumentInfo::_onArgumentDestroyed);
}


ServiceArgumentInfo::~ServiceArgumentInfo() = default;


void ServiceArgumentInfo::settooltipPrefix(const QString& value)
{
    if (_tooltipPrefix == value)
        return;
    _tooltipPrefix = value;
    Q_EMIT tooltipPrefixChanged();
}


void ServiceArgumentInfo::copyToClipboard()
{
    TarnelUtils::instance().copyTextToClipboard(_value.toString());
}


void ServiceArgumentInfo::_onArgumentDestroyed()
{
    _argument = nullptr;
    Q_EMIT argumentChanged();
}
