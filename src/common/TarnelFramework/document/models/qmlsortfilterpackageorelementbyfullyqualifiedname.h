#ifndef QMLSORTFILTERPACKAGEORELEMENTBYFULLYQUALIFIEDNAME_H
#define QMLSORTFILTERPACKAGEORELEMENTBYFULLYQUALIFIEDNAME_H

#include <TarnelFramework/document/models/qmlsearchsortfilterproxymodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief QML search proxy over library elements, searched and sorted by their
 * fully qualified names; other objects search as an empty text.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterPackageOrElementByFullyQualifiedName : public QmlSearchSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QmlSortFilterPackageOrElementByFullyQualifiedName(QObject* parent = nullptr);
    ~QmlSortFilterPackageOrElementByFullyQualifiedName() override;

protected:
    QString _getString(QObject* object) const override;
};

#endif // QMLSORTFILTERPACKAGEORELEMENTBYFULLYQUALIFIEDNAME_H
