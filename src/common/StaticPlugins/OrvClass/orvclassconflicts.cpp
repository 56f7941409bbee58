// The agent class type's own conflicts, and the OrvClass hooks that find them.

#include "orvclassconflicts.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "orvclass.h"
#include "orvclassio.h"
#include "orvclassmanager.h"
#include "orvclassreply.h"
#include "orvclassservice.h"
#include "orvclassserviceargument.h"

namespace {

// Shared by the five description conflicts (IO, service, reply, service argument, reply argument),
// whose getBlockUrl methods return it. The constraint and detailed type conflicts name blocks of
// their own.
const QString s_orvClassConflictsDescriptionBlock = QStringLiteral("qrc:/qml/Conflicts/Blocks/DescriptionBlock.qml");

// Compares what a reader sees, not the markup: two descriptions whose plain texts are equal count
// as the same, even if their rich text differs. The hooks use this test for descriptions and
// definition texts, so a pure formatting change raises no conflict.
bool s_orvClassConflictsSameText(const QString& richA, const QString& richB)
{
    return TarnelUtils::plainTextFromRichText(richA) == TarnelUtils::plainTextFromRichText(richB);
}

// The class applying a conflict, which must be an agent class.
OrvClass* s_orvClassConflictsTarget(Class* systemClass)
{
    // qobject_cast also yields null for a null input, so this first assert tells a missing class
    // apart from one of the wrong type, which the second assert catches.
    assert(systemClass != nullptr && "systemClass");
    auto* orvClass = qobject_cast<OrvClass*>(systemClass);
    assert(orvClass != nullptr && "orvClass");
    return orvClass;
}

// An object of the agent class type, or null when it is gone; a foreign object is a fault.
template<typename Target, typename Source>
Target* s_orvClassConflictsCast(Source* object)
{
    // Null is an expected input here and passes through without an assert. The apply methods test
    // the result and turn it into a warning.
    if (object == nullptr)
        return nullptr;
    // Where asserts are compiled out, a foreign object also comes back as null, and the callers
    // then handle it as they do a missing one.
    auto* cast = qobject_cast<Target*>(object);
    assert(cast != nullptr && "object of the agent class type");
    return cast;
}

// Common exit of the apply methods when an object they need is null: it leaves a trace in the log
// and changes nothing. The caller passes its own name, because the conflict type can't be told
// from here.
void s_orvClassConflictsNothingApplied(const char* function, const char* what)
{
    qWarning().noquote() << function << "warning:" << what << "of the class is gone, nothing is applied";
}

// A copy of the agent's IO, without parent, with the agent's description.
OrvClassIO* s_orvClassConflictsCopyIO(const OrvClassIO* io)
{
    // Only type, name, value type and description are carried over. Constraint and detailed type
    // are left out, so a hook that builds a conflict on one of these has to add it to the copy
    // itself.
    auto* copy = new OrvClassIO(io->type(), io->name(), io->valueType());
    copy->setdescription(io->description());
    return copy;
}

// A copy of @p detailedType that the IO @p owner owns: the agent's class and its
// types are deleted right after the computation.
DetailedType* s_orvClassConflictsCopyDetailedType(const DetailedType* detailedType, QObject* owner)
{
    // The owner is passed as QObject parent, so the copied type is deleted together with the IO
    // copy that refers to it.
    auto* copy = new DetailedType(QString(), owner);
    copy->setuuid(QString());
    copy->setioValueType(detailedType->ioValueType());
    copy->setcategory(detailedType->category());
    copy->setname(detailedType->name());
    copy->setdefinitionText(detailedType->definitionText());
    return copy;
}

// The differences shown by the description explanations.
QString s_orvClassConflictsDescriptionOf(const QObject* object)
{
    // The conflict constructors receive base class pointers such as IO and ServiceArgument, so the
    // concrete type is looked up at run time to reach the description. An object of none of these
    // types, or null, gives an empty text.
    if (const auto* io = qobject_cast<const OrvClassIO*>(object))
        return io->description();
    if (const auto* service = qobject_cast<const ServiceCommon*>(object))
        return service->description();
    if (const auto* argument = qobject_cast<const OrvClassServiceArgument*>(object))
        return argument->description();
    return QString();
}

} // namespace


