#ifndef SYSTEMVIEWDETAILREQUESTS_H
#define SYSTEMVIEWDETAILREQUESTS_H

#include <QHash>
#include <QObject>

#include <TarnelFramework/tarnelframework_export.h>

class QQmlEngine;
class QJSEngine;
class SystemViewBaseInstance;

/**
 * @brief Which instances the canvas shows with their full item while their level is drawn
 * in overview ("SystemViewDetailRequests", a QML singleton of "Tarnel.SystemView").
 *
 * Below the overview zoom a level of the canvas makes no item for its instances except
 * those asked for here: the instance under the pointer, the one pressed or dragged, the
 * single selected one, the instance a drag would drop onto, the source of a link being
 * drawn. Each asker holds its own reason,
 * so that one of them letting go leaves the others' requests in place. An instance is
 * requested while it holds a reason or while one of its descendants is (its item holds
 * theirs). Instances are not owned; a destroyed one drops its reasons. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewDetailRequests : public QObject
{
    Q_OBJECT

public:
    /// Why an instance is shown in detail; a request holds any combination.
    enum Reason {
        OVERVIEW_HOVER = 0x1,
        ITEM_HOVER = 0x2,
        PRESS = 0x4,
        SELECTION = 0x8,
        DROP_TARGET = 0x10,
        ITEM_SELECTION = 0x20,
        LINK_SOURCE = 0x40,
    };
    Q_ENUM(Reason)

    static SystemViewDetailRequests& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Gives @p instance the @p reason (a Reason) when @p requested, else takes it away.
    Q_INVOKABLE void setRequested(SystemViewBaseInstance* instance, int reason, bool requested);
    /// Takes @p reason away from every instance that holds it.
    Q_INVOKABLE void releaseAll(int reason);
    /// True while @p instance or one of its descendants holds a reason.
    Q_INVOKABLE bool isRequested(const SystemViewBaseInstance* instance) const;
    /// True while @p instance itself holds a reason.
    bool holdsReason(const SystemViewBaseInstance* instance) const { return _reasons.contains(instance); }
    /// Instances holding a reason, for tests.
    int requestCount() const { return static_cast<int>(_reasons.size()); }

    /**
     * @brief Connects requestsChanged() to @p slot of @p receiver while @p following (a level
     * drawn by an overview), replacing @p connection; disconnects it otherwise.
     */
    template <typename Receiver, typename Slot>
    static void follow(QMetaObject::Connection& connection, bool following, const Receiver* receiver, Slot slot)
    {
        QObject::disconnect(connection);
        if (following)
            connection = QObject::connect(&instance(), &SystemViewDetailRequests::requestsChanged, receiver, slot);
    }

Q_SIGNALS:
    /// Whether @p instance or one of its ancestors is requested may have changed.
    void requestsChanged(SystemViewBaseInstance* instance);

private:
    explicit SystemViewDetailRequests(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SystemViewDetailRequests)

    void _onInstanceDestroyed(QObject* object);
    /// Adds @p delta to the descendant counts of @p instance's ancestors.
    void _countInAncestors(const SystemViewBaseInstance* instance, int delta);

    QHash<const SystemViewBaseInstance*, int> _reasons;
    /// Per group, how many of its descendants hold a reason.
    QHash<const SystemViewBaseInstance*, int> _requestedDescendants;
    /// Each requested instance's ancestors when it was requested: a moved or destroyed
    /// instance takes back exactly what it gave.
    QHash<const SystemViewBaseInstance*, QList<const SystemViewBaseInstance*>> _countedAncestors;
};

#endif // SYSTEMVIEWDETAILREQUESTS_H
