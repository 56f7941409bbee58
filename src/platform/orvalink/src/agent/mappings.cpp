/*
 * Keeps two ordered lists of links from other agents' outputs to this agent's inputs, answers
 * which inputs an output feeds, and turns both lists into JSON and back. Single entries come and
 * go through List::add and List::remove, which keep the entry vector and its set of keys in step.
 * Queries scan the vector, so results follow the order of adding. Reading a document uses the same
 * add, so empty names and repeats are dropped there too.
 */
#include "agent/mappings.h"

#include <algorithm>

namespace orv {

namespace {

bool s_valid(const MappingEntry &e)
{
    return !e.fromInput.empty() && !e.toAgent.empty() && !e.toOutput.empty();
}

// The three names, each after its length, so that no two entries share a key
// whatever bytes their names hold.
std::string s_mappingKey(const MappingEntry &e)
{
    // ("ab", "c", "d") gives "2:ab1:c1:d" and ("a", "bc", "d") gives "1:a2:bc1:d", though plain
    // joining would make "abcd" of both.
    std::string key;
    for (const std::string *part : {&e.fromInput, &e.toAgent, &e.toOutput}) {
        key += std::to_string(part->size());
        key += ':';
        key += *part;
    }
    return key;
}

Json s_toJson(const std::vector<MappingEntry> &list)
{
    Json out = Json::array();
    for (const auto &e : list) {
        Json j = Json::object();
        j.set("fromInput", Json::string(e.fromInput));
        j.set("toAgent", Json::string(e.toAgent));
        j.set("toOutput", Json::string(e.toOutput));
        out.append(std::move(j));
    }
    return out;
}

// A template because Mappings::List is private: its name cannot be used here, but its type can be
// deduced. A name that is missing or not a string reads as empty, which add() refuses, so one bad
// item does not stop the rest.
template<typename ListT>
void s_readList(const Json &array, ListT &out)
{
    for (const auto &item : array.items())
        out.add({item["fromInput"].toString(), item["toAgent"].toString(), item["toOutput"].toString()});
}

// An agent mapped once by name and once by uuid matches both entries, which is why the callers
// that collect inputs drop repeats.
bool s_feeds(const MappingEntry &e, const std::string &agentName, const std::string &agentUuid,
             const std::string &output)
{
    return e.toOutput == output && (e.toAgent == agentName || e.toAgent == agentUuid);
}

} // namespace

bool Mappings::List::add(const MappingEntry &entry)
{
    // Validity comes first so that a refused entry leaves no key behind.
    if (!s_valid(entry) || !keys.insert(s_mappingKey(entry)).second)
        return false;
    entries.push_back(entry);
    return true;
}

bool Mappings::List::remove(const MappingEntry &entry)
{
    if (!keys.erase(s_mappingKey(entry)))
        return false;
    // The key was in the set, so its entry is in the vector and find() cannot return end().
    entries.erase(std::find(entries.begin(), entries.end(), entry));
    return true;
}

bool Mappings::addMapping(const MappingEntry &entry) { return m_mappings.add(entry); }
bool Mappings::removeMapping(const MappingEntry &entry) { return m_mappings.remove(entry); }
bool Mappings::addSplit(const MappingEntry &entry) { return m_splits.add(entry); }
bool Mappings::removeSplit(const MappingEntry &entry) { return m_splits.remove(entry); }

void Mappings::clear()
{
    // Entries and keys go together: a key left behind would make add() refuse its entry.
    m_mappings = List();
    m_splits = List();
}

std::vector<std::string> Mappings::mappedInputs(const std::string &agentName, const std::string &agentUuid,
                                                const std::string &output) const
{
    std::vector<std::string> out;
    for (const auto &e : m_mappings.entries) {
        if (s_feeds(e, agentName, agentUuid, output)
            && std::find(out.begin(), out.end(), e.fromInput) == out.end())
            out.push_back(e.fromInput);
    }
    return out;
}

void Mappings::mappedInputs(const std::string &agentName, const std::string &agentUuid, const std::string &output,
                            std::vector<const std::string *> &out) const
{
    out.clear();
    for (const auto &e : m_mappings.entries) {
        // Compared by content, since two entries can hold the same input name in different
        // strings.
        if (s_feeds(e, agentName, agentUuid, output)
            && std::none_of(out.begin(), out.end(), [&](const std::string *in) { return *in == e.fromInput; }))
            out.push_back(&e.fromInput);
    }
}

bool Mappings::feeds(const std::string &agentName, const std::string &agentUuid, const std::string &output) const
{
    return std::any_of(m_mappings.entries.begin(), m_mappings.entries.end(),
                       [&](const MappingEntry &e) { return s_feeds(e, agentName, agentUuid, output); });
}

bool Mappings::hasSplit(const std::string &input, const std::string &agentName, const std::string &agentUuid,
                        const std::string &output) const
{
    for (const auto &e : m_splits.entries) {
        if (e.fromInput == input && s_feeds(e, agentName, agentUuid, output))
            return true;
    }
    return false;
}

Json Mappings::toJson() const
{
    Json doc = Json::object();
    doc.set("mappings", s_toJson(m_mappings.entries));
    doc.set("splits", s_toJson(m_splits.entries));
    return doc;
}

Mappings Mappings::fromJson(const Json &object)
{
    Mappings m;
    s_readList(object["mappings"], m.m_mappings);
    s_readList(object["splits"], m.m_splits);
    return m;
}

bool Mappings::fromDocument(const std::string &text, Mappings &out)
{
    const Json doc = Json::parse(text);
    // A parse error gives Null, so this test refuses broken text too; `out` is then left as it
    // was.
    if (!doc.isObject())
        return false;
    out = fromJson(doc);
    return true;
}

} // namespace orv
