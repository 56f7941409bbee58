// Readers of the system views of a system file and of their links, the agent
// consistency check of a view just read, and the post-processing that tells a
// freshly read view that all of its instances and links exist.

#include "systemdocumenthelpers.h"

#include <QCborMap>
#include <QCborValue>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cassert>
#include <vector>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewuuidclaims_p.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>

namespace {

// A null list means that the caller wants no messages: reading goes on in the same way, only
// silently, and callers need no test before reporting. The message has already been formatted at
// this point, which is why the path helpers below return an empty text when nothing is collected.
void s_systemdocumenthelpers_error(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

// "%1.%2" of a path and a key, built only when errors are collected.
QString s_systemdocumenthelpers_keyPath(QList<JsonDocumentError>* errors, const QString& path, const QString& key)
{
    // With path "views[0]" and key "name" this gives "views[0].name". The empty text returned for
    // a null list is only fit for messages and must not be used to decide anything.
    return (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, key) : QString();
}

// "%1[%2]" of a path and an index, built only when errors are collected.
QString s_systemdocumenthelpers_indexPath(QList<JsonDocumentError>* errors, const QString& path, qsizetype index)
{
    return (errors != nullptr) ? TarnelUtils::indexedPath(path, index) : QString();
}

// The path of an element of an array, written out only for a message: an element read
// without error costs no text.
struct ElementPath
{
    QList<JsonDocumentError>* errors;
    // A reference, not a copy: the path of the array must outlive this object. The loop in
    // s_systemdocumenthelpers_parseGroupedLinks() keeps it in a local declared before the elements
    // are visited.
    const QString& array;
    qsizetype index;

    QString text() const { return s_systemdocumenthelpers_indexPath(errors, array, index); }
    // For index 3 of the array "links.mappings" and the key "from" the text is
    // "links.mappings[3].from".
    QString key(const QString& key) const { return s_systemdocumenthelpers_keyPath(errors, text(), key); }
};

// Runs of line breaks and other control blanks, dropped from view names and stored IO names.
QString s_systemdocumenthelpers_removeBreaks(const QString& text)
{
    // A character filter rather than a regular expression: nearly every name is clean and is then
    // returned as it is.
    const auto isBreak = [](QChar c) {
        // Only these five characters are dropped and nothing takes their place: "Main\nview"
        // becomes "Mainview", while the ordinary space in "Main\n view" stays and gives "Main
        // view".
        return (c == u'\r') || (c == u'\n') || (c == u'\t') || (c == u'\v') || (c == u'\f');
    };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text;
    QString cleaned = text;
    // Works on the copy, which detaches from the shared text on the first change, so the caller's
    // string keeps its breaks. parseSystemView() needs this, as it compares both texts afterwards.
    cleaned.removeIf(isBreak);
    return cleaned;
}

/// A copy of @p name of its own, for the keys of an index made in one go: the texts of all its keys then lie
/// side by side in memory, where the names they copy are spread over the whole document, and each look-up
/// reads them again.
QString s_systemdocumenthelpers_compactKey(const QString& name)
{
    // Building from pointer and length forces new storage. A plain copy of a QString would only
    // share the text with the original and bring nothing here.
    return QString(name.constData(), name.size());
}

/**
 * @brief The class IOs that a view's mappings name, by class, kind and name, as the class's own index gives
 * them.
 *
 * A large view's mappings name the IOs of a few hundred classes tens of thousands of times: this table, small
 * and in one piece, is read instead of the index of each class, spread over the library with the class.
 * Names longer than an entry holds are not kept (the class's index finds them). The classes must not change
 * while it is used.
 */
class ClassIOMemo
{
public:
    /// Whether the IO of @p classObject is known; @p io is then set to it (null: the class has none of that name)
    /// and @p classIndex to its place among the class's IOs of that kind.
    bool find(const Class* classObject, IOType::Value type, QStringView name, IO** io, qsizetype* classIndex) const
    {
        // An empty table has to be ruled out first: the mask below would be computed from size 0
        // and the probe would read outside the vector. Names that are too long are never inserted,
        // so searching for them is pointless.
        if (_entries.empty() || (name.size() > MaxNameSize))
            return false;
        // The table size is a power of two (64, then doubled each time), so the mask does the work
        // of a modulo: with 64 slots the mask is 63.
        const std::size_t mask = _entries.size() - 1;
        // Linear probing that wraps around at the end of the table. It ends because insert() keeps
        // at least half of the slots free, so a free one is met sooner or later.
        for (std::size_t slot = _slotOf(classObject, type, name) & mask;; slot = (slot + 1) & mask) {
            const Entry& entry = _entries[slot];
            // Entries are never removed one by one, so a free slot proves that the key was not
            // stored further along.
            if (entry.classObject == nullptr)
                return false;
            if (entry.matches(classObject, type, name)) {
                *io = entry.io;
                *classIndex = entry.classIndex;
                return true;
            }
        }
    }

    // The key is not checked for being there already: call this only after find() returned false.
    // A second entry for the same key would use up a slot and never be reached, as find() stops at
    // the first one.
    void insert(const Class* classObject, IOType::Value type, QStringView name, IO* io, qsizetype classIndex)
    {
        if (name.size() > MaxNameSize)
            return;
        // At most half full, so that a search ends soon.
        if (2 * (_count + 1) > _entries.size())
            _grow();
        // Taken after the possible growth, which changes the table size. With 64 slots the 33rd
        // entry gives 2 * 33 = 66 > 64, so the table first becomes 128 slots wide and the mask
        // 127.
        const std::size_t mask = _entries.size() - 1;
        std::size_t slot = _slotOf(classObject, type, name) & mask;
        while (_entries[slot].classObject != nullptr)
            slot = (slot + 1) & mask;
        Entry& entry = _entries[slot];
        entry.classObject = classObject;
        entry.type = quint8(type);
        entry.size = quint8(name.size());
        std::copy(name.begin(), name.end(), entry.name);
        entry.io = io;
        entry.classIndex = qint32(classIndex);
        ++_count;
    }

private:
    // Also bounds the size stored in an entry, which is a quint8. Each entry reserves this many
    // characters whatever the length of its name, so a larger value makes the whole table larger.
    static constexpr qsizetype MaxNameSize = 20;
    struct Entry
    {
        // Null marks a free slot, so a null class must never be inserted. ioOfAgent() only uses
        // the table once it has a class.
        const Class* classObject = nullptr;
        // Null in an occupied entry is a valid answer: the class was asked and has no IO of that
        // name.
        IO* io = nullptr;
        quint8 type = 0;
        quint8 size = 0;
        qint32 classIndex = -1;
        // The characters are held in the entry itself, so it does not depend on the text that the
        // caller's view points to. Only the first size characters are meaningful.
        QChar name[MaxNameSize];

        QStringView nameView() const { return QStringView(name, size); }
        bool matches(const Class* otherClass, IOType::Value otherType, QStringView otherName) const
        {
            // The pointer and the kind are compared first, so the characters are only read for a
            // likely match.
            return (classObject == otherClass) && (type == quint8(otherType)) && (nameView() == otherName);
        }
    };

    static std::size_t _slotOf(const Class* classObject, IOType::Value type, QStringView name)
    {
        // find() and insert() must get the same value for the same key, so both go through this
        // one function with the same seed. The result covers the full range and has to be masked
        // by the caller.
        return qHashMulti(0, classObject, int(type), name);
    }

    void _grow()
    {
        // Entries cannot stay where they are, since their slot depends on the table size: a hash
        // of 70 falls in slot 6 of 64 but in slot 70 of 128. They are moved aside and inserted
        // again.
        std::vector<Entry> old = std::move(_entries);
        _entries.assign(std::max<std::size_t>(64, 2 * old.size()), Entry());
        // insert() counts each entry again. It does not call back into _grow() from here, because
        // the old entries fill at most a quarter of the doubled table.
        _count = 0;
        for (const Entry& entry : old) {
            if (entry.classObject != nullptr)
                insert(entry.classObject, IOType::Value(entry.type), entry.nameView(), entry.io, entry.classIndex);
        }
    }

    std::vector<Entry> _entries;
    std::size_t _count = 0;
};

/// How mappings and splits find an agent by name: in a view, or in an index of given instances.
class LinksParsingContext
{
public:
    // Only keeps the view. The index is built at the first call of agentWithName(), so the agents
    // must be registered in the view, with their final names and marks, by then.
    explicit LinksParsingContext(SystemView* view)
        : _view(view)
    {
    }
    // The index is built at once and _view stays null, so agentWithName() knows only the given
    // instances and their descendants. An agent elsewhere in the view is not found, even when its
    // name matches.
    explicit LinksParsingContext(const QList<SystemViewBaseInstance*>& instances)
    {
        for (SystemViewBaseInstance* instance : instances)
            addInstance(instance);
    }

    /// Enters @p instance when it is an agent, then its descendants; a name met again keeps the last one.
    void addInstance(SystemViewBaseInstance* instance)
    {
        if (instance == nullptr)
            return;
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        // Instances that are not agents stay out of the index, so no link can reach them by name.
        if ((classInstance != nullptr) && classInstance->isAgent())
            _agentsByName.insert(s_systemdocumenthelpers_compactKey(classInstance->name()), classInstance);
        // Tested apart from the class instance above rather than as an alternative to it, since an
        // instance that qualifies as both must be entered and also searched for agents inside.
        if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance)) {
            for (SystemViewBaseInstance* child : group->instancesList())
                addInstance(child);
        }
    }

