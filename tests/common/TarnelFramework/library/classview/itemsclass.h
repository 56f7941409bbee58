/*
 * Keeps a document class entirely in three in-memory list models, one each for inputs, outputs and
 * services, so that tests can run edits on a small class of their own. The IO methods take a kind
 * and go through _listOf, which picks the model or gives null for another kind, while the service
 * methods use their one model directly. Creation cleans the name, answers an empty or taken one
 * with null and places the item by index. Creating or removing an item ends with
 * recomputeConflicts; moving and renaming do not emit it here. The inputs model itself is handed
 * to the list section, so a change of the inputs shows up in the views without further calls.
 */
#ifndef ITEMSCLASS_H
#define ITEMSCLASS_H

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/documentlistsection.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/service.h>

/**
 * @brief A small class type of the tests: inputs, outputs and services, the inputs shown
 * as one list section "items" whose blocks and entries are the test's own QML files.
 * IOs and services are looked up by name in their lists (the tests' classes are small).
 */
class ItemsClass : public Class
{
    Q_OBJECT

public:
    static constexpr const char* TYPE = "tests_items_class";

    explicit ItemsClass(const QString& uuid, QObject* parent = nullptr)
        : Class(QString::fromLatin1(TYPE), uuid, parent)
    {
    }

    ~ItemsClass() override
    {
        // The items are created without a parent argument, so what is still in the lists is
        // deleted here. Items removed earlier are no longer in them and go through deleteLater
        // instead.
        _inputs.deleteAllItems();
        _outputs.deleteAllItems();
        _services.deleteAllItems();
    }

    /// A new class of this type named @p name, added to @p library.
    static ItemsClass* addTo(Library& library, const QString& name)
    {
        // The name is set before addClass, so the library receives a class that is already named.
        auto* itemsClass = new ItemsClass(library.generatePackageOrClassUUID(QString()));
        itemsClass->setname(name);
        library.addClass(itemsClass);
        return itemsClass;
    }

    static QUrl qmlFile(const char* name)
    {
        // ITEMS_CLASS_QML_DIR must be defined by the build as a string literal, because it is
        // joined with "/%1" at compile time.
        return QUrl::fromLocalFile(QStringLiteral(ITEMS_CLASS_QML_DIR "/%1").arg(QLatin1String(name)));
    }

    QList<DocumentSection*> getSections() override
    {
        // The base sections come first, so "items" follows the description. Each call creates a
        // new list section, which whoever asked for the sections has to dispose of; ClassViewModel
        // does so in the tests.
        QList<DocumentSection*> sections = PackageOrClass::getSections();
        auto* items = new DocumentListSection(QStringLiteral("items"), this, &_inputs);
        items->settitle(QStringLiteral("Items"));
        sections.append(items);
        return sections;
    }

    QUrl getSectionBlockUrl(DocumentSectionBlock* block) override
    {
        // The cast gives null for a null block as well as for a placeholder or text block, so all
        // of these fall through to the base class.
        if (qobject_cast<IO*>(block) != nullptr)
            return qmlFile("ItemBlock.qml");
        return PackageOrClass::getSectionBlockUrl(block);
    }

    QUrl getSectionBlockTableOfContentsEntryUrl(DocumentSectionBlock* block) override
    {
        if (qobject_cast<IO*>(block) != nullptr)
            return qmlFile("ItemBlockEntry.qml");
        return PackageOrClass::getSectionBlockTableOfContentsEntryUrl(block);
    }

    QList<IO*> getInputs() const override { return _inputs.toList(); }
    QList<IO*> getOutputs() const override { return _outputs.toList(); }
    QList<Service*> getServices() const override { return _services.toList(); }

    IO* getIO(IOType::Value type, const QString& name) const override
    {
        // The name is compared exactly and is not cleaned here, so callers pass a cleaned one. An
        // empty name or an unknown kind finds nothing.
        const ZqCustomItemListModel<IO>* list = _listOf(type);
        if ((list == nullptr) || name.isEmpty())
            return nullptr;
        for (IO* io : list->toList())
            if (io->name() == name)
                return io;
        return nullptr;
    }

    qsizetype getIOIndex(IO* io) override
    {
        // The list is chosen by the IO's own type, so io must not be null. An IO that belongs to
        // another class gives -1.
        const ZqCustomItemListModel<IO>* list = _listOf(io->type());
        return (list != nullptr) ? list->indexOf(io) : -1;
    }

    void removeIO(IOType::Value type, const QString& name) override
    {
        IO* io = getIO(type, name);
        if (io == nullptr)
            return;
        // The IO leaves the list first and is deleted only later by the event loop, so code
        // further up the call that still holds the pointer does not meet a freed object.
        _listOf(type)->remove(io);
        io->deleteLater();
        Q_EMIT recomputeConflicts();
    }

