#include "basetarnellibrarycontroller.h"

#include "tarnelpluginproperty_p.h"

#include <QJSEngine>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>


BaseTarnelLibraryController::BaseTarnelLibraryController(bool isPrimaryWindow, bool leftPanelVisible, QObject* parent)
    : QObject(parent)
    , _isPrimaryWindow(isPrimaryWindow)
    , _leftPanelVisible(leftPanelVisible)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    connect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::documentChanged, this,
            &BaseTarnelLibraryController::_onSystemDocumentChanged);
    _onSystemDocumentChanged();
}


BaseTarnelLibraryController::~BaseTarnelLibraryController()
{
    disconnect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::documentChanged, this,
               &BaseTarnelLibraryController::_onSystemDocumentChanged);
}


void BaseTarnelLibraryController::setleftPanelVisible(bool value)
{
    TarnelPluginProperty::set(this, _leftPanelVisible, value, &BaseTarnelLibraryController::leftPanelVisibleChanged);
}


void BaseTarnelLibraryController::setleftPanelWidth(int value)
{
    TarnelPluginProperty::set(this, _leftPanelWidth, value, &BaseTarnelLibraryController::leftPanelWidthChanged);
}


void BaseTarnelLibraryController::setwindowWidth(int value)
{
    TarnelPluginProperty::set(this, _windowWidth, value, &BaseTarnelLibraryController::windowWidthChanged);
}


void BaseTarnelLibraryController::setwindowHeight(int value)
{
    TarnelPluginProperty::set(this, _windowHeight, value, &BaseTarnelLibraryController::windowHeightChanged);
}


void BaseTarnelLibraryController::setxPosition(int value)
{
    TarnelPluginProperty::set(this, _xPosition, value, &BaseTarnelLibraryController::xPositionChanged);
}


void BaseTarnelLibraryController::setyPosition(int value)
{
    TarnelPluginProperty::set(this, _yPosition, value, &BaseTarnelLibraryController::yPositionChanged);
}


QString BaseTarnelLibraryController::systemName() const
{
    const SystemDocument* document = SystemDocumentHandler::instance().document();
    return document != nullptr ? document->name() : QString();
}


void BaseTarnelLibraryController::_onSystemDocumentChanged()
{
    // The previous document's connection ends with that document, which the
    // handler deletes when it replaces it.
    if (SystemDocument* document = SystemDocumentHandler::instance().document())
        connect(document, &SystemDocument::nameChanged, this, &BaseTarnelLibraryController::systemNameChanged,
                Qt::UniqueConnection);
    Q_EMIT systemNameChanged();
}
