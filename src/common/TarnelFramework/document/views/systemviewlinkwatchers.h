#ifndef SYSTEMVIEWLINKWATCHERS_H
#define SYSTEMVIEWLINKWATCHERS_H

#include <TarnelFramework/tarnelframework_export.h>

class SystemViewBaseLink;

/**
 * @brief One end of a link (source or destination instance, source or destination IO), chained
 * among the links that use the same end object. Each link holds its four watches itself.
 */
struct SystemViewLinkWatch
{
    SystemViewBaseLink* link = nullptr;
    SystemViewLinkWatch* previous = nullptr;
    SystemViewLinkWatch* next = nullptr;
    bool isWatching() const { return link != nullptr; }

    /// Enters the chain that starts at @p first, in front, for @p watcher; not in a chain yet.
    void enterChain(SystemViewLinkWatch*& first, SystemViewBaseLink* watcher)
    {
        link = watcher;
        previous = nullptr;
        next = first;
        if (first != nullptr)
            first->previous = this;
        first = this;
    }
    /// Leaves the chain that starts at @p first, which holds it, and forgets its link.
    void leaveChain(SystemViewLinkWatch*& first)
    {
        if (previous != nullptr)
            previous->next = next;
        else
            first = next;
        if (next != nullptr)
            next->previous = previous;
        *this = SystemViewLinkWatch();
    }
};

/**
 * @brief The links that use an instance or an IO as one of their ends, chained through the links'
 * own watches: a link watches its ends without a connection or an allocation of its own.
 *
 * Held by the end object as a member. When the end goes, this member's destruction tells every
 * watching link to forget that end (after the end's own destructors, before QObject::destroyed is
 * emitted); a link may leave, or be deleted, while others are told. An instance also tells its
 * links that its agent flag changed. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewLinkWatchers
{
public:
    SystemViewLinkWatchers() = default;
    SystemViewLinkWatchers(const SystemViewLinkWatchers&) = delete;
    SystemViewLinkWatchers& operator=(const SystemViewLinkWatchers&) = delete;
    /// Each link still watching forgets its end.
    ~SystemViewLinkWatchers();

    bool isEmpty() const { return _first == nullptr; }
    /// @p watch must not be watching yet; it is told for @p link.
    void add(SystemViewLinkWatch* watch, SystemViewBaseLink* link);
    /// @p watch must be watching this object.
    void remove(SystemViewLinkWatch* watch);
    /// The logical links using the instance recompute their type.
    void tellIsAgentChanged() const;
    /// The links using the IO as their source IO hear of a value written on it.
    void tellWritten() const;
    /// The links using the IO as an end hear that its resolved value type changed.
    void tellResolvedValueTypeChanged() const;

private:
    template <typename Tell>
    void _tellEach(Tell tell) const;
    bool _isWatchedBy(const SystemViewBaseLink* link) const;

    SystemViewLinkWatch* _first = nullptr;
};

#endif // SYSTEMVIEWLINKWATCHERS_H
