/*
 * Turns an SVG file into a tree of item models with resolved colours, fonts and geometry. The
 * constructor runs the whole parse: XML events go to _startElement, _characters and _endElement,
 * which share the current container, text and gradient as cursors into the document. References
 * that may point forward, such as use targets and gradient paints, are collected and settled after
 * the last element. The working tables are then dropped, while the id table stays for the lookups.
 * Those find elements only after a successful parse; a failed one leaves no tree.
 */
#include "zqsimplesvgparser.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/svg/zqsimplesvggradientmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgshapemodel.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>
#include <ZqQuick/misc/zqstringutils.h>
#include <ZqQuick/zqquickgeneral.h>

const QFont ZqSimpleSvgParser::DEFAULT_FONT = QFont(QStringLiteral("Helvetica"));
// Applies to elements of every kind, including those skipped inside a clip path or mask. Deeper
// input ends the parse with an error.
const int ZqSimpleSvgParser::MAXIMUM_NESTING_DEPTH = 512;

// The keys are names as they stand after a style suffix was cut. _parseFile works on a copy, so
// that each parse can add spellings of its own.
const QHash<QString, QString> ZqSimpleSvgParser::FONT_FAMILIES_SUBSTITUTIONS = {
    {QStringLiteral("PTSans"), QStringLiteral("PT Sans")},
    {QStringLiteral("PTSans-Narrow"), QStringLiteral("PT Sans Narrow")},
};

namespace {

// Captures the id of a local reference: "url(#grad1)" gives "grad1". The anchors require the
// reference to be the whole value.
const QRegularExpression s_svgParserReferencePattern(QStringLiteral("^url\\(#(.*)\\)$"));

// Style suffixes of PostScript font names: suffix, characters cut, weight (0: none), italic.
struct SvgParserFontSuffix
{
    const char* suffix;
    // Equals the length of the suffix with its hyphen, except where a part of the suffix belongs
    // to the family name.
    int cut;
    int weight;
    bool italic;
};

// The first matching row ends the search. Each suffix starts with its only hyphen, so
// "X-BoldItalic" ends with neither "-Bold" nor "-Italic", and the order of the rows does not
// matter.
const SvgParserFontSuffix s_svgParserFontSuffixes[] = {
    {"-Regular", 8, 400, false},     {"-Medium", 7, 500, false},     {"-Italic", 7, 0, true},
    {"-Bold", 5, 700, false},        {"-BoldItalic", 11, 700, true}, {"-DemiBold", 9, 600, false},
    {"-SemiBold", 9, 600, false},    {"-ExtraBold", 10, 800, false}, {"-UltraBold", 10, 800, false},
    {"-Black", 6, 900, false},       {"-Heavy", 6, 900, false},      {"-Light", 6, 300, false},
    {"-ExtraLight", 11, 200, false}, {"-UltraLight", 11, 200, false}, {"-Thin", 5, 100, false},
    // Only "Bold" is cut: the family keeps "-Narrow".
    {"-NarrowBold", 4, 700, false},
};

// An attribute counts as present only with a non-empty value.
QString s_svgParserAttribute(const QXmlStreamAttributes& attributes, const char* name)
{
    // A missing attribute and an empty one both give an empty string; callers that need the
    // difference ask hasAttribute.
    return attributes.value(QLatin1String(name)).toString();
}

// The whole text as a number; a unit or any trailing text gives 0.
double s_svgParserNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

bool s_svgParserFuzzyEqual(double a, double b)
{
    // qFuzzyCompare is relative and fails when one value is 0, so the difference is tested as
    // well: 0 and 1e-13 count as equal.
    return qFuzzyIsNull(a - b) || qFuzzyCompare(a, b);
}

} // namespace

// The parse is finished when the constructor returns, and its result is not kept. A caller
// recognises failure by a null svgRoot(); svgRootChanged is emitted too early for connections made
// from outside.
ZqSimpleSvgParser::ZqSimpleSvgParser(const QUrl& url, QObject* parent)
    : QObject(parent)
{
    _parseFile(url);
}

// The tree is released with deleteLater, so items can outlive the parser until the event loop
// handles them.
ZqSimpleSvgParser::~ZqSimpleSvgParser()
{
    _clear();
}

ZqSimpleSvgRootModel* ZqSimpleSvgParser::svgRoot() const
{
    return m_svgRoot;
}

// Keeps a single destroyed connection, to the current root. The old one is cut first, so that the
// end of a former root has no effect here.
void ZqSimpleSvgParser::setsvgRoot(ZqSimpleSvgRootModel* root)
{
    if (m_svgRoot == root)
        return;
    if (m_svgRoot != nullptr)
        disconnect(m_svgRoot, &QObject::destroyed, this, &ZqSimpleSvgParser::_onsvgRootDestroyed);
    m_svgRoot = root;
    if (m_svgRoot != nullptr)
        connect(m_svgRoot, &QObject::destroyed, this, &ZqSimpleSvgParser::_onsvgRootDestroyed);
    emit svgRootChanged();
}

// Runs when the root is deleted by someone else, since _clear disconnects before its own deletion
// takes place. The object is no more than a QObject by now, so only its address is compared.
void ZqSimpleSvgParser::_onsvgRootDestroyed(QObject* object)
{
    if (object != m_svgRoot)
        return;
    m_svgRoot = nullptr;
    emit svgRootChanged();
}

// --- parsing ---------------------------------------------------------------------

