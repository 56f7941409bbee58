#ifndef BASECUSTOMLOADER_H
#define BASECUSTOMLOADER_H

#include <QMetaObject>
#include <QtQuick/private/qquickloader_p.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A Qt Quick loader that loads asynchronously and hands every new item to
 * `_onItemChanged()`: the base of the loaders that pass data to the item they load.
 */
class TARNELFRAMEWORK_EXPORT BaseCustomLoader : public QQuickLoader
{
    Q_OBJECT

public:
    explicit BaseCustomLoader(QQuickItem* parent = nullptr);
    ~BaseCustomLoader() override;

protected Q_SLOTS:
    /// Called whenever the loaded item changes (loaded, replaced or cleared).
    virtual void _onItemChanged() = 0;

private:
    Q_DISABLE_COPY_MOVE(BaseCustomLoader)

    QMetaObject::Connection _itemChangedConnection;
};

#endif // BASECUSTOMLOADER_H
