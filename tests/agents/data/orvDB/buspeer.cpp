#include "buspeer.h"

#include <orvalink.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QThread>

struct BusPeerCallbacks {
    static void agentEvent(orv_agent_event_t event, const char *uuid, const char *name, void *,
                           void *data)
    {
        auto *self = static_cast<BusPeer *>(data);
        QMutexLocker locker(&self->m_mutex);
        if (event == ORV_AGENT_ENTERED || event == ORV_AGENT_UPDATED_DEFINITION)
            self->m_agents.insert(QString::fromUtf8(uuid), QString::fromUtf8(name));
        else if (event == ORV_AGENT_EXITED)
            self->m_agents.remove(QString::fromUtf8(uuid));
    }

    static void channels(const char *event, const char *, const char *peerName, const char *,
                         const char *, zhash_t *headers, zmsg_t *msg, void *data)
    {
        auto *self = static_cast<BusPeer *>(data);
        const QByteArray type(event);
        if (type == "ENTER" && headers) {
            QMap<QString, QString> values;
            for (void *value = zhash_first(headers); value; value = zhash_next(headers))
                values.insert(QString::fromUtf8(zhash_cursor(headers)),
                              QString::fromUtf8(static_cast<const char *>(value)));
            QMutexLocker locker(&self->m_mutex);
            self->m_peerHeaders.insert(QString::fromUtf8(peerName), values);
            return;
        }
        if (type != "WHISPER" || !msg || zmsg_size(msg) < 4)
            return;
        zframe_t *frame = zmsg_first(msg);
        if (QByteArray(reinterpret_cast<const char *>(zframe_data(frame)), int(zframe_size(frame)))
            != "EXTERNAL_DEFINITION#")
            return;
        frame = zmsg_next(msg);
        const QJsonObject document =
            QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(zframe_data(frame)),
                                               int(zframe_size(frame))))
                .object();
        zmsg_next(msg);
        frame = zmsg_next(msg);
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(zframe_data(frame)),
                                               int(zframe_size(frame)));
        QMutexLocker locker(&self->m_mutex);
        self->m_definitions.insert(name, document.value("definition").toObject());
    }

    static void reply(const char *, const char *, const char *service, orv_service_arg_t *first,
                      size_t, const char *token, void *data)
    {
        auto *self = static_cast<BusPeer *>(data);
        BusPeer::Reply reply;
        reply.service = QString::fromUtf8(service);
        for (orv_service_arg_t *a = first; a; a = a->next) {
            switch (a->type) {
            case ORV_INTEGER_T: reply.arguments << a->i; break;
            case ORV_DOUBLE_T: reply.arguments << a->d; break;
            case ORV_BOOL_T: reply.arguments << a->b; break;
            case ORV_STRING_T: reply.arguments << QString::fromUtf8(a->c ? a->c : ""); break;
            default: reply.arguments << QVariant(); break;
            }
        }
        QMutexLocker locker(&self->m_mutex);
        self->m_replies.insert(QString::fromUtf8(token ? token : ""), reply);
        self->m_replyArrived.wakeAll();
    }

    static void input(orv_io_type_t, const char *name, orv_io_value_type_t type, void *value,
                      size_t size, void *data)
    {
        auto *self = static_cast<BusPeer *>(data);
        BusPeer::Value v;
        v.type = type;
        switch (type) {
        case ORV_STRING_T:
            v.text = QString::fromUtf8(static_cast<const char *>(value), int(size ? size - 1 : 0));
            break;
        case ORV_INTEGER_T: v.text = QString::number(*static_cast<int *>(value)); break;
        case ORV_DOUBLE_T: v.text = QString::number(*static_cast<double *>(value)); break;
        default: break;
        }
        QMutexLocker locker(&self->m_mutex);
        self->m_values[QString::fromUtf8(name)].append(v);
    }
};

BusPeer &BusPeer::instance()
{
    static BusPeer peer;
    return peer;
}

