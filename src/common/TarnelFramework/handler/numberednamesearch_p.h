#ifndef NUMBEREDNAMESEARCH_P_H
#define NUMBEREDNAMESEARCH_P_H

#include <QHash>
#include <QString>

#include <TarnelFramework/global/tarnelutils.h>

/**
 * @brief TarnelUtils::firstFreeNumberedName() for a reader that only adds names:
 * the numbers a search found taken are remembered, and the next search from the
 * same name starts after them. Many elements of one name then cost one probe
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
        const auto [base, firstNumber] = TarnelUtils::splitNameAndNumberSuffix(candidate);
        const QString key = scope + QChar(u'\n') + candidate;
        qint64 number = _nextNumbers.value(key, firstNumber);
        QString text = (number == firstNumber) ? candidate : QStringLiteral("%1_%2").arg(base, QString::number(number));
        while (isTaken(text)) {
            ++number;
            text = QStringLiteral("%1_%2").arg(base, QString::number(number));
        }
        _nextNumbers.insert(key, number);
        return text;
    }

private:
    QHash<QString, qint64> _nextNumbers;
};

#endif // NUMBEREDNAMESEARCH_P_H
