#ifndef CLASSES_H
#define CLASSES_H

#include <QObject>
#include <QString>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/tarnelframework_export.h>

class Class;
class DocumentSection;
class IO;
class PackageOrClass;
class Reply;
class Service;
class ServiceArgument;
class ServiceCommon;

Q_MOC_INCLUDE(<TarnelFramework/document/library/class.h>)
Q_MOC_INCLUDE(<TarnelFramework/document/library/documentsection.h>)
Q_MOC_INCLUDE(<TarnelFramework/document/library/io.h>)
Q_MOC_INCLUDE(<TarnelFramework/document/library/reply.h>)
Q_MOC_INCLUDE(<TarnelFramework/document/library/service.h>)
Q_MOC_INCLUDE(<TarnelFramework/document/library/serviceargument.h>)

/**
 * @brief The controller a class view is given: it turns the gestures of the view
 * (create, delete, duplicate, rename, retype, reorder) into undoable edits of the
 * document handler, and answers the view's questions about names and positions.
 *
 * Nothing here edits the model directly: every edit is one step of the undo stack,
 * made by the handler's operation of the same name. New elements get the default
 * name of their kind and the value type INTEGER; an optional trailing index places
 * them (-1 appends). A duplicate is asked under its element's own name, which the
 * handler makes free. Every operation ignores null arguments, and moves ignore
 * indexes outside their list, with a warning naming the operation.
 *
 * Creatable from QML; an object made in C++ keeps native ownership. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Classes : public QObject
{
    Q_OBJECT
    /// Set by a view before it creates an element; the block of the new element reads
    /// it, takes the keyboard focus on its name and resets it.
    Q_PROPERTY(bool newItemIncomingInList READ newItemIncomingInList WRITE setnewItemIncomingInList NOTIFY
                   newItemIncomingInListChanged)

public:
    explicit Classes(QObject* parent = nullptr);
    ~Classes() override;

    bool newItemIncomingInList() const { return _newItemIncomingInList; }
    void setnewItemIncomingInList(bool value);

    /// A click on a section's placeholder: a single-text section shows its text block
    /// (when it opens on a click); any other section is left to the view's owner
    /// through unhandledSectionClicked.
    Q_INVOKABLE void sectionClicked(const QString& sectionName, DocumentSection* section);

    /// The description of a package or class; nothing is pushed for an unchanged text.
    Q_INVOKABLE void updateDescription(PackageOrClass* packageOrClass, const QString& text);

    // Creation, at @p index (-1 appends).
    Q_INVOKABLE void createIO(Class* systemClass, IOType::Value type, qint64 index = -1);
    Q_INVOKABLE void createService(Class* systemClass, qint64 index = -1);
    Q_INVOKABLE void createReply(Class* systemClass, Service* service, qint64 index = -1);
    Q_INVOKABLE void createServiceArgument(Class* systemClass, Service* service, qint64 index = -1);
    Q_INVOKABLE void createReplyArgument(Class* systemClass, Service* service, Reply* reply, qint64 index = -1);

    // Deletion.
    Q_INVOKABLE void deleteIO(Class* systemClass, IO* io);
    Q_INVOKABLE void deleteService(Class* systemClass, Service* service);
    Q_INVOKABLE void deleteReply(Class* systemClass, Service* service, Reply* reply);
    Q_INVOKABLE void deleteServiceArgument(Class* systemClass, Service* service, ServiceArgument* argument);
    Q_INVOKABLE void deleteReplyArgument(Class* systemClass, Service* service, Reply* reply,
                                         ServiceArgument* argument);

    // Duplication: the copy goes right after its original.
    Q_INVOKABLE void duplicateIO(Class* systemClass, IO* io);
    Q_INVOKABLE void duplicateService(Class* systemClass, Service* service);
    Q_INVOKABLE void duplicateReply(Class* systemClass, Service* service, Reply* reply);
    Q_INVOKABLE void duplicateServiceArgument(Class* systemClass, Service* service, ServiceArgument* argument);
    Q_INVOKABLE void duplicateReplyArgument(Class* systemClass, Service* service, Reply* reply,
                                            ServiceArgument* argument);

    // Names and value types. A taken or unclean name is made valid by the handler; a
    // name with nothing left once cleaned is refused.
    Q_INVOKABLE void updateIOName(Class* systemClass, IO* io, const QString& name);
    Q_INVOKABLE void updateIOValueType(Class* systemClass, IO* io, IOValueType::Value valueType);
    Q_INVOKABLE void updateServiceName(Class* systemClass, Service* service, const QString& name);
    Q_INVOKABLE void updateReplyName(Class* systemClass, Service* service, Reply* reply, const QString& name);
    Q_INVOKABLE void updateServiceArgumentName(Class* systemClass, Service* service, ServiceArgument* argument,
                                               const QString& name);
    Q_INVOKABLE void updateServiceArgumentValueType(Class* systemClass, Service* service, ServiceArgument* argument,
                                                    IOValueType::Value valueType);
    Q_INVOKABLE void updateReplyArgumentName(Class* systemClass, Service* service, Reply* reply,
                                             ServiceArgument* argument, const QString& name);
    Q_INVOKABLE void updateReplyArgumentValueType(Class* systemClass, Service* service, Reply* reply,
                                                  ServiceArgument* argument, IOValueType::Value valueType);

    // Reordering within one list; equal indexes do nothing.
    Q_INVOKABLE void moveIO(Class* systemClass, IO* io, qint64 fromIndex, qint64 toIndex);
    Q_INVOKABLE void moveService(Class* systemClass, qint64 fromIndex, qint64 toIndex);
    Q_INVOKABLE void moveReply(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex);
    Q_INVOKABLE void moveServiceArgument(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex);
    Q_INVOKABLE void moveReplyArgument(Class* systemClass, Service* service, Reply* reply, qint64 fromIndex,
                                       qint64 toIndex);

    // Positions; -1 for an element that its owner does not list (or a null argument).
    Q_INVOKABLE qint64 getIOIndex(Class* systemClass, IO* io) const;
    Q_INVOKABLE qint64 getServiceIndex(Class* systemClass, Service* service) const;
    Q_INVOKABLE qint64 getReplyIndex(Service* service, Reply* reply) const;
    Q_INVOKABLE qint64 getArgumentIndex(ServiceCommon* serviceOrReply, ServiceArgument* argument) const;

    // Whether an element of that kind already has the name @p text gets once cleaned.
    Q_INVOKABLE bool isIONameAlreadyUsed(Class* systemClass, IOType::Value type, const QString& text) const;
    Q_INVOKABLE bool isServiceNameAlreadyUsed(Class* systemClass, const QString& text) const;
    Q_INVOKABLE bool isReplyNameAlreadyUsed(Service* service, const QString& text) const;
    Q_INVOKABLE bool isArgumentNameAlreadyUsed(ServiceCommon* serviceOrReply, const QString& text) const;

    // The name an element named @p currentName gets when the user types @p text: free
    // among its siblings (its own name counts as free), the kind's default name when
    // nothing is left of @p text once cleaned. Empty for a null argument.
    Q_INVOKABLE QString generateValidIOName(Class* systemClass, IOType::Value type, const QString& text,
                                            const QString& currentName) const;
    Q_INVOKABLE QString generateValidServiceName(Class* systemClass, const QString& text,
                                                 const QString& currentName) const;
    Q_INVOKABLE QString generateValidReplyName(Service* service, const QString& text,
                                               const QString& currentName) const;
    Q_INVOKABLE QString generateValidArgumentName(ServiceCommon* serviceOrReply, const QString& text,
                                                  const QString& currentName) const;

Q_SIGNALS:
    void newItemIncomingInListChanged(bool value);
    /// A section that the module does not open by itself was clicked (see sectionClicked).
    void unhandledSectionClicked(const QString& sectionName, DocumentSection* section);

private:
    bool _newItemIncomingInList = false;
};

#endif // CLASSES_H
