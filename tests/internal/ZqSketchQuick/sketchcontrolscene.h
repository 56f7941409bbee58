/*
 * Compiles a QML snippet wrapped in a root Item, shows it in its own window and finds objects in
 * it by objectName. Construction loads and shows the scene, and a test then checks isReady()
 * before calling item(), which dereferences root.
 */
#ifndef SKETCHCONTROLSCENE_H
#define SKETCHCONTROLSCENE_H

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// A 400 × 300 window holding the QML items of @p body, loaded in an engine
// that imports QtQuick, QtQuick.Templates as T, ZqSketchQuick and @p imports.
struct SketchControlScene
{
    explicit SketchControlScene(const QByteArray& body, const QSize& size = QSize(400, 300),
                                const QByteArray& imports = QByteArray())
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Templates as T\nimport ZqSketchQuick\n" + imports
                              + "\nItem {\n" + body + "\n}",
                          QUrl(QStringLiteral("qrc:/sketchcontrolscene.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // After a failed load the window is never shown; isReady() tests root first, so it returns
        // false at once instead of waiting for activation.
        if (root == nullptr) {
            qWarning() << component.errors();
            return;
        }
        window.resize(size);
        root->setSize(size);
        root->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
    }

    bool isReady() { return root != nullptr && QTest::qWaitForWindowActive(&window); }

    template <typename T>
    T* item(const char* name) const
    {
        return root->findChild<T*>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order, so root goes before the window showing it and the
    // engine that created it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

#endif // SKETCHCONTROLSCENE_H
