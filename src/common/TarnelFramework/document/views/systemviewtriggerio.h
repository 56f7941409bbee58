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
    explicit SystemViewTriggerIO(bool isInput, QObject* parent = nullptr);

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

private:
    bool _isInput;
    qint64 _linksToDescendantCount = 0;
};

#endif // SYSTEMVIEWTRIGGERIO_H