bool ZqSimpleSvgParser::_parseFile(const QUrl& url)
{
    // The earlier tree goes first, even if the new URL then proves unusable.
    _clear();
    if (!url.isValid()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: invalid URL" << url;
        return false;
    }

    QElapsedTimer timer;
    timer.start();
    // QFile needs a path: "qrc:/a/b.svg" becomes ":/a/b.svg" by losing three characters, and a
    // file URL becomes a local path. Any other URL is tried as it is written.
    QString path = url.toString();
    if (path.startsWith(QLatin1String("qrc:")))
        path = path.mid(3);
    else if (url.isLocalFile())
        path = url.toLocalFile();
    qCInfo(ZqQuickGeneral) << Q_FUNC_INFO << ": parsing SVG file" << path;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: can not open" << path;
        return false;
    }
    // Has to follow _clear, which empties this table.
    m_fontFamiliesSubstitutions = FONT_FAMILIES_SUBSTITUTIONS;

    QXmlStreamReader reader(&file);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Tested before the element is handled, so a refused element creates no item.
            // raiseError makes atEnd() true, which ends the loop, and the error branch below then
            // discards the tree. With a limit of 512, the element on level 513 is refused.
            if (++depth > MAXIMUM_NESTING_DEPTH) {
                reader.raiseError(QStringLiteral("elements nested deeper than %1 levels").arg(MAXIMUM_NESTING_DEPTH));
                break;
            }
            _startElement(reader.name().toString(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            _endElement(reader.name().toString());
            break;
        case QXmlStreamReader::Characters:
            _characters(reader.text().toString());
            break;
        default:
            break;
        }
    }

    bool result = false;
    if (reader.hasError()) {
        // Deletes what was built before the error, so that callers see either a whole tree or
        // none.
        _clear();
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << ": parsing failed -" << reader.errorString() << "at line"
                                  << reader.lineNumber();
    } else {
        // Must be set before the loop, because getSvgElement returns null while this flag is
        // false.
        m_parsed = true;
        // Done at the end because a use may name an element that comes later in the file. An empty
        // href is passed over, as getSvgElement would answer it with the root.
        for (ZqSimpleSvgUseModel* use : std::as_const(m_uses)) {
            if (use->href().isEmpty())
                continue;
            use->sethrefItem(getSvgElement(use->href()));
            if (use->hrefItem() == nullptr)
                qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << ": can not resolve xlink:href = " << use->href();
        }
        // Settles the paints whose gradient was not known when they were read. An id that still
        // has no gradient gives black.
        const auto resolvePending = [this](const QHash<QString, QList<ZqSimpleSvgItemModel*>>& pending, bool isFill) {
            for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
                const ZqSimpleSvgGradientModel* gradient = _getGradient(it.key());
                const QColor color = gradient != nullptr ? _getGradientColor(gradient) : QColor(Qt::black);
                for (ZqSimpleSvgItemModel* item : it.value()) {
                    if (isFill)
                        item->setfill(color);
                    else
                        item->setstroke(color);
                }
            }
        };
        resolvePending(m_pendingFills, true);
        resolvePending(m_pendingStrokes, false);
        qCInfo(ZqQuickGeneral) << Q_FUNC_INFO << ": parsing succeeded -" << timer.elapsed() << "ms";
        result = true;
    }
    // Deletes the gradients, so it has to come after resolvePending has read them. On the error
    // path it runs a second time, on tables that are already empty.
    _clearTemp();
    return result;
}

void ZqSimpleSvgParser::_startElement(const QString& name, const QXmlStreamAttributes& attributes)
{
    // Nothing inside a clip path or mask becomes an item. The counter follows the depth of the
    // skipped content, so that _endElement can tell the closing tag of the region from one nested
    // in it. A group holding one rectangle takes it through 1, 2, 1 and 0.
    if (m_inClipPath || m_inMask) {
        ++m_skippedDepth;
        return;
    }

    const QString rawUid = s_svgParserAttribute(attributes, "id").simplified();
    ZqSimpleSvgGroupModel* container = m_currentContainer;
    // Presentation values come from the enclosing container; only a tspan changes this source
    // below.
    ZqSimpleSvgItemModel* inheritanceParent = container;
    ZqSimpleSvgItemModel* item = nullptr;

    if (name == QLatin1String("g")) {
        // A container becomes the parent of the elements that follow, until _endElement steps back
        // out of it.
        m_currentContainer = new ZqSimpleSvgGroupModel(rawUid, container);
        item = m_currentContainer;
    } else if (name == QLatin1String("text")) {
        m_currentText = new ZqSimpleSvgTextModel(rawUid, container);
        m_textReceiver = m_currentText;
        item = m_currentText;
    } else if (name == QLatin1String("tspan")) {
        // In the tree a span is a sibling of its text, as both get the container as parent, yet it
        // inherits its presentation from the text.
        inheritanceParent = m_currentText;
        // Created without an id, so a span never enters the id table.
        m_textReceiver = new ZqSimpleSvgTextModel(QString(), container);
        m_textSpans.append(m_textReceiver);
        item = m_textReceiver;
    } else if (name == QLatin1String("image")) {
        item = new ZqSimpleSvgImageModel(rawUid, container);
    } else if (name == QLatin1String("path")) {
        item = new ZqSimpleSvgPathModel(rawUid, container);
    } else if (name == QLatin1String("rect")) {
        item = new ZqSimpleSvgRectangleModel(rawUid, container);
    } else if (name == QLatin1String("line")) {
        item = new ZqSimpleSvgLineModel(rawUid, container);
    } else if (name == QLatin1String("circle")) {
        item = new ZqSimpleSvgCircleModel(rawUid, container);
    } else if (name == QLatin1String("ellipse")) {
        item = new ZqSimpleSvgEllipseModel(rawUid, container);
    } else if (name == QLatin1String("polyline") || name == QLatin1String("polygon")) {
        auto* polyline = new ZqSimpleSvgPolylineModel(rawUid, container);
        // One model serves both elements, and only this flag tells them apart.
        polyline->setisClosed(name == QLatin1String("polygon"));
        item = polyline;
    } else if (name == QLatin1String("use")) {
        auto* use = new ZqSimpleSvgUseModel(rawUid, container);
        m_uses.append(use);
        item = use;
    } else if (name == QLatin1String("svg")) {
        m_currentContainer = new ZqSimpleSvgRootModel(container);
        item = m_currentContainer;
    } else if (name == QLatin1String("defs")) {
        m_currentContainer = new ZqSimpleSvgDefsModel(container);
        item = m_currentContainer;
    } else if (name == QLatin1String("symbol")) {
        m_currentContainer = new ZqSimpleSvgSymbolModel(rawUid, container);
        item = m_currentContainer;
    } else if (name == QLatin1String("clipPath")) {
        // The region's own element is not counted in m_skippedDepth and creates no item.
        m_inClipPath = true;
    } else if (name == QLatin1String("mask")) {
        m_inMask = true;
    } else if (name == QLatin1String("linearGradient")) {
        // Gradients get no parent and never join the item tree; m_gradients owns them until
        // _clearTemp.
        auto* gradient = new ZqSimpleSvgLinearGradientModel(rawUid);
        // Tested with hasAttribute so that a missing coordinate keeps the default of the model,
        // whose line runs from (0, 0) to (1, 0).
        if (attributes.hasAttribute(QLatin1String("x1")))
            gradient->setx1(s_svgParserNumber(s_svgParserAttribute(attributes, "x1")));
        if (attributes.hasAttribute(QLatin1String("y1")))
            gradient->sety1(s_svgParserNumber(s_svgParserAttribute(attributes, "y1")));
        if (attributes.hasAttribute(QLatin1String("x2")))
            gradient->setx2(s_svgParserNumber(s_svgParserAttribute(attributes, "x2")));
        if (attributes.hasAttribute(QLatin1String("y2")))
            gradient->sety2(s_svgParserNumber(s_svgParserAttribute(attributes, "y2")));
        m_currentGradient = gradient;
        _addGradient(gradient);
    } else if (name == QLatin1String("radialGradient")) {
        m_currentGradient = new ZqSimpleSvgRadialGradientModel(rawUid);
        _addGradient(m_currentGradient);
    } else if (name == QLatin1String("stop")) {
        // _addStop uses the current gradient without a check, so a stop outside a gradient has to
        // be dropped here.
        if (m_currentGradient != nullptr)
            _addStop(attributes);
    }

    // Elements that make no item end here. An unknown tag leaves the container as it is, so its
    // children attach to the enclosing one.
    if (item == nullptr)
        return;
    // Comes first because it may make this item the root, which must not be listed as detached.
    // Other items without a parent have no owner that would delete them, so they are recorded for
    // _clear.
    _addItem(item);
    if (item->parent() == nullptr && item != m_svgRoot)
        m_detachedItems.append(item);
    _applyAttributes(item, inheritanceParent, attributes);
}

