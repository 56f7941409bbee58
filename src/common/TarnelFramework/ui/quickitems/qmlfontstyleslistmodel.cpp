/*
 * Keeps the string list in step with one font family and finds the row of a style name in it.
 * Setting the family fetches its styles from TarnelUtils, and indexOf then searches the rows now
 * held.
 */
#include "qmlfontstyleslistmodel.h"

#include <QQmlEngine>

#include <TarnelFramework/global/tarnelutils.h>

namespace {

// 2 for slanted styles, 1 for upright regular ones, 0 for anything else.
int s_styleKind(const QString& style)
{
    const QString lower = style.toLower();
    if (lower == QLatin1String("italic") || lower == QLatin1String("oblique")) {
        return 2;
    }
    if (lower == QLatin1String("normal") || lower == QLatin1String("regular")) {
        return 1;
    }
    return 0;
}

} // namespace

QmlFontStylesListModel::QmlFontStylesListModel(QObject* parent)
    : QStringListModel(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::JavaScriptOwnership);
}

QmlFontStylesListModel::~QmlFontStylesListModel() = default;

void QmlFontStylesListModel::setfontFamily(const QString& value)
{
    if (_fontFamily == value) {
        return;
    }
    _fontFamily = value;
    const QStringList styles = TarnelUtils::instance().getFontStyles(_fontFamily);
    // Setting the list resets the model, which is avoided when both families have the same styles.
    // The rows are replaced before the signal, so its handlers can already call indexOf.
    if (styles != stringList()) {
        setStringList(styles);
    }
    Q_EMIT fontFamilyChanged();
}

qsizetype QmlFontStylesListModel::indexOf(const QString& value) const
{
    const QStringList styles = stringList();
    if (value.isEmpty() || styles.isEmpty()) {
        return -1;
    }
    for (qsizetype row = 0; row < styles.size(); ++row) {
        if (styles.at(row).compare(value, Qt::CaseInsensitive) == 0) {
            return row;
        }
    }
    // The exact pass above comes first: with Italic and Oblique listed, "oblique" gives row 1, not
    // 0. "Bold Italic" has kind 0 and matches only by its full name.
    const int kind = s_styleKind(value);
    if (kind == 0) {
        return -1;
    }
    for (qsizetype row = 0; row < styles.size(); ++row) {
        if (s_styleKind(styles.at(row)) == kind) {
            return row;
        }
    }
    return -1;
}
