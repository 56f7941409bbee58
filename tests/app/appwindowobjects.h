#ifndef APPWINDOWOBJECTS_H
#define APPWINDOWOBJECTS_H

// The objects of a window of the program, for the tests that look parts of it up by
// their object names.

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QString>
#include <QStringList>

namespace AppWindowObjects {

// Every object below @p root, visual children and plain children alike, in tree order.
inline QList<QObject*> all(QObject* root)
{
    QList<QObject*> found;
    QSet<QObject*> seen;
    QList<QObject*> pending{root};
    while (!pending.isEmpty()) {
        QObject* object = pending.takeFirst();
        if (object == nullptr || seen.contains(object))
            continue;
        seen.insert(object);
        found.append(object);
        pending.append(object->children());
        if (auto* window = qobject_cast<QQuickWindow*>(object))
            pending.append(window->contentItem());
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems())
                pending.append(child);
        }
    }
    return found;
}

// The first object below @p root called @p objectName, or null.
inline QObject* find(QObject* root, const QString& objectName)
{
    for (QObject* object : all(root)) {
        if (object->objectName() == objectName)
            return object;
    }
    return nullptr;
}

// The texts of a menu's entries in order: "-" for a separator, "?" for an entry not made.
inline QStringList menuEntries(QObject* menu)
{
    QStringList entries;
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        if (item == nullptr)
            entries.append(QStringLiteral("?"));
        else if (QByteArray(item->metaObject()->className()).contains("MenuSeparator"))
            entries.append(QStringLiteral("-"));
        else
            entries.append(item->property("text").toString());
    }
    return entries;
}

} // namespace AppWindowObjects

#endif // APPWINDOWOBJECTS_H