    SystemViewClassInstance* agentWithName(const QString& name) const
    {
        if (name.isEmpty())
            return nullptr;
        if (_view != nullptr) {
            // The view's agents, indexed once: a view may hold thousands of mappings.
            _agentsByName.reserve(_agentsByName.size() + _view->classInstancesAsReference().size());
            // Here the first agent of a name is kept, where addInstance() keeps the last one. An
            // instance unmarked earlier by the consistency check is skipped like any other that is
            // not an agent.
            for (SystemViewClassInstance* instance : _view->classInstancesAsReference()) {
                if ((instance != nullptr) && instance->isAgent() && !_agentsByName.contains(instance->name()))
                    _agentsByName.insert(s_systemdocumenthelpers_compactKey(instance->name()), instance);
            }
            // Marks the index as built. Agents added, renamed or unmarked later are not noticed,
            // so a context should serve one reading of links and then be dropped.
            _view = nullptr;
        }
        // Gives null for an unknown name, which the callers report.
        return _agentsByName.value(name);
    }

    SystemViewLink* parseMapping(SystemView* view, const QJsonObject& json, QList<JsonDocumentError>* errors,
                                 const ElementPath& where) const;

    /// The input or output @p name of @p agent, as SystemViewClassInstance::getIO() finds it without fallback;
    /// @p named tells whether it has that name (the instance's search may find another).
    SystemViewBaseIO* ioOfAgent(SystemViewClassInstance* agent, IOType::Value type, const QString& name,
                                bool* named) const
    {
        // A class IO of that name is found through the class; the instance's own search covers the rest.
        if (Class* classObject = agent->classObject()) {
            IO* io = nullptr;
            qsizetype classIndex = -1;
            // The place of the IO within its class is kept along with it, because getClassIO()
            // below needs both and finding the index again would cost another call on the class
            // for each mapping.
            if (!_classIOs.find(classObject, type, name, &io, &classIndex)) {
                io = classObject->getIO(type, name);
                classIndex = (io != nullptr) ? classObject->getIOIndex(io) : -1;
                // A failed search is stored too, with a null IO and index -1, so a name that the
                // class lacks is asked of the class once, not for each mapping that uses it. Names
                // over the size limit are asked again each time.
                _classIOs.insert(classObject, type, name, io, classIndex);
            }
            // The class having the IO is not enough: when the instance gives nothing for it,
            // control falls through to the instance's own search below.
            if (io != nullptr) {
                // The class finds its IOs by their exact name, which the instance's IO shows.
                if (SystemViewIO* classIO = agent->getClassIO(type, io, classIndex)) {
                    *named = true;
                    return classIO;
                }
            }
        }
        // This search may settle on an IO with another name. The caller still gets it, but named
        // is then false, and parseMapping() uses that to note that the view differs from what was
        // read.
        SystemViewBaseIO* found = agent->getIO(
            (type == IOType::INPUT) ? SystemViewIOSubType::INPUT : SystemViewIOSubType::OUTPUT, name, false);
        *named = (found != nullptr) && (found->name() == name);
        return found;
    }

private:
    mutable SystemView* _view = nullptr;
    mutable QHash<QString, SystemViewClassInstance*> _agentsByName;
    /// The agent found for each end (the mapping's destination, its source) of the mapping read last.
    mutable QString _lastAgentNames[2];
    // Null means that nothing can be reused: this holds before the first mapping and after a name
    // that was not found, which is therefore looked up again the next time.
    mutable SystemViewClassInstance* _lastAgents[2] = {nullptr, nullptr};
    mutable ClassIOMemo _classIOs;
};