void ZqSimpleSvgParser::_addStop(const QXmlStreamAttributes& attributes)
{
    const ZqSvgUtils& utils = ZqSvgUtils::instance();
    const double offset = s_svgParserNumber(s_svgParserAttribute(attributes, "offset"));
    const QString stopColor = s_svgParserAttribute(attributes, "stop-color");
    QColor color = stopColor.isEmpty() ? QColor(Qt::black) : utils.parseColor(stopColor);
    const QString stopOpacity = s_svgParserAttribute(attributes, "stop-opacity");
    double opacity = stopOpacity.isEmpty() ? 1.0 : s_svgParserNumber(stopOpacity);

    // Declarations of the style win; they are not trimmed, as Illustrator writes them.
    const QString style = s_svgParserAttribute(attributes, "style");
    if (!style.isEmpty()) {
        const QStringList declarations = style.split(QLatin1Char(';'));
        for (const QString& declaration : declarations) {
            const QStringList pieces = declaration.split(QLatin1Char(':'));
            // Skips whatever does not split into exactly two parts, such as the empty piece after
            // a final semicolon. "stop-color:#FF0000;stop-opacity:0.5;" sets both values and
            // ignores the third piece.
            if (pieces.size() != 2)
                continue;
            if (pieces.at(0) == QLatin1String("stop-color"))
                color = utils.parseColor(pieces.at(1));
            else if (pieces.at(0) == QLatin1String("stop-opacity"))
                opacity = s_svgParserNumber(pieces.at(1));
        }
    }
    m_currentGradient->addStop(offset, color, opacity);
}

void ZqSimpleSvgParser::_endElement(const QString& name)
{
    // Has to come first: inside a skipped region a nested closing tag, even that of another clip
    // path, only lowers the counter. Once it is 0, the next closing tag is that of the region
    // itself.
    if (m_skippedDepth > 0) {
        --m_skippedDepth;
        return;
    }
    if (name == QLatin1String("clipPath")) {
        m_inClipPath = false;
        return;
    }
    if (name == QLatin1String("mask")) {
        m_inMask = false;
        return;
    }
    if (name == QLatin1String("linearGradient") || name == QLatin1String("radialGradient")) {
        m_currentGradient = nullptr;
        return;
    }
    if (m_inClipPath || m_inMask)
        return;

    if (name == QLatin1String("g") || name == QLatin1String("svg") || name == QLatin1String("defs")
        || name == QLatin1String("symbol")) {
        // Containers are created with another container or null as parent, so the cast leads one
        // level up, and to null after the outermost one.
        if (m_currentContainer != nullptr)
            m_currentContainer = qobject_cast<ZqSimpleSvgGroupModel*>(m_currentContainer->parent());
    } else if (name == QLatin1String("text")) {
        if (m_currentText != nullptr) {
            // White space between the tags has to be gone before the test for empty text, or a
            // lone span written on its own line would not be recognised.
            m_currentText->simplified();
            // A text with no words of its own and just one span takes over the values of that
            // span. A lone span "Hi" at (5, 9) thus ends as one text "Hi" at (5, 9).
            if (m_textSpans.size() == 1 && m_currentText->text().isEmpty()) {
                ZqSimpleSvgItemModel* span = m_textSpans.constFirst();
                m_currentText->configureWith(span);
                // Takes the span out of the id and pending paint tables, so that no later step
                // meets an item that is due for deletion.
                _removeItem(span);
                span->deleteLater();
            }
        }
        m_textSpans.clear();
        m_currentText = nullptr;
        m_textReceiver = nullptr;
    } else if (name == QLatin1String("tspan")) {
        if (m_textReceiver != nullptr)
            m_textReceiver->simplified();
        // Characters after the span belong to the text element again.
        m_textReceiver = m_currentText;
    }
}

