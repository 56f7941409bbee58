#ifndef LIBRARYEDITORWINDOW_H
#define LIBRARYEDITORWINDOW_H

#include <TarnelFramework/plugins/tarnelmoduleqwidgetwindow.h>
#include <TarnelFramework/tarnelframework_export.h>

#include "libraryeditor.h"

class PartWidget;
class LibraryQuickView;

namespace Ui {
class LibraryEditorWindow;
}

/**
 * @brief One library window: the left panel that the QML part draws (title,
 * plug-in selector, the plug-in's left item, and for a plug-in of the QML kind
 * its centre item too) and the right panel that holds the widget of a plug-in of
 * the Qt Widgets kind.
 *
 * The QML part is a LibraryQuickView embedded in a container placed over the
 * left panel, or over the whole window while a QML popup asks for it
 * (LibraryEditor::expandQmlView). The window's moves, resizes, activation and
 * state are copied into its LibraryEditor, and so into the plug-in's controller.
 * A secondary window has no left panel. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT LibraryEditorWindow : public TarnelModuleQWidgetWindow
{
    Q_OBJECT

public:
    LibraryEditorWindow(bool isPrimaryWindow, QWidget* parent = nullptr);
    /// Releases the plug-in's controller and widget.
    ~LibraryEditorWindow() override;

    LibraryEditor& libraryEditor() { return _libraryEditor; }
    const LibraryEditor& libraryEditor() const { return _libraryEditor; }

    /// Shows @p object in the first library plug-in that accepts it.
    void onOpened(QObject* object, const QVariantList& customArguments) override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void _updateContent();
    void _updateQmlViewGeometry();
    void _onLeftPanelWidthChanged();
    void _adjustWindowWidthBy(int dx);
    void _onExpandLeftPanelOverQWidget();
    void _onResetLeftPanel();

private:
    Q_DISABLE_COPY_MOVE(LibraryEditorWindow)

    LibraryEditor _libraryEditor;
    Ui::LibraryEditorWindow* _ui = nullptr;
    PartWidget* _leftPanel = nullptr;
    QWidget* _rightPanel = nullptr;
    /// The plug-in's widget in the right panel, owned by the window; null when none.
    QWidget* _qwidget = nullptr;
    LibraryQuickView* _quickView = nullptr;
    QWidget* _quickViewContainer = nullptr;
    bool _isQmlViewExpanded = false;
};

#endif // LIBRARYEDITORWINDOW_H
