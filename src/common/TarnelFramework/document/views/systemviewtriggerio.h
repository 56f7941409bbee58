#ifndef SYSTEMVIEWTRIGGERIO_H
#define SYSTEMVIEWTRIGGERIO_H

#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The trigger input or output of an instance, used by task simulation.
 *
 * Its name and value type are fixed. It also counts the trigger links that go
 * to a descendant of its instance.
 */
class TARNELFRAMEWORK_EXPORT SystemViewTriggerIO : public SystemViewBaseIO
{
    Q_OBJECT

public:
    /**
     * @brief The object a trigger belongs to (its instance), told of the trigger's events before the
     * trigger's signals reach anyone else: one pointer kept by the trigger rather than connections, a large
     * view has thousands of instances.
     *
     * Called on the trigger's thread: a written() emitted from another thread reaches triggerWritten()
     * posted, as a connection of the automatic type would. The owner leaves (setowner(nullptr)) before it
     * goes, its triggers included.
     */
    class Owner
    {
    public:
        /// Just before written() is emitted.
        virtual void triggerWritten(SystemViewTriggerIO* trigger) = 0;
        /// Just before hasLinksChanged() is emitted.
        virtual void triggerHasLinksChanged(SystemViewTriggerIO* trigger) = 0;
        /// Just before isLinkedToDescendantChanged() is emitted.
        virtual void triggerIsLinkedToDescendantChanged(SystemViewTriggerIO* trigger) = 0;
        /// In the trigger's destructor, before QObject::destroyed() is emitted.
        virtual void triggerDestroyed(SystemViewTriggerIO* trigger) = 0;

    protected:
        ~Owner() = default;
    };

    explicit SystemViewTriggerIO(bool isInput, QObject* parent = nullptr);
    ~SystemViewTriggerIO() override;

    Owner* owner() const { return _owner; }
    void setowner(Owner* owner) { _owner = owner; }

    /// "TRIGGER_IN" or "TRIGGER_OUT".
    QString name() const override;
    /// Refused with a warning.
    void setname(const QString& name) override;
    IOValueType::Value valueType() const override { return IOValueType::TRIGGER; }
    /// Refused with a warning.
    void setvalueType(IOValueType::Value valueType) override;
    SystemViewIOSubType::Value subType() const override;
    bool isTrigger() const override { return true; }
    bool isInput() const override { return _isInput; }
    bool isImplicit() const override { return false; }

    void incrementLinksToDescendantCount();
    /// The count must be above 0.
    void decrementLinksToDescendantCount();
    bool isLinkedToDescendant() const { return _linksToDescendantCount > 0; }

Q_SIGNALS:
    void isLinkedToDescendantChanged();

protected:
    void _aboutToNotify(Notice notice) override;

private:
    Owner* _owner = nullptr;
    bool _isInput;
    qint64 _linksToDescendantCount = 0;
};

#endif // SYSTEMVIEWTRIGGERIO_H
