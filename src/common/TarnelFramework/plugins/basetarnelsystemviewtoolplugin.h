#ifndef BASETARNELSYSTEMVIEWTOOLPLUGIN_H
#define BASETARNELSYSTEMVIEWTOOLPLUGIN_H

#include <QJsonObject>

#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>

/**
 * @brief Common base of the tool and group-tool plug-ins: whether their instances
 * show their name, and the default data of a new instance.
 */
class TARNELFRAMEWORK_EXPORT BaseTarnelSystemViewToolPlugin : public BaseTarnelSystemViewPlugin
{
    Q_OBJECT

public:
    explicit BaseTarnelSystemViewToolPlugin(QObject* parent = nullptr);
    ~BaseTarnelSystemViewToolPlugin() override;

    /// Whether instances show their name; they show none by default.
    bool canDisplayName() const { return _canDisplayName; }
    void setcanDisplayName(bool value) { _canDisplayName = value; }

    /// Data given to a new instance when its creator asks for the plug-in's default data.
    QJsonObject data() const { return _data; }
    void setdata(const QJsonObject& value) { _data = value; }

private:
    bool _canDisplayName = false;
    QJsonObject _data;
};

#endif // BASETARNELSYSTEMVIEWTOOLPLUGIN_H
