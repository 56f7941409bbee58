/*
 * Builds the differences between a library class and a running agent for version, description,
 * inputs, outputs and attributes, on top of a base with the shared texts. Constructors turn the
 * compared objects into display text right away, while apply() later hands the change to
 * SystemDocumentHandler. Library objects may be destroyed in between, so IO pointers go through
 * ConflictInternal::trackPointer and are tested again before use. A derived constructor runs after
 * its base and may replace the explanation the base has set.
 */
#include "conflict.h"

#include <QJSEngine>
#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict_p.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// Stores @p value and emits through @p notify only on a real change.
template<typename Notify>
void s_conflictSetText(QString& member, const QString& value, Notify notify)
{
    // A null and an empty QString compare equal, so setting "" on a fresh member emits nothing.
    if (member == value)
        return;
    member = value;
    // Comes after the assignment, so a slot that reads the property back gets the new text.
    notify();
}

} // namespace


Conflict::Conflict(QObject* parent)
    : QObject(parent)
{
    // Without this, a parentless object returned to QML from an invokable method would pass to the
    // JavaScript engine, whose garbage collector could delete it while C++ still holds it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


Conflict::~Conflict() = default;


void Conflict::settoBeApplied(bool value)
{
    // Stops a QML binding that writes the same value back from causing another round of signals.
    if (_toBeApplied == value)
        return;
    _toBeApplied = value;
    Q_EMIT toBeAppliedChanged(value);
}


void Conflict::setsection(const QString& value)
{
    s_conflictSetText(_section, value, [this]() { Q_EMIT sectionChanged(); });
}


void Conflict::setexplanation(const QString& value)
{
    s_conflictSetText(_explanation, value, [this]() { Q_EMIT explanationChanged(); });
}


void Conflict::settextFromClass(const QString& value)
{
    s_conflictSetText(_textFromClass, value, [this]() { Q_EMIT textFromClassChanged(); });
}


void Conflict::settextFromAgent(const QString& value)
{
    s_conflictSetText(_textFromAgent, value, [this]() { Q_EMIT textFromAgentChanged(); });
}


void Conflict::setparameter(const QString& value)
{
    s_conflictSetText(_parameter, value, [this]() { Q_EMIT parameterChanged(); });
}


void Conflict::apply(Class* systemClass)
{
    Q_UNUSED(systemClass)
}


QUrl Conflict::getBlockUrl() const
{
    return QUrl();
}


// Version and description -------------------------------------------------------

VersionConflict::VersionConflict(QObject* parent)
    : Conflict(parent)
{
    // Translated once, at construction: the stored text does not follow a later change of
    // language.
    setsection(tr("Version"));
}


VersionConflict::~VersionConflict() = default;


// Relies on textFromAgent having been filled after construction, since the constructor sets just
// the section.
void VersionConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    // The handler pushes nothing when the class has that version already.
    SystemDocumentHandler::instance().updatePackageOrClassVersion(systemClass, textFromAgent());
}


DescriptionConflict::DescriptionConflict(QObject* parent)
    : Conflict(parent)
{
    setsection(tr("Description"));
}


DescriptionConflict::~DescriptionConflict() = default;


void DescriptionConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    SystemDocumentHandler::instance().updatePackageOrClassDescription(systemClass, textFromAgent());
}


// Inputs, outputs and attributes -----------------------------------------------

IOAConflict::IOAConflict(IO* originalIO, IO* divergentIO, const QJsonObject& divergentJson, QObject* parent)
    : Conflict(parent)
{
    // The setters, not plain assignments, connect the destroyed signals, so the pointers are
    // followed from here on.
    _setoriginalIO(originalIO);
    _setdivergentIO(divergentIO);
    // The code below dereferences the divergent IO whenever the original is null, so one of the
    // two must exist.
    assert((_originalIO || _divergentIO) && "_originalIO || _divergentIO");
    if (_divergentIO != nullptr)
        setdivergentJson(divergentJson);
    const QString section = sectionForIOType((_originalIO != nullptr) ? _originalIO->type() : _divergentIO->type());
    setsection(section);
    // The side that is present decides the text: an original output "temp" gives "Output temp does
    // not exist in the agent". With both IOs given this branch runs too, and the subclass has to
    // replace the text.
    if (_originalIO != nullptr)
        setexplanation(tr("%1 %2 does not exist in the agent").arg(section, _originalIO->name()));
    else
        setexplanation(tr("%1 %2 does not exist in the class").arg(section, _divergentIO->name()));
}


