// Reply and reply argument conflicts.

#include "conflict.h"

#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict_p.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// The name an agent-side JSON object carries, empty when it has none.
QString s_conflictRepliesJsonName(const QJsonObject& json, const QString& key)
{
    // A missing key yields an undefined value, which is no string. A name stored as the number 5
    // is therefore treated like a missing one, and callers need a single isEmpty() test.
    const QJsonValue name = json.value(key);
    return name.isString() ? name.toString() : QString();
}

// The explanation of the differences between the reply arguments at one position.
QString s_conflictRepliesPositionText(Reply* originalReply, ServiceArgument* originalArgument,
                                      ServiceArgument* divergentArgument)
{
    // Dereferences all three pointers, so callers assert them first. It serves both the name and
    // the value type conflict, which is why the text shows name and type of both sides whichever
    // of them differs.
    IOValueType& valueTypes = IOValueType::instance();
    // A free function has no tr() of its own, so the text is translated in the context of
    // ReplyConflict. The single arg() call with five strings fills the markers in one pass: an
    // argument whose name contains "%2" is shown as it is and not expanded again.
    return ReplyConflict::tr("Reply %1 -- Argument expected: %2 (%3) -- Argument found: %4 (%5)")
        .arg(originalReply->name(), originalArgument->name(), valueTypes.enumToString(originalArgument->valueType()),
             divergentArgument->name(), valueTypes.enumToString(divergentArgument->valueType()));
}

} // namespace


ReplyConflict::ReplyConflict(Service* originalParentService, Reply* originalReply, Reply* divergentReply,
                             const QJsonObject& divergentJson, QObject* parent)
    : Conflict(parent)
{
    // The service is required even when the reply is the agent's, because apply() needs a place in
    // the class to create it.
    assert(originalParentService && "originalParentService");
    _setoriginalParentService(originalParentService);
    _setoriginalReply(originalReply);
    _setdivergentReply(divergentReply);
    assert((_originalReply || _divergentReply) && "_originalReply || _divergentReply");
    // Subclasses that compare two existing arguments pass an empty object, which equals the
    // initial value and so changes nothing.
    if (_divergentReply != nullptr)
        setdivergentJson(divergentJson);
    setsection(tr("Services"));
    // Chosen by the class's reply alone. When both replies are given, as for a difference between
    // their arguments, this first text says the reply is missing in the agent, and the derived
    // constructor must overwrite it.
    if (_originalReply != nullptr)
        setexplanation(tr("Reply %1 does not exist in the agent").arg(_originalReply->name()));
    else
        setexplanation(tr("Reply %1 does not exist in the class").arg(_divergentReply->name()));
}


ReplyConflict::~ReplyConflict()
{
    // Same order as in IOAConflict: remember the copy, let the setters disconnect and null the
    // members, then delete. The service and the original reply are just let go, since they belong
    // to the library.
    Reply* divergent = _divergentReply;
    _setoriginalParentService(nullptr);
    _setoriginalReply(nullptr);
    _setdivergentReply(nullptr);
    delete divergent;
}


void ReplyConflict::setdivergentJson(const QJsonObject& value)
{
    // Compares the contents, so an equal object built separately emits no signal.
    if (_divergentJson == value)
        return;
    _divergentJson = value;
    Q_EMIT divergentJsonChanged();
}


void ReplyConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    // The service may have been deleted after the conflict was built; its destroyed slot has then
    // nulled the pointer. Both branches below need it, so this test comes first.
    if (_originalParentService == nullptr) {
        ConflictInternal::warnNothingApplied("ReplyConflict::apply", "the service");
        return;
    }
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // A reply "done" found just in the class is deleted; one found just in the agent has no
    // original and is created from its JSON.
    if (_originalReply != nullptr) {
        handler.deleteReply(systemClass, _originalParentService, _originalReply);
        return;
    }
    // Also covers a conflict built for a class reply that has been destroyed since: it holds no
    // JSON unless some was set later, so the name is empty and nothing is created.
    if (!s_conflictRepliesJsonName(_divergentJson, ServiceCommon::JSON_KEY_NAME).isEmpty())
        handler.createReplyFromJson(systemClass, _originalParentService, _divergentJson);
}


void ReplyConflict::_setoriginalParentService(Service* service)
{
    // Each tracked pointer has its own slot, because the slot can't tell from the dying object
    // which member to clear.
    ConflictInternal::trackPointer(this, _originalParentService, service,
                                   &ReplyConflict::_onoriginalParentServiceDestroyed,
                                   &ReplyConflict::originalParentServiceChanged);
}


