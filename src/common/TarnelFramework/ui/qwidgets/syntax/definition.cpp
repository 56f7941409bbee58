/*
 * Turns the XML of a syntax definition into a DefinitionData and backs the Definition handle that
 * exposes it. DefinitionFileReader walks the XML once and keeps references between contexts,
 * attributes and keyword lists as plain names, because a name may be used before its element
 * appears. Then resolve replaces the names with list indexes and expands IncludeRules into copies
 * of the included rules. Reading is strict: an unknown element refuses the whole file, which is
 * logged and yields a null pointer. Steps return false to stop the read, and the first reported
 * fault is kept.
 */
#include "definition.h"

#include <QDebug>
#include <QXmlStreamReader>

#include "definitiondata_p.h"

namespace TarnelSyntax {

namespace {

// Past this many rules in one context (after IncludeRules are expanded) a
// file is refused: includes that fan out would otherwise grow without bound.
constexpr int DEFINITION_READER_MAX_RULES = 4096;

// A missing and an empty attribute both give defaultValue. Otherwise "true" in any letter case and
// "1" mean true, so "yes" reads as false even where the default is true.
bool definitionReaderBool(QStringView value, bool defaultValue)
{
    if (value.isEmpty())
        return defaultValue;
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1");
}

// Element names are matched in exact case. A name absent from this table makes readRule refuse the
// file, so a new rule type needs an entry here as well as a case in readRule's switch.
const QHash<QString, Rule::Kind>& definitionReaderRuleKinds()
{
    // One static hash serves all calls, which lets callers compare an iterator from one call with
    // constEnd() from another.
    static const QHash<QString, Rule::Kind> kinds = {
        {QStringLiteral("DetectChar"), Rule::DetectChar},
        {QStringLiteral("Detect2Chars"), Rule::Detect2Chars},
        {QStringLiteral("AnyChar"), Rule::AnyChar},
        {QStringLiteral("StringDetect"), Rule::StringDetect},
        {QStringLiteral("RegExpr"), Rule::RegExpr},
        {QStringLiteral("keyword"), Rule::Keyword},
        {QStringLiteral("Int"), Rule::Int},
        {QStringLiteral("Float"), Rule::Float},
        {QStringLiteral("HlCStringChar"), Rule::HlCStringChar},
        {QStringLiteral("DetectSpaces"), Rule::DetectSpaces},
        {QStringLiteral("DetectIdentifier"), Rule::DetectIdentifier},
        {QStringLiteral("LineContinue"), Rule::LineContinue},
        {QStringLiteral("IncludeRules"), Rule::IncludeRules},
    };
    return kinds;
}

// Names accepted in defStyleNum. readItemDatas rejects a name that is not listed instead of
// falling back to Normal.
const QHash<QString, Theme::TextStyle>& definitionReaderDefaultStyles()
{
    static const QHash<QString, Theme::TextStyle> styles = {
        {QStringLiteral("dsNormal"), Theme::Normal},
        {QStringLiteral("dsKeyword"), Theme::Keyword},
        {QStringLiteral("dsFunction"), Theme::Function},
        {QStringLiteral("dsVariable"), Theme::Variable},
        {QStringLiteral("dsControlFlow"), Theme::ControlFlow},
        {QStringLiteral("dsOperator"), Theme::Operator},
        {QStringLiteral("dsBuiltIn"), Theme::BuiltIn},
        {QStringLiteral("dsExtension"), Theme::Extension},
        {QStringLiteral("dsPreprocessor"), Theme::Preprocessor},
        {QStringLiteral("dsAttribute"), Theme::Attribute},
        {QStringLiteral("dsChar"), Theme::Char},
        {QStringLiteral("dsSpecialChar"), Theme::SpecialChar},
        {QStringLiteral("dsString"), Theme::String},
        {QStringLiteral("dsVerbatimString"), Theme::VerbatimString},
        {QStringLiteral("dsSpecialString"), Theme::SpecialString},
        {QStringLiteral("dsImport"), Theme::Import},
        {QStringLiteral("dsDataType"), Theme::DataType},
        {QStringLiteral("dsDecVal"), Theme::DecVal},
        {QStringLiteral("dsBaseN"), Theme::BaseN},
        {QStringLiteral("dsFloat"), Theme::Float},
        {QStringLiteral("dsConstant"), Theme::Constant},
        {QStringLiteral("dsComment"), Theme::Comment},
        {QStringLiteral("dsDocumentation"), Theme::Documentation},
        {QStringLiteral("dsAnnotation"), Theme::Annotation},
        {QStringLiteral("dsCommentVar"), Theme::CommentVar},
        {QStringLiteral("dsRegionMarker"), Theme::RegionMarker},
        {QStringLiteral("dsInformation"), Theme::Information},
        {QStringLiteral("dsWarning"), Theme::Warning},
        {QStringLiteral("dsAlert"), Theme::Alert},
        {QStringLiteral("dsOthers"), Theme::Others},
        {QStringLiteral("dsError"), Theme::Error},
    };
    return styles;
}

/// One pass over a definition file; the first fault found is kept with its line.
class DefinitionFileReader
{
public:
    // Fills data in place and keeps a reference to it, so data must outlive the reader. After a
    // failed read it may be half filled.
    DefinitionFileReader(const QByteArray& xml, DefinitionData& data)
        : m_xml(xml)
        , m_data(data)
    {}

