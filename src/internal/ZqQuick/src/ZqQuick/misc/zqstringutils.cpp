/*
 * Strips accents and splits camel-case words, each in a single pass over the text. Both operations
 * work on their argument alone, so the singleton carries no state between calls. C++ reaches it
 * through instance() and QML through qmlSingleton(), which return the same object.
 */
#include "zqstringutils.h"

#include <QJSEngine>
#include <QStringList>

ZqStringUtils::ZqStringUtils(QObject* parent)
    : QObject(parent)
{
    // Keeps a QML engine from claiming, and later deleting, the static object.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqStringUtils& ZqStringUtils::instance()
{
    static ZqStringUtils singleton;
    return singleton;
}

QObject* ZqStringUtils::qmlSingleton(QQmlEngine*, QJSEngine*)
{
    return &instance();
}

QString ZqStringUtils::unaccent(QString value) const
{
    const QString decomposed = value.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    // Walk code points, not UTF-16 units, so that combining marks outside
    // the basic plane are recognised and surrogate pairs stay whole.
    for (qsizetype i = 0; i < decomposed.size();) {
        char32_t codePoint = decomposed.at(i).unicode();
        qsizetype length = 1;
        // A high surrogate without its partner is handled as a single unit and copied through.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < decomposed.size()
            && decomposed.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
            length = 2;
        }
        const QChar::Category category = QChar::category(codePoint);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining)
            result.append(QStringView(decomposed).mid(i, length));
        i += length;
    }
    return result;
}

QString ZqStringUtils::uncamelize(QString value) const
{
    if (value.isEmpty())
        return QString();

    QStringList words;
    qsizetype wordStart = 0;
    // Starting at 1 keeps a leading capital from closing an empty word. In "XMLReader" only index
    // 3 is a boundary: M and L are followed by capitals, R is not.
    for (qsizetype i = 1; i < value.size(); ++i) {
        const bool nextIsUpper = (i + 1 < value.size()) && value.at(i + 1).isUpper();
        if (value.at(i).isUpper() && !nextIsUpper) {
            // Trimming keeps "my Big" from gaining a second blank at the join.
            const QString word = value.mid(wordStart, i - wordStart).trimmed();
            if (!word.isEmpty())
                words.append(word);
            wordStart = i;
        }
    }
    words.append(value.mid(wordStart));
    return words.join(QLatin1Char(' '));
}
