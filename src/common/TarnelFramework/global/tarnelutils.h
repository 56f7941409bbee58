#ifndef TARNELUTILS_H
#define TARNELUTILS_H

#include <QColor>
#include <QFile>
#include <QFontMetricsF>
#include <QIntValidator>
#include <QDoubleValidator>
#include <QObject>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QPolygonF>
#include <QQuickItem>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <QStringListModel>
#include <QUrl>

#include <functional>

#include <ZqQuick/base/zqnumericlistmodel.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/tarnelframework_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief Shared helpers of the framework: name cleaning, UUIDs, command lines,
 * CSV, durations, rich text, data URLs, files, fonts and paper sizes, and the
 * painting helpers of the vector exports with their image caches.
 *
 * Most operations are static, hold no shared state and may be called from any
 * thread. The single instance (instance(), also the QML singleton "TarnelUtils")
 * exists for QML and for the members with state: three input validators and
 * two font models. The instance and its members belong to the GUI thread and
 * need a QGuiApplication (fonts).
 *
 * No operation throws: bad input gives an empty or neutral result and, where
 * stated, a warning in the log.
 */
class TARNELFRAMEWORK_EXPORT TarnelUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QIntValidator* intValidator READ intValidator CONSTANT)
    Q_PROPERTY(QDoubleValidator* doubleValidator READ doubleValidator CONSTANT)
    Q_PROPERTY(QRegularExpressionValidator* hexaValidator READ hexaValidator CONSTANT)
    Q_PROPERTY(QStringListModel* fontFamilies READ fontFamilies CONSTANT)
    Q_PROPERTY(AbstractZqNumericListModel* fontSizes READ fontSizes CONSTANT)