    bool read();

    QString error;
    // Stays 0 until fail() has recorded a fault.
    qint64 errorLine = 0;

private:
    bool fail(const QString& what, qint64 line = -1);
    bool unsupported() { return fail(QStringLiteral("unsupported element <%1>").arg(m_xml.name())); }
    bool noChildren();

    bool readLanguage();
    bool readHighlighting();
    bool readList();
    bool readContexts();
    bool readContext();
    bool readRule(Context& context);
    bool readItemDatas();
    bool readGeneral();
    bool readEmptyLines();
    bool resolve();
    bool resolveSwitch(const QString& text, ContextSwitch& target, qint64 line);
    bool resolveAttribute(const QString& name, int& index, qint64 line);
    int regionId(const QString& name);
    bool flatten(int contextIndex, QList<int>& onStack, QList<Rule>& out);

    QXmlStreamReader m_xml;
    DefinitionData& m_data;
    // Attribute names are resolved once every itemData is known.
    QHash<int, QString> m_contextAttributeNames;
    // Runs parallel to the rules as they are read: entry [c][r] belongs to rule r of context c. It
    // no longer fits once resolve() has put the flattened rules in place.
    QList<QList<QString>> m_ruleAttributeNames;
};

// Returns false in every case so that callers can write "return fail(...)". Later faults do not
// overwrite the first. Without a line the reader's current position is used; the resolving steps
// pass a stored line, because by then the reader has moved past the element.
bool DefinitionFileReader::fail(const QString& what, qint64 line)
{
    if (error.isEmpty()) {
        error = what;
        errorLine = line >= 0 ? line : m_xml.lineNumber();
    }
    return false;
}

// Also consumes the element's end tag, which the caller's loop needs in order to go on with the
// next sibling.
bool DefinitionFileReader::noChildren()
{
    if (m_xml.readNextStartElement())
        return unsupported();
    return !m_xml.hasError();
}

// Good for one call, since it uses up the stream. Names are resolved last, when all contexts,
// lists and item datas have been collected.
bool DefinitionFileReader::read()
{
    if (!m_xml.readNextStartElement())
        return fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("no root element"));
    if (m_xml.name() != QLatin1String("language"))
        return unsupported();
    if (!readLanguage())
        return false;
    if (m_xml.hasError())
        return fail(m_xml.errorString());
    return resolve();
}

bool DefinitionFileReader::readLanguage()
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    m_data.name = attributes.value(QLatin1String("name")).toString();
    if (m_data.name.isEmpty())
        return fail(QStringLiteral("the language has no name"));
    m_data.section = attributes.value(QLatin1String("section")).toString();
    // The patterns are kept as written, without trimming; empty parts are dropped, so "*.a;;*.b"
    // gives two entries.
    m_data.extensions = attributes.value(QLatin1String("extensions")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_data.caseSensitive = definitionReaderBool(attributes.value(QLatin1String("casesensitive")), true);

    // readNextStartElement() returns false both at the parent's end tag and on malformed XML,
    // hence the hasError() check after the loop. Each branch must consume its element up to the
    // end tag, or the next call would step into its children.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("highlighting")) {
            if (!readHighlighting())
                return false;
        } else if (m_xml.name() == QLatin1String("general")) {
            if (!readGeneral())
                return false;
        } else {
            return unsupported();
        }
    }
    return !m_xml.hasError() || fail(m_xml.errorString());
}

