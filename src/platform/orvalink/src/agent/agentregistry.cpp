/*
 * Keeps the agents of this process and a record of the agents on other peers, and moves values,
 * service calls and definition or mapping documents between them. Methods change this state under
 * the registry lock and only collect what must follow in an Actions object, whose run() sends the
 * messages and runs the callbacks once the lock is released. An output value goes from writeOutput
 * through publish to deliverMappedValue or deliverSplitValue in the receiving process, and ends in
 * writeInput. What peers send enters through onPeerEvent, which updates the remote records,
 * delivers values, starts service calls or hands a command to handleCommand. Definition and
 * mapping documents take a slower path, where a pace per document gathers bursts and a gate drops
 * copies that a newer one has overtaken.
 */
#include "agent/agentregistry.h"

#include "agent/serviceargs.h"
#include "bus/logger.h"
#include "bus/node.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace orv {

namespace {

using protocol::Frames;

// zuuid_str returns a pointer into the zuuid object, so the text is copied into a std::string
// before the object is destroyed.
std::string s_newUuid()
{
    zuuid_t *u = zuuid_new();
    std::string out = zuuid_str(u);
    zuuid_destroy(&u);
    return out;
}

// The view borrows the value's bytes: it must be packed or copied before the value is changed,
// moved from or destroyed.
std::string_view s_valueFrame(const Value &v)
{
    return std::string_view(reinterpret_cast<const char *>(v.bytes.data()), v.bytes.size());
}

// A value as a peer sent it: its type number and bytes. Refused (with a
// line in the log, kept short for a peer that floods us) when the bytes do
// not hold the type, so that observers only ever get what the type promises.
std::optional<Value> s_valueOf(std::string_view typeFrame, std::string_view bytes, const std::string &peerId,
                               std::string_view output)
{
    Value v;
    // A type number is read digit by digit, and -1 marks a refused one. The limit of nine
    // characters keeps the sum at 999999999 or less, which fits a 32-bit int. "12" gives 1, then
    // 12; "1x" gives 1, then -1, which ends the loop.
    int type = typeFrame.empty() || typeFrame.size() > 9 ? -1 : 0;
    for (size_t i = 0; type >= 0 && i < typeFrame.size(); ++i) {
        const char c = typeFrame[i];
        type = c >= '0' && c <= '9' ? type * 10 + (c - '0') : -1;
    }
    // The number is checked before the cast, so a number the library does not know becomes
    // ORV_UNKNOWN_T and is refused below.
    v.type = type >= 0 && isValidType(type) ? orv_io_value_type_t(type) : ORV_UNKNOWN_T;
    v.bytes.assign(bytes.begin(), bytes.end());
    // The value is moved from here, so the log line below works from the frames and not from v.
    std::optional<Value> checked = v.type == ORV_UNKNOWN_T ? std::nullopt : normalized(std::move(v));
    if (!checked)
        Logger::instance().writeLimited(ORV_LOG_DEBUG, "orv_agent",
                                        "dropped a value of output '" + std::string(output.substr(0, 256))
                                            + "' from peer " + peerId + ": " + std::to_string(bytes.size())
                                            + " bytes cannot be of type " + std::string(typeFrame.substr(0, 16)));
    return checked;
}

// Changes of a definition or of mappings within this long are announced
// together.
constexpr int64_t s_announceGatherMs = 5;
// Announcements of a definition or mapping document are spaced as if the
// copies for every peer were sent at this rate (bytes per ms, all peers
// together) at most.
constexpr size_t s_announceBytesPerMs = 20000;

// Data larger than this is logged by its size only.
constexpr size_t s_loggedDataBytes = 1024;

// "set input NAME to TYPE VALUE" / "set output ...", in the form the log
// conversions of the editor read from the log file (records of the outputs,
// scripts that replay the inputs). Written only when the file is on.
void s_logModelWrite(const char *kind, const std::string &name, const Value &value)
{
    Logger &logger = Logger::instance();
    if (!logger.fileOn())
        return;
    const char *type = nullptr;
    std::string text;
    // A value of another type leaves no line at all, as the readers of the log have no type word
    // for it.
    switch (value.type) {
    case ORV_INTEGER_T: type = "int"; break;
    case ORV_DOUBLE_T: type = "double"; break;
    case ORV_STRING_T: type = "string"; break;
    case ORV_BOOL_T: type = "bool"; break;
    case ORV_IMPULSION_T: type = "impulsion"; break;
    case ORV_DATA_T: type = "data"; break;
    default: return;
    }
    // Data of 2000 bytes is logged as "|size: 2000", while data of exactly 1024 bytes is still
    // written out. An impulsion carries no value, so its text stays empty.
    if (value.type == ORV_DATA_T && value.size() > s_loggedDataBytes)
        text = "|size: " + std::to_string(value.size());
    else if (value.type != ORV_IMPULSION_T)
        text = value.toString();
    logger.write(ORV_LOG_DEBUG, "model_write", std::string("set ") + kind + ' ' + name + " to " + type + ' ' + text);
}

// Replaces the whole content of the file. Binary mode keeps the document's bytes as they are on
// platforms that would translate line ends. Returns false when the file cannot be opened.
bool s_writeFile(const std::string &path, const std::string &content)
{
    std::ofstream out(Logger::expandHome(path), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << content;
    return bool(out);
}

} // namespace

// Carries out what was collected, in a fixed order: whispers, shouts, calls, then queued work. The
// methods of the registry fill the lists under the lock and run this after the lock's scope has
// closed, so user callbacks and sending happen without it. The lists are emptied at the end, so
// running the same object twice does not repeat anything.
void Actions::run()
{
    Node &node = Node::instance();
    if (whispers.size() == 1 && !whispers.front().first.empty()) {
        // The common case (a value, a reply): straight on.
        Whisper &one = whispers.front();
        // A whisper carries either frames or, when these are empty, a message packed beforehand.
        // Both forms are handled again in the batch path below.
        if (one.second.empty())
            node.whisperPackedOne(one.first, std::move(one.packed));
        else
            node.whisperFrames(one.first, std::move(one.second));
    } else if (!whispers.empty()) {
        // What goes to one peer goes in one batch, in order: an agent
        // announces itself in a handful of whispers to each peer that enters.
        // A whisper to every peer is packed once, whatever their number.
        using Packed = std::shared_ptr<const std::string>;
        // Batches keep the order in which peers first appear; batchOf holds an index into them and
        // not a pointer, because the vector moves its elements when it grows.
        std::vector<std::pair<std::string, std::vector<Packed>>> batches;
        std::map<std::string, size_t> batchOf;
        auto batchFor = [&](const std::string &peer) -> std::vector<Packed> & {
            // The current size is the index that a new batch is about to get; for a known peer
            // try_emplace ignores it and returns the old one. Whispers to A, B and A use the
            // indexes 0, 1 and 0.
            const auto [it, added] = batchOf.try_emplace(peer, batches.size());
            if (added)
                batches.emplace_back(peer, std::vector<Packed>());
            return batches[it->second].second;
        };
        // Both containers are cleared together: an index left in batchOf would point past the
        // emptied batches.
        auto flush = [&] {
            for (const auto &[peer, batch] : batches)
                node.whisperPacked(peer, batch);
            batches.clear();
            batchOf.clear();
        };
        std::vector<std::string> peers;
        // The list of peers is read at the first whisper to everyone and kept for the rest of the
        // run, so those batched whispers all go to the same set of peers.
        bool peersRead = false;
        for (Whisper &whisper : whispers) {
            // Peers share this one buffer through the pointer, so a whisper to fifty peers adds
            // fifty pointers to the batches and not fifty copies.
            Packed packed = std::make_shared<const std::string>(
                whisper.second.empty() ? std::move(whisper.packed) : Node::pack(whisper.second));
            if (!whisper.first.empty()) {
                batchFor(whisper.first).push_back(std::move(packed));
                continue;
            }
            if (!peersRead) {
                peers = node.peerIds();
                peersRead = true;
            }
            // Without a gate, a whisper to everyone joins each peer's batch at its place, which
            // keeps its order with the whispers meant for that peer alone.
            if (!whisper.gate) {
                for (const std::string &p : peers)
                    batchFor(p).push_back(packed);
                continue;
            }
            // A whole document: what came before it goes first, and it goes
            // only if no newer copy went before it. Documents are sent on the
            // library thread, in the order of its queue, which also carries
            // the whispers queued from other threads before and after.
            flush();
            // The gate is held by shared pointer because the posted function may run after the
            // agent is gone. If generations 3 and 4 of a document were built and 4 is sent first,
            // sent becomes 4, and 3 is then dropped since 3 <= 4.
            auto sendIfNewest = [gate = whisper.gate, generation = whisper.generation, packed] {
                {
                    // The gate's mutex covers the comparison together with the update, so two
                    // copies cannot both take themselves for the newest. It is released before the
                    // sending starts.
                    std::lock_guard gateLock(gate->mutex);
                    if (generation <= gate->sent)
                        return;
                    gate->sent = generation;
                }
                // The peers are read at the time of sending and not taken from the list above, as
                // this may run later from the queue.
                Node &library = Node::instance();
                for (const std::string &p : library.peerIds())
                    library.whisperPacked(p, {packed});
            };
            if (node.isLibraryThread())
                sendIfNewest();
            else
                node.post(std::move(sendIfNewest));
        }
        // Sends what was gathered since the last document, or everything when there was none.
        flush();
    }
    for (auto &[channel, text] : shouts) {
        // Nobody watches most agents' channels: skip building and sending.
        if (node.channelMembers(channel).empty())
            continue;
        zmsg_t *msg = zmsg_new();
        zmsg_addstr(msg, text.c_str());
        node.shout(channel, &msg);
        // The shout gets the address of the pointer and may take the message over. zmsg_destroy
        // does nothing on a pointer that is already null, so this line fits both cases.
        zmsg_destroy(&msg);
    }
    // Callbacks run at once when already on the library thread and are posted to it otherwise, so
    // the thread that wrote a value does not wait for its observers.
    for (auto &call : calls) {
        if (node.isLibraryThread())
            call();
        else
            node.post(std::move(call));
    }
    // Unlike the calls above, these are posted even from the library thread. A value that travels
    // along a chain or a loop of mapped agents thus takes a new turn of the queue at each step,
    // where direct calls would nest ever deeper on the stack.
    for (auto &call : queued)
        node.post(std::move(call));
    whispers.clear();
    shouts.clear();
    calls.clear();
    queued.clear();
}

AgentRegistry &AgentRegistry::instance()
{
    // Never destroyed: the node's thread may still deliver events while the
    // process's statics are torn down, and its listener points here.
    static AgentRegistry *s_instance = new AgentRegistry;
    return *s_instance;
}

// The main agent is marked as activated directly and not through setActivated, so nothing is
// announced here: peers are told about it as they enter, in onPeerEvent.
AgentRegistry::AgentRegistry()
{
    auto agent = std::make_shared<Agent>();
    agent->isMain = true;
    agent->uuid = s_newUuid();
    agent->definition.name = "no_name";
    agent->activated = true;
    // Handle and agent point at each other: the handle shares ownership of the agent, while the
    // agent keeps a plain pointer back, so the two do not form a cycle of owners.
    m_mainHandle = new orvagent_t{agent};
    agent->handle = m_mainHandle;
    m_main = agent;
    m_agents.push_back(agent);

    Node &node = Node::instance();
    node.setName(agent->name());
    node.addListener([this](const PeerEvent &event) { return onPeerEvent(event); });
    node.setPeerResolver([this](const std::string &nameOrUuid) { return resolvePeer(nameOrUuid); });
    // Only the remote records are dropped when the node stops. The agents of this process keep
    // their state and are announced again to the peers that enter after the next start.
    node.addStartStopHook([this](bool started) {
        if (!started) {
            // What we knew of other processes is stale once we leave the bus.
            auto l = lock();
            m_remotes.clear();
        }
    });
}

// Replaces each space, tab, line feed or carriage return by one underscore, so the length stays
// the same: "my agent 1" becomes "my_agent_1". Creation and renaming both pass through here, so
// names compare in this form.
std::string AgentRegistry::cleanName(const std::string &name)
{
    std::string out = name;
    std::replace_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; },
                    '_');
    return out;
}