SystemViewLink* LinksParsingContext::parseMapping(SystemView* view, const QJsonObject& json,
                                                  QList<JsonDocumentError>* errors, const ElementPath& where) const
{
    assert(view != nullptr && "view");
    // The members are read in one pass over the object: a look-up by key searches the keys each time,
    // and a file holds one such object per mapping. The keys are compared as the object holds them (the
    // object seen as CBOR shares its data), without making a text of each.
    const QString* keys[4] = {&SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM, &SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO,
                              &SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT,
                              &SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT};
    // Built once for all calls, in the same order as keys. That order (0 from, 1 to, 2 fromInput,
    // 3 toOutput) is shared by texts and sortedKeys, and the loop over the two ends counts on the
    // agents' names coming first.
    static const QCborValue cborKeys[4] = {QCborValue(*keys[0]), QCborValue(*keys[1]), QCborValue(*keys[2]),
                                           QCborValue(*keys[3])};
    // A read object holds its keys sorted: "from", "fromInput", "to", "toOutput" are tried first in that order.
    constexpr int sortedKeys[4] = {0, 2, 1, 3};
    // A member that is missing or is not a string leaves its text empty, and the checks below
    // refuse the mapping for it.
    QString texts[4];
    const QCborMap members = QCborMap::fromJsonObject(json);
    qsizetype position = 0;
    for (auto member = members.constBegin(); member != members.constEnd(); ++member, ++position) {
        const QCborValue key = member.key();
        // The position is only a guess, checked against the key itself. If "fromInput" is missing,
        // "to" comes at position 1, where the guess is 2 (fromInput): the comparison fails and the
        // search over all four keys gives 1. An unknown key ends with -1 and is ignored.
        int found = (position < 4) ? sortedKeys[position] : -1;
        if ((found < 0) || (key != cborKeys[found])) {
            const auto at = std::find(std::cbegin(cborKeys), std::cend(cborKeys), key);
            found = (at != std::cend(cborKeys)) ? int(at - std::cbegin(cborKeys)) : -1;
        }
        if (found >= 0)
            texts[found] = member.value().toString();
    }

    SystemViewClassInstance* agents[2] = {nullptr, nullptr};
    // End 0 is "from" and end 1 is "to". Both agents are settled before any IO name is looked at,
    // so a mapping with several mistakes reports only the first one.
    for (int end = 0; end < 2; ++end) {
        if (texts[end].isEmpty()) {
            s_systemdocumenthelpers_error(errors,
                                          QStringLiteral("%1 is not defined or empty").arg(where.key(*keys[end])));
            return nullptr;
        }
        // Mappings into one agent are written one after the other: the agent of the mapping before is
        // taken again without a look-up.
        if ((_lastAgents[end] != nullptr) && (texts[end] == _lastAgentNames[end])) {
            agents[end] = _lastAgents[end];
        } else {
            agents[end] = agentWithName(texts[end]);
            _lastAgentNames[end] = texts[end];
            // Stored even when null, so that name and agent always belong together; the test above
            // does not reuse a null agent.
            _lastAgents[end] = agents[end];
        }
        if (agents[end] == nullptr) {
            s_systemdocumenthelpers_error(
                errors, QStringLiteral("%1 Instance '%2' not found").arg(where.key(*keys[end]), texts[end]));
            return nullptr;
        }
    }
    // In a mapping, "from" is the end that receives: its input is fed by the output of the "to"
    // agent. Swapping the two here would look up each name among the wrong kind of IO.
    SystemViewClassInstance* fromAgent = agents[0];
    SystemViewClassInstance* toAgent = agents[1];

    // Only the IO names are freed of line breaks, the agents' names being matched as read. A name
    // made of breaks alone becomes empty and is refused like a missing one.
    const QString fromInput = s_systemdocumenthelpers_removeBreaks(texts[2]);
    if (fromInput.isEmpty()) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1.%2 is not defined or empty")
                                                  .arg(where.text(), SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT));
        return nullptr;
    }
    bool named[2] = {false, false};
    SystemViewBaseIO* input = ioOfAgent(fromAgent, IOType::INPUT, fromInput, &named[0]);
    if (input == nullptr) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1.%2 Instance '%3' does not have an input name '%4'")
                                                  .arg(where.text(), SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT,
                                                       texts[0], fromInput));
        return nullptr;
    }
    const QString toOutput = s_systemdocumenthelpers_removeBreaks(texts[3]);
    if (toOutput.isEmpty()) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1.%2 is not defined or empty")
                                                  .arg(where.text(), SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT));
        return nullptr;
    }
    SystemViewBaseIO* output = ioOfAgent(toAgent, IOType::OUTPUT, toOutput, &named[1]);
    if (output == nullptr) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1.%2 Instance '%3' does not have an output named '%4'")
                                                  .arg(where.text(), SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT,
                                                       texts[1], toOutput));
        return nullptr;
    }

    // Checked once, as a mapping drawn between the two agents, and connected as addLink() would.
    SystemViewLink* link = view->createMapping(toAgent, output, fromAgent, input, true);
    // A mapping can be refused although both of its ends were found; the caller then goes on with
    // the next entry.
    if (link == nullptr) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1 can not create mapping from (%2, %3) to (%4, %5)")
                                                  .arg(where.text(), texts[0], fromInput, texts[1], toOutput));
        return nullptr;
    }
    // An IO was found under a name other than the one read, so the view no longer matches its
    // source. No undo command stands for that difference, hence the separate mark on the document
    // handler.
    if (!named[0] || !named[1])
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    return link;
}


