/*
 * Registers C++ types and QML files of the framework with the QML type system, and offers QML a
 * singleton whose factory methods make list models and a request-counting server.
 * registerWrapperFrameworkTypes() has to run before a QML document that imports these modules is
 * loaded, because imports are resolved against what is registered by then. After that, QML imports
 * DesignKitTest 1.0 and calls the factories on WrapperTestSupport. The factories keep no state
 * between calls: each call hands out a new object without a parent, which the QML engine then
 * owns.
 */
#ifndef WRAPPERTESTSUPPORT_H
#define WRAPPERTESTSUPPORT_H

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/models/qmlsortfilter.h>
#include <TarnelFramework/document/models/qmlsortfilterintlistmodel.h>
#include <TarnelFramework/document/models/qmlsortfilterqstringlistmodel.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/quickitems/qmlfontstyleslistmodel.h>
#include <ZqCommon/zqcommon.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/base/zqenumlistmodel.h>

#include "../../../internal/ZqQuick/requestcounter.h"

// An object of a test list, shown by its name.
class WrapperTestItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    // The list that will show the item is passed as the parent, so the item is destroyed with its
    // list.
    WrapperTestItem(const QString& name, QObject* parent)
        : QObject(parent)
        , _name(name)
    {
    }

    QString name() const { return _name; }

private:
    // Set once by the constructor. There is no setter and no change signal, which is what CONSTANT
    // promises to QML bindings.
    QString _name;
};

// Lists and a loopback HTTP server for the wrappers' tests, made from QML.
class WrapperTestSupport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// An item list of objects named @p names, in that order (owned by the caller's engine).
    Q_INVOKABLE static QObject* namedItems(const QStringList& names)
    {
        // No parent is set because the QML engine takes ownership of an object returned from an
        // invokable method only while it has none; with a parent, the list would not be garbage
        // collected.
        auto* list = new ZqCustomItemListModel<WrapperTestItem>();
        // The names {"a", "b"} give two rows, a then b. An empty list gives an empty model, and a
        // repeated name gives a separate item for each occurrence.
        for (const QString& name : names)
            list->append(new WrapperTestItem(name, list));
        return list;
    }

    /// Every IO value type, as the value-type picker lists them (owned by the caller's engine).
    Q_INVOKABLE static QObject* ioValueTypes()
    {
        // Without a parent for the same ownership reason as in namedItems().
        auto* list = new ZqEnumListModel<IOValueType>();
        list->fillWithAllEnumValues();
        return list;
    }

    /// A loopback HTTP server counting the requests it receives (owned by the caller's engine).
    Q_INVOKABLE static QObject* requestCounter() { return new RequestCounter(); }
};

// The framework types the ".impl" wrappers use, under the module names of the application.
inline void registerWrapperFrameworkTypes()
{
    ZqCommon::registerTypes();

    // The text QML reports when a document tries to instantiate one of the next five types; they
    // are registered so that their enum values can be named.
    const QString enumReason = QStringLiteral("enum");
    qmlRegisterUncreatableType<IOValueType>("OrvalinkTarnel", 1, 0, "IOValueType", enumReason);
    qmlRegisterUncreatableType<SystemDocumentColor>("OrvalinkTarnel", 1, 0, "SystemDocumentColor", enumReason);
    qmlRegisterUncreatableType<SystemDocumentColorUsage>("OrvalinkTarnel", 1, 0, "SystemDocumentColorUsage", enumReason);
    qmlRegisterUncreatableType<SystemDocumentIcon>("OrvalinkTarnel", 1, 0, "SystemDocumentIcon", enumReason);
    qmlRegisterUncreatableType<ApplicationTheme>("OrvalinkTarnel", 1, 0, "ApplicationTheme", enumReason);
    // A provider function is registered, not an object: the engine calls it when the singleton is
    // first used.
    qmlRegisterSingletonType<TarnelUtils>("OrvalinkTarnel", 1, 0, "TarnelUtils", &TarnelUtils::qmlSingleton);
    qmlRegisterSingletonType<SystemDocumentHandler>("OrvalinkTarnel", 1, 0, "SystemDocumentHandler",
                                                    &SystemDocumentHandler::qmlSingleton);

    const char* uiUri = "OrvalinkTarnel.UI";
    for (const char* name : {"TarnelTheme", "TarnelFont", "OrvtarnelFont", "OrvsystemFont"}) {
        const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
        qmlRegisterSingletonType(url, uiUri, 1, 0, name);
    }
    // Ordinary components, instantiated at each use, hence the other registration call.
    for (const char* name : {"ShadowedRectangle", "ShadowedCircle"}) {
        const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
        qmlRegisterType(url, uiUri, 1, 0, name);
    }
    qmlRegisterSingletonType<UISettings>(uiUri, 1, 0, "UISettings", &UISettings::qmlSingleton);
    qmlRegisterType<QmlFontStylesListModel>(uiUri, 1, 0, "FontStylesListModel");
    qmlRegisterType<QmlSortFilter>(uiUri, 1, 0, "SortFilter");
    qmlRegisterType<QmlSortFilterIntListModel>(uiUri, 1, 0, "SortFilterIntListModel");
    qmlRegisterType<QmlSortFilterQStringListModel>(uiUri, 1, 0, "SortFilterQStringListModel");

    qmlRegisterType<SystemViewThemePalette>("Tarnel.SystemView.impl", 1, 0, "SystemViewThemePalette");
    qmlRegisterSingletonType<SystemViewUtils>("Tarnel.SystemView.impl", 1, 0, "SystemViewUtils",
                                              &SystemViewUtils::qmlSingleton);
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/SystemViewTheme.qml")), "Tarnel.SystemView",
                             1, 0, "SystemViewTheme");

    // The provider makes a new object for each engine that asks, and that engine deletes it.
    qmlRegisterSingletonType<WrapperTestSupport>("DesignKitTest", 1, 0, "WrapperTestSupport",
                                                 [](QQmlEngine*, QJSEngine*) -> QObject* { return new WrapperTestSupport; });
}

#endif // WRAPPERTESTSUPPORT_H