IOAConflict::~IOAConflict()
{
    // Kept in a local because the setter nulls the member. Disconnecting before the delete keeps
    // the destroyed slot from running on a conflict that is itself being torn down. If the copy is
    // already gone, the local is null and the delete does nothing.
    IO* divergent = _divergentIO;
    _setoriginalIO(nullptr);
    _setdivergentIO(nullptr);
    delete divergent;
}


QString IOAConflict::sectionForIOType(IOType::Value type)
{
    switch (type) {
    case IOType::INPUT:
        return tr("Input");
    case IOType::OUTPUT:
        return tr("Output");
    case IOType::ATTRIBUTE:
        return tr("Attribute");
    default:
        return QString();
    }
}


QString IOAConflict::pluralForIOType(IOType::Value type)
{
    // Whole words rather than the singular plus "s", so that each plural can be translated on its
    // own.
    switch (type) {
    case IOType::INPUT:
        return tr("Inputs");
    case IOType::OUTPUT:
        return tr("Outputs");
    case IOType::ATTRIBUTE:
        return tr("Attributes");
    default:
        return QString();
    }
}


void IOAConflict::setdivergentJson(const QJsonObject& value)
{
    if (_divergentJson == value)
        return;
    _divergentJson = value;
    Q_EMIT divergentJsonChanged();
}


void IOAConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // An IO still present in the class means the agent lacks it, so applying removes it; otherwise
    // the agent's IO is added.
    if (_originalIO != nullptr) {
        handler.deleteIO(systemClass, _originalIO, true);
        return;
    }
    // The copy gives the kind; without it (destroyed elsewhere) nothing can be added.
    const QJsonValue name = _divergentJson.value(IO::JSON_KEY_NAME);
    if ((_divergentIO != nullptr) && name.isString() && !name.toString().isEmpty())
        handler.createIOFromJson(systemClass, _divergentIO->type(), _divergentJson);
}


void IOAConflict::_setoriginalIO(IO* io)
{
    ConflictInternal::trackPointer(this, _originalIO, io, &IOAConflict::_onoriginalIODestroyed,
                                   &IOAConflict::originalIOChanged);
}


void IOAConflict::_setdivergentIO(IO* io)
{
    ConflictInternal::trackPointer(this, _divergentIO, io, &IOAConflict::_ondivergentIODestroyed,
                                   &IOAConflict::divergentIOChanged);
}


void IOAConflict::_onoriginalIODestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _originalIO, &IOAConflict::originalIOChanged);
}


void IOAConflict::_ondivergentIODestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _divergentIO, &IOAConflict::divergentIOChanged);
}


IOAValueTypeConflict::IOAValueTypeConflict(IO* originalIO, IO* divergentIO, QObject* parent)
    : IOAConflict(originalIO, divergentIO, QJsonObject(), parent)
{
    assert((originalIO && divergentIO) && "_originalIO && _divergentIO");
    IOValueType& valueTypes = IOValueType::instance();
    // Replaces the "does not exist" text from the base constructor. For an input "speed" it starts
    // with "Inputs speed have different types", followed by the class's type and then the agent's.
    setexplanation(tr("%1 %2 have different types : %3 vs. %4")
                       .arg(pluralForIOType(originalIO->type()), originalIO->name(),
                            valueTypes.enumToString(originalIO->valueType()),
                            valueTypes.enumToString(divergentIO->valueType())));
    setparameter(tr("Type"));
}


IOAValueTypeConflict::~IOAValueTypeConflict() = default;


void IOAValueTypeConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    // Both are needed: the original is the target of the update and the divergent one supplies the
    // type.
    if ((originalIO() == nullptr) || (divergentIO() == nullptr)) {
        ConflictInternal::warnNothingApplied("IOAValueTypeConflict::apply", "the IO");
        return;
    }
    SystemDocumentHandler::instance().updateIOValueType(systemClass, originalIO(), divergentIO()->valueType());
}


QUrl IOAValueTypeConflict::getBlockUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ParameterBlock.qml"));
}
