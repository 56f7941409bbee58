/*
 * Binds one instance to the QML item that shows it and keeps three things aligned with it: the
 * item's state, the container's size limits, and the detail requests held in
 * SystemViewDetailRequests. Setters store a value first and relay it only to a bound item;
 * _initItem pushes the stored values to a new one. Changes in pointer state or selection end in
 * _updateDetailRequest, which works out the wanted reasons, and _requestDetail sends the
 * differences. Whenever the instance is replaced or the container dies, requests are withdrawn and
 * the display count is lowered while the old instance is still at hand.
 */
#include "instanceviewcontainer.h"

#include <cmath>

#include <QQmlInfo>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>

#include "baseinstanceviewrootitem.h"
#include "systemviewdetailrequests.h"
#include <TarnelFramework/systemview/systemviewmanager.h>

namespace {

/// A limit of the model rounded to an integer, @p whenUndefined for NaN.
int s_instanceViewContainerLimit(double value, int whenUndefined)
{
    // NaN is tested first because lround has no meaningful result for it. Halves round away from
    // zero: 120.5 gives 121, 120.4 gives 120.
    return std::isnan(value) ? whenUndefined : static_cast<int>(std::lround(value));
}

} // namespace

InstanceViewContainer::InstanceViewContainer(QQuickItem* parent)
    : BaseViewContainer(parent)
{
    // Whether an instance is selected alone also depends on the other instances, so its own
    // selectedChanged is not enough: selecting a second one must drop the request even though this
    // one stays selected.
    connect(&SystemViewManager::instance(), &SystemViewManager::singleInstanceSelectedChanged, this,
            &InstanceViewContainer::_updateDetailRequest);
}

InstanceViewContainer::~InstanceViewContainer()
{
    // Must run while _instance is still set, as requests are withdrawn by instance.
    _requestDetail(0);
    if (_instance != nullptr) {
        disconnect(_instanceDestroyedConnection);
        disconnect(_instanceLimitsConnection);
        disconnect(_instanceSelectedConnection);
        _instance->decreaseSystemViewQmlItems();
    }
}

void InstanceViewContainer::setinstance(SystemViewBaseInstance* instance)
{
    if (_instance == instance)
        return;
    // Withdraws from the old instance before _instance changes; afterwards _requestDetail would
    // address the new one and the old requests would stay. It also leaves _detailReasons at 0, so
    // the _updateDetailRequest below asks afresh for the new instance.
    _requestDetail(0);
    if (_instance != nullptr) {
        disconnect(_instanceDestroyedConnection);
        disconnect(_instanceLimitsConnection);
        disconnect(_instanceSelectedConnection);
        // Pairs with the increase made when this instance was set; each instance shown is counted
        // up once and down once, unless it is destroyed first.
        _instance->decreaseSystemViewQmlItems();
    }
    _instance = instance;
    if (instance != nullptr) {
        _instanceDestroyedConnection = connect(instance, &QObject::destroyed, this,
                                               &InstanceViewContainer::_onInstanceDestroyed, Qt::UniqueConnection);
        _instanceLimitsConnection = connect(instance, &SystemViewBaseInstance::minimumOrMaximumGeometryChanged, this,
                                            &InstanceViewContainer::_updateSizeLimits, Qt::UniqueConnection);
        _instanceSelectedConnection = connect(instance, &SystemViewBaseInstance::selectedChanged, this,
                                              &InstanceViewContainer::_updateDetailRequest, Qt::UniqueConnection);
        instance->increaseSystemViewQmlItems();
    }
    // Called directly and not through _updateSizeLimits, so the limits are taken even before the
    // container is complete. With a null instance the previous limits stay.
    _takeSizeLimits();
    if (auto* root = qobject_cast<BaseInstanceViewRootItem*>(item()))
        root->updateInstance(instance);
    _updateDetailRequest();
    Q_EMIT instanceChanged();
}

void InstanceViewContainer::setzoom(double value)
{
    // The comparison is relative, to about one part in 10^12: going from 1 to 1 + 1e-13 counts as
    // no change and emits nothing.
    if (qFuzzyCompare(_zoom, value))
        return;
    _zoom = value;
    // Until the container is complete the value is only stored; _initItem reads it from the
    // member.
    if (BaseInstanceViewRootItem* root = _boundRoot())
        root->setzoom(value);
    Q_EMIT zoomChanged();
}