// Lists, contexts and item datas may come in any order and more than once; each adds to what is
// already there.
bool DefinitionFileReader::readHighlighting()
{
    while (m_xml.readNextStartElement()) {
        bool ok = false;
        if (m_xml.name() == QLatin1String("list"))
            ok = readList();
        else if (m_xml.name() == QLatin1String("contexts"))
            ok = readContexts();
        else if (m_xml.name() == QLatin1String("itemDatas"))
            ok = readItemDatas();
        else
            return unsupported();
        if (!ok)
            return false;
    }
    return !m_xml.hasError() || fail(m_xml.errorString());
}

bool DefinitionFileReader::readList()
{
    KeywordList list;
    list.name = m_xml.attributes().value(QLatin1String("name")).toString();
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("item"))
            return unsupported();
        // readElementText() raises a reader error when it meets a child element, so an item can
        // hold plain text only.
        const QString word = m_xml.readElementText().trimmed();
        if (m_xml.hasError())
            return unsupported();
        if (!word.isEmpty()) {
            list.words.insert(word);
            // A lower-case copy is stored next to the exact word: "While" goes in as "While" here
            // and as "while" there.
            list.lowerWords.insert(word.toLower());
        }
    }
    m_data.lists.append(list);
    return !m_xml.hasError() || fail(m_xml.errorString());
}

bool DefinitionFileReader::readContexts()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("context"))
            return unsupported();
        if (!readContext())
            return false;
    }
    return !m_xml.hasError() || fail(m_xml.errorString());
}

// The context is appended after all its rules have been read, so until then its future index
// equals m_data.contexts.size().
bool DefinitionFileReader::readContext()
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    Context context;
    context.line = m_xml.lineNumber();
    context.name = attributes.value(QLatin1String("name")).toString();
    if (context.name.isEmpty())
        return fail(QStringLiteral("a context has no name"));
    m_contextAttributeNames.insert(m_data.contexts.size(), attributes.value(QLatin1String("attribute")).toString());
    context.lineEndName = attributes.value(QLatin1String("lineEndContext")).toString();
    context.fallthroughName = attributes.value(QLatin1String("fallthroughContext")).toString();
    // Opens the name list for this context before the first rule is read, as readRule() writes to
    // the last list. A context without rules still gets its empty list, which keeps the indexes
    // aligned.
    m_ruleAttributeNames.push_back(QList<QString>());
    while (m_xml.readNextStartElement()) {
        if (!readRule(context))
            return false;
    }
    if (m_xml.hasError())
        return fail(m_xml.errorString());
    m_data.contexts.append(context);
    return true;
}

