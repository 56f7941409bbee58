#ifndef LIBRARYROOTITEM_H
#define LIBRARYROOTITEM_H

#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

#include "libraryeditor.h"

/**
 * @brief Root item of every QML file shown in a library window: the window's own
 * QML and the items of library plug-ins, which receive the window's editor.
 *
 * `libraryEditor` becomes null when the editor is destroyed.
 */
class TARNELFRAMEWORK_EXPORT LibraryRootItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(LibraryEditor* libraryEditor READ libraryEditor WRITE setlibraryEditor NOTIFY libraryEditorChanged)

public:
    explicit LibraryRootItem(QQuickItem* parent = nullptr);
    ~LibraryRootItem() override;

    LibraryEditor* libraryEditor() const { return _libraryEditor; }
    void setlibraryEditor(LibraryEditor* value);

Q_SIGNALS:
    void libraryEditorChanged();

private Q_SLOTS:
    void _onLibraryEditorDestroyed();

private:
    Q_DISABLE_COPY_MOVE(LibraryRootItem)

    LibraryEditor* _libraryEditor = nullptr;
};

#endif // LIBRARYROOTITEM_H