void InstanceViewContainer::setparentVisibleArea(const QRectF& value)
{
    if (_parentVisibleArea == value)
        return;
    _parentVisibleArea = value;
    if (BaseInstanceViewRootItem* root = _boundRoot())
        root->setparentVisibleArea(value);
    Q_EMIT parentVisibleAreaChanged();
}

void InstanceViewContainer::sethovered(bool value)
{
    if (_hovered == value)
        return;
    _hovered = value;
    if (BaseInstanceViewRootItem* root = _boundRoot())
        root->setrealHovered(value);
    // Comes after _hovered is stored, because the reasons are computed from the member.
    _updateDetailRequest();
    Q_EMIT hoveredChanged();
}

void InstanceViewContainer::setpressed(bool value)
{
    if (_pressed == value)
        return;
    _pressed = value;
    if (BaseInstanceViewRootItem* root = _boundRoot())
        root->setpressed(value);
    _updateDetailRequest();
    Q_EMIT pressedChanged();
}

void InstanceViewContainer::setdragged(bool value)
{
    if (_dragged == value)
        return;
    _dragged = value;
    if (BaseInstanceViewRootItem* root = _boundRoot())
        root->setdragged(value);
    _updateDetailRequest();
    Q_EMIT draggedChanged();
}

void InstanceViewContainer::setallowsCornerResizing(bool value)
{
    if (_allowsCornerResizing != value) {
        _allowsCornerResizing = value;
        Q_EMIT allowsCornerResizingChanged();
    }
}

void InstanceViewContainer::setshowDraggableHeader(bool value)
{
    if (_showDraggableHeader != value) {
        _showDraggableHeader = value;
        Q_EMIT showDraggableHeaderChanged();
    }
}

QVariantMap InstanceViewContainer::_initialProperties()
{
    // Hover, press and drag state are not among the creation properties; the item receives them in
    // _initItem.
    return {{QStringLiteral("instance"), QVariant::fromValue(_instance.data())},
            {QStringLiteral("zoom"), _zoom},
            {QStringLiteral("parentVisibleArea"), _parentVisibleArea}};
}

void InstanceViewContainer::_initItem(QQuickItem* item)
{
    auto* root = qobject_cast<BaseInstanceViewRootItem*>(item);
    if (root == nullptr) {
        qmlWarning(this).noquote() << "the root QML item of " << source().toString()
                                   << " is not a BaseInstanceViewRootItem";
        return;
    }
    // The links from the item back to the container are set up before any state is pushed, so a
    // change of hover caused by the pushes below already reaches _updateDetailRequest.
    connect(root, &BaseInstanceViewRootItem::updateContainer, this, &InstanceViewContainer::_updateSelfFromItem,
            Qt::UniqueConnection);
    connect(root, &BaseInstanceViewRootItem::overlayInnerPress, this, &InstanceViewContainer::overlayInnerPress,
            Qt::UniqueConnection);
    connect(root, &BaseInstanceViewRootItem::hoveredChanged, this, &InstanceViewContainer::_updateDetailRequest,
            Qt::UniqueConnection);
    connect(root, &ZqBaseDropArea::containsDragChanged, this, &InstanceViewContainer::_updateDetailRequest,
            Qt::UniqueConnection);
    root->updateInstance(_instance);
    root->setzoom(_zoom);
    root->setparentVisibleArea(_parentVisibleArea);
    root->setrealHovered(_hovered);
    root->setpressed(_pressed);
    root->setdragged(_dragged);
    // Copied directly, as _updateSelfFromItem ignores the item's updateContainer signal until the
    // container is complete.
    _copyPermissionsFrom(root);
}

void InstanceViewContainer::_itemReady(QQuickItem* item)
{
    if (auto* root = qobject_cast<BaseInstanceViewRootItem*>(item))
        Q_EMIT root->ready();
}

