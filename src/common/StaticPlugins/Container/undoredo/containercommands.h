#ifndef CONTAINERCOMMANDS_H
#define CONTAINERCOMMANDS_H

#include <QString>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

#include <StaticPlugins/Container/imageinfo.h>

class ContainerController;
class SystemViewGroupToolInstance;

// The changes a container's palette records. Each command keeps the UUIDs of
// the container and of its view and plain values only, finds the container's
// controller again at every undo and redo (a missing one is a warning and
// changes nothing), and afterwards stores the controller's data in the
// instance, so that the saved document holds the last recorded state.
// None merges; each is obsolete at construction when it would change nothing.

/**
 * @brief Base of the container commands that change the controller only:
 * redo and undo are one action told which way it goes.
 */
class TARNELFRAMEWORK_EXPORT BaseUpateContainertUndoCommand : public SystemDocumentUndoCommand
{
public:
    /// @p controller must not be null, and its instance must belong to a view.
    explicit BaseUpateContainertUndoCommand(ContainerController* controller, QUndoCommand* parent = nullptr);
    ~BaseUpateContainertUndoCommand() override;

    const QString& systemViewUUID() const { return _systemViewUUID; }
    const QString& instanceUUID() const { return _instanceUUID; }

protected:
    void _undo() override;
    void _redo() override;

    /// Applies (@p undo false) or reverts (@p undo true) the change on @p controller (not null).
    virtual void _customAction(ContainerController* controller, bool undo) = 0;

private:
    void _action(bool undo);

    QString _systemViewUUID;
    QString _instanceUUID;
};

/// The fill colour; picking a colour while an image is shown removes the image, undo brings it back.
class TARNELFRAMEWORK_EXPORT UpdateContainerFillColorCommand : public BaseUpateContainertUndoCommand
{
public:
    UpdateContainerFillColorCommand(ContainerController* controller, SystemDocumentColor::Value color,
                                    QUndoCommand* parent = nullptr);

protected:
    void _customAction(ContainerController* controller, bool undo) override;

private:
    SystemDocumentColor::Value _previousColor;
    bool _hadImage;
    ImageInfo _previousImage;
    SystemDocumentColor::Value _nextColor;
};

/// The fill opacity, from @p previousOpacity to @p nextOpacity.
class TARNELFRAMEWORK_EXPORT UpdateContainerFillOpacityCommand : public BaseUpateContainertUndoCommand
{
public:
    UpdateContainerFillOpacityCommand(ContainerController* controller, double previousOpacity, double nextOpacity,
                                      QUndoCommand* parent = nullptr);

protected:
    void _customAction(ContainerController* controller, bool undo) override;

private:
    double _previousOpacity;
    double _nextOpacity;
};

/// The border colour; NONE draws no border.
class TARNELFRAMEWORK_EXPORT UpdateContainerBorderColorCommand : public BaseUpateContainertUndoCommand
{
public:
    UpdateContainerBorderColorCommand(ContainerController* controller, SystemDocumentColor::Value color,
                                      QUndoCommand* parent = nullptr);

protected:
    void _customAction(ContainerController* controller, bool undo) override;

private:
    SystemDocumentColor::Value _previousColor;
    SystemDocumentColor::Value _nextColor;
};

/**
 * @brief A new fill image. The first image of a container also drops its fill
 * colour and makes it opaque; the container takes the image's proportions,
 * and undo puts back the geometry of the container and of what it holds.
 */
class TARNELFRAMEWORK_EXPORT UpdateContainerFillImageCommand : public BaseInstanceGeometryWillChangeCommand
{
public:
    /// @p instance is the container of @p controller (both not null); obsolete when @p image is the current one.
    UpdateContainerFillImageCommand(SystemViewGroupToolInstance* instance, ContainerController* controller,
                                    const ImageInfo& image, QUndoCommand* parent = nullptr);

protected:
    void _performUndoAction(SystemView* view, SystemViewBaseInstance* instance) override;
    void _performRedoAction(SystemView* view, SystemViewBaseInstance* instance) override;

private:
    bool _hadImage;
    ImageInfo _previousImage;
    SystemDocumentColor::Value _previousColor;
    double _previousOpacity;
    ImageInfo _nextImage;
};

#endif // CONTAINERCOMMANDS_H
