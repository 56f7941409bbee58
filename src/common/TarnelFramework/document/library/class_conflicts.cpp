// The differences between a library class and the class built from a running
// agent's definition, in the order the conflicts report keeps.

#include "class.h"

#include <QJsonArray>

#include <cassert>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/global/tarnelutils.h>

namespace {

// Value-type conflicts of IOs, service arguments and reply arguments all take both their texts
// from here, so the two sides differ only when the types do. The result is the enum key in lower
// case, meant for display and not for parsing back.
QString s_classConflictsValueTypeText(IOValueType::Value valueType)
{
    return IOValueType::instance().enumToString(valueType).toLower();
}

// A copy of an argument of the other class, without parent.
ServiceArgument* s_classConflictsCopyArgument(const ServiceArgument* argument)
{
    // Only the name and the value type are carried over. Where the rest of the argument matters,
    // the caller passes its exported JSON to the conflict as well.
    return new ServiceArgument(argument->name(), argument->valueType());
}

// Fills the two texts of a name or value-type conflict between arguments.
void s_classConflictsSetTexts(Conflict* conflict, const QString& fromClass, const QString& fromAgent)
{
    // The library class's text comes first and the agent's second at each call; swapping them
    // would still compile, since both are plain strings.
    conflict->settextFromClass(fromClass);
    conflict->settextFromAgent(fromAgent);
}

} // namespace


QList<Conflict*> Class::computeConflictsWith(Class* otherClass) const
{
    assert(otherClass != nullptr && "otherClass");
    // The order of these calls is the report order. Each helper returns its own list, whose
    // elements are appended here, so nothing is sorted or merged afterwards.
    QList<Conflict*> conflicts = _computeBaseClassConflicts(otherClass);
    conflicts.append(_computeIOAConflicts(IOType::INPUT, otherClass));
    conflicts.append(_computeIOAConflicts(IOType::OUTPUT, otherClass));
    conflicts.append(_computeIOAConflicts(IOType::ATTRIBUTE, otherClass));
    conflicts.append(_computeServicesConflicts(otherClass));
    return conflicts;
}


QList<Conflict*> Class::_computeBaseClassConflicts(Class* otherClass) const
{
    assert(otherClass != nullptr && "otherClass");
    QList<Conflict*> conflicts;
    // Versions are compared as exact texts, without any numeric reading: "1.0" against "1.0.0" is
    // a conflict.
    if (version() != otherClass->version()) {
        auto* conflict = new VersionConflict();
        conflict->settextFromClass(version());
        conflict->settextFromAgent(otherClass->version());
        conflicts.append(conflict);
    }
    // Descriptions are HTML: only a difference in the text the user reads counts.
    if (TarnelUtils::plainTextFromRichText(description())
        != TarnelUtils::plainTextFromRichText(otherClass->description())) {
        // The conflict keeps both descriptions as they are stored, markup included; the plain
        // texts serve only for the comparison.
        auto* conflict = new DescriptionConflict();
        conflict->settextFromClass(description());
        conflict->settextFromAgent(otherClass->description());
        conflicts.append(conflict);
    }
    conflicts.append(_computeCustomClassConflicts(otherClass));
    return conflicts;
}


// Pairs IOs by name within one kind, so a different order alone is no conflict. With inputs a, b
// here and b, c in the other class, b is compared with b, then c is reported as present only in
// the other class, and last a as present only in this one.
QList<Conflict*> Class::_computeIOAConflicts(IOType::Value type, Class* otherClass) const
{
    assert(otherClass != nullptr && "otherClass");
    // Starts as the full list of this class and shrinks with each match; what is left at the end
    // has no counterpart in the other class.
    QList<IO*> notMatched;
    QList<IO*> otherIOs;
    switch (type) {
    case IOType::INPUT:
        notMatched = getInputs();
        otherIOs = otherClass->getInputs();
        break;
    case IOType::OUTPUT:
        notMatched = getOutputs();
        otherIOs = otherClass->getOutputs();
        break;
    case IOType::ATTRIBUTE:
        notMatched = getAttributes();
        otherIOs = otherClass->getAttributes();
        break;
    default:
        // With assertions compiled out, an unknown kind gives an empty list, so it reads as "no
        // difference".
        assert(false && "IOA conflicts" && "Unknown IO type");
        return {};
    }

    QList<Conflict*> conflicts;
    // std::as_const keeps the range-for from detaching the implicitly shared list, which would
    // copy it for nothing.
    for (IO* otherIO : std::as_const(otherIOs)) {
        assert(otherIO != nullptr && "otherIO");
        IO* thisIO = getIO(type, otherIO->name());
        if (thisIO != nullptr) {
            // Removal is by pointer, so a class type's getIO() must return the same objects that
            // its list getters return. Otherwise a matched IO would stay in the list and also be
            // reported below as having no counterpart.
            notMatched.removeAll(thisIO);
            if (thisIO->valueType() != otherIO->valueType()) {
                // The conflict refers to this class's own IO but gets a newly built one for the
                // other side, because the other class may be deleted before the conflict is.
                auto* conflict = new IOAValueTypeConflict(thisIO, new IO(type, otherIO->name(), otherIO->valueType()));
                s_classConflictsSetTexts(conflict, s_classConflictsValueTypeText(thisIO->valueType()),
                                         s_classConflictsValueTypeText(otherIO->valueType()));
                conflicts.append(conflict);
            }
            // The hook runs for each matched pair, even when the value types differ, so an
            // implementation can not assume equal types.
            conflicts.append(_computeCustomIOAConflicts(thisIO, otherIO));
        } else {
            // A null first item marks an IO that only the other class has. The new IO holds just
            // kind, name and value type; the JSON, exported now while the original exists, holds
            // what the IO itself exports.
            conflicts.append(new IOAConflict(nullptr, new IO(type, otherIO->name(), otherIO->valueType()),
                                             otherIO->exportToJsonObject()));
        }
    }
    for (IO* thisIO : std::as_const(notMatched)) {
        assert(thisIO != nullptr && "thisIO");
        conflicts.append(new IOAConflict(thisIO, nullptr, QJsonObject()));
    }
    return conflicts;
}