    IO* createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, qsizetype index) override
    {
        ZqCustomItemListModel<IO>* list = _listOf(type);
        const QString cleanedName = IO::cleanName(name);
        // The null test of the list comes first, and the lookup uses the cleaned name, so two
        // spellings that clean to the same name count as a duplicate.
        if ((list == nullptr) || cleanedName.isEmpty() || (getIO(type, cleanedName) != nullptr))
            return nullptr;
        auto* io = new IO(type, cleanedName, valueType);
        // With three inputs, index 1 inserts before the second one, while -1, 3 or anything larger
        // appends.
        if ((index < 0) || (index >= list->count()))
            list->append(io);
        else
            list->insert(index, io);
        Q_EMIT recomputeConflicts();
        return io;
    }

    void loadIOFromJson(IOType::Value type, const QJsonObject& json, qsizetype index, QList<JsonDocumentError>*,
                        const QString&) override
    {
        const QString name = json.value(IO::JSON_KEY_NAME).toString();
        if (!name.isEmpty())
            createIO(type, name, IOValueType::enumFromString(json.value(IO::JSON_KEY_TYPE).toString()), index);
    }

    void moveIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex) override
    {
        // Both indexes are positions in the present list, so the count itself is not a valid
        // target. Q_ASSERT vanishes from builds without assertions, so the caller has to check the
        // range.
        Q_ASSERT(_listOf(type) != nullptr && fromIndex >= 0 && toIndex >= 0
                 && fromIndex < _listOf(type)->count() && toIndex < _listOf(type)->count());
        if (fromIndex != toIndex)
            _listOf(type)->moveByReinserting(fromIndex, toIndex);
    }

    void updateIOName(IOType::Value type, const QString& previousName, const QString& newName) override
    {
        // The new name is neither cleaned nor tested for a duplicate here; the caller must have
        // made it valid and free.
        if (IO* io = getIO(type, previousName))
            io->setname(newName);
    }

    Service* getService(const QString& name) const override
    {
        for (Service* service : _services.toList())
            if (!name.isEmpty() && service->name() == name)
                return service;
        return nullptr;
    }

    qsizetype getServiceIndex(Service* service) override { return _services.indexOf(service); }

    void deleteService(Service* service) override
    {
        _services.remove(service);
        service->deleteLater();
        Q_EMIT recomputeConflicts();
    }

    Service* createService(const QString& name, const QJsonArray& arguments, qsizetype index,
                           QList<JsonDocumentError>* errors, const QString& path) override
    {
        const QString cleanedName = ServiceCommon::cleanName(name);
        if (cleanedName.isEmpty() || (getService(cleanedName) != nullptr))
            return nullptr;
        auto* service = new Service(cleanedName);
        // Arguments are loaded before the service enters the list, so whoever follows the list
        // sees it with its arguments.
        if (!arguments.isEmpty())
            service->loadArgumentsFromJson(arguments, errors, path);
        if ((index < 0) || (index >= _services.count()))
            _services.append(service);
        else
            _services.insert(index, service);
        Q_EMIT recomputeConflicts();
        return service;
    }

    void loadServiceFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                             const QString& path) override
    {
        Service* service = createService(json.value(ServiceCommon::JSON_KEY_NAME).toString(),
                                         json.value(ServiceCommon::JSON_KEY_ARGUMENTS).toArray(), index, errors, path);
        // Replies come after the service has joined the list. A refused service, such as a
        // duplicate, drops its replies too.
        if ((service != nullptr) && json.value(Service::JSON_KEY_REPLIES).isArray())
            service->loadRepliesFromJson(json.value(Service::JSON_KEY_REPLIES).toArray(), errors, path);
    }

    void moveService(qsizetype fromIndex, qsizetype toIndex) override
    {
        Q_ASSERT(fromIndex >= 0 && toIndex >= 0 && fromIndex < _services.count() && toIndex < _services.count());
        if (fromIndex != toIndex)
            _services.moveByReinserting(fromIndex, toIndex);
    }

    void updateServiceName(const QString& previousName, const QString& newName) override
    {
        if (Service* service = getService(previousName))
            service->setname(newName);
    }

private:
    ZqCustomItemListModel<IO>* _listOf(IOType::Value type)
    {
        // The cast to const selects the const overload; without it this method would call itself
        // forever. Casting the result back is valid because this object is not const.
        return const_cast<ZqCustomItemListModel<IO>*>(static_cast<const ItemsClass*>(this)->_listOf(type));
    }
    const ZqCustomItemListModel<IO>* _listOf(IOType::Value type) const
    {
        if (type == IOType::INPUT)
            return &_inputs;
        if (type == IOType::OUTPUT)
            return &_outputs;
        return nullptr;
    }

    ZqCustomItemListModel<IO> _inputs;
    ZqCustomItemListModel<IO> _outputs;
    ZqCustomItemListModel<Service> _services;
};

#endif // ITEMSCLASS_H
