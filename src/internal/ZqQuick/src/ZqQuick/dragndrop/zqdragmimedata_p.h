#ifndef ZQDRAGMIMEDATA_P_H
#define ZQDRAGMIMEDATA_P_H

// What the drop areas read of a drag's MIME data. Qt Quick's own drag data
// (a QML Drag) is recognised by class name: Qt does not export that class,
// only its inline accessors can be used.

#include <QMimeData>
#include <QStringList>

#include <QtQuick/private/qquickdrag_p.h>

namespace ZqDragMimeData {

inline const QQuickDragMimeData* quickDragData(const QMimeData* mimeData)
{
    if (mimeData == nullptr || !mimeData->inherits("QQuickDragMimeData"))
        return nullptr;
    return static_cast<const QQuickDragMimeData*>(mimeData);
}

/// The QML drag's keys for Qt Quick's drag data, the formats otherwise.
inline QStringList keys(const QMimeData* mimeData)
{
    if (mimeData == nullptr)
        return {};
    if (const QQuickDragMimeData* quickData = quickDragData(mimeData))
        return quickData->keys();
    return mimeData->formats();
}

/// The QML drag's source for Qt Quick's drag data, null otherwise.
inline QObject* quickSource(const QMimeData* mimeData)
{
    const QQuickDragMimeData* quickData = quickDragData(mimeData);
    return quickData != nullptr ? quickData->source() : nullptr;
}

inline bool hasData(const QMimeData* mimeData)
{
    return mimeData != nullptr && !mimeData->formats().isEmpty();
}

} // namespace ZqDragMimeData

#endif // ZQDRAGMIMEDATA_P_H
