#ifndef TARNELSYSTEMVIEWPLUGINSGROUP_H
#define TARNELSYSTEMVIEWPLUGINSGROUP_H

#include <QObject>
#include <QString>
#include <QUrl>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A group of the system view toolbar.
 *
 * The group 0 holds the first-level entries: never collapsable, initialised from
 * the start. Other groups are collapsable once described (initCollapsableGroup)
 * and may sit inside a parent group. The plug-in manager creates and completes
 * the groups before QML sees them, so their properties are constant for QML.
 */
class TARNELFRAMEWORK_EXPORT TarnelSystemViewPluginsGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint uuid READ uuid CONSTANT)
    Q_PROPERTY(bool collapsable READ collapsable CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QUrl icon READ icon CONSTANT)

public:
    explicit TarnelSystemViewPluginsGroup(uint uuid, QObject* parent = nullptr);
    ~TarnelSystemViewPluginsGroup() override;

    uint uuid() const { return _uuid; }
    bool collapsable() const { return _collapsable; }
    QString name() const { return _name; }
    QUrl icon() const { return _icon; }
    /// Whether the group has been described (by a name or a valid icon); always true for the group 0.
    bool isInitialized() const { return _isInitialized; }
    /// Identifier of the parent group; 0 at the first level.
    uint parentUuid() const { return _parentUuid; }
    int indexInParent() const { return _indexInParent; }

    bool isFirstGroup() const { return _uuid == 0; }
    bool isFirstLevel() const { return _parentUuid == 0; }
    bool hasParent() const { return _parentUuid > 0; }

    /// Makes the group collapsable with this description; it counts as initialised
    /// only when @p name is not empty or @p icon is valid.
    void initCollapsableGroup(const QString& name, const QUrl& icon, uint parentUuid = 0, int indexInParent = 0);

private:
    Q_DISABLE_COPY_MOVE(TarnelSystemViewPluginsGroup)

    const uint _uuid;
    bool _collapsable = false;
    QString _name;
    QUrl _icon;
    bool _isInitialized;
    uint _parentUuid = 0;
    int _indexInParent = 0;
};

#endif // TARNELSYSTEMVIEWPLUGINSGROUP_H
