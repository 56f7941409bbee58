/*
 * Stores the state that event effects share and tells QML about changes to it. The setters return
 * early on an equal value and emit only after the assignment, so bindings are not re-evaluated for
 * nothing and slots read the new value.
 */
#include "effect.h"

#include <QDebug>
#include <QJSEngine>

const QString Effect::JSON_KEY_TYPE = QStringLiteral("type");
const QString Effect::JSON_KEY_ORDER = QStringLiteral("order");
const QString Effect::JSON_KEY_AGENT = QStringLiteral("agent");

Effect::Effect(QObject* parent)
    : QObject(parent)
{
    // Without this, the QML garbage collector could delete a parentless effect that its event
    // still holds.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

Effect::~Effect() = default;

QString Effect::INVALID_SHORT_LABEL()
{
    return tr("Invalid effect");
}

void Effect::settype(EffectType::Value value)
{
    if (_type == value)
        return;
    _type = value;
    Q_EMIT typeChanged();
}

void Effect::setshortLabel(const QString& value)
{
    if (_shortLabel == value)
        return;
    _shortLabel = value;
    Q_EMIT shortLabelChanged();
}

void Effect::setorder(qint64 value)
{
    if (_order == value)
        return;
    _order = value;
    Q_EMIT orderChanged();
}

void Effect::setinEditionMode(bool value)
{
    if (_inEditionMode == value)
        return;
    _inEditionMode = value;
    Q_EMIT inEditionModeChanged();
}

void Effect::setisValid(bool value)
{
    if (_isValid == value)
        return;
    _isValid = value;
    Q_EMIT isValidChanged();
}

// An effect type that does not override this only writes a debug message when its event runs.
void Effect::apply()
{
    qDebug() << "Abstract event. Nothing to be done";
}
