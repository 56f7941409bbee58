/*
 * Keeps the inputs and outputs of a class, each kind in an ordered list for display and export and
 * in a hash that finds the same IO objects by name. Creating and removing an IO changes both
 * containers, renaming touches only the hash and moving only the list. Loading clears everything
 * and then passes each JSON entry through loadIOFromJson to createIO, so loaded and newly created
 * IOs obey the same name rules. The conflict signal of each IO is relayed by the class.
 */
#include "modelweaveclass.h"

#include <QDebug>
#include <QJsonArray>
#include <QMetaEnum>

#include <cassert>

#include <TarnelFramework/document/library/documentlistsection.h>

#include "modelweaveio.h"

const QString ModelweaveClass::Modelweave_UUID = QStringLiteral("modelweave_class");
// These two keys are used for both export and loading, so a changed value would make definitions
// saved earlier load without their IOs.
const QString ModelweaveClass::JSON_KEY_INPUTS = QStringLiteral("in");
const QString ModelweaveClass::JSON_KEY_OUTPUTS = QStringLiteral("out");

namespace {

const QUrl& s_modelweaveIOBlockUrl()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QUrl url(QStringLiteral("qrc:/qml/Modelweave/Blocks/SampleIOBlock.qml"));
    return url;
}

const QUrl& s_modelweaveIOBlockEntryUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qml/Modelweave/BlockEntries/SampleIOBlockEntry.qml"));
    return url;
}

QJsonArray s_modelweaveExportIOs(const ZqCustomItemListModel<IO>& list)
{
    QJsonArray array;
    for (IO* io : list.toList())
        array.append(io->exportToJsonObject());
    return array;
}

} // namespace


ModelweaveClass::ModelweaveClass(const QString& uuid, QObject* parent)
    : Class(Modelweave_UUID, uuid, parent)
{
}


ModelweaveClass::~ModelweaveClass()
{
    // Class's destructor then emits willBeDestroyed, the class's last signal.
    _clear();
}


ZqCustomItemListModel<IO>* ModelweaveClass::_listOf(IOType::Value type)
{
    // The cast to a const this selects the const overload; without it the method would call itself
    // forever. Casting the result back is allowed because this object is not const here.
    return const_cast<ZqCustomItemListModel<IO>*>(static_cast<const ModelweaveClass*>(this)->_listOf(type));
}


const ZqCustomItemListModel<IO>* ModelweaveClass::_listOf(IOType::Value type) const
{
    if (type == IOType::INPUT)
        return &_inputs;
    if (type == IOType::OUTPUT)
        return &_outputs;
    // Other types have no list. Callers test for null before they use the list or the map, which
    // cover the same two types.
    return nullptr;
}


QHash<QString, IO*>* ModelweaveClass::_mapOf(IOType::Value type)
{
    return const_cast<QHash<QString, IO*>*>(static_cast<const ModelweaveClass*>(this)->_mapOf(type));
}


const QHash<QString, IO*>* ModelweaveClass::_mapOf(IOType::Value type) const
{
    if (type == IOType::INPUT)
        return &_inputsByName;
    if (type == IOType::OUTPUT)
        return &_outputsByName;
    return nullptr;
}


void ModelweaveClass::_clear()
{
    // Each hash is emptied before its IOs are deleted, so a lookup made during the deletion can't
    // return a dying object.
    _inputsByName.clear();
    _inputs.deleteAllItems();
    _outputsByName.clear();
    _outputs.deleteAllItems();
}


QList<DocumentSection*> ModelweaveClass::getSections()
{
    QList<DocumentSection*> sections = PackageOrClass::getSections();
    // The section gets the address of the list itself, after the sections of the base class.
    auto* inputsSection = new DocumentListSection(JSON_KEY_INPUTS, this, &_inputs);
    inputsSection->settitle(tr("IN"));
    sections.append(inputsSection);
    return sections;
}


