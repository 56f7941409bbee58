#ifndef SYSTEMVIEWBASERESIZABLEGROUPWITHIMPLICITIOSINSTANCE_H
#define SYSTEMVIEWBASERESIZABLEGROUPWITHIMPLICITIOSINSTANCE_H

#include <memory>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlistondemand_p.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A resizable group whose border carries implicit IOs: the points
 * where link chains cross into or out of the group.
 *
 * The group owns its implicit IOs and removes one (deleting it later) as soon
 * as its last link segment goes. Its minimum height grows with the number of
 * IO rows its border shows; subclasses say how (_computeMinimumHeight).
 */
class TARNELFRAMEWORK_EXPORT SystemViewBaseResizableGroupWithImplicitIOsInstance
    : public SystemViewBaseResizableGroupInstance
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* implicitInputs READ implicitInputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* implicitOutputs READ implicitOutputs CONSTANT)
    Q_PROPERTY(double iosTopMargin READ iosTopMargin NOTIFY iosTopMarginChanged)
    Q_PROPERTY(double iosBottomMargin READ iosBottomMargin NOTIFY iosBottomMarginChanged)

public:
    SystemViewBaseResizableGroupWithImplicitIOsInstance(const QString& uuid, QObject* parent = nullptr);
    ~SystemViewBaseResizableGroupWithImplicitIOsInstance() override;

    // Most groups never carry an implicit IO: these lists' models are made when asked for (the same object
    // from then on). The *List() readers make nothing.
    AbstractZqCustomItemListModel* implicitInputs() { return &implicitInputsAsReference(); }
    ZqCustomItemListModel<SystemViewIO>& implicitInputsAsReference() { return _implicitIOList(true); }
    const QList<SystemViewIO*>& implicitInputsList() const { return _implicitInputs.toList(); }
    AbstractZqCustomItemListModel* implicitOutputs() { return &implicitOutputsAsReference(); }
    ZqCustomItemListModel<SystemViewIO>& implicitOutputsAsReference() { return _implicitIOList(false); }
    const QList<SystemViewIO*>& implicitOutputsList() const { return _implicitOutputs.toList(); }

    double iosTopMargin() const { return _iosTopMargin; }
    /// At least 0.
    void setiosTopMargin(double value);
    double iosBottomMargin() const { return _iosBottomMargin; }
    void setiosBottomMargin(double value);

    /**
     * @brief A new implicit IO carrying the chain of @p mainIO and @p secondaryIO
     * (neither null), tagged with both (the main one first).
     *
     * An input when @p mainIO is an input, an output otherwise.
     */
    SystemViewIO* addImplicitIO(SystemViewBaseIO* mainIO, SystemViewBaseIO* secondaryIO);
    /// The first listed implicit IO of the same direction tagged with either IO; null when none.
    SystemViewIO* getImplicitIO(SystemViewBaseIO* mainIO, SystemViewBaseIO* secondaryIO) const;
    /// Takes the implicit @p io (not null) off the border and deletes it later; nothing when not listed.
    void removeImplicitIO(SystemViewIO* io);

    /// Minimum height of a border showing this many input and output rows.
    double computeMinHeightFromIoCount(qsizetype inputsCount, qsizetype outputsCount) const;

Q_SIGNALS:
    void iosTopMarginChanged();
    void iosBottomMarginChanged();

protected:
    void _updateMinimumHeight() override;
    /// The minimum height the subclass's IO rows need.
    virtual double _computeMinimumHeight() = 0;

protected Q_SLOTS:
    void _onIOCountChanged();

private:
    friend class SystemViewIO;
    /// Told by @p io (one of ours) before it signals that it gained or lost its links: it goes once it has none.
    void _onImplicitIOHasLinksChanged(SystemViewIO* io);
    void _subscribeToImplicitIO(SystemViewIO* io);
    void _unsubscribeToImplicitIO(SystemViewIO* io);
    /// Told by a listed IO as it gains or loses the tag @p tag.
    void _indexImplicitTag(SystemViewIO* io, const QObject* tag);
    void _unindexImplicitTag(SystemViewIO* io, const QObject* tag);
    /// The implicit list of that direction, its model made when missing.
    ZqCustomItemListModel<SystemViewIO>& _implicitIOList(bool inputs);

    // They tell this group of their count themselves, before anyone else hears of it.
    using ImplicitIOList = SystemViewListModelOnRequest<SystemViewIO, SystemViewBaseResizableGroupWithImplicitIOsInstance,
                                                        &SystemViewBaseResizableGroupWithImplicitIOsInstance::_onIOCountChanged>;
    ImplicitIOList _implicitInputs{this};
    ImplicitIOList _implicitOutputs{this};
    /// The listed implicit IOs by each of their tags: a chain reaching a group looks for the IO it shares among
    /// hundreds on a large group's border. Made when a border longer than a few IOs is first searched (most groups
    /// have none or a few), then kept up to date.
    struct ImplicitIOsByTag;
    mutable std::unique_ptr<ImplicitIOsByTag> _implicitIOsByTag;
    double _iosTopMargin = 20;
    double _iosBottomMargin = 3;
};

#endif // SYSTEMVIEWBASERESIZABLEGROUPWITHIMPLICITIOSINSTANCE_H