// Reads the attributes shared by all rules, then those its kind needs. Unknown attributes are
// ignored, unlike unknown elements.
bool DefinitionFileReader::readRule(Context& context)
{
    const auto kind = definitionReaderRuleKinds().constFind(m_xml.name().toString());
    if (kind == definitionReaderRuleKinds().constEnd())
        return fail(QStringLiteral("unsupported rule <%1>").arg(m_xml.name()));

    const QXmlStreamAttributes attributes = m_xml.attributes();
    Rule rule;
    rule.kind = *kind;
    rule.line = m_xml.lineNumber();
    const auto text = [&attributes](const char* key) { return attributes.value(QLatin1String(key)).toString(); };

    rule.insensitive = definitionReaderBool(attributes.value(QLatin1String("insensitive")), false);
    rule.firstNonSpace = definitionReaderBool(attributes.value(QLatin1String("firstNonSpace")), false);
    rule.lookAhead = definitionReaderBool(attributes.value(QLatin1String("lookAhead")), false);
    // The presence test keeps Rule's own default when no column is given; "0" is a valid column,
    // while "-1" and "x" refuse the file.
    if (attributes.hasAttribute(QLatin1String("column"))) {
        bool ok = false;
        rule.column = text("column").toInt(&ok);
        if (!ok || rule.column < 0)
            return fail(QStringLiteral("invalid column of rule <%1>").arg(m_xml.name()));
    }
    // Regions go by number, so a rule that begins "block" and another that ends "block" carry the
    // same id.
    if (attributes.hasAttribute(QLatin1String("beginRegion")) && !text("beginRegion").isEmpty())
        rule.beginRegion = regionId(text("beginRegion"));
    if (attributes.hasAttribute(QLatin1String("endRegion")) && !text("endRegion").isEmpty())
        rule.endRegion = regionId(text("endRegion"));
    rule.targetName = text("context");
    // Pushed for each rule, even with an empty name, because resolve() looks names up by rule
    // index.
    m_ruleAttributeNames.last().push_back(text("attribute"));

    // Counts UTF-16 units, so a character outside the Basic Multilingual Plane has size 2 and is
    // refused.
    const auto needChar = [&](const char* key, QChar& target) {
        const QString value = text(key);
        if (value.size() != 1)
            return fail(QStringLiteral("rule <%1> needs one character in \"%2\"").arg(m_xml.name(), QLatin1String(key)));
        target = value.at(0);
        return true;
    };

    switch (rule.kind) {
    case Rule::DetectChar:
        if (!needChar("char", rule.char1))
            return false;
        break;
    case Rule::Detect2Chars:
        // The file's names are shifted against the fields: attribute "char" fills char1 and
        // attribute "char1" fills char2.
        if (!needChar("char", rule.char1) || !needChar("char1", rule.char2))
            return false;
        break;
    case Rule::AnyChar:
    case Rule::StringDetect:
        rule.string = text("String");
        if (rule.string.isEmpty())
            return fail(QStringLiteral("rule <%1> has an empty String").arg(m_xml.name()));
        break;
    case Rule::RegExpr: {
        rule.string = text("String");
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
        if (rule.insensitive)
            options |= QRegularExpression::CaseInsensitiveOption;
        // Compiling here lets a bad pattern be reported with the line of its rule. The empty
        // pattern needs its own test, since QRegularExpression regards it as valid.
        rule.regExp = QRegularExpression(rule.string, options);
        if (rule.string.isEmpty() || !rule.regExp.isValid())
            return fail(QStringLiteral("invalid regular expression of rule <RegExpr>: %1").arg(rule.regExp.errorString()));
        rule.regExp.optimize();
        break;
    }
    case Rule::Keyword:
        // Holds the name of a keyword list, not text to match. The list may follow later in the
        // file, so resolve() looks it up.
        rule.string = text("String");
        break;
    case Rule::LineContinue:
        // The backslash is the default; a "char" attribute replaces it and must then be a single
        // character.
        rule.char1 = QLatin1Char('\\');
        if (attributes.hasAttribute(QLatin1String("char")) && !needChar("char", rule.char1))
            return false;
        break;
    case Rule::IncludeRules:
        // For this kind "context" names the context to copy rules from, not one to switch to. The
        // targetName set above has to be cleared, or resolve() would treat it as a switch too.
        rule.includedName = text("context");
        rule.targetName.clear();
        if (rule.includedName.isEmpty() || rule.includedName.startsWith(QLatin1String("##")))
            return fail(QStringLiteral("rule <IncludeRules> must name a context of the same file"));
        break;
    case Rule::Int:
    case Rule::Float:
    case Rule::HlCStringChar:
    case Rule::DetectSpaces:
    case Rule::DetectIdentifier:
        break;
    }
    context.rules.append(rule);
    // Rules nested inside a rule are not supported and refuse the file.
    return noChildren();
}

