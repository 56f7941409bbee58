#include "serviceinfovm.h"

#include <QQmlEngine>

#include <TarnelFramework/global/tarnelutils.h>

ServiceInfoVM::ServiceInfoVM(ServiceInfo* serviceInfo, bool isIncoming, qint64 timestamp,
                             ServiceInfoType::Value type, const QString& value, QObject* parent)
    : QObject(parent)
    , _serviceInfo(serviceInfo)
    , _isIncoming(isIncoming)
    , _timestamp(timestamp)
    , _type(type)
    , _value(value)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    const bool canBeCut = (_type == ServiceInfoType::ARGUMENT) || (_type == ServiceInfoType::ARGUMENT_ERROR);
    if (canBeCut && (_value.size() > MAXIMUM_DISPLAYED_LENGTH))
        _shortValue = QStringLiteral("%1\u2026").arg(_value.left(MAXIMUM_DISPLAYED_LENGTH));
}


ServiceInfoVM::~ServiceInfoVM() = default;


QVariant ServiceInfoVM::displayedValue() const
{
    return _shortValue.isEmpty() ? QVariant(_value) : QVariant(_shortValue);
}


void ServiceInfoVM::copyToClipboard()
{
    TarnelUtils::instance().copyTextToClipboard(_value);
}
