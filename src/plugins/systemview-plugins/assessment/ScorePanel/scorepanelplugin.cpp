#include "scorepanelplugin.h"

#include <QDebug>
#include <QUrl>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "scorepanelcontroller.h"

ScorePanelPlugin::ScorePanelPlugin(QObject* parent)
    : TarnelSystemViewClassPlugin(parent)
{
    setname(tr("Assessment UI"));
    setisInToolbar(false);
    setcanOpenLibrary(true);
    setcanOpenCodeGeneration(false);
    setcanOpenPalette(true);
    setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/qml/ScorePanel/AssessmentUISystemViewItem.qml")));

    _classObject = Library::createClassFromJson(ReservedAgentAndToolFamilies::ASSESSMENT_UI_CLASS_UUID,
                                                QStringLiteral(":/resources/scorepanel_agent.json"));
    assert(_classObject != nullptr && "the embedded agent definition must give a class");
    _classDestroyedConnection =
        connect(_classObject, &QObject::destroyed, this, &ScorePanelPlugin::_onClassDestroyed);
    _classObject->seticon(SystemDocumentIcon::ICON_11);
    _classObject->setinstanceIsAgentByDefault(true);
    _classObject->setinstanceCanChangeIsAgent(false);
    _classObject->setinstanceCanHaveChildren(false);
}


ScorePanelPlugin::~ScorePanelPlugin()
{
    disconnect(_classDestroyedConnection);
    delete _classObject;
}


Class* ScorePanelPlugin::classObject() const
{
    return _classObject;
}


SystemViewClassInstanceController* ScorePanelPlugin::_createController(SystemDocument* document,
                                                                      SystemViewClassInstance* instance)
{
    return new ScorePanelController(document, instance);
}


void ScorePanelPlugin::_onClassDestroyed()
{
    qWarning() << "Something went wrong: class has been deleted outside our plugin";
    _classObject = nullptr;
}
