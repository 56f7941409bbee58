#ifndef DESIGNKITREGISTRATION_H
#define DESIGNKITREGISTRATION_H

#include <QDir>
#include <QObject>
#include <QQuickItem>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

#include "wrappertestsupport.h"

// The files of the design kit as QML sees them in the tests: the kit's resource
// folders, listed so that a test can walk every type that exists.
class DesignKitFiles : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Type names of the QML files of a resource folder (":/qml/Tarnel/UI/Sketch" or its "impl").
    Q_INVOKABLE static QStringList typeNames(const QString& folder)
    {
        QStringList names;
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
        for (const QString& file : files)
            names.append(file.chopped(4));
        return names;
    }

    /// Object names of everything below root, visual children and plain children alike, in one
    /// walk: looking each name up from QML walks the whole gallery once per name.
    Q_INVOKABLE static QStringList objectNames(QObject* root)
    {
        QSet<QString> names;
        QSet<QObject*> seen;
        QList<QObject*> pending{root};
        while (!pending.isEmpty()) {
            QObject* object = pending.takeLast();
            if (!object || seen.contains(object))
                continue;
            seen.insert(object);
            if (!object->objectName().isEmpty())
                names.insert(object->objectName());
            pending.append(object->children());
            if (auto* item = qobject_cast<QQuickItem*>(object)) {
                for (QQuickItem* child : item->childItems())
                    pending.append(child);
            }
        }
        return QStringList(names.cbegin(), names.cend());
    }

    /// The committed gallery of the kit, read from the source tree.
    Q_INVOKABLE static QUrl galleryUrl() { return QUrl::fromLocalFile(QStringLiteral(DESIGNKIT_GALLERY_FILE)); }
};

// Registers the kits as the application's UI module does: the component library, the
// sketch kit with its native types, the rich-text library and the framework types the
// wrappers use, the design kit, then the ".impl" wrappers that exist.
inline void registerDesignKitTestTypes()
{
    ZqQuick::registerTypes();
    ZqSketchQuick::registerTypes(true);
    registerWrapperFrameworkTypes();
    TarnelUISketchQml::registerTypes();
    const QString implFolder = QStringLiteral(":/qml/Tarnel/UI/Sketch/impl");
    for (const QString& name : DesignKitFiles::typeNames(implFolder)) {
        const QUrl url(QStringLiteral("qrc:/qml/Tarnel/UI/Sketch/impl/%1.qml").arg(name));
        qmlRegisterType(url, "Tarnel.UI.Sketch.impl", 1, 0, qPrintable(name));
    }
    qmlRegisterSingletonType<DesignKitFiles>("DesignKitTest", 1, 0, "DesignKitFiles",
                                             [](QQmlEngine*, QJSEngine*) -> QObject* { return new DesignKitFiles; });
}

#endif // DESIGNKITREGISTRATION_H