// The agent is fully built, handle included, before it joins the list under the lock, since
// callbacks and timers reach it through that handle. An agent created without activation sends
// nothing until setActivated is called. The handle lives until destroyAgent.
orvagent_t *AgentRegistry::createAgent(const std::string &name, bool activated)
{
    auto agent = std::make_shared<Agent>();
    agent->uuid = s_newUuid();
    agent->definition.name = cleanName(name);
    auto *handle = new orvagent_t{agent};
    agent->handle = handle;
    Actions actions;
    {
        auto l = lock();
        m_agents.push_back(agent);
        if (activated)
            setActivated(*agent, true, actions);
    }
    actions.run();
    return handle;
}

// Does nothing for a null handle or for the main agent, which lives as long as the registry.
// Callbacks that were already collected hold a shared pointer to the agent, so the object can
// outlive its handle; they look at the destroyed flag before they use it.
void AgentRegistry::destroyAgent(orvagent_t *handle)
{
    if (!handle || handle == m_mainHandle)
        return;
    Actions actions;
    {
        auto l = lock();
        Agent &agent = *handle->agent;
        // Deactivating comes first, while the agent is still whole, so that peers are told of its
        // exit. An agent that was not activated sends nothing here.
        setActivated(agent, false, actions);
        agent.destroyed = true;
        m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), handle->agent), m_agents.end());
    }
    actions.run();
    // The handle goes last: it owns a reference to the agent, and the erase above still compares
    // against it.
    delete handle;
}

// Returns whether the state changed; asking for the current state sends nothing. The exit is
// pushed straight into the whispers because announce() drops the messages of an agent that is no
// longer activated, which is already the case at that point.
bool AgentRegistry::setActivated(Agent &agent, bool activated, Actions &actions)
{
    if (agent.activated == activated)
        return false;
    agent.activated = activated;
    if (activated)
        announceAll(agent, std::string(), actions);
    else
        actions.whispers.push_back({std::string(), {protocol::AGENT_EXITED, agent.uuid, agent.name()}});
    return true;
}

