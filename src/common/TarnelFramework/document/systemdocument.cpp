#include "systemdocument.h"

#include <QFileInfo>
#include <QJSEngine>

#include <TarnelFramework/document/system/package.h>
#include <TarnelFramework/document/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

SystemDocument::SystemDocument(bool createFirstSystemView, QObject* parent)
    : QObject(parent)
    , _library(this)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The first main view belongs to the system view model, which adds it here.
    Q_UNUSED(createFirstSystemView)

    // The agent framework's own packages: built in, never edited by the user.
    const std::pair<const QString*, SystemDocumentIcon::Value> reservedPackages[] = {
        {&ReservedAgentAndToolFamilies::ORVALINK_PACKAGE, SystemDocumentIcon::ICON_ORV},
        {&ReservedAgentAndToolFamilies::ORVALINK_ASSESSMENT_PACKAGE, SystemDocumentIcon::ICON_2},
        {&ReservedAgentAndToolFamilies::ORVALINK_DATA_PACKAGE, SystemDocumentIcon::ICON_ORV_DATA},
        {&ReservedAgentAndToolFamilies::ORVALINK_NETWORK_PACKAGE, SystemDocumentIcon::ICON_ORV_NETWORK},
    };
    for (const auto& [path, icon] : reservedPackages) {
        Package* package = _library._getOrCreatePackage(*path);
        if (package == nullptr)
            qFatal("%s: error: reserved package %s can not be created (%s:%d)", Q_FUNC_INFO, qPrintable(*path), __FILE__, __LINE__);
        package->setimmutable(true);
        package->seticon(icon);
    }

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