// IO conflicts ------------------------------------------------------------------

IOADescriptionConflict::IOADescriptionConflict(IO* originalIO, IO* divergentIO, QObject* parent)
    : IOAConflict(originalIO, divergentIO, QJsonObject(), parent)
{
    assert((originalIO && divergentIO) && "_originalIO && _divergentIO");
    // All four values go into a single arg call, which replaces the markers in one pass. With
    // chained calls, a description that itself contains "%4" would have that marker replaced by
    // the next value.
    setexplanation(tr("%1 %2 have different descriptions\n%3\n%4")
                       .arg(pluralForIOType(originalIO->type()), originalIO->name(),
                            s_orvClassConflictsDescriptionOf(originalIO),
                            s_orvClassConflictsDescriptionOf(divergentIO)));
}


IOADescriptionConflict::~IOADescriptionConflict() = default;


// Copies the agent's description onto the class's IO through the manager. The text is read from
// the divergent IO, so that copy must still exist when the conflict is applied.
void IOADescriptionConflict::apply(Class* systemClass)
{
    OrvClass* orvClass = s_orvClassConflictsTarget(systemClass);
    auto* original = s_orvClassConflictsCast<OrvClassIO>(originalIO());
    auto* divergent = s_orvClassConflictsCast<OrvClassIO>(divergentIO());
    // Both ends are needed: the original is the IO to change, the divergent one is the source of
    // the new value.
    if ((original == nullptr) || (divergent == nullptr)) {
        s_orvClassConflictsNothingApplied("IOADescriptionConflict::apply", "the IO");
        return;
    }
    OrvClassManager::instance().updateIODescription(orvClass, original, divergent->description());
}


QUrl IOADescriptionConflict::getBlockUrl() const
{
    return QUrl(s_orvClassConflictsDescriptionBlock);
}


IOAConstraintConflict::IOAConstraintConflict(IO* originalIO, IO* divergentIO, QObject* parent)
    : IOAConflict(originalIO, divergentIO, QJsonObject(), parent)
{
    assert((originalIO && divergentIO) && "_originalIO && _divergentIO");
    setexplanation(tr("%1 %2 have different constraints").arg(pluralForIOType(originalIO->type()), originalIO->name()));
    // Names the aspect that differs. The constraint and detailed type conflicts set it, whereas
    // the description conflicts leave it alone.
    setparameter(tr("Constraint"));
}


IOAConstraintConflict::~IOAConstraintConflict() = default;


// Takes over the agent's constraint as a pair read from the divergent IO, not from the texts
// stored for display.
void IOAConstraintConflict::apply(Class* systemClass)
{
    OrvClass* orvClass = s_orvClassConflictsTarget(systemClass);
    auto* original = s_orvClassConflictsCast<OrvClassIO>(originalIO());
    auto* divergent = s_orvClassConflictsCast<OrvClassIO>(divergentIO());
    if ((original == nullptr) || (divergent == nullptr)) {
        s_orvClassConflictsNothingApplied("IOAConstraintConflict::apply", "the IO");
        return;
    }
    OrvClassManager& manager = OrvClassManager::instance();
    // Type and value are both written, even if only one of them differs. Going from "min 5" to
    // "max 5" changes the type and writes 5 again.
    manager.updateIOConstraintType(orvClass, original, divergent->constraintType());
    manager.updateIOConstraintValue(orvClass, original, divergent->constraintValue());
}


QUrl IOAConstraintConflict::getBlockUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ConstraintBlock.qml"));
}


