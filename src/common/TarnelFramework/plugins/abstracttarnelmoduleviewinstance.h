#ifndef ABSTRACTTARNELMODULEVIEWINSTANCE_H
#define ABSTRACTTARNELMODULEVIEWINSTANCE_H

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QVariantList>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One open window of an extension, as its plug-in sees it.
 *
 * Owns its window and deletes it, if it still exists, when deleted; once the
 * window is gone (it closed itself) every operation does nothing and
 * viewDestroyed() has been emitted. The initial object is the object the window
 * was first opened on; it becomes null when that object is destroyed.
 * Owned by C++; GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT AbstractTarnelModuleViewInstance : public QObject
{
    Q_OBJECT

public:
    AbstractTarnelModuleViewInstance(bool isPrimary, QObject* parent = nullptr);
    ~AbstractTarnelModuleViewInstance() override;

    bool isPrimary() const { return _isPrimary; }

    QObject* initialObject() const { return _initialObject; }
    void setinitialObject(QObject* object);

    /// (0, 0) without window.
    virtual QPoint position() const = 0;
    virtual void setposition(const QPoint& position) = 0;
    /// An invalid size without window.
    virtual QSize size() const = 0;
    virtual void setsize(const QSize& size) = 0;
    /// Restores a minimised window, then raises and activates it.
    virtual void raise() = 0;
    virtual void show() = 0;
    /// Passes an opening on @p object with @p customArguments to the window's logic.
    virtual void open(QObject* object, const QVariantList& customArguments) = 0;
    virtual void onApplicationAboutToQuit() = 0;
    virtual void onApplicationCrashed() = 0;
    virtual void onApplicationKilled() = 0;
    virtual void onSystemSleep() = 0;
    virtual void onSystemWake() = 0;

Q_SIGNALS:
    /// The window has been destroyed.
    void viewDestroyed();
    void initialObjectChanged();

private Q_SLOTS:
    void _onInitialObjectDestroyed();

private:
    Q_DISABLE_COPY_MOVE(AbstractTarnelModuleViewInstance)

    const bool _isPrimary;
    QObject* _initialObject = nullptr;
};

#endif // ABSTRACTTARNELMODULEVIEWINSTANCE_H
