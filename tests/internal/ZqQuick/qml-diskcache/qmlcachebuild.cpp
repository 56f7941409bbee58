// One program built twice, the builds differing only in a component that an
// unchanged file aliases into: run one after the other with one home, the
// second must not take what the first compiled. Prints what the alias reads.

#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>

#include <ZqQuick/misc/zqqmlutils.h>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmlcachebuild"));
    const QString folder = ZqQmlUtils::useDiskCacheOfThisBuild();
    std::printf("cache %s\n", qPrintable(folder));

    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qmlcachebuild/Main.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        std::printf("error %s\n", qPrintable(component.errorString()));
        return 2;
    }
    QVariant read;
    QMetaObject::invokeMethod(object.get(), "read", Q_RETURN_ARG(QVariant, read));
    std::printf("read %s\n", qPrintable(read.toString()));
    return 0;
}