// Reads a link with a splitter at one end and an agent at the other. The IO name that is present
// decides the direction: with toOutput, agent "to" feeds splitter "from"; with fromInput, splitter
// "to" feeds agent "from". Agents are given by name and splitters by UUID.
SystemViewLink* s_systemdocumenthelpers_parseSplit(const LinksParsingContext& context, SystemView* view,
                                                   const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                   const ElementPath& where)
{
    assert(view != nullptr && "view");
    const QString& fromKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM;
    const QString& toKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO;
    const QString& fromInputKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT;
    const QString& toOutputKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT;

    const QString from = json.value(fromKey).toString();
    if (from.isEmpty()) {
        s_systemdocumenthelpers_error(
            errors, QStringLiteral("%1 is not defined or empty").arg(where.key(fromKey)));
        return nullptr;
    }
    const QString to = json.value(toKey).toString();
    if (to.isEmpty()) {
        s_systemdocumenthelpers_error(
            errors, QStringLiteral("%1 is not defined or empty").arg(where.key(toKey)));
        return nullptr;
    }
    const QString fromInput = s_systemdocumenthelpers_removeBreaks(json.value(fromInputKey).toString());
    const QString toOutput = s_systemdocumenthelpers_removeBreaks(json.value(toOutputKey).toString());
    // Exactly one of the two IO names must be given, since it alone tells which end is the agent.
    // With none the direction is unknown, and with both it is contradictory.
    if (fromInput.isEmpty() && toOutput.isEmpty()) {
        s_systemdocumenthelpers_error(
            errors, QStringLiteral("%1.%2 or %1.%3 is not defined").arg(where.text(), fromInputKey, toOutputKey));
        return nullptr;
    }
    if (!fromInput.isEmpty() && !toOutput.isEmpty()) {
        s_systemdocumenthelpers_error(
            errors, QStringLiteral("%1.%2 and %1.%3 are both defined").arg(where.text(), fromInputKey, toOutputKey));
        return nullptr;
    }
    // Holds the path by reference, which is fine as long as the lambda does not leave this
    // function.
    const auto notFound = [errors, &where](const QString& key, const QString& value) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1.%2 '%3' not found").arg(where.text(), key, value));
    };
    const auto notASplitter = [errors, &where](const QString& key, const QString& value) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1.%2 '%3' is not a splitter uuid").arg(where.text(), key, value));
    };

    SystemViewBaseInstance* emitting = nullptr;
    SystemViewBaseIO* output = nullptr;
    SystemViewBaseInstance* receiving = nullptr;
    SystemViewBaseIO* input = nullptr;
    if (!toOutput.isEmpty()) {
        // An agent's output into a splitter.
        receiving = view->getInstanceByUuid(from);
        if (receiving == nullptr) {
            s_systemdocumenthelpers_error(errors,
                                          QStringLiteral("%1.%2 Instance '%3' not found").arg(where.text(), fromKey, from));
            return nullptr;
        }
        if (!ReservedAgentAndToolFamilies::isSplitter(receiving)) {
            notASplitter(fromKey, from);
            return nullptr;
        }
        // The file does not name the splitter's own IO, so the fixed name is asked for. A null
        // result is not reported here but is caught by the common check before the split is
        // created.
        input = receiving->getIO(SystemViewIOSubType::INPUT, QStringLiteral("input"), false);
        emitting = context.agentWithName(to);
        if (emitting == nullptr) {
            notFound(toKey, to);
            return nullptr;
        }
        output = emitting->getIO(SystemViewIOSubType::OUTPUT, toOutput, false);
        if (output == nullptr) {
            notFound(toOutputKey, toOutput);
            return nullptr;
        }
    } else {
        // A splitter into an agent's input.
        receiving = context.agentWithName(from);
        // The agent is searched through the context, so an instance that is not marked as agent
        // counts as not found, even if it exists in the view under that name.
        if (receiving == nullptr) {
            notFound(fromKey, from);
            return nullptr;
        }
        input = receiving->getIO(SystemViewIOSubType::INPUT, fromInput, false);
        if (input == nullptr) {
            notFound(fromInputKey, fromInput);
            return nullptr;
        }
        emitting = view->getInstanceByUuid(to);
        if (emitting == nullptr) {
            notFound(toKey, to);
            return nullptr;
        }
        if (!ReservedAgentAndToolFamilies::isSplitter(emitting)) {
            notASplitter(toKey, to);
            return nullptr;
        }
        output = emitting->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("output"), false);
    }

    SystemViewLink* link = nullptr;
    // Both branches meet here with the link's two ends set in the direction of the data: emitting
    // output to receiving input. A splitter without the expected IO ends here too, with the
    // general message.
    if ((input != nullptr) && (output != nullptr) && view->canCreateSplit(emitting, output, receiving, input)) {
        link = SystemViewLink::createSplit(emitting, output, receiving, input, nullptr);
        // The link was created without a parent, so nobody else owns it when the view refuses it:
        // it has to be deleted here, and null then leads to the error below.
        if ((link != nullptr) && !view->addSplit(link)) {
            delete link;
            link = nullptr;
        }
    }
    if (link == nullptr) {
        s_systemdocumenthelpers_error(errors, QStringLiteral("%1 can not create split from (%2, %3) to (%4, %5)")
                                                  .arg(where.text(), from, fromInput, to, toOutput));
        return nullptr;
    }
    // Only the agent's side is compared, because the splitter's IO is not named in the file. As
    // for mappings, a different name means a change that undo knows nothing about.
    if ((!fromInput.isEmpty() && (input->name() != fromInput)) || (!toOutput.isEmpty() && (output->name() != toOutput)))
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    return link;
}


