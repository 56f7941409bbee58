#ifndef TRIGGERING_H
#define TRIGGERING_H

#include <QJsonObject>
#include <QList>
#include <QObject>

#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/tarnelframework_export.h>

class JsonDocumentError;

/**
 * @brief When and how often an instance of an event runs once placed on a timeline.
 *
 * IMMEDIATE runs once at the instance's start; DURATION runs within [start, start +
 * `duration`]; PERMANENT runs from the start on. `random` shifts the single run, or
 * draws each repetition step, within [`randomMin`, `randomMax`); otherwise `repeat`
 * steps by `repeatInterval`. All times in ms.
 *
 * The setters store any value: ranges are checked only when execution times are
 * generated (EventInstance::generateExecutionsTimes). Owned by its event; native
 * ownership towards QML. Edited on the GUI thread, read by the player's thread.
 */
class TARNELFRAMEWORK_EXPORT Triggering : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Temporality::Value temporality READ temporality WRITE settemporality NOTIFY temporalityChanged)
    Q_PROPERTY(qint64 duration READ duration WRITE setduration NOTIFY durationChanged)
    Q_PROPERTY(bool random READ random WRITE setrandom NOTIFY randomChanged)
    Q_PROPERTY(qint64 randomMin READ randomMin WRITE setrandomMin NOTIFY randomMinChanged)
    Q_PROPERTY(qint64 randomMax READ randomMax WRITE setrandomMax NOTIFY randomMaxChanged)
    Q_PROPERTY(bool repeat READ repeat WRITE setrepeat NOTIFY repeatChanged)
    Q_PROPERTY(qint64 repeatInterval READ repeatInterval WRITE setrepeatInterval NOTIFY repeatIntervalChanged)

public:
    static const QString JSON_KEY_TEMPORALITY;     // "temporality"
    static const QString JSON_KEY_DURATION;        // "duration"
    static const QString JSON_KEY_RANDOM;          // "random"
    static const QString JSON_KEY_RANDOM_MIN;      // "randomMin"
    static const QString JSON_KEY_RANDOM_MAX;      // "randomMax"
    static const QString JSON_KEY_REPEAT;          // "repeat"
    static const QString JSON_KEY_REPEAT_INTERVAL; // "repeatInterval"

    /// IMMEDIATE, every number 0, both flags false.
    explicit Triggering(QObject* parent = nullptr);
    ~Triggering() override;

    Temporality::Value temporality() const { return _temporality; }
    void settemporality(Temporality::Value value);
    qint64 duration() const { return _duration; }
    void setduration(qint64 value);
    bool random() const { return _random; }
    void setrandom(bool value);
    qint64 randomMin() const { return _randomMin; }
    void setrandomMin(qint64 value);
    qint64 randomMax() const { return _randomMax; }
    void setrandomMax(qint64 value);
    bool repeat() const { return _repeat; }
    void setrepeat(bool value);
    qint64 repeatInterval() const { return _repeatInterval; }
    void setrepeatInterval(qint64 value);

    /// All seven keys; the temporality as its key (empty for a value that has none).
    QJsonObject exportToJson() const;
    /**
     * @brief A triggering read from @p json; never null, the caller owns it. Missing or
     * ill-typed keys give the defaults; a temporality key that names no value gives -1.
     * @p errors is left as it is.
     */
    static Triggering* loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors, QObject* parent = nullptr);

Q_SIGNALS:
    void temporalityChanged();
    void durationChanged();
    void randomChanged();
    void randomMinChanged();
    void randomMaxChanged();
    void repeatChanged();
    void repeatIntervalChanged();

private:
    Temporality::Value _temporality = Temporality::IMMEDIATE;
    qint64 _duration = 0;
    bool _random = false;
    qint64 _randomMin = 0;
    qint64 _randomMax = 0;
    bool _repeat = false;
    qint64 _repeatInterval = 0;
};

#endif // TRIGGERING_H
