/*
 * Registers the library editor as a static plug-in that opens its windows and places each
 * secondary one relative to the library window in use. Offset and size are read from the
 * LibraryEditor of the active window, so they follow the user's current layout; when another kind
 * of window is active, the base class decides. The constructor also registers the QML types,
 * before createWindow() can build a window whose QML uses them.
 */
#include "libraryeditorplugin.h"

#include <QApplication>
#include <QDebug>
#include <QQmlEngine>

#include <TarnelFramework/global/reservedextensions.h>

#include "libraryeditor.h"
#include "libraryeditorwindow.h"
#include "libraryrootitem.h"

namespace {

/// The library window the user works in, if the active window is one.
LibraryEditorWindow* s_libraryEditorPluginActiveWindow()
{
    // The cast gives null both when no window of the application is active and when the active one
    // is of another kind.
    return qobject_cast<LibraryEditorWindow*>(QApplication::activeWindow());
}

} // namespace


LibraryEditorPlugin::LibraryEditorPlugin(QObject* parent)
    : TarnelModuleQWidgetPlugin(parent)
{
    setname(tr("Library"));
    setallowsMultipleInstances(true);
    setdistinguishesBetweenPrimaryAndSecondaryInstances(true);
    setisInModulesMenu(false);
    _registerQmlTypes();
}


LibraryEditorPlugin::~LibraryEditorPlugin() = default;


QPoint LibraryEditorPlugin::secondaryWindowOffset() const
{
    // With a left panel of 290 the offset is (310, 20); from a secondary window, whose panel width
    // is 0, it is (20, 20).
    if (LibraryEditorWindow* window = s_libraryEditorPluginActiveWindow())
        return QPoint(window->libraryEditor().leftPanelWidth() + 20, 20);
    return TarnelModuleQWidgetPlugin::secondaryWindowOffset();
}


bool LibraryEditorPlugin::overrideSizeOfSecondaryWindows() const
{
    return true;
}


QSize LibraryEditorPlugin::secondaryWindowOverriddenSize() const
{
    if (LibraryEditorWindow* window = s_libraryEditorPluginActiveWindow()) {
        const LibraryEditor& editor = window->libraryEditor();
        // A 1280 by 720 window with a 290 panel gives 990 by 720.
        return QSize(editor.windowWidth() - editor.leftPanelWidth(), editor.windowHeight());
    }
    return TarnelModuleQWidgetPlugin::secondaryWindowOverriddenSize();
}


TarnelModuleQWidgetWindow* LibraryEditorPlugin::createWindow(bool isPrimary)
{
    // Widgets abort a process without QApplication (a Qt Quick host): no window there.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning().noquote() << Q_FUNC_INFO << "warning: a library window needs a QApplication - none opened";
        return nullptr;
    }
    return new LibraryEditorWindow(isPrimary, nullptr);
}


QString LibraryEditorPlugin::uuid() const
{
    return ReservedExtensions::LIBRARY;
}


void LibraryEditorPlugin::_registerQmlTypes()
{
    const char* uri = "Tarnel.Library";
    // Uncreatable because each editor belongs to its window: QML only receives an existing one,
    // while it does instantiate LibraryRootItem as the root of its files.
    qmlRegisterUncreatableType<LibraryEditor>(uri, 1, 0, "LibraryEditor", QStringLiteral("Internal class"));
    qmlRegisterType<LibraryRootItem>(uri, 1, 0, "LibraryRootItem");
}

// Built with QT_STATICPLUGIN (see CMakeLists.txt): the meta-object also defines
// the static plug-in record that the framework imports.
#include "moc_libraryeditorplugin.cpp"
