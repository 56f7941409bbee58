#ifndef BASETARNELLIBRARYPLUGIN_H
#define BASETARNELLIBRARYPLUGIN_H

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <TarnelFramework/plugins/tarnellibraryplugintype.h>
#include <TarnelFramework/tarnelframework_export.h>

class BaseTarnelLibraryController;

/// Interface ids of library plug-ins, as declared in their Qt plug-in metadata.
#define TarnelLibraryQMLPlugin_iid "com.orvalink.tarnel.LibraryQMLPlugin/1.0"
#define TarnelLibraryQWidgetPlugin_iid "com.orvalink.tarnel.LibraryQWidgetPlugin/1.0"

/**
 * @brief Base of the library plug-ins: one view of the library editor.
 *
 * The plug-in names its view, says which objects it shows (canOpen) and creates
 * one controller per editor window. The editor lists the plug-ins in ascending
 * `indexInList` and asks them in that order. Properties are set by the concrete
 * plug-in and read-only for QML; owned by C++.
 */
class TARNELFRAMEWORK_EXPORT BaseTarnelLibraryPlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TarnelLibraryPluginType::Value type READ type CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(int indexInList READ indexInList NOTIFY indexInListChanged)
    Q_PROPERTY(QUrl leftSideItemUrl READ leftSideItemUrl NOTIFY leftSideItemUrlChanged)

public:
    explicit BaseTarnelLibraryPlugin(QObject* parent = nullptr);
    ~BaseTarnelLibraryPlugin() override;

    /// Text in the editor's plug-in selector.
    QString name() const { return _name; }
    void setname(const QString& value);

    /// Sort key of the plug-in manager's list, ascending.
    int indexInList() const { return _indexInList; }
    void setindexInList(int value);

    /// QML component of the editor's left panel, below the plug-in selector.
    QUrl leftSideItemUrl() const { return _leftSideItemUrl; }
    void setleftSideItemUrl(const QUrl& value);

    /// The plug-in's identifier; an empty one keeps the plug-in out of the manager's registry.
    virtual QString uuid() = 0;
    /// Given by the two kinds, not by plug-ins.
    virtual TarnelLibraryPluginType::Value type() const = 0;
    /// Whether this plug-in shows @p object (may be null) with @p arguments.
    virtual bool canOpen(QObject* object, const QVariantList& arguments) = 0;
    /// A new controller without parent for one editor window, owned by the editor; may be null.
    virtual BaseTarnelLibraryController* createController(bool isPrimaryWindow, bool leftPanelVisible) = 0;

Q_SIGNALS:
    void nameChanged();
    void indexInListChanged();
    void leftSideItemUrlChanged();

private:
    Q_DISABLE_COPY_MOVE(BaseTarnelLibraryPlugin)

    QString _name;
    int _indexInList = 0;
    QUrl _leftSideItemUrl;
};

#endif // BASETARNELLIBRARYPLUGIN_H
