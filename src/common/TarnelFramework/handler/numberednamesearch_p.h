#ifndef NUMBEREDNAMESEARCH_P_H
#define NUMBEREDNAMESEARCH_P_H

#include <QHash>
#include <QString>

#include <utility>

#include <TarnelFramework/global/tarnelutils.h>

#include "systemdocumenthelpers_p.h"

/**
 * @brief TarnelUtils::firstFreeNumberedName() for a reader that only adds names:
 * the numbers a search found taken are remembered, and the next search from the
 * same name starts after them. Many elements of one name then cost two probes
 * each instead of one per element read before, with the same names given out.
 * Valid while no name the predicate reports taken is freed again.
 */
class NumberedNameSearch
{
public:
    /// The first free name from @p candidate on; @p scope tells apart searches whose predicates differ.
    template<typename IsTaken>
    QString firstFree(const QString& scope, const QString& candidate, const IsTaken& isTaken)
    {
        // The name is split into its base and number once; a later search from it goes on from
        // the name it gave last, which is checked again first.
        auto found = _searches.find(std::make_pair(scope, candidate));
        if (found == _searches.end())
        {
            const auto [base, number] = TarnelUtils::splitNameAndNumberSuffix(candidate);
            found = _searches.insert(std::make_pair(scope, candidate), Search{base, number, candidate});
        }
        Search& search = found.value();
        while (isTaken(search.given))
        {
            ++search.number;
            search.given = LibraryReader::withNumber(search.base, u'_', search.number);
        }
        return search.given;
    }

private:
    struct Search
    {
        QString base;
        /// The number of the name given last (the candidate's own while that was the candidate).
        qint64 number;
        QString given;
    };
    QHash<std::pair<QString, QString>, Search> _searches;
};

#endif // NUMBEREDNAMESEARCH_P_H
