#ifndef BASETARNELLIBRARYCONTROLLER_H
#define BASETARNELLIBRARYCONTROLLER_H

#include <QObject>
#include <QString>
#include <QVariantList>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief State of one library view in one library editor window: window geometry,
 * left panel, the current system's name, and the requests to open an object.
 *
 * Created by a library plug-in for one selection in one window and deleted by the
 * editor, which first calls aboutToBeReplaced() then aboutToBeDeleted(). The
 * controller asks its window for a title (setwindowTitle) or to close
 * (closeWindow). `systemName` follows the document handler's current document.
 * Owned by C++; GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseTarnelLibraryController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPrimaryWindow READ isPrimaryWindow CONSTANT)
    Q_PROPERTY(bool leftPanelVisible READ leftPanelVisible NOTIFY leftPanelVisibleChanged)
    Q_PROPERTY(int leftPanelWidth READ leftPanelWidth NOTIFY leftPanelWidthChanged)
    Q_PROPERTY(int windowWidth READ windowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(int windowHeight READ windowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(int xPosition READ xPosition NOTIFY xPositionChanged)
    Q_PROPERTY(int yPosition READ yPosition NOTIFY yPositionChanged)
    Q_PROPERTY(QString systemName READ systemName NOTIFY systemNameChanged)

public:
    BaseTarnelLibraryController(bool isPrimaryWindow, bool leftPanelVisible, QObject* parent = nullptr);
    ~BaseTarnelLibraryController() override;

    bool isPrimaryWindow() const { return _isPrimaryWindow; }

    bool leftPanelVisible() const { return _leftPanelVisible; }
    void setleftPanelVisible(bool value);

    int leftPanelWidth() const { return _leftPanelWidth; }
    void setleftPanelWidth(int value);

    int windowWidth() const { return _windowWidth; }
    void setwindowWidth(int value);

    int windowHeight() const { return _windowHeight; }
    void setwindowHeight(int value);

    int xPosition() const { return _xPosition; }
    void setxPosition(int value);

    int yPosition() const { return _yPosition; }
    void setyPosition(int value);

    /// Name of the current system document; empty without one.
    QString systemName() const;

    /// Shows @p object with @p arguments; null and an empty list when the user picks the plug-in.
    virtual void open(QObject* object, const QVariantList& arguments) = 0;
    /// First of the two calls before the editor deletes the controller.
    virtual void aboutToBeReplaced() = 0;
    /// Second of the two calls before the editor deletes the controller.
    virtual void aboutToBeDeleted() = 0;

Q_SIGNALS:
    void leftPanelVisibleChanged();
    void leftPanelWidthChanged();
    void windowWidthChanged();
    void windowHeightChanged();
    void xPositionChanged();
    void yPositionChanged();
    void systemNameChanged();
    /// Asks the window to take @p value as its title.
    void setwindowTitle(const QString& value);
    /// Asks the window to close.
    void closeWindow();

private Q_SLOTS:
    void _onSystemDocumentChanged();

private:
    Q_DISABLE_COPY_MOVE(BaseTarnelLibraryController)

    const bool _isPrimaryWindow;
    bool _leftPanelVisible;
    int _leftPanelWidth = 0;
    int _windowWidth = 0;
    int _windowHeight = 0;
    int _xPosition = 0;
    int _yPosition = 0;
};

#endif // BASETARNELLIBRARYCONTROLLER_H
