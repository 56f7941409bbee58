#ifndef SYSTEMVIEWSHORTCUTPLUGIN_H
#define SYSTEMVIEWSHORTCUTPLUGIN_H

#include <QObject>
#include <QString>
#include <QUrl>

#include <TarnelFramework/tarnelframework_export.h>

/// Interface id of system-view shortcut plug-ins, as declared in their Qt plug-in metadata.
#define SystemViewShortcutPlugin_iid "com.orvalink.tarnel.SystemViewShortcutPlugin/1.0"

/**
 * @brief A plug-in that adds a button to the system view's shortcuts bar: the bar
 * loads `qmlItemUrl`, in ascending `indexInList`. Owned by C++.
 */
class TARNELFRAMEWORK_EXPORT SystemViewShortcutPlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(int indexInList READ indexInList NOTIFY indexInListChanged)
    Q_PROPERTY(QUrl qmlItemUrl READ qmlItemUrl NOTIFY qmlItemUrlChanged)

public:
    explicit SystemViewShortcutPlugin(QObject* parent = nullptr);
    ~SystemViewShortcutPlugin() override;

    QString name() const { return _name; }
    void setname(const QString& value);

    int indexInList() const { return _indexInList; }
    void setindexInList(int value);

    QUrl qmlItemUrl() const { return _qmlItemUrl; }
    void setqmlItemUrl(const QUrl& value);

Q_SIGNALS:
    void nameChanged();
    void indexInListChanged();
    void qmlItemUrlChanged();

private:
    Q_DISABLE_COPY_MOVE(SystemViewShortcutPlugin)

    QString _name;
    int _indexInList = 0;
    QUrl _qmlItemUrl;
};

#endif // SYSTEMVIEWSHORTCUTPLUGIN_H