bool BusPeer::start(const QString &name, unsigned port)
{
    orv_agent_set_name(name.toUtf8().constData());
    orv_log_set_console(false);
    orv_observe_agent_events(&BusPeerCallbacks::agentEvent, this);
    orv_observe_channels(&BusPeerCallbacks::channels, this);
    const struct {
        const char *reply;
        bool withResult;
    } replies[] = {{"created", false}, {"deleted", false}, {"tablesList", true},
                   {"columnsList", true}, {"sent", true}, {"rowsList", true}};
    for (const auto &r : replies) {
        orv_service_init(r.reply, &BusPeerCallbacks::reply, this);
        orv_service_arg_add(r.reply, "status", ORV_INTEGER_T);
        orv_service_arg_add(r.reply, "details", ORV_STRING_T);
        if (r.withResult)
            orv_service_arg_add(r.reply, "result", ORV_STRING_T);
    }
    return orv_start_with_device("lo", port) == ORV_SUCCESS;
}

void BusPeer::stop()
{
    orv_stop();
}

std::optional<BusPeer::Reply> BusPeer::call(const QString &agent, const QString &service,
                                            const QVariantList &arguments, int timeoutMs)
{
    QString token;
    {
        QMutexLocker locker(&m_mutex);
        token = QStringLiteral("t%1").arg(m_nextToken++);
    }
    orv_service_arg_t *list = nullptr;
    for (const QVariant &argument : arguments) {
        if (argument.typeId() == QMetaType::Int)
            orv_service_args_add_int(&list, argument.toInt());
        else
            orv_service_args_add_string(&list, argument.toString().toUtf8().constData());
    }
    if (orv_service_call(agent.toUtf8().constData(), service.toUtf8().constData(), &list,
                         token.toUtf8().constData())
        != ORV_SUCCESS)
        return std::nullopt;
    // Woken as each reply arrives, so that the time a call takes is measured
    // to the reply, not to the next look.
    const QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&m_mutex);
    while (!m_replies.contains(token)) {
        if (!m_replyArrived.wait(&m_mutex, deadline))
            return m_replies.contains(token) ? std::optional<Reply>(m_replies.take(token)) : std::nullopt;
    }
    return m_replies.take(token);
}

bool BusPeer::setInput(const QString &agentUuid, const QString &input, const QString &value,
                       const char *command)
{
    zmsg_t *msg = zmsg_new();
    zmsg_addstr(msg, command);
    zmsg_addstr(msg, input.toUtf8().constData());
    zmsg_addstr(msg, value.toUtf8().constData());
    zmsg_addstr(msg, agentUuid.toUtf8().constData());
    return orv_channel_whisper_zmsg(agentUuid.toUtf8().constData(), &msg) == ORV_SUCCESS;
}

bool BusPeer::follow(const QString &input, const QString &agent, const QString &output)
{
    const QByteArray inputName = input.toUtf8();
    if (!orv_input_exists(inputName.constData())) {
        if (orv_input_create(inputName.constData(), ORV_STRING_T, nullptr, 0) != ORV_SUCCESS)
            return false;
        orv_observe_input(inputName.constData(), &BusPeerCallbacks::input, this);
    }
    return orv_mapping_add(inputName.constData(), agent.toUtf8().constData(),
                           output.toUtf8().constData())
           == ORV_SUCCESS;
}

QList<BusPeer::Value> BusPeer::values(const QString &input)
{
    QMutexLocker locker(&m_mutex);
    return m_values.value(input);
}

void BusPeer::clearValues(const QString &input)
{
    QMutexLocker locker(&m_mutex);
    m_values.remove(input);
}

QString BusPeer::agentUuid(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    return m_agents.key(name);
}

QStringList BusPeer::agentNames()
{
    QMutexLocker locker(&m_mutex);
    return m_agents.values();
}

QJsonObject BusPeer::definition(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    return m_definitions.value(name);
}

QMap<QString, QString> BusPeer::peerHeaders(const QString &peerName)
{
    QMutexLocker locker(&m_mutex);
    return m_peerHeaders.value(peerName);
}

bool BusPeer::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