// A name that is the same after cleaning changes nothing and sends nothing. The exit message has
// to be built before the name is replaced, as it carries the old one.
void AgentRegistry::rename(Agent &agent, const std::string &name, Actions &actions)
{
    const std::string cleaned = cleanName(name);
    if (cleaned == agent.name())
        return;
    // Peers key their records by uuid but show names: make them see the agent
    // leave under its old name and come back under the new one.
    if (agent.activated)
        actions.whispers.push_back({std::string(), {protocol::AGENT_EXITED, agent.uuid, agent.name()}});
    // The cached document was built from the definition with the old name, so it is dropped and
    // announceAll builds a new one.
    agent.definition.name = cleaned;
    agent.definitionDocument.reset();
    // The name of the main agent is also the name of the node and of the log, so the three change
    // together.
    if (agent.isMain) {
        Node::instance().setName(cleaned);
        Logger::instance().setAgentName(cleaned);
    }
    if (agent.activated)
        announceAll(agent, std::string(), actions);
}

// Queues a message from the agent to every peer, and drops it when the agent is not activated. A
// definition still waiting for its timer is pulled forward and queued just before. This cannot
// recurse without end: sendDocument clears the pending mark first and queues a definition without
// coming back here.
void AgentRegistry::announce(Agent &agent, Frames frames, Actions &actions,
                             const std::shared_ptr<AnnouncementPace::Gate> &gate, uint64_t generation)
{
    if (!agent.activated)
        return;
    // Peers learn of the definition before anything the agent says after
    // changing it.
    if (agent.definitionPace.pending)
        sendDocument(agent, AnnouncedDocument::Definition, actions);
    actions.whispers.push_back({std::string(), std::move(frames), gate, generation});
}

// Does for whispers already collected what announce() does for a single one: a waiting definition
// is put in front of them. With no whispers there is nothing to precede, and the definition is
// left to its timer.
void AgentRegistry::sendPendingDefinitionFirst(Agent &agent, Actions &actions)
{
    if (!agent.definitionPace.pending || actions.whispers.empty())
        return;
    Actions first;
    sendDocument(agent, AnnouncedDocument::Definition, first);
    actions.whispers.insert(actions.whispers.begin(), std::make_move_iterator(first.whispers.begin()),
                            std::make_move_iterator(first.whispers.end()));
}

void AgentRegistry::definitionChanged(Agent &agent, Actions &actions)
{
    // The cache is dropped before the announcement is gathered, because the document may be built
    // and queued within that very call.
    agent.definitionDocument.reset();
    gatherAnnouncement(agent, AnnouncedDocument::Definition, actions);
}

void AgentRegistry::mappingsChanged(Agent &agent, Actions &actions)
{
    // Its sources may run on peers not met yet: they must learn of its
    // mappings to send it their values.
    if (!agent.mappings.mappings().empty() || !agent.mappings.splits().empty())
        Node::instance().meetEveryPeer();
    agent.mappingDocument.reset();
    gatherAnnouncement(agent, AnnouncedDocument::Mapping, actions);
}

void AgentRegistry::gatherAnnouncement(Agent &agent, AnnouncedDocument which, Actions &actions)
{
    // Each change would send the whole document to every peer: a burst of
    // changes (an editor adding an input and a mapping for each output of
    // each agent it meets) would then cost the square of its length, times
    // the peers. A change after a quiet while is announced at once, in order
    // with what follows it; changes that come while the last announcement is
    // still recent are gathered and announced together, and announcements of
    // a large document to many peers are spaced by about the time it takes
    // to send them, so that bytes and time stay linear in changes. Peers
    // that enter meanwhile are told the current documents (announceAll).
    AnnouncementPace &pace = which == AnnouncedDocument::Definition ? agent.definitionPace : agent.mappingPace;
    // A pending announcement already covers this change, since the document is built when the
    // timer fires and not when it is set. With no peers, or while the agent is not activated,
    // nothing is sent: announceAll tells the current documents later, on entry or on activation.
    if (!agent.activated || pace.pending || !agent.handle || Node::instance().peerCount() == 0)
        return;
    const int64_t now = zclock_mono();
    // With an announcement at 1000 ms and a spacing of 20 ms, the next is due at 1020, so a change
    // at 1008 waits 12 ms. When the spacing is 0, the gathering time of 5 ms applies and the same
    // change is sent at once.
    const int64_t due = pace.announcedAt + std::max(s_announceGatherMs, pace.spacingMs);
    // A time of zero means that this document was never announced, so the first announcement does
    // not wait.
    if (pace.announcedAt == 0 || now >= due) {
        sendDocument(agent, which, actions);
        return;
    }
    pace.pending = true;
    const int64_t delay = due - now;
    // The timer holds the agent weakly: a waiting announcement does not keep a destroyed agent
    // alive, and the function gives up when the agent is gone.
    std::weak_ptr<Agent> weak = agent.handle->agent;
    Node::instance().startTimer(size_t(delay), 1, [this, weak, which](int) {
        Actions later;
        {
            auto l = lock();
            const std::shared_ptr<Agent> a = weak.lock();
            if (!a || a->destroyed)
                return;
            const AnnouncementPace &p = which == AnnouncedDocument::Definition ? a->definitionPace : a->mappingPace;
            // Already sent ahead of a later announcement.
            if (!p.pending)
                return;
            sendDocument(*a, which, later);
        }
        later.run();
    });
}

// Builds the document if its cache is empty, records when it was announced and how long the next
// one must wait, and queues it under a new generation. Runs under the registry lock, so
// generations are numbered in the order in which the documents were built.
void AgentRegistry::sendDocument(Agent &agent, AnnouncedDocument which, Actions &actions)
{
    const bool definition = which == AnnouncedDocument::Definition;
    AnnouncementPace &pace = definition ? agent.definitionPace : agent.mappingPace;
    pace.pending = false;
    const std::string &document = definition ? definitionDocument(agent) : mappingDocument(agent);
    pace.announcedAt = zclock_mono();
    const size_t peers = std::max<size_t>(1, Node::instance().peerCount());
    // A document of 200000 bytes for 10 peers gives 200000 * 10 / 20000 = 100 ms. A document of
    // 1000 bytes for 5 peers gives 0, and the gathering time then sets the pace alone.
    pace.spacingMs = int64_t(document.size() * peers / s_announceBytesPerMs);
    // The number goes up even when an inactive agent sends nothing. Gaps do no harm, because the
    // gate only compares which of two copies is newer.
    const uint64_t generation = ++pace.gate->built;
    // The definition is queued directly, as announce() is itself a caller of this method for a
    // pending definition. The mapping goes through announce(), so a waiting definition leaves
    // before it.
    if (definition) {
        if (agent.activated)
            actions.whispers.push_back(
                {std::string(), protocol::definition(document, agent.uuid, agent.name()), pace.gate, generation});
    } else {
        announce(agent, protocol::mapping(document, agent.uuid), actions, pace.gate, generation);
    }
}

// Returns the cached text and builds it on first use after a change. Whatever alters the
// definition must reset the cache, as definitionChanged and rename do; the reference holds until
// then.
const std::string &AgentRegistry::definitionDocument(Agent &agent)
{
    if (!agent.definitionDocument)
        agent.definitionDocument = agent.definition.toDocument();
    return *agent.definitionDocument;
}

