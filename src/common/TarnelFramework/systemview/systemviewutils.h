#ifndef SYSTEMVIEWUTILS_H
#define SYSTEMVIEWUTILS_H

#include <QObject>

#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/tarnelframework_export.h>

class QJSEngine;
class QQmlEngine;
class RunningAgentInfo;
class SystemViewBaseInstance;

/**
 * @brief Helpers of the system view model shared by native code and QML.
 *
 * Holds the canvas theme's palettes (dark, light and the one in use) so that
 * native painters reach the same objects as QML; the palettes are not owned
 * and are forgotten when destroyed. Process-wide singleton with native
 * ownership. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SystemViewThemePalette* currentPalette READ currentPalette WRITE setcurrentPalette
                   NOTIFY currentPaletteChanged)
    Q_PROPERTY(SystemViewThemePalette* darkPalette READ darkPalette WRITE setdarkPalette NOTIFY darkPaletteChanged)
    Q_PROPERTY(SystemViewThemePalette* lightPalette READ lightPalette WRITE setlightPalette NOTIFY lightPaletteChanged)

public:
    static SystemViewUtils& instance();
    /// QML singleton factory: instance(), never deleted by the engine.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~SystemViewUtils() override;

    SystemViewThemePalette* currentPalette() const { return _currentPalette; }
    void setcurrentPalette(SystemViewThemePalette* palette);
    SystemViewThemePalette* darkPalette() const { return _darkPalette; }
    void setdarkPalette(SystemViewThemePalette* palette);
    SystemViewThemePalette* lightPalette() const { return _lightPalette; }
    void setlightPalette(SystemViewThemePalette* palette);

    /**
     * @brief Raises @p instance (not null) above its siblings, then its parent
     * group above its own siblings, and so on up the tree.
     *
     * Each raised instance gets its highest sibling's z plus 0.01 unless it is
     * already the highest. The z values change directly, without undo command.
     */
    static void raiseInstanceAndAncestors(SystemViewBaseInstance* instance);

    /**
     * @brief The endpoint of the log stream of @p agentInfo: "tcp://" + its host's address +
     * ":" + its peer's log port.
     *
     * Address and port come from the peer's announcement, which nothing authenticates: an
     * address that is not an IP address or a port outside 1-65535 gives an empty text and a
     * warning naming the peer. Empty too without agent, host or peer.
     */
    Q_INVOKABLE QString logStreamEndpoint(RunningAgentInfo* agentInfo) const;

Q_SIGNALS:
    void currentPaletteChanged();
    void darkPaletteChanged();
    void lightPaletteChanged();

private Q_SLOTS:
    void _oncurrentPaletteDestroyed();
    void _ondarkPaletteDestroyed();
    void _onlightPaletteDestroyed();

private:
    explicit SystemViewUtils(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SystemViewUtils)

    void _setPalette(SystemViewThemePalette*& stored, SystemViewThemePalette* palette,
                     void (SystemViewUtils::*onDestroyed)(), void (SystemViewUtils::*changed)());

    SystemViewThemePalette* _currentPalette = nullptr;
    SystemViewThemePalette* _darkPalette = nullptr;
    SystemViewThemePalette* _lightPalette = nullptr;
};

#endif // SYSTEMVIEWUTILS_H
