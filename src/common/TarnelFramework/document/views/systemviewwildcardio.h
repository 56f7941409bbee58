#ifndef SYSTEMVIEWWILDCARDIO_H
#define SYSTEMVIEWWILDCARDIO_H

#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A stand-alone IO whose declared value type is a wildcard: its
 * resolved value type follows the links that use it.
 */
class TARNELFRAMEWORK_EXPORT SystemViewWildcardIO : public SystemViewIO
{
    Q_OBJECT

public:
    /// @p valueType must be WILDCARD or WILDCARD_SINGLE_MAPPING.
    SystemViewWildcardIO(IOType::Value type, const QString& name, IOValueType::Value valueType,
                         QObject* parent = nullptr);

    IOValueType::Value resolvedValueType() const override { return _resolvedValueType; }
    void setresolvedValueType(IOValueType::Value value);
    /**
     * @brief Back to the declared value type when the IO has no link; with
     * links, asks them through resolveWildcard() to resolve it again.
     */
    void resetResolvedValueType();
    /// Changes the declared type only: the resolved type stays.
    void setvalueType(IOValueType::Value valueType) override;

Q_SIGNALS:
    void resolveWildcard();

private:
    IOValueType::Value _resolvedValueType;
};

#endif // SYSTEMVIEWWILDCARDIO_H