// Works like definitionDocument, with mappingsChanged as the place that resets the cache.
const std::string &AgentRegistry::mappingDocument(Agent &agent)
{
    if (!agent.mappingDocument)
        agent.mappingDocument = agent.mappings.toDocument();
    return *agent.mappingDocument;
}

// Tells one peer, or every peer when peerId is empty, all that it should know about the agent. It
// does not test whether the agent is activated, so the callers do that first.
void AgentRegistry::announceAll(Agent &agent, const std::string &peerId, Actions &actions)
{
    Logger &logger = Logger::instance();
    auto send = [&](Frames frames) { actions.whispers.push_back({peerId, std::move(frames)}); };
    // The definition goes first because it brings the name. In handleRemoteDefinition a first
    // definition reports the agent as entered; had the mapping already created the record, the
    // definition would count as an update.
    send(protocol::definition(definitionDocument(agent), agent.uuid, agent.name()));
    send(protocol::mapping(mappingDocument(agent), agent.uuid));
    send(protocol::text("STATE", agent.state, agent.uuid));
    send(protocol::flag("MUTED", agent.muted, agent.uuid));
    send(protocol::flag("FROZEN", m_frozen, agent.uuid));
    send(protocol::flag("LOG_IN_FILE", logger.file(), agent.uuid));
    send(protocol::flag("LOG_IN_STREAM", logger.stream(), agent.uuid));
    send(protocol::text("LOG_FILE_PATH", logger.filePath(), agent.uuid));
    if (!agent.definitionPath.empty())
        send(protocol::text("DEFINITION_FILE_PATH", agent.definitionPath, agent.uuid));
    if (!agent.mappingPath.empty())
        send(protocol::text("MAPPING_FILE_PATH", agent.mappingPath, agent.uuid));
    // Only muted outputs produce a message, so an agent with many outputs and none muted adds
    // nothing here.
    for (const auto &[name, io] : agent.outputs) {
        if (io.muted)
            send(protocol::outputMuted(name, true, agent.uuid));
    }
}

// Queues one call that walks through all observers of the input, output or parameter. The value is
// copied now, so observers see what was written by this call even if another write follows before
// they run.
void AgentRegistry::notifyObservers(Agent &agent, orv_io_type_t kind, const std::string &name, IoState &io,
                                    Actions &actions)
{
    if (!io.observers || io.observers->empty())
        return;
    // The call runs once: its copy of the value is the observers' own buffer.
    actions.calls.push_back([sp = agent.handle->agent, kind, name, v = io.value, observers = io.observers]() mutable {
        // The destroyed flag is looked at before each observer and not just once, because an
        // observer may itself destroy the agent.
        for (const auto &o : *observers) {
            if (sp->destroyed)
                return;
            if (o.fn)
                o.fn(kind, name.c_str(), v.type, v.data(), v.size(), o.data);
            else if (o.agentFn)
                o.agentFn(sp->handle, kind, name.c_str(), v.type, v.data(), v.size(), o.data);
        }
    });
}

// Converts the value to the declared type, stores it and queues the observers. It does not look at
// the frozen or activated state: deliverMappedValue, deliverSplitValue and the SetInput command
// test both before they come here. Returns false when the input is not declared or the value does
// not convert.
bool AgentRegistry::writeInput(Agent &agent, const std::string &name, const Value &value, Actions &actions)
{
    const IoDeclaration *decl = agent.definition.io(ORV_INPUT_T, name);
    if (!decl) {
        orv_log(ORV_LOG_ERROR, __func__, "%s has no input named '%s'", agent.name().c_str(), name.c_str());
        return false;
    }
    // The state is looked up after the declaration was found, so a write to an unknown name does
    // not leave an empty entry in the map.
    IoState &io = agent.inputs[name];
    if (!convertInto(io.value, value, decl->type)) {
        orv_log(ORV_LOG_WARN, __func__, "value of type %s cannot be written to input '%s' of type %s",
                typeName(value.type), name.c_str(), typeName(decl->type));
        return false;
    }
    s_logModelWrite("input", name, io.value);
    notifyObservers(agent, ORV_INPUT_T, name, io, actions);
    return true;
}

// Stores and observes the value like writeInput, then publishes it. An inactive or muted agent, a
// muted output or a frozen process holds back the publishing alone: the value is still kept, its
// observers still run and the result is still true.
bool AgentRegistry::writeOutput(Agent &agent, const std::string &name, const Value &value, Actions &actions)
{
    const IoDeclaration *decl = agent.definition.io(ORV_OUTPUT_T, name);
    if (!decl) {
        orv_log(ORV_LOG_ERROR, __func__, "%s has no output named '%s'", agent.name().c_str(), name.c_str());
        return false;
    }
    IoState &io = agent.outputs[name];
    if (!convertInto(io.value, value, decl->type)) {
        orv_log(ORV_LOG_WARN, __func__, "value of type %s cannot be written to output '%s' of type %s",
                typeName(value.type), name.c_str(), typeName(decl->type));
        return false;
    }
    s_logModelWrite("output", name, io.value);
    notifyObservers(agent, ORV_OUTPUT_T, name, io, actions);
    if (agent.activated && !agent.muted && !io.muted && !m_frozen)
        publish(agent, name, io.value, actions);
    return true;
}

// A parameter stays within its agent: the value is converted, stored and observed, but not
// published and not written to the model log.
bool AgentRegistry::writeParameter(Agent &agent, const std::string &name, const Value &value, Actions &actions)
{
    const IoDeclaration *decl = agent.definition.io(ORV_PARAMETER_T, name);
    if (!decl) {
        orv_log(ORV_LOG_ERROR, __func__, "%s has no parameter named '%s'", agent.name().c_str(), name.c_str());
        return false;
    }
    IoState &io = agent.parameters[name];
    if (!convertInto(io.value, value, decl->type)) {
        orv_log(ORV_LOG_WARN, __func__, "value of type %s cannot be written to parameter '%s' of type %s",
                typeName(value.type), name.c_str(), typeName(decl->type));
        return false;
    }
    notifyObservers(agent, ORV_PARAMETER_T, name, io, actions);
    return true;
}

