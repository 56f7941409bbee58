#ifndef CUSTOMACTIONROOTITEM_H
#define CUSTOMACTIONROOTITEM_H

#include <memory>
#include <QQuickItem>
#include <QVariant>

#include <TarnelFramework/tarnelframework_export.h>

class CustomActionTargets;
class SystemViewAction;
class SystemViewInteractionContext;

/**
 * @brief The root item of the QML file of a custom action of the actions bar: the
 * bar's container gives it its action and the interaction context, and the file
 * runs its action through `execute()`.
 *
 * Neither the action nor the context is owned; each becomes null when it is destroyed.
 */
class TARNELFRAMEWORK_EXPORT CustomActionRootItem : public QQuickItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/systemview/model/systemviewaction.h")
    Q_MOC_INCLUDE("TarnelFramework/systemview/model/systemviewinteractioncontext.h")
    Q_PROPERTY(SystemViewAction* action READ action WRITE setaction NOTIFY actionChanged)
    Q_PROPERTY(SystemViewInteractionContext* context READ context WRITE setcontext NOTIFY contextChanged)

public:
    explicit CustomActionRootItem(QQuickItem* parent = nullptr);
    ~CustomActionRootItem() override;

    SystemViewAction* action() const;
    void setaction(SystemViewAction* value);
    SystemViewInteractionContext* context() const;
    void setcontext(SystemViewInteractionContext* value);

    /// Runs the action on the context with @p qmlData; a QML warning when either is missing.
    Q_INVOKABLE void execute(const QVariant& qmlData = QVariant());

Q_SIGNALS:
    void actionChanged();
    void contextChanged();

private:
    Q_DISABLE_COPY_MOVE(CustomActionRootItem)

    std::unique_ptr<CustomActionTargets> _targets;
};

#endif // CUSTOMACTIONROOTITEM_H