IOADetailedTypeConflict::IOADetailedTypeConflict(IO* originalIO, IO* divergentIO, QObject* parent)
    : IOAConflict(originalIO, divergentIO, QJsonObject(), parent)
{
    assert((originalIO && divergentIO) && "_originalIO && _divergentIO");
    setexplanation(tr("%1 %2 have different detailed types").arg(pluralForIOType(originalIO->type()),
                                                                 originalIO->name()));
    setparameter(tr("Detailed type"));
}


IOADetailedTypeConflict::~IOADetailedTypeConflict() = default;


// Brings the class's IO to the agent's detailed type in one of four ways, tried in this order:
// clear it, edit the definition of the type already in use, link a type the library already has,
// or create a new one. Each of the first three returns early, so exactly one is carried out.
void IOADetailedTypeConflict::apply(Class* systemClass)
{
    OrvClass* orvClass = s_orvClassConflictsTarget(systemClass);
    Library* library = SystemDocumentHandler::instance().library();
    // The library is needed only for the lookup by full name further down, but it is required up
    // front, whichever case applies.
    assert(library != nullptr && "library");
    auto* original = s_orvClassConflictsCast<OrvClassIO>(originalIO());
    auto* divergent = s_orvClassConflictsCast<OrvClassIO>(divergentIO());
    if ((original == nullptr) || (divergent == nullptr)) {
        s_orvClassConflictsNothingApplied("IOADetailedTypeConflict::apply", "the IO");
        return;
    }

    OrvClassManager& manager = OrvClassManager::instance();
    // This type belongs to the divergent IO copy, not to the agent's own class, so it stays valid
    // as long as that copy does.
    DetailedType* agentType = divergent->detailedType();
    // The agent's IO has no detailed type, so agreeing with it means removing the one on the
    // class's IO.
    if (agentType == nullptr) {
        manager.clearIODetailedType(orvClass, original);
        return;
    }
    // The full name decides between the remaining cases, as it does in the hook that found the
    // conflict.
    const QString fullName = agentType->fullyQualifiedName();
    DetailedType* classType = original->detailedType();
    // Same type with another definition: if both sides use "JSON::Cfg", the IO keeps its type and
    // only the definition text is replaced. This has to come before the library lookup, which goes
    // by name alone and would not notice a changed definition.
    if ((classType != nullptr) && (classType->fullyQualifiedName() == fullName)) {
        manager.updateIODetailedTypeDefinitionText(orvClass, original, classType, agentType->definitionText());
        return;
    }
    // Another type, or none so far on the class's side: if the class has "JSON::Cfg" and the agent
    // "PROTOBUF::Cfg", the library is searched for "PROTOBUF::Cfg" and a match is linked instead
    // of creating a second type of that name.
    if (DetailedType* libraryType = library->getDetailedTypeWithFullName(fullName)) {
        manager.updateIODetailedType(orvClass, original, libraryType);
        return;
    }
    // The library knows no type of this full name, so one is built from the agent's category, name
    // and definition text.
    manager.createAndRegisterDetailedType(orvClass, original, agentType->category(), agentType->name(),
                                          agentType->definitionText());
}


QUrl IOADetailedTypeConflict::getBlockUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/DetailedTypeBlock.qml"));
}


// Service-side description conflicts ----------------------------------------------

ServiceDescriptionConflict::ServiceDescriptionConflict(Service* originalService, Service* divergentService,
                                                       const QJsonObject& divergentJson, QObject* parent)
    : ServiceConflict(originalService, divergentService, divergentJson, parent)
{
    // The explanation below dereferences both services. It also takes the divergent description
    // right away, so the caller must have set it on the copy before constructing the conflict.
    assert((originalService && divergentService) && "_originalService && _divergentService");
    setexplanation(tr("Services %1 have different descriptions\n%2\n%3")
                       .arg(originalService->name(), originalService->description(),
                            divergentService->description()));
}


ServiceDescriptionConflict::~ServiceDescriptionConflict() = default;


