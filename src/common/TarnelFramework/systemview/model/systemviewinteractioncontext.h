#ifndef SYSTEMVIEWINTERACTIONCONTEXT_H
#define SYSTEMVIEWINTERACTIONCONTEXT_H

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <utility>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemView;

/**
 * @brief What the user selected on one system view, and the clipboard JSON of that selection.
 *
 * Holds the selected instances (in selection order) and the selected links
 * (links or sub-links); the full context adds the operations that change them.
 */
class TARNELFRAMEWORK_EXPORT SystemViewInteractionContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SystemView* systemView READ systemView NOTIFY systemViewChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* instances READ instances CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* links READ links CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool hasInstances READ hasInstances NOTIFY hasInstancesChanged)
    Q_PROPERTY(bool hasDeletableInstances READ hasDeletableInstances NOTIFY hasDeletableInstancesChanged)
    Q_PROPERTY(bool singleInstanceSelected READ singleInstanceSelected NOTIFY singleInstanceSelectedChanged)
    Q_PROPERTY(bool hasLinks READ hasLinks NOTIFY hasLinksChanged)
    Q_PROPERTY(bool canCut READ canCut NOTIFY canCutChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY canCopyChanged)
    Q_PROPERTY(bool canPasteInstances READ canPasteInstances NOTIFY canPasteInstancesChanged)
    Q_PROPERTY(qint64 numberOfInstancesToPaste READ numberOfInstancesToPaste NOTIFY numberOfInstancesToPasteChanged)

public:
    SystemViewInteractionContext(SystemView* systemView, QObject* parent = nullptr);
    ~SystemViewInteractionContext() override;

    SystemView* systemView() const { return _systemView; }
    AbstractZqCustomItemListModel* instances() { return &_instances; }
    ZqCustomItemListModel<SystemViewBaseInstance>& instancesAsReference() { return _instances; }
    AbstractZqCustomItemListModel* links() { return &_links; }
    ZqCustomItemListModel<SystemViewBaseLink>& linksAsReference() { return _links; }

    bool isEmpty() const { return _instances.count() == 0 && _links.count() == 0; }
    bool hasInstances() const { return _instances.count() > 0; }
    bool singleInstanceSelected() const { return _instances.count() == 1; }
    bool hasLinks() const { return _links.count() > 0; }
    bool canCut() const { return hasDeletableInstances(); }
    bool canCopy() const { return hasInstances(); }

    /// The application clipboard is held by the system view manager; until one
    /// sets it, the clipboard is empty.
    QJsonObject jsonToPaste() const { return _jsonToPaste; }
    bool canPasteInstances() const { return !_jsonToPaste.isEmpty(); }
    qint64 numberOfInstancesToPaste() const { return _numberOfInstancesToPaste; }
    /// Called by the owner of the application clipboard when it changes.
    void setClipboard(const QJsonObject& json, qint64 numberOfInstances);

    /// The selection as clipboard JSON: "children" then "links"; {} without selected instances.
    QJsonObject toJson() const;
    /// (toJson(), number of selected instances), or ({}, 0) with ok false when no instance is selected.
    std::pair<QJsonObject, qint64> copy(bool* ok = nullptr) const;

public Q_SLOTS:
    virtual bool hasDeletableInstances() const = 0;
    virtual void _onSystemViewDestroyed();

Q_SIGNALS:
    void systemViewChanged();
    void isEmptyChanged();
    void hasInstancesChanged();
    void hasDeletableInstancesChanged();
    void singleInstanceSelectedChanged();
    void hasLinksChanged();
    void canCutChanged();
    void canCopyChanged();
    void canPasteInstancesChanged();
    void numberOfInstancesToPasteChanged();

protected:
    ZqCustomItemListModel<SystemViewBaseInstance> _instances;
    ZqCustomItemListModel<SystemViewBaseLink> _links;
    SystemView* _systemView = nullptr;

private:
    QMetaObject::Connection _systemViewDestroyedConnection;
    QJsonObject _jsonToPaste;
    qint64 _numberOfInstancesToPaste = 0;
};

#endif // SYSTEMVIEWINTERACTIONCONTEXT_H
