/*
 * Holds the inputs, outputs, attributes and services of an ORV_CLASS document. Each of the four
 * groups is kept twice: an ordered list model, which the document sections show, and a hash by
 * name for lookups. Every method that adds, removes or renames an item must keep both in step, and
 * the hash key must be the cleaned name the item itself holds. Items are created without a parent,
 * so this class deletes them, on removal or in _clear(). Their recomputeConflicts signals are
 * forwarded through the class's own, which is also emitted when an item is added or removed.
 */
#include "orvclass.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/documentlistsection.h>

#include "orvclassio.h"
#include "orvclassservice.h"
#include "undoredo/orvclassconstraintcommands.h"

#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// The URL is built on the first call and shared afterwards; being static, it outlives the returned
// reference's use by callers.
const QUrl& s_orvClassIOBlockUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qml/OrvClass/Blocks/IOABlock.qml"));
    return url;
}

const QUrl& s_orvClassIOBlockEntryUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qml/OrvClass/BlockEntries/IOABlockEntry.qml"));
    return url;
}

const QUrl& s_orvClassServiceBlockUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qml/OrvClass/Blocks/ServiceBlock.qml"));
    return url;
}

const QUrl& s_orvClassServiceBlockEntryUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qml/OrvClass/BlockEntries/ServiceBlockEntry.qml"));
    return url;
}

// Appends @p item, or inserts it at @p index when that lies within the list.
template <typename T>
void s_orvClassInsertAt(ZqCustomItemListModel<T>& list, T* item, qsizetype index)
{
    // In a list of 3, index 2 inserts before the last item, while 3 or -1 appends.
    if ((index < 0) || (index >= list.count()))
        list.append(item);
    else
        list.insert(index, item);
}

} // namespace


OrvClass::OrvClass(const QString& uuid, QObject* parent)
    : Class(ReservedClassType::ORV_CLASS, uuid, parent)
{
}


OrvClass::~OrvClass()
{
    // Class's destructor then emits willBeDestroyed, the class's last signal.
    _clear();
}


ZqCustomItemListModel<IO>* OrvClass::_listOf(IOType::Value type)
{
    // The const overload only added const to a member of this non-const object, so it may be taken
    // off again. The type switch thus exists once.
    return const_cast<ZqCustomItemListModel<IO>*>(static_cast<const OrvClass*>(this)->_listOf(type));
}


const ZqCustomItemListModel<IO>* OrvClass::_listOf(IOType::Value type) const
{
    switch (type) {
    case IOType::INPUT:
        return &_inputs;
    case IOType::OUTPUT:
        return &_outputs;
    case IOType::ATTRIBUTE:
        return &_attributes;
    }
    // Reached for a type outside the three above; createIO() and moveIO() test for this null and
    // refuse the type.
    return nullptr;
}


QHash<QString, IO*>* OrvClass::_indexOf(IOType::Value type)
{
    return const_cast<QHash<QString, IO*>*>(static_cast<const OrvClass*>(this)->_indexOf(type));
}


const QHash<QString, IO*>* OrvClass::_indexOf(IOType::Value type) const
{
    // Must cover the same types as _listOf(): removeIO() takes a name found in the hash as proof
    // that the list exists too.
    switch (type) {
    case IOType::INPUT:
        return &_inputsByName;
    case IOType::OUTPUT:
        return &_outputsByName;
    case IOType::ATTRIBUTE:
        return &_attributesByName;
    }
    return nullptr;
}


// Each call builds new section objects, placed after the base class's own. They are given pointers
// to the member lists, not copies. The first string is a fixed identifier; only the title is
// translated.
QList<DocumentSection*> OrvClass::getSections()
{
    QList<DocumentSection*> sections = PackageOrClass::getSections();

    auto* inputsSection = new DocumentListSection(QStringLiteral("inputs"), this, &_inputs);
    assert(inputsSection);
    inputsSection->settitle(tr("Inputs"));
    sections.append(inputsSection);

    auto* outputsSection = new DocumentListSection(QStringLiteral("outputs"), this, &_outputs);
    assert(outputsSection);
    outputsSection->settitle(tr("Outputs"));
    sections.append(outputsSection);

    auto* attributesSection = new DocumentListSection(QStringLiteral("attributes"), this, &_attributes);
    assert(attributesSection);
    attributesSection->settitle(tr("Attributes"));
    sections.append(attributesSection);

    auto* servicesSection = new DocumentListSection(QStringLiteral("services"), this, &_services);
    assert(servicesSection);
    servicesSection->settitle(tr("Services"));
    sections.append(servicesSection);

    return sections;
}


