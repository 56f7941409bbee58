// Opens a gallery of the design kit in a window, with the kits registered as the tests
// register them, so that a developer can look at every control:
//
//     designkit_gallery [gallery.qml]
//
// Without an argument it opens the committed gallery of the source tree.

#include <QGuiApplication>
#include <QQuickView>

#include "designkitregistration.h"

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    registerDesignKitTestTypes();

    const QStringList arguments = app.arguments();
    const QUrl gallery = arguments.size() > 1 ? QUrl::fromUserInput(arguments.at(1), QDir::currentPath())
                                              : DesignKitFiles::galleryUrl();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setTitle(QStringLiteral("Design kit gallery - %1").arg(gallery.toDisplayString()));
    view.setSource(gallery);
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(1280, 900);
    view.show();
    return app.exec();
}
