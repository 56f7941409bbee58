/*
 * Stores the state that event conditions share and tells QML about changes to it. The setters
 * compare, assign, then emit, so a repeated value wakes no binding and a slot that reads back sees
 * the new value.
 */
#include "condition.h"

#include <QJSEngine>

const QString Condition::JSON_KEY_TYPE = QStringLiteral("type");
const QString Condition::JSON_KEY_ORDER = QStringLiteral("order");
const QString Condition::JSON_KEY_AGENT = QStringLiteral("agent");

Condition::Condition(QObject* parent)
    : QObject(parent)
{
    // Without this, the QML garbage collector could take over a condition that has no parent and
    // delete it while its event still lists it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

Condition::~Condition() = default;

QString Condition::INVALID_SHORT_LABEL()
{
    return tr("Unknown condition");
}

void Condition::settype(ConditionType::Value value)
{
    if (_type == value)
        return;
    _type = value;
    Q_EMIT typeChanged();
}

void Condition::setshortLabel(const QString& value)
{
    if (_shortLabel == value)
        return;
    _shortLabel = value;
    Q_EMIT shortLabelChanged();
}

void Condition::setorder(qint64 value)
{
    if (_order == value)
        return;
    _order = value;
    Q_EMIT orderChanged();
}

void Condition::setinEditionMode(bool value)
{
    if (_inEditionMode == value)
        return;
    _inEditionMode = value;
    Q_EMIT inEditionModeChanged();
}

void Condition::setisValid(bool value)
{
    if (_isValid == value)
        return;
    _isValid = value;
    Q_EMIT isValidChanged();
}

// A condition type that does not override this never holds.
bool Condition::verify() const
{
    return false;
}