void ZqSimpleSvgParser::_characters(const QString& text)
{
    // Appends, since a run may arrive in several events. Outside a text the receiver is null and
    // the characters, mostly white space between tags, are dropped.
    if (m_textReceiver != nullptr)
        m_textReceiver->addText(text);
}

// --- tables ------------------------------------------------------------------------

void ZqSimpleSvgParser::_addItem(ZqSimpleSvgItemModel* item)
{
    // Counts items with and without an id, so the total can differ from the size of the id table.
    ++m_svgElementsCount;
    // The first svg element becomes the root; a nested one stays an ordinary container.
    if (m_svgRoot == nullptr && item->type() == ZqSimpleSvgItemType::SvgRoot)
        setsvgRoot(static_cast<ZqSimpleSvgRootModel*>(item));

    const QString rawUid = item->rawUid();
    const QString uid = item->uid();
    if (!rawUid.isEmpty()) {
        // An entry that exists under this raw id is replaced only by an element whose id needed no
        // conversion. Of two elements with the same such id the later one is therefore found,
        // while with a converted id the earlier one stays.
        if (!m_svgElementsById.contains(rawUid))
            m_svgElementsById.insert(rawUid, item);
        else if (uid == rawUid)
            m_svgElementsById.insert(rawUid, item);
        // The converted id is an alias that gives a second way to the item, so it never displaces
        // an existing key.
        if (uid != rawUid && !m_svgElementsById.contains(uid))
            m_svgElementsById.insert(uid, item);
    }
}

void ZqSimpleSvgParser::_removeItem(ZqSimpleSvgItemModel* item)
{
    for (const QString& key : {item->rawUid(), item->uid()}) {
        // The pointer is compared because either key may by now belong to another element.
        if (!key.isEmpty() && m_svgElementsById.value(key) == item)
            m_svgElementsById.remove(key);
    }
    // An item can wait for a fill and a stroke at once, and its gradient ids are not known here,
    // so both tables are searched in full.
    for (auto* pending : {&m_pendingFills, &m_pendingStrokes}) {
        for (auto it = pending->begin(); it != pending->end(); ++it)
            it.value().removeAll(item);
    }
}

void ZqSimpleSvgParser::_addGradient(ZqSimpleSvgGradientModel* gradient)
{
    // The list owns the gradient, and the table only finds it by id. One without an id is
    // therefore still deleted, and of two with the same id the later one is found.
    m_gradients.append(gradient);
    if (!gradient->uid().isEmpty())
        m_gradientsById.insert(gradient->uid(), gradient);
}

ZqSimpleSvgGradientModel* ZqSimpleSvgParser::_getGradient(const QString& id) const
{
    return id.isEmpty() ? nullptr : m_gradientsById.value(id, nullptr);
}

// Reduces a gradient to the colour of one end stop. With x1 = 0 and x2 = 1 that is the first stop,
// with x1 = 1 and x2 = 0 the last. A vertical gradient with y1 = 0 and y2 = 1 takes the first as
// well. A gradient that has no stops gives red, unlike an unknown id, which _parseFile turns into
// black.
QColor ZqSimpleSvgParser::_getGradientColor(const ZqSimpleSvgGradientModel* gradient) const
{
    const ZqSimpleSvgGradientStopModel* stop = nullptr;
    if (const auto* linear = qobject_cast<const ZqSimpleSvgLinearGradientModel*>(gradient)) {
        // The stop at the left end, or at the top end of a vertical gradient.
        const bool fromFirst = (s_svgParserFuzzyEqual(linear->x1(), linear->x2()) && linear->y2() > linear->y1())
            || linear->x2() > linear->x1();
        // Without stops the last index is -1, for which stopAt returns null.
        stop = gradient->stopAt(fromFirst ? 0 : gradient->numberOfStops() - 1);
    } else {
        stop = gradient->stopAt(0);
    }
    return stop != nullptr ? stop->colorWithOpacity() : QColor(Qt::red);
}

// --- lookups -------------------------------------------------------------------------

ZqSimpleSvgItemModel* ZqSimpleSvgParser::getSvgElement(const QString& id) const
{
    if (!m_parsed || m_svgElementsById.isEmpty())
        return nullptr;
    const QString simplifiedId = id.simplified();
    // An empty id stands for the whole drawing.
    if (simplifiedId.isEmpty())
        return m_svgRoot;
    if (ZqSimpleSvgItemModel* item = m_svgElementsById.value(simplifiedId, nullptr))
        return item;
    // Tries "name_1_", "name_2_" and so on, so that "logo" also finds an element stored as
    // "logo_1_". The lowest number wins.
    for (int n = 1; n <= ZqSvgUtils::MAXIMUM_ADOBE_ILLUSTRATOR_PROOF_ID_CHECKS; ++n) {
        if (ZqSimpleSvgItemModel* item = m_svgElementsById.value(QStringLiteral("%1_%2_").arg(simplifiedId).arg(n)))
            return item;
    }
    // The last attempt uses the id in Illustrator's spelling. If the conversion changes nothing,
    // that key was already looked up above.
    const QString illustratorId = ZqSvgUtils::instance().convertSvgIdToAdobeIllustratorId(simplifiedId);
    if (illustratorId != simplifiedId) {
        if (ZqSimpleSvgItemModel* item = m_svgElementsById.value(illustratorId, nullptr)) {
            qCWarning(ZqQuickGeneral).noquote()
                << Q_FUNC_INFO
                << "warning: ID (" + simplifiedId
                       + ") is an invalid SVG ID. Please rename this element in your Illustrator file to avoid "
                         "useless computation";
            return item;
        }
    }
    return nullptr;
}

