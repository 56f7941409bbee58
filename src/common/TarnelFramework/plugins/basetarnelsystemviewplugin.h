#ifndef BASETARNELSYSTEMVIEWPLUGIN_H
#define BASETARNELSYSTEMVIEWPLUGIN_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <TarnelFramework/plugins/tarnelsystemviewplugintype.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemViewBaseInstance;

/**
 * @brief Common base of the class, tool and group-tool plug-ins of system views.
 *
 * Describes how the plug-in is offered in the system view toolbar (group,
 * position, icon, warning, and optionally the description of its group), what
 * its instances may do, and which drag keys its toolbar item carries. The
 * concrete plug-in sets the values in its constructor; QML reads them.
 * Owned by C++; GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseTarnelSystemViewPlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TarnelSystemViewPluginType::Value type READ type CONSTANT)
    Q_PROPERTY(QStringList dragKeys READ dragKeys CONSTANT)
    Q_PROPERTY(bool isUsableInPatterns READ isUsableInPatterns WRITE setisUsableInPatterns NOTIFY isUsableInPatternsChanged)
    Q_PROPERTY(bool isInToolbar READ isInToolbar NOTIFY isInToolbarChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QUrl toolbarIcon READ toolbarIcon NOTIFY toolbarIconChanged)
    Q_PROPERTY(QString toolbarWarning READ toolbarWarning NOTIFY toolbarWarningChanged)
    Q_PROPERTY(uint toolbarGroup READ toolbarGroup NOTIFY toolbarGroupChanged)
    Q_PROPERTY(int toolbarIndexInGroup READ toolbarIndexInGroup NOTIFY toolbarIndexInGroupChanged)

public:
    explicit BaseTarnelSystemViewPlugin(QObject* parent = nullptr);
    ~BaseTarnelSystemViewPlugin() override;

    bool isUsableInPatterns() const { return _isUsableInPatterns; }
    void setisUsableInPatterns(bool value);

    bool isInToolbar() const { return _isInToolbar; }
    void setisInToolbar(bool value);

    /// Display name; also the name of the instances created from a tool.
    QString name() const { return _name; }
    void setname(const QString& value);

    QUrl toolbarIcon() const { return _toolbarIcon; }
    void settoolbarIcon(const QUrl& value);

    QString toolbarWarning() const { return _toolbarWarning; }
    void settoolbarWarning(const QString& value);

    /// Identifier of the toolbar group of the plug-in.
    uint toolbarGroup() const { return _toolbarGroup; }
    void settoolbarGroup(uint value);

    int toolbarIndexInGroup() const { return _toolbarIndexInGroup; }
    void settoolbarIndexInGroup(int value);

    /// Whether the plug-in also describes its toolbar group (the first to do so wins).
    bool definesToolbarGroup() const { return _definesToolbarGroup; }
    void setdefinesToolbarGroup(bool value) { _definesToolbarGroup = value; }

    QString toolbarGroupName() const { return _toolbarGroupName; }
    void settoolbarGroupName(const QString& value) { _toolbarGroupName = value; }

    QUrl toolbarGroupIcon() const { return _toolbarGroupIcon; }
    void settoolbarGroupIcon(const QUrl& value) { _toolbarGroupIcon = value; }

    /// Parent of the described group; 0 puts it at the first level.
    uint toolbarGroupParent() const { return _toolbarGroupParent; }
    void settoolbarGroupParent(uint value) { _toolbarGroupParent = value; }

    int toolbarGroupIndexInParent() const { return _toolbarGroupIndexInParent; }
    void settoolbarGroupIndexInParent(int value) { _toolbarGroupIndexInParent = value; }

    bool canOpenLibrary() const { return _canOpenLibrary; }
    void setcanOpenLibrary(bool value) { _canOpenLibrary = value; }

    bool canOpenCodeGeneration() const { return _canOpenCodeGeneration; }
    void setcanOpenCodeGeneration(bool value) { _canOpenCodeGeneration = value; }

    bool canOpenPalette() const { return _canOpenPalette; }
    void setcanOpenPalette(bool value) { _canOpenPalette = value; }

    bool canBeLocked() const { return _canBeLocked; }
    void setcanBeLocked(bool value) { _canBeLocked = value; }

    /// QML item that draws the instances; a built-in item when invalid.
    QUrl systemViewItemUrl() const { return _systemViewItemUrl; }
    void setsystemViewItemUrl(const QUrl& value) { _systemViewItemUrl = value; }

    /// QML item of the instances' palette, used when canOpenPalette is true.
    QUrl paletteUrl() const { return _paletteUrl; }
    void setpaletteUrl(const QUrl& value) { _paletteUrl = value; }

    virtual TarnelSystemViewPluginType::Value type() const = 0;
    /// Keys of a drag started from the toolbar item; the basic-instance key by default.
    virtual QStringList dragKeys() const;
    virtual bool willCreateAgentInstance() const;
    virtual bool willCreatePureAgentInstance() const;
    /// The plug-in's identifier: a tool family, or the class UUID of a class plug-in.
    virtual QString uuid() const = 0;
    /// Whether the plug-in opens a dropped file or link; none by default.
    virtual bool canOpenUrl(const QUrl& url) const;
    /// Hands @p urls to @p instance, created from this plug-in for them.
    virtual void openUrls(SystemViewBaseInstance* instance, const QList<QUrl>& urls) = 0;

Q_SIGNALS:
    void isUsableInPatternsChanged();
    void isInToolbarChanged();
    void nameChanged();
    void toolbarIconChanged();
    void toolbarWarningChanged();
    void toolbarGroupChanged();
    void toolbarIndexInGroupChanged();

private:
    Q_DISABLE_COPY_MOVE(BaseTarnelSystemViewPlugin)

    bool _isUsableInPatterns = true;
    bool _isInToolbar = true;
    QString _name;
    QUrl _toolbarIcon;
    QString _toolbarWarning;
    uint _toolbarGroup = 1;
    int _toolbarIndexInGroup = 0;

    bool _definesToolbarGroup = false;
    QString _toolbarGroupName;
    QUrl _toolbarGroupIcon;
    uint _toolbarGroupParent = 0;
    int _toolbarGroupIndexInParent = 0;
    bool _canOpenLibrary = false;
    bool _canOpenCodeGeneration = false;
    bool _canOpenPalette = false;
    bool _canBeLocked = false;
    QUrl _systemViewItemUrl;
    QUrl _paletteUrl;
};

#endif // BASETARNELSYSTEMVIEWPLUGIN_H