// Sends a new output value along two separate ways: to every input mapped on the output, and to a
// single one of the inputs that split it. An output can have both kinds of receivers at once.
void AgentRegistry::publish(Agent &agent, const std::string &output, const Value &value, Actions &actions)
{
    const std::string &name = agent.name();
    // The type travels as decimal text, which s_valueOf reads back on the receiving side.
    const std::string typeFrame = std::to_string(int(value.type));

    bool local = false;
    for (const auto &a : m_agents)
        local = local || (a->activated && a->mappings.feeds(name, agent.uuid, output));
    // One queued delivery serves all agents of this process. It holds copies of the names and of
    // the value, and looks the mappings up again when it runs, so a mapping removed in between
    // receives nothing.
    if (local) {
        actions.queued.push_back([this, name, uuid = agent.uuid, output, value]() {
            Actions inner;
            {
                auto l = lock();
                deliverMappedValue(name, uuid, output, value, inner);
            }
            inner.run();
        });
    }

    // One message per process, whatever the number of its agents mapped on
    // the output: the receiving process fans it out.
    std::vector<const std::string *> peers;
    // Several remote agents can live on one peer, so a peer already in the list is skipped. Three
    // mapped agents on two peers make two messages.
    for (const auto &entry : m_remotes) {
        const std::string &peerId = entry.second.peerId;
        if (entry.second.mappings.feeds(name, agent.uuid, output)
            && std::none_of(peers.begin(), peers.end(), [&](const std::string *p) { return *p == peerId; }))
            peers.push_back(&peerId);
    }
    if (!peers.empty()) {
        std::string packed = Node::pack({protocol::VALUE, name, agent.uuid, output, typeFrame, s_valueFrame(value)});
        // The last peer takes the packed text over and the others get copies: for three peers, two
        // copies and one move. A single peer costs no copy.
        for (size_t i = 0; i < peers.size(); ++i)
            actions.whispers.push_back({*peers[i], {}, {}, 0, i + 1 < peers.size() ? packed : std::move(packed)});
    }

    struct Receiver
    {
        std::string peerId; // empty: an agent of this process
        std::string uuid;
        std::string name;
        std::string input;
    };
    std::vector<Receiver> receivers;
    // Each matching split entry is one receiver, so an agent that splits the same output into two
    // of its inputs gets two turns in a round. The source can be given by name or by uuid.
    for (const auto &a : m_agents) {
        if (!a->activated)
            continue;
        for (const auto &e : a->mappings.splits()) {
            if (e.toOutput == output && (e.toAgent == name || e.toAgent == agent.uuid))
                receivers.push_back({std::string(), a->uuid, a->name(), e.fromInput});
        }
    }
    for (const auto &[uuid, remote] : m_remotes) {
        for (const auto &e : remote.mappings.splits()) {
            if (e.toOutput == output && (e.toAgent == name || e.toAgent == agent.uuid))
                receivers.push_back({remote.peerId, uuid, remote.name, e.fromInput});
        }
    }
    if (receivers.empty())
        return;
    // Receivers take turns by a counter kept per output: with three of them, the turns 0, 1, 2, 3
    // pick the receivers 0, 1, 2, 0. The remainder is taken from the current number of receivers,
    // so the index stays in range when agents come or go.
    const Receiver &r = receivers[agent.splitTurns[output]++ % receivers.size()];
    if (r.peerId.empty()) {
        actions.queued.push_back([this, uuid = r.uuid, input = r.input, value]() {
            Actions inner;
            {
                auto l = lock();
                deliverSplitValue(uuid, input, value, inner);
            }
            inner.run();
        });
    } else {
        actions.whispers.push_back({r.peerId, {}, {}, 0,
                                    Node::pack({protocol::SPLIT_VALUE, name, agent.uuid, output, typeFrame,
                                                  s_valueFrame(value), r.uuid, r.input})});
    }
    // Tells those who watch the agent's channel which receiver got this value, for local and
    // remote receivers alike.
    actions.shouts.push_back(
        {protocol::agentChannel(name), "SPLIT " + protocol::splitText(name, agent.uuid, output, r.name, r.uuid, r.input)});
}

// Writes the value into each input of an activated local agent that is mapped on the output. It
// serves values from this process and from peers, and the frozen state is tested here because it
// may have changed since the value was sent.
void AgentRegistry::deliverMappedValue(const std::string &srcName, const std::string &srcUuid,
                                       const std::string &output, const Value &value, Actions &actions)
{
    if (m_frozen)
        return;
    for (const auto &a : m_agents) {
        if (!a->activated)
            continue;
        // m_mappedInputs is a member so that its room is reused from one value to the next. It
        // holds pointers to names and is valid only for this pass: writeInput queues the observers
        // instead of running them, so no callback can change the mappings during the loop.
        a->mappings.mappedInputs(srcName, srcUuid, output, m_mappedInputs);
        for (const std::string *input : m_mappedInputs) {
            // A mapping may be made before its input exists.
            if (a->definition.io(ORV_INPUT_T, *input))
                writeInput(*a, *input, value, actions);
        }
    }
}

void AgentRegistry::deliverSplitValue(const std::string &targetUuid, const std::string &input, const Value &value,
                                      Actions &actions)
{
    if (m_frozen)
        return;
    // The target is looked up again, because the value came through a queue or over the network
    // and the agent may have been stopped or destroyed meanwhile.
    auto agent = localByUuid(targetUuid);
    if (agent && agent->activated && agent->definition.io(ORV_INPUT_T, input))
        writeInput(*agent, input, value, actions);
}

// Calls the service on every agent whose name or uuid matches the target. Success means that the
// calls were queued, not that a service ran or accepted them. Failure means that nothing was
// queued: an empty name, no matching agent, or arguments that do not convert for one of the
// callees.
orv_result_t AgentRegistry::callService(Agent &caller, const std::string &target, const std::string &service,
                                        std::vector<Value> args, const std::string &token, Actions &actions)
{
    if (target.empty() || service.empty()) {
        orv_log(ORV_LOG_ERROR, __func__, "agent name and service name must not be empty");
        return ORV_FAILURE;
    }
    struct Callee
    {
        std::string peerId; // empty: an agent of this process
        std::string uuid;
        std::string name;
        const Definition *definition;
    };
    // The callees point to definitions inside the local and remote records, which is valid because
    // the caller holds the lock for the whole method.
    std::vector<Callee> callees;
    for (const auto &a : m_agents) {
        if (a->activated && (a->name() == target || a->uuid == target))
            callees.push_back({std::string(), a->uuid, a->name(), &a->definition});
    }
    for (const auto &[uuid, remote] : m_remotes) {
        if (remote.name == target || uuid == target)
            callees.push_back({remote.peerId, uuid, remote.name, &remote.definition});
    }
    // Agents of that name may run on peers not met yet: from now on, every
    // peer is met, and the agents it runs known once they announced
    // themselves. An answer to a caller, by its uuid, needs none.
    if (!std::any_of(callees.begin(), callees.end(), [&target](const Callee &callee) { return callee.uuid == target; }))
        Node::instance().meetEveryPeer();
    if (callees.empty()) {
        orv_log(ORV_LOG_ERROR, __func__, "could not find an agent named or identified by '%s'", target.c_str());
        return ORV_FAILURE;
    }

    // Every callee's arguments are ready before anything is sent: a value
    // that does not convert for one of them fails the whole call.
    struct Prepared
    {
        protocol::ServiceCall call; // for an agent of this process
        std::string packed;         // for a remote one: the whisper's frames, packed
    };
    // Holds one entry per callee at the same index, and either the call or the packed text is
    // filled, depending on where the callee lives.
    std::vector<Prepared> prepared(callees.size());
    for (size_t c = 0; c < callees.size(); ++c) {
        const Callee &callee = callees[c];
        // The arguments may be moved only for the last callee, as the earlier ones still need them
        // afterwards. With three callees the first two work on copies; with one there is no copy
        // at all.
        const bool last = c + 1 == callees.size();
        // The caller's values follow the callee's declaration when it has
        // one; replies and services the callee does not declare go as given
        // (taken over by the last callee: a reply can be a large text).
        std::vector<Value> values;
        if (const ServiceDeclaration *decl = callee.definition->service(service)) {
            std::string error;
            auto converted = last ? argsForDeclaration(std::move(args), decl->arguments, &error)
                                  : argsForDeclaration(args, decl->arguments, &error);
            if (!converted) {
                orv_log(ORV_LOG_ERROR, __func__, "calling %s.%s: %s", callee.name.c_str(), service.c_str(),
                        error.c_str());
                return ORV_FAILURE;
            }
            values = std::move(*converted);
        } else if (last) {
            values = std::move(args);
        } else {
            values = args;
        }
        if (callee.peerId.empty()) {
            protocol::ServiceCall &call = prepared[c].call;
            call = {caller.uuid, callee.uuid, service, token, {}};
            call.arguments.reserve(values.size());
            for (auto &v : values) {
                // The frame is taken before the next line moves the bytes away from the value.
                call.arguments.emplace_back(s_valueFrame(v));
                keepArgumentBytes(std::move(v.bytes));
            }
        } else {
            // Packed straight from the values: each argument is copied once
            // on its way to the peer.
            std::vector<std::string_view> frames{protocol::SERVICE, caller.uuid, callee.uuid, service, token};
            frames.reserve(frames.size() + values.size());
            for (const auto &v : values)
                frames.push_back(s_valueFrame(v));
            // The frames are views into the values, so the message must be packed before the loop
            // below gives their bytes away.
            prepared[c].packed = Node::pack(frames);
            for (auto &v : values)
                keepArgumentBytes(std::move(v.bytes));
        }
    }
    // From here on nothing can fail, so either all callees get the call or none does.
    for (size_t i = 0; i < callees.size(); ++i) {
        if (callees[i].peerId.empty()) {
            actions.queued.push_back([this, call = std::move(prepared[i].call), callerName = caller.name()]() {
                Actions inner;
                {
                    auto l = lock();
                    // A local call is laid out in the same order of frames as one from a peer, so
                    // handleServiceCall checks and runs both in the same way. The views point into
                    // the call that this function owns and need to last only until it returns.
                    std::vector<std::string_view> frames{protocol::SERVICE, call.callerUuid, call.calleeUuid,
                                                         call.service, call.token};
                    frames.insert(frames.end(), call.arguments.begin(), call.arguments.end());
                    handleServiceCall(frames, callerName, inner);
                }
                inner.run();
            });
        } else {
            actions.whispers.push_back({callees[i].peerId, {}, {}, 0, std::move(prepared[i].packed)});
        }
        actions.shouts.push_back({protocol::callsChannel(caller.name()),
                                  protocol::serviceCallsText(caller.name(), caller.uuid, callees[i].name, service,
                                                             callees[i].uuid)});
    }
    return ORV_SUCCESS;
}

