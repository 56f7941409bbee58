// Splits the input at its first zero byte into two agent definitions (JSON), reads
// both as running agents' classes, the first one added to the document's library,
// and computes their conflicts both ways. Every conflict of the library class is
// applied to it in one undo macro, which is then undone: the class must come back
// as it was.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../fuzzframework.h"

namespace {

QJsonObject s_fuzzClassConflictsObject(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isObject() ? document.object() : QJsonObject();
}

void s_fuzzClassConflictsFlush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tarnelFuzzStartFramework(argc, argv);
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    if (split < 0)
        return 0;
    const QJsonObject libraryDefinition = s_fuzzClassConflictsObject(input.left(split));
    const QJsonObject agentDefinition = s_fuzzClassConflictsObject(input.mid(split + 1));

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    UndoRedo& stack = UndoRedo::instance();
    stack.clear();
    handler.setdocument(handler.createEmptySystemDocument());
    Library* library = handler.library();

    Class* libraryClass = library->createClassFromOrvalinkDefinition(libraryDefinition, false);
    library->addClass(libraryClass);
    Class* agentClass = library->createClassFromOrvalinkDefinition(agentDefinition, false);
    const QJsonObject before = libraryClass->exportToJsonObject();

    const QList<Conflict*> conflicts = libraryClass->computeConflictsWith(agentClass);
    qDeleteAll(agentClass->computeConflictsWith(libraryClass));
    delete agentClass;
    s_fuzzClassConflictsFlush();

    stack.beginMacro(QStringLiteral("Apply conflicts to Library"));
    for (Conflict* conflict : conflicts)
        conflict->apply(libraryClass);
    stack.endMacro();
    s_fuzzClassConflictsFlush();
    if (stack.canUndo())
        stack.undo();
    s_fuzzClassConflictsFlush();
    qDeleteAll(conflicts);

    if (libraryClass->exportToJsonObject() != before)
        qFatal("undoing the applied conflicts does not restore the class:\n%s\n%s",
               QJsonDocument(before).toJson().constData(),
               QJsonDocument(libraryClass->exportToJsonObject()).toJson().constData());

    stack.clear();
    handler.clearCurrentDocument();
    s_fuzzClassConflictsFlush();
    return 0;
}
