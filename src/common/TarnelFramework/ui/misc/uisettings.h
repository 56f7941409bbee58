#ifndef UISETTINGS_H
#define UISETTINGS_H

#include <QObject>
#include <QString>

#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/tarnelframework_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief The user-interface settings that QML binds to: the theme (a mirror of the
 * stored theme, never written back), the vertex-antialiasing switch (always off) and
 * the last images folder (read and written through TarnelSettings).
 *
 * Process-wide singleton created on first use, with native ownership. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT UISettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ApplicationTheme::Value theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(bool antialiasing READ antialiasing CONSTANT)
    Q_PROPERTY(QString lastImagesDirPathUsed READ lastImagesDirPathUsed WRITE setlastImagesDirPathUsed
                   NOTIFY lastImagesDirPathUsedChanged)

public:
    static UISettings& instance();

    /// QML singleton factory: the process-wide instance, owned by native code.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~UISettings() override;

    ApplicationTheme::Value theme() const { return _theme; }
    /// Stores and signals only on a change; the stored setting is left alone.
    void settheme(ApplicationTheme::Value value);

    bool antialiasing() const;

    QString lastImagesDirPathUsed() const;
    void setlastImagesDirPathUsed(const QString& path);

Q_SIGNALS:
    void themeChanged();
    void lastImagesDirPathUsedChanged();

private Q_SLOTS:
    void _onthemeDestroyed(QObject* object);

private:
    explicit UISettings(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(UISettings)

    ApplicationTheme::Value _theme = ApplicationTheme::DARK;
};

#endif // UISETTINGS_H