// Checks a call against the callee's declaration and queues its callback. The call is dropped when
// the callee is not ours or not activated, when the service lacks a declaration or a callback, or
// when the number of arguments differs; no answer is sent to the caller in these cases.
void AgentRegistry::handleServiceCall(const std::vector<std::string_view> &frames, const std::string &callerName,
                                      Actions &actions)
{
    // "SERVICE", caller uuid, callee uuid, service, token, then the arguments.
    if (frames.size() < 5)
        return;
    const std::string callerUuid(frames[1]);
    const std::string service(frames[3]);
    auto agent = localByUuid(std::string(frames[2]));
    if (!agent || !agent->activated)
        return;
    const ServiceDeclaration *decl = agent->definition.service(service);
    const auto cb = agent->serviceCallbacks.find(service);
    if (!decl || cb == agent->serviceCallbacks.end()) {
        if (!m_noWarningUndefinedService)
            orv_log(ORV_LOG_WARN, __func__, "%s(%s) called service '%s' that %s does not offer",
                    callerName.c_str(), callerUuid.c_str(), service.c_str(), agent->name().c_str());
        return;
    }
    // The size was checked to be at least five, so a call of exactly five frames gives an empty
    // span and matches a service declared without arguments.
    const std::span<const std::string_view> arguments(frames.begin() + 5, frames.end());
    if (arguments.size() != decl->arguments.size()) {
        orv_log(ORV_LOG_ERROR, __func__, "service '%s' of %s called with %zu argument(s), %zu expected",
                service.c_str(), agent->name().c_str(), arguments.size(), decl->arguments.size());
        return;
    }
    actions.shouts.push_back({protocol::callsChannel(agent->name()),
                              protocol::serviceCalledText(service, callerName, callerUuid)});
    // The arguments are copied once, into the callback's list; the frames
    // they came in are not kept.
    orv_service_arg_t *list = argsFromFrames(arguments, decl->arguments);
    // Everything the callback needs is copied into the function, because the frames are views that
    // end with the message. The function is mutable since destroying the list takes the address of
    // its pointer.
    actions.calls.push_back([sp = agent, callback = cb->second, callerName, callerUuid, service,
                             token = std::string(frames[4]), list, count = decl->arguments.size()]() mutable {
        if (!sp->destroyed) {
            // An empty token frame means that the caller gave none, and the callback is told so by
            // a null pointer.
            const char *tokenText = token.empty() ? nullptr : token.c_str();
            if (callback.fn)
                callback.fn(callerName.c_str(), callerUuid.c_str(), service.c_str(), list, count, tokenText,
                            callback.data);
            else if (callback.agentFn)
                callback.agentFn(sp->handle, callerName.c_str(), callerUuid.c_str(), service.c_str(), list, count,
                                 tokenText, callback.data);
        }
        // The list belongs to this function, so it is released here even when the agent was
        // destroyed and the callback was skipped. A callback must copy what it wants to keep.
        orv_service_args_destroy(&list);
    });
}

// Freezing applies to the whole process and not to one agent. It is still announced once for each
// activated agent, because peers hold the flag under the agent's uuid.
void AgentRegistry::setFrozen(bool frozen, Actions &actions)
{
    if (m_frozen == frozen)
        return;
    m_frozen = frozen;
    for (const auto &a : m_agents)
        announce(*a, protocol::flag("FROZEN", frozen, a->uuid), actions);
}

// Also finds agents that are not activated, so callers that deliver something test this
// themselves. The shared pointer keeps the agent alive for as long as the caller holds it.
std::shared_ptr<Agent> AgentRegistry::localByUuid(const std::string &uuid) const
{
    for (const auto &a : m_agents) {
        if (a->uuid == uuid)
            return a;
    }
    return nullptr;
}

// Looks among the agents of this process first, then among the remote ones. An unknown uuid gives
// an empty name, with which a service call is still carried out.
std::string AgentRegistry::nameOfAgent(const std::string &uuid) const
{
    if (auto a = localByUuid(uuid))
        return a->name();
    const auto it = m_remotes.find(uuid);
    return it == m_remotes.end() ? std::string() : it->second.name;
}

// Finds the peer on which a remote agent runs. It takes the lock itself, since the node calls it
// from outside. A uuid match goes before a name match, and an empty string means that no remote
// agent fits.
std::string AgentRegistry::resolvePeer(const std::string &nameOrUuid)
{
    auto l = lock();
    const auto it = m_remotes.find(nameOrUuid);
    if (it != m_remotes.end())
        return it->second.peerId;
    for (const auto &[uuid, remote] : m_remotes) {
        if (remote.name == nameOrUuid)
            return remote.peerId;
    }
    return std::string();
}

