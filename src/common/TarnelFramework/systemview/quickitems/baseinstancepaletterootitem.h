/*
 * Declares the QML-facing roots of the instance palettes. The base carries the size limits, resize
 * permissions, completion state and the ready and close signals; each typed subclass adds an
 * instance property of its own class. Callers that know only a SystemViewBaseInstance go through
 * updateInstance(), whose overrides convert the pointer and call the typed setter. The base also
 * keeps the destroyed() connection, which the subclasses renew whenever their instance changes.
 */
#ifndef BASEINSTANCEPALETTEROOTITEM_H
#define BASEINSTANCEPALETTEROOTITEM_H

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Root of every instance palette component: the size limits and resize
 * permissions the palette popup takes, and the request to close it.
 *
 * The typed subclasses hold the instance shown; an instance of another kind leaves
 * them without instance. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT BaseInstancePaletteRootItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY isCompleteChanged)
    Q_PROPERTY(bool allowsHorizontalResizing READ allowsHorizontalResizing WRITE setallowsHorizontalResizing NOTIFY
                   allowsHorizontalResizingChanged)
    Q_PROPERTY(bool allowsVerticalResizing READ allowsVerticalResizing WRITE setallowsVerticalResizing NOTIFY
                   allowsVerticalResizingChanged)
    Q_PROPERTY(int minimumWidth READ minimumWidth WRITE setminimumWidth NOTIFY minimumWidthChanged)
    Q_PROPERTY(int maximumWidth READ maximumWidth WRITE setmaximumWidth NOTIFY maximumWidthChanged)
    Q_PROPERTY(int minimumHeight READ minimumHeight WRITE setminimumHeight NOTIFY minimumHeightChanged)
    Q_PROPERTY(int maximumHeight READ maximumHeight WRITE setmaximumHeight NOTIFY maximumHeightChanged)

public:
    explicit BaseInstancePaletteRootItem(QQuickItem* parent = nullptr);
    ~BaseInstancePaletteRootItem() override;

    // False until componentComplete() has run, then true for good.
    bool isComplete() const { return _isComplete; }
    bool allowsHorizontalResizing() const { return _allowsHorizontalResizing; }
    // Emits its change signal only when the value differs; the other setters of this class behave
    // alike.
    void setallowsHorizontalResizing(bool value);
    bool allowsVerticalResizing() const { return _allowsVerticalResizing; }
    void setallowsVerticalResizing(bool value);
    int minimumWidth() const { return _minimumWidth; }
    // Only records the limit: the setter does not resize this item.
    void setminimumWidth(int value);
    /// −1: no maximum.
    int maximumWidth() const { return _maximumWidth; }
    void setmaximumWidth(int value);
    int minimumHeight() const { return _minimumHeight; }
    void setminimumHeight(int value);
    // Starts at −1, like maximumWidth().
    int maximumHeight() const { return _maximumHeight; }
    void setmaximumHeight(int value);

public Q_SLOTS:
    /// The instance shown (null for none); one of another kind clears it.
    virtual void updateInstance(SystemViewBaseInstance* instance) = 0;

Q_SIGNALS:
    void isCompleteChanged();
    void allowsHorizontalResizingChanged();
    void allowsVerticalResizingChanged();
    void minimumWidthChanged();
    void maximumWidthChanged();
    void minimumHeightChanged();
    void maximumHeightChanged();
    /// Emitted by the container once the item is in place.
    void ready();
    /// Emitted by the palette's QML to ask for closing.
    void close();

protected:
    // Called by Qt Quick when the item has been created and its initial properties are set; raises
    // isComplete after the base class has done its part.
    void componentComplete() override;

    /// Destruction of the instance of the typed subclass.
    QMetaObject::Connection _instanceDestroyedConnection;

private:
    Q_DISABLE_COPY_MOVE(BaseInstancePaletteRootItem)

    bool _isComplete = false;
    // Resizing is allowed both ways until a palette turns it off.
    bool _allowsHorizontalResizing = true;
    bool _allowsVerticalResizing = true;
    // With the defaults 0 and −1, a palette that sets no limits is unrestricted in width and
    // height.
    int _minimumWidth = 0;
    int _maximumWidth = -1;
    int _minimumHeight = 0;
    int _maximumHeight = -1;
};


// Root for palettes of class instances. It holds a guarded pointer, so it does not own the
// instance and reads null once that is destroyed.
class TARNELFRAMEWORK_EXPORT ClassInstancePaletteRootItem : public BaseInstancePaletteRootItem
{
    Q_OBJECT
    Q_PROPERTY(SystemViewClassInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)

public:
    explicit ClassInstancePaletteRootItem(QQuickItem* parent = nullptr);
    ~ClassInstancePaletteRootItem() override;

    // May be null: before the first assignment, after an instance of another kind, or after the
    // shown one was destroyed.
    SystemViewClassInstance* instance() const { return _instance; }
    // Setting the same instance again does nothing; a new one gets the destroyed() watch before
    // instanceChanged is emitted.
    void setinstance(SystemViewClassInstance* instance);

public Q_SLOTS:
    void updateInstance(SystemViewBaseInstance* instance) override;

Q_SIGNALS:
    // Also emitted when the shown instance is destroyed; instance() already returns null by then.
    void instanceChanged();

private:
    Q_DISABLE_COPY_MOVE(ClassInstancePaletteRootItem)

    QPointer<SystemViewClassInstance> _instance;
};


// Counterpart for tool instances, with its own property type so that QML reaches the members of
// SystemViewToolInstance directly.
class TARNELFRAMEWORK_EXPORT ToolInstancePaletteRootItem : public BaseInstancePaletteRootItem
{
    Q_OBJECT
    Q_PROPERTY(SystemViewToolInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)

public:
    explicit ToolInstancePaletteRootItem(QQuickItem* parent = nullptr);
    ~ToolInstancePaletteRootItem() override;

    SystemViewToolInstance* instance() const { return _instance; }
    void setinstance(SystemViewToolInstance* instance);

public Q_SLOTS:
    void updateInstance(SystemViewBaseInstance* instance) override;

Q_SIGNALS:
    void instanceChanged();

private:
    Q_DISABLE_COPY_MOVE(ToolInstancePaletteRootItem)

    QPointer<SystemViewToolInstance> _instance;
};


// Counterpart for group tool instances. The one connection inherited from the base is enough, as a
// root watches one instance at a time.
class TARNELFRAMEWORK_EXPORT GroupToolInstancePaletteRootItem : public BaseInstancePaletteRootItem
{
    Q_OBJECT
    Q_PROPERTY(SystemViewGroupToolInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)

public:
    explicit GroupToolInstancePaletteRootItem(QQuickItem* parent = nullptr);
    ~GroupToolInstancePaletteRootItem() override;

    SystemViewGroupToolInstance* instance() const { return _instance; }
    void setinstance(SystemViewGroupToolInstance* instance);

public Q_SLOTS:
    void updateInstance(SystemViewBaseInstance* instance) override;

Q_SIGNALS:
    // Comes at most once per setinstance() call, and once more if the instance is destroyed while
    // shown.
    void instanceChanged();

private:
    Q_DISABLE_COPY_MOVE(GroupToolInstancePaletteRootItem)

    QPointer<SystemViewGroupToolInstance> _instance;
};

#endif // BASEINSTANCEPALETTEROOTITEM_H