bool ZqSimpleSvgParser::containsSvgElement(const QString& id) const
{
    return getSvgElement(id) != nullptr;
}

int ZqSimpleSvgParser::numberOfDuplicatesForSvgElement(const QString& id) const
{
    if (!m_parsed || m_svgElementsById.isEmpty())
        return 0;
    const QString simplifiedId = id.simplified();
    if (simplifiedId.isEmpty())
        return 0;
    // Counts keys of the id table. With "logo" and "logo_1_" present the count is 2 and the result
    // 1.
    int count = m_svgElementsById.contains(simplifiedId) ? 1 : 0;
    for (int n = 1; n <= ZqSvgUtils::MAXIMUM_ADOBE_ILLUSTRATOR_PROOF_ID_CHECKS; ++n) {
        if (m_svgElementsById.contains(QStringLiteral("%1_%2_").arg(simplifiedId).arg(n)))
            ++count;
    }
    // Tried only when nothing else matched, so it lifts the count to 1 at most and never yields a
    // duplicate.
    if (count == 0) {
        const QString illustratorId = ZqSvgUtils::instance().convertSvgIdToAdobeIllustratorId(simplifiedId);
        if (illustratorId != simplifiedId && m_svgElementsById.contains(illustratorId))
            ++count;
    }
    // One match is the element itself. Without a match the difference is -1, which becomes 0.
    return qMax(0, count - 1);
}

bool ZqSimpleSvgParser::hasDuplicatesOfSvgElement(const QString& id) const
{
    return numberOfDuplicatesForSvgElement(id) > 0;
}

QHash<QString, ZqSimpleSvgItemModel*> ZqSimpleSvgParser::svgElementsById() const
{
    return m_svgElementsById;
}

int ZqSimpleSvgParser::svgElementsCount() const
{
    return m_svgElementsCount;
}

// Collects one id per element of the table, preferring the uid and falling back on the raw id when
// the uid is taken. Take an element with raw id "r" and uid "u", and another with "u" for both. If
// the first is met first, it claims "u", and the second then makes it give "r" instead. In the
// other order the first finds "u" taken and adds "r". Both ways give "u" and "r", whatever the
// order of the hash.
QSet<QString> ZqSimpleSvgParser::svgElementsIDs() const
{
    QSet<QString> ids;
    QHash<QString, QString> rawUidOfClaimedUid;
    QSet<const ZqSimpleSvgItemModel*> visited;
    for (const ZqSimpleSvgItemModel* item : m_svgElementsById) {
        // An element stored under two keys is met twice.
        if (visited.contains(item))
            continue;
        visited.insert(item);
        const QString uid = item->uid();
        const QString rawUid = item->rawUid();
        if (!ids.contains(uid)) {
            ids.insert(uid);
            if (rawUid != uid)
                rawUidOfClaimedUid.insert(uid, rawUid);
        } else if (rawUid != uid) {
            ids.insert(rawUid);
        } else if (rawUidOfClaimedUid.contains(uid)) {
            // take() removes the note, so this raw id is handed out once.
            ids.insert(rawUidOfClaimedUid.take(uid));
        }
    }
    return ids;
}

// --- clearing ------------------------------------------------------------------------

void ZqSimpleSvgParser::_clear()
{
    _clearTemp();
    m_svgElementsById.clear();
    m_svgElementsCount = 0;
    m_parsed = false;
    // The pointers are guarded because a detached item may have been deleted in the meantime.
    for (const QPointer<ZqSimpleSvgItemModel>& item : std::as_const(m_detachedItems)) {
        if (!item.isNull())
            item->deleteLater();
    }
    m_detachedItems.clear();
    if (m_svgRoot != nullptr) {
        // The deletion is deferred and takes the child items along. The connection is cut so that
        // the later destruction does not reach the slot; the change is announced here instead.
        m_svgRoot->deleteLater();
        disconnect(m_svgRoot, &QObject::destroyed, this, &ZqSimpleSvgParser::_onsvgRootDestroyed);
        m_svgRoot = nullptr;
        emit svgRootChanged();
    }
}

void ZqSimpleSvgParser::_clearTemp()
{
    // The cursors are reset by hand because after a broken file the closing tags that would
    // normally do it never came.
    m_inClipPath = false;
    m_inMask = false;
    m_skippedDepth = 0;
    m_currentContainer = nullptr;
    m_currentText = nullptr;
    m_textReceiver = nullptr;
    m_currentGradient = nullptr;
    m_textSpans.clear();
    m_uses.clear();
    m_fontFamiliesSubstitutions.clear();
    m_warnedFontFamilies.clear();
    m_resolvedFonts.clear();
    // The table points to objects owned by m_gradients, so it is emptied before they are deleted.
    m_gradientsById.clear();
    m_pendingFills.clear();
    m_pendingStrokes.clear();
    qDeleteAll(m_gradients);
    m_gradients.clear();
}

// --- attributes ------------------------------------------------------------------------

double ZqSimpleSvgParser::_parseLength(const QString& text) const
{
    QString length = text.trimmed();
    if (length.isEmpty())
        return 0.0;
    // The unit is dropped, not converted: "12px" and "12mm" both give 12. Each listed unit has two
    // letters, which chop(2) relies on. With any other ending, as in "50%", the text is no number
    // and gives 0.
    for (const char* unit : {"px", "pt", "pc", "mm", "cm", "in"}) {
        if (length.endsWith(QLatin1String(unit))) {
            length.chop(2);
            break;
        }
    }
    return s_svgParserNumber(length);
}