void ReplyConflict::_setoriginalReply(Reply* reply)
{
    ConflictInternal::trackPointer(this, _originalReply, reply, &ReplyConflict::_onoriginalReplyDestroyed,
                                   &ReplyConflict::originalReplyChanged);
}


void ReplyConflict::_setdivergentReply(Reply* reply)
{
    ConflictInternal::trackPointer(this, _divergentReply, reply, &ReplyConflict::_ondivergentReplyDestroyed,
                                   &ReplyConflict::divergentReplyChanged);
}


void ReplyConflict::_onoriginalParentServiceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _originalParentService, &ReplyConflict::originalParentServiceChanged);
}


void ReplyConflict::_onoriginalReplyDestroyed(QObject* object)
{
    // Listeners hear of the loss through originalReplyChanged and read back null. From then on
    // apply() no longer takes its delete branch.
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _originalReply, &ReplyConflict::originalReplyChanged);
}


void ReplyConflict::_ondivergentReplyDestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _divergentReply, &ReplyConflict::divergentReplyChanged);
}


// Reply arguments ---------------------------------------------------------------

ReplyArgumentConflict::ReplyArgumentConflict(Service* originalParentService, Reply* originalReply,
                                             ServiceArgument* originalArgument, Reply* divergentReply,
                                             ServiceArgument* divergentArgument, const QJsonObject& divergentJson,
                                             QObject* parent)
    : ReplyConflict(originalParentService, originalReply, divergentReply, divergentJson, parent)
{
    // The base constructor has already stored the service, the replies and the JSON. It keeps the
    // JSON only along with a divergent reply, so an argument to be added needs its agent reply
    // passed as well.
    _setoriginalArgument(originalArgument);
    _setdivergentArgument(divergentArgument);
    assert((_originalArgument || _divergentArgument) && "_originalArgument || _divergentArgument");
    // The class's reply names both texts; a null one gives an empty name instead of being
    // dereferenced.
    const QString replyName = (originalReply != nullptr) ? originalReply->name() : QString();
    IOValueType& valueTypes = IOValueType::instance();
    // Worded from the class's point of view: an argument "code" that the agent lacks is "missing",
    // one that the class lacks is "extra". Either text replaces the one about the whole reply set
    // by the base.
    if (_originalArgument != nullptr)
        setexplanation(tr("Reply %1 is missing an argument : %2 (%3)")
                           .arg(replyName, _originalArgument->name(),
                                valueTypes.enumToString(_originalArgument->valueType())));
    else
        setexplanation(tr("Reply %1 has an extra argument : %2 (%3)")
                           .arg(replyName, _divergentArgument->name(),
                                valueTypes.enumToString(_divergentArgument->valueType())));
}


ReplyArgumentConflict::~ReplyArgumentConflict()
{
    // Runs before the base destructor, so the argument copy is deleted ahead of the divergent
    // reply. As in the base, disconnecting first keeps the slot from being called by the delete
    // below.
    ServiceArgument* divergent = _divergentArgument;
    _setoriginalArgument(nullptr);
    _setdivergentArgument(nullptr);
    delete divergent;
}


void ReplyArgumentConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    // Adding needs the class's reply as much as removing does, as that is where the argument goes.
    // The divergent reply is not used here, so it isn't tested.
    if ((originalParentService() == nullptr) || (originalReply() == nullptr)) {
        ConflictInternal::warnNothingApplied("ReplyArgumentConflict::apply", "the reply");
        return;
    }
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Must come before the JSON is looked at: while the class's argument exists, applying means
    // removing it.
    if (_originalArgument != nullptr) {
        handler.deleteReplyArgument(systemClass, originalParentService(), originalReply(), _originalArgument);
        return;
    }
    // Refers to the object stored in the conflict, not to a copy, so it follows any change made
    // through setdivergentJson.
    const QJsonObject& json = divergentJson();
    // The type just has to be present, while the name must be a non-empty string. An object with
    // the name "code" and no type adds nothing, and neither does one with a type and an empty
    // name.
    if (json.contains(ServiceArgument::JSON_KEY_NAME) && json.contains(ServiceArgument::JSON_KEY_TYPE)
        && !s_conflictRepliesJsonName(json, ServiceArgument::JSON_KEY_NAME).isEmpty())
        handler.createReplyArgumentFromJson(systemClass, originalParentService(), originalReply(), json);
}


void ReplyArgumentConflict::_setoriginalArgument(ServiceArgument* argument)
{
    ConflictInternal::trackPointer(this, _originalArgument, argument,
                                   &ReplyArgumentConflict::_onoriginalArgumentDestroyed,
                                   &ReplyArgumentConflict::originalArgumentChanged);
}


