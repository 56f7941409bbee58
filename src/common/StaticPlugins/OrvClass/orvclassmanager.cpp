/*
 * Turns edits of an agent class's descriptions, constraints and detailed types into undo commands,
 * behind one shared object that QML can use too. Most update methods push a command only when the
 * new value differs from the current one, while the force methods emit a signal on the edited
 * object so that its view opens an editor. Two paths change the constraint type on the IO
 * directly, outside the undo stack: opening the constraint editor, and changing the type while
 * there is no value. Deleting an IO with a detailed type, and creating a detailed type for an IO,
 * group several commands in a macro, so that they count as one step.
 */
#include "orvclassmanager.h"

#include <QJSEngine>
#include <QPoint>
#include <QPointF>
#include <QRegularExpression>

#include <cassert>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "orvclass.h"
#include "orvclassio.h"
#include "orvclassreply.h"
#include "orvclassservice.h"
#include "orvclassserviceargument.h"
#include "undoredo/orvclassconstraintcommands.h"
#include "undoredo/orvclassdescriptioncommands.h"
#include "undoredo/orvclassdetailedtypecommands.h"

namespace {

// The command is expected to have taken effect when this returns: createAndRegisterDetailedType
// depends on the same behaviour of push when it looks up its new type.
void s_orvClassManagerPush(QUndoCommand* undoCommand)
{
    assert(undoCommand != nullptr && "undoCommand");
    UndoRedo::instance().push(undoCommand);
}

/// The value of a constraint of type @p from carried over to the type @p to.
QVariant s_orvClassManagerConvertedConstraintValue(const QVariant& value, IOValueType::Value valueType,
                                                   IOConstraintType::Value from, IOConstraintType::Value to)
{
    // The value type picks the C++ type of the result, int or QPoint for INTEGER and double or
    // QPointF otherwise, which are the types OrvClassIO::formatConstraint accepts. For an INTEGER
    // IO, MIN 5 turned into RANGE gives QPoint(5, 5), and a RANGE of 2 to 8 turned into MIN gives
    // 2.
    const bool isInteger = (valueType == IOValueType::INTEGER);
    switch (to)
    {
    case IOConstraintType::MIN:
    case IOConstraintType::MAX:
        if (from == IOConstraintType::RANGE)
            return isInteger ? QVariant(value.toPoint().x()) : QVariant(value.toPointF().x());
        return isInteger ? QVariant(value.toInt()) : QVariant(value.toDouble());
    case IOConstraintType::RANGE:
        // The single bound fills both ends, so the new range starts with its lower end not above
        // its upper one.
        if (isInteger)
            return QVariant(QPoint(value.toInt(), value.toInt()));
        return QVariant(QPointF(value.toDouble(), value.toDouble()));
    default:
        // A pattern or no constraint takes nothing over from a bound, so the value becomes
        // invalid.
        return QVariant();
    }
}

} // namespace


OrvClassManager& OrvClassManager::instance()
{
    // Built on the first call, then shared by all callers.
    static OrvClassManager s_orvClassManager;
    return s_orvClassManager;
}


// QML gets the same object as C++ callers, whichever engine asks.
QObject* OrvClassManager::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


OrvClassManager::OrvClassManager()
{
    // Without this, the QML engine could take ownership of the object it is given and delete it,
    // although it is a static that must live until the program ends.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    _allDetailedTypeCategories.fillWithAllEnumValues();
}


OrvClassManager::~OrvClassManager() = default;


void OrvClassManager::forceIODescriptionVisible(OrvClassIO* io)
{
    assert(io != nullptr && "io");
    Q_EMIT io->forceDescriptionTextAreaVisible();
}


void OrvClassManager::updateIODescription(OrvClass* systemClass, OrvClassIO* io, const QString& description)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    // An unchanged text pushes nothing, so leaving an editor without a change adds no undo step.
    if (description != io->description())
        s_orvClassManagerPush(new UpdateOrvClassIODescriptionCommand(systemClass, io, description));
}


// The starting type is set straight on the IO, so opening the editor cannot be undone. It is set
// before the signal, so a receiver already finds the new type. If the type moves to another
// category, setconstraintType also clears the value.
void OrvClassManager::forceIOConstraintVisible(OrvClassIO* io)
{
    assert(io != nullptr && "io");
    io->setconstraintType((io->valueType() == IOValueType::STRING) ? IOConstraintType::REGEXP
                                                                    : IOConstraintType::MIN);
    Q_EMIT io->forceConstraintTextfieldVisible();
}


void OrvClassManager::updateIOConstraintType(OrvClass* systemClass, OrvClassIO* io,
                                             IOConstraintType::Value constraintType)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    if (constraintType == io->constraintType())
        return;
    // Without a value there is nothing to convert or to give back on undo, so the choice of a type
    // alone stays off the undo stack.
    if (io->constraintValue().isNull())
    {
        io->setconstraintType(constraintType);
        return;
    }
    // Converted while the IO still has its old type, which tells how to read the old value. The
    // conversion is needed because OrvClassIO::setconstraintType keeps a value unchanged between
    // bounds: an int 5 left under RANGE would have no text form, whereas QPoint(5, 5) gives [5,5].
    const QVariant converted = s_orvClassManagerConvertedConstraintValue(io->constraintValue(), io->valueType(),
                                                                         io->constraintType(), constraintType);
    s_orvClassManagerPush(new UpdateOrvClassIOConstraintTypeCommand(systemClass, io, constraintType, converted));
}


