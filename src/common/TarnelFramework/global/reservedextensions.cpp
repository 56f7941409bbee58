/*
 * Publishes the reserved identifiers of extensions and library sections, as constants for C++ and
 * through the accessors of one shared object that is also handed to QML. That object copies six of
 * the constants when it is built, so the first call to instance() must come after this file's
 * constants are initialised, or the copies would stay empty.
 */
#include "reservedextensions.h"

#include <QJSEngine>

const QString ReservedExtensions::ASSESSMENT = QStringLiteral("com.orvalink.tarnel.extension.assessment");
const QString ReservedExtensions::CHANNELS = QStringLiteral("com.orvalink.tarnel.extension.channels");
const QString ReservedExtensions::CODE_GENERATION = QStringLiteral("com.orvalink.tarnel.extension.codegeneration");
const QString ReservedExtensions::CONFLICTS = QStringLiteral("com.orvalink.tarnel.extension.conflicts");
// The text does not follow the constant's name; the accessor chronoBoard() returns this value.
const QString ReservedExtensions::EVENTS_AND_TIMELINE = QStringLiteral("com.orvalink.tarnel.extension.chronoboard");
const QString ReservedExtensions::LIBRARY = QStringLiteral("com.orvalink.tarnel.extension.library");
const QString ReservedExtensions::PATTERNS = QStringLiteral("com.orvalink.tarnel.extension.patterns");
const QString ReservedExtensions::RECORD_AND_REPLAY = QStringLiteral("com.orvalink.tarnel.extension.recorder");

const QString ReservedExtensions::LIBRARY_CLASSES = QStringLiteral("com.orvalink.tarnel.library.classes");
const QString ReservedExtensions::LIBRARY_VARIABLES = QStringLiteral("com.orvalink.tarnel.library.variables");
const QString ReservedExtensions::LIBRARY_REQUIREMENTS = QStringLiteral("com.orvalink.tarnel.library.requirements");
const QString ReservedExtensions::LIBRARY_SCRIPTS = QStringLiteral("com.orvalink.tarnel.library.scripts");
const QString ReservedExtensions::LIBRARY_SNIPPETS = QStringLiteral("com.orvalink.tarnel.library.snippets");


ReservedExtensions& ReservedExtensions::instance()
{
    // Built on the first call rather than at load time, and shared by every later caller.
    static ReservedExtensions reservedExtensions;
    return reservedExtensions;
}


// Every engine receives the same object, so none of them may own it; the constructor sees to that.
QObject* ReservedExtensions::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


ReservedExtensions::ReservedExtensions()
    : QObject()
    , _channels(CHANNELS)
    , _codeGeneration(CODE_GENERATION)
    , _conflicts(CONFLICTS)
    , _chronoBoard(EVENTS_AND_TIMELINE)
    , _library(LIBRARY)
    , _patterns(PATTERNS)
{
    // Without this an engine could claim the object and delete it on shutdown, although it has
    // static storage and was never allocated with new.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


ReservedExtensions::~ReservedExtensions() = default;


// Like the other accessors, returns a reference to a member, valid as long as the shared object
// exists.
const QString& ReservedExtensions::channels() const
{
    return _channels;
}


const QString& ReservedExtensions::codeGeneration() const
{
    return _codeGeneration;
}


const QString& ReservedExtensions::conflicts() const
{
    return _conflicts;
}


const QString& ReservedExtensions::chronoBoard() const
{
    return _chronoBoard;
}


const QString& ReservedExtensions::library() const
{
    return _library;
}


const QString& ReservedExtensions::patterns() const
{
    return _patterns;
}
