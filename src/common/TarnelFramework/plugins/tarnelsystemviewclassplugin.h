#ifndef TARNELSYSTEMVIEWCLASSPLUGIN_H
#define TARNELSYSTEMVIEWCLASSPLUGIN_H

#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>

class Class;
class SystemDocument;
class SystemViewClassInstance;
class SystemViewClassInstanceController;

/// Interface id of system-view class plug-ins, as declared in their Qt plug-in metadata.
#define TarnelSystemViewClassPlugin_iid "com.orvalink.tarnel.SystemViewClassPlugin/1.0"

/**
 * @brief A system-view plug-in that contributes one library class, whose instances
 * are placed as class instances and may each get a controller from the plug-in.
 *
 * Its identity, drag keys and agent flags come from the class, which must never
 * be null. Instances may open the library by default.
 */
class TARNELFRAMEWORK_EXPORT TarnelSystemViewClassPlugin : public BaseTarnelSystemViewPlugin
{
    Q_OBJECT

public:
    explicit TarnelSystemViewClassPlugin(QObject* parent = nullptr);
    ~TarnelSystemViewClassPlugin() override;

    TarnelSystemViewPluginType::Value type() const override;
    /// The agent-instance key when the class makes agents by default, else the basic-instance key.
    QStringList dragKeys() const override;
    bool willCreateAgentInstance() const override;
    /// True when the class makes agents by default and instances cannot change that.
    bool willCreatePureAgentInstance() const override;
    /// The class's UUID.
    QString uuid() const override;

    /// The library class contributed by the plug-in; never null. Every document gets a copy of it, made from
    /// its JSON, which is kept from one document to the next until the class signals a change (see
    /// SystemDocument): a plug-in that edits its class afterwards does it through changes the class signals
    /// (moving an attribute or a service is not one).
    virtual Class* classObject() const = 0;
    /// Hands @p urls to the controller of a class instance (none: ignored); any other instance gives a warning.
    void openUrls(SystemViewBaseInstance* instance, const QList<QUrl>& urls) override;

    QString className() const;
    /// Package path of the class.
    QString package() const;

    /// The controller of @p instance (not null) in @p document, or null when the plug-in needs none.
    SystemViewClassInstanceController* createController(SystemDocument* document, SystemViewClassInstance* instance);

protected:
    virtual SystemViewClassInstanceController* _createController(SystemDocument* document,
                                                                 SystemViewClassInstance* instance) = 0;

    /// The class, asserted.
    Class* _checkedClass() const;
};

#endif // TARNELSYSTEMVIEWCLASSPLUGIN_H
