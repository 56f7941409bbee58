/*
 * Specialises a group instance as a view's top level: its extent is worked out from its children
 * on each request, so the resize hooks discard their arguments and store nothing. The child
 * subscription hooks are empty too, so adding or removing a child sets up no tracking here.
 */
#include "systemviewrootinstance.h"


SystemViewRootInstance::SystemViewRootInstance(QObject* parent)
    // Instances refuse an empty UUID at construction: the root takes its empty one afterwards.
    : SystemViewBaseGroupInstance(QStringLiteral("_"), parent)
{
    forceUUID(QString());
    setx(0);
    sety(0);
}


SystemViewRootInstance::~SystemViewRootInstance() = default;


bool SystemViewRootInstance::canHaveInstances() const
{
    return !isInPatternSystemView();
}


QRectF SystemViewRootInstance::geometry() const
{
    if (!hasInstances())
        return QRectF();
    return mapFromContent(instancesBoundingBoxInContent());
}


void SystemViewRootInstance::clear()
{
    // Links go first: an instance deleted while links still use it as an end would have to tell
    // each of them to forget it.
    _clearLinks();
    _deleteAllInstances();
}


void SystemViewRootInstance::_startResize(QQuickItem::TransformOrigin origin)
{
    Q_UNUSED(origin)
}


void SystemViewRootInstance::_resize(QQuickItem::TransformOrigin origin, double x, double y, double width,
                                     double height)
{
    Q_UNUSED(origin)
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(width)
    Q_UNUSED(height)
}


void SystemViewRootInstance::_finishResize(QQuickItem::TransformOrigin origin)
{
    Q_UNUSED(origin)
}


void SystemViewRootInstance::_subscribeToInstance(SystemViewBaseInstance* child)
{
    Q_UNUSED(child)
}


void SystemViewRootInstance::_unsubscribeToInstance(SystemViewBaseInstance* child)
{
    Q_UNUSED(child)
}