void ReplyArgumentConflict::_setdivergentArgument(ServiceArgument* argument)
{
    ConflictInternal::trackPointer(this, _divergentArgument, argument,
                                   &ReplyArgumentConflict::_ondivergentArgumentDestroyed,
                                   &ReplyArgumentConflict::divergentArgumentChanged);
}


void ReplyArgumentConflict::_onoriginalArgumentDestroyed(QObject* object)
{
    // Clears the member through forgetPointer, which needs no disconnect as the sender is going
    // away.
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _originalArgument, &ReplyArgumentConflict::originalArgumentChanged);
}


void ReplyArgumentConflict::_ondivergentArgumentDestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _divergentArgument, &ReplyArgumentConflict::divergentArgumentChanged);
}


ReplyArgumentNameConflict::ReplyArgumentNameConflict(Service* originalParentService, Reply* originalReply,
                                                     ServiceArgument* originalArgument, Reply* divergentReply,
                                                     ServiceArgument* divergentArgument, QObject* parent)
    : ReplyArgumentConflict(originalParentService, originalReply, originalArgument, divergentReply, divergentArgument,
                            QJsonObject(), parent)
{
    // Both arguments and the class's reply are dereferenced for the explanation. The divergent
    // reply is not part of the check because neither the text nor apply() uses it.
    assert((originalReply && originalArgument && divergentArgument)
           && "_originalReply && _originalArgument && _divergentArgument");
    // Overwrites the "is missing an argument" text, which the base chose because an original
    // argument is given.
    setexplanation(s_conflictRepliesPositionText(originalReply, originalArgument, divergentArgument));
    setparameter(tr("Name"));
}


ReplyArgumentNameConflict::~ReplyArgumentNameConflict() = default;


void ReplyArgumentNameConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    // Any of the four objects can be destroyed between the report and the user's choice,
    // independently of the others. The first three locate the argument in the class and the last
    // supplies the new name, so a single loss makes the update impossible.
    if ((originalParentService() == nullptr) || (originalReply() == nullptr) || (originalArgument() == nullptr)
        || (divergentArgument() == nullptr)) {
        ConflictInternal::warnNothingApplied("ReplyArgumentNameConflict::apply", "the argument");
        return;
    }
    // The name is read from the agent's copy now, not remembered from construction, so a rename of
    // that copy in the meantime would be applied.
    SystemDocumentHandler::instance().updateReplyArgumentName(systemClass, originalParentService(), originalReply(),
                                                              originalArgument(), divergentArgument()->name());
}


QUrl ReplyArgumentNameConflict::getBlockUrl() const
{
    // The same block as for the other name and type differences; parameter() tells them apart with
    // "Name" or "Type".
    return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ParameterBlock.qml"));
}


ReplyArgumentValueTypeConflict::ReplyArgumentValueTypeConflict(Service* originalParentService, Reply* originalReply,
                                                               ServiceArgument* originalArgument,
                                                               Reply* divergentReply,
                                                               ServiceArgument* divergentArgument, QObject* parent)
    : ReplyArgumentConflict(originalParentService, originalReply, originalArgument, divergentReply, divergentArgument,
                            QJsonObject(), parent)
{
    // Same requirements as for the name conflict, checked after the base constructor has stored
    // the pointers.
    assert((originalReply && originalArgument && divergentArgument)
           && "_originalReply && _originalArgument && _divergentArgument");
    setexplanation(s_conflictRepliesPositionText(originalReply, originalArgument, divergentArgument));
    setparameter(tr("Type"));
}


ReplyArgumentValueTypeConflict::~ReplyArgumentValueTypeConflict() = default;


void ReplyArgumentValueTypeConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    // Repeats the test of the name conflict, since this override replaces the base apply() and
    // does not call it.
    if ((originalParentService() == nullptr) || (originalReply() == nullptr) || (originalArgument() == nullptr)
        || (divergentArgument() == nullptr)) {
        ConflictInternal::warnNothingApplied("ReplyArgumentValueTypeConflict::apply", "the argument");
        return;
    }
    // Changes the type alone. If the names at this position differ too, that takes a
    // ReplyArgumentNameConflict of its own, so one can be applied without the other.
    SystemDocumentHandler::instance().updateReplyArgumentValueType(systemClass, originalParentService(),
                                                                   originalReply(), originalArgument(),
                                                                   divergentArgument()->valueType());
}


QUrl ReplyArgumentValueTypeConflict::getBlockUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ParameterBlock.qml"));
}
