/*
 * Carries a borrowed editor pointer into QML and resets it to null, with a change signal, when the
 * editor is destroyed.
 */
#include "libraryrootitem.h"

LibraryRootItem::LibraryRootItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}


LibraryRootItem::~LibraryRootItem()
{
    if (_libraryEditor != nullptr)
        disconnect(_libraryEditor, &QObject::destroyed, this, &LibraryRootItem::_onLibraryEditorDestroyed);
}


void LibraryRootItem::setlibraryEditor(LibraryEditor* value)
{
    // Setting the same editor again emits nothing and avoids a second connection, which would run
    // the slot twice.
    if (_libraryEditor == value)
        return;
    if (_libraryEditor != nullptr)
        disconnect(_libraryEditor, &QObject::destroyed, this, &LibraryRootItem::_onLibraryEditorDestroyed);
    _libraryEditor = value;
    if (_libraryEditor != nullptr)
        connect(_libraryEditor, &QObject::destroyed, this, &LibraryRootItem::_onLibraryEditorDestroyed);
    Q_EMIT libraryEditorChanged();
}


void LibraryRootItem::_onLibraryEditorDestroyed()
{
    // Cleared before the signal, so that bindings reading the property again get null.
    _libraryEditor = nullptr;
    Q_EMIT libraryEditorChanged();
}