void ZqSimpleSvgParser::_applyAttributes(ZqSimpleSvgItemModel* item, ZqSimpleSvgItemModel* parentItem,
                                         const QXmlStreamAttributes& attributes)
{
    const auto attribute = [&attributes](const char* name) { return s_svgParserAttribute(attributes, name); };
    // Numbers are set only when their attribute is present.
    const auto readNumber = [&attribute](const char* name, auto setter) {
        const QString value = attribute(name);
        if (!value.isEmpty())
            setter(s_svgParserNumber(value));
    };
    // Serves root and symbol alike, as both have these four setters. Anything but exactly four
    // numbers leaves the viewport unchanged.
    const auto readViewBox = [&attribute](auto* viewport) {
        const QString viewBox = attribute("viewBox");
        if (viewBox.isEmpty())
            return;
        const QList<double> numbers = ZqGraphicsHelpers::parseNumbersList(viewBox);
        if (numbers.size() != 4)
            return;
        viewport->setx(numbers.at(0));
        viewport->sety(numbers.at(1));
        viewport->setwidth(numbers.at(2));
        viewport->setheight(numbers.at(3));
    };

    // Root and symbol return before the presentation step, so their paint, opacity and transform
    // stay at the defaults.
    switch (item->type()) {
    case ZqSimpleSvgItemType::SvgRoot: {
        auto* root = static_cast<ZqSimpleSvgRootModel*>(item);
        const QString width = attribute("width");
        const QString height = attribute("height");
        // Both attributes are needed; if one is missing, the viewBox supplies position and size
        // together. When both are present, x and y stay 0.
        if (!width.isEmpty() && !height.isEmpty()) {
            root->setwidth(_parseLength(width));
            root->setheight(_parseLength(height));
        } else {
            readViewBox(root);
        }
        return;
    }
    case ZqSimpleSvgItemType::SvgSymbol:
        readViewBox(static_cast<ZqSimpleSvgSymbolModel*>(item));
        return;
    default:
        break;
    }

    _applyPresentationAttributes(item, parentItem, attributes);

    // The type tag decides the static cast, so a model class must be constructed with the type
    // that matches it.
    switch (item->type()) {
    case ZqSimpleSvgItemType::SvgText: {
        auto* text = static_cast<ZqSimpleSvgTextModel*>(item);
        readNumber("x", [text](double v) { text->setx(v); });
        readNumber("y", [text](double v) { text->sety(v); });
        _applyFont(text, attributes);
        break;
    }
    case ZqSimpleSvgItemType::SvgImage: {
        auto* image = static_cast<ZqSimpleSvgImageModel*>(item);
        readNumber("x", [image](double v) { image->setx(v); });
        readNumber("y", [image](double v) { image->sety(v); });
        readNumber("width", [image](double v) { image->setwidth(v); });
        readNumber("height", [image](double v) { image->setheight(v); });
        const QString href = attribute("xlink:href");
        if (!href.isEmpty())
            image->setsource(QUrl(href));
        break;
    }
    case ZqSimpleSvgItemType::SvgUse: {
        auto* use = static_cast<ZqSimpleSvgUseModel*>(item);
        readNumber("x", [use](double v) { use->setx(v); });
        readNumber("y", [use](double v) { use->sety(v); });
        readNumber("width", [use](double v) { use->setwidth(v); });
        readNumber("height", [use](double v) { use->setheight(v); });
        const QString href = attribute("xlink:href");
        // Cuts the leading "#", so "#icon" becomes "icon". A value of one character has no name
        // behind it and leaves href empty.
        if (href.size() >= 2)
            use->sethref(href.mid(1).trimmed());
        break;
    }
    case ZqSimpleSvgItemType::SvgShape:
        switch (static_cast<ZqSimpleSvgShapeModel*>(item)->shapeType()) {
        case ZqSimpleSvgShapeType::SvgRectangle: {
            // "rx" and "ry" are not read: the items draw rectangles with square corners.
            auto* rectangle = static_cast<ZqSimpleSvgRectangleModel*>(item);
            readNumber("x", [rectangle](double v) { rectangle->setx(v); });
            readNumber("y", [rectangle](double v) { rectangle->sety(v); });
            readNumber("width", [rectangle](double v) { rectangle->setwidth(v); });
            readNumber("height", [rectangle](double v) { rectangle->setheight(v); });
            break;
        }
        case ZqSimpleSvgShapeType::SvgCircle: {
            auto* circle = static_cast<ZqSimpleSvgCircleModel*>(item);
            readNumber("cx", [circle](double v) { circle->setcenterX(v); });
            readNumber("cy", [circle](double v) { circle->setcenterY(v); });
            readNumber("r", [circle](double v) { circle->setradius(v); });
            break;
        }
        case ZqSimpleSvgShapeType::SvgEllipse: {
            auto* ellipse = static_cast<ZqSimpleSvgEllipseModel*>(item);
            readNumber("cx", [ellipse](double v) { ellipse->setcenterX(v); });
            readNumber("cy", [ellipse](double v) { ellipse->setcenterY(v); });
            readNumber("rx", [ellipse](double v) { ellipse->setradiusX(v); });
            readNumber("ry", [ellipse](double v) { ellipse->setradiusY(v); });
            break;
        }
        case ZqSimpleSvgShapeType::SvgLine: {
            auto* line = static_cast<ZqSimpleSvgLineModel*>(item);
            readNumber("x1", [line](double v) { line->setx1(v); });
            readNumber("y1", [line](double v) { line->sety1(v); });
            readNumber("x2", [line](double v) { line->setx2(v); });
            readNumber("y2", [line](double v) { line->sety2(v); });
            break;
        }
        case ZqSimpleSvgShapeType::SvgPath:
            // Set even when the attribute is missing, unlike the numbers; the path is then empty.
            static_cast<ZqSimpleSvgPathModel*>(item)->setpath(attribute("d"));
            break;
        case ZqSimpleSvgShapeType::SvgPolyline:
            static_cast<ZqSimpleSvgPolylineModel*>(item)->setpoints(attribute("points"));
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void ZqSimpleSvgParser::_applyPresentationAttributes(ZqSimpleSvgItemModel* item, ZqSimpleSvgItemModel* parentItem,
                                                     const QXmlStreamAttributes& attributes)
{
    const ZqSvgUtils& utils = ZqSvgUtils::instance();
    // Nothing is inherited from an svg element, so its direct children keep their constructor
    // defaults where an attribute is missing.
    const ZqSimpleSvgItemModel* inherited =
        (parentItem != nullptr && parentItem->type() != ZqSimpleSvgItemType::SvgRoot) ? parentItem : nullptr;
    // Reads a present attribute, or copies the parent's value when the value is inherited.
    const auto apply = [&attributes, inherited](const char* name, auto fromText, auto fromParent) {
        const QString value = s_svgParserAttribute(attributes, name);
        if (!value.isEmpty())
            fromText(value);
        else if (inherited != nullptr)
            fromParent(inherited);
    };
    // For properties that are not inherited in SVG. The opacity and transform of a group act on
    // the group as a whole, so a copy in each child would apply them twice.
    const auto nothing = [](const ZqSimpleSvgItemModel*) {};
    using Item = const ZqSimpleSvgItemModel*;

    // Not taken from the parent: the children of a hidden group keep a flag of their own.
    item->setvisible(s_svgParserAttribute(attributes, "display") != QLatin1String("none"));
    apply("opacity", [item](const QString& v) { item->setopacity(s_svgParserNumber(v)); }, nothing);
    apply("transform", [item, &utils](const QString& v) { item->settransform(utils.parseSvgTransform(v)); },
          nothing);
    apply("fill", [this, item](const QString& v) { _applyPaint(item, v, true); },
          [item](Item parent) { item->setfill(parent->fill()); });
    apply("fill-opacity", [item](const QString& v) { item->setfillOpacity(s_svgParserNumber(v)); },
          [item](Item parent) { item->setfillOpacity(parent->fillOpacity()); });
    apply("fill-rule",
          [item](const QString& v) {
              // Every value other than "nonzero" selects the odd-even rule.
              item->setfillRule(v == QLatin1String("nonzero") ? Qt::WindingFill : Qt::OddEvenFill);
          },
          [item](Item parent) { item->setfillRule(parent->fillRule()); });
    apply("stroke", [this, item](const QString& v) { _applyPaint(item, v, false); },
          [item](Item parent) { item->setstroke(parent->stroke()); });
    apply("stroke-opacity", [item](const QString& v) { item->setstrokeOpacity(s_svgParserNumber(v)); },
          [item](Item parent) { item->setstrokeOpacity(parent->strokeOpacity()); });
    apply("stroke-width", [item](const QString& v) { item->setstrokeWidth(s_svgParserNumber(v)); },
          [item](Item parent) { item->setstrokeWidth(parent->strokeWidth()); });
    apply("stroke-linejoin",
          [item](const QString& v) {
              // Unknown values share the last branch with "round".
              if (v == QLatin1String("miter"))
                  item->setstrokeLineJoin(Qt::SvgMiterJoin);
              else if (v == QLatin1String("bevel"))
                  item->setstrokeLineJoin(Qt::BevelJoin);
              else
                  item->setstrokeLineJoin(Qt::RoundJoin);
          },
          [item](Item parent) { item->setstrokeLineJoin(parent->strokeLineJoin()); });
    apply("stroke-linecap",
          [item](const QString& v) {
              // Here "butt" and unknown values share the last branch, which gives a flat cap.
              if (v == QLatin1String("square"))
                  item->setstrokeLineCap(Qt::SquareCap);
              else if (v == QLatin1String("round"))
                  item->setstrokeLineCap(Qt::RoundCap);
              else
                  item->setstrokeLineCap(Qt::FlatCap);
          },
          [item](Item parent) { item->setstrokeLineCap(parent->strokeLineCap()); });
    apply("stroke-miterlimit", [item](const QString& v) { item->setstrokeMiterLimit(s_svgParserNumber(v)); },
          [item](Item parent) { item->setstrokeMiterLimit(parent->strokeMiterLimit()); });
    apply("stroke-dasharray",
          [item](const QString& v) { item->setstrokeDashArray(ZqGraphicsHelpers::cleanStrokeDasharray(v)); },
          [item](Item parent) { item->setstrokeDashArray(parent->strokeDashArray()); });
    apply("stroke-dashoffset", [item](const QString& v) { item->setstrokeDashOffset(s_svgParserNumber(v)); },
          [item](Item parent) { item->setstrokeDashOffset(parent->strokeDashOffset()); });
}

void ZqSimpleSvgParser::_applyPaint(ZqSimpleSvgItemModel* item, const QString& value, bool isFill)
{
    // "none" is stored as an invalid colour, which is what a default QColor is.
    QColor color;
    if (value != QLatin1String("none")) {
        const QRegularExpressionMatch reference = s_svgParserReferencePattern.match(value);
        if (reference.hasMatch()) {
            const QString id = reference.captured(1);
            const ZqSimpleSvgGradientModel* gradient = _getGradient(id);
            if (gradient == nullptr) {
                // Defined later, or never: resolved at the end of the parse.
                (isFill ? m_pendingFills : m_pendingStrokes)[id].append(item);
                return;
            }
            color = _getGradientColor(gradient);
        } else {
            color = ZqSvgUtils::instance().parseColor(value);
        }
    }
    if (isFill)
        item->setfill(color);
    else
        item->setstroke(color);
}

// A span starts from the font of its text, and a text from the default font. Font attributes are
// read from the element itself, so those on an enclosing group have no effect.
void ZqSimpleSvgParser::_applyFont(ZqSimpleSvgTextModel* item, const QXmlStreamAttributes& attributes)
{
    // A detached copy: the constant was made before the application, and fonts sharing its
    // data never report an exact match.
    QFont font = (m_currentText != nullptr && m_currentText != item) ? m_currentText->font()
                                                                      : DEFAULT_FONT.resolve(QFont());

    const QString weight = s_svgParserAttribute(attributes, "font-weight");
    if (!weight.isEmpty()) {
        bool isNumber = false;
        // Accepted are the two words and the hundreds from 100 to 900; "450" leaves the weight as
        // it was and logs a warning.
        const int number = weight.toInt(&isNumber);
        if (weight == QLatin1String("bold"))
            font.setWeight(QFont::Bold);
        else if (weight == QLatin1String("normal"))
            font.setWeight(QFont::Normal);
        else if (isNumber && number >= 100 && number <= 900 && number % 100 == 0)
            font.setWeight(QFont::Weight(number));
        else
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: unknown font-weight value - " << weight;
    }

    const QString style = s_svgParserAttribute(attributes, "font-style");
    if (style == QLatin1String("italic"))
        font.setStyle(QFont::StyleItalic);
    else if (style == QLatin1String("oblique"))
        font.setStyle(QFont::StyleOblique);

    const QString size = s_svgParserAttribute(attributes, "font-size");
    if (!size.isEmpty()) {
        // A size that is not a number is not applied (a font refuses sizes of 0 or less).
        if (size.contains(QLatin1String("pt"))) {
            const double points = _parseLength(size);
            if (points > 0)
                font.setPointSizeF(points);
        } else {
            // Pixel sizes are whole numbers: "12.6px" gives 13, while "0.4" rounds to 0 and is not
            // applied.
            const int pixels = qRound(_parseLength(size));
            if (pixels > 0)
                font.setPixelSize(pixels);
        }
    }

    // Comes after weight and style because a suffix in the name overrides them: with font-weight
    // "normal", the family "PTSans-Bold" still ends up bold.
    const QString family = s_svgParserAttribute(attributes, "font-family");
    if (!family.isEmpty())
        _resolveFontFamily(font, family);

    // Compared as a whole, so a list of several decorations matches none of these.
    const QString decoration = s_svgParserAttribute(attributes, "text-decoration");
    if (decoration == QLatin1String("underline"))
        font.setUnderline(true);
    else if (decoration == QLatin1String("line-through"))
        font.setStrikeOut(true);
    else if (decoration == QLatin1String("overline"))
        font.setOverline(true);

    item->setfont(font);
}

// Splits a name into family and style, then looks for a spelling that the system knows.
// "PTSans-NarrowBold" loses four characters and becomes "PTSans-Narrow" with weight 700, which the
// substitution table turns into "PT Sans Narrow".
void ZqSimpleSvgParser::_resolveFontFamily(QFont& font, const QString& value)
{
    const QStringList entries = value.trimmed().split(QLatin1Char(','));
    QString familyText = entries.size() == 1 ? entries.constFirst() : entries.constLast().trimmed();
    // A quoted name would end in a quote and match no suffix of the table.
    familyText.remove(QLatin1Char('\''));

    // A name worked out before is reused. Only the weight and slant that came from the name are
    // applied, so that this font otherwise keeps those of its own attributes.
    const auto resolved = m_resolvedFonts.constFind(familyText);
    if (resolved != m_resolvedFonts.cend()) {
        font.setFamily(resolved->family);
        if (resolved->weightRecorded)
            font.setWeight(QFont::Weight(resolved->weight));
        if (resolved->italicRecorded)
            font.setItalic(resolved->italic);
        return;
    }

    QString name = familyText;
    bool weightRecorded = false;
    bool italicRecorded = false;
    for (const SvgParserFontSuffix& suffix : s_svgParserFontSuffixes) {
        if (!name.endsWith(QLatin1String(suffix.suffix), Qt::CaseInsensitive))
            continue;
        name.chop(suffix.cut);
        if (suffix.weight != 0) {
            font.setWeight(QFont::Weight(suffix.weight));
            weightRecorded = true;
        }
        if (suffix.italic) {
            font.setItalic(true);
            italicRecorded = true;
        }
        break;
    }
    // Also holds spellings found earlier in this parse, so that a second style of the same family
    // needs no new search.
    name = m_fontFamiliesSubstitutions.value(name, name);

    font.setFamily(name);
    // A family that was already reported is neither searched for nor reported again.
    if (!font.exactMatch() && !m_warnedFontFamilies.contains(name)) {
        const QString uncamelized = ZqStringUtils::instance().uncamelize(name);
        bool found = false;
        if (uncamelized != name) {
            // Set on the font itself, because exactMatch() judges the font with its present
            // family.
            font.setFamily(uncamelized);
            found = font.exactMatch();
        }
        if (found) {
            m_fontFamiliesSubstitutions.insert(name, uncamelized);
            name = uncamelized;
        } else {
            // A failed guess must not replace the family the file asked for.
            font.setFamily(name);
            m_warnedFontFamilies.insert(name);
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO
                                      << "warnning: failed to find a font exactly matching 'font-family' -" << value;
        }
    }

    // Only names that were changed are stored. The two flags tell whether weight and slant came
    // from the suffix; without them the values recorded here belong to this one font and must not
    // be passed on.
    if (name != familyText)
        m_resolvedFonts.insert(familyText,
                               ResolvedFont{name, weightRecorded, font.weight(), italicRecorded, font.italic()});
}
