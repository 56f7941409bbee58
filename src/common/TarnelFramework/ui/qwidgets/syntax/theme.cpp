/*
 * Turns the JSON bytes of a theme file into a read-only ThemeData and answers colour and style
 * lookups on it through Theme. ThemeData::read() checks the document and its name, then fills
 * fixed arrays indexed by the Theme enums plus a hash of custom styles; readThemeData() wraps the
 * result. Copies of a Theme share that data through a shared_ptr to const, so a lookup reads it
 * without changing it. An invalid Theme holds a null pointer; the getters test for it and return
 * neutral values, so callers can ask without checking first.
 */
#include "theme.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMetaEnum>

#include "themedata_p.h"

namespace TarnelSyntax {

namespace {

// A colour a theme file gives, as the opaque or translucent QRgb it names; 0
// (not set) for anything QColor cannot read, so that a broken value only
// leaves that colour out.
QRgb themeDataReadColor(const QJsonValue& value)
{
    if (!value.isString())
        return 0;
    // QColor takes "#RRGGBB", "#AARRGGBB" and colour names: "#ff0000" becomes 0xffff0000. A fully
    // transparent black, "#00000000", comes out as 0 and so counts as not set.
    const QColor color(value.toString());
    return color.isValid() ? color.rgba() : 0;
}

TextStyleData themeDataReadStyle(const QJsonObject& object)
{
    TextStyleData style;
    style.textColor = themeDataReadColor(object.value(QStringLiteral("text-color")));
    style.selectedTextColor = themeDataReadColor(object.value(QStringLiteral("selected-text-color")));
    style.backgroundColor = themeDataReadColor(object.value(QStringLiteral("background-color")));
    style.selectedBackgroundColor = themeDataReadColor(object.value(QStringLiteral("selected-background-color")));
    // Only a JSON bool counts: "bold": false sets bold to false and hasBold to true, while a
    // missing key or "bold": 1 leaves both at their defaults.
    const auto readFlag = [&object](const char* key, bool& flag, bool& has) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isBool()) {
            flag = value.toBool();
            has = true;
        }
    };
    readFlag("bold", style.bold, style.hasBold);
    readFlag("italic", style.italic, style.hasItalic);
    readFlag("underline", style.underline, style.hasUnderline);
    readFlag("strike-through", style.strikeThrough, style.hasStrikeThrough);
    return style;
}

const TextStyleData& themeDataEmptyStyle()
{
    // Static, so the reference handed out stays valid after the return.
    static const TextStyleData empty;
    return empty;
}

} // namespace

// Colours carry their own not-set mark, 0, but false is a real value for a flag, so flags go by
// their has* partner. With bold true here and other giving bold false with hasBold true, the
// result is false; with hasBold false it stays true.
void TextStyleData::overrideWith(const TextStyleData& other)
{
    if (other.textColor != 0)
        textColor = other.textColor;
    if (other.selectedTextColor != 0)
        selectedTextColor = other.selectedTextColor;
    if (other.backgroundColor != 0)
        backgroundColor = other.backgroundColor;
    if (other.selectedBackgroundColor != 0)
        selectedBackgroundColor = other.selectedBackgroundColor;
    if (other.hasBold) {
        bold = other.bold;
        hasBold = true;
    }
    if (other.hasItalic) {
        italic = other.italic;
        hasItalic = true;
    }
    if (other.hasUnderline) {
        underline = other.underline;
        hasUnderline = true;
    }
    if (other.hasStrikeThrough) {
        strikeThrough = other.strikeThrough;
        hasStrikeThrough = true;
    }
}

