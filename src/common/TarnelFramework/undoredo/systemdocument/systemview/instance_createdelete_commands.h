#ifndef INSTANCE_CREATEDELETE_COMMANDS_H
#define INSTANCE_CREATEDELETE_COMMANDS_H

#include <QJsonArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <utility>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class BaseTarnelSystemViewPlugin;
class Class;
class SystemDocument;
class SystemView;
class SystemViewBaseGroupInstance;
class SystemViewBaseInstance;

/**
 * @brief Base of the commands that put new root instances into a parent group
 * of a view (null: the view's root) at a position of its content space, and
 * take them out again on undo.
 *
 * The first redo records the geometry of every instance that the creation may
 * make grow (the parent's children, the parent, and walking up to the first
 * level each ancestor with its other children); undo deletes what was created
 * and gives those instances their former geometry back. Undo does nothing after
 * a redo that created nothing.
 */
class TARNELFRAMEWORK_EXPORT BaseCreateOneOrModeInstancesInParentCommand : public SystemViewUndoCommand
{
public:
    BaseCreateOneOrModeInstancesInParentCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                                const QPointF& position, QUndoCommand* parent = nullptr);
    ~BaseCreateOneOrModeInstancesInParentCommand() override;

    /// Whether the last redo created something.
    bool created() const { return _created; }
    const QPointF& position() const { return _position; }

protected:
    void _redo() override;
    void _undo() override;

    /// Removes what the last redo created.
    virtual void _performDelete(SystemDocument* document, SystemView* systemView) = 0;
    /// Creates the instances in @p parentGroup (null: the view's root); false when nothing was created.
    virtual bool _performCreate(SystemDocument* document, SystemView* systemView,
                                SystemViewBaseGroupInstance* parentGroup) = 0;

private:
    QString _systemViewUUID;
    QString _parentGroupUUID;
    QPointF _position;
    bool _created = false;
    QList<std::pair<QString, QRectF>> _restoredGeometries;
};

/**
 * @brief Creates one instance whose point given by the alignments lands on the
 * position (the instance's size taken at the parent's content scale).
 *
 * The UUID drawn by the first redo is asked for again by every later redo, so
 * that commands pushed after this one still find the instance.
 */
class TARNELFRAMEWORK_EXPORT BaseCreateSingleRootInstanceCommand : public BaseCreateOneOrModeInstancesInParentCommand
{
public:
    /// Centred: the centre of the instance goes to the position; otherwise its top-left corner.
    BaseCreateSingleRootInstanceCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                        const QPointF& position, bool centered, QUndoCommand* parent = nullptr);
    /// @p verticalAlignment is top, bottom or vertical centre; @p horizontalAlignment left, right or horizontal centre.
    BaseCreateSingleRootInstanceCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                        const QPointF& position, Qt::AlignmentFlag verticalAlignment,
                                        Qt::AlignmentFlag horizontalAlignment, QUndoCommand* parent = nullptr);
    ~BaseCreateSingleRootInstanceCommand() override;

    /// The UUID of the instance made by the first redo; empty before.
    const QString& instanceUuid() const { return _instanceUuid; }
    bool notifyAllLinksReady() const { return _notifyAllLinksReady; }
    void setnotifyAllLinksReady(bool value) { _notifyAllLinksReady = value; }

protected:
    void _performDelete(SystemDocument* document, SystemView* systemView) override;
    bool _performCreate(SystemDocument* document, SystemView* systemView,
                        SystemViewBaseGroupInstance* parentGroup) override;
    /// A new instance, not in the tree; @p uuid is the wanted UUID (empty: a new one). Null on failure.
    virtual SystemViewBaseInstance* _createInstance(SystemDocument* document, SystemView* systemView,
                                                    const QString& uuid) = 0;

private:
    Qt::AlignmentFlag _verticalAlignment = Qt::AlignTop;
    Qt::AlignmentFlag _horizontalAlignment = Qt::AlignLeft;
    QString _instanceUuid;
    bool _notifyAllLinksReady = true;
};

/**
 * @brief Creates several instances moved together so that the top-left corner
 * of their bounding box lands on the position.
 */
class TARNELFRAMEWORK_EXPORT BaseCreateMultipleRootInstancesCommand : public BaseCreateOneOrModeInstancesInParentCommand
{
public:
    BaseCreateMultipleRootInstancesCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                           const QPointF& position, QUndoCommand* parent = nullptr);
    ~BaseCreateMultipleRootInstancesCommand() override;

    /// The UUIDs of the instances made by the last redo, in creation order.
    const QList<QString>& instancesUuids() const { return _instancesUuids; }
    /// Union of their geometries in the parent's content space; null before anything was created.
    const QRectF& geometry() const { return _geometry; }
    bool notifyAllLinksReady() const { return _notifyAllLinksReady; }
    void setnotifyAllLinksReady(bool value) { _notifyAllLinksReady = value; }

protected:
    void _performDelete(SystemDocument* document, SystemView* systemView) override;
    bool _performCreate(SystemDocument* document, SystemView* systemView,
                        SystemViewBaseGroupInstance* parentGroup) override;
    /// New instances, not in the tree.
    virtual QList<SystemViewBaseInstance*> _createInstances(SystemDocument* document, SystemView* systemView) = 0;

private:
    QList<QString> _instancesUuids;
    QRectF _geometry;
    bool _notifyAllLinksReady = true;
};

