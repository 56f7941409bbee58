#ifndef TARNELMODULEPLUGININTERFACE_H
#define TARNELMODULEPLUGININTERFACE_H

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtPlugin>

#include <TarnelFramework/document/jsondocumenterror.h>

class QUndoStack;
class SystemView;
class SystemViewBaseInstance;

/// Interface id of extension plug-ins, as declared in their Qt plug-in metadata.
#define TarnelModulePluginInterface_iid "io.corvanta.TarnelModulePluginInterface/1.0"

/**
 * @brief What an extension plug-in offers the rest of the program: its identity,
 * the data it keeps in the system file (member "extensions", under jsonTag()),
 * its part in the deletion of system-view instances, and the application's life
 * cycle (quit, crash, kill, sleep, wake).
 *
 * Extensions derive from AbstractTarnelModulePlugin, which gives every operation
 * except uuid() a default. GUI thread only.
 */
class TarnelModulePluginInterface
{
public:
    virtual ~TarnelModulePluginInterface() = default;

    /// The extension's identifier, constant.
    virtual QString uuid() const = 0;

    /// Key of the extension's data in the system file; empty when it stores nothing.
    virtual QString jsonTag() const = 0;
    /// The data to store; must give the same content on consecutive calls and change nothing.
    virtual QJsonObject exportToJson() const = 0;
    /// Reads the stored data, appending each problem met to @p errors.
    virtual void loadFromJson(const QJsonObject& json, QList<JsonDocumentError>& errors) = 0;

    /// A new document has been installed.
    virtual void onSystemDocumentReady() = 0;
    /// The open document is about to be replaced.
    virtual void onSystemDocumentCleared() = 0;

    /// Whether the extension adds undo commands when an instance is deleted from a system view.
    virtual bool canAddUndoRedoOnInstanceDeletion() const = 0;
    /// Pushes the extension's commands into the open macro of the deletion of @p instance.
    virtual void addUndoRedoOnInstanceDeletion(QUndoStack* stack, SystemView* view, SystemViewBaseInstance* instance) = 0;

    virtual void onApplicationAboutToQuit() = 0;
    virtual void onApplicationCrashed() = 0;
    virtual void onApplicationKilled() = 0;
    virtual void onSystemSleep() = 0;
    virtual void onSystemWake() = 0;
};

Q_DECLARE_INTERFACE(TarnelModulePluginInterface, TarnelModulePluginInterface_iid)

#endif // TARNELMODULEPLUGININTERFACE_H
