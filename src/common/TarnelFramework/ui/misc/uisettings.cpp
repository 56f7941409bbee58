#include "uisettings.h"

#include <QQmlEngine>

#include <TarnelFramework/global/tarnelsettings.h>

UISettings::UISettings(QObject* parent)
    : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    TarnelSettings& settings = TarnelSettings::instance();
    settheme(settings.theme());
    connect(&settings, &TarnelSettings::themeChanged, this, &UISettings::settheme);
    connect(&settings, &TarnelSettings::lastImagesDirPathUsedChanged, this, &UISettings::lastImagesDirPathUsedChanged);
}

UISettings::~UISettings() = default;

UISettings& UISettings::instance()
{
    static UISettings s_instance;
    return s_instance;
}

QObject* UISettings::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

void UISettings::settheme(ApplicationTheme::Value value)
{
    if (_theme != value) {
        _theme = value;
        Q_EMIT themeChanged();
    }
}

bool UISettings::antialiasing() const
{
    return TarnelSettings::DEFAULT_USE_VERTEX_ANTIALIASING;
}

QString UISettings::lastImagesDirPathUsed() const
{
    return TarnelSettings::instance().lastImagesDirPathUsed();
}

void UISettings::setlastImagesDirPathUsed(const QString& path)
{
    TarnelSettings::instance().setlastImagesDirPathUsed(path);
}

void UISettings::_onthemeDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