QUrl ModelweaveClass::getSectionBlockUrl(DocumentSectionBlock* block)
{
    // The cast gives null for a block that is not an IO, and for a null block, which leaves both
    // to the base class.
    if (qobject_cast<IO*>(block) != nullptr)
        return s_modelweaveIOBlockUrl();
    return PackageOrClass::getSectionBlockUrl(block);
}


QUrl ModelweaveClass::getSectionBlockTableOfContentsEntryUrl(DocumentSectionBlock* block)
{
    if (qobject_cast<IO*>(block) != nullptr)
        return s_modelweaveIOBlockEntryUrl();
    return PackageOrClass::getSectionBlockTableOfContentsEntryUrl(block);
}


QList<IO*> ModelweaveClass::getInputs() const
{
    return _inputs.toList();
}


QList<IO*> ModelweaveClass::getOutputs() const
{
    return _outputs.toList();
}


IO* ModelweaveClass::getIO(IOType::Value type, const QString& name) const
{
    // The lookup is exact and the hash is filed under cleaned names, so a caller with raw text has
    // to pass it through IO::cleanName first, as loadIOFromJson does.
    const QHash<QString, IO*>* map = _mapOf(type);
    if (name.isEmpty() || (map == nullptr))
        return nullptr;
    return map->value(name, nullptr);
}


qsizetype ModelweaveClass::getIOIndex(IO* io)
{
    assert(io != nullptr && "io");
    const ZqCustomItemListModel<IO>* list = _listOf(io->type());
    return (list != nullptr) ? list->indexOf(io) : -1;
}


void ModelweaveClass::removeIO(IOType::Value type, const QString& name)
{
    if (_listOf(type) == nullptr) {
        qWarning() << "Modelweave::removeIO unsupported type" << IOType::instance().enumToString(type);
        return;
    }
    IO* io = getIO(type, name);
    if (io == nullptr)
        return;
    // Disconnected first, so the IO can't trigger the class's signal while it is being taken out.
    disconnect(io, &IO::recomputeConflicts, this, &Class::recomputeConflicts);
    _listOf(type)->remove(io);
    _mapOf(type)->remove(name);
    // Deletion waits for the event loop, so code still running with this pointer, such as a
    // handler of the signal below, doesn't find it destroyed.
    io->deleteLater();
    recomputeConflicts();
}


IO* ModelweaveClass::createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, qsizetype index)
{
    assert(!name.isEmpty() && "!name.isEmpty()");
    ZqCustomItemListModel<IO>* list = _listOf(type);
    if (list == nullptr) {
        qWarning() << "Modelweave::createIO unsupported type" << IOType::instance().enumToString(type);
        return nullptr;
    }
    // Cleaning comes before the duplicate test, because two different spellings can clean to the
    // same name.
    const QString cleanedName = IO::cleanName(name);
    QHash<QString, IO*>* map = _mapOf(type);
    // A name of forbidden characters only could never be looked up again.
    if (cleanedName.isEmpty() || map->contains(cleanedName))
        return nullptr;

    auto* io = new ModelweaveIO(type, cleanedName, valueType);
    map->insert(cleanedName, io);
    // With three IOs, index 1 inserts before the second one, while 3, -1 or anything else out of
    // range appends.
    if ((index >= 0) && (index < list->count()))
        list->insert(index, io);
    else
        list->append(io);
    connect(io, &IO::recomputeConflicts, this, &Class::recomputeConflicts);
    // Sent once the IO is in both containers, so listeners see the complete state.
    Q_EMIT recomputeConflicts();
    return io;
}


void ModelweaveClass::loadIOFromJson(IOType::Value type, const QJsonObject& json, qsizetype index,
                                     QList<JsonDocumentError>* errors, const QString& path)
{
    Q_UNUSED(errors)
    Q_UNUSED(path)
    const QString name = json.value(IO::JSON_KEY_NAME).toString();
    if (name.isEmpty())
        return;
    const QByteArray key = json.value(IO::JSON_KEY_TYPE).toString().toUtf8();
    bool isKey = false;
    // The JSON holds the enum key as text. isKey tells an unknown key from a real value, and an
    // entry with an unknown type is skipped.
    const int value = QMetaEnum::fromType<IOValueType::Value>().keyToValue(key.constData(), &isKey);
    // When two entries clean to the same name, the first one wins and the later one is dropped.
    if (!isKey || key.isEmpty() || (getIO(type, IO::cleanName(name)) != nullptr))
        return;
    createIO(type, name, IOValueType::Value(value), index);
}


