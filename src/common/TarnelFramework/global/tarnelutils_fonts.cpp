// Font lists, font metrics and paper sizes of TarnelUtils.

#include "tarnelutils.h"

#include <QFontDatabase>
#include <QImage>

#include <algorithm>

namespace {

// The application's icon fonts draw glyphs, not text: never offer them as text fonts.
// Icon fonts are never offered as text fonts: the application's three and the
// component library's own (TarnelFont).
const QStringList s_excludedFontFamilies = {
    QStringLiteral("orvtarnel-icons"),
    QStringLiteral("orvsystem-icons"),
    QStringLiteral("orvtools-icons"),
    QStringLiteral("orvalink-icons"),
};

const QList<int> s_fontSizes = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 36, 48, 60, 72, 96, 144, 288};

// 2835 dots per metre is 72 dpi: one point is one pixel, whatever the screen.
const QImage& s_referenceDeviceAt72Dpi()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

bool s_fits(const QPageSize& pageSize, double width, double height)
{
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    return size.width() >= width && size.height() >= height;
}

} // namespace


void TarnelUtils::refreshFonts()
{
    QStringList families;
    const QStringList allFamilies = QFontDatabase::families(QFontDatabase::Any);
    for (const QString& family : allFamilies) {
        if (QFontDatabase::isPrivateFamily(family) || s_excludedFontFamilies.contains(family.toLower()))
            continue;
        if (QFontDatabase::isScalable(family) && QFontDatabase::isSmoothlyScalable(family))
            families.append(family);
    }
    families.sort(Qt::CaseInsensitive);

    // Views of the list reset on every setStringList: only replace it on a real change.
    if (families != _fontFamilies.stringList())
        _fontFamilies.setStringList(families);

    if (_fontSizes.rowCount() == 0)
        _fontSizes.setValues(s_fontSizes);
}


QStringList TarnelUtils::getFontStyles(const QString& family) const
{
    QStringList styles = QFontDatabase::styles(family);
    styles.removeDuplicates();

    QList<QPair<int, QString>> weightedStyles;
    weightedStyles.reserve(styles.size());
    for (const QString& style : std::as_const(styles))
        weightedStyles.append({QFontDatabase::weight(family, style), style});

    std::sort(weightedStyles.begin(), weightedStyles.end(), [](const auto& left, const auto& right) {
        if (left.first != right.first)
            return left.first < right.first;
        return left.second.compare(right.second, Qt::CaseInsensitive) < 0;
    });

    QStringList result;
    result.reserve(weightedStyles.size());
    for (const auto& weightedStyle : std::as_const(weightedStyles))
        result.append(weightedStyle.second);
    return result;
}


bool TarnelUtils::isLatinFont(const QString& family) const
{
    if (family.isEmpty())
        return false;
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}


bool TarnelUtils::isSymbolOnlyFont(const QString& family) const
{
    if (family.isEmpty())
        return false;
    const QList<QFontDatabase::WritingSystem> writingSystems = QFontDatabase::writingSystems(family);
    if (writingSystems.isEmpty())
        return false;
    return std::all_of(writingSystems.cbegin(), writingSystems.cend(),
                       [](QFontDatabase::WritingSystem system) { return system == QFontDatabase::Symbol; });
}


QFontMetricsF TarnelUtils::getFontMetricsAt72Dpi(const QFont& font)
{
    return QFontMetricsF(font, &s_referenceDeviceAt72Dpi());
}


QPair<QPageSize, bool> TarnelUtils::findBestPaperSizeInPortraitMode(double width, double height, double margin)
{
    const double neededWidth = width + 2.0 * margin;
    const double neededHeight = height + 2.0 * margin;

    for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A2, QPageSize::A1, QPageSize::A0}) {
        const QPageSize pageSize(id);
        if (s_fits(pageSize, neededWidth, neededHeight))
            return {pageSize, true};
    }

    // Beyond A0 each size doubles the previous one: its height becomes the width.
    QSizeF size(841.0, 1189.0);
    QPageSize largest;
    for (const char* name : {"2A0", "4A0", "8A0", "16A0"}) {
        size = QSizeF(size.height(), 2.0 * size.width());
        largest = QPageSize(size, QPageSize::Millimeter, QString::fromLatin1(name), QPageSize::FuzzyMatch);
        if (s_fits(largest, neededWidth, neededHeight))
            return {largest, true};
    }
    return {largest, false};
}
