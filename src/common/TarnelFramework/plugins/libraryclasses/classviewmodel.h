#ifndef CLASSVIEWMODEL_H
#define CLASSVIEWMODEL_H

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

class DocumentSection;
class DocumentSectionBlock;
class PackageOrClass;

Q_MOC_INCLUDE(<TarnelFramework/document/library/documentsection.h>)
Q_MOC_INCLUDE(<TarnelFramework/document/library/documentsectionblock.h>)
Q_MOC_INCLUDE(<TarnelFramework/document/library/packageorclass.h>)

/**
 * @brief The blocks of the details view of one package or class: the sections the
 * node gives (PackageOrClass::getSections), their blocks in section order as one flat
 * list, and the QML file of each block and of its table-of-contents entry.
 *
 * The model owns the sections: they are deleted when `packageOrClass` changes and when
 * the node is destroyed, which leaves `blocks` empty and `packageOrClass` null.
 * Creatable from QML; `blocks` keeps native ownership. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT ClassViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PackageOrClass* packageOrClass READ packageOrClass WRITE setpackageOrClass NOTIFY
                   packageOrClassChanged)
    Q_PROPERTY(ZqConcatenateListsProxyModel* blocks READ blocks CONSTANT)
    Q_PROPERTY(qsizetype sectionCount READ sectionCount NOTIFY sectionsChanged)

public:
    explicit ClassViewModel(QObject* parent = nullptr);
    ~ClassViewModel() override;

    PackageOrClass* packageOrClass() const { return _packageOrClass; }
    /// Deletes the sections of the previous node and builds those of @p value.
    void setpackageOrClass(PackageOrClass* value);

    ZqConcatenateListsProxyModel* blocks() { return &_blocks; }

    qsizetype sectionCount() const { return _sections.size(); }
    const QList<DocumentSection*>& sections() const { return _sections; }

    /// QML file that shows @p block; empty without node or block.
    Q_INVOKABLE QUrl blockUrl(DocumentSectionBlock* block) const;
    /// QML file of the table-of-contents entry of @p block; empty without node or block.
    Q_INVOKABLE QUrl tableOfContentsEntryUrl(DocumentSectionBlock* block) const;
    /// The section named @p name, or null.
    Q_INVOKABLE DocumentSection* sectionNamed(const QString& name) const;
    /**
     * @brief Index in `blocks` of the first block of the list that holds the block at
     * @p index (a section's placeholder list or its item list); -1 outside the blocks.
     * With listEnd(), it bounds the moves of an item within its own list.
     */
    Q_INVOKABLE qsizetype listStart(qsizetype index) const;
    /// Index in `blocks` just past the last block of the list that holds the block at @p index.
    Q_INVOKABLE qsizetype listEnd(qsizetype index) const;

Q_SIGNALS:
    void packageOrClassChanged(PackageOrClass* value);
    void sectionsChanged();

private Q_SLOTS:
    void _onPackageOrClassGoing();

private:
    void _clear();
    void _build();
    /// [start, end) in `blocks` of the source list that holds @p index; {-1, -1} outside.
    QPair<qsizetype, qsizetype> _sourceRange(qsizetype index) const;

    PackageOrClass* _packageOrClass = nullptr;
    QList<DocumentSection*> _sections;
    ZqConcatenateListsProxyModel _blocks;
};

#endif // CLASSVIEWMODEL_H
