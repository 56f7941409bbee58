/*
 * Holds the timing settings of an event and converts them to and from JSON. Each setter stores its
 * value and signals only a real change. loadFrom() fills a new object through those setters from
 * the keys that exportToJson() writes, so numbers and flags survive a round trip.
 */
#include "triggering.h"

#include <QJSEngine>

#include <TarnelFramework/document/jsondocumenterror.h>

// These names are the stored format: after a rename, loadFrom() would silently give defaults for
// data written with the old key.
const QString Triggering::JSON_KEY_TEMPORALITY = QStringLiteral("temporality");
const QString Triggering::JSON_KEY_DURATION = QStringLiteral("duration");
const QString Triggering::JSON_KEY_RANDOM = QStringLiteral("random");
const QString Triggering::JSON_KEY_RANDOM_MIN = QStringLiteral("randomMin");
const QString Triggering::JSON_KEY_RANDOM_MAX = QStringLiteral("randomMax");
const QString Triggering::JSON_KEY_REPEAT = QStringLiteral("repeat");
const QString Triggering::JSON_KEY_REPEAT_INTERVAL = QStringLiteral("repeatInterval");

Triggering::Triggering(QObject* parent)
    : QObject(parent)
{
    // Keeps a QML engine from garbage-collecting the object when a property or call hands it to
    // QML.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

Triggering::~Triggering() = default;

void Triggering::settemporality(Temporality::Value value)
{
    // Returning on an equal value, here and in the other setters, keeps two-way bindings from
    // signalling back and forth.
    if (_temporality == value)
        return;
    _temporality = value;
    Q_EMIT temporalityChanged();
}

void Triggering::setduration(qint64 value)
{
    if (_duration == value)
        return;
    _duration = value;
    Q_EMIT durationChanged();
}

void Triggering::setrandom(bool value)
{
    if (_random == value)
        return;
    _random = value;
    Q_EMIT randomChanged();
}

void Triggering::setrandomMin(qint64 value)
{
    if (_randomMin == value)
        return;
    _randomMin = value;
    Q_EMIT randomMinChanged();
}

void Triggering::setrandomMax(qint64 value)
{
    if (_randomMax == value)
        return;
    _randomMax = value;
    Q_EMIT randomMaxChanged();
}

void Triggering::setrepeat(bool value)
{
    if (_repeat == value)
        return;
    _repeat = value;
    Q_EMIT repeatChanged();
}

void Triggering::setrepeatInterval(qint64 value)
{
    if (_repeatInterval == value)
        return;
    _repeatInterval = value;
    Q_EMIT repeatIntervalChanged();
}

QJsonObject Triggering::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_TEMPORALITY, Temporality::instance().enumToKey(_temporality));
    json.insert(JSON_KEY_DURATION, _duration);
    json.insert(JSON_KEY_RANDOM, _random);
    json.insert(JSON_KEY_RANDOM_MIN, _randomMin);
    json.insert(JSON_KEY_RANDOM_MAX, _randomMax);
    json.insert(JSON_KEY_REPEAT, _repeat);
    json.insert(JSON_KEY_REPEAT_INTERVAL, _repeatInterval);
    return json;
}

Triggering* Triggering::loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors, QObject* parent)
{
    Q_UNUSED(errors)
    auto* triggering = new Triggering(parent);
    // Without this test a missing key would be looked up as an empty string instead of leaving the
    // default IMMEDIATE.
    if (json.contains(JSON_KEY_TEMPORALITY))
        triggering->settemporality(static_cast<Temporality::Value>(
            Temporality::instance().enumFromKey(json.value(JSON_KEY_TEMPORALITY).toString())));
    // toInteger() accepts only whole JSON numbers: 250 gives 250, while "250" in quotes or 2.5
    // gives the default 0.
    triggering->setduration(json.value(JSON_KEY_DURATION).toInteger(0));
    triggering->setrandom(json.value(JSON_KEY_RANDOM).toBool(false));
    triggering->setrandomMin(json.value(JSON_KEY_RANDOM_MIN).toInteger(0));
    triggering->setrandomMax(json.value(JSON_KEY_RANDOM_MAX).toInteger(0));
    triggering->setrepeat(json.value(JSON_KEY_REPEAT).toBool(false));
    triggering->setrepeatInterval(json.value(JSON_KEY_REPEAT_INTERVAL).toInteger(0));
    return triggering;
}
