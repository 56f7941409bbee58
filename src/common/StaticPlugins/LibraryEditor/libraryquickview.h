#ifndef LIBRARYQUICKVIEW_H
#define LIBRARYQUICKVIEW_H

#include <TarnelFramework/plugins/tarnelquickview.h>
#include <TarnelFramework/tarnelframework_export.h>

class LibraryEditor;

/**
 * @brief The Qt Quick window that draws a library window's QML part. Its root
 * object, sized to the view, must be a LibraryRootItem: it receives the view's
 * editor each time a source is loaded; any other root is left alone with a warning.
 */
class TARNELFRAMEWORK_EXPORT LibraryQuickView : public TarnelQuickView
{
    Q_OBJECT

public:
    explicit LibraryQuickView(LibraryEditor* libraryEditor, QWindow* parent = nullptr);
    ~LibraryQuickView() override;

    /// The window's editor; null once it is destroyed.
    LibraryEditor* libraryEditor() const { return _libraryEditor; }

Q_SIGNALS:
    void libraryEditorChanged();

protected:
    void setlibraryEditor(LibraryEditor* value);
    void _onSourceLoaded() override;

private Q_SLOTS:
    void _onLibraryEditorDestroyed();

private:
    Q_DISABLE_COPY_MOVE(LibraryQuickView)

    LibraryEditor* _libraryEditor = nullptr;
};

#endif // LIBRARYQUICKVIEW_H
