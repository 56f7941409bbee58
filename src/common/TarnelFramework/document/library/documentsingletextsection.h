#ifndef DOCUMENTSINGLETEXTSECTION_H
#define DOCUMENTSINGLETEXTSECTION_H

#include <QObject>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Section that shows one text property of an object (a description...).
 *
 * Its block list holds a placeholder (DocumentSectionEmptyBlock) followed by
 * at most one DocumentSectionTextBlock, present while the property's text is
 * not empty (count 1) and absent otherwise (count 0). The section follows the
 * property through its notify signal; a property without one is shown as it
 * was at construction, with a warning.
 *
 * The section owns its blocks and deletes them when destroyed. `object` is
 * observed: it becomes null when that object is destroyed.
 */
class TARNELFRAMEWORK_EXPORT DocumentSingleTextSection : public DocumentSection
{
    Q_OBJECT
    Q_PROPERTY(QObject* object READ object NOTIFY objectChanged)
    Q_PROPERTY(QString propertyName READ propertyName CONSTANT)

public:
    /// @p packageOrClass and @p object must not be null, @p propertyName must name a
    /// readable property of @p object (asserted).
    DocumentSingleTextSection(const QString& name, PackageOrClass* packageOrClass, QObject* object,
                              const QString& propertyName, QObject* parent = nullptr);
    ~DocumentSingleTextSection() override;

    QObject* object() const { return _object; }
    /// Replaces the observed object without following the property of the new one.
    void setobject(QObject* value);

    const QString& propertyName() const { return _propertyName; }

    /// Whether a click on the empty section should open a text block (true by default).
    bool forceBlockOnClick() const { return _forceBlockOnClick; }
    void setforceBlockOnClick(bool value);

    AbstractZqCustomItemListModel* list() { return &_list; }
    ZqCustomItemListModel<DocumentSectionBlock>& listAsReference() { return _list; }

    /// Shows a text block while the property is still empty, so that the user can
    /// type into it; the next update that finds the property empty removes it.
    void forceBlock();

    void addBlocksToList(ZqConcatenateListsProxyModel* list) override;

Q_SIGNALS:
    void objectChanged(QObject* value);
    void forceBlockOnClickChanged(bool value);

private Q_SLOTS:
    void _onPropertyChanged();
    void _onobjectDestroyed();

private:
    void _subscribeToProperty();
    void _update(bool force);
    void _useTextBlock();
    void _useEmptyBlock();

    QObject* _object = nullptr;
    const QString _propertyName;
    bool _forceBlockOnClick = true;
    ZqCustomItemListModel<DocumentSectionBlock> _list;
};

#endif // DOCUMENTSINGLETEXTSECTION_H
