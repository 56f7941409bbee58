#ifndef SYSTEMVIEWBASELINK_H
#define SYSTEMVIEWBASELINK_H

#include <QHash>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <TarnelFramework/document/views/systemviewlinkwatchers.h>
#include <TarnelFramework/tarnelframework_export.h>

#include <functional>
#include <memory>

class SystemViewBaseInstance;
class SystemViewBaseGroupInstance;
class SystemViewBaseIO;
class SystemViewLink;

/// The two kinds of index of links: a link sits in at most one index of each kind at a time.
enum class SystemViewLinkIndexKind { OfGroup, OfView };

template <typename Link, SystemViewLinkIndexKind Kind>
class SystemViewLinkIndex;

/**
 * @brief The two ends of a link (instance and IO each) as a hash key, whichever end
 * is named first: the key of isSame() links. Lists of links index themselves with it
 * so that the search for a link between two ends does not walk the whole list.
 */
struct SystemViewLinkEnds
{
    const void* firstInstance = nullptr;
    const void* firstIO = nullptr;
    const void* secondInstance = nullptr;
    const void* secondIO = nullptr;

    static SystemViewLinkEnds of(const SystemViewBaseInstance* instance1, const SystemViewBaseIO* io1,
                                 const SystemViewBaseInstance* instance2, const SystemViewBaseIO* io2)
    {
        const auto lower = std::less<const void*>();
        if (lower(instance2, instance1) || ((instance1 == instance2) && lower(io2, io1)))
            return {instance2, io2, instance1, io1};
        return {instance1, io1, instance2, io2};
    }
    bool operator==(const SystemViewLinkEnds& other) const = default;
    friend size_t qHash(const SystemViewLinkEnds& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.firstInstance, key.firstIO, key.secondInstance, key.secondIO);
    }
};

/**
 * @brief Common base of logical links and of their drawn segments (sub-links).
 *
 * Holds the two ends (instance and IO, each watched for destruction through
 * the end's SystemViewLinkWatchers, without a connection), the
 * selection, the drawn end points computed by the canvas, the front/back
 * flag, and the counting of the link on its IOs. A sub-link is counted only
 * on the implicit IOs it touches. The QML engine never owns a link: a placed
 * link has a parent (its group or its view), which the engine never deletes, and
 * a link loses its parent only to be deleted at once.
 */