bool DefinitionFileReader::readItemDatas()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("itemData"))
            return unsupported();
        ItemData item;
        item.name = m_xml.attributes().value(QLatin1String("name")).toString();
        const QString style = m_xml.attributes().value(QLatin1String("defStyleNum")).toString();
        // A missing or empty defStyleNum counts as dsNormal; a misspelt one is an error.
        const auto found = definitionReaderDefaultStyles().constFind(style.isEmpty() ? QStringLiteral("dsNormal") : style);
        if (found == definitionReaderDefaultStyles().constEnd())
            return fail(QStringLiteral("unknown default style \"%1\"").arg(style));
        item.style = *found;
        m_data.itemDatas.append(item);
        if (!noChildren())
            return false;
    }
    return !m_xml.hasError() || fail(m_xml.errorString());
}

// Both children are optional. If <folding> occurs twice, the later one decides.
bool DefinitionFileReader::readGeneral()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("folding")) {
            m_data.indentationSensitive =
                definitionReaderBool(m_xml.attributes().value(QLatin1String("indentationsensitive")), false);
            if (!noChildren())
                return false;
        } else if (m_xml.name() == QLatin1String("emptyLines")) {
            if (!readEmptyLines())
                return false;
        } else {
            return unsupported();
        }
    }
    return !m_xml.hasError() || fail(m_xml.errorString());
}

bool DefinitionFileReader::readEmptyLines()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("emptyLine"))
            return unsupported();
        const QString pattern = m_xml.attributes().value(QLatin1String("regexpr")).toString();
        // The expression is compiled just to check it; what is stored is the pattern text. An
        // empty pattern passes the check but is dropped below, as it would match any line.
        if (!QRegularExpression(pattern).isValid())
            return fail(QStringLiteral("invalid regular expression of <emptyLine>"));
        if (!pattern.isEmpty())
            m_data.foldingIgnoreList.append(pattern);
        if (!noChildren())
            return false;
    }
    return !m_xml.hasError() || fail(m_xml.errorString());
}

// Gives each distinct name the index of its first appearance: reading "a", "b", "a" returns 0, 1,
// 0. Entries must not be removed or reordered, since rules store these numbers.
int DefinitionFileReader::regionId(const QString& name)
{
    const qsizetype index = m_data.regionNames.indexOf(name);
    if (index >= 0)
        return int(index);
    m_data.regionNames.append(name);
    return int(m_data.regionNames.size() - 1);
}

// Parses a switch into a number of pops and an optional context to push. With "Text" at index 3,
// "#pop#pop!Text" gives pops 2 and push 3, "#pop" gives pops 1 and no push, and "Text" gives push
// 3 alone. An empty text or "#stay" changes nothing.
bool DefinitionFileReader::resolveSwitch(const QString& text, ContextSwitch& target, qint64 line)
{
    target = ContextSwitch();
    QStringView rest(text);
    if (rest.isEmpty() || rest == QLatin1String("#stay"))
        return true;
    while (rest.startsWith(QLatin1String("#pop"))) {
        ++target.pops;
        rest = rest.mid(4);
    }
    if (target.pops > 0) {
        if (rest.isEmpty())
            return true;
        // After pops a context name must be set off by "!", so "#popText" is refused.
        if (!rest.startsWith(QLatin1Char('!')))
            return fail(QStringLiteral("invalid context switch \"%1\"").arg(text), line);
        rest = rest.mid(1);
    }
    // Catches leftover directives such as "#pop!#stay" and "##Other", which would otherwise be
    // reported as unknown contexts.
    if (rest.startsWith(QLatin1Char('#')))
        return fail(QStringLiteral("unsupported context switch \"%1\"").arg(text), line);
    // If two contexts share a name, the first one is taken.
    for (int i = 0; i < m_data.contexts.size(); ++i) {
        if (m_data.contexts.at(i).name == rest) {
            target.push = i;
            return true;
        }
    }
    return fail(QStringLiteral("unknown context \"%1\"").arg(rest), line);
}

