/*
 * Holds the parser of one SVG file and answers element queries from it. Setting the URL drops the
 * former parser, reads the new file at once and publishes its view box as whole numbers. The
 * queries all go through _servingParser(), so until a root has been found they give null, false, 0
 * or an empty set.
 */
#include "zqsvgvectorfilecache.h"

#include <algorithm>
#include <cmath>

#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgparser.h>

ZqSvgVectorFileCache::ZqSvgVectorFileCache(QObject* parent)
    : QObject(parent)
{
}

ZqSvgVectorFileCache::~ZqSvgVectorFileCache()
{
    _clear();
}

// The cache owns the parser. Resetting the pointer lets this run again, or before any file was
// set, without harm.
void ZqSvgVectorFileCache::_clear()
{
    delete m_parser;
    m_parser = nullptr;
}

#define ZQ_SVG_VECTOR_FILE_CACHE_SETTER(name, type)  \
    void ZqSvgVectorFileCache::set##name(type value) \
    {                                                \
        if (m_##name == value)                       \
            return;                                  \
        m_##name = value;                            \
        emit name##Changed();                        \
    }
ZQ_SVG_VECTOR_FILE_CACHE_SETTER(viewboxX, int)
ZQ_SVG_VECTOR_FILE_CACHE_SETTER(viewboxY, int)
ZQ_SVG_VECTOR_FILE_CACHE_SETTER(viewboxWidth, int)
ZQ_SVG_VECTOR_FILE_CACHE_SETTER(viewboxHeight, int)
ZQ_SVG_VECTOR_FILE_CACHE_SETTER(svgFileLoaded, bool)
#undef ZQ_SVG_VECTOR_FILE_CACHE_SETTER

void ZqSvgVectorFileCache::setsvgFile(const QUrl& value)
{
    // The same URL again does not reload, even if the file has changed or failed to load.
    if (m_svgFile == value)
        return;
    m_svgFile = value;
    // Must come before _clear(): handlers run by this signal then get empty answers, not the
    // former document.
    setsvgFileLoaded(false);

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // The previous document goes in every case: an invalid URL must not leave it served.
    _clear();
    if (value.isValid()) {
        m_parser = new ZqSimpleSvgParser(value);
        // Without a root the parser is kept but the flag stays false, so it is not served.
        if (const ZqSimpleSvgRootModel* root = m_parser->svgRoot()) {
            x = root->x();
            y = root->y();
            width = root->width();
            height = root->height();
            setsvgFileLoaded(true);
        }
    }
    // The origin rounds down and the size up, with at least 1: x = -0.5 gives -1, a width of 24.2
    // gives 25. Without a document the box is 0, 0, 1, 1.
    setviewboxX(int(std::floor(x)));
    setviewboxY(int(std::floor(y)));
    setviewboxWidth(int(std::ceil(std::max(width, 1.0))));
    setviewboxHeight(int(std::ceil(std::max(height, 1.0))));
    // Comes last, when the flag and the view box already belong to the new URL.
    emit svgFileChanged();
}

// The flag decides, not the pointer, which may be set while nothing is served.
ZqSimpleSvgParser* ZqSvgVectorFileCache::_servingParser() const
{
    return m_svgFileLoaded ? m_parser : nullptr;
}

ZqSimpleSvgRootModel* ZqSvgVectorFileCache::getSvgRoot() const
{
    const ZqSimpleSvgParser* parser = _servingParser();
    return parser != nullptr ? parser->svgRoot() : nullptr;
}

ZqSimpleSvgItemModel* ZqSvgVectorFileCache::getSvgElement(const QString& id) const
{
    const ZqSimpleSvgParser* parser = _servingParser();
    return parser != nullptr ? parser->getSvgElement(id) : nullptr;
}

bool ZqSvgVectorFileCache::containsSvgElement(const QString& id) const
{
    const ZqSimpleSvgParser* parser = _servingParser();
    return parser != nullptr && parser->containsSvgElement(id);
}

bool ZqSvgVectorFileCache::hasDuplicatesOfSvgElement(const QString& id) const
{
    const ZqSimpleSvgParser* parser = _servingParser();
    return parser != nullptr && parser->hasDuplicatesOfSvgElement(id);
}

// 0 also stands for no document loaded; svgFileLoaded tells the cases apart.
int ZqSvgVectorFileCache::numberOfDuplicatesForSvgElement(const QString& id) const
{
    const ZqSimpleSvgParser* parser = _servingParser();
    return parser != nullptr ? parser->numberOfDuplicatesForSvgElement(id) : 0;
}

QSet<QString> ZqSvgVectorFileCache::svgElementsIDs() const
{
    const ZqSimpleSvgParser* parser = _servingParser();
    return parser != nullptr ? parser->svgElementsIDs() : QSet<QString>();
}
