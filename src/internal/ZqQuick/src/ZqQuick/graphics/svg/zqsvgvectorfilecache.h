#ifndef ZQSVGVECTORFILECACHE_H
#define ZQSVGVECTORFILECACHE_H

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <ZqQuick/zqquick_export.h>

class ZqSimpleSvgItemModel;
class ZqSimpleSvgParser;
class ZqSimpleSvgRootModel;

/**
 * @brief One SVG file parsed into the simple SVG model, shared by the vector items
 * that show the whole document or elements of it: the file is parsed once.
 *
 * Draws nothing. Parsing is synchronous inside setsvgFile; GUI thread only. While
 * svgFileLoaded is false every query answers null, false, 0 or the empty set, so a
 * document that failed or was replaced by an invalid URL is never served.
 */
class ZQQUICK_EXPORT ZqSvgVectorFileCache : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QUrl svgFile READ svgFile WRITE setsvgFile NOTIFY svgFileChanged)
    Q_PROPERTY(int viewboxX READ viewboxX NOTIFY viewboxXChanged)
    Q_PROPERTY(int viewboxY READ viewboxY NOTIFY viewboxYChanged)
    Q_PROPERTY(int viewboxWidth READ viewboxWidth NOTIFY viewboxWidthChanged)
    Q_PROPERTY(int viewboxHeight READ viewboxHeight NOTIFY viewboxHeightChanged)
    Q_PROPERTY(bool svgFileLoaded READ svgFileLoaded NOTIFY svgFileLoadedChanged)

public:
    explicit ZqSvgVectorFileCache(QObject* parent = nullptr);
    ~ZqSvgVectorFileCache() override;

    QUrl svgFile() const { return m_svgFile; }
    /// Parses @p value now; emits svgFileChanged last, even when the file fails.
    void setsvgFile(const QUrl& value);
    int viewboxX() const { return m_viewboxX; }
    void setviewboxX(int value);
    int viewboxY() const { return m_viewboxY; }
    void setviewboxY(int value);
    int viewboxWidth() const { return m_viewboxWidth; }
    void setviewboxWidth(int value);
    int viewboxHeight() const { return m_viewboxHeight; }
    void setviewboxHeight(int value);
    bool svgFileLoaded() const { return m_svgFileLoaded; }
    void setsvgFileLoaded(bool value);

    ZqSimpleSvgRootModel* getSvgRoot() const;
    /// By id, with the parser's tolerant look-up (duplicate suffixes, Illustrator escapes).
    ZqSimpleSvgItemModel* getSvgElement(const QString& id) const;
    bool containsSvgElement(const QString& id) const;
    bool hasDuplicatesOfSvgElement(const QString& id) const;
    int numberOfDuplicatesForSvgElement(const QString& id) const;
    QSet<QString> svgElementsIDs() const;

Q_SIGNALS:
    void svgFileChanged();
    void viewboxXChanged();
    void viewboxYChanged();
    void viewboxWidthChanged();
    void viewboxHeightChanged();
    void svgFileLoadedChanged();

protected:
    void _clear();

private:
    // The parser while its document is served, else null.
    ZqSimpleSvgParser* _servingParser() const;

    QUrl m_svgFile;
    int m_viewboxX = 0;
    int m_viewboxY = 0;
    int m_viewboxWidth = 1;
    int m_viewboxHeight = 1;
    bool m_svgFileLoaded = false;
    ZqSimpleSvgParser* m_parser = nullptr;
};

#endif // ZQSVGVECTORFILECACHE_H
