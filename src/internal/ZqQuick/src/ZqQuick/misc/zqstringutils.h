#ifndef ZQSTRINGUTILS_H
#define ZQSTRINGUTILS_H

#include <QObject>
#include <QString>

#include <ZqQuick/zqquick_export.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief String transformations shared by the search proxies and the SVG
 * reader: accent removal and camel-case splitting.
 *
 * Process-wide singleton with native ownership. Both operations are
 * reentrant and may be called from any thread.
 */
class ZQQUICK_EXPORT ZqStringUtils : public QObject
{
    Q_OBJECT

public:
    static ZqStringUtils& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

public Q_SLOTS:
    /// @p value in compatibility decomposition (NFKD) without its
    /// non-spacing and spacing-combining marks, not recomposed: "Crème"
    /// gives "Creme", a ligature "ﬁ" gives "fi", "²" gives "2".
    QString unaccent(QString value) const;

    /// Words of a camel-case text joined by single blanks. A word starts at
    /// each capital after the first character that is the last one or is
    /// not followed by another capital: "XMLReader" gives "XML Reader",
    /// "myURL" gives "myUR L". Words before a boundary are trimmed.
    QString uncamelize(QString value) const;

private:
    explicit ZqStringUtils(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ZqStringUtils)
};

#endif // ZQSTRINGUTILS_H