// Reads the three groups of links into the view. The list returned is filled only when collect is
// true; otherwise it stays empty even though links were created, so an empty result does not tell
// that nothing was read.
QList<SystemViewLink*> s_systemdocumenthelpers_parseGroupedLinks(const LinksParsingContext& context, bool collect,
                                                                 SystemView* view, const QJsonObject& json,
                                                                 QList<JsonDocumentError>* errors, const QString& path)
{
    assert(view != nullptr && "view");
    QList<SystemViewLink*> links;
    if (json.isEmpty())
        return links;

    // Mappings are read first, then splits. A group that is missing or not an array does not
    // prevent the others from being read.
    for (const bool splits : {false, true}) {
        const QString& key = splits ? SystemView::JSON_KEY_LINKS_SPLITS : SystemView::JSON_KEY_LINKS_MAPPINGS;
        if (!json.contains(key))
            continue;
        const QString arrayPath = s_systemdocumenthelpers_keyPath(errors, path, key);
        const QJsonValue value = json.value(key);
        if (!value.isArray()) {
            s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an array").arg(arrayPath));
            continue;
        }
        const QJsonArray array = value.toArray();
        if (collect)
            links.reserve(links.size() + array.size());
        // Announces the number of entries to the view before they are read. It is an upper bound,
        // as faulty entries create no link.
        view->reserveLinks(array.size());
        for (qsizetype index = 0; index < array.size(); ++index) {
            const ElementPath elementPath{errors, arrayPath, index};
            const QJsonValue entry = array.at(index);
            // A faulty entry is skipped alone. The index still counts it, so messages about later
            // entries point to their true place in the array.
            if (!entry.isObject()) {
                s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an object").arg(elementPath.text()));
                continue;
            }
            const QJsonObject element = entry.toObject();
            SystemViewLink* link = splits
                                       ? s_systemdocumenthelpers_parseSplit(context, view, element, errors, elementPath)
                                       : context.parseMapping(view, element, errors, elementPath);
            // A null link has already been reported by its reader, so it is simply left out.
            if (collect && (link != nullptr))
                links.append(link);
        }
    }

    // These links are read by the view itself and do not use the context. Agents given to the
    // context therefore do not restrict what such links can connect.
    if (json.contains(SystemView::JSON_KEY_LINKS_OTHERS)) {
        const QString othersPath = s_systemdocumenthelpers_keyPath(errors, path, SystemView::JSON_KEY_LINKS_OTHERS);
        const QJsonValue value = json.value(SystemView::JSON_KEY_LINKS_OTHERS);
        if (value.isArray())
            links.append(SystemDocumentHelpers::parseSystemViewLinksArray(collect, view, value.toArray(), errors,
                                                                          othersPath));
        else
            s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an array").arg(othersPath));
    }
    return links;
}

} // namespace


// Views ---------------------------------------------------------------------------------

void SystemDocumentHelpers::parseSystemViews(SystemDocument* document, const QJsonArray& array,
                                             QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString elementPath = s_systemdocumenthelpers_indexPath(errors, path, index);
        if (!array.at(index).isObject()) {
            s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an object").arg(elementPath));
            continue;
        }
        // The view is read completely, links included, before it is added to the document's main
        // views on the next line. Faults inside it are reported but do not keep it from being
        // added.
        SystemView* view = parseSystemView(document, array.at(index).toObject(), QString(), errors, elementPath);
        document->addMainSystemView(view, -1);
    }
}


