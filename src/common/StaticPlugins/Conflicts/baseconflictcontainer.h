#ifndef BASECONFLICTCONTAINER_H
#define BASECONFLICTCONTAINER_H

#include <StaticPlugins/Conflicts/conflictsmodule.h>
#include <StaticPlugins/Conflicts/conflictview.h>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The container of one block of the conflicts report: its content receives
 * the window's module and the block's conflict as the initial properties
 * "conflictsModule" and "conflict" (each only when set).
 *
 * Changing either afterwards does not recreate the content; a new `source` does.
 * Both properties turn null when their object is destroyed.
 */
class TARNELFRAMEWORK_EXPORT BaseConflictContainer : public ConflictView
{
    Q_OBJECT
    Q_PROPERTY(ConflictsModule* conflictsModule READ conflictsModule WRITE setconflictsModule
                   NOTIFY conflictsModuleChanged)
    Q_PROPERTY(Conflict* conflict READ conflict WRITE setconflict NOTIFY conflictChanged)

public:
    explicit BaseConflictContainer(QQuickItem* parent = nullptr);
    ~BaseConflictContainer() override;

    ConflictsModule* conflictsModule() const { return _conflictsModule; }
    void setconflictsModule(ConflictsModule* value);
    Conflict* conflict() const { return _conflict; }
    void setconflict(Conflict* value);

Q_SIGNALS:
    void conflictsModuleChanged();
    void conflictChanged();

protected:
    QMap<QString, QVariant> _initialProperties() const override;

private Q_SLOTS:
    void _onConflictsModuleDestroyed();
    void _onConflictDestroyed();

private:
    ConflictsModule* _conflictsModule = nullptr;
    Conflict* _conflict = nullptr;
};

#endif // BASECONFLICTCONTAINER_H
