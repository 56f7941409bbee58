#ifndef INSTANCE_CREATEDELETE_COMMANDS_H
#define INSTANCE_CREATEDELETE_COMMANDS_H

#include <QJsonObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <TarnelFramework/document/system/systemdocumentcolor.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class SystemView;
class SystemViewBaseGroupInstance;
class SystemViewBaseInstance;

/**
 * @brief Deletes one instance with its subtree; undo re-creates it from a JSON snapshot.
 *
 * Links are not touched: the document handler deletes them first, in the same macro.
 */
class TARNELFRAMEWORK_EXPORT DeleteInstanceCommand : public SystemDocumentUndoCommand
{
public:
    explicit DeleteInstanceCommand(SystemViewBaseInstance* instance, QUndoCommand* parent = nullptr);

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _systemViewUUID;
    QString _parentGroupUUID;
    QString _instanceUUID;
    double _z = 0;
    QJsonObject _snapshot;
};

/**
 * @brief Replaces a class instance by a container that takes over its children.
 *
 * Obsolete for anything but a class instance with a class. The container is
 * re-created under the UUID of the first redo, so later commands still find it.
 */
class TARNELFRAMEWORK_EXPORT ConvertInstanceIntoContainerCommand : public SystemDocumentUndoCommand
{
public:
    explicit ConvertInstanceIntoContainerCommand(SystemViewBaseInstance* instance, QUndoCommand* parent = nullptr);

    const QString& containerUUID() const { return _containerUUID; }
    double fillOpacity() const { return _fillOpacity; }

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _systemViewUUID;
    QString _parentGroupUUID;
    QString _instanceUUID;
    QString _containerUUID;
    QString _containerName;
    SystemDocumentColor::Value _fillColor = SystemDocumentColor::GREY;
    double _fillOpacity = 0.08;
    QSizeF _size;
    double _z = 0;
    double _contentScale = 1;
    QJsonObject _snapshot;
    bool _hasChildren = false;
    QPointF _position;
    QPointF _contentPosition;
};

#endif // INSTANCE_CREATEDELETE_COMMANDS_H