SystemView* SystemDocumentHelpers::parseSystemView(SystemDocument* document, const QJsonObject& json,
                                                   const QString& uuid, QList<JsonDocumentError>* errors,
                                                   const QString& path)
{
    assert(document != nullptr && "document");
    const QString namePath = s_systemdocumenthelpers_keyPath(errors, path, SystemView::JSON_KEY_NAME);
    // Stays empty when the name is missing or is not a string; the document then chooses one. A
    // name that is not a string can thus give two messages: one for its type, one for the name
    // chosen instead.
    QString name;
    if (json.contains(SystemView::JSON_KEY_NAME)) {
        const QJsonValue value = json.value(SystemView::JSON_KEY_NAME);
        if (value.isString()) {
            const QString read = value.toString();
            name = s_systemdocumenthelpers_removeBreaks(read);
            // For "Main\tview" the message shows the original with the tab written as an escape,
            // next to the cleaned "Mainview".
            if (name != read)
                s_systemdocumenthelpers_error(
                    errors, QStringLiteral("%1 contains forbidden characters. Value '%2' is replaced by '%3'")
                                .arg(namePath, TarnelUtils::escapeNonSpaceWhitespaces(read), name));
        } else {
            s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be a string").arg(namePath));
        }
    }

    // The document has the last word on the name, so the view's actual name is compared with the
    // one asked for. A difference comes either from an empty name or from one already taken, and
    // each has its own message. The comparison serves only the messages and is skipped when none
    // are collected.
    SystemView* view = document->createMainSystemView(uuid, name);
    if ((errors != nullptr) && (view->name() != name)) {
        if (name.isEmpty())
            s_systemdocumenthelpers_error(
                errors, QStringLiteral("%1 does not have a name. New name is %2").arg(path, view->name()));
        else
            s_systemdocumenthelpers_error(
                errors, QStringLiteral("%1 Document already contains a system view named '%2'. View is renamed '%3'")
                            .arg(namePath, name, view->name()));
    }
    _parseSystemView(document, view, json, errors, path);
    return view;
}


SystemView* SystemDocumentHelpers::parseClassPatternSystemView(SystemDocument* document, Class* classObject,
                                                               const QJsonObject& json,
                                                               QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    assert(classObject != nullptr && "classObject");
    // A pattern view has no name to read here. Its pattern root instance is what makes
    // _parseSystemView() take the branch for patterns.
    SystemView* view = document->createPatternSystemView(classObject);
    _parseSystemView(document, view, json, errors, path);
    return view;
}


// Fills a view that was just created. The order is fixed: instances, then the consistency check,
// then links, then the notifications. Links look up agents by name, so they need instances that
// exist and whose agent marks are settled.
void SystemDocumentHelpers::_parseSystemView(SystemDocument* document, SystemView* view, const QJsonObject& json,
                                             QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    const QString linksPath = s_systemdocumenthelpers_keyPath(errors, path, SystemView::JSON_KEY_LINKS);

    // The view's services are sorted once, when everything is read, rather than
    // placed one by one as each agent brings them.
    struct SortingHold
    {
        ZqSortFilterProxyModel& services;
        explicit SortingHold(ZqSortFilterProxyModel& model) : services(model) { services.holdSorting(); }
        // Runs when _parseSystemView() returns, after the post-processing, so services that change
        // during the final notifications are covered by the same single sort. A destructor also
        // releases the hold on an early exit.
        ~SortingHold() { services.releaseSorting(); }
    } sortingHold(view->sortedServicesToHold());

    // The two kinds of view are stored differently. A pattern keeps its links in a plain array,
    // read by the view one by one, while a main view keeps them in an object that groups mappings,
    // splits and others.
    if (SystemViewClassPatternRootInstance* patternRoot = view->patternRootInstance()) {
        view->configurePatternRootInstanceFromJson(document, json, false, errors, path);
        // The pattern's instances did not pass through parseSystemViewInstances(), which does this
        // check for the other branch, so it is made here, before any link is read.
        if (patternRoot->hasInstances())
            checkSystemViewConsistency(view, errors, path);
        if (json.contains(SystemView::JSON_KEY_LINKS)) {
            const QJsonValue links = json.value(SystemView::JSON_KEY_LINKS);
            if (links.isArray())
                parseSystemViewLinksArray(false, view, links.toArray(), errors, linksPath);
            else
                s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an array").arg(linksPath));
        }
    } else {
        // Must come before the links, which can only connect instances already registered in the
        // view.
        if (json.contains(SystemView::JSON_KEY_CHILDREN)) {
            const QString childrenPath = s_systemdocumenthelpers_keyPath(errors, path, SystemView::JSON_KEY_CHILDREN);
            const QJsonValue children = json.value(SystemView::JSON_KEY_CHILDREN);
            if (children.isArray())
                parseSystemViewInstances(document, view, children.toArray(), errors, childrenPath);
            else
                s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an array").arg(childrenPath));
        }
        if (json.contains(SystemView::JSON_KEY_LINKS)) {
            const QJsonValue links = json.value(SystemView::JSON_KEY_LINKS);
            if (links.isObject())
                parseSystemViewLinks(view, links.toObject(), errors, linksPath);
            else
                s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an object").arg(linksPath));
        }
    }
    // Last on purpose: it tells the instances that all links are ready, which holds only once both
    // branches above are done.
    systemViewParsingPostProcessing(document, view);
}


QList<SystemViewBaseInstance*> SystemDocumentHelpers::parseSystemViewInstances(SystemDocument* document,
                                                                               SystemView* view,
                                                                               const QJsonArray& array,
                                                                               QList<JsonDocumentError>* errors,
                                                                               const QString& path)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    QList<SystemViewBaseInstance*> instances;
    if (array.isEmpty())
        return instances;
    // Each instance read (children included) claims its UUID as it is read: see SystemViewUuidClaimsScope.
    const SystemViewUuidClaimsScope uuidClaims(view, array.size());
    instances.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QJsonValue entry = array.at(index);
        // Entries that are not objects, or from which no instance could be made, are left out, so
        // the list returned can be shorter than the array and its indexes need not match.
        if (!entry.isObject()) {
            s_systemdocumenthelpers_error(
                errors, QStringLiteral("%1 must be an object").arg(s_systemdocumenthelpers_indexPath(errors, path, index)));
            continue;
        }
        if (SystemViewBaseInstance* instance = view->createInstanceFromJson(
                document, entry.toObject(), errors, s_systemdocumenthelpers_indexPath(errors, path, index)))
            instances.append(instance);
    }
    if (!instances.isEmpty()) {
        // Both steps must precede the check: it takes the agents from the view's own list and
        // walks the tree from the root, so an instance missing from either would escape it.
        view->_registerInstances(instances);
        view->rootInstance()->addInstances(instances);
        // Covers the whole view, not just the new instances. When a new agent has the name of one
        // already there, the place in the tree decides which of them keeps its mark.
        checkSystemViewConsistency(view, errors, path);
    }
    return instances;
}


