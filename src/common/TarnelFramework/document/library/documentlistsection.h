#ifndef DOCUMENTLISTSECTION_H
#define DOCUMENTLISTSECTION_H

#include <QObject>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Section that shows the items of a list of the document (a class's
 * inputs, its services...): a placeholder block followed by the list's items.
 *
 * `count` follows the source list's count; `displayCount` is true. The section
 * owns only its placeholder; the source list and its items are observed, not
 * owned: once the source list is destroyed the section shows the placeholder
 * alone with a count of 0.
 */
class TARNELFRAMEWORK_EXPORT DocumentListSection : public DocumentSection
{
    Q_OBJECT

public:
    /// @p list must not be null (asserted).
    DocumentListSection(const QString& name, PackageOrClass* packageOrClass, AbstractZqCustomItemListModel* list,
                        QObject* parent = nullptr);
    ~DocumentListSection() override;

    /// The source list, or null once it was destroyed.
    AbstractZqCustomItemListModel* sourceList() const { return _sourceList; }

    void addBlocksToList(ZqConcatenateListsProxyModel* list) override;

private Q_SLOTS:
    void _onSourceListCountChanged();
    void _onSourceListDestroyed();

private:
    ZqCustomItemListModel<DocumentSectionBlock> _list;
    AbstractZqCustomItemListModel* _sourceList = nullptr;
};

#endif // DOCUMENTLISTSECTION_H
