#ifndef SYSTEMVIEWFOLLOWERS_P_H
#define SYSTEMVIEWFOLLOWERS_P_H

#include <QHash>
#include <QList>
#include <QObject>

#include <cassert>

/**
 * @brief The objects of a view showing one library object (a class, an IO, a service), told of its changes
 * through one connection per signal of the library object, however many of them show it.
 *
 * A subclass is made a child of the library object when its first follower comes, and connects to the
 * library object's signals in its constructor, calling tell() from each. It goes with the library object,
 * after having told its followers that the object is gone (connect to QObject::destroyed: it is emitted
 * before children are deleted). Each follower keeps its place in the list in the member @p Index (-1 when
 * not following). A follower leaves in constant time (the last one takes its place); one leaving while
 * the followers are being told leaves a hole, closed afterwards. Followers that come while telling are
 * not told.
 */
template<typename Follower, qsizetype Follower::*Index>
class SystemViewFollowers : public QObject
{
public:
    /// Where a subclass's followers are found: in the index of followed objects (of()), or by the followed
    /// object itself, which holds them (the subclass then finds them there, and of() does not).
    enum class Lookup { Indexed, HeldByFollowed };

    explicit SystemViewFollowers(QObject* followed, Lookup lookup = Lookup::Indexed)
        : QObject(followed)
        , _indexedAs((lookup == Lookup::Indexed) ? followed : nullptr)
    {
        if (_indexedAs != nullptr)
            s_byFollowed().insert(_indexedAs, this);
    }

    ~SystemViewFollowers() override
    {
        if (_indexedAs != nullptr)
            s_byFollowed().remove(_indexedAs);
    }

    /// The followers of type @p Derived of @p followed, made on first use when @p create.
    template<typename Derived, typename Followed>
    static Derived* of(Followed* followed, bool create)
    {
        // One subclass per instantiation of this template: what it lists is a Derived.
        if (SystemViewFollowers* followers = s_byFollowed().value(followed, nullptr))
            return static_cast<Derived*>(followers);
        return create ? new Derived(followed) : nullptr;
    }

    void add(Follower* follower)
    {
        assert((follower->*Index < 0) && "not following yet");
        follower->*Index = _followers.size();
        _followers.append(follower);
    }

    void remove(Follower* follower)
    {
        const qsizetype index = follower->*Index;
        assert((index >= 0) && (index < _followers.size()) && (_followers.at(index) == follower) && "follower");
        follower->*Index = -1;
        if (_telling > 0) {
            _followers[index] = nullptr;
            _hasHoles = true;
            return;
        }
        Follower* last = _followers.takeLast();
        if (last != follower) {
            _followers[index] = last;
            last->*Index = index;
        }
    }

protected:
    /// Calls @p call(follower) for each follower present when it starts.
    template<typename Call>
    void tell(Call call)
    {
        ++_telling;
        const qsizetype count = _followers.size();
        for (qsizetype i = 0; i < count; ++i) {
            if (Follower* follower = _followers.at(i))
                call(follower);
        }
        if ((--_telling == 0) && _hasHoles) {
            _hasHoles = false;
            _followers.removeAll(nullptr);
            for (qsizetype i = 0; i < _followers.size(); ++i)
                _followers.at(i)->*Index = i;
        }
    }

private:
    /// The followers of each followed object, found without walking its children (a class has many). Views
    /// and the library they show live on the GUI thread. Never destroyed: objects freed at exit, after the
    /// statics, still leave it.
    static QHash<const QObject*, SystemViewFollowers*>& s_byFollowed()
    {
        static auto* byFollowed = new QHash<const QObject*, SystemViewFollowers*>();
        return *byFollowed;
    }

    /// The followed object when these followers are in the index; null when it holds them itself.
    const QObject* _indexedAs;
    QList<Follower*> _followers;
    int _telling = 0;
    bool _hasHoles = false;
};

#endif // SYSTEMVIEWFOLLOWERS_P_H