// Unlike the IO conflicts, this one writes textFromAgent, the text stored in the conflict by the
// hook. The divergent service is not read again, so only the original has to be present.
void ServiceDescriptionConflict::apply(Class* systemClass)
{
    OrvClass* orvClass = s_orvClassConflictsTarget(systemClass);
    auto* original = s_orvClassConflictsCast<OrvClassService>(originalService());
    if (original == nullptr) {
        s_orvClassConflictsNothingApplied("ServiceDescriptionConflict::apply", "the service");
        return;
    }
    // The text is whatever settextFromAgent stored last; a conflict built elsewhere must set it
    // before apply is called.
    OrvClassManager::instance().updateServiceDescription(orvClass, original, textFromAgent());
}


QUrl ServiceDescriptionConflict::getBlockUrl() const
{
    return QUrl(s_orvClassConflictsDescriptionBlock);
}


// The parent service is the one of this class, not the agent's. It is kept because apply needs it
// to address the reply.
ReplyDescriptionConflict::ReplyDescriptionConflict(Service* originalParentService, Reply* originalReply,
                                                   Reply* divergentReply, const QJsonObject& divergentJson,
                                                   QObject* parent)
    : ReplyConflict(originalParentService, originalReply, divergentReply, divergentJson, parent)
{
    assert((originalParentService && originalReply && divergentReply)
           && "_originalParentService && _originalReply && _divergentReply");
    setexplanation(tr("Replies %1 have different descriptions\n%2\n%3")
                       .arg(originalReply->name(), originalReply->description(), divergentReply->description()));
}


ReplyDescriptionConflict::~ReplyDescriptionConflict() = default;


void ReplyDescriptionConflict::apply(Class* systemClass)
{
    OrvClass* orvClass = s_orvClassConflictsTarget(systemClass);
    auto* service = s_orvClassConflictsCast<OrvClassService>(originalParentService());
    auto* reply = s_orvClassConflictsCast<OrvClassReply>(originalReply());
    // The manager addresses a reply through its service, so a missing service stops the update
    // just as a missing reply does.
    if ((service == nullptr) || (reply == nullptr)) {
        s_orvClassConflictsNothingApplied("ReplyDescriptionConflict::apply", "the reply");
        return;
    }
    OrvClassManager::instance().updateReplyDescription(orvClass, service, reply, textFromAgent());
}


QUrl ReplyDescriptionConflict::getBlockUrl() const
{
    return QUrl(s_orvClassConflictsDescriptionBlock);
}


ServiceArgumentDescriptionConflict::ServiceArgumentDescriptionConflict(Service* originalService,
                                                                       ServiceArgument* originalArgument,
                                                                       Service* divergentService,
                                                                       ServiceArgument* divergentArgument,
                                                                       QObject* parent)
    : ServiceArgumentConflict(originalService, originalArgument, divergentService, divergentArgument, QJsonObject(),
                              parent)
{
    assert((originalService && divergentService && originalArgument && divergentArgument)
           && "_originalService && _divergentService && _originalArgument && _divergentArgument");
    // The base argument type is passed through the description helper, which casts to the agent
    // class argument; any other kind of argument would show an empty description.
    setexplanation(tr("Service arguments %1 have different descriptions\n%2\n%3")
                       .arg(originalArgument->name(), s_orvClassConflictsDescriptionOf(originalArgument),
                            s_orvClassConflictsDescriptionOf(divergentArgument)));
}


ServiceArgumentDescriptionConflict::~ServiceArgumentDescriptionConflict() = default;


// Service and argument are both looked up on the class's side; the divergent pair is not used,
// since the new text comes from textFromAgent.
void ServiceArgumentDescriptionConflict::apply(Class* systemClass)
{
    OrvClass* orvClass = s_orvClassConflictsTarget(systemClass);
    auto* service = s_orvClassConflictsCast<OrvClassService>(originalService());
    auto* argument = s_orvClassConflictsCast<OrvClassServiceArgument>(originalArgument());
    if ((service == nullptr) || (argument == nullptr)) {
        s_orvClassConflictsNothingApplied("ServiceArgumentDescriptionConflict::apply", "the argument");
        return;
    }
    OrvClassManager::instance().updateServiceArgumentDescription(orvClass, service, argument, textFromAgent());
}


