#ifndef TARNELPREFERENCES_H
#define TARNELPREFERENCES_H

#include <QObject>

#include <TarnelFramework/global/antialiasingsetting.h>
#include <TarnelFramework/global/applicationstartbehavior.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/textrenderersetting.h>
#include <ZqQuick/base/zqenumlistmodel.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief The user's preferences as the preferences popup sees them: how the
 * program starts, the colour theme, the screenshot multiplication factor, the
 * anti-aliasing samples and the text renderer, with their lists of choices, and
 * the user's opt-in to usage statistics.
 *
 * Every value lives in TarnelSettings: getters read the store each time, setters
 * write it and signal only when the store reports a change. The facade compares
 * the five preferences with reference values recorded by saveValues() (the popup
 * calls it when it opens): hasChanges tells that one of them differs,
 * needToRestartToApplyChanges that the anti-aliasing or the text renderer does
 * (both are applied at start-up only). The usage-statistics opt-in takes effect
 * at once and is left out of that comparison.
 *
 * The text renderers offered are those this Qt provides besides the
 * operating system's own renderer, which is never offered: with Qt before 6.7
 * there is only Qt's.
 *
 * One per process (instance()), QML singleton "TarnelPreferences" of the
 * program's module, never owned by a QML engine. GUI thread only.
 */
class TarnelPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
    Q_PROPERTY(bool needToRestartToApplyChanges READ needToRestartToApplyChanges NOTIFY
                   needToRestartToApplyChangesChanged)
    Q_PROPERTY(AbstractZqEnumListModel* startBehaviors READ startBehaviors CONSTANT)
    Q_PROPERTY(ApplicationStartBehavior::Value startBehavior READ startBehavior WRITE setstartBehavior NOTIFY
                   startBehaviorChanged)
    Q_PROPERTY(AbstractZqEnumListModel* themes READ themes CONSTANT)
    Q_PROPERTY(ApplicationTheme::Value theme READ theme WRITE settheme NOTIFY themeChanged)
    Q_PROPERTY(int screenshotMultiplicationFactor READ screenshotMultiplicationFactor WRITE
                   setscreenshotMultiplicationFactor NOTIFY screenshotMultiplicationFactorChanged)
    Q_PROPERTY(AbstractZqEnumListModel* antialiasingValues READ antialiasingValues CONSTANT)
    Q_PROPERTY(AntialiasingSetting::Value antialiasing READ antialiasing WRITE setantialiasing NOTIFY
                   antialiasingChanged)
    Q_PROPERTY(AbstractZqEnumListModel* textRendererValues READ textRendererValues CONSTANT)
    Q_PROPERTY(TextRendererSetting::Value textRenderer READ textRenderer WRITE settextRenderer NOTIFY
                   textRendererChanged)
    Q_PROPERTY(bool usageStatisticsEnabled READ usageStatisticsEnabled WRITE setusageStatisticsEnabled NOTIFY
                   usageStatisticsEnabledChanged)

public:
    static TarnelPreferences& instance();
    /// QML singleton factory: the process-wide instance, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~TarnelPreferences() override;

    bool hasChanges() const { return _hasChanges; }
    bool needToRestartToApplyChanges() const { return _needToRestartToApplyChanges; }

    AbstractZqEnumListModel* startBehaviors() { return &_startBehaviors; }
    ZqEnumListModel<ApplicationStartBehavior>& startBehaviorsAsReference() { return _startBehaviors; }
    ApplicationStartBehavior::Value startBehavior() const;
    void setstartBehavior(ApplicationStartBehavior::Value value);

    AbstractZqEnumListModel* themes() { return &_themes; }
    ZqEnumListModel<ApplicationTheme>& themesAsReference() { return _themes; }
    ApplicationTheme::Value theme() const;
    void settheme(ApplicationTheme::Value value);

    int screenshotMultiplicationFactor() const;
    /// A factor below 1 is stored as 1.
    void setscreenshotMultiplicationFactor(int factor);

    AbstractZqEnumListModel* antialiasingValues() { return &_antialiasingValues; }
    ZqEnumListModel<AntialiasingSetting>& antialiasingValuesAsReference() { return _antialiasingValues; }
    AntialiasingSetting::Value antialiasing() const;
    void setantialiasing(AntialiasingSetting::Value value);

    AbstractZqEnumListModel* textRendererValues() { return &_textRendererValues; }
    ZqEnumListModel<TextRendererSetting>& textRendererValuesAsReference() { return _textRendererValues; }
    TextRendererSetting::Value textRenderer() const;
    void settextRenderer(TextRendererSetting::Value value);

    /// The user's opt-in to usage statistics (TarnelSettings::analyticsTrackingEnabled).
    bool usageStatisticsEnabled() const;
    void setusageStatisticsEnabled(bool enabled);

    /// Records the five current preferences as the reference of the change flags.
    Q_INVOKABLE void saveValues();

Q_SIGNALS:
    void hasChangesChanged();
    void needToRestartToApplyChangesChanged();
    void startBehaviorChanged();
    void themeChanged();
    void screenshotMultiplicationFactorChanged();
    void antialiasingChanged();
    void textRendererChanged();
    void usageStatisticsEnabledChanged();

protected:
    /// Only instance() constructs the process-wide facade.
    explicit TarnelPreferences(QObject* parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(TarnelPreferences)

    void _updateChangeFlags();

    ZqEnumListModel<ApplicationStartBehavior> _startBehaviors;
    ZqEnumListModel<ApplicationTheme> _themes;
    ZqEnumListModel<AntialiasingSetting> _antialiasingValues;
    ZqEnumListModel<TextRendererSetting> _textRendererValues;

    int _referenceStartBehavior = 0;
    int _referenceTheme = 0;
    int _referenceScreenshotMultiplicationFactor = 0;
    int _referenceAntialiasing = 0;
    int _referenceTextRenderer = 0;

    bool _hasChanges = false;
    bool _needToRestartToApplyChanges = false;
};

#endif // TARNELPREFERENCES_H
