/*
 * Hands a library window's editor to the root item of each QML source it loads. It only borrows
 * the editor and listens to its destroyed signal, so the pointer turns null instead of dangling.
 */
#include "libraryquickview.h"

#include <QDebug>

#include "libraryeditor.h"
#include "libraryrootitem.h"

LibraryQuickView::LibraryQuickView(LibraryEditor* libraryEditor, QWindow* parent)
    : TarnelQuickView(parent)
{
    // Goes through the setter so that the destroyed signal is connected as well.
    setlibraryEditor(libraryEditor);
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(Qt::white);
}


LibraryQuickView::~LibraryQuickView()
{
    if (_libraryEditor != nullptr)
        disconnect(_libraryEditor, &QObject::destroyed, this, &LibraryQuickView::_onLibraryEditorDestroyed);
}


void LibraryQuickView::setlibraryEditor(LibraryEditor* value)
{
    if (_libraryEditor == value)
        return;
    if (_libraryEditor != nullptr)
        disconnect(_libraryEditor, &QObject::destroyed, this, &LibraryQuickView::_onLibraryEditorDestroyed);
    _libraryEditor = value;
    if (_libraryEditor != nullptr)
        connect(_libraryEditor, &QObject::destroyed, this, &LibraryQuickView::_onLibraryEditorDestroyed);
    Q_EMIT libraryEditorChanged();
}


void LibraryQuickView::_onSourceLoaded()
{
    // The root exists only once the source is loaded, so bindings on its editor first see null and
    // are evaluated again when the setter emits its change signal.
    if (auto* root = qobject_cast<LibraryRootItem*>(rootObject()))
        root->setlibraryEditor(_libraryEditor);
    else
        qWarning().noquote() << Q_FUNC_INFO << "warning: Root item is not a LibraryRootItem in file"
                             << source().toString();
}


void LibraryQuickView::_onLibraryEditorDestroyed()
{
    // destroyed comes from QObject's destructor, when the LibraryEditor part is already gone: the
    // pointer may be forgotten here but not used.
    _libraryEditor = nullptr;
    Q_EMIT libraryEditorChanged();
}
