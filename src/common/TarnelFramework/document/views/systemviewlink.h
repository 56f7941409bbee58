#ifndef SYSTEMVIEWLINK_H
#define SYSTEMVIEWLINK_H

#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QBasicTimer>
#include <QVarLengthArray>

#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/document/views/systemviewlinktype.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemView;
class SystemViewIO;
class SystemViewSubLink;

/**
 * @brief Logical link of a system view: a mapping, a split or another link.
 *
 * Its type follows the agent flags of its two instances. It resolves the
 * wildcard IO at one end from the other end, counts trigger links from a
 * group to its contents, and lights up for 500 ms after each value written on
 * its source IO. A link that crosses groups is drawn as a chain of sub-links.
 */
class TARNELFRAMEWORK_EXPORT SystemViewLink : public SystemViewBaseLink
{
    Q_OBJECT

public:
    static const QString JSON_KEY_MAPPING_SPLIT_TO;
    static const QString JSON_KEY_MAPPING_SPLIT_TOOUTPUT;
    static const QString JSON_KEY_MAPPING_SPLIT_FROM;
    static const QString JSON_KEY_MAPPING_SPLIT_FROMINPUT;
    static const QString JSON_KEY_MAPPING_SPLIT_FROMAGENT;
    static const QString JSON_KEY_MAPPING_SPLIT_TOAGENT;
    static constexpr int HIGHLIGHT_DURATION_MS = 500;

    SystemViewLink(SystemViewLinkType::Value type, SystemViewBaseInstance* source, SystemViewBaseIO* sourceIO,
                   SystemViewBaseInstance* destination, SystemViewBaseIO* destinationIO, QObject* parent = nullptr);
    SystemViewLink(SystemViewBaseInstance* source, SystemViewBaseIO* sourceIO, SystemViewBaseInstance* destination,
                   SystemViewBaseIO* destinationIO, QObject* parent = nullptr);
    ~SystemViewLink() override;

    /// Oriented by firstInstanceIsSource(); the type is computed from the ends.
    static SystemViewLink* createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                      SystemViewBaseInstance* instance2, SystemViewBaseIO* io2,
                                      QObject* parent = nullptr);
    static SystemViewLink* createMapping(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                         SystemViewBaseInstance* instance2, SystemViewBaseIO* io2,
                                         QObject* parent = nullptr);
    static SystemViewLink* createSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                       SystemViewBaseInstance* instance2, SystemViewBaseIO* io2,
                                       QObject* parent = nullptr);

    SystemViewLinkType::Value type() const { return _type; }
    /// "0x" and the object's address in 16 lower-case hexadecimal digits; never saved.
    QString key() const;
    /// The implicit IOs at either end of any of the sub-links.
    QSet<SystemViewIO*> implicitIOs() const;

    void addSubLink(SystemViewSubLink* subLink);
    void removeSubLink(SystemViewSubLink* subLink);
    /// The segments of a chain, one per group it crosses: rarely more than three, held without an allocation.
    using SubLinks = QVarLengthArray<SystemViewSubLink*, 3>;
    const SubLinks& subLinks() const { return _subLinks; }
    bool hasSubLinks() const { return !_subLinks.isEmpty(); }

    bool isPatternLink() const { return _isPatternLink; }
    void setisPatternLink(bool value) { _isPatternLink = value; }
    bool canBeDeleted() const { return !_isPatternLink; }

    /// The link written as if it had @p type.
    QJsonObject exportToJsonObjectAs(SystemViewLinkType::Value type) const;

    bool isHighlighted() const override { return _isHighlighted; }
    void setisHighlighted(bool value) override;
    bool isInLinkchain() const override { return false; }
    QList<SystemViewLink*> linkchains() const override { return {}; }
    void clear() override;
    QJsonObject exportToJsonObject() const override;

public Q_SLOTS:
    /// Recomputes the type from the ends.
    void update();
    /// Lights the link as if a value had been written on its source IO.
    void forceHighlight();

private Q_SLOTS:
    void _resolveSourceWildcardIO();
    void _resolveDestinationWildcardIO();

protected:
    /// The end of the highlight.
    void timerEvent(QTimerEvent* event) override;
    /// Recomputes the type, unless cleared.
    void _endIsAgentChanged() override;
    /// Lights the link and hands the value on to the view that asked for it.
    void _sourceIOWritten() override;
    /// Followed only once _followValueTypes() was called.
    void _endIOValueTypeChanged(bool sourceEnd) override;

private:
    friend class SystemView;
    static SystemViewLink* _createLink(SystemViewLinkType::Value type, SystemViewBaseInstance* instance1,
                                       SystemViewBaseIO* io1, SystemViewBaseInstance* instance2,
                                       SystemViewBaseIO* io2, QObject* parent);
    void _updateType();
    QJsonObject _exportSplitToJsonObject() const;
    void _updateIsPatternLink();
    void _highlight();
    void _clearData();
    void _setImplicitIOsValueType(const SystemViewBaseIO* mainIO);
    /// Follows the value types of both IOs from now on, unless cleared.
    void _followValueTypes();

    SystemViewLinkType::Value _type = SystemViewLinkType::UNKNOWN;
    bool _isPatternLink = false;
    bool _sourceWildcardResolved = false;
    bool _destinationWildcardResolved = false;
    bool _sourceTriggerCounted = false;
    bool _destinationTriggerCounted = false;
    bool _isHighlighted = false;
    /// Single shot, restarted by each value written: a plain timer id rather than a QTimer object per link.
    QBasicTimer _highlightTimer;
    SubLinks _subLinks;
    /// The view told of each value written on the source IO, after the highlight (set by the view).
    SystemView* _writtenView = nullptr;
    /// Its place among the links telling _writtenView (see SystemView::_connectWritten()).
    SystemViewLinkWatch _writtenWatch;
    bool _writtenCopies = false;
    /// Value types of both IOs, followed only by links with a wildcard end or sub-links, until clear().
    bool _followsValueTypes = false;
};

/**
 * @brief One drawn segment of a link chain, shared by the logical links that
 * run through it; lit while any of them is.
 */
class TARNELFRAMEWORK_EXPORT SystemViewSubLink : public SystemViewBaseLink
{
    Q_OBJECT

public:
    SystemViewSubLink(SystemViewBaseInstance* source, SystemViewBaseIO* sourceIO, SystemViewBaseInstance* destination,
                      SystemViewBaseIO* destinationIO, QObject* parent = nullptr);
    ~SystemViewSubLink() override;

    bool isHighlighted() const override { return _highlightCount > 0; }
    void setisHighlighted(bool value) override;
    bool isInLinkchain() const override { return !_linkchains.isEmpty(); }
    QList<SystemViewLink*> linkchains() const override { return {_linkchains.cbegin(), _linkchains.cend()}; }
    void clear() override;

private:
    friend class SystemViewLink;
    void _addLinkchain(SystemViewLink* link);
    void _removeLinkchain(SystemViewLink* link);
    void _clearLinkchains();
    void _retagImplicitEnd(SystemViewBaseInstance* end, SystemViewBaseIO* io, bool isSourceEnd,
                           const SystemViewLink* link);

    /// Nearly every segment belongs to one chain: kept in place, without an allocation of its own.
    QVarLengthArray<SystemViewLink*, 1> _linkchains;
    qint64 _highlightCount = 0;
};

#endif // SYSTEMVIEWLINK_H