void SystemDocumentHelpers::systemViewParsingPostProcessing(SystemDocument* document, SystemView* view)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    SystemViewRootInstance* root = view->rootInstance();
    // A view without instances has nobody to notify.
    if (!root->hasInstances())
        return;
    // All instances must hear that the instances are ready before any hears that the links are.
    // The back references to hosts come last, when both are known.
    root->onAllInstancesReady();
    root->onAllLinksReady();
    for (SystemViewClassInstance* instance : view->getAllClassInstances()) {
        if (instance != nullptr)
            instance->updateEncounteredAgentsOnHostBackrefs(document);
    }
}


// The counterpart for one instance and what it contains, such as one added to an existing view.
// The order is the same as for a whole view; the notification about links is sent only on request,
// since it is true only when the links have been read.
void SystemDocumentHelpers::systemViewInstanceParsingPostProcessing(SystemDocument* document,
                                                                    SystemViewBaseInstance* instance,
                                                                    bool notifyLinksReady)
{
    assert(document != nullptr && "document");
    assert(instance != nullptr && "instance");
    instance->onAllInstancesReady();
    if (notifyLinksReady)
        instance->onAllLinksReady();
    s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(document, instance);
}


// Links -----------------------------------------------------------------------------------

void SystemDocumentHelpers::parseSystemViewLinks(SystemView* view, const QJsonObject& json,
                                                 QList<JsonDocumentError>* errors, const QString& path)
{
    assert(view != nullptr && "view");
    // The instances must already be in the view, as the context searches all of its agents. The
    // links are not collected and the result is dropped: they are reachable through the view.
    const LinksParsingContext context(view);
    s_systemdocumenthelpers_parseGroupedLinks(context, false, view, json, errors, path);
}


QList<SystemViewLink*> SystemDocumentHelpers::parseSystemViewLinks(const QList<SystemViewBaseInstance*>& instances,
                                                                   SystemView* view, const QJsonObject& json,
                                                                   QList<JsonDocumentError>* errors,
                                                                   const QString& path)
{
    assert(view != nullptr && "view");
    // Restricting the names to the given instances matters when the view already holds an agent
    // with the same name as one of them: mappings and splits then connect to the given one.
    const LinksParsingContext context(instances);
    return s_systemdocumenthelpers_parseGroupedLinks(context, true, view, json, errors, path);
}


QList<SystemViewLink*> SystemDocumentHelpers::parseSystemViewLinksArray(bool collect, SystemView* view,
                                                                        const QJsonArray& array,
                                                                        QList<JsonDocumentError>* errors,
                                                                        const QString& path)
{
    assert(view != nullptr && "view");
    QList<SystemViewLink*> links;
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString elementPath = s_systemdocumenthelpers_indexPath(errors, path, index);
        const QJsonValue element = array.at(index);
        if (!element.isObject()) {
            s_systemdocumenthelpers_error(errors, QStringLiteral("%1 must be an object").arg(elementPath));
            continue;
        }
        // The view creates the link and reports what is wrong with it. A null result is passed
        // over, so one bad link does not stop the others.
        SystemViewLink* link = view->createLinkFromJson(element.toObject(), errors, elementPath);
        if (collect && (link != nullptr))
            links.append(link);
    }
    return links;
}


// Consistency -------------------------------------------------------------------------------

void SystemDocumentHelpers::checkSystemViewConsistency(SystemView* view, QList<JsonDocumentError>* errors,
                                                       const QString& path)
{
    Q_UNUSED(path)
    assert(view != nullptr && "view");
    // A set, so that a name shared by several unmarked instances is listed once.
    QSet<QString> uncheckedNames;
    _checkSystemViewConsistency(view, &uncheckedNames);
    // The marks have been corrected by now, whether or not anyone collects messages; only the
    // report is optional.
    if ((errors == nullptr) || uncheckedNames.isEmpty())
        return;
    QStringList names(uncheckedNames.begin(), uncheckedNames.end());
    // A QSet has no defined order. Sorting makes the message the same for the same view each time.
    names.sort();
    QString message =
        QStringLiteral("Several instances have been unmarked agent to keep uniqueness of agents consistent.");
    for (const QString& name : std::as_const(names))
        message += QStringLiteral("\n - %1").arg(name);
    errors->append(JsonDocumentError(message));
}