void ModelweaveClass::moveIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex)
{
    ZqCustomItemListModel<IO>* list = _listOf(type);
    if (list == nullptr) {
        qWarning() << "Modelweave::moveIO unsupported type" << IOType::instance().enumToString(type);
        return;
    }
    assert((fromIndex >= 0) && (fromIndex < list->count()) && "fromIndex");
    assert((toIndex >= 0) && (toIndex < list->count()) && "toIndex");
    if (fromIndex == toIndex)
        return;
    // Only the order changes. The hash holds pointers, not positions, so it needs no update.
    list->moveByReinserting(fromIndex, toIndex);
}


void ModelweaveClass::updateIOName(IOType::Value type, const QString& previousName, const QString& newName)
{
    if (previousName == newName)
        return;
    auto* io = qobject_cast<ModelweaveIO*>(getIO(type, previousName));
    if (io == nullptr) {
        qWarning() << "IO not found" << previousName;
        return;
    }
    io->setname(newName);
    QHash<QString, IO*>* map = _mapOf(type);
    // Removing before inserting matters when the IO cleans the new name back to the previous one:
    // in the other order, the entry just filed would be lost. The list holds the same pointer and
    // keeps its order.
    map->remove(previousName);
    // The IO may have dropped characters of the new name: file it under what it holds.
    // The IO's own recomputeConflicts, relayed by the class, tells of the new name.
    map->insert(io->name(), io);
}


void ModelweaveClass::applyUndoRedoCommandsAfterUpdatingIOValueType(IO* io, IOValueType::Value valueType)
{
    Q_UNUSED(io)
    Q_UNUSED(valueType)
}


bool ModelweaveClass::hasUndoRedoCommandsWhenUpdatingIOValueType() const
{
    return false;
}


QJsonObject ModelweaveClass::_customExportToJson() const
{
    QJsonObject json;
    // An empty kind is left out, which loading reads back as no IOs.
    if (!_inputs.isEmpty())
        json.insert(JSON_KEY_INPUTS, s_modelweaveExportIOs(_inputs));
    if (!_outputs.isEmpty())
        json.insert(JSON_KEY_OUTPUTS, s_modelweaveExportIOs(_outputs));
    return json;
}


void ModelweaveClass::_customInitFromJson(const QJsonObject& definition, QList<JsonDocumentError>* errors,
                                          const QString& path)
{
    Q_UNUSED(errors)
    Q_UNUSED(path)
    _clear();
    // Loading replaces the IOs, so the containers must be empty by now; otherwise old names would
    // block new entries as duplicates.
    const QList<QPair<QString, IOType::Value>> kinds{{JSON_KEY_INPUTS, IOType::INPUT},
                                                     {JSON_KEY_OUTPUTS, IOType::OUTPUT}};
    for (const auto& [key, type] : kinds) {
        // A missing key gives an undefined value, which is not an array, so that kind simply stays
        // empty.
        const QJsonValue value = definition.value(key);
        if (!value.isArray())
            continue;
        for (const QJsonValue& element : value.toArray()) {
            // Index -1 appends, which keeps the order of the array.
            if (element.isObject())
                loadIOFromJson(type, element.toObject(), -1, nullptr, QString());
        }
    }
}


void ModelweaveClass::_customInitFromOrvalinkDefinition(const QJsonObject& definition, bool flag,
                                                        QList<JsonDocumentError>* errors, const QString& path)
{
    Q_UNUSED(definition)
    Q_UNUSED(flag)
    Q_UNUSED(errors)
    Q_UNUSED(path)
}
