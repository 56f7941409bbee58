#ifndef PREHASHEDSTRING_H
#define PREHASHEDSTRING_H

#include <QHashFunctions>
#include <QString>

/**
 * @brief A text and its hash, computed once: the key of the library's large
 * tables (packages by UUID, children by name).
 *
 * A QHash keyed by QString hashes its keys again each time it grows and
 * each time it closes the gap a removal leaves, and compares the text of
 * every key it meets on the way: in a table of many thousand keys, each of
 * these reads another key's text, somewhere else in memory. This key carries
 * its hash, so growing and removing read no text, and a lookup compares
 * texts only where the hashes agree. Keys and lookups behave as with the
 * plain text.
 */
class PrehashedString
{
public:
    PrehashedString() = default;
    explicit PrehashedString(const QString& text)
        : _text(text)
        , _hash(qHash(text, QHashSeed::globalSeed()))
    {
    }

    const QString& text() const { return _text; }

    friend bool operator==(const PrehashedString& a, const PrehashedString& b)
    {
        return (a._hash == b._hash) && (a._text == b._text);
    }
    friend bool operator!=(const PrehashedString& a, const PrehashedString& b) { return !(a == b); }

    /// The hash kept (made with the global seed, as a QHash's own seed is).
    friend size_t qHash(const PrehashedString& key, size_t /*seed*/ = 0) noexcept { return key._hash; }

private:
    QString _text;
    size_t _hash = 0;
};

#endif // PREHASHEDSTRING_H
