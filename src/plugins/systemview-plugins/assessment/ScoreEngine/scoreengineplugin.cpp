#include "scoreengineplugin.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

ScoreEnginePlugin::ScoreEnginePlugin(QObject* parent)
    : TarnelSystemViewClassPlugin(parent)
{
    setname(tr("Assessment Core"));
    setisInToolbar(false);
    setcanOpenLibrary(true);
    setcanOpenCodeGeneration(false);
    setcanOpenPalette(true);

    _classObject = Library::createClassFromJson(ReservedAgentAndToolFamilies::ASSESSMENT_CORE_CLASS_UUID,
                                                QStringLiteral(":/resources/scoreengine_agent.json"));
    assert(_classObject != nullptr && "the embedded agent definition must give a class");
    _classDestroyedConnection =
        connect(_classObject, &QObject::destroyed, this, &ScoreEnginePlugin::_onClassDestroyed);
    _classObject->seticon(SystemDocumentIcon::ICON_23);
    _classObject->setinstanceIsAgentByDefault(true);
    _classObject->setinstanceCanChangeIsAgent(false);
    _classObject->setinstanceCanHaveChildren(false);
}


ScoreEnginePlugin::~ScoreEnginePlugin()
{
    disconnect(_classDestroyedConnection);
    delete _classObject;
}


Class* ScoreEnginePlugin::classObject() const
{
    return _classObject;
}


SystemViewClassInstanceController* ScoreEnginePlugin::_createController(SystemDocument* document,
                                                                       SystemViewClassInstance* instance)
{
    Q_UNUSED(document)
    Q_UNUSED(instance)
    return nullptr;
}


void ScoreEnginePlugin::_onClassDestroyed()
{
    qWarning() << "Something went wrong: class has been deleted outside our plugin";
    _classObject = nullptr;
}