void AgentRegistry::handleRemoteDefinition(const Frames &frames, const std::string &peerId, Actions &actions)
{
    if (frames.size() < 4 || frames[2].empty())
        return;
    // The document is read into a local definition first, so an invalid one leaves the record of
    // the agent as it was.
    Definition definition;
    std::string error;
    if (!Definition::fromDocument(frames[1], definition, &error)) {
        orv_log(ORV_LOG_WARN, __func__, "invalid definition received for %s (%s): %s", frames[3].c_str(),
                frames[2].c_str(), error.c_str());
        return;
    }
    const std::string uuid = frames[2];
    // This has to be read before the next line, where the lookup creates the record if there is
    // none. It decides whether the agent is reported as entered or as updated.
    const bool known = m_remotes.count(uuid) > 0;
    RemoteAgent &remote = m_remotes[uuid];
    remote.peerId = peerId;
    remote.name = frames[3];
    remote.definition = std::move(definition);
    actions.whispers.push_back({peerId, protocol::knowsAgent(uuid)});
    actions.calls.push_back([uuid, name = remote.name, known]() {
        Node::instance().emitAgentEvent(known ? ORV_AGENT_UPDATED_DEFINITION : ORV_AGENT_ENTERED, uuid, name);
    });
}

// Handles one event of the bus under the lock and runs the outcome after it. The result is true
// for messages meant for the registry alone, such as values, splits, exits and malformed internal
// ones. Definitions, mappings, service calls and commands give false even though they were handled
// here.
bool AgentRegistry::onPeerEvent(const PeerEvent &event)
{
    Actions actions;
    bool consumed = false;
    {
        auto l = lock();
        if (event.type == "ENTER") {
            for (const auto &a : m_agents) {
                if (a->activated)
                    announceAll(*a, event.peerId, actions);
            }
        } else if (event.type == "EXIT") {
            // An exiting peer takes all its agents with it. The uuid and the name are copied into
            // the event before the erase, which destroys both and returns the next position.
            for (auto it = m_remotes.begin(); it != m_remotes.end();) {
                if (it->second.peerId == event.peerId) {
                    actions.calls.push_back([uuid = it->first, name = it->second.name]() {
                        Node::instance().emitAgentEvent(ORV_AGENT_EXITED, uuid, name);
                    });
                    it = m_remotes.erase(it);
                } else {
                    ++it;
                }
            }
        } else if (event.type == "WHISPER" && event.frames && event.frames->size() >= 6
                   && (*event.frames)[0] == protocol::VALUE) {
            // The stream of values: read from the frames as they came, into
            // names that keep their room from one value to the next.
            const std::vector<std::string_view> &views = *event.frames;
            // The frames of a value are: the message type, source name, source uuid, output, type
            // number and bytes.
            if (auto value = s_valueOf(views[4], views[5], event.peerId, views[3])) {
                m_valueSource.assign(views[1]);
                m_valueSourceUuid.assign(views[2]);
                m_valueOutput.assign(views[3]);
                deliverMappedValue(m_valueSource, m_valueSourceUuid, m_valueOutput, *value, actions);
            }
            // The message is used up even if its value was refused, as nobody else has a use for
            // it.
            consumed = true;
        } else if (event.type == "WHISPER" && event.frames && event.frames->size() >= 5
                   && (*event.frames)[0] == protocol::SERVICE) {
            // A service call, read from the frames as they came: a reply can
            // be a large text, copied once into the callback's argument list.
            const std::vector<std::string_view> &views = *event.frames;
            handleServiceCall(views, nameOfAgent(std::string(views[1])), actions);
        } else if (event.type == "WHISPER") {
            // From here on the frames are owned strings. They are read from the message itself
            // when the event brings no views, which is why values and service calls appear a
            // second time below.
            const Frames frames = event.frames ? Frames(event.frames->begin(), event.frames->end())
                                               : protocol::framesOf(event.msg);
            const std::string type = frames.empty() ? std::string() : frames[0];
            if (type == protocol::VALUE && frames.size() >= 6) {
                if (auto value = s_valueOf(frames[4], frames[5], event.peerId, frames[3]))
                    deliverMappedValue(frames[1], frames[2], frames[3], *value, actions);
                consumed = true;
            } else if (type == protocol::SPLIT_VALUE && frames.size() >= 8) {
                // Frames 1 to 5 are laid out as for a mapped value; frame 6 is the uuid of the
                // target agent and frame 7 its input.
                auto agent = localByUuid(frames[6]);
                // Only while the split still stands: it may have been removed
                // while the value travelled.
                if (agent && agent->mappings.hasSplit(frames[7], frames[1], frames[2], frames[3])) {
                    if (auto value = s_valueOf(frames[4], frames[5], event.peerId, frames[3]))
                        deliverSplitValue(frames[6], frames[7], *value, actions);
                }
                consumed = true;
            } else if (type == protocol::AGENT_EXITED && frames.size() >= 3) {
                // The record is removed only if it still belongs to the sending peer, so a late
                // exit message from one peer does not remove an agent now recorded on another.
                const auto it = m_remotes.find(frames[1]);
                if (it != m_remotes.end() && it->second.peerId == event.peerId) {
                    m_remotes.erase(it);
                    actions.calls.push_back([uuid = frames[1], name = frames[2]]() {
                        Node::instance().emitAgentEvent(ORV_AGENT_EXITED, uuid, name);
                    });
                }
                consumed = true;
            } else if (protocol::isInternal(frames)) {
                // Malformed internal message: nobody else can use it.
                Logger::instance().writeLimited(ORV_LOG_DEBUG, "orv_agent",
                                                "dropped a " + type + " message from peer " + event.peerId
                                                    + ": " + std::to_string(frames.size()) + " frames are too few");
                consumed = true;
            } else if (type == "EXTERNAL_DEFINITION#") {
                handleRemoteDefinition(frames, event.peerId, actions);
            } else if (type == "EXTERNAL_MAPPING#" && frames.size() >= 3 && !frames[2].empty()) {
                Mappings mappings;
                // As with definitions, the mapping is read into a local object first, and an
                // invalid one does not touch the record.
                if (!Mappings::fromDocument(frames[1], mappings)) {
                    Logger::instance().writeLimited(ORV_LOG_WARN, "orv_agent",
                                                    "invalid mapping received from peer " + event.peerId
                                                        + ": not a JSON object (or not UTF-8)");
                } else {
                    // The lookup creates a record when the mapping comes before any definition of
                    // the agent; the name reported below is then empty.
                    RemoteAgent &remote = m_remotes[frames[2]];
                    remote.peerId = event.peerId;
                    remote.mappings = std::move(mappings);
                    actions.calls.push_back([uuid = frames[2], name = remote.name]() {
                        Node::instance().emitAgentEvent(ORV_AGENT_UPDATED_MAPPING, uuid, name);
                    });
                }
            } else if (type == "REMOTE_PEER_KNOWS_AGENT") {
                actions.calls.push_back([peer = event.peerId, name = event.peerName]() {
                    Node::instance().emitAgentEvent(ORV_AGENT_KNOWS_US, peer, name);
                });
            } else if (type == protocol::SERVICE) {
                if (frames.size() >= 5)
                    handleServiceCall(std::vector<std::string_view>(frames.begin(), frames.end()),
                                      nameOfAgent(frames[1]), actions);
                else
                    Logger::instance().writeLimited(ORV_LOG_DEBUG, "orv_agent",
                                                    "dropped a service call from peer " + event.peerId
                                                        + ": it misses frames");
            } else {
                bool incomplete = false;
                // The parser tells a known command that lacks frames, which is logged, from text
                // that is no command, which passes without a word since it may be meant for other
                // listeners.
                if (auto command = protocol::parseCommand(frames, &incomplete))
                    handleCommand(*command, event.peerId, actions);
                else if (incomplete)
                    Logger::instance().writeLimited(ORV_LOG_DEBUG, "orv_agent",
                                                    "dropped a " + type + " command from peer " + event.peerId
                                                        + ": it misses frames");
            }
        }
    }
    // The lock ended with the scope above, so the callbacks and whispers collected by any of the
    // branches run without it.
    actions.run();
    return consumed;
}