// Takes a value that already has the right type for the constraint, and pushes it even when it
// equals the current one.
void OrvClassManager::updateIOConstraintValue(OrvClass* systemClass, OrvClassIO* io, const QVariant& constraintValue)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    s_orvClassManagerPush(new UpdateOrvClassIOConstraintValueCommand(systemClass, io, constraintValue));
}


void OrvClassManager::updateIOConstraintValue(OrvClass* systemClass, OrvClassIO* io, const QString& constraintValue,
                                              const QString& constraintValueBonus)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    // The IO's current constraint type decides how the texts are read, so it must be set before
    // this call. The second text counts only for RANGE: "2" and "8" on an INTEGER IO give
    // QPoint(2, 8).
    const IOValueType::Value valueType = io->valueType();
    QVariant value;
    switch (io->constraintType())
    {
    case IOConstraintType::MIN:
    case IOConstraintType::MAX:
        assert(valueType == IOValueType::INTEGER || valueType == IOValueType::DOUBLE);
        // Text that is not a number becomes 0, as the result of the conversion is not checked. The
        // decimal separator for a double is the point, whatever the user's locale.
        value = (valueType == IOValueType::INTEGER) ? QVariant(constraintValue.toInt(nullptr, 10))
                                                     : QVariant(constraintValue.toDouble());
        break;
    case IOConstraintType::RANGE:
        assert(valueType == IOValueType::INTEGER || valueType == IOValueType::DOUBLE);
        if (valueType == IOValueType::INTEGER)
        {
            const int firstValue = constraintValue.toInt(nullptr, 10);
            const int secondValue = constraintValueBonus.toInt(nullptr, 10);
            // Equal bounds are allowed. The assert is compiled out when NDEBUG is defined, so
            // callers have to pass the bounds in order themselves.
            assert(firstValue <= secondValue);
            value = QVariant(QPoint(firstValue, secondValue));
        }
        else
        {
            const double firstValue = constraintValue.toDouble();
            const double secondValue = constraintValueBonus.toDouble();
            assert(firstValue <= secondValue);
            value = QVariant(QPointF(firstValue, secondValue));
        }
        break;
    case IOConstraintType::REGEXP:
        assert(valueType == IOValueType::STRING);
        // Callers check the pattern with isRegexValid beforehand. An empty pattern passes, but
        // formatConstraint then gives no text for it.
        assert(isRegexValid(constraintValue));
        value = QVariant(constraintValue);
        break;
    default:
        // With NONE there is no value to set, so nothing is pushed.
        return;
    }
    s_orvClassManagerPush(new UpdateOrvClassIOConstraintValueCommand(systemClass, io, value));
}


void OrvClassManager::forceIODetailedTypeVisible(OrvClassIO* io)
{
    assert(io != nullptr && "io");
    Q_EMIT io->forceDetailedTypeEditionItemVisible();
}


void OrvClassManager::hideIODetailedType(OrvClassIO* io)
{
    assert(io != nullptr && "io");
    Q_EMIT io->hideIODetailedTypeEditionItem();
}


void OrvClassManager::forceIODetailedTypeDefinitionTextVisible(OrvClassIO* io)
{
    assert(io != nullptr && "io");
    Q_EMIT io->forceDetailedTypeDefinitionTextAreaVisible();
}


// Pushes without comparing with the IO's current detailed type. createAndRegisterDetailedType
// calls this inside its macro.
void OrvClassManager::updateIODetailedType(OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType)
{
    s_orvClassManagerPush(new UpdateOrvClassIODetailedTypeCommand(systemClass, io, detailedType));
}


void OrvClassManager::duplicateIODetailedType(OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType)
{
    s_orvClassManagerPush(new DuplicateOrvClassIODetailedTypeCommand(systemClass, io, detailedType));
}


void OrvClassManager::clearIODetailedType(OrvClass* systemClass, OrvClassIO* io)
{
    assert(io != nullptr && "io");
    // An IO without a detailed type adds no undo step.
    if (io->detailedType() != nullptr)
        s_orvClassManagerPush(new ClearOrvClassIODetailedTypeCommand(systemClass, io));
}


void OrvClassManager::deleteIO(OrvClass* systemClass, OrvClassIO* io)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // With no detailed type to clear, the handler's deletion is enough and no macro is opened
    // here.
    if (io->detailedType() == nullptr)
    {
        handler.deleteIO(systemClass, io, false);
        return;
    }
    // Cleared first, so that an undo gives the IO back before its detailed type.
    UndoRedo& undoRedo = UndoRedo::instance();
    // The macro makes one undo step of both commands. It has to be closed by endMacro on each
    // path, so no return may come in between.
    undoRedo.beginMacro(tr("Delete IO"));
    undoRedo.push(new ClearOrvClassIODetailedTypeCommand(systemClass, io));
    handler.deleteIO(systemClass, io, true);
    undoRedo.endMacro();
}