std::shared_ptr<const ThemeData> ThemeData::read(const QByteArray& json, const QString& filePath)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning().noquote() << Q_FUNC_INFO << "warning: theme file" << filePath << "is not a JSON object:"
                             << error.errorString();
        return nullptr;
    }
    const QJsonObject root = document.object();
    // A missing or wrongly typed "metadata" gives an empty object here, hence an empty name and
    // the refusal below.
    const QJsonObject metadata = root.value(QStringLiteral("metadata")).toObject();
    const QString name = metadata.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << "warning: theme file" << filePath << "has no metadata name, skipped";
        return nullptr;
    }

    auto data = std::make_shared<ThemeData>();
    data->name = name;
    data->revision = metadata.value(QStringLiteral("revision")).toInt();
    data->filePath = filePath;

    const QMetaEnum styles = QMetaEnum::fromType<Theme::TextStyle>();
    const QJsonObject textStyles = root.value(QStringLiteral("text-styles")).toObject();
    // The enum value is both the array index and the source of the JSON key, so the enumerators
    // must run from 0 without gaps, and their names are part of the file format: renaming Keyword
    // would stop "Keyword" in theme files from being read. An absent key leaves the default style.
    for (int i = 0; i < TEXT_STYLE_COUNT; ++i) {
        const QJsonValue value = textStyles.value(QLatin1String(styles.valueToKey(i)));
        if (value.isObject())
            data->textStyles[i] = themeDataReadStyle(value.toObject());
    }

    const QMetaEnum roles = QMetaEnum::fromType<Theme::EditorColorRole>();
    const QJsonObject editorColors = root.value(QStringLiteral("editor-colors")).toObject();
    for (int i = 0; i < EDITOR_COLOR_COUNT; ++i)
        data->editorColors[i] = themeDataReadColor(editorColors.value(QLatin1String(roles.valueToKey(i))));

    const QJsonObject customStyles = root.value(QStringLiteral("custom-styles")).toObject();
    for (auto definition = customStyles.begin(); definition != customStyles.end(); ++definition) {
        const QJsonObject attributes = definition.value().toObject();
        QHash<QString, TextStyleData> parsed;
        for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute) {
            if (attribute.value().isObject())
                parsed.insert(attribute.key(), themeDataReadStyle(attribute.value().toObject()));
        }
        // A definition without one usable attribute is left out, so that hasCustomStyles() answers
        // false for it.
        if (!parsed.isEmpty())
            data->customStyles.insert(definition.key(), parsed);
    }
    return data;
}

Theme readThemeData(const QByteArray& json, const QString& filePath)
{
    return ThemeData::toTheme(ThemeData::read(json, filePath));
}

Theme::Theme() = default;
Theme::Theme(const Theme& other) = default;
Theme& Theme::operator=(const Theme& other) = default;
Theme::~Theme() = default;

Theme::Theme(const std::shared_ptr<const ThemeData>& data)
    : d(data)
{}

bool Theme::isValid() const
{
    return d != nullptr;
}

QString Theme::name() const
{
    return d ? d->name : QString();
}

QString Theme::translatedName() const
{
    // The name itself is the translation source text, so a name without an entry in the "Theme"
    // context comes back unchanged.
    return d ? QCoreApplication::translate("Theme", d->name.toUtf8().constData()) : QString();
}

int Theme::revision() const
{
    return d ? d->revision : 0;
}

QString Theme::filePath() const
{
    return d ? d->filePath : QString();
}

namespace {

const TextStyleData& themeStyleOf(const std::shared_ptr<const ThemeData>& d, Theme::TextStyle style)
{
    // The range test keeps a number cast to the enum from indexing outside the array; the last
    // accepted style is Error, at TEXT_STYLE_COUNT - 1.
    if (!d || style < 0 || style >= ThemeData::TEXT_STYLE_COUNT)
        return themeDataEmptyStyle();
    return d->textStyles[style];
}

} // namespace

QRgb Theme::textColor(TextStyle style) const
{
    return themeStyleOf(d, style).textColor;
}

QRgb Theme::selectedTextColor(TextStyle style) const
{
    return themeStyleOf(d, style).selectedTextColor;
}

QRgb Theme::backgroundColor(TextStyle style) const
{
    return themeStyleOf(d, style).backgroundColor;
}

QRgb Theme::selectedBackgroundColor(TextStyle style) const
{
    return themeStyleOf(d, style).selectedBackgroundColor;
}

bool Theme::isBold(TextStyle style) const
{
    // False stands both for a style that sets bold to false and for one that does not name it; the
    // has* flags tell these apart inside ThemeData.
    return themeStyleOf(d, style).bold;
}

bool Theme::isItalic(TextStyle style) const
{
    return themeStyleOf(d, style).italic;
}

bool Theme::isUnderline(TextStyle style) const
{
    return themeStyleOf(d, style).underline;
}

bool Theme::isStrikeThrough(TextStyle style) const
{
    return themeStyleOf(d, style).strikeThrough;
}

QRgb Theme::editorColor(EditorColorRole role) const
{
    if (!d || role < 0 || role >= ThemeData::EDITOR_COLOR_COUNT)
        return 0;
    return d->editorColors[role];
}

bool Theme::hasCustomStyles(const QString& definitionName) const
{
    return d && d->customStyles.contains(definitionName);
}

} // namespace TarnelSyntax
