#ifndef TARNELMODULEITEM_H
#define TARNELMODULEITEM_H

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QtQuick/private/qquickevents_p_p.h>

#include <TarnelFramework/plugins/tarnelmodule.h>
#include <TarnelFramework/tarnelframework_export.h>

class QQuickWindow;

/**
 * @brief Root item of a Qt Quick extension's QML: decides its window's title,
 * colour, size limits, size, header, footer and menu bar, may refuse the
 * window's close (closing(), set `close.accepted` to false) and may quit the
 * window (quit(), which cannot be refused).
 *
 * The window applies these values when the item is loaded and follows their
 * changes; `tarnelModule` is the module of the window, set by it. Pointer
 * properties become null when their object is destroyed. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT TarnelModuleItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString windowTitle READ windowTitle WRITE setwindowTitle NOTIFY windowTitleChanged)
    Q_PROPERTY(QColor windowColor READ windowColor WRITE setwindowColor NOTIFY windowColorChanged)
    Q_PROPERTY(int windowMinimumWidth READ windowMinimumWidth WRITE setwindowMinimumWidth NOTIFY windowMinimumWidthChanged)
    Q_PROPERTY(int windowMinimumHeight READ windowMinimumHeight WRITE setwindowMinimumHeight NOTIFY windowMinimumHeightChanged)
    Q_PROPERTY(int windowMaximumWidth READ windowMaximumWidth WRITE setwindowMaximumWidth NOTIFY windowMaximumWidthChanged)
    Q_PROPERTY(int windowMaximumHeight READ windowMaximumHeight WRITE setwindowMaximumHeight NOTIFY windowMaximumHeightChanged)
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setwindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(int windowHeight READ windowHeight WRITE setwindowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(QQuickItem* header READ header WRITE setheader NOTIFY headerChanged)
    Q_PROPERTY(QQuickItem* footer READ footer WRITE setfooter NOTIFY footerChanged)
    Q_PROPERTY(QQuickItem* menuBar READ menuBar WRITE setmenuBar NOTIFY menuBarChanged)
    Q_PROPERTY(bool windowActive READ windowActive NOTIFY windowActiveChanged)
    Q_PROPERTY(TarnelModule* tarnelModule READ tarnelModule NOTIFY tarnelModuleChanged)

public:
    static constexpr int DEFAULT_WINDOW_WIDTH = 320;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 240;
    /// Qt's largest window size (QWIDGETSIZE_MAX).
    static constexpr int UNLIMITED_WINDOW_SIZE = 16777215;

    explicit TarnelModuleItem(QQuickItem* parent = nullptr);
    ~TarnelModuleItem() override;

    QString windowTitle() const { return _windowTitle; }
    void setwindowTitle(const QString& value);
    QColor windowColor() const { return _windowColor; }
    void setwindowColor(const QColor& value);
    int windowMinimumWidth() const { return _windowMinimumWidth; }
    void setwindowMinimumWidth(int value);
    int windowMinimumHeight() const { return _windowMinimumHeight; }
    void setwindowMinimumHeight(int value);
    int windowMaximumWidth() const { return _windowMaximumWidth; }
    void setwindowMaximumWidth(int value);
    int windowMaximumHeight() const { return _windowMaximumHeight; }
    void setwindowMaximumHeight(int value);
    int windowWidth() const { return _windowWidth; }
    void setwindowWidth(int value);
    int windowHeight() const { return _windowHeight; }
    void setwindowHeight(int value);
    QQuickItem* header() const { return _header; }
    void setheader(QQuickItem* value);
    QQuickItem* footer() const { return _footer; }
    void setfooter(QQuickItem* value);
    QQuickItem* menuBar() const { return _menuBar; }
    void setmenuBar(QQuickItem* value);

    /// Whether the item is in a window that is active.
    bool windowActive() const;

    TarnelModule* tarnelModule() const { return _tarnelModule; }
    /// Set by the window that shows the item.
    void settarnelModule(TarnelModule* value);

Q_SIGNALS:
    void windowTitleChanged();
    void windowColorChanged();
    void windowMinimumWidthChanged();
    void windowMinimumHeightChanged();
    void windowMaximumWidthChanged();
    void windowMaximumHeightChanged();
    void windowWidthChanged();
    void windowHeightChanged();
    void headerChanged();
    void footerChanged();
    void menuBarChanged();
    void windowActiveChanged();
    void tarnelModuleChanged();
    /// The QML asks its window to quit.
    void quit();
    /// The window is about to close; the QML may refuse by setting `close.accepted` to false.
    void closing(QQuickCloseEvent* close);

protected Q_SLOTS:
    void _onWindowChanged(QQuickWindow* window);

private Q_SLOTS:
    void _onheaderDestroyed();
    void _onfooterDestroyed();
    void _onmenuBarDestroyed();
    void _ontarnelModuleDestroyed();

private:
    Q_DISABLE_COPY_MOVE(TarnelModuleItem)

    QString _windowTitle;
    QColor _windowColor = QColor(Qt::white);
    int _windowMinimumWidth = 0;
    int _windowMinimumHeight = 0;
    int _windowMaximumWidth = UNLIMITED_WINDOW_SIZE;
    int _windowMaximumHeight = UNLIMITED_WINDOW_SIZE;
    int _windowWidth = DEFAULT_WINDOW_WIDTH;
    int _windowHeight = DEFAULT_WINDOW_HEIGHT;
    QQuickItem* _header = nullptr;
    QQuickItem* _footer = nullptr;
    QQuickItem* _menuBar = nullptr;
    TarnelModule* _tarnelModule = nullptr;
};

#endif // TARNELMODULEITEM_H
