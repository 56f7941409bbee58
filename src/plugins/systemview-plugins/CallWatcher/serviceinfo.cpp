#include "serviceinfo.h"

#include <QQmlEngine>

const QString ServiceInfo::TIME_FORMAT = QStringLiteral("hh:mm:ss:zzz");

ServiceInfo::ServiceInfo(bool isIncoming, const QString& agentName, const QString& serviceName,
                         const QString& description, QObject* parent)
    : QObject(parent)
    , _isIncoming(isIncoming)
    , _agentName(agentName)
    , _serviceName(serviceName)
    , _serviceDescription(description)
    , _time(QDateTime::currentDateTime())
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}


ServiceInfo::~ServiceInfo()
{
    _arguments.deleteAllItems();
}


QString ServiceInfo::timeLabel() const
{
    return _time.toString(TIME_FORMAT);
}


void ServiceInfo::appendArguments(const QList<ServiceArgumentInfo*>& arguments)
{
    for (ServiceArgumentInfo* argument : arguments) {
        if (argument != nullptr)
            argument->setParent(this);
    }
    _arguments.append(arguments);
}


void ServiceInfo::setargumentsErrorMessage(const QString& value)
{
    if (_argumentsErrorMessage == value)
        return;
    _argumentsErrorMessage = value;
    _sethasArgumentsError(!_argumentsErrorMessage.isEmpty());
    Q_EMIT argumentsErrorMessageChanged();
}


void ServiceInfo::_sethasArgumentsError(bool value)
{
    if (_hasArgumentsError == value)
        return;
    _hasArgumentsError = value;
    Q_EMIT hasArgumentsErrorChanged();
}
