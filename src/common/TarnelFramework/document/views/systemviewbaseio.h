#ifndef SYSTEMVIEWBASEIO_H
#define SYSTEMVIEWBASEIO_H

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstddef>
#include <limits>
#include <memory>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/views/systemsimulationcontext.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/document/views/systemviewlinkwatchers.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A connection point of a system-view instance: input, output,
 * attribute, trigger or implicit IO of a group border.
 *
 * Carries the last value seen on the network (or produced by simulation) and
 * counts the links that use it. Values observed by the agent framework are
 * handed over with emitWriteInUIThread(), from any thread: the value reaches
 * write() on the IO's (GUI) thread, queued when it comes from another thread,
 * and writeInUIThread() is emitted for whoever follows the values. Everything
 * else is GUI thread only. Owned by its instance or group; native ownership
 * towards QML.
 */
class TARNELFRAMEWORK_EXPORT SystemViewBaseIO : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(IOValueType::Value valueType READ valueType NOTIFY valueTypeChanged)
    Q_PROPERTY(IOValueType::Value resolvedValueType READ resolvedValueType NOTIFY resolvedValueTypeChanged)
    Q_PROPERTY(QVariant currentValue READ currentValue WRITE setcurrentValue NOTIFY currentValueChanged)
    Q_PROPERTY(qint64 currentTimestamp READ currentTimestamp WRITE setcurrentTimestamp NOTIFY currentTimestampChanged)
    Q_PROPERTY(bool hasOrvTimestamp READ hasOrvTimestamp NOTIFY hasOrvTimestampChanged)
    Q_PROPERTY(bool hasLinks READ hasLinks NOTIFY hasLinksChanged)
    Q_PROPERTY(bool isInput READ isInput CONSTANT)
    Q_PROPERTY(bool isTrigger READ isTrigger CONSTANT)

public:
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_TYPE;
    /// Timestamp of a value that came without one from the agent framework.
    static constexpr qint64 NO_TIMESTAMP = std::numeric_limits<qint64>::min();

    explicit SystemViewBaseIO(QObject* parent = nullptr);
    ~SystemViewBaseIO() override;

    virtual QString name() const = 0;
    virtual void setname(const QString& name) = 0;
    virtual IOValueType::Value valueType() const = 0;
    virtual void setvalueType(IOValueType::Value valueType) = 0;
    /// The type values are shown with; valueType() unless a wildcard was resolved.
    virtual IOValueType::Value resolvedValueType() const;
    virtual SystemViewIOSubType::Value subType() const = 0;
    virtual bool isTrigger() const = 0;
    virtual bool isInput() const = 0;
    virtual bool isImplicit() const = 0;
    /// {"name": name(), "type": key of valueType()}, the form tool IO lists are read from.
    virtual QJsonObject exportToJson() const;

    const QVariant& currentValue() const { return _currentValue; }
    /// Emits currentValueChanged unless @p value has the stored type and an equal content.
    void setcurrentValue(const QVariant& value);
    qint64 currentTimestamp() const { return _currentTimestamp; }
    void setcurrentTimestamp(qint64 timestamp);
    /// False when the last value came without a timestamp (NO_TIMESTAMP).
    bool hasOrvTimestamp() const { return _currentTimestamp != NO_TIMESTAMP; }

    /// The simulation run this IO last carried (a new one at first); copied out and in, without signal.
    SystemSimulationContext currentSimulationContext() const;
    void setcurrentSimulationContext(const SystemSimulationContext& context);

    // The counts may be read from another thread (the agent framework's) while the GUI thread changes them.
    qint64 linksCount() const { return linksCountAsSource() + linksCountAsDestination(); }
    qint64 linksCountAsSource() const { return _linksCountAsSource.load(std::memory_order_relaxed); }
    qint64 linksCountAsDestination() const { return _linksCountAsDestination.load(std::memory_order_relaxed); }
    bool hasLinks() const { return linksCount() > 0; }
    bool hasLinksAsSource() const { return linksCountAsSource() > 0; }
    bool hasLinksAsDestination() const { return linksCountAsDestination() > 0; }
    /// Links call these; hasLinksChanged follows the sum of both counts across 0.
    void incrementLinksCountAsSource();
    void incrementLinksCountAsDestination();
    /// The count must be above 0.
    void decrementLinksCountAsSource();
    void decrementLinksCountAsDestination();

    void blockWrittenSignal(bool block) { _writtenSignalBlocked = block; }
    /// Emits written() unless blocked.
    void emitWrittenSignal();

    /**
     * @brief Hands @p value over to write() on the IO's thread and emits writeInUIThread(); callable from
     * any thread.
     *
     * On the IO's thread write() runs at once, before the signal's receivers are called. From another
     * thread write() is posted to the IO's thread: the values of one thread are written once each, in the
     * order they were handed over, and before queued receivers of the signal see them. Posted values of an
     * IO deleted in the meantime are dropped with it. (A hand-over rather than a connection of the signal
     * to write() that every IO would make: a large view has tens of thousands of IOs, and values reach
     * only a few of them.)
     */
    void emitWriteInUIThread(const QVariant& value, qint64 timestamp = NO_TIMESTAMP);

    /**
     * @brief Stores @p value converted to the IO's value type and @p timestamp, then emits written().
     *
     * A value that does not convert is dropped silently: nothing changes and
     * nothing is emitted. written() is emitted even when value and timestamp
     * were already stored (unless blocked).
     */
    Q_INVOKABLE void write(const QVariant& value = QVariant(), qint64 timestamp = NO_TIMESTAMP);

    /// The name cleaning of stand-alone IOs (no CR, LF, TAB, VT or FF).
    static QString cleanName(const QString& name);

    /**
     * @brief A raw value of the agent framework as a QVariant.
     *
     * @p size is the number of bytes at @p data. Integers need 4 bytes,
     * doubles 8 and booleans 1; a shorter buffer gives an invalid QVariant.
     * A text is read up to its first NUL or to @p size bytes, whichever comes
     * first (a null pointer gives an empty text); data gives the @p size bytes
     * (an empty byte array for 0). Impulsions and unknown types give an
     * invalid QVariant.
     */
    static QVariant ioValueToQVariant(orv_io_value_type_t type, const void* data, size_t size);

