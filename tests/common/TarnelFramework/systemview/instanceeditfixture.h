#ifndef INSTANCEEDITFIXTURE_H
#define INSTANCEEDITFIXTURE_H

// Shared set-up of the instance edit tests: an empty document on a clean undo
// stack, a "Pump" class type and helpers that place instances on the view.

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "systemviewtestinstances.h"

/// Inherited by a test class: openDocument() from init(), closeDocument() from cleanup().
class InstanceEditFixture
{
protected:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    /// Clears the undo stack, creates the class type and opens an empty, unchanged document;
    /// _view is its current view (the caller checks it).
    void openDocument()
    {
        stack().clear();
        _type = new TestClassType(QStringLiteral("Pump"));
        handler().setdocument(handler().createEmptySystemDocument());
        handler().resetChangesCount();
        _view = handler().document()->currentSystemView();
    }
    void closeDocument()
    {
        stack().clear();
        handler().clearCurrentDocument();
        delete _type;
        _type = nullptr;
        _view = nullptr;
    }

    SystemViewClassInstance* make(const QString& name, SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        _view->addInstance(instance, parent);
        return instance;
    }
    SystemViewToolInstance* makeTool()
    {
        auto* tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.tool"),
                                                QStringLiteral("Tool"));
        _view->addInstance(tool, nullptr);
        return tool;
    }

    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};

#endif // INSTANCEEDITFIXTURE_H
