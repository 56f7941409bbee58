#ifndef ZQSETTINGS_H
#define ZQSETTINGS_H

#include <QSettings>
#include <QString>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Process-wide INI settings file of the component library.
 *
 * The first call of Instance() fixes the file; later calls ignore their
 * argument. Calling it first with an empty path is a programming error that
 * stops the process. Thread guarantees are those of QSettings.
 */
class ZQQUICK_EXPORT ZqSettings : public QSettings
{
    Q_OBJECT

public:
    static ZqSettings& Instance(const QString& filePath = QString());

private:
    explicit ZqSettings(const QString& filePath);
    Q_DISABLE_COPY_MOVE(ZqSettings)
};

#endif // ZQSETTINGS_H