// Pairs services by name, then replies by name inside each matched pair, while arguments are
// paired by position. All conflicts of a matched service stay together in the list, and services
// that only this class has come last.
QList<Conflict*> Class::_computeServicesConflicts(Class* otherClass) const
{
    assert(otherClass != nullptr && "otherClass");
    QList<Service*> notMatched = getServices();
    QList<Conflict*> conflicts;
    const QList<Service*> otherServices = otherClass->getServices();
    for (Service* otherService : otherServices) {
        assert(otherService != nullptr && "otherService");
        Service* thisService = getService(otherService->name());
        if (thisService == nullptr) {
            // The copy gets its arguments through a JSON round trip, so it shares no argument
            // object with the other class. Replies are not loaded into it.
            auto* copy = new Service(otherService->name());
            QJsonArray arguments;
            for (ServiceArgument* argument : otherService->argumentsAsReference().toList())
                arguments.append(argument->exportToJsonObject());
            copy->loadArgumentsFromJson(arguments, nullptr, QString());
            conflicts.append(new ServiceConflict(nullptr, copy, otherService->exportToJsonObject()));
            continue;
        }

        notMatched.removeAll(thisService);
        conflicts.append(_computeServiceArgsConflicts(thisService, otherService));
        conflicts.append(_computeCustomServiceConflicts(thisService, otherService));

        // A fresh working list for each matched service, used like notMatched above but for
        // replies.
        QList<Reply*> notMatchedReplies = thisService->repliesAsReference().toList();
        for (Reply* otherReply : otherService->repliesAsReference().toList()) {
            assert(otherReply != nullptr && "otherReply");
            Reply* thisReply = nullptr;
            // An empty name can not identify a reply, so an unnamed one is never paired and is
            // reported as present only on its own side.
            if (!otherReply->name().isEmpty()) {
                // The first reply with the name wins. A second one of the same name in this class
                // stays in notMatchedReplies unless it is the one found, and is reported below.
                for (Reply* candidate : thisService->repliesAsReference().toList()) {
                    if (candidate->name() == otherReply->name()) {
                        thisReply = candidate;
                        break;
                    }
                }
            }
            if (thisReply != nullptr) {
                notMatchedReplies.removeAll(thisReply);
                conflicts.append(_computeReplyArgsConflicts(thisService, thisReply, otherReply));
                conflicts.append(_computeCustomReplyConflicts(thisService, thisReply, otherReply));
            } else {
                // The copy carries the reply's name only; its arguments are not added to it.
                conflicts.append(new ReplyConflict(thisService, nullptr, new Reply(otherReply->name()),
                                                   otherReply->exportToJsonObject()));
            }
        }
        for (Reply* thisReply : std::as_const(notMatchedReplies))
            conflicts.append(new ReplyConflict(thisService, thisReply, nullptr, QJsonObject()));
    }
    for (Service* thisService : std::as_const(notMatched)) {
        assert(thisService != nullptr && "thisService");
        conflicts.append(new ServiceConflict(thisService, nullptr, QJsonObject()));
    }
    return conflicts;
}


