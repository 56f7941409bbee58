#include "programqmltypes.h"

#include <QQmlEngine>

#include "global/applicationutils.h"
#include "global/corvantanewsreader.h"
#include "global/tarnel.h"
#include "global/tarnelpreferences.h"
#include "global/tarnelupdater.h"


void registerProgramQmlTypes()
{
    static bool s_programQmlTypesRegistered = false;
    if (s_programQmlTypesRegistered)
        return;
    s_programQmlTypesRegistered = true;

    const char* uri = "OrvalinkTarnel";
    qmlRegisterSingletonType<Tarnel>(uri, 1, 0, "Tarnel", &Tarnel::qmlSingleton);
    qmlRegisterSingletonType<TarnelPreferences>(uri, 1, 0, "TarnelPreferences", &TarnelPreferences::qmlSingleton);
    qmlRegisterSingletonType<TarnelUpdater>(uri, 1, 0, "TarnelUpdater", &TarnelUpdater::qmlSingleton);
    qmlRegisterSingletonType<ApplicationUtils>(uri, 1, 0, "ApplicationUtils", &ApplicationUtils::qmlSingleton);
    qmlRegisterType<CorvantaNewsReader>(uri, 1, 0, "CorvantaNewsReader");
}
