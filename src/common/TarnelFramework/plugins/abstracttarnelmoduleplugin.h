#ifndef ABSTRACTTARNELMODULEPLUGIN_H
#define ABSTRACTTARNELMODULEPLUGIN_H

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/plugins/abstracttarnelmoduleviewinstance.h>
#include <TarnelFramework/plugins/tarnelmodulepluginterface.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Common base of every extension plug-in: the defaults of the extension
 * interface, how the extension shows in the extensions menu and shortcuts bar,
 * and the opening of its windows.
 *
 * Each open window is a view instance in `instances`, in opening order. An
 * opening reuses a window when the settings ask for it (a single window; the
 * primary window; the window of the same object) or has the concrete base
 * create one (_createViewInstance), places and sizes secondary windows near
 * the active window, and reports the opening as a usage event ("Extensions",
 * the plug-in's name or "Unnamed"). A window that is destroyed leaves the list
 * and its view instance is deleted later.
 *
 * The properties are set by the concrete plug-in (as a rule in its constructor)
 * and read-only for QML. Owned by C++; GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT AbstractTarnelModulePlugin : public QObject, public TarnelModulePluginInterface
{
    Q_OBJECT
    Q_INTERFACES(TarnelModulePluginInterface)
    Q_PROPERTY(QString uuid READ uuid CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool allowsMultipleInstances READ allowsMultipleInstances NOTIFY allowsMultipleInstancesChanged)
    Q_PROPERTY(bool distinguishesBetweenPrimaryAndSecondaryInstances READ distinguishesBetweenPrimaryAndSecondaryInstances
                   NOTIFY distinguishesBetweenPrimaryAndSecondaryInstancesChanged)
    Q_PROPERTY(bool onlyOneInstancePerObject READ onlyOneInstancePerObject NOTIFY onlyOneInstancePerObjectChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* instances READ instances CONSTANT)
    Q_PROPERTY(bool isInModulesMenu READ isInModulesMenu NOTIFY isInModulesMenuChanged)
    Q_PROPERTY(QString modulesMenuLabel READ modulesMenuLabel NOTIFY modulesMenuLabelChanged)
    Q_PROPERTY(QUrl modulesMenuIcon READ modulesMenuIcon NOTIFY modulesMenuIconChanged)
    Q_PROPERTY(bool hasShortcut READ hasShortcut NOTIFY hasShortcutChanged)
    Q_PROPERTY(qint64 shortcutIndex READ shortcutIndex NOTIFY shortcutIndexChanged)
    Q_PROPERTY(QUrl shortcutQmlItemUrl READ shortcutQmlItemUrl NOTIFY shortcutQmlItemUrlChanged)

public:
    explicit AbstractTarnelModulePlugin(QObject* parent = nullptr);
    /// Deletes every view instance, and so every window, first.
    ~AbstractTarnelModulePlugin() override;

    QString name() const { return _name; }
    void setname(const QString& value);

    bool allowsMultipleInstances() const { return _allowsMultipleInstances; }
    void setallowsMultipleInstances(bool value);

    bool distinguishesBetweenPrimaryAndSecondaryInstances() const { return _distinguishesBetweenPrimaryAndSecondaryInstances; }
    void setdistinguishesBetweenPrimaryAndSecondaryInstances(bool value);

    bool onlyOneInstancePerObject() const { return _onlyOneInstancePerObject; }
    void setonlyOneInstancePerObject(bool value);

    AbstractZqCustomItemListModel* instances() { return &_instances; }
    ZqCustomItemListModel<AbstractTarnelModuleViewInstance>& instancesAsReference() { return _instances; }

    bool isInModulesMenu() const { return _isInModulesMenu; }
    void setisInModulesMenu(bool value);

    /// Label in the extensions menu, also its sort key.
    QString modulesMenuLabel() const { return _modulesMenuLabel; }
    void setmodulesMenuLabel(const QString& value);

    QUrl modulesMenuIcon() const { return _modulesMenuIcon; }
    void setmodulesMenuIcon(const QUrl& value);

    bool hasShortcut() const { return _hasShortcut; }
    void sethasShortcut(bool value);

    /// Position in the shortcuts bar, ascending.
    qint64 shortcutIndex() const { return _shortcutIndex; }
    void setshortcutIndex(qint64 value);

    /// Item of the shortcuts bar, which hands it the plug-in as `tarnelExtensionPlugin`.
    QUrl shortcutQmlItemUrl() const { return _shortcutQmlItemUrl; }
    void setshortcutQmlItemUrl(const QUrl& value);

    // Defaults of the extension interface.
    QString jsonTag() const override;
    QJsonObject exportToJson() const override;
    void loadFromJson(const QJsonObject& json, QList<JsonDocumentError>& errors) override;
    void onSystemDocumentReady() override;
    void onSystemDocumentCleared() override;
    bool canAddUndoRedoOnInstanceDeletion() const override;
    void addUndoRedoOnInstanceDeletion(QUndoStack* stack, SystemView* view, SystemViewBaseInstance* instance) override;
    /// Tells every view instance, then deletes them all.
    void onApplicationAboutToQuit() override;
    void onApplicationCrashed() override;
    void onApplicationKilled() override;
    void onSystemSleep() override;
    void onSystemWake() override;

    /// Whether secondary windows are placed at an offset from the active window.
    virtual bool offsetSecondaryWindows() const;
    virtual QPoint secondaryWindowOffset() const;
    /// Whether secondary windows get secondaryWindowOverriddenSize() (when valid).
    virtual bool overrideSizeOfSecondaryWindows() const;
    virtual QSize secondaryWindowOverriddenSize() const;

public Q_SLOTS:
    /// Opens the extension on no object.
    void open(const QVariantList& customArguments = {}, bool priorityToPrimaryInstance = false);
    /// Opens the extension on @p object (may be null), reusing a window when the settings ask for it.
    void openWith(QObject* object, const QVariantList& customArguments = {}, bool priorityToPrimaryInstance = false);
    /// Deletes every view instance, closing every window of the extension.
    void clear();

Q_SIGNALS:
    void nameChanged();
    void allowsMultipleInstancesChanged();
    void distinguishesBetweenPrimaryAndSecondaryInstancesChanged();
    void onlyOneInstancePerObjectChanged();
    void isInModulesMenuChanged();
    void modulesMenuLabelChanged();
    void modulesMenuIconChanged();
    void hasShortcutChanged();
    void shortcutIndexChanged();
    void shortcutQmlItemUrlChanged();

protected:
    /// A view instance whose window is created but not shown, or null after logging why.
    virtual AbstractTarnelModuleViewInstance* _createViewInstance(bool isPrimary) = 0;

private Q_SLOTS:
    void _onViewInstanceDestroyed();

private:
    Q_DISABLE_COPY_MOVE(AbstractTarnelModulePlugin)

    void _reopen(AbstractTarnelModuleViewInstance* instance, QObject* object, const QVariantList& customArguments);
    void _trackOpening();
    void _placeSecondaryWindow(AbstractTarnelModuleViewInstance* instance);
    template<typename Notification>
    void _relay(Notification notification);

    QString _name;
    bool _allowsMultipleInstances = false;
    bool _distinguishesBetweenPrimaryAndSecondaryInstances = false;
    bool _onlyOneInstancePerObject = false;
    ZqCustomItemListModel<AbstractTarnelModuleViewInstance> _instances;
    bool _isInModulesMenu = true;
    QString _modulesMenuLabel;
    QUrl _modulesMenuIcon;
    bool _hasShortcut = false;
    qint64 _shortcutIndex = 0;
    QUrl _shortcutQmlItemUrl;
};

#endif // ABSTRACTTARNELMODULEPLUGIN_H
