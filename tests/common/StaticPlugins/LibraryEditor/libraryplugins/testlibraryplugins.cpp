// One library plug-in of the library editor's tests: of the QML kind when
// TEST_LIBRARY_QWIDGET is 0, of the Qt Widgets kind otherwise, named
// TEST_LIBRARY_NAME, at TEST_LIBRARY_INDEX in the plug-in manager's list.
//
// The tests steer and read it through dynamic properties of the plug-in object:
// "acceptedClass" (the class name of the objects canOpen() accepts), "noWidget"
// (createWidget() gives none) and "log" (what the plug-in and its controllers
// were asked, in order).

#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QtPlugin>

#include <TarnelFramework/plugins/basetarnellibrarycontroller.h>
#include <TarnelFramework/plugins/tarnellibraryqmlplugin.h>
#include <TarnelFramework/plugins/tarnellibraryqwidgetplugin.h>

namespace {

void s_testLibraryLog(QObject* plugin, const QString& entry)
{
    if (plugin == nullptr)
        return;
    QStringList log = plugin->property("log").toStringList();
    log.append(entry);
    plugin->setProperty("log", log);
}


QString s_testLibraryObjectName(QObject* object)
{
    if (object == nullptr)
        return QStringLiteral("null");
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : object->objectName();
}

} // namespace

/// Writes what it is asked into its plug-in's log.
class TestLibraryController : public BaseTarnelLibraryController
{
    Q_OBJECT

public:
    TestLibraryController(QObject* plugin, bool isPrimaryWindow, bool leftPanelVisible)
        : BaseTarnelLibraryController(isPrimaryWindow, leftPanelVisible)
        , _plugin(plugin)
    {
        setObjectName(QStringLiteral(TEST_LIBRARY_NAME " controller"));
    }
    ~TestLibraryController() override { s_testLibraryLog(_plugin, QStringLiteral("deleted")); }

    void open(QObject* object, const QVariantList& arguments) override
    {
        s_testLibraryLog(_plugin, QStringLiteral("open %1 %2").arg(s_testLibraryObjectName(object)).arg(arguments.size()));
    }
    void aboutToBeReplaced() override { s_testLibraryLog(_plugin, QStringLiteral("aboutToBeReplaced")); }
    void aboutToBeDeleted() override { s_testLibraryLog(_plugin, QStringLiteral("aboutToBeDeleted")); }

private:
    QPointer<QObject> _plugin;
};

#if TEST_LIBRARY_QWIDGET
class TestLibraryPlugin : public TarnelLibraryQWidgetPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelLibraryQWidgetPlugin_iid FILE "testlibraryplugin.json")
#else
class TestLibraryPlugin : public TarnelLibraryQMLPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelLibraryQMLPlugin_iid FILE "testlibraryplugin.json")
#endif

public:
    TestLibraryPlugin()
    {
        setname(QStringLiteral(TEST_LIBRARY_NAME));
        setindexInList(TEST_LIBRARY_INDEX);
#if !TEST_LIBRARY_QWIDGET
        // Items of the test program's resources.
        setleftSideItemUrl(QUrl(QStringLiteral("qrc:/testlibrary/LeftItem.qml")));
        setcenterItemUrl(QUrl(QStringLiteral("qrc:/testlibrary/CenterItem.qml")));
#endif
    }

    QString uuid() override { return QStringLiteral("test.library." TEST_LIBRARY_NAME); }

    bool canOpen(QObject* object, const QVariantList& arguments) override
    {
        s_testLibraryLog(this, QStringLiteral("canOpen %1 %2").arg(s_testLibraryObjectName(object)).arg(arguments.size()));
        const QByteArray accepted = property("acceptedClass").toByteArray();
        return (object != nullptr) && !accepted.isEmpty() && object->inherits(accepted.constData());
    }

    BaseTarnelLibraryController* createController(bool isPrimaryWindow, bool leftPanelVisible) override
    {
        s_testLibraryLog(this, QStringLiteral("createController %1 %2").arg(isPrimaryWindow).arg(leftPanelVisible));
        return new TestLibraryController(this, isPrimaryWindow, leftPanelVisible);
    }

#if TEST_LIBRARY_QWIDGET
    QWidget* createWidget(BaseTarnelLibraryController* controller, QWidget* parent) override
    {
        s_testLibraryLog(this, QStringLiteral("createWidget %1").arg(s_testLibraryObjectName(controller)));
        if (property("noWidget").toBool())
            return nullptr;
        auto* label = new QLabel(QStringLiteral("Widget view"), parent);
        label->setObjectName(QStringLiteral("testLibraryWidget"));
        return label;
    }
#endif
};

#include "testlibraryplugins.moc"
