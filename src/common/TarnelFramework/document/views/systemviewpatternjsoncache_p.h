#ifndef SYSTEMVIEWPATTERNJSONCACHE_P_H
#define SYSTEMVIEWPATTERNJSONCACHE_P_H

#include <QHash>
#include <QJsonObject>

#include <TarnelFramework/document/views/systemview.h>

/**
 * @brief Keeps the JSON of each class pattern exported while a scope is open.
 *
 * Exporting a pattern exports its instances of other pattern classes, and each
 * of them compares its children with its own pattern's JSON: without the cache,
 * nested patterns are exported again at every level, which costs time
 * exponential in their depth. Within the outermost scope (one export or one
 * instantiation) no pattern changes, so each is exported once; the cache is
 * emptied when that scope closes. GUI thread only.
 */
class SystemViewPatternJsonScope
{
public:
    SystemViewPatternJsonScope() { ++state().depth; }
    ~SystemViewPatternJsonScope()
    {
        State& current = state();
        if (--current.depth == 0)
            current.cache.clear();
    }
    SystemViewPatternJsonScope(const SystemViewPatternJsonScope&) = delete;
    SystemViewPatternJsonScope& operator=(const SystemViewPatternJsonScope&) = delete;

    /// The JSON of @p pattern, exported once per outermost scope.
    static QJsonObject patternJson(const SystemView* pattern)
    {
        const SystemViewPatternJsonScope scope;
        State& current = state();
        const auto found = current.cache.constFind(pattern);
        if (found != current.cache.constEnd())
            return found.value();
        const QJsonObject json = pattern->exportToJsonObject();
        current.cache.insert(pattern, json);
        return json;
    }

private:
    struct State
    {
        int depth = 0;
        QHash<const SystemView*, QJsonObject> cache;
    };
    static State& state()
    {
        static State s_state;
        return s_state;
    }
};

#endif // SYSTEMVIEWPATTERNJSONCACHE_P_H
