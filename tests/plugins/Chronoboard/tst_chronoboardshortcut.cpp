// The timeline's shortcut in the main window's header, with the program's real QML and
// the build's real plug-ins, on a virtual X display: the shortcuts bar shows it, its
// tooltip names the extension, and a click of the pointer on it opens the timeline
// window (again only brings that window back).

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelmodulequickwindow.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <ZqQuick/misc/zqqmlhotreloader.h>

#include "appwindowobjects.h"
#include "global/tarnel.h"
#include "programwindowload.h"

namespace {

constexpr int TST_SHORTCUT_TIMEOUT_MS = 30000;

QPoint s_shortcutCentre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Moves the pointer over @p window to @p position in a few steps, as a hand does.
void s_shortcutMoveTo(QQuickWindow* window, const QPoint& position)
{
    for (int step = 3; step >= 0; --step) {
        QTest::mouseMove(window, position - QPoint(6 * step, 2 * step));
        QTest::qWait(20);
    }
}

// The open window whose content is the timeline's (its events panel), or null.
TarnelModuleQuickWindow* s_shortcutTimelineWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* moduleWindow = qobject_cast<TarnelModuleQuickWindow*>(window))
            if (AppWindowObjects::find(moduleWindow, QStringLiteral("eventsPanel")) != nullptr)
                return moduleWindow;
    return nullptr;
}

} // namespace

class TstChronoboardShortcut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void clickOpensTheTimelineWindow();

private:
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow* _window = nullptr;
};

void TstChronoboardShortcut::initTestCase()
{
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    PluginManager::instance().addPluginPath(QStringLiteral(CHRONOBOARD_PLUGIN_DIR));
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy viewLoaded(&tarnel, &Tarnel::applicationViewLoaded);
    _engine = loadProgramWindow();
    QVERIFY(!_engine->rootObjects().isEmpty());
    _window = qobject_cast<QQuickWindow*>(_engine->rootObjects().constFirst());
    QVERIFY(_window);
    QTRY_VERIFY_WITH_TIMEOUT(viewLoaded.count() == 1, TST_SHORTCUT_TIMEOUT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!AppWindowObjects::find(_window, QStringLiteral("loadingScreen"))->property("visible").toBool(),
                             TST_SHORTCUT_TIMEOUT_MS);
    if (QObject* crashRecovery = AppWindowObjects::find(_window, QStringLiteral("crashRecoveryPopup")))
        QMetaObject::invokeMethod(crashRecovery, "close");
    // A screen smaller than the full-HD one the window is laid out for first.
    _window->setWidth(1366);
    _window->setHeight(768);
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QTRY_COMPARE_WITH_TIMEOUT(_window->width(), 1366, TST_SHORTCUT_TIMEOUT_MS);
}

void TstChronoboardShortcut::cleanupTestCase()
{
    _engine.reset();
}

void TstChronoboardShortcut::clickOpensTheTimelineWindow()
{
    AbstractTarnelModulePlugin* timeline = nullptr;
    for (AbstractTarnelModulePlugin* plugin : PluginManager::instance().extensionPluginsAsReference())
        if (plugin->uuid() == QStringLiteral("com.orvalink.tarnel.extension.chronoboard"))
            timeline = plugin;
    QVERIFY(timeline != nullptr);
    QVERIFY(timeline->hasShortcut());

    // The shortcut sits in the sub-header bar, handed its plug-in, right of the canvas's.
    QObject* bar = AppWindowObjects::find(_window, QStringLiteral("subHeaderBar"));
    QVERIFY(bar);
    QQuickItem* shortcut = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shortcut = qobject_cast<QQuickItem*>(
                                  AppWindowObjects::find(bar, QStringLiteral("chronoboardExtensionShortcut"))))
                                 != nullptr,
                             TST_SHORTCUT_TIMEOUT_MS);
    QCOMPARE(shortcut->property("tarnelExtensionPlugin").value<AbstractTarnelModulePlugin*>(), timeline);
    auto* button = qobject_cast<QQuickItem*>(AppWindowObjects::find(shortcut, QStringLiteral("extensionShortcutButton")));
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible() && (button->width() > 0), TST_SHORTCUT_TIMEOUT_MS);
    QCOMPARE(button->property("iconText").toString(), QStringLiteral("\ue895"));
    // On the window, once it is laid out for its size.
    const auto inWindow = [&]() {
        return QRectF(0, 0, _window->width(), _window->height())
            .contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
    };
    QTRY_VERIFY_WITH_TIMEOUT(inWindow(), TST_SHORTCUT_TIMEOUT_MS);

    // Hovered, it names the extension; clicked, it opens the timeline window once.
    s_shortcutMoveTo(_window, s_shortcutCentre(button));
    QTRY_VERIFY_WITH_TIMEOUT(button->property("hovered").toBool(), TST_SHORTCUT_TIMEOUT_MS);
    QCOMPARE(button->property("tooltipText").toString(), QStringLiteral("Open Events & Timeline"));
    QCOMPARE(timeline->instancesAsReference().count(), 0);
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, s_shortcutCentre(button));
    QTRY_COMPARE_WITH_TIMEOUT(timeline->instancesAsReference().count(), 1, TST_SHORTCUT_TIMEOUT_MS);
    // The window shows the timeline: its events panel and its player's controls.
    TarnelModuleQuickWindow* timelineWindow = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((timelineWindow = s_shortcutTimelineWindow()) != nullptr, TST_SHORTCUT_TIMEOUT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(timelineWindow->isVisible(), TST_SHORTCUT_TIMEOUT_MS);
    QVERIFY(QTest::qWaitForWindowExposed(timelineWindow));
    QVERIFY(AppWindowObjects::find(timelineWindow, QStringLiteral("playerControls")) != nullptr);

    // A second click brings that window back instead of opening another.
    _window->requestActivate();
    s_shortcutMoveTo(_window, s_shortcutCentre(button));
    QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, s_shortcutCentre(button));
    QTest::qWait(300);
    QCOMPARE(timeline->instancesAsReference().count(), 1);
    timelineWindow->close();
}

QTEST_MAIN(TstChronoboardShortcut)
#include "tst_chronoboardshortcut.moc"
