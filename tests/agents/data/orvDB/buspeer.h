// The test's own agent on the bus: it calls the database agent's services,
// writes inputs of its agents, receives the replies, follows mapped
// outputs and records which agents entered and their definitions.
//
// Everything the library reports arrives on its thread and is recorded
// under a mutex; the test thread reads it with bounded waits.
#pragma once

#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QWaitCondition>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class BusPeer
{
public:
    struct Reply {
        QString service;
        QVariantList arguments;
    };
    struct Value {
        int type = 0;
        QString text;
    };

    static BusPeer &instance();

    // Starts the test agent on the loopback device; declares the replies of
    // the database agent and of its sub-agents as services.
    bool start(const QString &name, unsigned port);
    void stop();

    // Calls a service; returns its reply, or nullopt after `timeoutMs`.
    std::optional<Reply> call(const QString &agent, const QString &service,
                              const QVariantList &arguments, int timeoutMs = 10000);

    // Writes an input (or, with `command` "SET_OUTPUT", a parameter) of a
    // remote agent by its uuid.
    bool setInput(const QString &agentUuid, const QString &input, const QString &value,
                  const char *command = "SET_INPUT");

    // Our input `input` follows `output` of the agents named `agent`; every
    // value it receives is recorded.
    bool follow(const QString &input, const QString &agent, const QString &output);
    QList<Value> values(const QString &input);
    void clearValues(const QString &input);

    // Uuid of an agent that entered (and has not left) under that name; empty otherwise.
    QString agentUuid(const QString &name);
    QStringList agentNames();
    // Latest definition ("definition" object) an agent announced.
    QJsonObject definition(const QString &name);
    // Headers a peer of that name sent when entering.
    QMap<QString, QString> peerHeaders(const QString &peerName);

    // Polls `condition` until it holds or `timeoutMs` passed.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

private:
    BusPeer() = default;

    QMutex m_mutex;
    QMap<QString, QString> m_agents; // uuid -> name
    QMap<QString, QJsonObject> m_definitions; // name -> definition
    QMap<QString, QMap<QString, QString>> m_peerHeaders;
    QMap<QString, Reply> m_replies; // token -> reply
    QWaitCondition m_replyArrived;  // with m_mutex
    QMap<QString, QList<Value>> m_values;
    int m_nextToken = 1;

    friend struct BusPeerCallbacks;
};