protected:
    /// What the IO is about to emit (see _aboutToNotify).
    enum class Notice { Written, HasLinksChanged };
    /// Called on the emitting thread just before written() or hasLinksChanged() is emitted, for a subclass
    /// that tells its owner first; does nothing here.
    virtual void _aboutToNotify(Notice notice);
    /// Tells the links using this IO, then emits resolvedValueTypeChanged().
    void _emitResolvedValueTypeChanged();

Q_SIGNALS:
    // The links using an IO hear of its values written and of its resolved value type through the IO's
    // watches, and the group of an implicit IO of its links through _aboutToNotify(), before the signals:
    // no connection per link and per IO, in views of tens of thousands of IOs.
    void written();
    void resolvedValueTypeChanged();
    void hasLinksChanged();
    /// Emitted by emitWriteInUIThread() on the thread that hands the value over.
    void writeInUIThread(const QVariant& value, qint64 timestamp = NO_TIMESTAMP);
    void nameChanged();
    void valueTypeChanged();
    void currentValueChanged();
    void currentTimestampChanged();
    void hasOrvTimestampChanged();

private:
    friend class SystemViewBaseLink;

    QVariant _currentValue;
    qint64 _currentTimestamp = 0;
    std::atomic<qint64> _linksCountAsSource{0};
    std::atomic<qint64> _linksCountAsDestination{0};
    bool _writtenSignalBlocked = false;
    // Made when first asked for: most IOs never carry a simulation run, and a
    // new run takes a uuid and the current time. Held apart: a large view has
    // tens of thousands of IOs.
    mutable std::unique_ptr<SystemSimulationContext> _currentSimulationContext;
    /// The links that use this IO as an end; told when the IO goes, of its values written and of its resolved
    /// value type.
    SystemViewLinkWatchers _linkWatchers;
};

#endif // SYSTEMVIEWBASEIO_H
