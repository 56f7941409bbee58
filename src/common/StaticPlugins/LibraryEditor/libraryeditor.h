#ifndef LIBRARYEDITOR_H
#define LIBRARYEDITOR_H

#include <QObject>
#include <QQuickWindow>
#include <QString>
#include <QVariantList>

#include <TarnelFramework/plugins/basetarnellibrarycontroller.h>
#include <TarnelFramework/plugins/basetarnellibraryplugin.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief State of one library window, shared by its widgets and its QML part:
 * the window's geometry, title and activity, its left panel, the library plug-in
 * it shows and the controller that plug-in created for it.
 *
 * The editor owns the current controller: it calls aboutToBeReplaced() then
 * aboutToBeDeleted() on it and deletes it when another plug-in is selected, when
 * the plug-in goes away and on clear(). The setters of the geometry and of the
 * left panel's width also copy the value into the current controller, so that a
 * library view always knows its window. Change signals are emitted on real
 * changes only. Owned by its window (never by QML); GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT LibraryEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPrimaryWindow READ isPrimaryWindow NOTIFY isPrimaryWindowChanged)
    Q_PROPERTY(int windowWidth READ windowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(int windowHeight READ windowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY windowTitleChanged)
    Q_PROPERTY(int xPosition READ xPosition NOTIFY xPositionChanged)
    Q_PROPERTY(int yPosition READ yPosition NOTIFY yPositionChanged)
    Q_PROPERTY(bool isActiveWindow READ isActiveWindow NOTIFY isActiveWindowChanged)
    Q_PROPERTY(Qt::WindowStates windowState READ windowState NOTIFY windowStateChanged)
    Q_PROPERTY(bool leftPanelVisible READ leftPanelVisible NOTIFY leftPanelVisibleChanged)
    Q_PROPERTY(int leftPanelWidth READ leftPanelWidth WRITE setleftPanelWidth NOTIFY leftPanelWidthChanged)
    Q_PROPERTY(QQuickWindow* leftPanelWindow READ leftPanelWindow NOTIFY leftPanelWindowChanged)
    Q_PROPERTY(bool displaysQWidget READ displaysQWidget NOTIFY displaysQWidgetChanged)
    Q_PROPERTY(BaseTarnelLibraryPlugin* currentPlugin READ currentPlugin NOTIFY currentPluginChanged)
    Q_PROPERTY(BaseTarnelLibraryController* currentController READ currentController NOTIFY currentControllerChanged)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged)

