#ifndef ZQSIMPLESVGPARSER_H
#define ZQSIMPLESVGPARSER_H

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QXmlStreamAttributes>

#include <ZqQuick/zqquick_export.h>

class ZqSimpleSvgGradientModel;
class ZqSimpleSvgGroupModel;
class ZqSimpleSvgItemModel;
class ZqSimpleSvgRootModel;
class ZqSimpleSvgTextModel;
class ZqSimpleSvgUseModel;

/**
 * @brief Reads one SVG file into the simple SVG model, in the constructor.
 *
 * Supports "svg", "g", "defs", "symbol", "use", "image", "text", "tspan" and the basic
 * shapes; gradients are flattened to one colour each, "clipPath" and "mask" contents are
 * skipped and other elements ignored. Presentation values are resolved (inheritance from
 * the enclosing group, gradient references, fonts matched to installed ones) and element
 * ids are looked up tolerantly, in the forms Adobe Illustrator writes.
 *
 * The parser owns the tree and every element it created: destroying it schedules their
 * deletion. Single-threaded: the thread that constructs it must run an event loop for
 * that deletion to happen.
 */
class ZQQUICK_EXPORT ZqSimpleSvgParser : public QObject
{
    Q_OBJECT

public:
    static const QFont DEFAULT_FONT;
    /// Elements nested deeper than this make the file malformed (real drawings stay far
    /// below; the model and the items built from it are trees of that depth).
    static const int MAXIMUM_NESTING_DEPTH;
    static const QHash<QString, QString> FONT_FAMILIES_SUBSTITUTIONS;

    explicit ZqSimpleSvgParser(const QUrl& url, QObject* parent = nullptr);
    ~ZqSimpleSvgParser() override;

    /// The first "svg" element; null after a failed parse.
    ZqSimpleSvgRootModel* svgRoot() const;

    /// By raw or converted id, by Illustrator's duplicate forms ("logo_1_" to "logo_5_")
    /// or by the Illustrator escape of @p id; an empty id gives the root. Null when the
    /// parse failed or no element has an id.
    ZqSimpleSvgItemModel* getSvgElement(const QString& id) const;
    bool containsSvgElement(const QString& id) const;
    int numberOfDuplicatesForSvgElement(const QString& id) const;
    bool hasDuplicatesOfSvgElement(const QString& id) const;
    QHash<QString, ZqSimpleSvgItemModel*> svgElementsById() const;
    int svgElementsCount() const;
    /// One id per element: its converted id unless another element claimed it first.
    QSet<QString> svgElementsIDs() const;

Q_SIGNALS:
    void svgRootChanged();

protected:
    struct ResolvedFont
    {
        QString family;
        bool weightRecorded = false;
        int weight = 0;
        bool italicRecorded = false;
        bool italic = false;
    };

    void setsvgRoot(ZqSimpleSvgRootModel* root);

    bool _parseFile(const QUrl& url);
    void _startElement(const QString& name, const QXmlStreamAttributes& attributes);
    void _endElement(const QString& name);
    void _characters(const QString& text);
    void _addItem(ZqSimpleSvgItemModel* item);
    void _removeItem(ZqSimpleSvgItemModel* item);
    void _addGradient(ZqSimpleSvgGradientModel* gradient);
    ZqSimpleSvgGradientModel* _getGradient(const QString& id) const;
    QColor _getGradientColor(const ZqSimpleSvgGradientModel* gradient) const;
    void _applyAttributes(ZqSimpleSvgItemModel* item, ZqSimpleSvgItemModel* parentItem,
                          const QXmlStreamAttributes& attributes);
    double _parseLength(const QString& text) const;
    void _clear();
    void _clearTemp();

private Q_SLOTS:
    void _onsvgRootDestroyed(QObject* object);

private:
    void _applyPresentationAttributes(ZqSimpleSvgItemModel* item, ZqSimpleSvgItemModel* parentItem,
                                      const QXmlStreamAttributes& attributes);
    void _applyPaint(ZqSimpleSvgItemModel* item, const QString& value, bool isFill);
    void _applyFont(ZqSimpleSvgTextModel* item, const QXmlStreamAttributes& attributes);
    void _resolveFontFamily(QFont& font, const QString& value);
    void _addStop(const QXmlStreamAttributes& attributes);

    ZqSimpleSvgRootModel* m_svgRoot = nullptr;
    QHash<QString, QString> m_fontFamiliesSubstitutions;
    QSet<QString> m_warnedFontFamilies;
    QHash<QString, ResolvedFont> m_resolvedFonts;
    QHash<QString, ZqSimpleSvgItemModel*> m_svgElementsById;
    QHash<QString, ZqSimpleSvgGradientModel*> m_gradientsById;
    QList<ZqSimpleSvgGradientModel*> m_gradients;
    QHash<QString, QList<ZqSimpleSvgItemModel*>> m_pendingFills;
    QHash<QString, QList<ZqSimpleSvgItemModel*>> m_pendingStrokes;
    ZqSimpleSvgGroupModel* m_currentContainer = nullptr;
    ZqSimpleSvgTextModel* m_currentText = nullptr;
    ZqSimpleSvgTextModel* m_textReceiver = nullptr;
    QList<ZqSimpleSvgItemModel*> m_textSpans;
    ZqSimpleSvgGradientModel* m_currentGradient = nullptr;
    QList<ZqSimpleSvgUseModel*> m_uses;
    bool m_inClipPath = false;
    bool m_inMask = false;
    // Start tags met inside a clip path or mask whose end tag is still to come, so that
    // a clip path nested in a clip path does not end the skipping early.
    int m_skippedDepth = 0;
    int m_svgElementsCount = 0;
    bool m_parsed = false;
    // Elements created outside any container: they belong to no tree, the parser frees them.
    QList<QPointer<ZqSimpleSvgItemModel>> m_detachedItems;
};

#endif // ZQSIMPLESVGPARSER_H