// Works in two steps: the first switch handles the commands that concern the whole process or name
// their agent, and returns. The others fall through to the lookup by uuid and are carried out on
// that one agent.
void AgentRegistry::handleCommand(const protocol::Command &c, const std::string &peerId, Actions &actions)
{
    using K = protocol::Command::Kind;
    Logger &logger = Logger::instance();
    switch (c.kind) {
    case K::StartAgent:
        // Agents are started by name, so several of the same name all start. Those already
        // activated are left alone by setActivated and are not announced again.
        for (const auto &a : m_agents) {
            if (a->name() == c.agentName)
                setActivated(*a, true, actions);
        }
        return;
    case K::Freeze:
    case K::Unfreeze:
        // An operator reads in the agent's log who stopped its flows.
        orv_log(ORV_LOG_INFO, "orv_agent", "%s by peer %s", c.kind == K::Freeze ? "frozen" : "unfrozen",
                peerId.c_str());
        setFrozen(c.kind == K::Freeze, actions);
        return;
    case K::EnableLogFile:
    case K::DisableLogFile:
        // The announcements below read the state and the path back from the logger and do not
        // repeat the command, so peers see what the logger actually reports.
        logger.setFile(c.kind == K::EnableLogFile, logger.requestedFilePath());
        for (const auto &a : m_agents) {
            announce(*a, protocol::flag("LOG_IN_FILE", logger.file(), a->uuid), actions);
            announce(*a, protocol::text("LOG_FILE_PATH", logger.filePath(), a->uuid), actions);
        }
        return;
    case K::EnableLogStream:
    case K::DisableLogStream:
        logger.setStream(c.kind == K::EnableLogStream);
        for (const auto &a : m_agents)
            announce(*a, protocol::flag("LOG_IN_STREAM", logger.stream(), a->uuid), actions);
        return;
    default:
        break;
    }

    auto agent = localByUuid(c.agentUuid);
    if (!agent) {
        orv_log(ORV_LOG_DEBUG, __func__, "command %d from %s for agent %s that is not ours", int(c.kind),
                peerId.c_str(), c.agentUuid.c_str());
        return;
    }
    Agent &a = *agent;
    switch (c.kind) {
    case K::StopAgent:
        setActivated(a, false, actions);
        break;
    case K::MuteAgent:
    case K::UnmuteAgent:
        orv_log(ORV_LOG_INFO, "orv_agent", "agent %s %s by peer %s", a.name().c_str(),
                c.kind == K::MuteAgent ? "muted" : "unmuted", peerId.c_str());
        // The flag is set even when the agent is not activated. announce() then sends nothing, and
        // announceAll tells the flag once the agent starts.
        a.muted = c.kind == K::MuteAgent;
        announce(a, protocol::flag("MUTED", a.muted, a.uuid), actions);
        break;
    case K::MuteOutput:
    case K::UnmuteOutput: {
        // The search does not create anything: muting a name without a state entry is ignored and
        // not announced.
        const auto it = a.outputs.find(c.ioName);
        if (it == a.outputs.end())
            break;
        it->second.muted = c.kind == K::MuteOutput;
        announce(a, protocol::outputMuted(c.ioName, it->second.muted, a.uuid), actions);
        break;
    }
    case K::Map:
    case K::Unmap:
    case K::AddSplit:
    case K::RemoveSplit: {
        const MappingEntry e{c.fromInput, c.toAgent, c.toOutput};
        // Each of these reports whether it changed anything, so a command that has no effect does
        // not lead to a new announcement of the whole document.
        const bool changed = c.kind == K::Map          ? a.mappings.addMapping(e)
                             : c.kind == K::Unmap      ? a.mappings.removeMapping(e)
                             : c.kind == K::AddSplit   ? a.mappings.addSplit(e)
                                                       : a.mappings.removeSplit(e);
        if (changed)
            mappingsChanged(a, actions);
        break;
    }
    case K::SetInput: {
        // An input is not written at all while the process is frozen or the agent is stopped.
        // SetOutput has no such test, because writeOutput still stores the value and holds back
        // only the publishing.
        if (m_frozen || !a.activated)
            break;
        const IoDeclaration *decl = a.definition.io(ORV_INPUT_T, c.ioName);
        if (!decl) {
            orv_log(ORV_LOG_WARN, __func__, "%s has no input named '%s'", a.name().c_str(), c.ioName.c_str());
            break;
        }
        // Text that cannot be read as the declared type leaves the input as it was.
        if (auto v = fromWireText(c.value, decl->type))
            writeInput(a, c.ioName, *v, actions);
        break;
    }
    case K::SetOutput: {
        // Editors write parameters with the same command as outputs.
        for (orv_io_type_t kind : {ORV_OUTPUT_T, ORV_PARAMETER_T}) {
            // Outputs are tried before parameters, so a name declared as both is written as an
            // output.
            const IoDeclaration *decl = a.definition.io(kind, c.ioName);
            if (!decl)
                continue;
            if (auto v = fromWireText(c.value, decl->type)) {
                if (kind == ORV_OUTPUT_T)
                    writeOutput(a, c.ioName, *v, actions);
                else
                    writeParameter(a, c.ioName, *v, actions);
            }
            // The first declaration found ends the search even if the text did not fit its type,
            // so the warning below is kept for names that are declared as neither.
            return;
        }
        orv_log(ORV_LOG_WARN, __func__, "%s has no output or parameter named '%s'", a.name().c_str(),
                c.ioName.c_str());
        break;
    }
    case K::SaveDefinition:
    case K::SaveMapping: {
        // The path is the agent's own: a peer only asks for the save, it never
        // chooses where the file goes.
        const bool definition = c.kind == K::SaveDefinition;
        const std::string &path = definition ? a.definitionPath : a.mappingPath;
        if (path.empty()) {
            orv_log(ORV_LOG_WARN, __func__, "%s has no %s file path", a.name().c_str(),
                    definition ? "definition" : "mapping");
            break;
        }
        // The document is built from the current state while the lock is held, so the file cannot
        // mix two versions of it. A failure is logged here and not reported to the peer.
        if (!s_writeFile(path, definition ? a.definition.toDocument() : a.mappings.toDocument()))
            orv_log(ORV_LOG_ERROR, __func__, "could not write %s", path.c_str());
        break;
    }
    default:
        break;
    }
}

} // namespace orv