void InstanceViewContainer::_onInstanceDestroyed()
{
    // The instance is gone: there is nothing left to decrement.
    disconnect(_instanceLimitsConnection);
    disconnect(_instanceSelectedConnection);
    // Cleared before the item and the listeners of instanceChanged are told, so that whoever reads
    // the property in response gets null.
    _instance = nullptr;
    // Its requests went with it.
    _detailReasons = 0;
    if (auto* root = qobject_cast<BaseInstanceViewRootItem*>(item()))
        root->updateInstance(nullptr);
    Q_EMIT instanceChanged();
}

void InstanceViewContainer::_updateSizeLimits()
{
    // Model changes before completion are skipped here; setinstance has already taken the limits
    // once.
    if (isComplete())
        _takeSizeLimits();
}

void InstanceViewContainer::_takeSizeLimits()
{
    if (_instance == nullptr)
        return;
    // An undefined minimum becomes 0 and an undefined maximum -1. For example, a minimum width of
    // 99.6 with a NaN maximum width is published as 100 and -1.
    setminimumWidth(s_instanceViewContainerLimit(_instance->minimumWidth(), 0));
    setminimumHeight(s_instanceViewContainerLimit(_instance->minimumHeight(), 0));
    setmaximumWidth(s_instanceViewContainerLimit(_instance->maximumWidth(), -1));
    setmaximumHeight(s_instanceViewContainerLimit(_instance->maximumHeight(), -1));
}

void InstanceViewContainer::_updateSelfFromItem()
{
    if (!isComplete())
        return;
    if (auto* root = qobject_cast<BaseInstanceViewRootItem*>(item()))
        _copyPermissionsFrom(root);
}

BaseInstanceViewRootItem* InstanceViewContainer::_boundRoot() const
{
    // Null covers three cases alike: an incomplete container, no item yet, and an item of another
    // type. Callers need just one check.
    return isComplete() ? qobject_cast<BaseInstanceViewRootItem*>(item()) : nullptr;
}

void InstanceViewContainer::_copyPermissionsFrom(BaseInstanceViewRootItem* root)
{
    setallowsHorizontalResizing(root->allowsHorizontalResizing());
    setallowsVerticalResizing(root->allowsVerticalResizing());
    setallowsCornerResizing(root->allowsCornerResizing());
    setshowDraggableHeader(root->showDraggableHeader());
}

void InstanceViewContainer::_updateDetailRequest()
{
    const auto* root = qobject_cast<BaseInstanceViewRootItem*>(item());
    // The item's own hover and drag-over state counts besides the container's flags. Without a
    // usable item, only the flags decide.
    const bool pointed = _hovered || _pressed || _dragged || ((root != nullptr) && (root->hovered() || root->containsDrag()));
    // The instance selected alone keeps its item, with its resize handles and actions.
    const bool selectedAlone =
        (_instance != nullptr) && _instance->selected() && SystemViewManager::instance().singleInstanceSelected();
    // The two reasons are independent bits. An instance hovered and selected alone holds both;
    // when the pointer leaves, only ITEM_SELECTION remains in the mask and _requestDetail
    // withdraws ITEM_HOVER alone.
    _requestDetail((pointed ? int(SystemViewDetailRequests::ITEM_HOVER) : 0)
                   | (selectedAlone ? int(SystemViewDetailRequests::ITEM_SELECTION) : 0));
}

void InstanceViewContainer::_requestDetail(int reasons)
{
    // Below the overview zoom the item stays while the pointer is on it or on its overlays,
    // and while its instance is selected alone.
    SystemViewBaseInstance* instance = _instance.data();
    if (instance == nullptr) {
        _detailReasons = 0;
        return;
    }
    SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
    for (const int reason : {int(SystemViewDetailRequests::ITEM_HOVER), int(SystemViewDetailRequests::ITEM_SELECTION)}) {
        // Only a bit that differs from the held mask is sent, so repeated calls with the same
        // state cause no traffic. From hover to hover plus selection, the single call is for
        // ITEM_SELECTION with true.
        if ((reasons & reason) != (_detailReasons & reason))
            requests.setRequested(instance, reason, (reasons & reason) != 0);
    }
    // Stored after the loop, which compares against the mask held so far.
    _detailReasons = reasons;
}