void SystemDocumentHelpers::_checkSystemViewConsistency(SystemView* view, QSet<QString>* uncheckedNames)
{
    assert(view != nullptr && "view");
    SystemViewRootInstance* root = view->rootInstance();
    // The agents by name, gathered once; whether one is still an agent is asked when it is met.
    AgentsByName agentsByName;
    // The index is filled before the walk starts, because the walk changes agent marks. It may
    // therefore hold instances that have lost theirs in the meantime, which is why isAgent() is
    // asked again later.
    const QList<SystemViewClassInstance*>& agents = view->agentInstancesAsReference().toList();
    agentsByName.first.reserve(agents.size());
    for (SystemViewClassInstance* agent : agents) {
        if (agent == nullptr)
            continue;
        const QString name = agent->name();
        // Names are nearly always unique, so the first agent of a name has a table of its own and
        // only the further ones need a list. Three agents A1, A2 and A3 named "x" give first["x"]
        // = A1 and more["x"] = [A2, A3].
        const auto taken = agentsByName.first.constFind(name);
        if (taken == agentsByName.first.cend())
            agentsByName.first.insert(name, agent);
        else
            agentsByName.more[name].append(agent);
    }
    const QList<SystemViewBaseInstance*> topLevel = root->instancesList();
    for (SystemViewBaseInstance* instance : topLevel)
        _checkSystemViewInstanceConsistency(view, instance, agentsByName, uncheckedNames);
}


// Walks the tree from the top and enforces two rules: a name belongs to one agent only, and no
// agent lies below another. The agent met first wins on both counts, so the result depends on the
// order of the instances. Nothing is deleted or renamed, only the agent mark is taken away.
void SystemDocumentHelpers::_checkSystemViewInstanceConsistency(
    SystemView* view, SystemViewBaseInstance* instance,
    const AgentsByName& agentsByName, QSet<QString>* uncheckedNames)
{
    assert(view != nullptr && "view");
    if (instance == nullptr)
        return;
    const auto unmark = [uncheckedNames](SystemViewClassInstance* agent) {
        agent->setisAgent(false);
        if (uncheckedNames != nullptr)
            uncheckedNames->insert(agent->name());
    };

    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    // Asked at the moment of the visit: an instance unmarked earlier in the walk no longer counts
    // as an agent and is treated below as an ordinary group, if it is one.
    if ((classInstance != nullptr) && classInstance->isAgent()) {
        const QString name = classInstance->name();
        const auto first = agentsByName.first.constFind(name);
        if (first != agentsByName.first.cend()) {
            // The instance being visited is itself in the index and must be spared. Those already
            // unmarked are skipped, so they are not handled twice.
            const auto unmarkOther = [&unmark, classInstance](SystemViewClassInstance* other) {
                if ((other != classInstance) && other->isAgent())
                    unmark(other);
            };
            // The visited agent need not be the one stored as first, since the order of the view's
            // list and that of the tree can differ. All holders of the name are therefore compared
            // with it, including this one.
            unmarkOther(first.value());
            const auto more = agentsByName.more.constFind(name);
            if (more != agentsByName.more.cend()) {
                for (SystemViewClassInstance* other : more.value())
                    unmarkOther(other);
            }
        }
        // The search for agents below stops at agents: go on until none is left below
        // (or until the remaining ones refuse to lose their mark).
        QSet<SystemViewClassInstance*> met;
        // Suppose B lies in this agent and C in B, both marked. The first round finds and unmarks
        // B, the second can then see C, and the third finds nothing new and ends the loop. As met
        // keeps each descendant from counting twice, the number of rounds is bounded by the number
        // of descendants.
        bool unmarkedOne = true;
        while (unmarkedOne) {
            unmarkedOne = false;
            for (SystemViewClassInstance* descendant : classInstance->getAgentDescendants()) {
                if ((descendant == nullptr) || met.contains(descendant))
                    continue;
                met.insert(descendant);
                unmark(descendant);
                unmarkedOne = true;
            }
        }
        // No need to descend: the loop above has dealt with the agents below this one.
        return;
    }

    if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance)) {
        // Reached only for instances that are not agents. Their children may still hold agents at
        // any depth, so each one is visited in turn.
        const QList<SystemViewBaseInstance*> children = group->instancesList();
        for (SystemViewBaseInstance* child : children)
            _checkSystemViewInstanceConsistency(view, child, agentsByName, uncheckedNames);
    }
}


namespace {

// Searches the JSON depth first and stops at the first agent, without creating any instance.
// Values that are not objects convert to an empty object and are skipped.
bool s_systemdocumenthelpers_containsAgent(const QJsonArray& array)
{
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        if (object.isEmpty())
            continue;
        // The presence of both keys decides; the value stored under the agent key is not looked
        // at.
        if (object.contains(SystemViewClassInstance::JSON_KEY_CLASS) && object.contains(SystemViewClassInstance::JSON_KEY_AGENT))
            return true;
        // Instances of every kind are searched for children, so an agent nested in several groups
        // is found as well.
        const QJsonValue children = object.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
        if (children.isArray() && s_systemdocumenthelpers_containsAgent(children.toArray()))
            return true;
    }
    return false;
}

} // namespace


SystemViewParentGroupFilter::Value SystemDocumentHelpers::parentGroupFilterForSystemViewJson(const QJsonObject& json)
{
    // A missing key gives an undefined value, which is not an array, so JSON without children ends
    // in the default filter.
    const QJsonValue children = json.value(SystemView::JSON_KEY_CHILDREN);
    if (json.isEmpty() || !children.isArray())
        return SystemViewParentGroupFilter::DEFAULT;
    // One agent at any depth is enough to choose the filter meant for adding agents, as it has to
    // suit everything that the JSON contains.
    return s_systemdocumenthelpers_containsAgent(children.toArray()) ? SystemViewParentGroupFilter::ADD_AGENT_INSTANCE
                                                                      : SystemViewParentGroupFilter::DEFAULT;
}


QJsonArray SystemDocumentHelpers::computePatternMembers(const QJsonArray& patternChildren,
                                                        const QJsonArray& instanceChildren)
{
    QJsonArray members;
    s_computePatternMembersRecursively(patternChildren, instanceChildren, members);
    return members;
}