QUrl OrvClass::getSectionBlockUrl(DocumentSectionBlock* block)
{
    // A null block fails both casts and so goes to the base class, like a block of any other type.
    if (qobject_cast<IO*>(block) != nullptr)
        return s_orvClassIOBlockUrl();
    if (qobject_cast<Service*>(block) != nullptr)
        return s_orvClassServiceBlockUrl();
    return PackageOrClass::getSectionBlockUrl(block);
}


QUrl OrvClass::getSectionBlockTableOfContentsEntryUrl(DocumentSectionBlock* block)
{
    if (qobject_cast<IO*>(block) != nullptr)
        return s_orvClassIOBlockEntryUrl();
    if (qobject_cast<Service*>(block) != nullptr)
        return s_orvClassServiceBlockEntryUrl();
    return PackageOrClass::getSectionBlockTableOfContentsEntryUrl(block);
}


QList<IO*> OrvClass::getInputs() const
{
    return _inputs.toList();
}


QList<IO*> OrvClass::getOutputs() const
{
    return _outputs.toList();
}


QList<IO*> OrvClass::getAttributes() const
{
    return _attributes.toList();
}


QList<Service*> OrvClass::getServices() const
{
    return _services.toList();
}


// The match is exact and on the cleaned name: a raw name from which cleaning would drop characters
// is not found.
IO* OrvClass::getIO(IOType::Value type, const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    const QHash<QString, IO*>* index = _indexOf(type);
    return (index != nullptr) ? index->value(name, nullptr) : nullptr;
}


qsizetype OrvClass::getIOIndex(IO* io)
{
    assert(io);
    // The list is chosen from the IO's own type, so the caller need not name it; -1 stands for a
    // type without a list.
    const ZqCustomItemListModel<IO>* list = _listOf(io->type());
    return (list != nullptr) ? list->indexOf(io) : -1;
}


void OrvClass::removeIO(IOType::Value type, const QString& name)
{
    IO* io = getIO(type, name);
    if (io == nullptr)
        return;
    // The IO lives on until deleteLater() takes effect; disconnected, it can no longer trigger a
    // conflict check of a class it has left.
    disconnect(io, &IO::recomputeConflicts, this, &Class::recomputeConflicts);
    _listOf(type)->remove(io);
    _indexOf(type)->remove(name);
    // Deferred, so that code still running on this IO, such as the handler that asked for the
    // removal, can finish with it.
    io->deleteLater();
    Q_EMIT recomputeConflicts();
}


// Returns null for an attribute of a refused value type, an unsupported IO type, a name that
// cleans to nothing or a name already taken. Names are unique within one type only: an input and
// an output may share one.
IO* OrvClass::createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, qsizetype index)
{
    assert(!name.isEmpty());

    // Inputs and outputs skip this test and may have either value type.
    if ((type == IOType::ATTRIBUTE) && ((valueType == IOValueType::IMPULSION) || (valueType == IOValueType::UNKNOWN))) {
        qWarning() << "Cannot create an Attribute of type" << IOValueType::instance().enumToString(valueType);
        return nullptr;
    }
    ZqCustomItemListModel<IO>* list = _listOf(type);
    QHash<QString, IO*>* ioIndex = _indexOf(type);
    if ((list == nullptr) || (ioIndex == nullptr)) {
        qWarning() << "OrvClass::createIO unsupported type" << IOType::instance().enumToString(type);
        return nullptr;
    }

    const QString cleanedName = IO::cleanName(name);
    // A name of forbidden characters only could never be looked up again.
    if (cleanedName.isEmpty() || ioIndex->contains(cleanedName))
        return nullptr;

    auto* io = new OrvClassIO(type, cleanedName, valueType);
    assert(io);
    // The hash and the list are both filled before the signal below, so a listener that looks the
    // IO up finds it in both.
    ioIndex->insert(cleanedName, io);
    s_orvClassInsertAt<IO>(*list, io, index);

    connect(io, &IO::recomputeConflicts, this, &Class::recomputeConflicts);
    Q_EMIT recomputeConflicts();
    return io;
}


// Only the list changes: the hash maps names to pointers, not to positions.
void OrvClass::moveIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex)
{
    assert(0 <= fromIndex);
    assert(0 <= toIndex);
    if (fromIndex == toIndex)
        return;

    ZqCustomItemListModel<IO>* list = _listOf(type);
    if (list == nullptr) {
        qWarning() << "OrvClass::moveIO unsupported type" << IOType::instance().enumToString(type);
        return;
    }
    assert(fromIndex < list->count());
    // Unlike the index of createIO(), the target must be an existing position: with 3 items the
    // highest is 2.
    assert(toIndex < list->count());
    list->moveByReinserting(fromIndex, toIndex);
    // The pattern shows inputs and outputs in their order; attributes are not drawn.
    if (type != IOType::ATTRIBUTE)
        notifyPatternUpdated();
}


