#ifndef TARNELSYNTAX_THEMEDATA_P_H
#define TARNELSYNTAX_THEMEDATA_P_H

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <array>
#include <memory>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/qwidgets/syntax/theme.h>

namespace TarnelSyntax {

/// One text style of a theme file; the has* flags tell which keys the file gave,
/// so that a custom style only overrides what it names.
struct TextStyleData
{
    QRgb textColor = 0;
    QRgb selectedTextColor = 0;
    QRgb backgroundColor = 0;
    QRgb selectedBackgroundColor = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    bool hasBold = false;
    bool hasItalic = false;
    bool hasUnderline = false;
    bool hasStrikeThrough = false;

    /// Keeps this style and takes from @p other what @p other sets.
    void overrideWith(const TextStyleData& other);
};

class ThemeData
{
public:
    static constexpr int TEXT_STYLE_COUNT = Theme::Error + 1;
    static constexpr int EDITOR_COLOR_COUNT = Theme::TemplateReadOnlyPlaceholder + 1;

    /// Reads a theme file's JSON. Returns null, after one warning naming
    /// @p filePath, when the JSON is broken or "metadata"."name" is missing.
    static std::shared_ptr<const ThemeData> read(const QByteArray& json, const QString& filePath);

    static Theme toTheme(const std::shared_ptr<const ThemeData>& data) { return Theme(data); }
    static const ThemeData* of(const Theme& theme) { return theme.d.get(); }

    QString name;
    int revision = 0;
    QString filePath;
    std::array<TextStyleData, TEXT_STYLE_COUNT> textStyles;
    std::array<QRgb, EDITOR_COLOR_COUNT> editorColors{};
    /// Definition name -> attribute (itemData) name -> style.
    QHash<QString, QHash<QString, TextStyleData>> customStyles;
};

/// Reads a theme from the bytes of a theme file (fuzz targets and tests); an
/// invalid theme when the file is refused.
TARNELFRAMEWORK_EXPORT Theme readThemeData(const QByteArray& json, const QString& filePath);

} // namespace TarnelSyntax

#endif // TARNELSYNTAX_THEMEDATA_P_H
