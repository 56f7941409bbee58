#ifndef TARNELSYNTAX_DEFINITIONDATA_P_H
#define TARNELSYNTAX_DEFINITIONDATA_P_H

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/qwidgets/syntax/definition.h>
#include <TarnelFramework/ui/qwidgets/syntax/theme.h>

namespace TarnelSyntax {

/// Where a rule, a line end or a fall-through leads: pop @c pops contexts, then
/// enter @c push (an index into DefinitionData::contexts) unless it is -1.
/// "#stay" is zero pops and no push.
struct ContextSwitch
{
    int pops = 0;
    int push = -1;

    bool isStay() const { return pops == 0 && push < 0; }
};

struct Rule
{
    enum Kind {
        DetectChar,
        Detect2Chars,
        AnyChar,
        StringDetect,
        RegExpr,
        Keyword,
        Int,
        Float,
        HlCStringChar,
        DetectSpaces,
        DetectIdentifier,
        LineContinue,
        IncludeRules
    };

    Kind kind = DetectChar;
    QChar char1;
    QChar char2;
    QString string;
    QRegularExpression regExp;
    int list = -1;            ///< keyword list index (Keyword)
    int includedContext = -1; ///< context whose rules are included (IncludeRules, resolved at load)
    QString includedName;     ///< name of that context, until it is resolved
    bool insensitive = false;
    int attribute = -1;       ///< itemData index; -1 = the context's attribute
    ContextSwitch target;
    QString targetName;       ///< the "context" attribute, until it is resolved
    int beginRegion = -1;     ///< folding region id, or -1
    int endRegion = -1;
    bool firstNonSpace = false;
    int column = -1;
    bool lookAhead = false;
    int line = 0;             ///< line in the file, for messages
};

struct Context
{
    QString name;
    int attribute = -1;
    ContextSwitch lineEnd;
    ContextSwitch fallthrough;
    bool hasFallthrough = false;
    QString lineEndName;
    QString fallthroughName;
    /// The context's rules with every IncludeRules replaced by the rules it names.
    QList<Rule> rules;
    int line = 0;
};

struct ItemData
{
    QString name;
    Theme::TextStyle style = Theme::Normal;
};

struct KeywordList
{
    QString name;
    QSet<QString> words;
    /// Folded to lower case, for definitions that are not case sensitive.
    QSet<QString> lowerWords;
};

class DefinitionData
{
public:
    /// Reads a definition file. Returns null, after one warning naming
    /// @p filePath, the line and the element or rule at fault, when the file is
    /// not well-formed or uses anything the reader does not support.
    static std::shared_ptr<const DefinitionData> read(const QByteArray& xml, const QString& filePath);

    static Definition toDefinition(const std::shared_ptr<const DefinitionData>& data) { return Definition(data); }
    static const DefinitionData* of(const Definition& definition) { return definition.d.get(); }

    /// Characters that end words for Keyword, Int and Float (besides white space).
    static bool isWordDelimiter(QChar c);

    QString name;
    QString section;
    QStringList extensions;
    QString filePath;
    bool caseSensitive = true;
    bool indentationSensitive = false;
    QStringList foldingIgnoreList;
    QList<KeywordList> lists;
    QList<Context> contexts; ///< the first one is the start context
    QList<ItemData> itemDatas;
    QStringList regionNames; ///< folding region id -> name
};

/// Reads a definition from the bytes of a definition file (fuzz targets and
/// tests); an invalid definition when the file is refused.
TARNELFRAMEWORK_EXPORT Definition readDefinitionData(const QByteArray& xml, const QString& filePath);

} // namespace TarnelSyntax

#endif // TARNELSYNTAX_DEFINITIONDATA_P_H