QUrl ServiceArgumentDescriptionConflict::getBlockUrl() const
{
    return QUrl(s_orvClassConflictsDescriptionBlock);
}


ReplyArgumentDescriptionConflict::ReplyArgumentDescriptionConflict(Service* originalParentService,
                                                                   Reply* originalReply,
                                                                   ServiceArgument* originalArgument,
                                                                   Reply* divergentReply,
                                                                   ServiceArgument* divergentArgument,
                                                                   QObject* parent)
    : ReplyArgumentConflict(originalParentService, originalReply, originalArgument, divergentReply, divergentArgument,
                            QJsonObject(), parent)
{
    // Five objects take part: the class's service, reply and argument, and the agent's reply and
    // argument. There is no divergent service, because the reply is enough to place the argument.
    assert((originalParentService && originalReply && divergentReply && originalArgument && divergentArgument)
           && "_originalParentService && _originalReply && _divergentReply && _originalArgument && _divergentArgument");
    setexplanation(tr("Reply arguments %1 have different descriptions\n%2\n%3")
                       .arg(originalArgument->name(), s_orvClassConflictsDescriptionOf(originalArgument),
                            s_orvClassConflictsDescriptionOf(divergentArgument)));
}


ReplyArgumentDescriptionConflict::~ReplyArgumentDescriptionConflict() = default;


void ReplyArgumentDescriptionConflict::apply(Class* systemClass)
{
    OrvClass* orvClass = s_orvClassConflictsTarget(systemClass);
    auto* service = s_orvClassConflictsCast<OrvClassService>(originalParentService());
    auto* reply = s_orvClassConflictsCast<OrvClassReply>(originalReply());
    auto* argument = s_orvClassConflictsCast<OrvClassServiceArgument>(originalArgument());
    // Service, reply and argument form the path to the text being changed, so the update is
    // dropped if any one of them is null.
    if ((service == nullptr) || (reply == nullptr) || (argument == nullptr)) {
        s_orvClassConflictsNothingApplied("ReplyArgumentDescriptionConflict::apply", "the argument");
        return;
    }
    OrvClassManager::instance().updateReplyArgumentDescription(orvClass, service, reply, argument, textFromAgent());
}


QUrl ReplyArgumentDescriptionConflict::getBlockUrl() const
{
    return QUrl(s_orvClassConflictsDescriptionBlock);
}


// The hooks of the agent class ------------------------------------------------------

