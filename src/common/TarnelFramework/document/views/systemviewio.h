#ifndef SYSTEMVIEWIO_H
#define SYSTEMVIEWIO_H

#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <memory>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/tarnelframework_export.h>

class IO;
class SystemViewBaseResizableGroupWithImplicitIOsInstance;
class SystemViewClassInstance;
class SystemViewIOFollowers;

/**
 * @brief An input, output or attribute of an instance, showing an IO of a
 * library class or standing alone (agent, tool and implicit IOs).
 *
 * While a class IO is attached, name, type, value type and muted state are
 * read from it; the class IO is not owned and may vanish with the library at
 * any time, after which the IO shows its own values again.
 *
 * Implicit IOs sit on a group's border for link chains; their tags name, by
 * address, the IOs whose chains they carry (the first tag is the main one).
 * Tags are in-memory identities and never saved.
 */
class TARNELFRAMEWORK_EXPORT SystemViewIO : public SystemViewBaseIO
{
    Q_OBJECT
    Q_PROPERTY(IOType::Value type READ type NOTIFY typeChanged)
    Q_PROPERTY(bool isImplicit READ isImplicit CONSTANT)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    Q_PROPERTY(bool isInRunningInstance READ isInRunningInstance NOTIFY isInRunningInstanceChanged)

public:
    /// Shows the class IO @p io (not null).
    SystemViewIO(IO* io, QObject* parent = nullptr);
    /// A stand-alone IO; @p name is cleaned as setname() does.
    SystemViewIO(IOType::Value type, const QString& name, IOValueType::Value valueType, bool isImplicit,
                 QObject* parent = nullptr);
    ~SystemViewIO() override;

    QString name() const override;
    /// Refused with a warning while a class IO is attached; otherwise stores cleanName(@p name).
    void setname(const QString& name) override;
    IOValueType::Value valueType() const override;
    void setvalueType(IOValueType::Value valueType) override;
    SystemViewIOSubType::Value subType() const override;
    bool isTrigger() const override { return false; }
    bool isInput() const override { return type() == IOType::INPUT; }
    bool isImplicit() const override { return _isImplicit; }

    IOType::Value type() const;
    bool isMuted() const;

    IO* io() const { return _io; }
    /// Attaches @p io (or detaches with null) and announces every value read from it.
    void setio(IO* io);

    bool isInRunningInstance() const { return _isInRunningInstance; }
    void setisInRunningInstance(bool value);

    /// Appends the tag of @p io; nothing for null or a tag already held.
    void addImplicitTag(const QObject* io);
    bool hasImplicitTag(const QObject* io) const { return (io != nullptr) && hasImplicitTag(io, io); }
    /// Whether it holds the tag of @p io or of @p otherIO (neither null), read in one pass.
    bool hasImplicitTag(const QObject* io, const QObject* otherIO) const
    {
        if ((_mainImplicitTag == io) || (_mainImplicitTag == otherIO))
            return true;
        return (_unbacked != nullptr)
               && (_unbacked->otherImplicitTags.contains(io)
                   || ((otherIO != io) && _unbacked->otherImplicitTags.contains(otherIO)));
    }
    /// Whether the first tag is @p io's.
    bool isMainImplicitTag(const QObject* io) const;
    void removeImplicitTag(const QObject* io);
    void clearImplicitTags();
    qsizetype numberOfImplicitTags() const
    {
        if (_mainImplicitTag == nullptr)
            return 0;
        return 1 + ((_unbacked != nullptr) ? _unbacked->otherImplicitTags.size() : 0);
    }

Q_SIGNALS:
    void typeChanged();
    void isMutedChanged();
    void isInRunningInstanceChanged();

protected:
    /// Stores the own value type; resolvedValueTypeChanged only when @p notifyResolvedValueType.
    void _setvalueType(IOValueType::Value valueType, bool notifyResolvedValueType);
    /// An implicit IO followed by its group tells it first that it gained or lost its links.
    void _aboutToNotify(Notice notice) override;

private Q_SLOTS:
    void _onIODestroyed();
    void _onIOValueTypeChanged();
    void _onisInRunningInstanceDestroyed(QObject* object);

private:
    friend class SystemViewIOFollowers;
    friend class SystemViewClassInstance;
    friend class SystemViewBaseResizableGroupWithImplicitIOsInstance;

    /// Follows @p io (null: none) without a signal; the previous one must be left first.
    void _attachio(IO* io);
    void _emitAttachedValuesChanged();
    // The signals with the owning class instance told first (see _ownerInstance).
    void _emitNameChanged();
    void _emitValueTypeChanged();
    /// The group on whose border this implicit IO is listed; null when not listed.
    SystemViewBaseResizableGroupWithImplicitIOsInstance* _borderGroup() const;
    /// Calls @p call(tag) for each implicit tag, the main one first.
    template<typename Call>
    void _forEachImplicitTag(Call call) const
    {
        if (_mainImplicitTag == nullptr)
            return;
        call(_mainImplicitTag);
        if (_unbacked != nullptr) {
            for (const QObject* tag : _unbacked->otherImplicitTags)
                call(tag);
        }
    }

    /// What only an IO without a class IO uses: its own name and the implicit tags after the first. Made when
    /// first set: most IOs of a view show a class IO, and a large view has tens of thousands of them.
    struct Unbacked
    {
        QString name;
        // An implicit IO shared by links has one tag per IO it stands for: two, usually.
        QVarLengthArray<const QObject*, 1> otherImplicitTags;
    };
    Unbacked& _madeUnbacked();

    bool _isInRunningInstance = false;
    std::unique_ptr<Unbacked> _unbacked;
    IOType::Value _type;
    IOValueType::Value _valueType;
    bool _isImplicit = false;
    /// Whether this implicit IO is listed on the border of its group (its QObject parent), which then follows
    /// its links and indexes its tags (see _borderGroup()).
    bool _listedOnBorder = false;
    /// Compared by address only, never followed. The first (main) tag is kept here, the others in _unbacked: most
    /// implicit IOs carry the chains of one IO only. No other tag without a main one.
    const QObject* _mainImplicitTag = nullptr;
    IO* _io = nullptr;
    /// Place among the followers of _io (see SystemViewIOFollowers), -1 when not following.
    qsizetype _followerIndex = -1;
    /**
     * The class instance that made this IO as a class IO or an agent IO, and owns it: told of each rename
     * and (for outputs, when _ownerFollowsValueType) each value type change before anyone connected to the
     * signal. A pointer rather than connections: a large view has tens of thousands of IOs.
     */
    SystemViewClassInstance* _ownerInstance = nullptr;
    bool _ownerFollowsName = false;
    bool _ownerFollowsValueType = false;
};

#endif // SYSTEMVIEWIO_H
