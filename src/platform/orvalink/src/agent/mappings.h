// The mappings and splits of one agent: which outputs of which agents feed
// which of its inputs, and their JSON form as peers and files hold it.
#pragma once

#include "agent/json.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace orv {

struct MappingEntry
{
    std::string fromInput; // our input
    std::string toAgent;   // the agent (name or uuid) whose output feeds it
    std::string toOutput;  // that output

    bool operator==(const MappingEntry &) const = default;
};

class Mappings
{
public:
    // false when a name is empty or the entry exists.
    bool addMapping(const MappingEntry &entry);
    bool removeMapping(const MappingEntry &entry);
    bool addSplit(const MappingEntry &entry);
    bool removeSplit(const MappingEntry &entry);
    void clear();

    const std::vector<MappingEntry> &mappings() const { return m_mappings.entries; }
    const std::vector<MappingEntry> &splits() const { return m_splits.entries; }

    // Whether a value of `output` written by the agent (`agentName`,
    // `agentUuid`) reaches `input` through a mapping.
    std::vector<std::string> mappedInputs(const std::string &agentName, const std::string &agentUuid,
                                          const std::string &output) const;
    // The same into `out` (cleared first), as the entries' own names: valid
    // while the mappings are not changed. Lets a stream of values reuse one list.
    void mappedInputs(const std::string &agentName, const std::string &agentUuid, const std::string &output,
                      std::vector<const std::string *> &out) const;
    // Whether any mapping feeds one of our inputs from that output.
    bool feeds(const std::string &agentName, const std::string &agentUuid, const std::string &output) const;
    bool hasSplit(const std::string &input, const std::string &agentName, const std::string &agentUuid,
                  const std::string &output) const;

    // {"mappings": [{"fromInput", "toAgent", "toOutput"}...], "splits": [...]}
    Json toJson() const;
    std::string toDocument() const { return toJson().dump(); }
    // Entries that are not objects or miss a name are skipped; false when the
    // text is not a JSON object.
    static bool fromDocument(const std::string &text, Mappings &out);
    static Mappings fromJson(const Json &object);

private:
    // Entries in order, with a hashed set of them so that adding (and
    // reading a document) stays linear.
    struct List
    {
        std::vector<MappingEntry> entries;
        std::unordered_set<std::string> keys;

        bool add(const MappingEntry &entry);
        bool remove(const MappingEntry &entry);
    };
    List m_mappings;
    List m_splits;
};

} // namespace orv