bool DefinitionFileReader::resolveAttribute(const QString& name, int& index, qint64 line)
{
    // -1 stands for no attribute and is not an error; only a name without a matching itemData is.
    index = -1;
    if (name.isEmpty())
        return true;
    for (int i = 0; i < m_data.itemDatas.size(); ++i) {
        if (m_data.itemDatas.at(i).name == name) {
            index = i;
            return true;
        }
    }
    return fail(QStringLiteral("unknown attribute \"%1\"").arg(name), line);
}

// Appends the rules of a context to out, putting included rules at the place of their IncludeRules
// entry, so the order of the rules is kept. The copies keep their own attribute and target; those
// of the IncludeRules entry are dropped.
bool DefinitionFileReader::flatten(int contextIndex, QList<int>& onStack, QList<Rule>& out)
{
    // A context that includes itself (directly or not) adds its rules once.
    if (onStack.contains(contextIndex))
        return true;
    // Holds the current include path, not all contexts seen. If A includes B and C, and both
    // include D, the rules of D are added twice.
    onStack.append(contextIndex);
    for (const Rule& rule : std::as_const(m_data.contexts[contextIndex].rules)) {
        if (rule.kind == Rule::IncludeRules) {
            if (!flatten(rule.includedContext, onStack, out))
                return false;
        } else {
            out.append(rule);
        }
        // Checked after each entry, so a fan-out stops early instead of after the full expansion.
        // Exactly 4096 rules still pass.
        if (out.size() > DEFINITION_READER_MAX_RULES)
            return fail(QStringLiteral("too many rules in context \"%1\"").arg(m_data.contexts.at(contextIndex).name),
                        rule.line);
    }
    // Leaving the path lets a later sibling include this context again.
    onStack.removeLast();
    return true;
}

// Works in two passes: first all names become indexes, then includes are expanded. The order
// matters because flatten() follows includedContext and copies rules along with their resolved
// indexes.
bool DefinitionFileReader::resolve()
{
    if (m_data.contexts.isEmpty())
        return fail(QStringLiteral("the definition has no context"));

    for (int c = 0; c < m_data.contexts.size(); ++c) {
        Context& context = m_data.contexts[c];
        if (!resolveAttribute(m_contextAttributeNames.value(c), context.attribute, context.line)
            || !resolveSwitch(context.lineEndName, context.lineEnd, context.line)
            || !resolveSwitch(context.fallthroughName, context.fallthrough, context.line))
            return false;
        // The file has no flag for this; a fallthroughContext that really switches is what turns
        // it on.
        context.hasFallthrough = !context.fallthrough.isStay();
        for (int r = 0; r < context.rules.size(); ++r) {
            Rule& rule = context.rules[r];
            if (!resolveAttribute(m_ruleAttributeNames.at(c).at(r), rule.attribute, rule.line)
                || !resolveSwitch(rule.targetName, rule.target, rule.line))
                return false;
            if (rule.kind == Rule::IncludeRules) {
                ContextSwitch included;
                if (!resolveSwitch(rule.includedName, included, rule.line))
                    return false;
                // resolveSwitch() also accepts "#pop", "#stay" and "#pop!Name", none of which
                // names a plain context to include.
                if (included.pops > 0 || included.push < 0)
                    return fail(QStringLiteral("rule <IncludeRules> must name a context"), rule.line);
                rule.includedContext = included.push;
            } else if (rule.kind == Rule::Keyword) {
                // The loop runs to the end, so among lists of the same name the last one is used,
                // whereas contexts and item datas take the first.
                for (int l = 0; l < m_data.lists.size(); ++l) {
                    if (m_data.lists.at(l).name == rule.string)
                        rule.list = l;
                }
                if (rule.list < 0)
                    return fail(QStringLiteral("unknown keyword list \"%1\"").arg(rule.string), rule.line);
            }
        }
    }

    // Results are collected apart and written back at the end, as flatten() needs the unexpanded
    // rules. Take A = [a, include B] and B = [b, include A]: A becomes [a, b] and B becomes [b,
    // a]. Had A been replaced at once, B would come out as [b, a, b].
    QList<QList<Rule>> flattened;
    for (int c = 0; c < m_data.contexts.size(); ++c) {
        QList<int> onStack;
        QList<Rule> rules;
        if (!flatten(c, onStack, rules))
            return false;
        flattened.append(rules);
    }
    for (int c = 0; c < m_data.contexts.size(); ++c)
        m_data.contexts[c].rules = flattened.at(c);
    return true;
}

} // namespace