void OrvClassManager::updateIODetailedTypeCategory(OrvClass* systemClass, OrvClassIO* io, DetailedType* detailedType,
                                                   DetailedTypeCategory::Value newCategory)
{
    assert(detailedType != nullptr && "detailedType");
    // The comparison is with the detailed type passed in, not with the one the IO holds.
    if (newCategory != detailedType->category())
        s_orvClassManagerPush(
            new UpdateOrvClassIODetailedTypeCategoryCommand(systemClass, io, detailedType, newCategory));
}


void OrvClassManager::updateIODetailedTypeDefinitionText(OrvClass* systemClass, OrvClassIO* io,
                                                        DetailedType* detailedType, const QString& newText)
{
    assert(detailedType != nullptr && "detailedType");
    if (newText != detailedType->definitionText())
        s_orvClassManagerPush(
            new UpdateOrvClassIODetailedTypeDefinitionTextCommand(systemClass, io, detailedType, newText));
}


void OrvClassManager::forceServiceDescriptionVisible(OrvClassService* service)
{
    assert(service != nullptr && "service");
    Q_EMIT service->forceDescriptionTextAreaVisible();
}


void OrvClassManager::updateServiceDescription(OrvClass* systemClass, OrvClassService* service,
                                               const QString& description)
{
    assert(service != nullptr && "service");
    if (description != service->description())
        s_orvClassManagerPush(new UpdateOrvClassServiceDescriptionCommand(systemClass, service, description));
}


void OrvClassManager::forceServiceArgumentDescriptionVisible(OrvClassServiceArgument* argument)
{
    assert(argument != nullptr && "argument");
    Q_EMIT argument->forceDescriptionTextAreaVisible();
}


// Service and reply arguments share the class OrvClassServiceArgument but need different commands:
// this one is given the service alone, while updateReplyArgumentDescription also passes the reply.
void OrvClassManager::updateServiceArgumentDescription(OrvClass* systemClass, OrvClassService* service,
                                                       OrvClassServiceArgument* argument, const QString& description)
{
    assert(argument != nullptr && "argument");
    if (description != argument->description())
        s_orvClassManagerPush(
            new UpdateOrvClassServiceArgumentDescriptionCommand(systemClass, service, argument, description));
}


void OrvClassManager::updateReplyArgumentDescription(OrvClass* systemClass, OrvClassService* service,
                                                     OrvClassReply* reply, OrvClassServiceArgument* argument,
                                                     const QString& description)
{
    assert(argument != nullptr && "argument");
    if (description != argument->description())
        s_orvClassManagerPush(
            new UpdateOrvClassReplyArgumentDescriptionCommand(systemClass, service, reply, argument, description));
}


void OrvClassManager::forceReplyDescriptionVisible(OrvClassReply* reply)
{
    assert(reply != nullptr && "reply");
    Q_EMIT reply->forceDescriptionTextAreaVisible();
}


void OrvClassManager::updateReplyDescription(OrvClass* systemClass, OrvClassService* service, OrvClassReply* reply,
                                             const QString& description)
{
    assert(reply != nullptr && "reply");
    if (description != reply->description())
        s_orvClassManagerPush(new UpdateOrvClassReplyDescriptionCommand(systemClass, service, reply, description));
}


bool OrvClassManager::isRegexValid(const QString& regex) const
{
    // Compiles the pattern just to see whether it is well formed: "[a-z]+" and the empty string
    // are valid, "(" is not.
    return QRegularExpression(regex).isValid();
}


// Creates the type first and assigns it second, inside one macro, so a single undo takes back
// both.
void OrvClassManager::createAndRegisterDetailedType(OrvClass* systemClass, OrvClassIO* orvClassIO,
                                                    DetailedTypeCategory::Value category, const QString& name,
                                                    const QString& text)
{
    assert(systemClass != nullptr && "systemClass");
    assert(orvClassIO != nullptr && "orvClassIO");
    UndoRedo& undoRedo = UndoRedo::instance();
    undoRedo.beginMacro(tr("Create & register detailed type"));
    // The value type comes from the IO, so the new detailed type matches the IO it is made for.
    auto* createCommand = new CreateDetailedTypeCommand(category, orvClassIO->valueType(), name, text);
    assert(createCommand != nullptr && "createCommand");
    // Pushed before the lookup below, because the library has the new type only once the command
    // has run.
    undoRedo.push(createCommand);

    SystemDocument* doc = SystemDocumentHandler::instance().document();
    assert(doc != nullptr && "doc");
    // The command gives the UUID of what it created, so the object itself is fetched from the
    // library. The command is still read here, after the push, and so must not have been deleted
    // by then.
    DetailedType* newDT = doc->library()->getDetailedType(createCommand->newDetailedTypeUuid());
    assert(newDT != nullptr && "newDT");
    updateIODetailedType(systemClass, orvClassIO, newDT);
    undoRedo.endMacro();
}