/// Creates an instance of a library class. Obsolete when the class has no UUID.
class TARNELFRAMEWORK_EXPORT CreateInstanceFromClassCommand : public BaseCreateSingleRootInstanceCommand
{
public:
    /// The colour and icon are kept only when they differ from the class's own.
    CreateInstanceFromClassCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                   const QPointF& position, bool centered, Class* classObject,
                                   SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                   const QString& name, bool isAgent, QUndoCommand* parent = nullptr);
    ~CreateInstanceFromClassCommand() override;

protected:
    SystemViewBaseInstance* _createInstance(SystemDocument* document, SystemView* systemView,
                                            const QString& uuid) override;

private:
    QString _classUuid;
    QString _instanceName;
    bool _isAgent = false;
    bool _setColor = false;
    SystemDocumentColor::Value _color = SystemDocumentColor::GREY;
    bool _setIcon = false;
    SystemDocumentIcon::Value _icon = SystemDocumentIcon::ICON_0;
    // A class with a pattern: the created instance with its subtree, so that the
    // pattern members come back under their UUIDs.
    QJsonObject _instanceJson;
};

/// Creates an instance served by a system-view plug-in. Obsolete when the plug-in has no UUID.
class TARNELFRAMEWORK_EXPORT CreateInstanceFromPluginCommand : public BaseCreateSingleRootInstanceCommand
{
public:
    /// @p useDefaultData: a tool instance starts from its plug-in's default data instead of @p json.
    CreateInstanceFromPluginCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                    const QPointF& position, Qt::AlignmentFlag verticalAlignment,
                                    Qt::AlignmentFlag horizontalAlignment, BaseTarnelSystemViewPlugin* plugin,
                                    bool useDefaultData, const QJsonObject& json, QUndoCommand* parent = nullptr);
    CreateInstanceFromPluginCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                    const QPointF& position, bool centered, BaseTarnelSystemViewPlugin* plugin,
                                    bool useDefaultData, const QJsonObject& json, QUndoCommand* parent = nullptr);
    ~CreateInstanceFromPluginCommand() override;

protected:
    SystemViewBaseInstance* _createInstance(SystemDocument* document, SystemView* systemView,
                                            const QString& uuid) override;
    const QString& pluginUuid() const { return _pluginUuid; }

private:
    void _init(BaseTarnelSystemViewPlugin* plugin);

    QString _pluginUuid;
    bool _useDefaultData = false;
    QJsonObject _instanceJson;
};

/// Creates an instance served by a plug-in, then has the plug-in open the dropped URLs in it (at every redo).
class TARNELFRAMEWORK_EXPORT CreateInstanceFromPluginWithUrlCommand : public CreateInstanceFromPluginCommand
{
public:
    CreateInstanceFromPluginWithUrlCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                           const QPointF& position, Qt::AlignmentFlag verticalAlignment,
                                           Qt::AlignmentFlag horizontalAlignment, BaseTarnelSystemViewPlugin* plugin,
                                           bool useDefaultData, const QList<QUrl>& urls,
                                           QUndoCommand* parent = nullptr);
    ~CreateInstanceFromPluginWithUrlCommand() override;

protected:
    SystemViewBaseInstance* _createInstance(SystemDocument* document, SystemView* systemView,
                                            const QString& uuid) override;

private:
    QList<QUrl> _urls;
};

/**
 * @brief Creates the root instances of a paste from their JSON (one object per
 * instance, as copied). The array is never rewritten: every redo asks for the
 * UUIDs it holds. Obsolete for an empty array.
 */
class TARNELFRAMEWORK_EXPORT CreateInstancesFromJsonCommand : public BaseCreateMultipleRootInstancesCommand
{
public:
    CreateInstancesFromJsonCommand(SystemView* systemView, SystemViewBaseGroupInstance* parentGroup,
                                   const QPointF& position, const QJsonArray& instances, bool notifyAllLinksReady,
                                   QUndoCommand* parent = nullptr);
    ~CreateInstancesFromJsonCommand() override;

protected:
    QList<SystemViewBaseInstance*> _createInstances(SystemDocument* document, SystemView* systemView) override;

private:
    QJsonArray _instances;
};

/**
 * @brief Pushed after the links of a paste: tells each pasted instance that its
 * links are in place (onAllLinksReady). Undo does nothing. Obsolete for an empty list.
 */
class TARNELFRAMEWORK_EXPORT PostPasteInstancesCommand : public SystemViewUndoCommand
{
public:
    PostPasteInstancesCommand(SystemView* systemView, const QList<QString>& instanceUuids,
                              QUndoCommand* parent = nullptr);
    ~PostPasteInstancesCommand() override;

protected:
    void _redo() override;
    void _undo() override;

private:
    QString _systemViewUUID;
    QList<QString> _instanceUuids;
};

/// Where an instance was among its siblings: what re-creating it from a snapshot gives back.
struct SystemViewInstancePlace
{
    double z = 0;
    quint64 creationIndex = 0;
    qsizetype listIndex = -1;
};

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
    /// The deleted instance and its descendants: their z (the snapshot holds ranks), creation indexes and indexes
    /// in their parent's list.
    QHash<QString, SystemViewInstancePlace> _places;
    /// The parent group's content scale and geometry, which losing a child may change.
    double _parentContentScale = 0;
    QRectF _parentRect;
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
    /// The converted instance and its descendants, as DeleteInstanceCommand keeps them.
    QHash<QString, SystemViewInstancePlace> _places;
    bool _hasChildren = false;
    QPointF _position;
    QPointF _contentPosition;
};

#endif // INSTANCE_CREATEDELETE_COMMANDS_H
