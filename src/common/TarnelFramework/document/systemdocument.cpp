#include "systemdocument.h"

#include <QFileInfo>
#include <QJSEngine>

#include <TarnelFramework/document/systemdocumenthandler.h>

SystemDocument::SystemDocument(bool createFirstSystemView, QObject* parent)
    : QObject(parent)
    , _library(this)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The first main view belongs to the system view model, which adds it here.
    Q_UNUSED(createFirstSystemView)

    // A fresh document differs from no file yet.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);
}

SystemDocument::~SystemDocument() = default;

void SystemDocument::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged(value);
}

void SystemDocument::setsystemFilePath(const QString& value)
{
    if (_systemFilePath == value)
        return;
    _systemFilePath = value;
    setname(value.isEmpty() ? QString() : QFileInfo(value).completeBaseName());
    Q_EMIT systemFilePathChanged(value);
}