// Any Unicode space counts besides the listed characters. Underscore, quotes, "#", "$" and "@" are
// not listed, so "a_b" contains no delimiter while "a-b" does.
bool DefinitionData::isWordDelimiter(QChar c)
{
    static const QString delimiters = QStringLiteral("\t !%&()*+,-./:;<=>?[\\]^{|}~");
    return c.isSpace() || delimiters.contains(c);
}

// Returns the data as const once it is complete, or null if any step failed. filePath is stored
// and used in the warning; nothing is opened here.
std::shared_ptr<const DefinitionData> DefinitionData::read(const QByteArray& xml, const QString& filePath)
{
    auto data = std::make_shared<DefinitionData>();
    data->filePath = filePath;
    DefinitionFileReader reader(xml, *data);
    if (!reader.read()) {
        qWarning().noquote() << Q_FUNC_INFO << "warning: syntax definition file" << filePath << "line"
                             << reader.errorLine << ":" << reader.error << "- the definition is not loaded";
        // Dropping the local pointer frees the partly filled data, so callers never see it.
        return nullptr;
    }
    return data;
}

// A refused file passes its null pointer on to toDefinition().
Definition readDefinitionData(const QByteArray& xml, const QString& filePath)
{
    return DefinitionData::toDefinition(DefinitionData::read(xml, filePath));
}

Definition::Definition() = default;
Definition::Definition(const Definition& other) = default;
Definition& Definition::operator=(const Definition& other) = default;
Definition::~Definition() = default;

Definition::Definition(const std::shared_ptr<const DefinitionData>& data)
    : d(data)
{}

// Compares identity, not content: two separate reads of the same XML are unequal, while two
// definitions without data are equal.
bool Definition::operator==(const Definition& other) const
{
    return d == other.d;
}

// The getters may be called without this check; with no data they return the defaults given below.
bool Definition::isValid() const
{
    return d != nullptr;
}

QString Definition::name() const
{
    return d ? d->name : QString();
}

QString Definition::section() const
{
    return d ? d->section : QString();
}

QStringList Definition::extensions() const
{
    return d ? d->extensions : QStringList();
}

QString Definition::filePath() const
{
    return d ? d->filePath : QString();
}

bool Definition::isCaseSensitive() const
{
    // True without data, matching the reader's default for a missing casesensitive attribute.
    return d ? d->caseSensitive : true;
}

QStringList Definition::foldingIgnoreList() const
{
    // Pattern texts in file order, already checked to compile by readEmptyLines().
    return d ? d->foldingIgnoreList : QStringList();
}

bool Definition::indentationBasedFoldingEnabled() const
{
    return d && d->indentationSensitive;
}

} // namespace TarnelSyntax