class TARNELFRAMEWORK_EXPORT SystemViewBaseLink : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbaseinstance.h")
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbaseio.h")
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewlink.h")
    Q_PROPERTY(SystemViewBaseInstance* source READ source NOTIFY sourceChanged)
    Q_PROPERTY(SystemViewBaseIO* sourceIO READ sourceIO NOTIFY sourceIOChanged)
    Q_PROPERTY(SystemViewBaseInstance* destination READ destination NOTIFY destinationChanged)
    Q_PROPERTY(SystemViewBaseIO* destinationIO READ destinationIO NOTIFY destinationIOChanged)
    Q_PROPERTY(bool isSelected READ isSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(bool isHighlighted READ isHighlighted NOTIFY isHighlightedChanged)
    Q_PROPERTY(QPointF sourcePoint READ sourcePoint NOTIFY sourcePointChanged)
    Q_PROPERTY(QPointF destinationPoint READ destinationPoint NOTIFY destinationPointChanged)
    Q_PROPERTY(bool sourcePointIsClipped READ sourcePointIsClipped NOTIFY sourcePointIsClippedChanged)
    Q_PROPERTY(bool destinationPointIsClipped READ destinationPointIsClipped NOTIFY destinationPointIsClippedChanged)

public:
    static const QString JSON_KEY_SOURCE;
    static const QString JSON_KEY_SOURCE_IO;
    static const QString JSON_KEY_DESTINATION;
    static const QString JSON_KEY_DESTINATION_IO;
    static const QString JSON_KEY_IO_TYPE;
    static const QString JSON_KEY_IO_NAME;

    /// The four ends must not be null.
    SystemViewBaseLink(bool isSubLink, SystemViewBaseInstance* source, SystemViewBaseIO* sourceIO,
                       SystemViewBaseInstance* destination, SystemViewBaseIO* destinationIO, QObject* parent = nullptr);
    /// Releases the counts on the IOs when not done yet, and leaves the lists and index of its group.
    ~SystemViewBaseLink() override;

    SystemViewBaseInstance* source() const { return _source; }
    /// The ends as a hash key.
    SystemViewLinkEnds ends() const { return SystemViewLinkEnds::of(_source, _sourceIO, _destination, _destinationIO); }
    void setsource(SystemViewBaseInstance* instance);
    SystemViewBaseIO* sourceIO() const { return _sourceIO; }
    void setsourceIO(SystemViewBaseIO* io);
    SystemViewBaseInstance* destination() const { return _destination; }
    void setdestination(SystemViewBaseInstance* instance);
    SystemViewBaseIO* destinationIO() const { return _destinationIO; }
    void setdestinationIO(SystemViewBaseIO* io);

    bool isSelected() const { return _isSelected; }
    void setisSelected(bool value);
    bool sourcePointIsClipped() const { return _drawn().source.isClipped; }
    void setsourcePointIsClipped(bool value);
    bool destinationPointIsClipped() const { return _drawn().destination.isClipped; }
    void setdestinationPointIsClipped(bool value);
    bool isCleared() const { return _cleared; }

    QPointF sourcePoint() const { return _drawn().source.point; }
    bool sourcePointIsExplicit() const { return _drawn().source.isExplicit; }
    QPointF rawSourcePoint() const { return _drawn().source.rawPoint; }
    QPointF rawSourceDelta() const { return _drawn().source.rawDelta; }
    void setrawSourceDelta(const QPointF& delta);
    bool rawSourceDeltaIsExplicit() const;
    QPointF destinationPoint() const { return _drawn().destination.point; }
    bool destinationPointIsExplicit() const { return _drawn().destination.isExplicit; }
    QPointF rawDestinationPoint() const { return _drawn().destination.rawPoint; }
    QPointF rawDestinationDelta() const { return _drawn().destination.rawDelta; }
    void setrawDestinationDelta(const QPointF& delta);
    bool rawDestinationDeltaIsExplicit() const;
    bool onFront() const { return _onFront; }
    void setonFront(bool value) { _onFront = value; }

    /// Stores the drawn geometry of one end; the clipped flag follows point != rawPoint.
    void setsourcePointsData(bool isExplicit, const QPointF& point, const QPointF& rawPoint);
    void setdestinationPointData(bool isExplicit, const QPointF& point, const QPointF& rawPoint);
    /// Forgets the drawn geometry of one end and notifies unconditionally.
    void resetsourcePointData();
    void resetdestinationPointData();
    /**
     * @brief The instance at one end (or a group it lies in) moved or was resized: the point drawn
     * for that end no longer tells where it is until the canvas draws the link again, and stops
     * being explicit. The points and the offset on the instance stay, and nothing is notified.
     */
    void endMoved(bool sourceEnd);

    /// Counts the link on its two IOs; the view calls it once the link is in place.
    void incrementLinksCountAtBothEnds();

    /// Whether the link joins exactly these two ends, in either direction (all not null).
    bool isSame(const SystemViewBaseInstance* instance1, const SystemViewBaseIO* io1,
                const SystemViewBaseInstance* instance2, const SystemViewBaseIO* io2) const;
    bool useIO(const SystemViewBaseIO* io) const;
    bool useInstance(const SystemViewBaseInstance* instance) const;
    /// The instance is an end, or (for a group) one end lies inside it.
    bool useInstanceOrDescendants(const SystemViewBaseInstance* instance) const;
    bool useImplicitIOs() const;
    bool useTriggerIOs() const;
    /// The QObject parent when it is a group, else null.
    SystemViewBaseGroupInstance* parentAsGroup() const;

    /// Whether the first end is the source of a link between the two ends (all not null).
    static bool firstInstanceIsSource(const SystemViewBaseInstance* instance1, const SystemViewBaseIO* io1,
                                      const SystemViewBaseInstance* instance2, const SystemViewBaseIO* io2);

public Q_SLOTS:
    virtual bool isHighlighted() const = 0;
    virtual void setisHighlighted(bool value) = 0;
    virtual bool isInLinkchain() const = 0;
    virtual QList<SystemViewLink*> linkchains() const = 0;
    /// Releases the counts on the IOs, once.
    virtual void clear();
    /// The plain form: both instances by UUID, both IOs by sub-type and (input/output) name.
    virtual QJsonObject exportToJsonObject() const;

Q_SIGNALS:
    void sourceChanged();
    void sourceIOChanged();
    void destinationChanged();
    void destinationIOChanged();
    void isSelectedChanged();
    void isHighlightedChanged();
    void sourcePointChanged();
    void destinationPointChanged();
    void sourcePointIsClippedChanged();
    void destinationPointIsClippedChanged();
    void rawSourcePointChanged();
    void rawDestinationPointChanged();

protected:
    /// An end instance's agent flag changed; nothing here.
    virtual void _endIsAgentChanged() {}
    /// A value was written on the source IO; nothing here.
    virtual void _sourceIOWritten() {}
    /// The resolved value type of the source IO (@p sourceEnd) or of the destination IO changed; nothing here.
    virtual void _endIOValueTypeChanged(bool sourceEnd) { Q_UNUSED(sourceEnd) }

private:
    friend class SystemViewLinkWatchers;
    template <typename Link, SystemViewLinkIndexKind Kind>
    friend class SystemViewLinkIndex;
    /// Where each end is watched, in _watches.
    enum WatchedEnd { SourceEnd, SourceIOEnd, DestinationEnd, DestinationIOEnd, WatchedEndCount };
    template <typename T>
    void _setWatchedEnd(T*& field, T* value, WatchedEnd end, void (SystemViewBaseLink::*changed)(), bool notify);
    static SystemViewLinkWatchers& _watchersOf(SystemViewBaseInstance* instance);
    static SystemViewLinkWatchers& _watchersOf(SystemViewBaseIO* io);
    /// The end of @p watch (already out of its chain) is being destroyed: the link forgets it.
    void _forgetEnd(const SystemViewLinkWatch* watch);
    /// Whether @p io takes part in the counting of this link.
    bool _countsOn(const SystemViewBaseIO* io) const;
    static QJsonObject _ioToJson(const SystemViewBaseIO* io);

    /// The geometry the canvas computed for one end of a drawn link.
    struct DrawnEnd
    {
        QPointF point;
        QPointF rawPoint;
        QPointF rawDelta;
        bool isExplicit = false;
        bool isClipped = false;
    };
    /// The geometry of both ends of a drawn link.
    struct DrawnGeometry
    {
        DrawnEnd source;
        DrawnEnd destination;
    };
    /// The geometry of a link never drawn: all points null, nothing explicit or clipped.
    static const DrawnGeometry s_undrawn;
    const DrawnGeometry& _drawn() const { return (_geometry != nullptr) ? *_geometry : s_undrawn; }
    DrawnGeometry& _madeGeometry();
    void _storeEnd(DrawnEnd& end, bool isExplicit, const QPointF& point, const QPointF& rawPoint,
                   void (SystemViewBaseLink::*pointChanged)(), void (SystemViewBaseLink::*rawPointChanged)(),
                   void (SystemViewBaseLink::*clippedChanged)());

    SystemViewBaseInstance* _source = nullptr;
    SystemViewBaseIO* _sourceIO = nullptr;
    SystemViewBaseInstance* _destination = nullptr;
    SystemViewBaseIO* _destinationIO = nullptr;
    bool _isSelected = false;
    const bool _isSubLink;
    bool _cleared = false;
    bool _counted = false;
    bool _onFront = false;
    /// Made when the canvas first draws the link: most links of a large view (a chain's logical link, the
    /// links of groups never shown) are never drawn, and a view holds tens of thousands of them.
    std::unique_ptr<DrawnGeometry> _geometry;

    SystemViewLinkWatch _watches[WatchedEndCount];
    /// The ends under which the index of each kind last took the link (see SystemViewLinkIndex).
    SystemViewLinkEnds _indexedEnds[2];
};

