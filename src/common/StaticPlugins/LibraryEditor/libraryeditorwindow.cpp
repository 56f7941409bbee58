/*
 * Builds a library window from two layers: ordinary widgets (left and right panels) and a Qt Quick
 * view in a container laid over them. Window events flow into the LibraryEditor member, and the
 * editor's signals come back to slots here that change the size, the title, the content or the
 * area the QML covers. The container's geometry is computed by hand in _updateQmlViewGeometry(),
 * so whatever changes the window's size, the left panel's width or the expanded state has to end
 * there. Construction and destruction both depend on the order of their steps.
 */
#include "libraryeditorwindow.h"

#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QUrl>

#include <TarnelFramework/plugins/tarnellibraryqwidgetplugin.h>
#include <TarnelFramework/ui/qwidgets/partwidget.h>

#include "libraryquickview.h"
#include "ui_libraryeditorwindow.h"

LibraryEditorWindow::LibraryEditorWindow(bool isPrimaryWindow, QWidget* parent)
    : TarnelModuleQWidgetWindow(parent)
    , _ui(new Ui::LibraryEditorWindow)
{
    _ui->setupUi(this);
    // Both panels are found by object name, so renaming them in the .ui file breaks the window
    // without a build error.
    _leftPanel = findChild<PartWidget*>(QStringLiteral("leftPanel"));
    _rightPanel = findChild<QWidget*>(QStringLiteral("rightPanel"));
    Q_ASSERT(_leftPanel != nullptr);
    Q_ASSERT(_rightPanel != nullptr);

    // May already select the first library plug-in and create its controller.
    _libraryEditor.init(isPrimaryWindow);

    // Connected after init(), so the signals init() emits are not heard here. That is why the rest
    // of the constructor copies the panel width, size and title by hand and ends with a call to
    // _updateContent().
    connect(&_libraryEditor, &LibraryEditor::leftPanelWidthChanged, this, &LibraryEditorWindow::_onLeftPanelWidthChanged);
    connect(&_libraryEditor, &LibraryEditor::adjustWindowWidthBy, this, &LibraryEditorWindow::_adjustWindowWidthBy);
    connect(&_libraryEditor, &LibraryEditor::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(&_libraryEditor, &LibraryEditor::closeWindow, this, &QWidget::close);
    connect(&_libraryEditor, &LibraryEditor::currentPluginChanged, this, &LibraryEditorWindow::_updateContent);
    connect(&_libraryEditor, &LibraryEditor::expandLeftPanelOverQWidget, this,
            &LibraryEditorWindow::_onExpandLeftPanelOverQWidget);
    connect(&_libraryEditor, &LibraryEditor::resetLeftPanel, this, &LibraryEditorWindow::_onResetLeftPanel);

    _leftPanel->setMinimumWidth(_libraryEditor.leftPanelWidth());

    // The QML part: a frameless, transparent Qt Quick window above the widgets, so
    // that a plug-in's widget shows beside (or below) it.
    _quickView = new LibraryQuickView(&_libraryEditor);
    _quickView->setFlags(_quickView->flags() | Qt::FramelessWindowHint);
    _quickView->setColor(Qt::transparent);
    _libraryEditor.setleftPanelWindow(_quickView);
    // The container takes ownership of the view, so deleting the container also deletes
    // _quickView. The view keeps no other owner.
    _quickViewContainer = QWidget::createWindowContainer(_quickView, this);
    _quickViewContainer->setObjectName(QStringLiteral("qmlViewContainer"));
    _quickViewContainer->setAttribute(Qt::WA_TranslucentBackground);
    _quickViewContainer->setFocusPolicy(Qt::TabFocus);
    _quickView->loadSource(QUrl(QStringLiteral("qrc:/qml/LibraryEditor/Main.qml")));

    connect(_leftPanel, &PartWidget::sizeChanged, this, &LibraryEditorWindow::_updateQmlViewGeometry);

    setMinimumWidth(_libraryEditor.windowMinimumWidth());
    resize(_libraryEditor.windowWidth(), _libraryEditor.windowHeight());
    setWindowTitle(_libraryEditor.windowTitle());

    // Needs the container and both panels, which it asserts; hence its place at the end.
    _updateContent();
}


LibraryEditorWindow::~LibraryEditorWindow()
{
    // clear() below drops the current plug-in; still connected, that would run _updateContent(),
    // which asserts a container that no longer exists by then.
    disconnect(&_libraryEditor, &LibraryEditor::currentPluginChanged, this, &LibraryEditorWindow::_updateContent);
    // The QML part goes first: its items read the editor, which goes with the members.
    delete _quickViewContainer;
    _quickViewContainer = nullptr;
    _quickView = nullptr;
    _libraryEditor.clear();
    delete _ui;
}


void LibraryEditorWindow::onOpened(QObject* object, const QVariantList& customArguments)
{
    _libraryEditor.open(object, customArguments);
}


void LibraryEditorWindow::moveEvent(QMoveEvent* event)
{
    TarnelModuleQWidgetWindow::moveEvent(event);
    // Stored as Qt reports it for a top-level window, that is without the window frame.
    _libraryEditor.setxPosition(event->pos().x());
    _libraryEditor.setyPosition(event->pos().y());
}


void LibraryEditorWindow::resizeEvent(QResizeEvent* event)
{
    TarnelModuleQWidgetWindow::resizeEvent(event);
    _libraryEditor.setwindowWidth(event->size().width());
    _libraryEditor.setwindowHeight(event->size().height());
    _updateQmlViewGeometry();
}


void LibraryEditorWindow::changeEvent(QEvent* event)
{
    TarnelModuleQWidgetWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        _libraryEditor.setisActiveWindow(isActiveWindow());
    else if (event->type() == QEvent::WindowStateChange)
        _libraryEditor.setwindowState(windowState());
}


void LibraryEditorWindow::_updateContent()
{
    Q_ASSERT(_leftPanel != nullptr && _rightPanel != nullptr && _quickViewContainer != nullptr);
    BaseTarnelLibraryPlugin* plugin = _libraryEditor.currentPlugin();
    // Without a plug-in the window is laid out as for a QML one, so the QML part stays on show.
    const TarnelLibraryPluginType::Value kind = (plugin != nullptr) ? plugin->type() : TarnelLibraryPluginType::QML;

    // The QML view takes its width from the left panel. For a QML plug-in the panel therefore
    // expands, giving the view room for the centre item; for a widget plug-in it stays fixed and
    // leaves the rest to the right panel.
    _leftPanel->setSizePolicy((kind == TarnelLibraryPluginType::QML) ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                              QSizePolicy::Preferred);

    // Without a left panel the QML part still draws the centre of a QML plug-in:
    // it must come back after a Qt Widgets plug-in hid it.
    if (_libraryEditor.leftPanelVisible() || (kind == TarnelLibraryPluginType::QML)) {
        _quickViewContainer->show();
        _leftPanel->show();
    } else {
        _quickViewContainer->hide();
        _leftPanel->hide();
    }

    // The previous widget is deleted before the new plug-in creates its own, so the right panel
    // never holds the widgets of two plug-ins.
    if (_qwidget != nullptr) {
        _rightPanel->layout()->removeWidget(_qwidget);
        delete _qwidget;
        _qwidget = nullptr;
    }

    if ((plugin != nullptr) && (kind == TarnelLibraryPluginType::QWIDGET)) {
        auto* widgetPlugin = qobject_cast<TarnelLibraryQWidgetPlugin*>(plugin);
        Q_ASSERT(widgetPlugin != nullptr);
        // createWidget() may give no widget; the right panel then stays without one.
        if (widgetPlugin != nullptr)
            _qwidget = widgetPlugin->createWidget(_libraryEditor.currentController(), _rightPanel);
        if (_qwidget != nullptr) {
            _rightPanel->layout()->addWidget(_qwidget);
            // Lays the new widget out at once.
            if (isVisible() && (windowHandle() != nullptr)) {
                resize(width() - 1, height());
                resize(width() + 1, height());
            }
        }
    }
    _updateQmlViewGeometry();
}


void LibraryEditorWindow::_updateQmlViewGeometry()
{
    // A resize can arrive while the constructor has not yet created the container, or after the
    // destructor has deleted it.
    if ((_quickViewContainer == nullptr) || (_leftPanel == nullptr))
        return;
    // In a 1280 wide window with a 290 panel the container is 290 wide, or 1280 while expanded; it
    // has the full height in both cases.
    _quickViewContainer->setGeometry(0, 0, _isQmlViewExpanded ? width() : _leftPanel->width(), height());
}


void LibraryEditorWindow::_onLeftPanelWidthChanged()
{
    // The minimum width keeps the layout from squeezing the panel below the editor's value. The
    // call after it is still needed when the panel's actual size does not change.
    _leftPanel->setMinimumWidth(_libraryEditor.leftPanelWidth());
    _updateQmlViewGeometry();
}


void LibraryEditorWindow::_adjustWindowWidthBy(int dx)
{
    // A negative dx narrows the window. The resize event that follows copies the new width into
    // the editor.
    resize(width() + dx, height());
}


void LibraryEditorWindow::_onExpandLeftPanelOverQWidget()
{
    if (_isQmlViewExpanded)
        return;
    // Raised above its sibling widgets first; otherwise the widened container could lie behind the
    // right panel's widget.
    _quickView->raise();
    _quickViewContainer->raise();
    _isQmlViewExpanded = true;
    _updateQmlViewGeometry();
}


void LibraryEditorWindow::_onResetLeftPanel()
{
    if (!_isQmlViewExpanded)
        return;
    // The stacking order is left as it is: shrinking the container to the left panel is enough to
    // uncover the right one.
    _isQmlViewExpanded = false;
    _updateQmlViewGeometry();
}
