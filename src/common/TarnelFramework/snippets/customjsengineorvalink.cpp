/*
 * Lets a snippet build its own inputs and outputs and call services of agents. The create methods
 * all end in _createIO(), which works on the instance of the engine's context and uses the
 * isInRunningInstance mark to tell IOs already requested in this evaluation from those that can be
 * taken over. _callService() is independent of the instance: it checks its arguments, converts
 * them into an argument list of the C library and makes the call.
 */
#include "customjsengineorvalink.h"

#include <limits>

#include <orvalink.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/snippets/customjsengine.h>
#include <TarnelFramework/snippets/customjsenginecontext.h>

CustomJSEngineOrvalink::CustomJSEngineOrvalink(CustomJSEngine* engine)
    : CustomJSEngineExtension(engine)
{
}


CustomJSEngineOrvalink::~CustomJSEngineOrvalink() = default;


// Strict mode only decides whether a repeated creation of a name is reported; what _createIO()
// returns is the same in both modes.
void CustomJSEngineOrvalink::setstrictMode(bool value)
{
    if (_strictMode == value)
        return;
    _strictMode = value;
    Q_EMIT strictModeChanged();
}


SystemViewIO* CustomJSEngineOrvalink::createInput(const QString& name, int valueType, const QVariant& value)
{
    return _createIO(IOType::INPUT, name, valueType, value);
}


SystemViewIO* CustomJSEngineOrvalink::createOutput(const QString& name, int valueType, const QVariant& value)
{
    return _createIO(IOType::OUTPUT, name, valueType, value);
}


SystemViewIO* CustomJSEngineOrvalink::createInput(SystemViewToolInstance* instance, const QString& name,
                                                  int valueType, const QVariant& value)
{
    Q_ASSERT(context() != nullptr);
    // The instance argument is only compared, not passed on: _createIO() reads the context's
    // instance again. When both are null the check passes and _createIO() reports the missing
    // instance.
    if (instance != context()->instance()) {
        javascriptOutput(tr("Can not create input in another instance"));
        return nullptr;
    }
    return _createIO(IOType::INPUT, name, valueType, value);
}


SystemViewIO* CustomJSEngineOrvalink::createOutput(SystemViewToolInstance* instance, const QString& name,
                                                   int valueType, const QVariant& value)
{
    Q_ASSERT(context() != nullptr);
    if (instance != context()->instance()) {
        javascriptOutput(tr("Can not create output in another instance"));
        return nullptr;
    }
    return _createIO(IOType::OUTPUT, name, valueType, value);
}


SystemViewIO* CustomJSEngineOrvalink::_createIO(IOType::Value kind, const QString& name, int valueType,
                                                const QVariant& value)
{
    Q_ASSERT(context() != nullptr);
    // A script may run without an instance (none given, or deleted since).
    SystemViewToolInstance* instance = context()->instance();
    if (instance == nullptr) {
        javascriptOutput(tr("The script has no instance to add an %1 to")
                             .arg(kind == IOType::INPUT ? QStringLiteral("input") : QStringLiteral("output")));
        return nullptr;
    }

    // Has to come before the kind is reduced to isInput, which would treat any other kind as an
    // output.
    if (kind != IOType::INPUT && kind != IOType::OUTPUT) {
        javascriptOutput(tr("Can only add an input or an output to a snippet"));
        return nullptr;
    }
    const bool isInput = kind == IOType::INPUT;
    if (instance->toolUuid() != ReservedAgentAndToolFamilies::SNIPPET) {
        javascriptOutput(tr("Can only add an %1 to a snippet")
                             .arg(isInput ? QStringLiteral("input") : QStringLiteral("output")));
        return nullptr;
    }
    if (name.isEmpty()) {
        javascriptOutput(tr("Argument 'name' is empty"));
        return nullptr;
    }
    // Scripts pass the type as a plain number, and the cast below would accept any number.
    // valueToKey() gives null for one that is no enumerator, so only declared types get through.
    const QMetaEnum valueTypes = QMetaEnum::fromType<IOValueType::Value>();
    if (valueTypes.valueToKey(valueType) == nullptr) {
        javascriptOutput(tr("Invalid IOValueType '%1'").arg(valueType));
        return nullptr;
    }
    const auto type = static_cast<IOValueType::Value>(valueType);

    SystemViewToolInstanceController* controller = instance->controller();
    Q_ASSERT(controller != nullptr);
    if (controller == nullptr)
        return nullptr;
    AbstractZqCustomItemListModel* model = isInput ? controller->inputs() : controller->outputs();
    const QList<SystemViewIO*>& ios = isInput ? controller->inputsAsReference().toList()
                                              : controller->outputsAsReference().toList();
    // Marked IOs stand at the front of the list, so their count is also the position of the next
    // one. When all are marked, or the list is empty, nothing has to be jumped over and atEnd
    // holds.
    qsizetype taken = 0;
    for (const SystemViewIO* io : ios)
        if (io->isInRunningInstance())
            ++taken;
    const bool atEnd = taken == ios.size();

    SystemViewIO* existing = controller->getIO(kind, name, false);
    // An unmarked IO of that name is reused as the same object, with the type and value of this
    // call, instead of being created anew.
    if (existing != nullptr && !existing->isInRunningInstance()) {
        existing->setvalueType(type);
        existing->setcurrentValue(value);
        existing->setisInRunningInstance(true);
        // Moves the reused IO behind the marked ones, so that the order follows the calls. With A
        // marked in [A, B, C], a request for C has from = 2 and to = 1 and gives [A, C, B]. An IO
        // already in place is not moved.
        const qsizetype from = ios.indexOf(existing);
        const qsizetype to = atEnd ? ios.size() - 1 : taken;
        if (from >= 0 && from != to)
            model->move(from, to);
        return existing;
    }
    // Here the name was already requested in this evaluation. A different type gives null; the
    // same type gives the existing IO, whose current value stays as it is because the value
    // argument is not applied.
    if (existing != nullptr) {
        const QString kindText = isInput ? tr("Input") : tr("Output");
        const QString typeName = QString::fromLatin1(valueTypes.valueToKey(valueType));
        if (existing->valueType() != type) {
            if (_strictMode)
                javascriptOutput(tr("%1 '%2' already exists with a different type ('%3') and cannot be overwritten")
                                     .arg(kindText, name, typeName));
            return nullptr;
        }
        if (_strictMode)
            javascriptOutput(tr("%1 '%2' with type '%3' already exists with same type").arg(kindText, name, typeName));
        return existing;
    }
    // A new IO goes before the first unmarked one: with A marked in [A, B], a new D is created at
    // index 1, giving [A, D, B]. With no unmarked IO left, -1 is passed instead of an index.
    SystemViewIO* io = controller->createIO(kind, name, type, atEnd ? -1 : int(taken));
    if (io == nullptr)
        return nullptr;
    io->setcurrentValue(value);
    io->setisInRunningInstance(true);
    return io;
}