QList<Conflict*> OrvClass::_computeCustomIOAConflicts(IO* thisClassIO, IO* otherClassIO) const
{
    // "This" is the class's side and "other" the agent's. An IO of a foreign type is skipped
    // without an assert here, while the apply methods assert on one.
    auto* thisIO = qobject_cast<OrvClassIO*>(thisClassIO);
    auto* otherIO = qobject_cast<OrvClassIO*>(otherClassIO);
    if ((thisIO == nullptr) || (otherIO == nullptr))
        return {};

    // One pair of IOs can give up to three conflicts: description, constraint and detailed type.
    // The checks are independent and each conflict gets a copy of its own, so each can be applied
    // without the others.
    QList<Conflict*> conflicts;
    if (!s_orvClassConflictsSameText(thisIO->description(), otherIO->description())) {
        OrvClassIO* copy = s_orvClassConflictsCopyIO(otherIO);
        auto* conflict = new IOADescriptionConflict(thisIO, copy);
        // The original rich text is stored, not the plain text used for the comparison, so
        // formatting is kept.
        conflict->settextFromClass(thisIO->description());
        conflict->settextFromAgent(copy->description());
        conflicts.append(conflict);
    }

    // The kind of constraint counts as well as its value: "min 5" and "max 5" differ.
    if ((thisIO->constraintType() != otherIO->constraintType())
        || (thisIO->constraintValue() != otherIO->constraintValue())) {
        // The copy needs the constraint as well as the basic fields, because
        // IOAConstraintConflict::apply reads type and value from it.
        OrvClassIO* copy = s_orvClassConflictsCopyIO(otherIO);
        copy->setconstraintType(otherIO->constraintType());
        copy->setconstraintValue(otherIO->constraintValue());
        auto* conflict = new IOAConstraintConflict(thisIO, copy);
        // These formatted texts only describe the two sides; apply does not parse them.
        conflict->settextFromClass(thisIO->formatConstraint(false));
        conflict->settextFromAgent(otherIO->formatConstraint(false));
        conflicts.append(conflict);
    }

    DetailedType* thisType = thisIO->detailedType();
    DetailedType* otherType = otherIO->detailedType();
    // True when just one side has a detailed type. With none on either side it is false and no
    // conflict arises; with one on both it is also false, and the block below decides.
    bool typesDiffer = (thisType == nullptr) != (otherType == nullptr);
    if ((thisType != nullptr) && (otherType != nullptr)) {
        // The full name, not the bare name: "JSON::Cfg" and "PROTOBUF::Cfg" are two types.
        typesDiffer = (thisType->fullyQualifiedName() != otherType->fullyQualifiedName())
                      || !s_orvClassConflictsSameText(thisType->definitionText(), otherType->definitionText());
    }
    // Differing types cover three cases: a type on one side only, two different full names, or the
    // same full name with different definition texts.
    if (typesDiffer) {
        OrvClassIO* copy = s_orvClassConflictsCopyIO(otherIO);
        // If the agent has no type, none is set on the copy, and apply takes a null type as the
        // request to clear the class's one.
        if (otherType != nullptr)
            copy->setdetailedType(s_orvClassConflictsCopyDetailedType(otherType, copy));
        auto* conflict = new IOADetailedTypeConflict(thisIO, copy);
        // The bare names are stored as texts, empty for a side without a type. Apply goes by the
        // full name of the copied type instead.
        conflict->settextFromClass((thisType != nullptr) ? thisType->name() : QString());
        conflict->settextFromAgent((copy->detailedType() != nullptr) ? copy->detailedType()->name() : QString());
        conflicts.append(conflict);
    }
    return conflicts;
}


// Gives at most one conflict, for the service description. Arguments and replies have hooks of
// their own.
QList<Conflict*> OrvClass::_computeCustomServiceConflicts(Service* thisClassService, Service* otherClassService) const
{
    auto* thisService = qobject_cast<OrvClassService*>(thisClassService);
    auto* otherService = qobject_cast<OrvClassService*>(otherClassService);
    if ((thisService == nullptr) || (otherService == nullptr)
        || s_orvClassConflictsSameText(thisService->description(), otherService->description()))
        return {};
    // The copy carries just a name and a description. The description must be set before the
    // conflict is constructed, as its constructor builds the explanation from it.
    auto* copy = new OrvClassService(otherService->name());
    copy->setdescription(otherService->description());
    // The agent's service is also exported whole to JSON, so the conflict keeps its content beyond
    // what the reduced copy holds.
    auto* conflict = new ServiceDescriptionConflict(thisService, copy, otherService->exportToJsonObject());
    conflict->settextFromClass(thisService->description());
    // Required for more than display: apply writes exactly this text into the class.
    conflict->settextFromAgent(otherService->description());
    return {conflict};
}