public:
    /// The process-wide instance, created on first use (needs a QGuiApplication).
    static TarnelUtils& instance();

    /// QML singleton factory: the process-wide instance, owned by native code.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~TarnelUtils() override;

    QIntValidator* intValidator() { return &_intValidator; }
    QIntValidator& intValidatorAsReference() { return _intValidator; }
    QDoubleValidator* doubleValidator() { return &_doubleValidator; }
    QDoubleValidator& doubleValidatorAsReference() { return _doubleValidator; }
    QRegularExpressionValidator* hexaValidator() { return &_hexaValidator; }
    QRegularExpressionValidator& hexaValidatorAsReference() { return _hexaValidator; }
    QStringListModel* fontFamilies() { return &_fontFamilies; }
    QStringListModel& fontFamiliesAsReference() { return _fontFamilies; }
    AbstractZqNumericListModel* fontSizes() { return &_fontSizes; }
    ZqNumericListModel<int, int>& fontSizesAsReference() { return _fontSizes; }

    /// @p text without its surrounding whitespace and in lower case (identifiers, UUIDs): the same text,
    /// shared, when it already is.
    static QString trimmedLower(const QString& text);

    /// "@p path[@p index]": where an element of an array is, for a message (made in one allocation).
    static QString indexedPath(const QString& path, qsizetype index);

    //
    // Name cleaning. Each cleaner returns an empty text for an empty input,
    // keeps spaces, neither trims nor checks uniqueness.
    //

    /// These remove every carriage return, line feed, tab, vertical tab and form feed.
    static QString cleanAgentName(const QString& name);
    static QString cleanIOName(const QString& name);
    static QString cleanScriptReportName(const QString& name);
    static QString cleanServiceOrReplyArgumentName(const QString& name);
    static QString cleanServiceOrReplyName(const QString& name);
    static QString cleanSystemViewInstanceName(const QString& name);
    static QString cleanSystemViewName(const QString& name);

    /// These also remove colons (":" separates package path segments).
    static QString cleanPackageOrClassName(const QString& name);
    static QString cleanPackageOrRequirementName(const QString& name);
    static QString cleanPackageOrScriptName(const QString& name);
    static QString cleanSnippetName(const QString& name);

    /// Replaces each run of characters that folders cannot hold (/ < > : " \ | ? *) by one "_".
    static QString cleanDirName(const QString& name);

    /**
     * @brief Splits "Agent_12" into ("Agent", 12); the base is greedy ("A_b_3" gives "A_b", 3).
     * A name without a "_<digits>" suffix comes back whole with 0, an empty name as ("", 0);
     * a digit run too long for an int reads as 0.
     */
    static QPair<QString, int> splitNameAndNumberSuffix(const QString& name);

    /**
     * @brief The first of @p candidate (not empty), then "base_N" for N counting on
     * from the candidate's own number suffix (splitNameAndNumberSuffix), for which
     * @p isTaken is false. The counter is 64-bit: it cannot run past its range.
     */
    static QString firstFreeNumberedName(const QString& candidate,
                                         const std::function<bool(const QString&)>& isTaken);

    //
    // UUIDs: lower-case 8-4-4-4-12 text without braces.
    //

    /// A new random (version 4) UUID.
    static QString generateUUID();

    /**
     * @brief Version 5 UUID of the UTF-8 bytes of @p value under the framework's fixed
     * namespace: the same text gives the same UUID in every installation, which stored
     * documents rely on. An empty @p value is a caller error: warning and empty text.
     */
    static QString generatePredictableUUID(const QString& value);

    /// Time-based (version 1) UUID for a time in microseconds since the Unix epoch, random
    /// clock sequence and node. Thread-safe.
    static QString generateV1UUID(qint64 microseconds);

    /// True when @p text parses as a UUID (braces optional) other than the nil UUID.
    static bool isAUuid(const QString& text);

    /// Compares two UUID texts ignoring case.
    static bool uuidsAreEquals(const QString& a, const QString& b);

    //
    // Command lines. Texts are cut into tokens by QProcess::splitCommand and rebuilt
    // so that splitCommand gives back the same tokens: a token holding whitespace or a
    // double quote is put between double quotes, each of its quotes tripled.
    //

    /// Same program (case-sensitive) and the same arguments in any order.
    static bool commandLinesEqual(const QString& a, const QString& b);

    /// The arguments without the program; empty for an empty or blank command line.
    static QString removeCommandLineExe(const QString& commandLine);

    /// Replaces the program by @p exe, used as given (callers quote it with
    /// ensureIsInQuotes); empty for an empty or blank command line.
    static QString updateCommandLineExe(const QString& commandLine, const QString& exe);

    /**
     * @brief Sets (non-empty @p value) or removes (empty @p value) an option that takes
     * one argument. The option is the first token equal to @p option, else to
     * @p alternativeOption when that is not empty; a new option is appended as @p option.
     */
    static QString updateCommandLineWithArgumentOptionFor(const QString& commandLine, const QString& option,
                                                          const QString& alternativeOption, const QString& value);

    /// Adds (@p present) or removes a flag located like the options above.
    static QString updateCommandLineWithNoArgumentOptionFor(const QString& commandLine, const QString& option,
                                                            const QString& alternativeOption, bool present);

    /**
     * @brief @p commandLine with the value of its secret options (a password,
     * "--password x" or "--password=x") replaced by "****": every log line that
     * shows a command line shows this instead.
     */
    static QString maskedCommandLine(const QString& commandLine);

    /**
     * @brief Path of the program @p name shipped beside the application
     * (applicationDirPath()/name, ".exe" added on Windows, native separators).
     * Empty, with a message, when there is no application object yet, when @p name is
     * empty, or when no executable file exists there.
     */
    static QString getTarnelInternalExePath(const QString& name);

    //
    // CSV with ";" as separator.
    //

    /// Doubles each double quote and quotes the field when it holds ";", "\n", "\r" or '"'.
    static QString csvEscapeField(const QString& field);

    /// The escaped fields joined with ";", without a line end. Thread-safe.
    static QString csvEscapedRow(const QStringList& fields);

    //
    // Durations in milliseconds, 64-bit so that hundreds of hours fit.
    //

    /**
     * @brief Reads "[[h:]m:]s[.fff]" as milliseconds ("1:30" is 90000, "12.25" is 12250).
     * Fields that are no number count as 0; a text with more than three fields, or whose
     * result does not fit in 64 bits, gives 0.
     */
    static qint64 durationStringToMs(const QString& text);

    /// "HH:mm:ss.zzz" with at least two hour digits (360000000 gives "100:00:00.000");
    /// a negative duration is written with a leading "-".
    static QString formatMillisecondsToHHmmsszzz(qint64 milliseconds);

    /// "m:ss" rounded to the nearest second (halves away from zero) before splitting,
    /// so 59600 gives "1:00"; a negative duration is written with a leading "-".
    static QString formatMillisecondsTommss(qint64 milliseconds);

    //
    // Text.
    //

    /// The text in lower case with its first character in upper case.
    static QString capitalizeFirstLetter(const QString& text);

    /// Escapes backslashes, line feeds and double quotes for a C string literal (markup is kept).
    static QString cSafeStringFromRichText(const QString& text);

    /// @p text unchanged when it holds "<html>", else the HTML of a document holding it as plain text.
    static QString ensureHtmlDescription(const QString& text);

    /// @p text between double quotes unless it is empty or already quoted.
    static QString ensureIsInQuotes(const QString& text);

    /// Writes \r, \n, \t, \v and \f as two-character escapes (names shown in messages).
    static QString escapeNonSpaceWhitespaces(const QString& text);

    /// The plain text of an HTML text; empty for an empty input.
    Q_INVOKABLE static QString plainTextFromRichText(const QString& richText);

    /// "0x" and the address as 16 lower-case hexadecimal digits; @p object must not be null.
    static QString qobjectAddressToString(const QObject* object);

    static bool isCorner(QQuickItem::TransformOrigin origin);
    static bool isSide(QQuickItem::TransformOrigin origin);

    //
    // Data URLs and image sources.
    //

    /// The UTF-8 bytes after the first ","; empty when there is none or the text starts with it.
    static QByteArray extractBase64FromDataURL(const QString& url);

    /**
     * @brief A "data:image/<format>;base64,..." text that a QML image can show, built from
     * image data given raw, as Base64 or as a data URL. Empty, with a warning, when the
     * bytes hold no readable image.
     */
    static QString convertByteArrayToImageSource(const QByteArray& bytes);

    //
    // Files of unknown text encoding, read as UTF-8 (see ZqUtils).
    //

    static QByteArray getContentOfUnsafeData(const QByteArray& data, bool* ok = nullptr, QString* error = nullptr);
    static QByteArray getContentOfUnsafeFile(QFile& file, bool* ok = nullptr, QString* error = nullptr);
    static QByteArray getContentOfUnsafeFile(const QString& path, bool* ok = nullptr, QString* error = nullptr);

    //
    // Instance operations.
    //

    /// Whether @p value is acceptable for an input, output or attribute of @p type.
    bool checkValueValidity(const QString& value, IOValueType::Value type);

    /// Replaces the clipboard's content by @p text; nothing without a GUI application.
    Q_INVOKABLE void copyTextToClipboard(const QString& text);

    /// The UTF-8 content of a local file or resource ("qrc:" URL); empty when it cannot be read.
    Q_INVOKABLE QString getFileContentAsString(const QUrl& fileUrl);

    //
    // Fonts and paper sizes.
    //

    /// Rebuilds the family list (text fonts only) and, the first time, the size list.
    Q_INVOKABLE void refreshFonts();

    /// Style names of @p family, lightest first; empty for an unknown family.
    Q_INVOKABLE QStringList getFontStyles(const QString& family) const;

    /// Whether @p family supports the Latin writing system.
    Q_INVOKABLE bool isLatinFont(const QString& family) const;

    /// Whether every writing system of @p family (at least one) is Symbol.
    Q_INVOKABLE bool isSymbolOnlyFont(const QString& family) const;

    /// Metrics of @p font at 72 dpi (one point is one pixel), independent of the screen.
    static QFontMetricsF getFontMetricsAt72Dpi(const QFont& font);

    /**
     * @brief The smallest of A4..A0, then 2A0, 4A0, 8A0 and 16A0, that holds a portrait
     * drawing of @p width x @p height with @p margin on every side (millimetres), with true;
     * "16A0" with false when nothing is large enough.
     */
    static QPair<QPageSize, bool> findBestPaperSizeInPortraitMode(double width, double height, double margin);

    //
    // Painting helpers of the vector exports (QPainter on an SVG or PDF generator; the
    // QML scene does not use them). Painters save and restore the painter's state, draw
    // nothing for bad geometry or a transparent colour, and never fail loudly.
    //
    // The PDF engine gets pre-rendered images instead of live gradients, kept in two
    // process-wide caches (paint images, soft-contour pieces) keyed by the drawing
    // parameters. The caches are guarded by a lock, so exports on different threads may
    // paint at the same time; an export clears them with clearPaintCache() when it ends
    // (another export running then simply renders its images again).
    //

    /// Stores @p image under @p key when the key is new; an existing key keeps its image (warning).
    static void addPaintImageToCache(const QString& key, const QImage& image);
    /// The image stored under @p key, or a null image.
    static QImage getPaintImageFromCache(const QString& key);
    static bool paintImageExistsInCache(const QString& key);
    /// Empties the paint image cache and the contour image cache.
    static void clearPaintCache();
    /// False when the painter's engine is the PDF engine, or its device the PDF recording of this thread.
    static bool canPaintGradients(QPainter& painter);
    /**
     * @brief Marks @p device (null for none) as the calling thread's recording of a
     * drawing that will be played on a PDF engine (a QPicture), so that painters
     * on it avoid gradients as they do on the PDF engine itself.
     */
    static void setPdfRecordingDevice(const QPaintDevice* device);

    /// A shadow of width @p blur fading out from the edge of the rounded rectangle, outside it.
    static void paintRoundedRectangleFuzzyContour(QPainter& painter, const QRectF& rect, double radius,
                                                  const QColor& color, double blur);
    static void paintRoundedRectangleWithTwoColorsGradientFill(QPainter& painter, const QRectF& rect, double topLeftRadius,
                                                               double topRightRadius, double bottomRightRadius,
                                                               double bottomLeftRadius, double opacity,
                                                               const QColor& firstColor, const QColor& secondColor,
                                                               bool vertical);
    /// A border of width @p borderWidth drawn inside @p rect.
    static void paintRoundedRectangleWithThreeColorsGradientBorder(QPainter& painter, const QRectF& rect,
                                                                   double topLeftRadius, double topRightRadius,
                                                                   double bottomRightRadius, double bottomLeftRadius,
                                                                   double opacity, double borderWidth,
                                                                   const QColor& firstColor, const QColor& middleColor,
                                                                   const QColor& lastColor, bool vertical);
    /// Tiles the SVG of @p patternUrl (a local file or "qrc:" URL), rendered at @p patternScale (at least 1).
    static void paintRoundedRectangleWithSVGPattern(QPainter& painter, const QRectF& rect, double topLeftRadius,
                                                    double topRightRadius, double bottomRightRadius,
                                                    double bottomLeftRadius, double opacity, const QUrl& patternUrl,
                                                    double patternScale);
    static void paintSVG(QPainter& painter, const QString& svgFilePath, const QRectF& rect);
    /// @p text along the diagonal of @p rect, once or @p repeated over it; nothing for an empty text.
    static void paintWatermark(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color,
                               bool repeated);

    // Flat pictures of controls for exported views.
    static void paintButtonTool(QPainter& painter, const QPointF& topLeft, double width, double height, bool active,
                                const QString& glyph);
    static void paintPlayButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active);
    static void paintPauseButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active);
    static void paintStopButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active);
    static void paintSendButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active);
    static void paintComboboxJetMiniDark(QPainter& painter, const QPointF& topLeft, double width, double height,
                                         const QString& value, const QString& placeholder);
    static void paintComboboxJetSmallDark(QPainter& painter, const QPointF& topLeft, double width, double height,
                                          const QString& value, const QString& placeholder, bool highlighted);
    static void paintComboboxSmallDark(QPainter& painter, const QPointF& topLeft, double width, double height,
                                       const QString& value, const QString& placeholder);
    /// @p y is the vertical centre of the track; @p value in [0, 1].
    static void paintSliderDark(QPainter& painter, double x, double y, double width, double value, bool enabled);
    /// @p position and @p visibleRatio in [0, 1]; the handle is at least 32 long.
    static void paintScrollbar(QPainter& painter, const QPointF& topLeft, double height, double position,
                               double visibleRatio);

    // Paths.
    static QPainterPath roundedRectangle(const QRectF& rect, double topLeft, double topRight, double bottomRight,
                                         double bottomLeft);
    static QPainterPath roundedRectangleTopSideOnly(const QRectF& rect, double radius);
    static QPainterPath roundedRectangleBottomSideOnly(const QRectF& rect, double radius);
    static QPainterPath roundedRectangleLeftSideOnly(const QRectF& rect, double radius);
    static QPainterPath roundedRectangleRightSideOnly(const QRectF& rect, double radius);
    /// Each vertex cut by a quadratic curve; empty (warning) for fewer than 3 points.
    static QPainterPath roundedPolygon(const QPolygonF& polygon, double radius);

private:
    explicit TarnelUtils(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TarnelUtils)

    QIntValidator _intValidator;
    QDoubleValidator _doubleValidator;
    QRegularExpressionValidator _hexaValidator;
    QStringListModel _fontFamilies;
    ZqNumericListModel<int, int> _fontSizes;
};

#endif // TARNELUTILS_H
