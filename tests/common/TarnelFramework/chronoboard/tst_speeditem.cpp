// Quick tests of the replay-speed selector. The UI module that registers the kit in the
// application is not part of the test, so the set-up registers the files the selector
// uses from the library's resources under the same module names.

#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/zqquick.h>

#include <TarnelFramework/chronoboard/qmlsortfilterspeeds.h>
#include <TarnelFramework/chronoboard/speed.h>
#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/ui/misc/uisettings.h>

namespace {

void s_registerSpeedItemFiles(const char* uri, const char* folder, std::initializer_list<const char*> names,
                              bool singletons)
{
    for (const char* name : names) {
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        if (singletons)
            qmlRegisterSingletonType(url, uri, 1, 0, name);
        else
            qmlRegisterType(url, uri, 1, 0, name);
    }
}

} // namespace

// Builds speed lists for the tests: speeds cannot be created in QML.
class SpeedLists : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// A new list holding speeds of @p values; the list owns them and belongs to
    /// this object.
    Q_INVOKABLE QObject* makeList(const QList<double>& values)
    {
        auto* list = new ZqCustomItemListModel<Speed>(this);
        for (double value : values)
            list->append(new Speed(value, list));
        return list;
    }

    /// Appends a speed of @p value to a list made by makeList().
    Q_INVOKABLE QObject* appendSpeed(QObject* list, double value)
    {
        auto* model = dynamic_cast<ZqCustomItemListModel<Speed>*>(list);
        if (model == nullptr)
            return nullptr;
        auto* speed = new Speed(value, model);
        model->append(speed);
        return speed;
    }

    /// Removes and deletes @p item from a list made by makeList().
    Q_INVOKABLE void removeItem(QObject* list, QObject* item)
    {
        auto* speed = qobject_cast<Speed*>(item);
        if (auto* model = dynamic_cast<ZqCustomItemListModel<Speed>*>(list)) {
            model->remove(speed);
            delete speed; // the speed lists own their speeds
        }
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Q_UNUSED(engine)
        ZqQuick::registerTypes();
        // The theme imports the framework's own module.
        qmlRegisterSingletonType<Temporality>("OrvalinkTarnel", 1, 0, "Temporality", &Temporality::qmlSingleton);
        s_registerSpeedItemFiles("OrvalinkTarnel.UI", "OrvalinkTarnel/UI",
                                 {"TarnelTheme", "TarnelFont", "OrvtarnelFont", "OrvsystemFont", "OrvtoolsFont"}, true);
        s_registerSpeedItemFiles("OrvalinkTarnel.UI", "OrvalinkTarnel/UI",
                                 {"ShadowedRectangle", "BaseComboBox", "DarkComboBox", "DarkObjectComboBox"}, false);
        qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);

        qmlRegisterType<QmlSortFilterSpeeds>("Tarnel.UI", 1, 0, "SortFilterSpeeds");
        qmlRegisterUncreatableType<Speed>("Tarnel.UI", 1, 0, "Speed", QStringLiteral("Internal class"));
        s_registerSpeedItemFiles("Tarnel.UI", "Tarnel/UI", {"SpeedItem"}, false);

        qmlRegisterSingletonInstance("SpeedItemTest", 1, 0, "SpeedLists", &_speedLists);
    }

private:
    SpeedLists _speedLists;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_speeditem, Setup)

#include "tst_speeditem.moc"
