#ifndef CUSTOMACTIONCONTAINER_H
#define CUSTOMACTIONCONTAINER_H

#include <memory>

#include <TarnelFramework/systemview/quickitems/basecustomloader.h>
#include <TarnelFramework/tarnelframework_export.h>

class CustomActionTargets;
class SystemViewAction;
class SystemViewInteractionContext;

/**
 * @brief The loader of a custom action's QML file in the actions bar: it passes its
 * action and its interaction context to the loaded root item, a CustomActionRootItem,
 * when the item arrives and again whenever either changes.
 *
 * Neither the action nor the context is owned; each becomes null when it is destroyed.
 */
class TARNELFRAMEWORK_EXPORT CustomActionContainer : public BaseCustomLoader
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/systemview/model/systemviewaction.h")
    Q_MOC_INCLUDE("TarnelFramework/systemview/model/systemviewinteractioncontext.h")
    Q_PROPERTY(SystemViewAction* action READ action WRITE setaction NOTIFY actionChanged)
    Q_PROPERTY(SystemViewInteractionContext* context READ context WRITE setcontext NOTIFY contextChanged)

public:
    explicit CustomActionContainer(QQuickItem* parent = nullptr);
    ~CustomActionContainer() override;

    SystemViewAction* action() const;
    void setaction(SystemViewAction* value);
    SystemViewInteractionContext* context() const;
    void setcontext(SystemViewInteractionContext* value);

Q_SIGNALS:
    void actionChanged();
    void contextChanged();

protected Q_SLOTS:
    void _onItemChanged() override;

private:
    Q_DISABLE_COPY_MOVE(CustomActionContainer)

    /// Hands the action and the context to the loaded root item (once complete).
    void _updateItem();

    std::unique_ptr<CustomActionTargets> _targets;
};

#endif // CUSTOMACTIONCONTAINER_H
