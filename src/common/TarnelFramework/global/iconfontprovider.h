#ifndef ICONFONTPROVIDER_H
#define ICONFONTPROVIDER_H

#include <QHash>
#include <QQuickImageProvider>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief QML image provider that renders glyphs of one icon font:
 * "image://<id>/iconCreate?color=white&pixelsize=32".
 *
 * The glyph table comes from the icon font's Fontello configuration ("name" is the
 * font family, each "glyphs" entry maps "css" to "code"); a glyph is keyed
 * "icon" + its css name in lower case, and request ids are compared in lower case.
 * Query options (names in any case): color (black), pixelsize (the default size),
 * preserveaspectcrop (off). An unknown key renders an opaque red square of the
 * default size.
 *
 * The font itself must already be in the application's font database. The table is
 * read only once, in the constructor, so requestImage may run on loader threads.
 */
class TARNELFRAMEWORK_EXPORT IconFontProvider : public QQuickImageProvider
{
public:
    /// Reads the configuration at @p configPath; a missing or broken one leaves the provider empty, after a warning.
    IconFontProvider(const QString& configPath, const int& defaultSize);
    ~IconFontProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    /// The glyph text for an icon key ("iconCreate", any case), or an empty text when unknown.
    QString getText(const QString& name) const;

private:
    Q_DISABLE_COPY_MOVE(IconFontProvider)

    int _defaultSize;
    QString _fontFamily;
    QHash<QString, QString> _glyphs;
};

#endif // ICONFONTPROVIDER_H
