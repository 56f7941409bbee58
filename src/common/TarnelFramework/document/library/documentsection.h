#ifndef DOCUMENTSECTION_H
#define DOCUMENTSECTION_H

#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class PackageOrClass;
class ZqConcatenateListsProxyModel;

Q_MOC_INCLUDE(<TarnelFramework/document/library/packageorclass.h>)

/**
 * @brief One section of the details view of a package or class: a header and
 * the blocks shown under it.
 *
 * `name` identifies the section; `title` is the header text and equals the
 * name until settitle() is called. `count` is the number of items shown,
 * never negative. `packageOrClass` is observed: it becomes null when that
 * object is destroyed.
 *
 * Sections are owned by whoever asked for them (PackageOrClass::getSections).
 * Native ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT DocumentSection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(PackageOrClass* packageOrClass READ packageOrClass NOTIFY packageOrClassChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(qsizetype count READ count NOTIFY countChanged)
    Q_PROPERTY(bool displayCount READ displayCount NOTIFY displayCountChanged)

public:
    DocumentSection(const QString& name, PackageOrClass* packageOrClass, QObject* parent = nullptr);
    ~DocumentSection() override;

    const QString& name() const { return _name; }
    void setname(const QString& value);

    PackageOrClass* packageOrClass() const { return _packageOrClass; }
    /// Follows the destruction of the new object instead of the previous one.
    void setpackageOrClass(PackageOrClass* value);

    const QString& title() const { return _title; }
    void settitle(const QString& value);

    bool displayCount() const { return _displayCount; }
    void setdisplayCount(bool value);

    qsizetype count() const { return _count; }
    bool isEmpty() const { return _count == 0; }

    /// Adds the section's blocks, in display order, as sources of @p list (must not be null).
    virtual void addBlocksToList(ZqConcatenateListsProxyModel* list) = 0;

Q_SIGNALS:
    void nameChanged(const QString& value);
    void packageOrClassChanged(PackageOrClass* value);
    void titleChanged(const QString& value);
    void displayCountChanged(bool value);
    void isEmptyChanged(bool value);
    void countChanged(qsizetype value);

protected:
    /// A negative @p value counts as 0; isEmptyChanged precedes countChanged when emptiness flips.
    void _setcount(qsizetype value);

private Q_SLOTS:
    void _onpackageOrClassDestroyed();

private:
    QString _name;
    PackageOrClass* _packageOrClass = nullptr;
    QString _title;
    bool _displayCount = false;
    qsizetype _count = 0;
};

#endif // DOCUMENTSECTION_H