public:
    static constexpr int DEFAULT_WINDOW_WIDTH = 1280;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 720;
    static constexpr int DEFAULT_LEFT_PANEL_WIDTH = 290;
    static constexpr int PRIMARY_WINDOW_MINIMUM_WIDTH = 1000;
    static constexpr int SECONDARY_WINDOW_MINIMUM_WIDTH = 710;

    explicit LibraryEditor(QObject* parent = nullptr);
    /// Releases the current controller.
    ~LibraryEditor() override;

    bool isPrimaryWindow() const { return _isPrimaryWindow; }
    void setisPrimaryWindow(bool value);

    int windowWidth() const { return _windowWidth; }
    void setwindowWidth(int value);

    int windowHeight() const { return _windowHeight; }
    void setwindowHeight(int value);

    QString windowTitle() const { return _windowTitle; }
    void setwindowTitle(const QString& value);

    int xPosition() const { return _xPosition; }
    void setxPosition(int value);

    int yPosition() const { return _yPosition; }
    void setyPosition(int value);

    bool isActiveWindow() const { return _isActiveWindow; }
    void setisActiveWindow(bool value);

    Qt::WindowStates windowState() const { return _windowState; }
    void setwindowState(Qt::WindowStates value);

    /// Whether the window has its left panel (title, plug-in selector, the plug-in's left item).
    bool leftPanelVisible() const { return _leftPanelVisible; }
    void setleftPanelVisible(bool value);

    int leftPanelWidth() const { return _leftPanelWidth; }
    void setleftPanelWidth(int value);

    /// The Qt Quick window that draws the QML part; null once it is destroyed.
    QQuickWindow* leftPanelWindow() const { return _leftPanelWindow; }
    void setleftPanelWindow(QQuickWindow* value);

    /// A plug-in of the Qt Widgets kind is shown.
    bool displaysQWidget() const;

    BaseTarnelLibraryPlugin* currentPlugin() const { return _currentPlugin; }
    /// The controller that the current plug-in created for this window; may be null.
    BaseTarnelLibraryController* currentController() const { return _currentController; }

    /// The window is active and not minimised.
    bool isVisible() const;

    /// The last object that asked the QML part to cover the whole window; null once destroyed.
    QObject* expandQmlViewLastRequester() const { return _expandQmlViewLastRequester; }

    /// 1000 for a primary window, 710 for a secondary one.
    int windowMinimumWidth() const;

    /**
     * @brief Sets up a new window: the left panel and its width (290, or 0 without
     * panel) and the width, then selects the first library plug-in, if any, and
     * opens its controller on no object.
     */
    void init(bool isPrimaryWindow);

    /// Selects @p plugin (its controller opened on no object) and reports the choice.
    Q_INVOKABLE void selectPlugin(BaseTarnelLibraryPlugin* plugin);

    /**
     * @brief Shows @p object in the first library plug-in, in the plug-in manager's
     * order, that can open it with @p arguments; nothing when none can.
     */
    void open(QObject* object, const QVariantList& arguments);

    /// Asks the window to raise the QML part over its whole surface, on behalf of @p requester.
    Q_INVOKABLE void expandQmlView(QObject* requester);
    /// Puts the QML part back over the left panel, if @p requester asked last or nobody is recorded.
    Q_INVOKABLE void resetQmlView(QObject* requester);

    /// Forgets the current plug-in and deletes its controller.
    void clear();

Q_SIGNALS:
    void isPrimaryWindowChanged();
    void windowWidthChanged();
    void windowHeightChanged();
    void windowTitleChanged(const QString& value);
    void xPositionChanged();
    void yPositionChanged();
    void isActiveWindowChanged();
    void windowStateChanged();
    void leftPanelVisibleChanged();
    void leftPanelWidthChanged();
    void leftPanelWindowChanged();
    void displaysQWidgetChanged();
    void currentPluginChanged();
    void currentControllerChanged();
    void isVisibleChanged();
    void expandQmlViewLastRequesterChanged();

    /// Asks the window to grow by @p width pixels (the QML part, when its left panel is widened).
    void adjustWindowWidthBy(int width);
    void closeWindow();
    void expandLeftPanelOverQWidget();
    void resetLeftPanel();

protected:
    void setexpandQmlViewLastRequester(QObject* value);

private Q_SLOTS:
    void _onCurrentPluginDestroyed();
    void _onCurrentControllerDestroyed();
    void _onLeftPanelWindowDestroyed();
    void _onExpandQmlViewLastRequesterDestroyed();

private:
    Q_DISABLE_COPY_MOVE(LibraryEditor)

    void _setcurrentPlugin(BaseTarnelLibraryPlugin* plugin, bool openController);
    void _setcurrentController(BaseTarnelLibraryController* controller);

    bool _isPrimaryWindow = true;
    int _windowWidth = DEFAULT_WINDOW_WIDTH;
    int _windowHeight = DEFAULT_WINDOW_HEIGHT;
    QString _windowTitle;
    int _xPosition = 0;
    int _yPosition = 0;
    bool _isActiveWindow = false;
    Qt::WindowStates _windowState = Qt::WindowNoState;
    bool _leftPanelVisible = true;
    int _leftPanelWidth = DEFAULT_LEFT_PANEL_WIDTH;
    QQuickWindow* _leftPanelWindow = nullptr;
    BaseTarnelLibraryPlugin* _currentPlugin = nullptr;
    BaseTarnelLibraryController* _currentController = nullptr;
    QObject* _expandQmlViewLastRequester = nullptr;
};

#endif // LIBRARYEDITOR_H
