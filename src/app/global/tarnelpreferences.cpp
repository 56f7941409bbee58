#include "tarnelpreferences.h"

#include <QJSEngine>
#include <QtGlobal>

#include <TarnelFramework/global/tarnelsettings.h>


TarnelPreferences& TarnelPreferences::instance()
{
    static TarnelPreferences preferences;
    return preferences;
}


QObject* TarnelPreferences::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


TarnelPreferences::TarnelPreferences(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    _startBehaviors.fillWithAllEnumValues();
    _themes.fillWithAllEnumValues();
    _antialiasingValues.fillWithAllEnumValues();
    // The operating system's renderer is never offered; the curve renderer
    // exists from Qt 6.7 on (the start-up falls back from it before).
    _textRendererValues.appendEnumValue(TextRendererSetting::QT);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    _textRendererValues.appendEnumValue(TextRendererSetting::CURVE);
#endif

    connect(&TarnelSettings::instance(), &TarnelSettings::analyticsTrackingEnabledChanged, this,
            &TarnelPreferences::usageStatisticsEnabledChanged);
}


TarnelPreferences::~TarnelPreferences() = default;


ApplicationStartBehavior::Value TarnelPreferences::startBehavior() const
{
    return TarnelSettings::instance().startBehavior();
}


void TarnelPreferences::setstartBehavior(ApplicationStartBehavior::Value value)
{
    if (!TarnelSettings::instance().setstartBehavior(value))
        return;
    _updateChangeFlags();
    Q_EMIT startBehaviorChanged();
}


ApplicationTheme::Value TarnelPreferences::theme() const
{
    return TarnelSettings::instance().theme();
}


void TarnelPreferences::settheme(ApplicationTheme::Value value)
{
    if (!TarnelSettings::instance().settheme(value))
        return;
    _updateChangeFlags();
    Q_EMIT themeChanged();
}


int TarnelPreferences::screenshotMultiplicationFactor() const
{
    return TarnelSettings::instance().screenshotMultiplicationFactor();
}


void TarnelPreferences::setscreenshotMultiplicationFactor(int factor)
{
    if (!TarnelSettings::instance().setscreenshotMultiplicationFactor(qMax(1, factor)))
        return;
    _updateChangeFlags();
    Q_EMIT screenshotMultiplicationFactorChanged();
}


AntialiasingSetting::Value TarnelPreferences::antialiasing() const
{
    return TarnelSettings::instance().antialiasingSamples();
}


void TarnelPreferences::setantialiasing(AntialiasingSetting::Value value)
{
    if (!TarnelSettings::instance().setantialiasingSamples(value))
        return;
    _updateChangeFlags();
    Q_EMIT antialiasingChanged();
}


TextRendererSetting::Value TarnelPreferences::textRenderer() const
{
    return TarnelSettings::instance().textRenderer();
}


void TarnelPreferences::settextRenderer(TextRendererSetting::Value value)
{
    if (!TarnelSettings::instance().settextRenderer(value))
        return;
    _updateChangeFlags();
    Q_EMIT textRendererChanged();
}


bool TarnelPreferences::usageStatisticsEnabled() const
{
    return TarnelSettings::instance().analyticsTrackingEnabled();
}


void TarnelPreferences::setusageStatisticsEnabled(bool enabled)
{
    // The store signals an effective change, relayed as usageStatisticsEnabledChanged.
    TarnelSettings::instance().setanalyticsTrackingEnabled(enabled);
}


void TarnelPreferences::saveValues()
{
    _referenceStartBehavior = startBehavior();
    _referenceTheme = theme();
    _referenceScreenshotMultiplicationFactor = screenshotMultiplicationFactor();
    _referenceAntialiasing = antialiasing();
    _referenceTextRenderer = textRenderer();
    _updateChangeFlags();
}


void TarnelPreferences::_updateChangeFlags()
{
    const bool needToRestart = antialiasing() != _referenceAntialiasing || textRenderer() != _referenceTextRenderer;
    const bool hasChanges = needToRestart || startBehavior() != _referenceStartBehavior || theme() != _referenceTheme
                            || screenshotMultiplicationFactor() != _referenceScreenshotMultiplicationFactor;
    if (_hasChanges != hasChanges) {
        _hasChanges = hasChanges;
        Q_EMIT hasChangesChanged();
    }
    if (_needToRestartToApplyChanges != needToRestart) {
        _needToRestartToApplyChanges = needToRestart;
        Q_EMIT needToRestartToApplyChangesChanged();
    }
}