/**
 * @brief The links of a list by their ends, kept beside the list by its owner: each
 * link under the ends it had when it was indexed, checked again with isSame() when
 * found, since an end that is destroyed leaves the link without it. The owner takes a
 * link out before it deletes it (a link held by a group also leaves its group's index
 * when it is destroyed), so the index holds plain pointers.
 *
 * The link itself keeps the ends it was indexed under, one place per kind of index (a
 * group's, a view's), so that the index needs no second table from links to their ends:
 * membership and removal look the link up under those ends and compare addresses. A link
 * is in at most one index of each kind at a time.
 *
 * Nearly every key has one link: it sits in a plain hash, and only the further links
 * under a key already taken (an end changed since the link was indexed) go to a multi-hash.
 */
template <typename Link, SystemViewLinkIndexKind Kind>
class SystemViewLinkIndex
{
public:
    void insert(Link* link)
    {
        const SystemViewLinkEnds key = link->ends();
        _indexedEndsOf(link) = key;
        // One look-up for both the check and the entry: an entry never holds null.
        Link*& first = _byEnds[key];
        if (first == nullptr)
            first = link;
        else
            _moreByEnds.insert(key, link);
    }
    void remove(const Link* link)
    {
        const SystemViewLinkEnds key = _indexedEndsOf(link);
        const auto first = _byEnds.find(key);
        if (first == _byEnds.end())
            return;
        if (first.value() == link) {
            // The next link under the same key, if any, takes the first place.
            const auto next = _moreByEnds.find(key);
            if (next != _moreByEnds.end()) {
                first.value() = next.value();
                _moreByEnds.erase(next);
            } else {
                _byEnds.erase(first);
            }
            return;
        }
        _moreByEnds.remove(key, const_cast<Link*>(link));
    }
    /// Makes room for @p count links in all, so that a reader adding them does not grow the table step by step.
    void reserve(qsizetype count) { _byEnds.reserve(count); }
    void clear()
    {
        _byEnds.clear();
        _moreByEnds.clear();
    }
    bool contains(const Link* link) const
    {
        const SystemViewLinkEnds& key = _indexedEndsOf(link);
        const auto first = _byEnds.constFind(key);
        if (first == _byEnds.cend())
            return false;
        return (first.value() == link) || _moreByEnds.contains(key, const_cast<Link*>(link));
    }
    /// A link of the list between these ends (none null), or null.
    Link* find(const SystemViewBaseInstance* instance1, const SystemViewBaseIO* io1,
               const SystemViewBaseInstance* instance2, const SystemViewBaseIO* io2) const
    {
        const SystemViewLinkEnds key = SystemViewLinkEnds::of(instance1, io1, instance2, io2);
        Link* first = _byEnds.value(key, nullptr);
        if (first == nullptr)
            return nullptr;
        if (first->isSame(instance1, io1, instance2, io2))
            return first;
        for (auto it = _moreByEnds.constFind(key); (it != _moreByEnds.cend()) && (it.key() == key); ++it) {
            if (it.value()->isSame(instance1, io1, instance2, io2))
                return it.value();
        }
        return nullptr;
    }

private:
    static SystemViewLinkEnds& _indexedEndsOf(const Link* link)
    {
        auto* base = static_cast<SystemViewBaseLink*>(const_cast<Link*>(link));
        return base->_indexedEnds[static_cast<int>(Kind)];
    }

    QHash<SystemViewLinkEnds, Link*> _byEnds;
    QMultiHash<SystemViewLinkEnds, Link*> _moreByEnds;
};

#endif // SYSTEMVIEWBASELINK_H