// Compares two replies that belong to the given service of this class. As with services, null or
// foreign objects and equal plain texts give an empty list.
QList<Conflict*> OrvClass::_computeCustomReplyConflicts(Service* parentService, Reply* thisClassReply,
                                                        Reply* otherClassReply) const
{
    auto* service = qobject_cast<OrvClassService*>(parentService);
    auto* thisReply = qobject_cast<OrvClassReply*>(thisClassReply);
    auto* otherReply = qobject_cast<OrvClassReply*>(otherClassReply);
    if ((service == nullptr) || (thisReply == nullptr) || (otherReply == nullptr)
        || s_orvClassConflictsSameText(thisReply->description(), otherReply->description()))
        return {};
    auto* copy = new OrvClassReply(otherReply->name());
    // Set before the conflict is built, since the constructor reads the description of the copy
    // for its explanation.
    copy->setdescription(otherReply->description());
    auto* conflict = new ReplyDescriptionConflict(service, thisReply, copy, QJsonObject());
    conflict->settextFromClass(thisReply->description());
    conflict->settextFromAgent(otherReply->description());
    return {conflict};
}


QList<Conflict*> OrvClass::_computeCustomServiceArgumentsConflicts(Service* thisClassService,
                                                                   ServiceArgument* thisClassArgument,
                                                                   Service* otherClassService,
                                                                   ServiceArgument* otherClassArgument) const
{
    auto* thisService = qobject_cast<OrvClassService*>(thisClassService);
    auto* otherService = qobject_cast<OrvClassService*>(otherClassService);
    auto* thisArgument = qobject_cast<OrvClassServiceArgument*>(thisClassArgument);
    auto* otherArgument = qobject_cast<OrvClassServiceArgument*>(otherClassArgument);
    if ((thisService == nullptr) || (otherService == nullptr) || (thisArgument == nullptr)
        || (otherArgument == nullptr)
        || s_orvClassConflictsSameText(thisArgument->description(), otherArgument->description()))
        return {};
    // The service copy only identifies the agent's service by name. The argument copy is not added
    // to it; the two are handed to the conflict side by side.
    auto* serviceCopy = new OrvClassService(otherService->name());
    // The description goes in through the constructor, so it is already there when the conflict
    // composes its explanation.
    auto* argumentCopy = new OrvClassServiceArgument(otherArgument->name(), otherArgument->valueType(),
                                                     otherArgument->description());
    auto* conflict = new ServiceArgumentDescriptionConflict(thisService, thisArgument, serviceCopy, argumentCopy);
    conflict->settextFromClass(thisArgument->description());
    conflict->settextFromAgent(otherArgument->description());
    return {conflict};
}


QList<Conflict*> OrvClass::_computeCustomReplyArgumentsConflicts(Service* parentService, Reply* thisClassReply,
                                                                 ServiceArgument* thisClassArgument,
                                                                 Reply* otherClassReply,
                                                                 ServiceArgument* otherClassArgument) const
{
    auto* service = qobject_cast<OrvClassService*>(parentService);
    auto* thisReply = qobject_cast<OrvClassReply*>(thisClassReply);
    auto* otherReply = qobject_cast<OrvClassReply*>(otherClassReply);
    auto* thisArgument = qobject_cast<OrvClassServiceArgument*>(thisClassArgument);
    auto* otherArgument = qobject_cast<OrvClassServiceArgument*>(otherClassArgument);
    // The null tests come first, so the descriptions are only read once all five casts have
    // succeeded.
    if ((service == nullptr) || (thisReply == nullptr) || (otherReply == nullptr) || (thisArgument == nullptr)
        || (otherArgument == nullptr)
        || s_orvClassConflictsSameText(thisArgument->description(), otherArgument->description()))
        return {};
    // Stands for the agent's reply by name only, without its description or arguments; the
    // differing text travels with the argument copy.
    auto* replyCopy = new OrvClassReply(otherReply->name());
    auto* argumentCopy = new OrvClassServiceArgument(otherArgument->name(), otherArgument->valueType(),
                                                     otherArgument->description());
    auto* conflict = new ReplyArgumentDescriptionConflict(service, thisReply, thisArgument, replyCopy, argumentCopy);
    conflict->settextFromClass(thisArgument->description());
    // This is the value that ReplyArgumentDescriptionConflict::apply passes to the manager, so
    // leaving it out would lose the agent's description.
    conflict->settextFromAgent(otherArgument->description());
    return {conflict};
}