void OrvClass::updateIOName(IOType::Value type, const QString& previousName, const QString& newName)
{
    if (previousName == newName)
        return;
    IO* io = qobject_cast<OrvClassIO*>(getIO(type, previousName));
    if (io == nullptr) {
        qWarning() << "IO not found" << previousName;
        return;
    }
    io->setname(newName);
    QHash<QString, IO*>* ioIndex = _indexOf(type);
    // Removed first, then inserted. If the new name cleans to the previous one, the entry is put
    // back; in the reverse order the removal would lose it.
    ioIndex->remove(previousName);
    // The IO may have dropped characters of the new name: index what it holds.
    ioIndex->insert(io->name(), io);
}


Service* OrvClass::getService(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return _servicesByName.value(name, nullptr);
}


qsizetype OrvClass::getServiceIndex(Service* service)
{
    assert(service);
    return _services.indexOf(service);
}


void OrvClass::deleteService(Service* service)
{
    assert(service);
    // Same order as in removeIO(): disconnect, take out of the list and the hash, then delete
    // later.
    disconnect(service, &ServiceCommon::recomputeConflicts, this, &Class::recomputeConflicts);
    _services.remove(service);
    // Only the entry of this very service: another one may hold the name.
    if (_servicesByName.value(service->name(), nullptr) == service)
        _servicesByName.remove(service->name());
    service->deleteLater();
    Q_EMIT recomputeConflicts();
}


Service* OrvClass::createService(const QString& name, const QJsonArray& arguments, qsizetype index,
                                 QList<JsonDocumentError>* errors, const QString& path)
{
    assert(!name.isEmpty());
    // Uniqueness is tested after cleaning, so two spellings that clean to the same name count as
    // duplicates and the second one gets null.
    const QString cleanedName = ServiceCommon::cleanName(name);
    if (cleanedName.isEmpty() || _servicesByName.contains(cleanedName))
        return nullptr;

    auto* service = new OrvClassService(cleanedName);
    assert(service);
    // Loaded before the connection below, so signals sent meanwhile do not reach the class and one
    // conflict check follows at the end. The service is added whatever is written to errors.
    if (!arguments.isEmpty())
        service->loadArgumentsFromJson(arguments, errors, path);
    _servicesByName.insert(cleanedName, service);
    s_orvClassInsertAt<Service>(_services, service, index);

    connect(service, &ServiceCommon::recomputeConflicts, this, &Class::recomputeConflicts);
    Q_EMIT recomputeConflicts();
    return service;
}


// Both indexes must be existing positions. The hash needs no update, as it does not record the
// order.
void OrvClass::moveService(qsizetype fromIndex, qsizetype toIndex)
{
    assert(0 <= fromIndex);
    assert(0 <= toIndex);
    if (fromIndex == toIndex)
        return;
    assert(fromIndex < _services.count());
    assert(toIndex < _services.count());
    _services.moveByReinserting(fromIndex, toIndex);
}


void OrvClass::updateServiceName(const QString& previousName, const QString& newName)
{
    if (previousName == newName)
        return;
    Service* service = qobject_cast<OrvClassService*>(getService(previousName));
    if (service == nullptr) {
        qWarning() << "Service not found" << previousName;
        return;
    }
    // The service is renamed before it is indexed again, because the key is read back from it:
    // cleaning may have changed the requested name.
    service->setname(newName);
    _servicesByName.remove(previousName);
    _servicesByName.insert(service->name(), service);
}


// Each hash is emptied before its items are deleted, so that a lookup made during the deletion
// cannot return a dying item. Nothing is emitted from here for conflicts.
void OrvClass::_clear()
{
    _ioEntriesRead.clear();
    _inputsByName.clear();
    _inputs.deleteAllItems();
    _outputsByName.clear();
    _outputs.deleteAllItems();
    _attributesByName.clear();
    _attributes.deleteAllItems();
    _servicesByName.clear();
    _services.deleteAllItems();
}


// Resets the IO's constraint to NONE with an empty value, whatever the new value type is, since a
// constraint belongs to the type it was set for. It is pushed as a command so that undo can
// restore it.
void OrvClass::applyUndoRedoCommandsAfterUpdatingIOValueType(IO* io, IOValueType::Value valueType)
{
    Q_UNUSED(valueType)
    auto* orvClassIO = qobject_cast<OrvClassIO*>(io);
    assert(orvClassIO != nullptr && "io");
    UndoRedo::instance().push(
        new UpdateOrvClassIOConstraintTypeCommand(this, orvClassIO, IOConstraintType::NONE, QVariant()));
}


bool OrvClass::hasUndoRedoCommandsWhenUpdatingIOValueType() const
{
    // True for every IO, as the method above pushes its command without looking at the value type
    // or at the present constraint.
    return true;
}