// Pairs arguments by position, not by name. (x, y) against (y, x) gives two name conflicts and no
// missing argument; three arguments against one compares index 0 and reports indexes 1 and 2 as
// present only in this class.
QList<Conflict*> Class::_computeServiceArgsConflicts(Service* thisClassService, Service* otherClassService) const
{
    assert(thisClassService != nullptr && "thisClassService");
    assert(otherClassService != nullptr && "otherClassService");
    const QList<ServiceArgument*> theseArguments = thisClassService->argumentsAsReference().toList();
    const QList<ServiceArgument*> otherArguments = otherClassService->argumentsAsReference().toList();
    // Builds a new, name-only Service at each call, so that no two conflicts share a copy and the
    // caller can delete them in any order.
    const auto serviceCopy = [otherClassService]() { return new Service(otherClassService->name()); };

    QList<Conflict*> conflicts;
    for (qsizetype i = 0; i < theseArguments.size(); ++i) {
        ServiceArgument* a = theseArguments.at(i);
        assert(a != nullptr && "a");
        if (i >= otherArguments.size()) {
            conflicts.append(new ServiceArgumentConflict(thisClassService, a, serviceCopy(), nullptr, QJsonObject()));
            continue;
        }
        ServiceArgument* b = otherArguments.at(i);
        assert(b != nullptr && "b");
        if (a->name() != b->name()) {
            auto* conflict = new ServiceArgumentNameConflict(thisClassService, a, serviceCopy(),
                                                             s_classConflictsCopyArgument(b));
            s_classConflictsSetTexts(conflict, a->name(), b->name());
            conflicts.append(conflict);
        }
        // Tested independently of the name: one pair can yield a name conflict and a value-type
        // conflict, in that order.
        if (a->valueType() != b->valueType()) {
            auto* conflict = new ServiceArgumentValueTypeConflict(thisClassService, a, serviceCopy(),
                                                                  s_classConflictsCopyArgument(b));
            s_classConflictsSetTexts(conflict, s_classConflictsValueTypeText(a->valueType()),
                                     s_classConflictsValueTypeText(b->valueType()));
            conflicts.append(conflict);
        }
        // The hook receives the other class's original service and argument, not the copies made
        // above. It is reached only when both sides have an argument at this position.
        conflicts.append(_computeCustomServiceArgumentsConflicts(thisClassService, a, otherClassService, b));
    }
    // Starts where this class's arguments end: with 2 here and 4 there, it reports indexes 2 and
    // 3. When this class has as many or more, the loop does not run.
    for (qsizetype i = theseArguments.size(); i < otherArguments.size(); ++i) {
        ServiceArgument* b = otherArguments.at(i);
        assert(b != nullptr && "b");
        conflicts.append(new ServiceArgumentConflict(thisClassService, nullptr, serviceCopy(),
                                                     s_classConflictsCopyArgument(b), b->exportToJsonObject()));
    }
    return conflicts;
}


// Follows the same positional rules for a pair of replies already matched by name. The parent
// service is this class's own, and each conflict built here refers to it directly.
QList<Conflict*> Class::_computeReplyArgsConflicts(Service* parentService, Reply* thisClassReply,
                                                   Reply* otherClassReply) const
{
    assert(parentService != nullptr && "parentService");
    assert(thisClassReply != nullptr && "thisClassReply");
    assert(otherClassReply != nullptr && "otherClassReply");
    const QList<ServiceArgument*> theseArguments = thisClassReply->argumentsAsReference().toList();
    const QList<ServiceArgument*> otherArguments = otherClassReply->argumentsAsReference().toList();
    // As with services, each conflict gets its own copy of the other reply, holding the name only.
    const auto replyCopy = [otherClassReply]() { return new Reply(otherClassReply->name()); };

    QList<Conflict*> conflicts;
    for (qsizetype i = 0; i < theseArguments.size(); ++i) {
        ServiceArgument* a = theseArguments.at(i);
        assert(a != nullptr && "a");
        // There is no counterpart to copy or export, hence the null argument and the empty JSON.
        // The reply copy is still given, to tell which reply lacks the argument.
        if (i >= otherArguments.size()) {
            conflicts.append(
                new ReplyArgumentConflict(parentService, thisClassReply, a, replyCopy(), nullptr, QJsonObject()));
            continue;
        }
        ServiceArgument* b = otherArguments.at(i);
        assert(b != nullptr && "b");
        if (a->name() != b->name()) {
            auto* conflict = new ReplyArgumentNameConflict(parentService, thisClassReply, a, replyCopy(),
                                                           s_classConflictsCopyArgument(b));
            s_classConflictsSetTexts(conflict, a->name(), b->name());
            conflicts.append(conflict);
        }
        if (a->valueType() != b->valueType()) {
            auto* conflict = new ReplyArgumentValueTypeConflict(parentService, thisClassReply, a, replyCopy(),
                                                                s_classConflictsCopyArgument(b));
            s_classConflictsSetTexts(conflict, s_classConflictsValueTypeText(a->valueType()),
                                     s_classConflictsValueTypeText(b->valueType()));
            conflicts.append(conflict);
        }
        conflicts.append(_computeCustomReplyArgumentsConflicts(parentService, thisClassReply, a, otherClassReply, b));
    }
    // Arguments beyond this class's last one exist only in the other reply, so the class side is
    // null and the other side is a copy with its exported JSON.
    for (qsizetype i = theseArguments.size(); i < otherArguments.size(); ++i) {
        ServiceArgument* b = otherArguments.at(i);
        assert(b != nullptr && "b");
        conflicts.append(new ReplyArgumentConflict(parentService, thisClassReply, nullptr, replyCopy(),
                                                   s_classConflictsCopyArgument(b), b->exportToJsonObject()));
    }
    return conflicts;
}
