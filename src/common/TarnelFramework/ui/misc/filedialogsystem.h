#ifndef FILEDIALOGSYSTEM_H
#define FILEDIALOGSYSTEM_H

#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief QML-creatable wrapper of the platform's "open file" and "choose folder"
 * dialogs. open() blocks in the dialog's own event loop, then emits urlChosen with the
 * chosen local path (a path, not a URL) or cancel(). Needs a QApplication.
 */
class TARNELFRAMEWORK_EXPORT FileDialogSystem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE settitle NOTIFY titleChanged)
    Q_PROPERTY(QString defaultDirectory READ defaultDirectory WRITE setdefaultDirectory NOTIFY defaultDirectoryChanged)
    Q_PROPERTY(QString filter READ filter WRITE setfilter NOTIFY filterChanged)
    Q_PROPERTY(bool directoryOnly READ directoryOnly WRITE setdirectoryOnly NOTIFY directoryOnlyChanged)

public:
    explicit FileDialogSystem(QObject* parent = nullptr);
    ~FileDialogSystem() override;

    QString title() const { return _title; }
    void settitle(const QString& value);

    QString defaultDirectory() const { return _defaultDirectory; }
    void setdefaultDirectory(const QString& value);

    /// Name filter of the file dialog ("Images (*.png *.svg)"); ignored with directoryOnly.
    QString filter() const { return _filter; }
    void setfilter(const QString& value);

    bool directoryOnly() const { return _directoryOnly; }
    void setdirectoryOnly(bool value);

public Q_SLOTS:
    void open();

Q_SIGNALS:
    void titleChanged();
    void defaultDirectoryChanged();
    void filterChanged();
    void directoryOnlyChanged();
    void urlChosen(QString url);
    void cancel();

private Q_SLOTS:
    void _ontitleDestroyed(QObject* object);
    void _ondefaultDirectoryDestroyed(QObject* object);
    void _onfilterDestroyed(QObject* object);
    void _ondirectoryOnlyDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(FileDialogSystem)

    QString _title;
    QString _defaultDirectory;
    QString _filter;
    bool _directoryOnly = false;
};

#endif // FILEDIALOGSYSTEM_H
