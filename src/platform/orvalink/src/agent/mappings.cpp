#include "agent/mappings.h"

#include <algorithm>

namespace orv {

namespace {

bool s_valid(const MappingEntry &e)
{
    return !e.fromInput.empty() && !e.toAgent.empty() && !e.toOutput.empty();
}

bool s_add(std::vector<MappingEntry> &list, const MappingEntry &e)
{
    if (!s_valid(e) || std::find(list.begin(), list.end(), e) != list.end())
        return false;
    list.push_back(e);
    return true;
}

bool s_remove(std::vector<MappingEntry> &list, const MappingEntry &e)
{
    const auto it = std::find(list.begin(), list.end(), e);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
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

std::vector<MappingEntry> s_fromJson(const Json &array)
{
    std::vector<MappingEntry> out;
    for (const auto &item : array.items())
        s_add(out, {item["fromInput"].toString(), item["toAgent"].toString(), item["toOutput"].toString()});
    return out;
}

bool s_feeds(const MappingEntry &e, const std::string &agentName, const std::string &agentUuid,
             const std::string &output)
{
    return e.toOutput == output && (e.toAgent == agentName || e.toAgent == agentUuid);
}

} // namespace

bool Mappings::addMapping(const MappingEntry &entry) { return s_add(m_mappings, entry); }
bool Mappings::removeMapping(const MappingEntry &entry) { return s_remove(m_mappings, entry); }
bool Mappings::addSplit(const MappingEntry &entry) { return s_add(m_splits, entry); }
bool Mappings::removeSplit(const MappingEntry &entry) { return s_remove(m_splits, entry); }

void Mappings::clear()
{
    m_mappings.clear();
    m_splits.clear();
}

std::vector<std::string> Mappings::mappedInputs(const std::string &agentName, const std::string &agentUuid,
                                                const std::string &output) const
{
    std::vector<std::string> out;
    for (const auto &e : m_mappings) {
        if (s_feeds(e, agentName, agentUuid, output)
            && std::find(out.begin(), out.end(), e.fromInput) == out.end())
            out.push_back(e.fromInput);
    }
    return out;
}

bool Mappings::hasSplit(const std::string &input, const std::string &agentName, const std::string &agentUuid,
                        const std::string &output) const
{
    for (const auto &e : m_splits) {
        if (e.fromInput == input && s_feeds(e, agentName, agentUuid, output))
            return true;
    }
    return false;
}

Json Mappings::toJson() const
{
    Json doc = Json::object();
    doc.set("mappings", s_toJson(m_mappings));
    doc.set("splits", s_toJson(m_splits));
    return doc;
}

Mappings Mappings::fromJson(const Json &object)
{
    Mappings m;
    m.m_mappings = s_fromJson(object["mappings"]);
    m.m_splits = s_fromJson(object["splits"]);
    return m;
}

bool Mappings::fromDocument(const std::string &text, Mappings &out)
{
    const Json doc = Json::parse(text);
    if (!doc.isObject())
        return false;
    out = fromJson(doc);
    return true;
}

} // namespace orv