bool CustomJSEngineOrvalink::_callService(const QString& agentNameOrUuid, const QString& serviceName,
                                          const QVariantList& args, int lineNumber)
{
    if (!NetworkConfiguration::instance().isConnected()) {
        javascriptOutput(lineNumber, tr("Can not call service because Tarnel is not connected"));
        return false;
    }
    if (agentNameOrUuid.isEmpty()) {
        javascriptOutput(lineNumber, tr("Argument 'agentNameOrUuid' is empty"));
        return false;
    }
    if (serviceName.isEmpty()) {
        javascriptOutput(lineNumber, tr("Argument 'serviceName' is empty"));
        return false;
    }

    orv_service_arg_t* list = nullptr;
    // Common exit for an argument that is refused: it releases the entries added so far, as with
    // [1, {}], where the integer is already in the list when the object is turned down, and then
    // reports the problem without a stack.
    const auto fail = [&list, this, lineNumber](QJSValue::ErrorType type, const QString& message) {
        orv_service_args_destroy(&list);
        javascriptOutput(lineNumber, type, message, {});
        return false;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& arg = args.at(i);
        switch (arg.typeId()) {
        case QMetaType::Bool:
            orv_service_args_add_bool(&list, arg.toBool());
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            // Integer arguments travel on 32 bits: a value that does not fit is refused, not cut.
            bool ok = false;
            // The limits are -2147483648 and 2147483647, so 2147483648 is refused. Unsigned 64-bit
            // values need their own comparison, because a huge one can turn negative in
            // toLongLong(): 18446744073709551615 becomes -1 and would pass the signed test.
            const qlonglong number = arg.toLongLong(&ok);
            const bool fits = ok && number >= std::numeric_limits<int>::min()
                              && number <= std::numeric_limits<int>::max()
                              && !(arg.typeId() == QMetaType::ULongLong
                                   && arg.toULongLong() > quint64(std::numeric_limits<int>::max()));
            if (!fits)
                return fail(QJSValue::RangeError,
                            tr("Argument %1 does not fit in a 32-bit integer: %2").arg(i).arg(arg.toString()));
            orv_service_args_add_int(&list, int(number));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            orv_service_args_add_double(&list, arg.toDouble());
            break;
        case QMetaType::QString:
            orv_service_args_add_string(&list, arg.toString().toUtf8().constData());
            break;
        case QMetaType::QByteArray: {
            const QByteArray data = arg.toByteArray();
            // Empty data is refused, whereas an empty string is passed on as an argument.
            if (data.isEmpty())
                return fail(QJSValue::GenericError, tr("Argument %1 of type data is null or empty").arg(i));
            orv_service_args_add_data(&list, data.constData(), size_t(data.size()));
            break;
        }
        // Lists, maps and invalid variants end up here, so nested script values cannot be passed.
        default:
            return fail(QJSValue::TypeError,
                        tr("Argument %1 has an unsupported type '%2").arg(i).arg(QString::fromLatin1(arg.typeName())));
        }
    }
    // Named variables keep the UTF-8 bytes alive for the whole call, since constData() only points
    // into them.
    const QByteArray agent = agentNameOrUuid.toUtf8();
    const QByteArray service = serviceName.toUtf8();
    // A call without arguments leaves the list null, and then a null pointer is passed rather than
    // the address of an empty list.
    return orv_service_call(agent.constData(), service.constData(), list == nullptr ? nullptr : &list, nullptr)
           == ORV_SUCCESS;
}
