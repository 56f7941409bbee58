#ifndef TARNELSYNTAX_THEME_H
#define TARNELSYNTAX_THEME_H

#include <QMetaType>
#include <QRgb>
#include <QString>

#include <memory>

#include <TarnelFramework/tarnelframework_export.h>

namespace TarnelSyntax {

class ThemeData;

/**
 * @brief Colour theme of the code editor: a text style per default style of the
 * syntax definitions, editor colours, and per-definition custom styles.
 *
 * A value type sharing its read-only data. A default-constructed theme (or the
 * result of an unknown lookup) is invalid: every colour is 0 and no style is set.
 * Colours are QRgb values; 0 means "not set by the theme".
 */
class TARNELFRAMEWORK_EXPORT Theme
{
    Q_GADGET

public:
    /// Default styles of the syntax definitions (the "dsXxx" names without "ds").
    enum TextStyle {
        Normal = 0,
        Keyword,
        Function,
        Variable,
        ControlFlow,
        Operator,
        BuiltIn,
        Extension,
        Preprocessor,
        Attribute,
        Char,
        SpecialChar,
        String,
        VerbatimString,
        SpecialString,
        Import,
        DataType,
        DecVal,
        BaseN,
        Float,
        Constant,
        Comment,
        Documentation,
        Annotation,
        CommentVar,
        RegionMarker,
        Information,
        Warning,
        Alert,
        Others,
        Error
    };
    Q_ENUM(TextStyle)

    /// Colours of the editor itself (the "editor-colors" keys of a theme file).
    enum EditorColorRole {
        BackgroundColor = 0,
        TextSelection,
        CurrentLine,
        SearchHighlight,
        ReplaceHighlight,
        BracketMatching,
        TabMarker,
        SpellChecking,
        IndentationLine,
        IconBorder,
        CodeFolding,
        LineNumbers,
        CurrentLineNumber,
        WordWrapMarker,
        ModifiedLines,
        SavedLines,
        Separator,
        MarkBookmark,
        MarkBreakpointActive,
        MarkBreakpointReached,
        MarkBreakpointDisabled,
        MarkExecution,
        MarkWarning,
        MarkError,
        TemplateBackground,
        TemplatePlaceholder,
        TemplateFocusedPlaceholder,
        TemplateReadOnlyPlaceholder
    };
    Q_ENUM(EditorColorRole)

    Theme();
    Theme(const Theme& other);
    Theme& operator=(const Theme& other);
    ~Theme();

    bool isValid() const;

    /// Name from the file's metadata, as used by Repository::theme().
    QString name() const;
    /// name() translated in the "Theme" context, for menus.
    QString translatedName() const;
    int revision() const;
    /// Path of the file the theme was read from.
    QString filePath() const;

    QRgb textColor(TextStyle style) const;
    QRgb selectedTextColor(TextStyle style) const;
    QRgb backgroundColor(TextStyle style) const;
    QRgb selectedBackgroundColor(TextStyle style) const;
    bool isBold(TextStyle style) const;
    bool isItalic(TextStyle style) const;
    bool isUnderline(TextStyle style) const;
    bool isStrikeThrough(TextStyle style) const;

    QRgb editorColor(EditorColorRole role) const;

    /// Whether the theme restyles attributes of the definition named @p definitionName.
    bool hasCustomStyles(const QString& definitionName) const;

private:
    friend class ThemeData;
    explicit Theme(const std::shared_ptr<const ThemeData>& data);

    std::shared_ptr<const ThemeData> d;
};

} // namespace TarnelSyntax

Q_DECLARE_METATYPE(TarnelSyntax::Theme)

#endif // TARNELSYNTAX_THEME_H
